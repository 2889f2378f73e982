#pragma once

#include "core/modules/IModuleInterface.h"

#include <QPointer>
#include <QStringList>

class ISimulation;
class QToolButton;

// Common base of the modules: keeps the module's identity and its
// user-interface objects, makes them, and answers the generic parts of the
// module contract.
class CModuleInterface : public IModuleInterface
{
public:
    CModuleInterface(qint32 type, const QString &name);
    // Schedules the module's actions for deletion and deletes the menus,
    // toolbars, tool buttons and docks it made that no widget holds.
    ~CModuleInterface() override;

    CModuleInterface(const CModuleInterface &) = delete;
    CModuleInterface &operator=(const CModuleInterface &) = delete;

    void CreateUi() override {}
    qint32 GetType() const override { return m_nType; }
    QString GetName() const override { return m_Name; }
    void HideUi() override;
    void NoOpHook() override {}

    bool CanCreateSimulation() const override { return false; }
    qint64 CreateSimulation() override { return -1; }
    bool CanSave(qint64) const override { return false; }
    bool CanSaveAs(qint64) const override { return false; }
    bool SaveSimulation(const QString &, qint64) override { return false; }
    bool CanOpen() const override { return false; }
    qint64 OpenSimulation(const QString &, qint64) override { return -1; }
    bool CanAnalyze() const override { return false; }
    qint64 AnalyzeResults(const QString &, qint64) override { return -1; }
    qint64 RestoreSimulation(const QByteArray &, qint64) override { return -1; }
    // "a restart file does not reopen <name> simulations".
    QString RestoreRefusal(const QByteArray &restartData) const override;
    bool CanReload(qint64) const override { return false; }
    bool Reload(qint64) override { return false; }

    QList<QMenu *> GetMenus() const override { return m_Menus; }
    QList<QToolBar *> GetToolBars() const override { return m_ToolBars; }
    QList<QAction *> GetToolBarToggleActions() const override { return m_ToolBarToggleActions; }
    QList<qint32> GetToolBarAreas() const override { return m_ToolBarAreas; }
    QList<QWidget *> GetWidgets() const override { return m_Widgets; }
    QList<QAction *> GetImportActions() const override { return m_ImportActions; }
    QList<QAction *> GetExportActions() const override { return m_ExportActions; }

    int GetCategoryIndex(qint64 categoryBit) const override;
    // Over the category lists: the actions, the entry at the bit's position
    // (empty when out of range) and the sum of the bits of the applicable
    // actions that are checked.
    QList<QAction *> GetCategoryActions() const override { return m_CategoryActions; }
    QString GetCategoryName(qint64 categoryBit) const override;
    QIcon GetCategoryIcon(qint64 categoryBit) const override;
    qint64 GetCheckedCategoryMask(qint64 simulationId) const override;

    // Redraws the views with the id (-1: all) and updates the active one's actions.
    virtual void RefreshViews(qint64 viewId);
    virtual qint64 GetActiveViewId() const;
    virtual qint64 GetActiveSimulationId() const;
    // The simulation the active view shows, or null.
    virtual ISimulation *GetActiveSimulation() const;
    // The simulation with the id when its module type is this module's, else null.
    ISimulation *FindModuleSimulation(qint64 simulationId) const;

protected:
    // An action parented to the main window (none before it is registered),
    // its tool tip the text when none is given.
    QAction *AddAction(const QString &iconPath, const QString &text, const QString &toolTip);
    // Runs the change (simulation, view id) on the active view's simulation of
    // this module as one undo step; nothing when that is not one of its own.
    template <typename Simulation, typename Change>
    void EditActive(Change &&change)
    {
        auto *simulation = dynamic_cast<Simulation *>(FindModuleSimulation(GetActiveSimulationId()));
        if (!simulation)
            return;
        simulation->BeginEdit();
        change(*simulation, GetActiveViewId());
        simulation->EndEdit(false);
    }
    QAction *AddTextAction(const QString &text);
    QMenu *AddMenu(const QString &title);
    QToolButton *AddToolButton();
    // A toolbar with a checkable toggle action that follows its visibility
    // both ways; its object name is the title without blanks.
    QToolBar *AddToolBar(const QString &title, qint32 area, const QString &toggleText);
    // The module's actions that still exist.
    QList<QAction *> GetActions() const;
    // Shows the menus, toolbars and actions, and of the category actions the
    // applicable ones only: the other half of HideUi.
    void ShowUi(const QList<QAction *> &categoryActions, const QList<QAction *> &applicable);
    // A dock of the module: the module deletes it when no window holds it.
    void AddWidget(QWidget *widget);
    void AddImportAction(QAction *action) { m_ImportActions.append(action); }
    void InsertImportAction(int position, QAction *action)
    {
        m_ImportActions.insert(position, action);
    }
    void AddExportAction(QAction *action) { m_ExportActions.append(action); }
    // The category actions with their names and icons, position p standing
    // for the bit 2^p.
    void SetCategories(const QList<QAction *> &actions, const QStringList &names, const QList<QIcon> &icons);
    QStringList GetCategoryNames() const { return m_CategoryNames; }
    QList<QIcon> GetCategoryIcons() const { return m_CategoryIcons; }
    // Turns the stand-by action at the bit's position into the checked
    // "Convergence History" category; null when the position lies beyond
    // the category lists.
    QAction *MakeConvergenceHistoryCategory(qint64 categoryBit);

private:
    const qint32 m_nType;
    const QString m_Name;
    QList<QMenu *> m_Menus;
    QList<QToolBar *> m_ToolBars;
    QList<qint32> m_ToolBarAreas;
    QList<QAction *> m_ToolBarToggleActions;
    QList<QWidget *> m_Widgets;
    QList<QAction *> m_ImportActions;
    QList<QAction *> m_ExportActions;
    QList<QAction *> m_CategoryActions;
    QStringList m_CategoryNames;
    QList<QIcon> m_CategoryIcons;
    // Guarded: a widget that took one in may have deleted it already.
    QList<QPointer<QWidget>> m_OwnedObjects;
    // Guarded: the main window deletes the actions it parents first.
    QList<QPointer<QAction>> m_Actions;
};
