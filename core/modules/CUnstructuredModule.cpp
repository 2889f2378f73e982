/*
 * Implements the shared behaviour of the unstructured modules: building the interface, making,
 * saving, opening, analysing and reloading simulations, and running commands on the active view.
 * CreateUi, CreateSimulation and AnalyzeResults are fixed sequences around steps such as
 * CreateActions, NewSimulationObject and AnalyzeSources. Entry points such as SaveSimulation and
 * UpdateUi resolve their id through FindOwnSimulation, so a simulation of another module counts as
 * none. The mode given to a simulation right after it is made later decides whether it can be
 * reloaded. The creation commands and the CGNS import change the active simulation between
 * BeginEdit and EndEdit.
 */
#include "core/modules/CUnstructuredModule.h"

#include "core/display/CDisplayFileWrites.h"
#include "core/display/CDisplayFile.h"
#include "core/display/ImportAnalyzeDisplay.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/ReloadSimulationResults.h"
#include "core/modules/RestartDataHead.h"
#include "core/simulation/CSimulationFileCommands.h"
#include "core/simulation/DistinctSimulationName.h"
#include "core/simulation/CSimulationLoad.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>

#include <algorithm>

namespace
{
CSimulationManager *Simulations()
{
    return CSimulationManager::Instance();
}
} // namespace

CUnstructuredModule::CUnstructuredModule(qint32 type, const QString &name)
    : CModuleInterface(type, name)
{
}

ISimulation *CUnstructuredModule::FindOwnSimulation(qint64 simulationId) const
{
    return FindModuleSimulation(simulationId);
}

ISimulation *CUnstructuredModule::GetOwnActiveSimulation() const
{
    return FindOwnSimulation(GetActiveSimulationId());
}

void CUnstructuredModule::CreateUi()
{
    LoadVocabulary();
    // Must run before the rest: the Create menu and toolbar below and BuildCategoryLists read the
    // action members it fills.
    CreateCommonActions();
    CreateActions();

    const QList<QAction *> createActions{m_pCreateCoordinateSurfaceAction,
                                         m_pCreateISOSurfaceAction, m_pCreateExtremePointAction,
                                         m_pCreateStreamlineAction};
    AddMenu("Create")->addActions(createActions);
    CreateMenus();
    AddToolBar("Create Toolbar", Qt::TopToolBarArea, "Create")->addActions(createActions);
    CreateToolBars();

    BuildCategoryLists();
    CreateDataDocks();
    FinishUi();
}

void CUnstructuredModule::CreateCommonActions()
{
    // Holds the address of the member to fill, so one loop can make each action, store it in its
    // own member and connect its slot.
    struct SCommand
    {
        QAction **action;
        const char *icon;
        const char *text;
        const char *toolTip;
        void (CUnstructuredModule::*slot)();
    };
    // An empty tool tip, as for Modify, makes AddAction use the text instead.
    const SCommand commands[] = {
        {&m_pCreateCoordinateSurfaceAction, ":/Icons/coordinatesurface_new.png",
         "Coordinate Surface", "Create coordinate surface",
         &CUnstructuredModule::SlotCreateCoordinateSurface},
        {&m_pCreateISOSurfaceAction, ":/Icons/multiphase_new.png", "ISO Surface",
         "Create ISO surface", &CUnstructuredModule::SlotCreateISOSurface},
        {&m_pCreateExtremePointAction, ":/Icons/extreme_new.png", "Extreme Point",
         "Create extreme point", &CUnstructuredModule::SlotCreateExtremePoint},
        {&m_pCreateStreamlineAction, ":/Icons/Streamlines_new.png", "Streamlines",
         "Create Streamlines", &CUnstructuredModule::SlotCreateStreamline},
        {&m_pModifyAction, ":/Icons/edit.png", "Modify", "", &CUnstructuredModule::SlotModify},
    };
    for (const SCommand &command : commands) {
        *command.action = AddAction(command.icon, command.text, command.toolTip);
        connect(*command.action, &QAction::triggered, this, command.slot);
    }

    struct SCategory
    {
        QAction **action;
        const char *icon;
        const char *text;
    };
    // These have no slot: they are checkable, and GetCheckedCategoryMask reads their state when it
    // is asked for.
    const SCategory categories[] = {
        {&m_pBlocksAction, ":/Icons/zone.ico", "Blocks"},
        {&m_pCoordinateSurfacesAction, ":/Icons/coordinatesurface.png", "Coordinate Surfaces"},
        {&m_pISOSurfacesAction, ":/Icons/multiphase.png", "ISO Surfaces"},
        {&m_pExtremePointAction, ":/Icons/extreme.png", "Extreme Point"},
        {&m_pBoundaryConditionsAction, ":/Icons/boundary.ico", "Boundary Conditions"},
        {&m_pStreamlinesAction, ":/Icons/Streamlines.png", "Streamlines"},
        {&m_pGeometryAction, ":/Icons/zone.ico", "Geometry"},
    };
    for (const SCategory &category : categories) {
        *category.action = AddAction(category.icon, category.text, QString());
        (*category.action)->setCheckable(true);
    }

    // Only the member, text and slot of these rows are read, since AddTextAction takes neither
    // icon nor tool tip.
    const SCommand imports[] = {
        {&m_pImportCgnsAction, "", "CGNS...", "", &CUnstructuredModule::SlotImportCgns},
        {&m_pImportAnalyzeDispAction, "", "Analyze Display...", "",
         &CUnstructuredModule::SlotImportAnalyzeDisp},
        {&m_pImportStlGeometryAction, "", "STL Geometry...", "",
         &CUnstructuredModule::SlotImportStlGeometry},
    };
    for (const SCommand &command : imports) {
        *command.action = AddTextAction(command.text);
        connect(*command.action, &QAction::triggered, this, command.slot);
        // The action is now in two lists: m_Actions, filled by AddTextAction, through which the
        // module shows and deletes it, and the one GetImportActions returns.
        AddImportAction(*command.action);
    }
}

void CUnstructuredModule::BuildCategoryLists()
{
    QAction *logAction = GetLogFilesAction();
    // Without a log-files action an empty, hidden one holds position 5, so that Streamlines keeps
    // position 6 (bit 64) and Geometry position 7 (bit 128) either way. The test of the member
    // keeps a repeated call from making a second one.
    if (!logAction && !m_pStandByAction) {
        m_pStandByAction = AddTextAction(QString());
        m_pStandByAction->setVisible(false);
    }
    QAction *position5 = logAction ? logAction : m_pStandByAction;
    // The order defines the category bits: Blocks is 1, Boundary Conditions 2, Coordinate Surfaces
    // 4 and so on. The names and icons below must follow the same order.
    const QList<QAction *> actions = {m_pBlocksAction,   m_pBoundaryConditionsAction,
                                      m_pCoordinateSurfacesAction, m_pISOSurfacesAction,
                                      m_pExtremePointAction,       position5,
                                      m_pStreamlinesAction,        m_pGeometryAction};
    QList<QIcon> icons;
    for (QAction *action : actions) {
        // Needed for the action at position 5, which CreateCommonActions has not made checkable.
        action->setCheckable(true);
        action->setChecked(true);
        icons.append(action == m_pStandByAction ? QIcon() : action->icon());
    }
    SetCategories(actions,
                  QStringList{"Unstructured Blocks", "Boundary Conditions", "Coordinate Surfaces", "ISO Surfaces",
                              "Extreme Points", logAction ? QString("Log Files") : QString(), "Streamlines",
                              "Geometry"},
                  icons);
}

void CUnstructuredModule::UpdateUi(qint64 simulationId)
{
    ISimulation *simulation = FindOwnSimulation(simulationId);
    // Covers an unknown id as well as a simulation of another module.
    if (!simulation) {
        HideUi();
        return;
    }
    ShowUi(GetCategoryActions(), GetCategoryActionsFor(simulationId));
    // Must follow ShowUi, which shows every action of the module and would undo a visibility set
    // before it.
    AdjustActionsForSimulation(simulation);
}

qint64 CUnstructuredModule::CreateSimulation()
{
    ISimulation *simulation = NewSimulationObject();
    // CanReload returns false for as long as the simulation keeps this mode.
    SetSimulationMode(simulation, NewSimulationMode());
    // A second new case is told apart from the first: "Kelvo 2".
    NameApart(*simulation);
    return Simulations()->AddSimulation(simulation, GetActiveViewId());
}

bool CUnstructuredModule::SaveSimulation(const QString &path, qint64 simulationId)
{
    ISimulation *simulation = FindOwnSimulation(simulationId);
    // For a simulation that is not this module's the result is false and Save is not called.
    return simulation && CSimulationFileCommands::Save(*simulation, path, FileFormat(), GetActiveViewId());
}

qint64 CUnstructuredModule::OpenSimulation(const QString &path, qint64 viewId)
{
    CSimulationFileCommands::OpenResult_e result = CSimulationFileCommands::OpenResult_e::Opened;
    const qint64 simulationId = CSimulationFileCommands::Open(
        path, FileFormat(), viewId, GetActiveViewId(),
        [this] {
            // Starts in the same mode as a case from CreateSimulation, so an opened simulation
            // cannot be reloaded either unless its mode changes.
            ISimulation *created = NewSimulationObject();
            SetSimulationMode(created, NewSimulationMode());
            return created;
        },
        &result);
    // Only these two results raise a message here; with any other the caller has just the returned
    // id to go by.
    if (result == CSimulationFileCommands::OpenResult_e::NotLoaded ||
        result == CSimulationFileCommands::OpenResult_e::DisplayNotLoaded)
        IPromptService::Instance().Critical(
            nullptr, "Open Simulation",
            CSimulationFileCommands::NotASimulationText(FileFormat()));
    return simulationId;
}

CSimulationFileCommands::SFormat CUnstructuredModule::FileFormat() const
{
    // Saving, opening and the error text all take their format from here, so they agree on the
    // name and versions.
    CSimulationFileCommands::SFormat format;
    format.moduleName = GetName();
    format.kindName = GetName();
    format.version = GetFileVersion();
    format.subVersion = GetFileSubVersion();
    return format;
}

qint64 CUnstructuredModule::AnalyzeResults(const QString &, qint64 viewId)
{
    // Must precede the opening of the input, or the analysis could go on with data loaded before
    // the files changed.
    ReleaseLoadedData();
    ISimulation *created = NewSimulationObject();
    SetSimulationMode(created, AnalysisSimulationMode());
    // Registered before its input is opened, so each failure below has to discard it again. View
    // -1 stands for the active view.
    const qint64 simulationId =
        Simulations()->AddSimulation(created, viewId == -1 ? GetActiveViewId() : viewId);
    if (!OpenCgnsInput(created)) {
        Simulations()->DiscardSimulation(simulationId);
        return -1;
    }

    CSimulationLoad load(simulationId);
    // Looked up afresh by id instead of going on with created; if the simulation is no longer
    // registered, the null counts as a failed analysis.
    ISimulation *simulation = Simulations()->FindSimulation(simulationId);
    // A second analysis of the run is told apart from the first: "run-Kelvo 2".
    if (simulation)
        NameApart(*simulation);
    const bool analysed = simulation && AnalyzeSources(simulation);
    // Called on success and failure alike, before a failed simulation is discarded or the views of
    // a good one are redrawn.
    load.ResumeViews();
    if (!analysed) {
        Simulations()->DiscardSimulation(simulationId);
        return -1;
    }
    // Not null here, because analysed is true only when the lookup found the simulation.
    simulation->RedrawAllViews();
    CWidgetManager::Instance()->FitSimulationViews(simulationId);
    CDisplayFileWrites::NoteAnalysisShown(*simulation);
    return simulationId;
}

QString CUnstructuredModule::RestoreRefusal(const QByteArray &restartData) const
{
    const QString refusal = CModuleInterface::RestoreRefusal(restartData);
    qint64 type = -1;
    QString path;
    // The path is used only when the head can be read and names this module's type; otherwise the
    // general refusal stands alone.
    if (!ReadRestartDataHead(restartData, type, path) || type != GetType())
        return refusal;
    // The two-argument arg fills both markers in one pass, so a percent sign followed by a digit
    // in the path is not taken for a marker.
    return path.isEmpty() ? QStringLiteral("%1, and it was never saved").arg(refusal)
                          : QStringLiteral("%1; File > Open... opens its simulation file %2").arg(refusal, path);
}

bool CUnstructuredModule::CanReload(qint64 simulationId) const
{
    const ISimulation *simulation = FindOwnSimulation(simulationId);
    // Any mode but the new-simulation one qualifies, so a simulation from AnalyzeResults can be
    // reloaded as long as AnalysisSimulationMode gives a different value.
    return simulation && GetSimulationMode(simulation) != NewSimulationMode();
}

bool CUnstructuredModule::Reload(qint64 simulationId)
{
    if (!CanReload(simulationId))
        return false;
    // Passes the lookup as a function of the id, so that no simulation pointer has to be held
    // across the reload.
    return ReloadSimulationResults(
        simulationId, [this](qint64 id) { return FindOwnSimulation(id); },
        [this](ISimulation &simulation, bool additionalOnly) {
            // SelectSourceFiles runs in place of RefreshSimulation, not ahead of it.
            if (additionalOnly)
                SelectSourceFiles(&simulation);
            else
                RefreshSimulation(&simulation);
        });
}

void CUnstructuredModule::UpdateActions(qint64 viewId, qint64 simulationId)
{
    const ISimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation) {
        HideUi();
        return;
    }
    // The action members are filled by CreateUi, which must have run before this is called.
    m_pModifyAction->setEnabled(simulation->CanModifySelection(viewId));
    m_pCreateStreamlineAction->setEnabled(true);
}

void CUnstructuredModule::FillContextMenu(QMenu *menu, qint64 simulationId)
{
    // Accepts any registered simulation, not only one of this module.
    if (!Simulations()->FindSimulation(simulationId))
        return;
    menu->addAction(m_pModifyAction);
    menu->addSeparator();
    menu->addAction(m_pCreateCoordinateSurfaceAction);
    menu->addSeparator();
}

QList<QAction *> CUnstructuredModule::GetCategoryActionsFor(qint64 simulationId) const
{
    const ISimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation)
        return {};
    // The order carries no weight here, as ShowUi and GetCheckedCategoryMask only test membership.
    // Neither the log-files nor the stand-by action is listed, so with this list both stay hidden
    // and out of the checked mask.
    QList<QAction *> actions{m_pBoundaryConditionsAction, m_pBlocksAction,
                             m_pCoordinateSurfacesAction, m_pISOSurfacesAction,
                             m_pExtremePointAction,       m_pStreamlinesAction};
    if (simulation->HasGeometryItems())
        actions.append(m_pGeometryAction);
    return actions;
}

QVector<qint64> CUnstructuredModule::GetItemTypes(qint64 simulationId) const
{
    const ISimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation)
        return {};
    // Names the same kinds under the same condition as GetCategoryActionsFor, so a kind added to
    // one list belongs in the other.
    QVector<qint64> types{GetUnstructuredBlockCategory(), GetBoundaryConditionCategory(),
                          GetCoordinateSurfaceCategory(), GetISOSurfaceCategory(),
                          GetExtremePointCategory(),      GetStreamlineCategory()};
    if (simulation->HasGeometryItems())
        types.append(GetGeometryCategory());
    return types;
}

QString CUnstructuredModule::GetItemTypeName(qint64 itemType) const
{
    return itemType == GetBlockItemType() ? QString("Block") : QString("Unknown");
}

void CUnstructuredModule::EditActiveSimulation(const std::function<void(ISimulation *)> &change)
{
    // Works like EditActive of the base class, for changes that need no concrete simulation type.
    // When the active view shows no simulation of this module, no edit is opened and the change
    // does not run.
    ISimulation *simulation = GetOwnActiveSimulation();
    if (!simulation)
        return;
    simulation->BeginEdit();
    change(simulation);
    simulation->EndEdit(false);
}

void CUnstructuredModule::CreateInActiveView(void (CUnstructuredModule::*create)(ISimulation *,
                                                                                 qint64, bool))
{
    // Taking the step as a member pointer lets the four creation slots share one lookup and one
    // edit bracket.
    EditActiveSimulation([this, create](ISimulation *simulation) {
        (this->*create)(simulation, GetActiveViewId(), true);
    });
}

void CUnstructuredModule::SlotCreateCoordinateSurface()
{
    CreateInActiveView(&CUnstructuredModule::CreateCoordinateSurface);
}

void CUnstructuredModule::SlotCreateISOSurface()
{
    CreateInActiveView(&CUnstructuredModule::CreateISOSurface);
}

void CUnstructuredModule::SlotCreateExtremePoint()
{
    CreateInActiveView(&CUnstructuredModule::CreateExtremePoint);
}

void CUnstructuredModule::SlotCreateStreamline()
{
    CreateInActiveView(&CUnstructuredModule::CreateStreamline);
}

void CUnstructuredModule::SlotModify()
{
    // Opens no edit itself, unlike the creation slots.
    if (ISimulation *simulation = GetOwnActiveSimulation())
        simulation->ModifySelection(GetActiveViewId());
}

void CUnstructuredModule::SlotImportCgns()
{
    EditActiveSimulation([this](ISimulation *simulation) { ImportCgns(simulation); });
}

void CUnstructuredModule::SlotImportStlGeometry()
{
    // The simulation may be null here; RunStlGeometryImporter tests for it.
    ImportStlGeometry(GetOwnActiveSimulation(), GetStlGeometryItemType(), GetActiveViewId());
}

namespace
{
// One importer serves all modules of this class, and a later installation replaces the earlier
// one. While it is null, RunStlGeometryImporter returns without doing anything or telling the
// user.
CUnstructuredModule::StlGeometryImporter g_StlGeometryImporter = nullptr;
} // namespace

void CUnstructuredModule::InstallStlGeometryImporter(StlGeometryImporter importer)
{
    g_StlGeometryImporter = importer;
}

void CUnstructuredModule::RunStlGeometryImporter(ISimulation *simulation, qint64 itemType, qint64 viewId)
{
    if (simulation && g_StlGeometryImporter)
        g_StlGeometryImporter(simulation, itemType, viewId);
}

void CUnstructuredModule::ImportStlGeometry(ISimulation *simulation, qint64 itemType, qint64 viewId)
{
    RunStlGeometryImporter(simulation, itemType, viewId);
}

void CUnstructuredModule::SlotImportAnalyzeDisp()
{
    // Hands over the id and not the pointer, and runs outside EditActiveSimulation, unlike the
    // CGNS import.
    if (const ISimulation *simulation = GetOwnActiveSimulation())
        ImportAnalyzeDisplay(*this, simulation->GetSimulationId(), GetActiveViewId());
}
