/*
 * Adapts the unstructured module's commands to CGNS simulations. Most commands arrive with a
 * general simulation pointer, which is cast to the CGNS class; a null pointer or another kind of
 * simulation makes the command do nothing or return false. Reading commands run inside the
 * ReadAnalyzed or ReadRefreshed helpers. The convergence category depends on the single
 * simulation, so its item type and its action are added per query on top of the base's lists.
 */
#include "modules/kelvo/CCgnsUnstructModule.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/DistinctSimulationName.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "modules/kelvo/docks/CKelvoBCDataDock.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"
#include "modules/kelvo/shared/docks/CKelvoUnsBlockDataDock.h"
#include "modules/kelvo/shared/model/ReadAnalyzed.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CStreamlineSelectable.h"

#include <QAction>
#include <QFileInfo>

CCgnsUnstructModule::CCgnsUnstructModule() : CUnstructuredModule(kType, QStringLiteral("CGNS Unstructured")) {}

IModuleInterface *CCgnsUnstructModule::Create()
{
    return new CCgnsUnstructModule();
}

bool CCgnsUnstructModule::HasConvergenceHistories(qint64 simulationId) const
{
    // The const dynamic_cast also covers an id that this module does not own: a null result from
    // the lookup stays null through the cast and ends as false.
    const auto *simulation = dynamic_cast<const CCgnsUnstructSimulation *>(FindOwnSimulation(simulationId));
    return simulation && simulation->HasConvergenceHistories();
}

QVector<qint64> CCgnsUnstructModule::GetItemTypes(qint64 simulationId) const
{
    QVector<qint64> types = CUnstructuredModule::GetItemTypes(simulationId);
    // An empty list from the base stays empty, so the convergence type never stands alone.
    if (!types.isEmpty() && HasConvergenceHistories(simulationId))
        types.append(kConvergenceCategory);
    return types;
}

QList<QAction *> CCgnsUnstructModule::GetCategoryActionsFor(qint64 simulationId) const
{
    QList<QAction *> actions = CUnstructuredModule::GetCategoryActionsFor(simulationId);
    // The same history test as in GetItemTypes, so type and action come and go together once
    // FinishUi has made the action. Both are appended last.
    if (!actions.isEmpty() && m_pConvergenceAction && HasConvergenceHistories(simulationId))
        actions.append(m_pConvergenceAction);
    return actions;
}

void CCgnsUnstructModule::FinishUi()
{
    // The guard makes a repeated call keep the first action instead of adding a second category.
    if (!m_pConvergenceAction)
        m_pConvergenceAction = MakeConvergenceHistoryCategory(kConvergenceCategory);
}

ISimulation *CCgnsUnstructModule::NewSimulationObject()
{
    return new CCgnsUnstructSimulation();
}

void CCgnsUnstructModule::SetSimulationMode(ISimulation *simulation, qint32 mode)
{
    if (auto *cgns = dynamic_cast<CCgnsUnstructSimulation *>(simulation))
        cgns->SetSimulationMode(mode);
}

qint32 CCgnsUnstructModule::GetSimulationMode(const ISimulation *simulation) const
{
    const auto *cgns = dynamic_cast<const CCgnsUnstructSimulation *>(simulation);
    // A simulation of another class reports the mode that a new simulation would get.
    return cgns ? cgns->GetSimulationMode() : NewSimulationMode();
}

void CCgnsUnstructModule::LoadVocabulary()
{
    LoadKelvoHelpText();
    LoadKelvoComponents();
}

void CCgnsUnstructModule::CreateDataDocks()
{
    auto *blockDock = new CKelvoUnsBlockDataDock();
    // The dock class is shared with the Kelvo module, which passes 2 here. The value 8 equals
    // kType, so both docks made here have to change along with that constant.
    blockDock->ServeOnly(8);
    AddWidget(blockDock);
    auto *bcDock = new CKelvoBCDataDock();
    bcDock->ServeOnly(8);
    AddWidget(bcDock);
}

void CCgnsUnstructModule::CreateCoordinateSurface(ISimulation *simulation, qint64 viewId, bool interactive)
{
    if (auto *cgns = dynamic_cast<CCgnsUnstructSimulation *>(simulation))
        cgns->CreateCoordinateSurface(viewId, interactive);
}

void CCgnsUnstructModule::CreateISOSurface(ISimulation *simulation, qint64 viewId, bool interactive)
{
    if (auto *cgns = dynamic_cast<CCgnsUnstructSimulation *>(simulation))
        cgns->CreateISOSurface(viewId, interactive);
}

void CCgnsUnstructModule::CreateExtremePoint(ISimulation *simulation, qint64 viewId, bool interactive)
{
    // Extreme points are part of the general simulation interface, so a null check is enough and
    // no cast is needed.
    if (simulation)
        simulation->CreateExtremePoint(viewId, interactive);
}

void CCgnsUnstructModule::CreateStreamline(ISimulation *simulation, qint64 viewId, bool interactive)
{
    if (auto *cgns = dynamic_cast<CCgnsUnstructSimulation *>(simulation))
        cgns->CreateStreamline(viewId, interactive);
}

void CCgnsUnstructModule::ImportCgns(ISimulation *simulation)
{
    if (auto *cgns = dynamic_cast<CCgnsUnstructSimulation *>(simulation))
        cgns->ImportCgns();
}

bool CCgnsUnstructModule::AnalyzeSources(ISimulation *simulation)
{
    auto *cgns = dynamic_cast<CCgnsUnstructSimulation *>(simulation);
    // The cast is tested first, because the next operand already uses the pointer for the
    // directory. A failed read returns before the naming step below.
    if (!cgns || !ReadAnalyzed(cgns->GetDirectory(), [cgns] { return cgns->AnalyzeSources(true, true); }))
        return false;
    // Naming follows the read and is built from the "Directory" value, with the simulation's own
    // id passed along.
    cgns->SetName(DistinctSimulationName(QStringLiteral("CGNS"), cgns->GetString(QStringLiteral("Directory"), QString()),
                                         cgns->GetSimulationId()));
    return true;
}

void CCgnsUnstructModule::RefreshSimulation(ISimulation *simulation)
{
    auto *cgns = dynamic_cast<CCgnsUnstructSimulation *>(simulation);
    if (!cgns)
        return;
    // The result is not looked at: the histories and streamlines below are renewed whatever the
    // refresh returns.
    ReadRefreshed([cgns] { return cgns->Refresh(); });
    QString folder = cgns->GetString(QStringLiteral("Directory"), QString());
    // "Directory" may hold a file instead of a folder. The histories are loaded by folder, so a
    // value such as /cases/wing.cgns is turned into /cases.
    if (QFileInfo(folder).isFile())
        folder = QFileInfo(folder).absolutePath();
    // Cleared before the histories are loaded, so that the load does not work from metadata cached
    // earlier.
    ClearCgnsMetadataCache();
    cgns->LoadConvergenceHistories(folder);
    // Must follow the load, as the convergence items are matched to the histories just read.
    cgns->SyncConvergenceItems();
    const qint64 simulationId = cgns->GetSimulationId();
    // Selectables are listed per view, so a streamline shown in two views has a selectable in
    // each, and both need a new trace.
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(simulationId)) {
        for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(viewId, simulationId)) {
            if (auto *streamline = dynamic_cast<CStreamlineSelectable *>(selectable))
                streamline->ScheduleRetrace();
        }
    }
}

void CCgnsUnstructModule::SelectSourceFiles(ISimulation *simulation)
{
    if (auto *cgns = dynamic_cast<CCgnsUnstructSimulation *>(simulation))
        ReadRefreshed([cgns] { return cgns->LoadAdditionalTransientData(); });
}

bool CCgnsUnstructModule::OpenCgnsInput(ISimulation *simulation)
{
    auto *cgns = dynamic_cast<CCgnsUnstructSimulation *>(simulation);
    // The Kelvo module passes true to its own counterpart of this call; the false here selects the
    // variant without the echo case.
    return cgns && cgns->OpenCgnsInput(false);
}
