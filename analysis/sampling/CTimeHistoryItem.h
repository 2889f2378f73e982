#pragma once

#include "analysis/framework/items/CAnalyzeItem.h"

// The "Time History" item: one data source on one time-history filter made
// on the first selectable dropped or given; the chart's titles, axis
// ranges and formats, theme, legend, grid and line width are its
// properties.
class CTimeHistoryItem : public CAnalyzeItem
{
    Q_OBJECT

public:
    static constexpr int kType = 6;

    explicit CTimeHistoryItem(bool registerItem);

    void BuildProperties() override;
    CAnalyzeItemWidget *Widget(int index) override;
    void ShowContextMenu() override {}
    void AddDataFromSelectables(const QVector<qint64> &serials, int filterType) override;
    QStringList AxisNames() const override { return {"Time", "Value"}; }
    QPoint DataCoordinateCountRange() const override { return QPoint(2, 2); }
    bool HasFixedDataSource() const override { return true; }
    bool IsPlot() const override { return true; }
    bool IsLinkedTable() const override { return false; }
    bool SelectsBothAxes() const override { return true; }
    void DataSourcesChanged() override {}
    bool InitDataSourceProperties(CDataSource &source) override;
    void DataSourcePropertyParameterChanged(CDataSource *source, const QString &property,
                                            const QString &parameter) override;
    void DataSourcePropertyButtonPressed(qint64, const QString &) override {}
    // Selectables of transient simulations that have drawables (coordinate
    // surfaces: a plane that cuts something); Frisa zones are refused.
    QVector<qint64> AcceptedSelectables(const QMimeData *data) const override;
    bool CanDropMimeData(const QMimeData *data) const override;
    void DropMimeData(const QMimeData *data) override;
};
