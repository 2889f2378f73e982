#pragma once

#include "core/simulation/IItemPanel.h"

#include <QStringList>

// An item panel that records what the selectable registry asks of it, as
// "<call> <serial>" (just "ResetSelection" for that one).
class CRecordingItemPanel : public IItemPanel
{
    Q_OBJECT

public:
    CRecordingItemPanel(qint64 viewId, qint64 simulationId);
    ~CRecordingItemPanel() override;

    qint64 GetViewId() const override { return m_nViewId; }
    qint64 GetSimulationId() const override { return m_nSimulationId; }
    void ResetSelection() override { m_Calls.append("ResetSelection"); }
    void UpdateHighlight(ISelectable *pSelectable) override { Record("UpdateHighlight", pSelectable); }
    void UpdateSelectable(ISelectable *pSelectable) override { Record("UpdateSelectable", pSelectable); }
    void SlotSelectableDeleted(ISelectable *pSelectable) override { Record("SlotSelectableDeleted", pSelectable); }

    QStringList m_Calls;

private:
    void Record(const char *call, ISelectable *pSelectable);

    qint64 m_nViewId;
    qint64 m_nSimulationId;
};

// While it lives, the simulation manager's new item panels are recording ones.
class CRecordingItemPanels
{
public:
    CRecordingItemPanels();
    ~CRecordingItemPanels();
    CRecordingItemPanels(const CRecordingItemPanels &) = delete;
    CRecordingItemPanels &operator=(const CRecordingItemPanels &) = delete;

    // The panel of the view and simulation, null when it is no recording one.
    static CRecordingItemPanel *Find(qint64 viewId, qint64 simulationId);

private:
    IItemPanel::Maker m_Replaced;
};
