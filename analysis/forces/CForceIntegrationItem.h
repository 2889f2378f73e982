#pragma once

#include "analysis/forces/CSurfaceIntegralTableItem.h"

// The Force / Moment Integration table: forces and moments of the dropped surfaces that integrate forces.
class CForceIntegrationItem : public CSurfaceIntegralTableItem
{
    Q_OBJECT

public:
    static constexpr int kType = 2;

    // Registers itself.
    CForceIntegrationItem();

protected:
    bool Accepts(const CSelectable &selectable) const override;
    CDataFilter *MakeFilter(qint64 simulationId, qint64 viewId) const override;
};
