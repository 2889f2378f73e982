#pragma once

#include <QTableWidget>

class IMimeDataHandler;
class IMimeDataSupplier;

// The table of the docks and analysis tables: every signal carries the id its
// owner gave it; drags are built by the supplier, drops handed to the
// handler (a table without handler refuses every drop), Copy copies the
// selected cells as text.
class CTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit CTableWidget(QWidget *parent = nullptr);

    // Set by the owner after building its form; not owned.
    IMimeDataSupplier *m_pDragSupplier = nullptr;
    IMimeDataHandler *m_pDropHandler = nullptr;
    qint64 m_nId = -1;

signals:
    void SignalMousePress(Qt::MouseButton eButton, qint64 nId);
    void SignalMouseRelease(Qt::MouseButton eButton, qint64 nId);
    // Never emitted by the table; kept for owners that handle both widgets.
    void SignalItemsMoved(QList<QTableWidgetItem *> pDragItems, qint64 nId);
    void SignalDeleteItem(QList<QTableWidgetItem *> pSelectedItems, qint64 nId);
    void SignalItemHover(QTableWidgetItem *pItem, qint64 nId);
    void SignalEnterPressed();
    void SignalClicked();
    void SignalDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *mimeData(const QList<QTableWidgetItem *> items) const override;
    // The table's own type and the item panel's drag record.
    QStringList mimeTypes() const override;
    // The widget the dropped drag started from; null for other programs.
    virtual const QObject *DropSource(const QDropEvent *event) const;
};

// Every column of the row gets the colour as background, empty cells being
// created; nothing for a row outside the table.
void SetTableRowColor(QTableWidget *table, int row, const QColor &color);
// The one selected range as text to the clipboard: cells joined by tabs,
// rows by line feeds, a blank for a missing or unselected cell. Nothing
// with no or several ranges.
void CopyTableSelectionToClipboard(QTableWidget *table);
