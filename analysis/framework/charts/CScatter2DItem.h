#pragma once

#include "analysis/framework/items/CAnalyzeItem.h"

// The "Custom 2D" item (type 4): each data source plots one filter column
// (X, the first id of its list 0) against another (Y, the second). The
// chart reads every setting from this item's properties by key.
class CScatter2DItem : public CAnalyzeItem
{
    Q_OBJECT

public:
    static constexpr int ItemType = 4;

    explicit CScatter2DItem(bool registerItem);

    void BuildProperties() override;
    // Widget 0 or 1, a CScatter2DWidget made on first use.
    CAnalyzeItemWidget *Widget(int index) override;
    void ShowContextMenu() override {}
    QStringList AxisNames() const override { return {"X", "Y"}; }
    QPoint DataCoordinateCountRange() const override { return QPoint(2, 2); }
    // The base's ids, then for a solution filter R and for a plane cut the
    // axis along which the coordinate surface's normal is smallest, then the
    // selectable's scalar variable.
    QVector<qint64> DefaultDataIds(const CDataFilter *filter, const ISelectable *selectable) const override;
    bool InitDataSourceProperties(CDataSource &source) override;
    void DataSourcePropertyButtonPressed(qint64 index, const QString &property) override;
    // Only notifications of the item's own sources are passed on.
    void DataSourcePropertyParameterChanged(CDataSource *source, const QString &property,
                                            const QString &parameter) override;

private:
    // Retitles "X" and "Y" of the source after its ids.
    void UpdateAxisTitles(CDataSource &source) const;
    void RedrawSource(qint64 index);
};
