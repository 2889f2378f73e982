#pragma once

#include "selection/selectables/CSelectable.h"

// A registered selectable that records the display type it got and how
// often its drawables were invalidated.
class CTestSelectable : public CSelectable
{
    Q_OBJECT

public:
    CTestSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId);

    void SetDisplayType(int type, bool) override { m_nDisplayType = type; }
    void InvalidateDrawables() override { ++m_nInvalidations; }
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

    int GetDisplayType() const override { return m_nDisplayType; }
    int GetInvalidationCount() const { return m_nInvalidations; }

private:
    int m_nDisplayType = 0;
    int m_nInvalidations = 0;
};
