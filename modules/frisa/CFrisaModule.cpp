/*
 * Builds the user interface of the Frisa module and keeps it in step with the active simulation.
 * CreateUi fills arrays of actions indexed by the role enums, and the menus, toolbars, popup
 * buttons and context menu then share those same action objects, so one change of state shows in
 * each place. After that, UpdateUi decides what is visible and UpdateActions what is enabled, both
 * from whether the simulation is a set-up or an analysed run. The slots at the end pass a command
 * on to the active simulation, found again through its id or through EditActive. Ids of other
 * modules' simulations resolve to null, and the update methods answer that by hiding the module's
 * interface.
 */
#include "modules/frisa/CFrisaModule.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/DistinctSimulationName.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/files/FrisaSolverSections.h"
#include "modules/frisa/files/FrisaResourceLoaders.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/simulation/FrisaSimulationMaker.h"
#include "selection/CSelectableManager.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <iterator>

namespace
{
// One row of the tables in CreateActions. The pointers refer to string literals, so nothing is
// owned and a row can be copied freely.
struct SActionText
{
    const char *text;
    const char *toolTip;
    const char *icon;
};

CSimulationManager *Simulations()
{
    return CSimulationManager::Instance();
}
} // namespace

CFrisaModule::CFrisaModule() : CModuleInterface(kType, QStringLiteral("Frisa")) {}

IModuleInterface *CFrisaModule::Create()
{
    return new CFrisaModule();
}

// The cast gives null both for an id that finds nothing and for a simulation of another class, so
// one null test in the callers covers both cases.
CFrisaSimulation *CFrisaModule::FindOwnSimulation(qint64 simulationId) const
{
    return dynamic_cast<CFrisaSimulation *>(FindModuleSimulation(simulationId));
}

// Makes the module's actions and files them by position: the index in each table is the enum value
// or list position that the rest of the class uses to reach the action. It has to run before the
// menus, toolbars and categories are built, since these read the arrays and lists filled here.
void CFrisaModule::CreateActions()
{
    // The rows follow Create_e, so row 6, "Envelope", becomes m_CreateActions[CreateEnvelope]. A
    // row moved without its enum value would give a command the wrong caption and icon, and an
    // enum value added without a row would leave null texts.
    const SActionText creates[CreateCount] = {
        {"Surface", "Create surface", ":/Icons/surface_new.png"},
        {"Coordinate Surface", "Create coordinate surface", ":/Icons/coordinatesurface_new.png"},
        {"ISO Surface", "Create ISO surface", ":/Icons/multiphase_new.png"},
        {"Streamlines", "Create Streamlines", ":/Icons/Streamlines_new.png"},
        {"Vertex", "Create vertex", ":/Icons/vertex_new.png"},
        {"Extreme Point", "Create extreme point", ":/Icons/extreme_new.png"},
        {"Envelope", "Create envelope", ":/Icons/envelope_new.png"},
        {"Body", "Create body", ":/Icons/body_new.png"},
        {"Formation", "Create formation", ":/Icons/formation_new.png"},
        {"Integrator", "Create integrator", ":/Icons/integrator_new.png"},
        {"Force Overlap", "Create force overlap", ":/Icons/forcing_new.png"},
    };
    for (int n = 0; n < CreateCount; ++n)
        m_CreateActions[n] = AddAction(creates[n].icon, creates[n].text, creates[n].toolTip);

    // Each shape action's position is its shape code.
    const SActionText shapes[] = {
        {"Region", "", ":/Icons/region.png"},     {"Ellipse", "", ":/Icons/ellipse.png"},
        {"Ellipsoid", "", ":/Icons/ellipsoid.png"}, {"Cylinder", "", ":/Icons/cylinder.png"},
        {"Fan", "", ":/Icons/fan.png"},
    };
    for (const SActionText &shape : shapes)
        m_PhantomActions.append(AddAction(shape.icon, shape.text, shape.toolTip));
    // In this order the type codes run 0, 1, 2, 3, 7, 4, 6, 5, 9, 8.
    for (const char *text : {"Wall", "Farfield", "Symmetry", "Axis", "Intake", "Periodic", "Emesh", "Omesh",
                             "Pressure Inlet", "None"})
        m_BCActions.append(AddTextAction(text));
    // The boundary condition actions share one slot, which tells them apart by the sender's
    // position in m_BCActions. The order of the captions above and the code table in SlotCreateBC
    // must therefore change together.
    for (QAction *action : m_BCActions)
        connect(action, &QAction::triggered, this, &CFrisaModule::SlotCreateBC);
    connect(m_CreateActions[CreateEnvelope], &QAction::triggered, this, &CFrisaModule::SlotCreateEnvelope);

    // The rows follow Tool_e, as the run table below follows Run_e.
    const SActionText tools[ToolCount] = {
        {"Modify", "", ":/Icons/edit.png"},
        {"Possible Force Overlap...", "", ":/Icons/force.png"},
        {"Unify item data", "", ":/Icons/unify.png"},
        {"Solution Interpolation Tool...", "", ":/Icons/interpolation.png"},
        {"Create Sweep Simulations...", "", ":/Icons/InputFile.png"},
    };
    for (int n = 0; n < ToolCount; ++n)
        m_ToolActions[n] = AddAction(tools[n].icon, tools[n].text, tools[n].toolTip);
    const SActionText runs[RunCount] = {
        {"Solver...", "", ":/Icons/solver.png"},
        {"Start Run...", "", ":/Icons/start.ico"},
        {"Stop Run", "", ":/Icons/stop.ico"},
        {"Run Instructions...", "", ":/Icons/cmd.png"},
    };
    for (int n = 0; n < RunCount; ++n)
        m_RunActions[n] = AddAction(runs[n].icon, runs[n].text, runs[n].toolTip);

    // The rows follow Category_e, whose positions also define the category bits: "Zones" in row 7
    // stands for 2^7 = 128. Inserting a row in the middle would shift the bits of the later
    // categories away from the numbers written out in UpdateActions and GetItemTypes.
    const SActionText categories[CategoryCount] = {
        {"Surfaces", "", ":/Icons/surface.ico"},
        {"Coordinate Surfaces", "", ":/Icons/coordinatesurface.png"},
        {"ISO Surfaces", "", ":/Icons/multiphase.png"},
        {"Envelopes", "", ":/Icons/envelope.ico"},
        {"Boundary Conditions", "", ":/Icons/boundary.ico"},
        {"Phantoms", "", ":/Icons/phantom.png"},
        {"Faces", "", ":/Icons/Face.ico"},
        {"Zones", "", ":/Icons/zone.ico"},
        {"Bodies", "", ":/Icons/body.ico"},
        {"Formations", "", ":/Icons/formation.ico"},
        {"Force Overlap", "", ":/Icons/force.png"},
        {"Integrators", "", ":/Icons/integrator.png"},
        {"Vertex", "", ":/Icons/vertex.png"},
        {"Extreme Point", "", ":/Icons/extreme.png"},
        {"Warnings", "", ":/Icons/warning.png"},
        {"Errors", "", ":/Icons/cancel.png"},
        {"Interpolation", "", ":/Icons/interp.jpeg"},
        {"Polygon Overlap", "", ":/Icons/overlap.png"},
        {"Log Files", "", ":/Icons/log.png"},
        {"Streamline", "", ":/Icons/Streamlines.png"},
    };
    for (int p = 0; p < CategoryCount; ++p) {
        m_CategoryActions[p] = AddAction(categories[p].icon, categories[p].text, categories[p].toolTip);
        // The categories work as on/off switches; CreateCategories later sets them all to on.
        m_CategoryActions[p]->setCheckable(true);
    }

    // These two lists have no role enum, so their entries are reached by plain numbers: the
    // connections below and the loops at the end of UpdateActions depend on this order.
    for (const char *text : {"Plot3D...", "Simulation...", "Global.log...", "Analyze Display..."}) {
        m_FileImportActions.append(AddTextAction(text));
        AddImportAction(m_FileImportActions.last());
    }
    for (const char *text : {"Plot3D...", "Input File...", "Partial Input File...", "Simulation..."}) {
        m_FileExportActions.append(AddTextAction(text));
        AddExportAction(m_FileExportActions.last());
    }
    connect(m_FileImportActions.at(0), &QAction::triggered, this, &CFrisaModule::SlotImportPlot3D);
    connect(m_FileExportActions.at(1), &QAction::triggered, this, &CFrisaModule::SlotExportInputFile);
    // The remaining connections come last because the arrays and lists they draw on are complete
    // only at this point.
    ConnectCreateActions();
    ConnectCommandActions();
}

// Gives the menu and the toolbar one common order, which differs from the enum's. A new create
// role must be added here as well, or it appears in neither of them.
QList<QAction *> CFrisaModule::CreateActionsInMenuOrder() const
{
    QList<QAction *> actions;
    for (Create_e role : {CreateBody, CreateFormation, CreateEnvelope, CreateSurface, CreateCoordinateSurface,
                          CreateIsoSurface, CreateStreamlines, CreateForceOverlap, CreateIntegrator, CreateVertex,
                          CreateExtremePoint})
        actions.append(m_CreateActions[role]);
    return actions;
}

void CFrisaModule::CreateMenus()
{
    QMenu *create = AddMenu(QStringLiteral("Create"));
    // The submenu is kept in a member because FillContextMenu shows this same menu object again
    // instead of building a second one.
    m_pBCMenu = create->addMenu(QIcon(QStringLiteral(":/Icons/boundary.ico")), QStringLiteral("Boundary Condition"));
    m_pBCMenu->addActions(m_BCActions);
    create->addMenu(QIcon(QStringLiteral(":/Icons/phantom.png")), QStringLiteral("Phantom"))
        ->addActions(m_PhantomActions);
    create->addActions(CreateActionsInMenuOrder());

    QMenu *tools = AddMenu(QStringLiteral("Tools"));
    // Modify is left out here; it is offered through the context menu.
    for (Tool_e role : {ToolUnify, ToolPossibleForceOverlap, ToolInterpolation, ToolSweep})
        tools->addAction(m_ToolActions[role]);

    QMenu *simulation = AddMenu(QStringLiteral("Simulation"));
    simulation->addAction(m_RunActions[RunSolver]);
    simulation->addSeparator();
    for (Run_e role : {RunStart, RunStop, RunInstructions})
        simulation->addAction(m_RunActions[role]);
}

// Makes a tool button that has no command of its own. With InstantPopup a click opens the list of
// the actions added to the button, and choosing one triggers the same action object as the menu
// entry does.
QToolButton *CFrisaModule::MakePopupButton(const QString &toolTip, const QString &statusTip, const QString &icon,
                                           const QList<QAction *> &actions)
{
    QToolButton *button = AddToolButton();
    button->setToolTip(toolTip);
    button->setStatusTip(statusTip);
    button->setIcon(QIcon(icon));
    button->setPopupMode(QToolButton::InstantPopup);
    button->addActions(actions);
    return button;
}

void CFrisaModule::CreateToolBars()
{
    QToolBar *create = AddToolBar(QStringLiteral("Create Toolbar"), Qt::TopToolBarArea, QStringLiteral("Create"));
    m_pBCButton = MakePopupButton(QStringLiteral("Define Boundary Condition"),
                                  QStringLiteral("Define selected face(s) as boundary condition"),
                                  QStringLiteral(":/Icons/boundary_new.png"), m_BCActions);
    // In a QToolBar the visibility of an embedded widget is governed by the action that addWidget
    // returns, not by the widget itself. That is why UpdateUi hides the button through this
    // action, while UpdateActions enables the button directly.
    m_pBCButtonAction = create->addWidget(m_pBCButton);
    m_pPhantomButton = MakePopupButton(QStringLiteral("Add Phantom"), QStringLiteral("Add phantom body"),
                                       QStringLiteral(":/Icons/phantom_new.png"), m_PhantomActions);
    m_pPhantomButtonAction = create->addWidget(m_pPhantomButton);
    create->addActions(CreateActionsInMenuOrder());

    QToolBar *run = AddToolBar(QStringLiteral("Run Toolbar"), Qt::TopToolBarArea, QStringLiteral("Run"));
    run->addAction(m_RunActions[RunStop]);
    run->addAction(m_RunActions[RunStart]);
    run->addSeparator();
    run->addAction(m_RunActions[RunInstructions]);
}

// Hands over three parallel lists, for actions, names and icons, in which the same index means the
// same category. The names must keep the order of Category_e, though their wording may differ from
// the action's caption: "Errors" is listed as "Interpolation Error Cells".
void CFrisaModule::CreateCategories()
{
    QList<QAction *> actions;
    QList<QIcon> icons;
    for (QAction *action : m_CategoryActions) {
        action->setChecked(true);
        actions.append(action);
        icons.append(action->icon());
    }
    // "Vertexs" is the category's name as users know it.
    SetCategories(actions,
                  QStringList{"Surfaces",
                              "Coordinate Surfaces",
                              "ISO Surfaces",
                              "Envelopes",
                              "Boundary Conditions",
                              "Phantoms",
                              "Faces",
                              "Zones",
                              "Bodies",
                              "Formations",
                              "Force Overlap",
                              "Integrators",
                              "Vertexs",
                              "Extreme Points",
                              "Solver Warning Cells",
                              "Interpolation Error Cells",
                              "Used Interpolation Cells",
                              "Polygon Overlap",
                              "Log Files",
                              "Streamlines"},
                  icons);
}

// Goes through the dock kinds and adds a dock for each one that has a maker. Kinds without a maker
// are skipped, so the two dock pointers kept here can stay null and have to be tested before use.
void CFrisaModule::CreateDocks()
{
    for (int n = 0; n < int(FrisaDock_e::Count); ++n) {
        const FrisaDockMaker maker = FindFrisaDockMaker(FrisaDock_e(n));
        if (!maker)
            continue;
        CDockWidget *dock = maker();
        AddWidget(dock);
        // The cast leaves the pointer null if the maker returns a dock of some other class.
        if (FrisaDock_e(n) == FrisaDock_e::Solver)
            m_pSolverDock = qobject_cast<CSolverDataDock *>(dock);
        if (FrisaDock_e(n) == FrisaDock_e::PossibleForceOverlap)
            m_pPossibleForceOverlapDock = dock;
    }
}

// The order matters: the actions must exist before the menus, toolbars and categories that show
// them. ConnectRunActions follows CreateDocks, so the solver dock's pointer has been set by then
// if there is a maker for it.
void CFrisaModule::CreateUi()
{
    LoadFrisaOutputHelp();
    LoadFrisaLogHelp();
    LoadFrisaComponents();
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateCategories();
    CreateDocks();
    ConnectRunActions();
}

// Sets visibility only; enabling is left to UpdateActions. An action therefore needs both methods
// to agree before it can be used.
void CFrisaModule::UpdateUi(qint64 simulationId)
{
    const CFrisaSimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation) {
        HideUi();
        return;
    }
    for (QMenu *menu : GetMenus())
        menu->update();
    // The first list holds the module's categories, the second the ones that apply to this
    // simulation: all 20 for an analysed run, 12 for a set-up.
    ShowUi(GetCategoryActions(), GetCategoryActionsFor(simulationId));
    const bool setUp = simulation->IsSetUp();
    // These three work on results, so they show for an analysed run, while the group of five
    // further down shows for a set-up. Surface and Vertex are not touched here and keep the
    // visibility they have.
    for (Create_e role : {CreateCoordinateSurface, CreateIsoSurface, CreateExtremePoint})
        m_CreateActions[role]->setVisible(!setUp);
    m_CreateActions[CreateStreamlines]->setVisible(true);
    for (Create_e role : {CreateBody, CreateEnvelope, CreateFormation, CreateIntegrator, CreateForceOverlap})
        m_CreateActions[role]->setVisible(setUp);
    m_pBCButtonAction->setVisible(setUp);
    m_pPhantomButtonAction->setVisible(setUp);
}

// The name is settled before the simulation is handed to the manager, whose id for it is returned.
qint64 CFrisaModule::CreateSimulation()
{
    CFrisaSimulation *simulation = MakeFrisaSimulation();
    simulation->SetAnalysisKind(0);
    // A second new case is told apart from the first: "FRISA 2".
    NameApart(*simulation);
    return Simulations()->AddSimulation(simulation, GetActiveViewId());
}

// Derives the enabled states from three things: whether the simulation is a set-up, whether it has
// a process, and which kinds of item are selected. FillContextMenu reads some of these states, so
// they have to be current when a context menu is filled.
void CFrisaModule::UpdateActions(qint64 viewId, qint64 simulationId)
{
    const CFrisaSimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation) {
        HideUi();
        return;
    }
    const QVector<ISelectable *> selected =
        CSelectableManager::Instance()->GetSelectedSelectables(viewId, simulationId, -1);
    // Reduces the selection to its different kinds: five selected zones give the single mask 128,
    // a zone and a face give two masks.
    const QVector<qint64> masks = CSelectableManager::GetDistinctMasks(selected);
    const bool setUp = simulation->IsSetUp();
    const bool running = simulation->HasProcess();
    // True when the whole selection is of one kind that carries surfaces: boundary conditions
    // (16), zones (128) or faces (64). The size is tested first, so an empty selection gives false
    // without calling first() on an empty vector.
    const bool oneSurfaceKind =
        masks.size() == 1 && (masks.first() == 16 || masks.first() == 128 || masks.first() == 64);

    m_CreateActions[CreateSurface]->setEnabled(oneSurfaceKind);
    for (Create_e role : {CreateCoordinateSurface, CreateIsoSurface, CreateExtremePoint})
        m_CreateActions[role]->setEnabled(!setUp);
    m_CreateActions[CreateStreamlines]->setEnabled(true);
    // Envelopes need zones and nothing else: the comparison fails for an empty selection as well
    // as for zones mixed with another kind.
    m_CreateActions[CreateEnvelope]->setEnabled(setUp && masks == QVector<qint64>{128});
    for (Create_e role : {CreateBody, CreateFormation, CreateIntegrator})
        m_CreateActions[role]->setEnabled(setUp);
    // A force overlap takes exactly two items of the same kind, such as two zones. A zone with a
    // face fails on the kind, and three zones fail on the count.
    m_CreateActions[CreateForceOverlap]->setEnabled(setUp && oneSurfaceKind && selected.size() == 2);
    for (QAction *action : m_PhantomActions)
        action->setEnabled(setUp);
    for (QAction *action : m_BCActions)
        action->setEnabled(setUp && oneSurfaceKind);

    m_ToolActions[ToolModify]->setEnabled(simulation->CanModifySelection(viewId));
    for (Tool_e role : {ToolPossibleForceOverlap, ToolInterpolation, ToolSweep})
        m_ToolActions[role]->setEnabled(setUp);
    // Unify works from exactly one zone (128), body (256) or formation (512). With no item or
    // several selected the mask is 0, which matches none of them, so two selected zones leave the
    // tool disabled.
    const qint64 onlyMask = selected.size() == 1 ? selected.first()->GetMask() : 0;
    m_ToolActions[ToolUnify]->setEnabled(setUp && (onlyMask == 128 || onlyMask == 256 || onlyMask == 512));

    m_RunActions[RunSolver]->setEnabled(true);
    m_RunActions[RunStart]->setEnabled(setUp);
    // Start stays enabled during a run and only its icon changes, whereas Stop and Run
    // Instructions need a process to act on.
    m_RunActions[RunStart]->setIcon(
        QIcon(running ? QStringLiteral(":/Icons/running.png") : QStringLiteral(":/Icons/start.ico")));
    m_RunActions[RunStop]->setEnabled(setUp && running);
    m_RunActions[RunInstructions]->setEnabled(setUp && running);

    // "Analyze Display..." and the export "Plot3D..." keep their state.
    for (int n = 0; n < 3; ++n)
        m_FileImportActions[n]->setEnabled(setUp);
    for (int n = 1; n < 4; ++n)
        m_FileExportActions[n]->setEnabled(setUp);
    m_pBCButton->setEnabled(setUp && oneSurfaceKind);
    m_pPhantomButton->setEnabled(setUp);
}

// Adds the module's entries to a menu supplied by the caller. The entries are the shared actions,
// so their enabled and visible states carry over from the last update.
void CFrisaModule::FillContextMenu(QMenu *menu, qint64 simulationId)
{
    if (!menu || !Simulations()->FindSimulation(simulationId))
        return;
    menu->addAction(m_ToolActions[ToolModify]);
    menu->addSeparator();
    // Unify and Body are added only while enabled, each with its own separator, so that a disabled
    // one leaves no empty group behind. The entries further down are added whatever their state.
    for (QAction *action : {m_ToolActions[ToolUnify], m_CreateActions[CreateBody]}) {
        if (action->isEnabled()) {
            menu->addAction(action);
            menu->addSeparator();
        }
    }
    menu->addMenu(m_pBCMenu);
    for (Create_e role : {CreateEnvelope, CreateSurface, CreateCoordinateSurface, CreateIsoSurface, CreateIntegrator,
                          CreateStreamlines, CreateVertex, CreateExtremePoint})
        menu->addAction(m_CreateActions[role]);
    menu->addSeparator();
}

// A set-up gets the 12 categories of the first list; an analysed run also gets the eight that show
// results, such as warnings and log files. The order here is not that of Category_e, so a position
// in the result must not be turned into a bit.
QList<QAction *> CFrisaModule::GetCategoryActionsFor(qint64 simulationId) const
{
    const CFrisaSimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation)
        return {};
    QList<QAction *> actions;
    for (Category_e p : {Surfaces, Envelopes, BoundaryConditions, Phantoms, Faces, Zones, Bodies, Formations,
                         ForceOverlap, Vertex, Integrators, Streamline})
        actions.append(m_CategoryActions[p]);
    if (!simulation->IsSetUp()) {
        for (Category_e p : {Warnings, Errors, Interpolation, PolygonOverlap, LogFiles, CoordinateSurfaces,
                             IsoSurfaces, ExtremePoint})
            actions.append(m_CategoryActions[p]);
    }
    return actions;
}

// Returns category bits, not positions: 512 is Formations at position 9, 524288 is Streamline at
// position 19. The additions for an analysed run are the same eight categories that
// GetCategoryActionsFor adds. Faces (64) has a category action but is not in this list.
QVector<qint64> CFrisaModule::GetItemTypes(qint64 simulationId) const
{
    const CFrisaSimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation)
        return {};
    QVector<qint64> bits{512, 256, 128, 32, 16, 8, 1, 2048, 4096, 1024, 524288};
    if (!simulation->IsSetUp())
        bits += QVector<qint64>{2, 4, 8192, 262144, 32768, 16384, 65536, 131072};
    return bits;
}

// Expects an index from 0 to 8, not one of the bits from GetItemTypes: 1 gives "Body", while bit 1
// belongs to Surfaces. Negative values and those from 9 upwards give "Unknown". The table size is
// cast to a signed type so that the comparison stays signed.
QString CFrisaModule::GetItemTypeName(qint64 itemType) const
{
    static const char *const names[] = {"Zone",      "Body", "Collar",     "Phantom", "Formation",
                                        "Forcing",   "Log",  "Integrator", "Vertex"};
    return itemType >= 0 && itemType < qint64(std::size(names)) ? QString::fromLatin1(names[itemType])
                                                                 : QStringLiteral("Unknown");
}

void CFrisaModule::SlotExportInputFile()
{
    const CFrisaSimulation *active = FindOwnSimulation(GetActiveSimulationId());
    // Refused before a file name is asked for.
    if (!active || RefuseFrisaInputFile(*active, kFrisaWholeInput, QStringLiteral("Export Input File")))
        return;
    // Only the id is carried across the dialog. The pointer in active may no longer be valid
    // afterwards, so the simulation is looked up again before the export.
    const qint64 simulationId = GetActiveSimulationId();
    const QString path = IPromptService::Instance().GetSaveFileName(nullptr, QStringLiteral("Save Input File"),
                                                                    QString(), QStringLiteral("All Files (*)"));
    // Without a chosen path the command ends and nothing is written.
    if (path.isEmpty())
        return;
    // The simulation may have closed while the dialog was open.
    if (CFrisaSimulation *simulation = FindOwnSimulation(simulationId))
        ExportFrisaInputFile(*simulation, path, kFrisaWholeInput, {}, false, true);
}

void CFrisaModule::SlotCreateEnvelope()
{
    EditActive<CFrisaSimulation>([](CFrisaSimulation &simulation, qint64 viewId) { simulation.CreateEnvelopes(viewId); });
}

void CFrisaModule::SlotCreateBC()
{
    // The type codes of the BC actions, in their order: each action makes
    // the type of its caption in the BC type list.
    static const qint32 codes[] = {0, 1, 2, 3, 7, 4, 6, 5, 9, 8};
    // The position is -1 when the slot is called directly, because there is no sender then, or
    // when the sender is not one of these actions. Both cases end without a change.
    const int position = m_BCActions.indexOf(qobject_cast<QAction *>(sender()));
    if (position < 0 || position >= int(std::size(codes)))
        return;
    // The position is not the type itself: "Intake" stands at position 4 but makes type 7, and
    // "Periodic" at position 5 makes type 4.
    const qint32 code = codes[position];
    EditActive<CFrisaSimulation>([code](CFrisaSimulation &simulation, qint64 viewId) { simulation.CreateBoundaryConditions(viewId, code); });
}

// The view id is left unnamed because the import does not depend on a selection in the view,
// unlike the two create commands above.
void CFrisaModule::SlotImportPlot3D()
{
    EditActive<CFrisaSimulation>([](CFrisaSimulation &simulation, qint64) { simulation.ImportGridZones(); });
}
