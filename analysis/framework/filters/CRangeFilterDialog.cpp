/*
 * Edits a list of column ranges in a table. ColumnIds and Ranges run parallel, and table row i
 * shows entry i of both. SetDataFilter copies the rows from the filter; the add and remove slots
 * change both lists together, and RefreshTable then builds the table from them. Numbers typed into
 * cells go the other way when OK is pressed, once they have been parsed and checked. The filter is
 * not written here, so the caller reads the two public lists after acceptance.
 */
#include "analysis/framework/filters/CRangeFilterDialog.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/filters/CDataSourceDialog.h"
#include "foundation/IPromptService.h"
#include "foundation/ThemedIcon.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

CRangeFilterDialog::CRangeFilterDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("CRangeFilterDialog");
    resize(546, 388);
    setWindowIcon(QIcon(":/images/preferences.png"));
    setWindowTitle("Set Range Filter");
    auto *outer = new QGridLayout(this);
    outer->setObjectName("gridLayout_4");
    auto *body = new QGridLayout();
    body->setObjectName("gridLayout_2");
    auto *tableLayout = new QGridLayout();
    tableLayout->setObjectName("gridLayout_3");
    m_pRangeTable = new QTableWidget(0, 3, this);
    m_pRangeTable->setObjectName("m_pRangeTable");
    m_pRangeTable->setHorizontalHeaderLabels({"Parameter", "Min", "Max"});
    m_pRangeTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pRangeTable->horizontalHeader()->setDefaultSectionSize(140);
    m_pRangeTable->horizontalHeader()->setStretchLastSection(true);
    tableLayout->addWidget(m_pRangeTable, 0, 0, 1, 3);
    tableLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    // No pointer to the button is kept: connectSlotsByName at the end finds it by its object name,
    // so name and slot must change together.
    auto makeButton = [this](const char *name, const char *icon) {
        auto *button = new QPushButton(this);
        button->setObjectName(name);
        button->setFixedSize(28, 28);
        button->setFlat(true);
        button->setIcon(ThemedIcon(icon));
        return button;
    };
    tableLayout->addWidget(makeButton("m_pRemoveB", ":/Icons/201-minus.png"), 1, 1);
    tableLayout->addWidget(makeButton("m_pAddB", ":/Icons/200-add.png"), 1, 2);
    body->addLayout(tableLayout, 0, 0);
    outer->addLayout(body, 0, 0);
    outer->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    auto *buttons = new QGridLayout();
    buttons->setObjectName("gridLayout");
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("m_pCancelB");
    auto *ok = new QPushButton("OK", this);
    ok->setObjectName("m_pOKB");
    buttons->addWidget(cancel, 0, 1);
    buttons->addWidget(ok, 0, 2);
    outer->addLayout(buttons, 2, 0);
    QMetaObject::connectSlotsByName(this);
}

void CRangeFilterDialog::SetDataFilter(qint64 filterId)
{
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(filterId);
    if (!filter) {
        reject();
        return;
    }
    // The id is kept, not the pointer, and later uses look the filter up again and test for null.
    m_nFilterId = filterId;
    ColumnIds = filter->RangeColumnIds;
    Ranges.clear();
    // A default range is used when the filter holds fewer ranges than columns, so the two lists
    // start with the same length.
    for (qint64 id : qAsConst(ColumnIds))
        Ranges.append(filter->Ranges.value(filter->RangeColumnIds.indexOf(id)));
    RefreshTable();
}

// Without a filter the rows still appear, with blank names. setItem hands a cell to the table,
// which deletes the one it replaces.
void CRangeFilterDialog::RefreshTable()
{
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(m_nFilterId);
    m_pRangeTable->setRowCount(ColumnIds.size());
    for (int row = 0; row < ColumnIds.size(); ++row) {
        const qint64 id = ColumnIds.at(row);
        auto *parameter = new QTableWidgetItem(filter ? filter->ColumnIcon(id) : QIcon(),
                                               filter ? filter->ColumnTitle(id) : QString());
        parameter->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_pRangeTable->setItem(row, 0, parameter);
        const QPointF range = Ranges.value(row);
        for (int c : {1, 2}) {
            // Six significant digits: 1234.5678 is shown as 1234.57.
            auto *cell = new QTableWidgetItem(QString::number(c == 1 ? range.x() : range.y(), 'g', 6));
            cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
            m_pRangeTable->setItem(row, c, cell);
        }
    }
}

QVector<qint64> CRangeFilterDialog::ChooseParameters(const QVector<qint64> &ids, const QStringList &titles,
                                                     const QVector<QIcon> &icons, const QVector<qint64> &current)
{
    CDataSourceDialog dialog;
    dialog.setWindowTitle("Add Range-Filter Parameter(s)");
    dialog.setWindowIcon(QIcon(":/images/preferences.png"));
    // No axis names and a range of 0 to -1 make a plain tick list without a least or greatest
    // count, so OK is accepted with nothing ticked.
    dialog.SetData(ids, titles, icons, {}, QPoint(0, -1), current);
    dialog.SetAxisLabelling(false);
    return dialog.exec() == QDialog::Accepted ? dialog.Selection() : QVector<qint64>();
}

void CRangeFilterDialog::on_m_pAddB_clicked()
{
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(m_nFilterId);
    if (!filter)
        return;
    const QVector<qint64> ids = filter->DataColumnIds();
    QStringList titles;
    QVector<QIcon> icons;
    for (qint64 id : ids) {
        titles.append(filter->ColumnTitle(id));
        icons.append(filter->ColumnIcon(id));
    }
    for (qint64 id : ChooseParameters(ids, titles, icons, ColumnIds)) {
        // Columns in use start ticked and so come back in the answer; they keep their row and
        // range. Unticking one does not remove it, which is left to the remove button.
        if (ColumnIds.contains(id))
            continue;
        const QPair<double, double> range = filter->ColumnRange(id, true);
        ColumnIds.append(id);
        Ranges.append(QPointF(range.first, range.second));
    }
    RefreshTable();
}

void CRangeFilterDialog::on_m_pRemoveB_clicked()
{
    QVector<int> rows;
    // Whole rows are selected, so a row turns up once for each of its cells but may be removed
    // just once.
    for (const QTableWidgetItem *cell : m_pRangeTable->selectedItems())
        if (!rows.contains(cell->row()))
            rows.append(cell->row());
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    // From the highest row down: with rows 1 and 3, removing 1 first would move row 3 to 2, and
    // the wrong entry would go.
    for (int k = rows.size() - 1; k >= 0; --k) {
        ColumnIds.remove(rows.at(k));
        Ranges.remove(rows.at(k));
    }
    RefreshTable();
}

void CRangeFilterDialog::on_m_pOKB_clicked()
{
    for (int row = 0; row < ColumnIds.size(); ++row) {
        bool minimumOk = false;
        bool maximumOk = false;
        const QTableWidgetItem *minimumCell = m_pRangeTable->item(row, 1);
        const QTableWidgetItem *maximumCell = m_pRangeTable->item(row, 2);
        const double minimum = minimumCell ? minimumCell->text().toDouble(&minimumOk) : 0.0;
        const double maximum = maximumCell ? maximumCell->text().toDouble(&maximumOk) : 0.0;
        // Equal bounds are allowed. The first bad row is reported and the dialog stays open.
        if (!minimumOk || !maximumOk || minimum > maximum) {
            const QTableWidgetItem *parameter = m_pRangeTable->item(row, 0);
            IPromptService::Instance().Critical(
                this, "Invalid Range",
                QString("%1: %2").arg(parameter ? parameter->text() : QString(), "The entered range is not valid"));
            return;
        }
        Ranges[row] = QPointF(minimum, maximum);
    }
    accept();
}
