#pragma once

#include "analysis/forces/CSurfaceIntegralTableItem.h"

// The Flux Integration table: fluxes, areas and weighted normals of the dropped surfaces that integrate a scalar.
class CFluxItem : public CSurfaceIntegralTableItem
{
    Q_OBJECT

public:
    static constexpr int kType = 1;

    // Registers itself.
    CFluxItem();

protected:
    bool Accepts(const CSelectable &selectable) const override;
    CDataFilter *MakeFilter(qint64 simulationId, qint64 viewId) const override;
};
