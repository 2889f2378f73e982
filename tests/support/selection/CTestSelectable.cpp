/*
 * Registers on construction; a clone takes the base state first, then the display type, while the
 * invalidation count is not carried over.
 */
#include "CTestSelectable.h"

CTestSelectable::CTestSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId)
    : CSelectable(mask, simulationId, viewId, itemId, true)
{
}

ISelectable *CTestSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CTestSelectable(GetMask(), GetSimulationId(), viewId, itemId);
    clone->CopyFrom(*this);
    clone->m_nDisplayType = m_nDisplayType;
    return clone;
}
