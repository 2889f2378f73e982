#pragma once

#include "foundation/TInstalledRegistry.h"

#include <QVector>

class ISelectable;

// What the items and simulations ask of the registry of the selectables of
// the 3D views: the lookups, the removal and refresh of an entry and the
// making of an item's main selectable. The selectable manager installs
// itself as the one registry.
class ISelectableRegistry : public TInstalledRegistry<ISelectableRegistry>
{
public:
    virtual ~ISelectableRegistry() { Forget(this); }

    // The installed registry, made on first use.
    static ISelectableRegistry *Instance();

    // Unregisters the selectable; with deleteLater true it is also destroyed
    // at the next turn of the event loop.
    virtual void RemoveSelectable(ISelectable *selectable, bool deleteLater) = 0;
    // Refreshes the selectable's entry in its item panel and tells the docks.
    virtual void UpdateSelectable(ISelectable *selectable) = 0;
    // View -1 searches every view in turn.
    virtual ISelectable *FindSelectable(qint64 viewId, qint64 simulationId, qint64 serial) const = 0;
    // The selectables whose type mask (or base mask) has no bit outside the
    // mask; mask -1 takes every one. View -1 concatenates over the views.
    virtual QVector<ISelectable *> GetSelectablesByMask(qint64 viewId, qint64 simulationId, qint64 mask,
                                                        bool useBaseMask) const = 0;
    // The selectables of one item whose mask fits, in the registry's order.
    virtual QVector<ISelectable *> GetItemSelectables(qint64 viewId, qint64 simulationId, qint64 itemId,
                                                      qint64 mask) const = 0;
    // The first of them that is the item's main selectable, null when none;
    // view -1 searches every view in turn.
    virtual ISelectable *FindMainSelectable(qint64 viewId, qint64 simulationId, qint64 itemId) const = 0;

    // The selectable of the drawable the latest probe of a view hit, null
    // when it hit nothing.
    virtual void SetProbedSelectable(ISelectable *selectable) = 0;
    // Tells the docks and commands that follow the selection that it changed
    // in the view and simulation.
    virtual void NotifySelectionChanged(qint64 viewId, qint64 simulationId) = 0;

    // New registered main selectables of an item in a view: the plain one
    // and the one of an STL geometry item.
    virtual ISelectable *MakeItemSelectable(qint64 mask, qint64 simulationId, qint64 viewId,
                                            qint64 itemId) = 0;
    virtual ISelectable *MakeStlGeometrySelectable(qint64 mask, qint64 simulationId, qint64 viewId,
                                                   qint64 itemId) = 0;

    static QVector<qint64> GetSerials(const QVector<ISelectable *> &selectables);
};

extern template class TInstalledRegistry<ISelectableRegistry>;
