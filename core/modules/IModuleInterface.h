#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QVector>

class CDataPack;
class QAction;
class QApplication;
class QMenu;
class QToolBar;
class QWidget;

// One family of simulations (a solver's model or a kind of post-processing
// data): it creates, opens, saves, analyses and reloads its simulations,
// contributes menus, toolbars, actions and docks to the main window and
// describes its item categories. Modules are singletons held by the module
// registry; a module's type id equals the module type of its simulations.
class IModuleInterface
{
public:
    virtual ~IModuleInterface() = default;

    // Builds the module's actions, menus, toolbars and docks.
    virtual void CreateUi() = 0;
    virtual qint32 GetType() const = 0;
    virtual QString GetName() const = 0;
    virtual void HideUi() = 0;
    // Shows the module's interface for a simulation of the module, hides it otherwise.
    virtual void UpdateUi(qint64 simulationId) = 0;
    virtual void NoOpHook() = 0;

    virtual bool HasPreferencesPage() const { return false; }
    // The page over the preferences dialog's working copy, or null.
    virtual QWidget *CreatePreferencesPage(CDataPack &) { return nullptr; }
    // Whether the page's inputs may be applied.
    virtual bool ValidatePreferencesPage(QWidget *) { return true; }
    virtual void ApplyPreferencesPage(CDataPack &, QWidget *) {}

    // The batch operation; its result is the process exit code.
    virtual int RunBatch(QApplication *, int, char **) { return 1; }

    virtual bool CanCreateSimulation() const = 0;
    // A new simulation in the active view: its id, or -1.
    virtual qint64 CreateSimulation() = 0;
    virtual bool CanSave(qint64 simulationId) const = 0;
    virtual bool CanSaveAs(qint64 simulationId) const = 0;
    virtual bool SaveSimulation(const QString &path, qint64 simulationId) = 0;
    virtual bool CanOpen() const = 0;
    // Opens a simulation file into the view (-1: the active view): the new id, or -1.
    virtual qint64 OpenSimulation(const QString &path, qint64 viewId) = 0;
    virtual bool CanAnalyze() const = 0;
    virtual qint64 AnalyzeResults(const QString &path, qint64 viewId) = 0;
    // Rebuilds a simulation from restart-file bytes: its id, or -1.
    virtual qint64 RestoreSimulation(const QByteArray &restartData, qint64 viewId) = 0;
    // Why RestoreSimulation rebuilds nothing from the bytes, in words that
    // follow "a <module> simulation: " ("it was never saved, ..."); empty
    // when it reopens what they name, which may still fail on its files.
    virtual QString RestoreRefusal(const QByteArray &restartData) const = 0;
    virtual bool CanReload(qint64 simulationId) const = 0;
    virtual bool Reload(qint64 simulationId) = 0;

    virtual QList<QMenu *> GetMenus() const = 0;
    virtual QList<QToolBar *> GetToolBars() const = 0;
    virtual QList<QAction *> GetToolBarToggleActions() const = 0;
    virtual QList<qint32> GetToolBarAreas() const = 0;
    virtual QList<QWidget *> GetWidgets() const = 0;
    virtual QList<QAction *> GetImportActions() const = 0;
    virtual QList<QAction *> GetExportActions() const = 0;

    // The position of a category bit: 0 for 1, 1 for 2, ...; -1 for anything
    // that is not a positive power of two.
    virtual int GetCategoryIndex(qint64 categoryBit) const = 0;
    virtual void UpdateActions(qint64 viewId, qint64 simulationId) = 0;
    virtual void FillContextMenu(QMenu *menu, qint64 simulationId) = 0;
    virtual QList<QAction *> GetCategoryActions() const = 0;
    virtual QList<QAction *> GetCategoryActionsFor(qint64 simulationId) const = 0;
    // The category bits that the simulation offers.
    virtual QVector<qint64> GetItemTypes(qint64 simulationId) const = 0;
    virtual bool IsBoundaryCategory(qint64) const { return false; }
    virtual QString GetCategoryName(qint64 categoryBit) const = 0;
    virtual QString GetItemTypeName(qint64 itemType) const = 0;
    virtual QIcon GetCategoryIcon(qint64 categoryBit) const = 0;
    // The sum of the bits of the applicable category actions that are checked.
    virtual qint64 GetCheckedCategoryMask(qint64 simulationId) const = 0;
};
