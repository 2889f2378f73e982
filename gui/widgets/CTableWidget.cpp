/*
 * Turns a table's mouse, key and drag events into signals and calls that carry the owner's id.
 * Mouse events go through the base class first, so selection and current cell are up to date when
 * a slot runs. Deleting and dropping change no cell here: the owner acts on SignalDeleteItem, the
 * handler on the dropped data. The two free functions work on any QTableWidget.
 */
#include "gui/widgets/CTableWidget.h"

#include "gui/docks/IMimeDataHandler.h"
#include "gui/docks/IMimeDataSupplier.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/OwnDragSource.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CTableWidget::CTableWidget(QWidget *parent) : QTableWidget(parent)
{
    // Without tracking, move events come only while a button is held, and SignalItemHover would
    // miss plain hovering.
    setMouseTracking(true);
}

void CTableWidget::mousePressEvent(QMouseEvent *event)
{
    QTableWidget::mousePressEvent(event);
    emit SignalMousePress(event->button(), m_nId);
    emit SignalClicked();
}

void CTableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    emit SignalMouseRelease(event->button(), m_nId);
}

void CTableWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    emit SignalDoubleClicked();
}

void CTableWidget::mouseMoveEvent(QMouseEvent *event)
{
    QTableWidget::mouseMoveEvent(event);
    // The item is null over an empty cell or outside the cells.
    emit SignalItemHover(itemAt(event->pos()), m_nId);
}

void CTableWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        CopyTableSelectionToClipboard(this);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CTableWidget::keyReleaseEvent(QKeyEvent *event)
{
    // A key released while a cell is edited belongs to the text, so Backspace there must not ask
    // to delete the selected items.
    if (state() == EditingState)
        return;
    const int key = event->key();
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && !selectedItems().isEmpty())
        emit SignalDeleteItem(selectedItems(), m_nId);
    else if (key == Qt::Key_Return)
        emit SignalEnterPressed();
}

void CTableWidget::dropEvent(QDropEvent *event)
{
    // Only drags that IsOwnDragSource accepts reach the handler, whatever type their data claims.
    if (!m_pDropHandler || !IsOwnDragSource(DropSource(event))) {
        event->ignore();
        return;
    }
    m_pDropHandler->DropMimeData(m_nId, event->mimeData());
    // A copy, so that the source keeps its cells.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

QStringList CTableWidget::mimeTypes() const
{
    // The base view checks a drag against these types, so the drag record must be listed for it to
    // be let in.
    return QTableWidget::mimeTypes() << QString::fromLatin1(SSelectableDragRecord::kMimeType);
}

QMimeData *CTableWidget::mimeData(const QList<QTableWidgetItem *> items) const
{
    if (m_pDragSupplier)
        return m_pDragSupplier->CreateTableMimeData(m_nId, items);
    return QTableWidget::mimeData(items);
}

const QObject *CTableWidget::DropSource(const QDropEvent *event) const
{
    return event->source();
}

void SetTableRowColor(QTableWidget *table, int row, const QColor &color)
{
    if (!table || row < 0 || row >= table->rowCount())
        return;
    for (int column = 0; column < table->columnCount(); ++column) {
        QTableWidgetItem *item = table->item(row, column);
        // A cell without an item has nowhere to keep a colour; setItem hands the new item to the
        // table.
        if (!item) {
            item = new QTableWidgetItem;
            table->setItem(row, column, item);
        }
        item->setBackground(color);
    }
}

void CopyTableSelectionToClipboard(QTableWidget *table)
{
    if (!table)
        return;
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    // Several ranges would not form one rectangle of rows and columns.
    if (ranges.size() != 1)
        return;
    const QTableWidgetSelectionRange &range = ranges.first();
    QStringList rows;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        QStringList cells;
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            // A line feed inside a cell would read as a new row, so it becomes a blank in the
            // copied text; the cell keeps its own. Cells a and b above c and a missing one give
            // "a", tab, "b", line feed, "c", tab, blank.
            cells.append(item && item->isSelected() ? item->text().replace(QLatin1Char('\n'), QLatin1Char(' '))
                                                    : QStringLiteral(" "));
        }
        rows.append(cells.join(QLatin1Char('\t')));
    }
    QApplication::clipboard()->setText(rows.join(QLatin1Char('\n')), QClipboard::Clipboard);
}
