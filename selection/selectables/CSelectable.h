#pragma once

#include "core/items/ISelectable.h"

// Base of every concrete selectable: the ids, the serial drawn from one
// process-wide counter, the mask, the selection state and the hierarchy.
// Drawables are not attached yet, so the display operations have nothing
// to act on.
class CSelectable : public ISelectable
{
    Q_OBJECT

public:
    // With registerNow the selectable adds itself to the manager; derived
    // classes pass false and register at the end of their own constructor.
    CSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, bool registerNow);
    ~CSelectable() override;

    qint64 GetSerial() const override { return m_nSerial; }
    qint64 GetSimulationId() const override { return m_nSimulationId; }
    qint64 GetViewId() const override { return m_nViewId; }
    qint64 GetItemId() const override { return m_nItemId; }
    qint64 GetMask() const override { return m_nMask; }
    qint64 GetBaseMask() const override;

    void SetUnregisterOnDestroy(bool unregister) override { m_bUnregisterOnDestroy = unregister; }

    ISelectable *GetParent() const override { return m_pParent; }
    void SetParent(ISelectable *parent, bool secondary) override;
    bool IsSecondaryChild() const override { return m_bSecondaryChild; }
    QVector<ISelectable *> GetChildren() const override { return m_Children; }
    QVector<ISelectable *> GetSecondaryChildren() const override { return m_SecondaryChildren; }
    void AddChild(ISelectable *child, bool secondary) override;
    void RemoveChild(ISelectable *child) override;

    bool IsMainSelectable() const override;
    void SetMainSelectable(bool main) override;
    bool IsSelected() const override { return m_bSelected; }
    void SetSelected(bool selected) override { m_bSelected = selected; }

    void InvalidateDrawables() override {}
    void SetDisplayType(int, bool) override {}

protected:
    void Register();

private:
    static qint64 s_nNextSerial;

    ISelectable *m_pParent = nullptr;
    bool m_bUnregisterOnDestroy = true;
    QVector<ISelectable *> m_Children;
    QVector<ISelectable *> m_SecondaryChildren;
    qint64 m_nSimulationId;
    qint64 m_nViewId;
    qint64 m_nItemId;
    qint64 m_nSerial;
    bool m_bSelected = false;
    qint64 m_nMask;
    bool m_bSecondaryChild = false;
};
