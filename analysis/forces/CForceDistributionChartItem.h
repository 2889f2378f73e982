#pragma once

#include "analysis/framework/charts/CScatter2DItem.h"

// The "Force / Moment Distribution" chart (type 5): one force-distribution
// filter, data source and curve per dropped surface that integrates
// forces, the X and Y data asked once per simulation and view.
class CForceDistributionChartItem : public CScatter2DItem
{
    Q_OBJECT

public:
    static constexpr int kType = 5;

    // Registers itself.
    CForceDistributionChartItem();

    QVector<qint64> AcceptedSelectables(const QMimeData *data) const override;
    bool CanDropMimeData(const QMimeData *data) const override;
    void AddDataFromSelectables(const QVector<qint64> &serials, int filterType) override;
};
