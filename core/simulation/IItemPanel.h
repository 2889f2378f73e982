#pragma once

#include "foundation/TInstalledMaker.h"

#include <QWidget>

class ISelectable;

// The panel that lists the selectables of one simulation in one 3D view, as
// the simulation manager keeps it per shown simulation. The maker gives an
// empty panel for the pair that follows the selectable registry itself.
class IItemPanel : public QWidget, public TInstalledMaker<IItemPanel, qint64, qint64>
{
    Q_OBJECT

public:
    ~IItemPanel() override = default;

    virtual qint64 GetViewId() const = 0;
    virtual qint64 GetSimulationId() const = 0;

    // What the selectable registry asks of the panel of a view and
    // simulation: show the selection flags again, one entry's highlight or
    // texts, and drop a selectable's entry.
    virtual void ResetSelection() {}
    virtual void UpdateHighlight(ISelectable *pSelectable) { (void)pSelectable; }
    virtual void UpdateSelectable(ISelectable *pSelectable) { (void)pSelectable; }
    virtual void SlotSelectableDeleted(ISelectable *pSelectable) { (void)pSelectable; }

signals:
    void SignalDeleted(qint64 nViewId, qint64 nSimulationId);

protected:
    explicit IItemPanel(QWidget *parent) : QWidget(parent) {}
};

extern template class TInstalledMaker<IItemPanel, qint64, qint64>;
