#pragma once

#include "analysis/framework/filters/CDataFilter.h"

class CItem;

// Data filter type 6: the table a simulation item holds (a solver log, a
// convergence history), one sample per row and one column per table
// column, plus the line number (-17) and the filter type. It keeps no copy
// of the table and finds its item again on every query.
class CTabularDataFilter : public CDataFilter
{
    Q_OBJECT

public:
    static constexpr int FilterType = 6;
    static constexpr qint64 LineColumn = -17;

    // The view, simulation and item come from the selectable (any view);
    // a serial that names none leaves the filter without a table.
    CTabularDataFilter(qint64 selectableSerial, bool registerFilter);
    // For a restored record: the item's ids directly.
    CTabularDataFilter(qint64 viewId, qint64 simulationId, qint64 itemId, bool registerFilter);

    // Makes the saved analysis state recreate tabular filters from their
    // records' item keys; done when the program loads.
    static void InstallCreator();

    // Rebuilds the samples from the item's current row count; nothing while
    // busy or without the item.
    void RefreshSamples();

    void BuildProperties() override;
    void UpdateSampleStatus(qint64 limit, bool emitChanges) override;
    QVector<qint64> ColumnIds() const override;
    // The line number is a data column; a table column when the item says
    // it holds numbers.
    bool IsDataColumn(qint64 id) const override;
    QString ColumnTitle(qint64 id) const override;
    QIcon ColumnIcon(qint64 id) const override;
    QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const override;
    double Value(int sample, qint64 id) const override;
    QStringList ColumnTexts(qint64 id, int first, int last, bool visibleOnly) const override;
    QString ValueText(int sample, qint64 id) const override;
    // The column id and the column's name, so that a reloaded filter finds
    // a moved column again.
    QByteArray EncodeDataId(qint64 columnId) const override;
    qint64 DecodeDataId(const QByteArray &bytes) const override;
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;

private:
    CItem *Item() const;
    QString CellText(int sample, qint64 column) const;

    bool m_bBusy = false;
};
