#pragma once

#include "analysis/forces/CSurfaceIntegralTableItem.h"

// The Force / Moment Distribution table: the segment forces of the dropped surfaces that integrate forces.
class CForceDistributionTableItem : public CSurfaceIntegralTableItem
{
    Q_OBJECT

public:
    static constexpr int kType = 3;

    // Registers itself.
    CForceDistributionTableItem();

protected:
    bool Accepts(const CSelectable &selectable) const override;
    CDataFilter *MakeFilter(qint64 simulationId, qint64 viewId) const override;
};
