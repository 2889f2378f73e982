#pragma once

#include "gui/docks/CDockWidget.h"
#include "gui/docks/TDockSelection.h"

#include <QString>
#include <QVector>

#include <functional>

class CDataPack;
class CItem;
class CItemListTable;
class ISelectable;
class ISimulation;
class QLineEdit;

// The frame of the Frisa item docks: the guard that keeps the handlers
// quiet while the dock fills its own form, the edit bracket around every
// change, the pending point pick and the title patterns.
class CFrisaItemDock : public CDockWidget
{
    Q_OBJECT

public:
    static constexpr qint64 kFrisaType = 0;
    static constexpr qint64 kNoPick = -1;

    explicit CFrisaItemDock(QWidget *parent = nullptr);

    bool IsGuarded() const { return m_bGuard; }
    bool IsPickPending() const { return m_nPickTarget != kNoPick; }
    qint64 GetPickTarget() const { return m_nPickTarget; }

    // "<kind>: <name>" and "<kind>: Not Selected".
    static QString Title(const QString &kind, const QString &name);
    static QString NotSelectedTitle(const QString &kind);
    // Whether the advanced options of the dock with the index are shown
    // ("AdvanceButton.<index>" of the simulation pack).
    static bool AdvanceSectionOpen(const CDataPack &simulation, int index);
    // The simulation with the id, null for none (also -1).
    static ISimulation *FindSimulation(qint64 simulationId);
    // Whether the simulation is shown read-only: a Frisa simulation that
    // analyses a run rather than one being set up.
    static bool IsReadOnly(const ISimulation &simulation);
    // The distinct item ids of the selectables of the mask in the simulation,
    // in their order.
    static QVector<qint64> ItemIdsOfMask(const QVector<ISelectable *> &selectables, qint64 simulationId, qint64 mask);
    // The simulation type of the simulation, 9 when there is none.
    static qint64 SimulationType(qint64 simulationId);

protected:
    // Sets the guard for its lifetime and puts the former state back.
    class CGuardScope
    {
    public:
        explicit CGuardScope(CFrisaItemDock &dock) : m_Dock(dock), m_bFormer(dock.m_bGuard) { dock.m_bGuard = true; }
        ~CGuardScope() { m_Dock.m_bGuard = m_bFormer; }
        CGuardScope(const CGuardScope &) = delete;
        CGuardScope &operator=(const CGuardScope &) = delete;

    private:
        CFrisaItemDock &m_Dock;
        bool m_bFormer;
    };

    // One undo step around the changes made in its lifetime (none when they
    // changed nothing).
    class CEditBracket
    {
    public:
        explicit CEditBracket(ISimulation &simulation);
        ~CEditBracket();
        CEditBracket(const CEditBracket &) = delete;
        CEditBracket &operator=(const CEditBracket &) = delete;

    private:
        ISimulation &m_Simulation;
    };

    // Stores the edit's text as the item's name (index 0: an empty text is
    // ignored) or position name (index 1: an empty text clears it) in one
    // bracket, then updates the item's selectables; false when nothing was
    // stored. Names reach the solver input file: a text with a line break or
    // a control character is refused and shows red, with the reason as tip.
    static bool StoreItemName(QLineEdit &edit, ISimulation &simulation, CItem &item, int index);

    void SetGuard(bool guard) { m_bGuard = guard; }
    // Makes the dock available for a Frisa simulation with the id and
    // closes it for any other; whether it is available.
    bool ServeFrisaSimulation(qint64 simulationId);
    // Makes the dock the main window's point receiver for the target field.
    void StartPick(qint64 target);
    // Ends a pending pick in the main window.
    void CancelPick();

    // Binds the items of a double-clicked list, when all are of the mask in
    // a Frisa simulation: closes the other docks, refreshes when the bound
    // items changed, shows the dock and focuses the field.
    void OpenItems(TDockSelection<QVector<qint64>> &selection, const QVector<ISelectable *> &selectables, qint64 mask,
                   QWidget &focus, const std::function<void()> &refresh);
    // A deleted selectable of a Frisa simulation: refills the list when it
    // showed the item, and drops an item of the mask from the selection,
    // refreshing when the bound items changed.
    static void ForgetDeleted(TDockSelection<QVector<qint64>> &selection, const ISelectable *selectable, qint64 mask,
                              const CItemListTable &list, const std::function<void()> &refill,
                              const std::function<void()> &refresh);
    // Removes, then adds (moving them from their former parents), the
    // children of the item in one bracket.
    static void ChangeChildren(ISimulation &simulation, CItem &item, const QVector<qint64> &removed,
                               const QVector<qint64> &added);

private:
    bool m_bGuard = false;
    qint64 m_nPickTarget = kNoPick;
};
