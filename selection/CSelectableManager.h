#pragma once

#include "core/items/ISelectableRegistry.h"
#include "foundation/geometry/DVector3D.h"
#include "selection/CSelectableIndex.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

#include <utility>

class IItemPanel;
class ISelectable;

// The one registry of the selectables of the 3D views, filed by view id and
// simulation id. It does not own them. Its index files each selectable by
// view and simulation, item and serial, so that registering, removing and
// finding one costs no walk over the others; lists come in the order of
// registration.
class CSelectableManager : public QObject, public ISelectableRegistry
{
    Q_OBJECT

public:
    static CSelectableManager *Instance();
    ~CSelectableManager() override;

    void AddSelectable(ISelectable *selectable);
    // Unregisters the selectable; with deleteLater true it is also destroyed
    // at the next turn of the event loop.
    void RemoveSelectable(ISelectable *selectable, bool deleteLater) override;
    bool IsRegistered(const ISelectable *selectable) const;
    // Refreshes the selectable's entry in its item panel and tells the docks.
    void UpdateSelectable(ISelectable *selectable) override;
    // Shows the selectable's highlight in its item panel; no signal.
    void UpdateHighlight(ISelectable *selectable);

    // The selectable under the latest probe of a view, null when none or
    // when it was removed since.
    ISelectable *GetProbedSelectable() const { return m_pProbed; }
    void SetProbedSelectable(ISelectable *selectable) override { m_pProbed = selectable; }
    // Emits SignalSelectionChanged.
    void NotifySelectionChanged(qint64 viewId, qint64 simulationId) override;

    // Simulation -1 gives every selectable of the view.
    QVector<ISelectable *> GetSelectableList(qint64 viewId, qint64 simulationId) const;
    QVector<ISelectable *> GetViewSelectables(qint64 viewId) const { return GetSelectableList(viewId, -1); }
    // View -1 searches every view in turn.
    ISelectable *FindSelectable(qint64 viewId, qint64 simulationId, qint64 serial) const override;
    // The selectables whose type mask (or base mask) has no bit outside the
    // mask; mask -1 takes every one. View -1 concatenates over the views.
    QVector<ISelectable *> GetSelectablesByMask(qint64 viewId, qint64 simulationId, qint64 mask,
                                                bool useBaseMask) const override;
    // In the given order, the selectables whose type mask m is above 0 and
    // has no bit outside the mask.
    static QVector<ISelectable *> FilterByMask(const QVector<ISelectable *> &selectables, qint64 mask);
    // The selectables of one item whose mask fits, in the registry's order.
    QVector<ISelectable *> GetItemSelectables(qint64 viewId, qint64 simulationId, qint64 itemId,
                                              qint64 mask) const override;
    ISelectable *FindMainSelectable(qint64 viewId, qint64 simulationId, qint64 itemId) const override;
    // The selectables whose data-filter list offers the type; view -1
    // concatenates over the views.
    QVector<ISelectable *> GetSelectablesForFilterType(qint64 viewId, qint64 simulationId, qint64 filterType) const;

    // A reference record of the selectables with these serials, which
    // designates them across runs, and the serials of the current selectables
    // of the view and simulation that its entries designate, in entry order;
    // entries that designate none, and those a cut record lacks, drop out.
    QByteArray WriteSelectableRefs(const QVector<qint64> &serials) const;
    QVector<qint64> ReadSelectableRefs(const QByteArray &record, qint64 viewId, qint64 simulationId,
                                       const QVector<qint64> *subjects = nullptr) const;
    // The serial of the one candidate the identity designates, or -1. The
    // first matching candidate wins, except that coordinate surfaces must
    // match alone (an ambiguity binds nothing, with a warning); with
    // subjects, a surface saved without persistent id must cut exactly them.
    // The first selectable of the view and simulation whose mask fits and
    // whose item has the name; -1 for an empty name or none.
    qint64 FindByItemName(qint64 viewId, qint64 simulationId, qint64 mask, const QString &name) const;
    // The selectables of the view and simulation whose mask fits, by the
    // names of their items, each name's in the order of the view's list:
    // several boundary conditions of one zone are told apart by their place.
    QHash<QString, QVector<qint64>> GroupByItemName(qint64 viewId, qint64 simulationId, qint64 mask) const;
    static qint64 ResolveIdentity(const QVector<ISelectable *> &candidates, const QByteArray &identity,
                                  const QVector<qint64> *subjects);

    // The mask itself, or for -2 the categories checked in the module of the
    // simulation (-1 when the simulation or its module is unknown).
    static qint64 ResolveMask(qint64 simulationId, qint64 mask);
    // The selected selectables in registry order whose type mask has no bit
    // outside the resolved mask (any for -1); view -1 concatenates.
    QVector<ISelectable *> GetSelectedSelectables(qint64 viewId, qint64 simulationId, qint64 mask) const;
    // The distinct selectables that the visible drawables of the view and
    // simulation report for the resolved mask, first seen first.
    QVector<ISelectable *> CollectViewSelectables(qint64 viewId, qint64 simulationId, qint64 mask) const;
    // The selection commands change only the selection flags, then redraw
    // the view and reset the selection of its item panel.
    // Deselects every selectable of the view and simulation, hidden ones too.
    void DeselectAll(qint64 viewId, qint64 simulationId);
    // Selects, or toggles, what the visible drawables show for the checked
    // categories; nothing when they show none.
    void SelectAll(qint64 viewId, qint64 simulationId);
    void ToggleSelection(qint64 viewId, qint64 simulationId);
    // Selects exactly the main selectables of the items; refreshes even when
    // the list is empty.
    void SelectByItemIds(qint64 viewId, qint64 simulationId, const QVector<qint64> &itemIds);
    // Selects exactly the listed selectables of the view and simulation;
    // nothing when the view holds none of the simulation.
    void SetSelection(qint64 viewId, qint64 simulationId, const QVector<ISelectable *> &selection);
    void SelectOnly(qint64 viewId, qint64 simulationId, ISelectable *selectable);

    // The distinct type masks, first seen first.
    static QVector<qint64> GetDistinctMasks(const QVector<ISelectable *> &selectables);
    // The corners of the selectables' boxes; unknown serials are skipped and
    // the minimum stays at +DBL_MAX (the maximum at -DBL_MAX) without any.
    DVector3D GetBoundingBoxMin(const QVector<qint64> &serials) const;
    DVector3D GetBoundingBoxMax(const QVector<qint64> &serials) const;
    // The distinct scalar variables the selectables show, -1 left out.
    static QVector<qint64> GetScalarVariables(const QVector<ISelectable *> &selectables);
    // The union of the selectables' colormap ranges (local: of their data),
    // (DBL_MAX, -DBL_MAX) without any.
    static std::pair<double, double> GetLocalValueRange(const QVector<ISelectable *> &selectables, bool local);
    // The union of the value ranges, in the simulation at the view's time, of
    // the distinct scalar variables the selectables show; (DBL_MAX, -DBL_MAX)
    // without any.
    static std::pair<double, double> GetGlobalValueRange(qint64 viewId, qint64 simulationId,
                                                         const QVector<ISelectable *> &selectables);

    ISelectable *MakeItemSelectable(qint64 mask, qint64 simulationId, qint64 viewId,
                                    qint64 itemId) override;
    ISelectable *MakeStlGeometrySelectable(qint64 mask, qint64 simulationId, qint64 viewId,
                                           qint64 itemId) override;

signals:
    void SignalSelectableCreated(ISelectable *pSelectable);
    void SignalSelectableMaskChanged(ISelectable *pSelectable);
    void SignalSelectableDeleted(ISelectable *pSelectable);
    void SignalUpdateSelectable(ISelectable *pSelectable);
    void SignalSelectableDoubleClicked(ISelectable *pSelectable);
    void SignalSelectableDoubleClicked(QVector<ISelectable *> pSelectableList);
    void SignalSelectableDisplayOnNodes(ISelectable *pSelectable);
    void SignalSelectionChanged(qint64 nViewId, qint64 nSimulationId);

private:
    CSelectableManager();

    // The item panel of the view and simulation, null when none.
    static IItemPanel *PanelOf(qint64 viewId, qint64 simulationId);
    // Redraws the view and resets the selection of its item panel.
    void RefreshSelection(qint64 viewId, qint64 simulationId) const;
    void SetSelectedFlags(const QVector<ISelectable *> &selectables, bool toggle);

    static bool FitsMask(const ISelectable *selectable, qint64 mask, bool useBaseMask);

    CSelectableIndex m_Index;
    ISelectable *m_pProbed = nullptr;
};
