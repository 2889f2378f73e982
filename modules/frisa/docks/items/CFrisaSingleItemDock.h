#pragma once

#include "modules/frisa/docks/items/CFrisaItemDock.h"
#include "gui/docks/TDockSelection.h"

class CItem;

// An item dock that shows one item per simulation: it binds on a
// double-click on a selectable of its mask, keeps the item per simulation,
// forgets a deleted one and follows the active simulation.
class CFrisaSingleItemDock : public CFrisaItemDock
{
    Q_OBJECT

public:
    explicit CFrisaSingleItemDock(QWidget *parent = nullptr);

    qint64 GetCurrentSimulationId() const { return m_Selection.GetSimulationId(); }
    qint64 GetCurrentItemId() const { return m_Selection.Get(); }
    // The bound simulation and item, null when either is missing.
    ISimulation *CurrentSimulation() const;
    CItem *CurrentItem() const;

    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    // Fills the form from the bound item, or empties it.
    virtual void RefreshForm() = 0;

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;

protected:
    // The mask of the dock's selectables in a simulation of the type; 0
    // where the dock takes none.
    virtual qint64 AcceptedMask(qint64 simulationType) const;
    // Whether the dock serves simulations of the module type.
    virtual bool ServesModuleType(qint64 moduleType) const { return moduleType == kFrisaType; }
    // After the dock shows on a double-click.
    virtual void Shown() {}
    // The mask the dock takes in Frisa simulations.
    virtual qint64 FrisaMask() const = 0;

private:
    TDockSelection<qint64> m_Selection{-1};
};
