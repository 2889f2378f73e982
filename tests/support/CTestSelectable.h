/*
 * Declares a selectable whose ids and mask are fixed at construction and handed back by plain
 * getters, so tests can predict what a selection sees. The display type is kept for reading back.
 */
#pragma once

#include "selection/ISelectable.h"

// A selectable that registers itself on construction and unregisters on
// destruction, like the real ones, and records the display type it got.
class CTestSelectable : public ISelectable
{
    Q_OBJECT

public:
    CTestSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId);
    ~CTestSelectable() override;

    qint64 GetSerial() const override { return m_nSerial; }
    qint64 GetSimulationId() const override { return m_nSimulationId; }
    qint64 GetViewId() const override { return m_nViewId; }
    qint64 GetItemId() const override { return m_nItemId; }
    qint64 GetMask() const override { return m_nMask; }
    // Read from a named property, not from m_nMask, and 0 until a test sets it.
    qint64 GetBaseMask() const override { return GetInt(QStringLiteral("BaseMask"), 0); }
    // After false, the destructor leaves the manager alone, so whoever passes it takes over the
    // removal.
    void SetUnregisterOnDestroy(bool unregister) override { m_bUnregister = unregister; }
    void SetDisplayType(int type, bool) override { m_nDisplayType = type; }
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;

    int GetDisplayType() const { return m_nDisplayType; }

private:
    static qint64 s_nNextSerial;
    qint64 m_nMask;
    qint64 m_nSimulationId;
    qint64 m_nViewId;
    qint64 m_nItemId;
    qint64 m_nSerial;
    bool m_bUnregister = true;
    int m_nDisplayType = 0;
};
