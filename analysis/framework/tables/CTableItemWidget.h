#pragma once

#include "analysis/framework/items/CAnalyzeItemWidget.h"

#include <QItemSelectionModel>
#include <QList>
#include <QVector>

class CTableItem;
class CTableWidget;
class QTableWidgetItem;

// A custom table as a sortable table: one row per sample of every source's
// filter, a coloured dot telling the source, one column per data column.
// Row selections go to the filters, and the filters' selections come back,
// except those this item made.
class CTableItemWidget : public CAnalyzeItemWidget
{
    Q_OBJECT

public:
    explicit CTableItemWidget(qint64 itemId, QWidget *parent = nullptr);

    void Rebuild() override;
    void DataSourceAdded(qint64 index) override;
    void DataSourceRemoved(qint64 index) override;
    void DataSourceChanged(qint64 index) override;
    void SampleCountChanged(qint64 index, qint64 sampleCount) override;
    void SampleDataChanged(qint64 index) override;
    void SamplesSelected(qint64 index, const QVector<qint64> &samples, qint64 sourceItemId) override;
    void SampleSelectionChanged(qint64 index, qint64 sample, qint64 sourceItemId) override;
    void SamplesVisibleChanged(qint64 index, const QVector<qint64> &samples) override;
    void SampleVisibleChanged(qint64 index, qint64 sample) override;

    void RebuildColumnHeaders();
    void FillDataSourceRows(qint64 index);
    void RemoveDataSourceRows(qint64 index);
    void SelectSampleRows(qint64 index, const QVector<qint64> &samples, qint64 sourceItemId,
                          QItemSelectionModel::SelectionFlags flags);
    // The text of a cell's number: whole numbers in 'g' with 6 digits, others
    // in the format letter with the digits, 999999 as "-".
    static QString FormatValue(double value, char format, int digits);

    CTableWidget *Table() const { return m_pTable; }

public slots:
    void SlotCustomContextMenuRequested(const QPoint &position);
    void SlotAnalyzeItemPropertyParameterChanged(qint64 nId, QString sPropertyName, QString sParameterName);
    void SlotDataSourcePropertyParameterChanged(qint64 nId, qint64 nIndex, QString sPropertyName,
                                                QString sParameterName);
    void SlotDoubleClicked();
    void on_m_pTable_itemSelectionChanged();

    // The context menu's commands.
    void CopyText();
    void ShowOnlySelected();

private:
    CTableItem *TableItem() const;
    // Selects (or deselects) the rows as merged runs of consecutive rows.
    void ApplyRows(QVector<int> rows, QItemSelectionModel::SelectionFlags flags, bool scroll);
    void SetUpdates(bool enabled);
    // While rows are filled, the sort indicator leaves its column so that the
    // model places each cell where it is put; after, the rows are sorted again
    // unless they already are in order.
    int SuspendSorting();
    void ResumeSorting(int section);
    bool RowsInOrder(int column, Qt::SortOrder order) const;

    CTableWidget *m_pTable = nullptr;
    bool m_bFilling = false;
    // Per data source, per sample, the cells of its row.
    QVector<QVector<QList<QTableWidgetItem *>>> m_Rows;
};
