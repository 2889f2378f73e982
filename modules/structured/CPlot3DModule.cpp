/*
 * Connects the menus, toolbar and category buttons of structured data sets to the simulations they
 * act on. CreateUi builds the actions once; after that UpdateUi and UpdateActions show, hide and
 * enable them to suit the simulation and its selection. The slots carry out the commands on the
 * active simulation, and nearly everything goes through FindOwnSimulation, which keeps the module
 * off simulations of other modules. Imports, analysis and opening files can also make simulations,
 * which are handed to the simulation manager and from then on looked up or discarded by id.
 */
#include "modules/structured/CPlot3DModule.h"

#include "core/display/CDisplayFileWrites.h"
#include "gui/commands/UnifyLinkedItemData.h"
#include "core/items/ISelectable.h"
#include "core/items/CItem.h"
#include "core/display/CDisplayFile.h"
#include "core/display/ImportAnalyzeDisplay.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/CUnstructuredModule.h"
#include "core/modules/RestartDataHead.h"
#include "foundation/IPromptService.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QToolBar>

namespace {

// Positions in m_Categories, and also in the name list of CreateCategories and the table of
// CreateActions, so the order must be the same in all of them. A category's bit is 2 to the power
// of its position: Blocks at 4 is 16, BoundarySurfaces at 7 is 128 and Geometry at 9 is 512.
// Moving an entry would break the bits written as plain numbers elsewhere in the module.
enum Category_e {
    Surfaces,
    CoordinateSurfaces,
    IsoSurfaces,
    Faces,
    Blocks,
    ExtremePoints,
    Streamlines,
    BoundarySurfaces,
    Placeholder,
    Geometry,
    CategoryCount
};

CSimulationManager *Simulations()
{
    return CSimulationManager::Instance();
}

} // namespace

CPlot3DModule::CPlot3DModule() : CPlot3DModule(kType, QStringLiteral("PLOT3D")) {}

// Lets a derived module register under its own type number and name while it keeps this behaviour.
CPlot3DModule::CPlot3DModule(qint32 type, const QString &name) : CModuleInterface(type, name) {}

IModuleInterface *CPlot3DModule::Create()
{
    return new CPlot3DModule();
}

// Null when the id is not found or belongs to a simulation of another class, so callers use the
// result as their ownership test as well.
CPlot3DSimulation *CPlot3DModule::FindOwnSimulation(qint64 simulationId) const
{
    return dynamic_cast<CPlot3DSimulation *>(FindModuleSimulation(simulationId));
}

void CPlot3DModule::CreateActions()
{
    struct SCreate
    {
        const char *icon;
        const char *text;
        const char *toolTip;
    };
    const SCreate creates[] = {
        {":/Icons/surface_new.png", "Surface", "Create surface"},
        {":/Icons/coordinatesurface_new.png", "Coordinate Surface", "Create coordinate surface"},
        {":/Icons/multiphase_new.png", "ISO Surface", "Create ISO surface"},
        {":/Icons/extreme_new.png", "Extreme Point", "Create extreme point"},
        {":/Icons/Streamlines_new.png", "Streamline", "Create streamline"},
    };
    for (const SCreate &create : creates)
        m_CreateActions.append(AddAction(create.icon, create.text, create.toolTip));
    // The row order of the table above matters: the slots are connected by position, and
    // UpdateActions treats the first action differently from the rest.
    m_pCreateSurfaceAction = m_CreateActions.first();
    connect(m_pCreateSurfaceAction, &QAction::triggered, this, &CPlot3DModule::SlotCreateSurface);
    connect(m_CreateActions[1], &QAction::triggered, this, &CPlot3DModule::SlotCreateCoordinateSurface);
    connect(m_CreateActions[2], &QAction::triggered, this, &CPlot3DModule::SlotCreateISOSurface);
    connect(m_CreateActions[3], &QAction::triggered, this, &CPlot3DModule::SlotCreateExtremePoint);
    connect(m_CreateActions.last(), &QAction::triggered, this, &CPlot3DModule::SlotCreateStreamline);
    m_pModifyAction = AddAction(QStringLiteral(":/Icons/edit.png"), QStringLiteral("Modify"), QString());
    connect(m_pModifyAction, &QAction::triggered, this, &CPlot3DModule::SlotModify);
    m_pUnifyAction = AddAction(QStringLiteral(":/Icons/unify.png"), QStringLiteral("Unify item data"), QString());
    connect(m_pUnifyAction, &QAction::triggered, this, &CPlot3DModule::SlotUnifyData);

    const SCreate categories[] = {
        {":/Icons/surface.ico", "Surfaces", ""},
        {":/Icons/coordinatesurface.png", "Coordinate Surfaces", ""},
        {":/Icons/multiphase.png", "ISO Surfaces", ""},
        {":/Icons/Face.ico", "Faces", ""},
        {":/Icons/zone.ico", "Blocks", ""},
        {":/Icons/extreme.png", "Extreme Point", ""},
        {":/Icons/Streamlines.png", "Streamlines", ""},
        {":/Icons/boundary.ico", "Boundary Surfaces", ""},
    };
    // Covers positions 0 to 7, one for each row of the table. Position 8 is filled in
    // CreateCategories and Geometry is made separately below.
    for (int p = 0; p < BoundarySurfaces + 1; ++p) {
        m_Categories[p] = AddAction(categories[p].icon, categories[p].text, QString());
        m_Categories[p]->setCheckable(true);
    }
    m_Categories[Geometry] = AddAction(QStringLiteral(":/Icons/zone.ico"), QStringLiteral("Geometry"), QString());
    m_Categories[Geometry]->setCheckable(true);

    m_pImportPlot3DAction = AddTextAction(QStringLiteral("Plot3D..."));
    connect(m_pImportPlot3DAction, &QAction::triggered, this, &CPlot3DModule::SlotImportPlot3D);
    m_pImportAnalyzeDispAction = AddTextAction(QStringLiteral("Analyze Display..."));
    connect(m_pImportAnalyzeDispAction, &QAction::triggered, this, &CPlot3DModule::SlotImportAnalyzeDisp);
    m_pImportFieldViewAction = AddTextAction(QStringLiteral("FieldView Restart..."));
    connect(m_pImportFieldViewAction, &QAction::triggered, this, &CPlot3DModule::SlotImportFieldViewRestart);
    m_pImportStlAction = AddTextAction(QStringLiteral("STL Geometry..."));
    connect(m_pImportStlAction, &QAction::triggered, this, &CPlot3DModule::SlotImportStlGeometry);
    for (QAction *action : {m_pImportPlot3DAction, m_pImportAnalyzeDispAction, m_pImportFieldViewAction,
                            m_pImportStlAction})
        AddImportAction(action);
    m_pExportPlot3DAction = AddTextAction(QStringLiteral("Plot3D..."));
    connect(m_pExportPlot3DAction, &QAction::triggered, this, &CPlot3DModule::SlotExportPlot3D);
    AddExportAction(m_pExportPlot3DAction);
}

void CPlot3DModule::CreateCategories()
{
    // The placeholder must exist before the loop below, which dereferences all ten positions. It
    // keeps position 8 occupied, so that Geometry stays at bit 512.
    if (!m_Categories[Placeholder]) {
        m_Categories[Placeholder] = AddTextAction(QString());
        m_Categories[Placeholder]->setVisible(false);
    }
    QList<QAction *> actions;
    QList<QIcon> icons;
    for (int p = 0; p < CategoryCount; ++p) {
        m_Categories[p]->setCheckable(true);
        // Every category starts switched on.
        m_Categories[p]->setChecked(true);
        actions.append(m_Categories[p]);
        icons.append(p == Placeholder ? QIcon() : m_Categories[p]->icon());
    }
    // The three lists run in parallel, with an empty name and an empty icon at the placeholder's
    // position.
    SetCategories(actions,
                  QStringList{"Surfaces", "Coordinate Surfaces", "ISO Surfaces", "Faces", "Blocks", "Extreme Points",
                              "Streamlines", "Boundary Surfaces", QString(), "Geometry"},
                  icons);
}

void CPlot3DModule::CreateUi()
{
    // Must come first: the menus and the toolbar take their actions from what it makes, and
    // CreateCategories needs the category actions.
    CreateActions();
    AddMenu(QStringLiteral("Create"))->addActions(m_CreateActions);
    AddMenu(QStringLiteral("Tools"))->addAction(m_pUnifyAction);
    AddToolBar(QStringLiteral("Create Toolbar"), Qt::TopToolBarArea, QStringLiteral("Create"))
        ->addActions(m_CreateActions);
    CreateCategories();
}

void CPlot3DModule::HideUi()
{
    CModuleInterface::HideUi();
    // With no active simulation this import stays within reach, because SlotImportFieldViewRestart
    // can make a simulation for itself. The pointer is null until CreateUi has run.
    if (GetActiveSimulationId() == -1 && m_pImportFieldViewAction)
        m_pImportFieldViewAction->setVisible(true);
}

void CPlot3DModule::UpdateUi(qint64 simulationId)
{
    if (!FindOwnSimulation(simulationId)) {
        HideUi();
        return;
    }
    ShowUi(GetCategoryActions(), GetCategoryActionsFor(simulationId));
}

QList<QAction *> CPlot3DModule::GetCategoryActionsFor(qint64 simulationId) const
{
    const CPlot3DSimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation)
        return {};
    QList<QAction *> actions;
    // This is the order in which the categories are listed, which differs from their positions.
    // Boundary surfaces and geometry follow only when the simulation has such items.
    for (int p : {Surfaces, Faces, Blocks, CoordinateSurfaces, IsoSurfaces, ExtremePoints, Streamlines})
        actions.append(m_Categories[p]);
    if (simulation->HasBoundarySurfaces())
        actions.append(m_Categories[BoundarySurfaces]);
    if (simulation->HasGeometryItems())
        actions.append(m_Categories[Geometry]);
    return actions;
}

QVector<qint64> CPlot3DModule::GetItemTypes(qint64 simulationId) const
{
    const CPlot3DSimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation)
        return {};
    // Blocks (16) lead the list, followed by boundary surfaces if there are some. A simulation
    // with both optional kinds gives 16, 128, 1, 2, 4, 32, 64, 512.
    QVector<qint64> bits{16};
    if (simulation->HasBoundarySurfaces())
        bits.append(128);
    bits += QVector<qint64>{1, 2, 4, 32, 64};
    if (simulation->HasGeometryItems())
        bits.append(512);
    return bits;
}

QString CPlot3DModule::GetItemTypeName(qint64 itemType) const
{
    return itemType == CBlock::kItemType ? QStringLiteral("Block") : QStringLiteral("Unknown");
}

void CPlot3DModule::UpdateActions(qint64 viewId, qint64 simulationId)
{
    ISimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation) {
        HideUi();
        return;
    }
    const QVector<ISelectable *> selected =
        CSelectableManager::Instance()->GetSelectedSelectables(viewId, simulationId, -1);
    // A set, so that many selected items of one kind count as one mask.
    QSet<qint64> masks;
    for (const ISelectable *selectable : selected)
        masks.insert(selectable->GetMask());
    // Surfaces are made from blocks (16) or faces (8), but not from a mixture. Three selected
    // blocks give the set {16} and enable the action; a block and a face give two masks and
    // disable it, as does an empty selection.
    m_pCreateSurfaceAction->setEnabled(masks.size() == 1 && (masks.contains(16) || masks.contains(8)));
    // Starts at 1 to leave the surface action, set just above, as it is.
    for (int n = 1; n < m_CreateActions.size(); ++n)
        m_CreateActions[n]->setEnabled(true);
    m_pModifyAction->setEnabled(simulation->CanModifySelection(viewId));
    // Needs exactly one selected item, and that a block. The size is tested first, so first() is
    // never called on an empty list.
    m_pUnifyAction->setEnabled(selected.size() == 1 && selected.first()->GetMask() == 16);
    m_pImportPlot3DAction->setEnabled(true);
}

void CPlot3DModule::FillContextMenu(QMenu *menu, qint64 simulationId)
{
    if (!menu || !Simulations()->FindSimulation(simulationId))
        return;
    menu->addAction(m_pModifyAction);
    menu->addSeparator();
    // Relies on the enabled state that UpdateActions last set for the selection.
    if (m_pUnifyAction->isEnabled()) {
        menu->addAction(m_pUnifyAction);
        menu->addSeparator();
    }
    menu->addActions(m_CreateActions);
    menu->addSeparator();
}

// The edit is closed whether or not the import succeeded, and the result is passed on so that a
// caller can discard a simulation made just for it.
bool CPlot3DModule::ImportInEdit(CPlot3DSimulation *simulation)
{
    simulation->BeginEdit();
    const bool imported = simulation->ImportDataSet();
    simulation->EndEdit(false);
    return imported;
}

void CPlot3DModule::SlotCreateSurface()
{
    // This and the other create slots leave finding the active simulation and its view to
    // EditActive, whereas the slots further down look it up themselves and do nothing when it is
    // not one of this module's.
    EditActive<CPlot3DSimulation>([](CPlot3DSimulation &simulation, qint64 viewId) { simulation.CreateSurfaces(viewId); });
}

void CPlot3DModule::SlotCreateCoordinateSurface()
{
    EditActive<CPlot3DSimulation>([](CPlot3DSimulation &simulation, qint64 viewId) { simulation.CreateCoordinateSurface(viewId, true); });
}

void CPlot3DModule::SlotCreateISOSurface()
{
    EditActive<CPlot3DSimulation>([](CPlot3DSimulation &simulation, qint64 viewId) { simulation.CreateISOSurface(viewId, true); });
}

void CPlot3DModule::SlotCreateExtremePoint()
{
    EditActive<CPlot3DSimulation>([](CPlot3DSimulation &simulation, qint64 viewId) { simulation.CreateExtremePoint(viewId, true); });
}

void CPlot3DModule::SlotCreateStreamline()
{
    EditActive<CPlot3DSimulation>([](CPlot3DSimulation &simulation, qint64 viewId) { simulation.CreateStreamline(viewId, true); });
}

void CPlot3DModule::SlotUnifyData()
{
    if (CPlot3DSimulation *simulation = FindOwnSimulation(GetActiveSimulationId()))
        UnifyLinkedItemData(*simulation, GetActiveViewId());
}

void CPlot3DModule::SlotModify()
{
    if (ISimulation *simulation = FindOwnSimulation(GetActiveSimulationId()))
        simulation->ModifySelection(GetActiveViewId());
}

void CPlot3DModule::SlotImportPlot3D()
{
    if (CPlot3DSimulation *simulation = FindOwnSimulation(GetActiveSimulationId()))
        ImportInEdit(simulation);
}

void CPlot3DModule::SlotImportAnalyzeDisp()
{
    // The lookup is only a test here; the import itself works from the ids.
    if (FindOwnSimulation(GetActiveSimulationId()))
        ImportAnalyzeDisplay(*this, GetActiveSimulationId(), GetActiveViewId());
}

void CPlot3DModule::SlotImportStlGeometry()
{
    if (CPlot3DSimulation *simulation = FindOwnSimulation(GetActiveSimulationId()))
        CUnstructuredModule::RunStlGeometryImporter(simulation, 1, GetActiveViewId());
}

// The simulation is looked up twice and no pointer is kept from the first time, because processing
// events in between may delete it. The result is true once the first lookup succeeded, even if the
// simulation has gone by the second.
bool CPlot3DModule::Reload(qint64 simulationId)
{
    if (!FindOwnSimulation(simulationId))
        return false;
    ReleaseLoadedData();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    // Pending events may have closed it.
    if (CPlot3DSimulation *simulation = FindOwnSimulation(simulationId)) {
        simulation->ModifyDataFiles();
        // With several time steps the widgets are told to update themselves for the reloaded
        // simulation.
        if (simulation->GetTimeCount() > 1)
            CWidgetManager::Instance()->ActiveSimulationChanged();
        simulation->RedrawAllViews();
    }
    // Stands outside the condition, so the wait cursor is also taken back when the simulation has
    // been closed.
    QApplication::restoreOverrideCursor();
    return true;
}

// Imports into the active simulation when it is one of this module's. Otherwise it makes a new
// one, activates it in the current view and imports into that.
void CPlot3DModule::SlotImportFieldViewRestart()
{
    if (CPlot3DSimulation *simulation = FindOwnSimulation(GetActiveSimulationId())) {
        ImportInEdit(simulation);
        return;
    }
    const qint64 viewId = GetActiveViewId();
    auto *simulation = new CPlot3DSimulation();
    const qint64 simulationId = Simulations()->AddSimulation(simulation, viewId);
    Simulations()->SetActiveSimulation(viewId, simulationId);
    CWidgetManager::Instance()->ActiveSimulationChanged();
    if (ImportInEdit(simulation))
        return;
    // Made for this import only: a cancelled or failed one leaves no empty
    // simulation behind.
    Simulations()->DiscardSimulation(simulationId);
    // The widgets were already told about the new simulation, so they must be told again once it
    // is gone.
    CWidgetManager::Instance()->ActiveSimulationChanged();
}

void CPlot3DModule::SlotExportPlot3D()
{
    if (CPlot3DSimulation *simulation = FindOwnSimulation(GetActiveSimulationId()))
        simulation->ExportPlot3D(GetActiveViewId(), QString(), true);
}

// Saving and opening both take the format from here, so the module name they use agrees. GetName
// gives a derived module its own name.
CSimulationFileCommands::SFormat CPlot3DModule::FileFormat() const
{
    CSimulationFileCommands::SFormat format;
    format.moduleName = GetName();
    return format;
}

bool CPlot3DModule::SaveSimulation(const QString &path, qint64 simulationId)
{
    CPlot3DSimulation *simulation = FindOwnSimulation(simulationId);
    // A simulation that is not this module's gives false before anything is written.
    return simulation && CSimulationFileCommands::Save(*simulation, path, FileFormat(), GetActiveViewId());
}

qint64 CPlot3DModule::OpenSimulation(const QString &path, qint64 viewId)
{
    // Copied to a local so that the lambda captures a plain number instead of the module. The new
    // simulation thereby gets the type of the module that opens it, which may be a derived one.
    const qint32 type = GetType();
    const qint64 simulationId = CSimulationFileCommands::Open(path, FileFormat(), viewId, GetActiveViewId(),
                                                              [type] { return new CPlot3DSimulation(type); });
    // A display file chosen goes over the display the simulation file keeps.
    if (CPlot3DSimulation *simulation = FindOwnSimulation(simulationId))
        simulation->OfferDisplayFiles();
    return simulationId;
}

qint64 CPlot3DModule::RestoreSimulation(const QByteArray &restartData, qint64 viewId)
{
    qint64 type = -1;
    QString path;
    // A record that cannot be read, or that carries another module's type, gives -1 and opens
    // nothing.
    if (!ReadRestartDataHead(restartData, type, path) || type != GetType())
        return -1;
    return OpenSimulation(path, viewId);
}

QString CPlot3DModule::RestoreRefusal(const QByteArray &restartData) const
{
    qint64 type = -1;
    QString path;
    // The conditional applies to the whole && expression: a refusal is worked out only for a
    // readable record of this module's type, and other records give an empty text.
    return ReadRestartDataHead(restartData, type, path) && type == GetType() ? UnsavedRestartRefusal(path) : QString();
}

// The path is not used, as ImportDataSet is called without one. The simulation is added and drawn
// before its data exists, so every way out without data has to discard it again.
qint64 CPlot3DModule::AnalyzeResults(const QString &, qint64 viewId)
{
    ReleaseLoadedData();
    auto *simulation = new CPlot3DSimulation();
    // A view id of -1 stands for the active view.
    const qint64 simulationId = Simulations()->AddSimulation(simulation, viewId == -1 ? GetActiveViewId() : viewId);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    simulation->RedrawAllViews();
    // The normal cursor is back before ImportDataSet, which may wait for the user.
    QApplication::restoreOverrideCursor();
    // Cancelled or refused: no empty simulation stays behind.
    if (!simulation->ImportDataSet()) {
        // Looked up first, in case the simulation has already gone by the time the import returns.
        if (Simulations()->FindSimulation(simulationId))
            Simulations()->DiscardSimulation(simulationId);
        return -1;
    }
    simulation->RedrawAllViews();
    // Each view that shows the simulation gets its own choice of display file.
    for (const qint64 id : Simulations()->GetViewIds(simulationId))
        simulation->ChooseDisplayFile(id);
    // Fits the views to the boundary surfaces (bit 128) when there are some, otherwise to the
    // simulation as a whole.
    if (simulation->HasBoundarySurfaces())
        CWidgetManager::Instance()->FitSimulationViewsToMask(simulationId, 128);
    else
        CWidgetManager::Instance()->FitSimulationViews(simulationId);
    CDisplayFileWrites::NoteAnalysisShown(*simulation);
    return simulationId;
}
