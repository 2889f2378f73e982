/*
 * Routes module commands to Tarno simulations. Commands that need Tarno's own methods cast the
 * simulation first and then call the method that does the work; for null or another simulation
 * type they do nothing or return false. Analyzing, refreshing and loading new time steps go
 * through ReadAnalyzed or ReadRefreshed, which receive the work as a callback. The module keeps no
 * simulation between calls, only the solver dock.
 */
#include "modules/tarno/CTarnoModule.h"

#include "modules/kelvo/shared/model/ReadAnalyzed.h"
#include "modules/tarno/dialogs/CTarnoRunDialog.h"
#include "modules/tarno/docks/CTarnoBCDataDock.h"
#include "modules/tarno/docks/CTarnoSolverDataDock.h"
#include "modules/tarno/docks/CTarnoUnsBlockDataDock.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/TarnoVocabulary.h"

#include <QAction>

namespace
{
// dynamic_cast gives null both for a null pointer and for another simulation type, so one test in
// the caller covers the two cases.
CTarnoSimulation *AsTarno(ISimulation *simulation)
{
    return dynamic_cast<CTarnoSimulation *>(simulation);
}
} // namespace

CTarnoModule::CTarnoModule() : CUnstructuredSolverModule(kType, QStringLiteral("Tarno")) {}

IModuleInterface *CTarnoModule::Create()
{
    return new CTarnoModule();
}

ISimulation *CTarnoModule::NewSimulationObject()
{
    return new CTarnoSimulation();
}

void CTarnoModule::SetSimulationMode(ISimulation *simulation, qint32 mode)
{
    if (CTarnoSimulation *tarno = AsTarno(simulation))
        tarno->SetSimulationMode(mode);
}

qint32 CTarnoModule::GetSimulationMode(const ISimulation *simulation) const
{
    // The pointer is const here, which AsTarno does not accept, hence the direct cast.
    const auto *tarno = dynamic_cast<const CTarnoSimulation *>(simulation);
    return tarno ? tarno->GetSimulationMode() : NewSimulationMode();
}

void CTarnoModule::LoadVocabulary()
{
    ReadTarnoHelpFile();
}

void CTarnoModule::CreateDataDocks()
{
    // Only this dock is remembered, because ShowSolverDock must reach it later; the other two are
    // handed to AddWidget and not kept.
    m_pSolverDock = new CTarnoSolverDataDock();
    AddWidget(m_pSolverDock);
    AddWidget(new CTarnoUnsBlockDataDock());
    AddWidget(new CTarnoBCDataDock());
}

void CTarnoModule::ShowSolverDock(qint64 simulationId)
{
    if (m_pSolverDock)
        m_pSolverDock->ShowForSimulation(simulationId);
}

void CTarnoModule::AdjustActionsForSimulation(ISimulation *simulation)
{
    // Without a Tarno simulation GetSimulationMode answers NewSimulationMode(), so the action is
    // hidden in that case too.
    if (QAction *action = GetCreateCoordinateSurfaceAction())
        action->setVisible(GetSimulationMode(simulation) != NewSimulationMode());
}

void CTarnoModule::CreateCoordinateSurface(ISimulation *simulation, qint64 viewId, bool interactive)
{
    if (CTarnoSimulation *tarno = AsTarno(simulation))
        tarno->CreateCoordinateSurface(viewId, interactive);
}

void CTarnoModule::CreateISOSurface(ISimulation *simulation, qint64 viewId, bool interactive)
{
    if (CTarnoSimulation *tarno = AsTarno(simulation))
        tarno->CreateISOSurface(viewId, interactive);
}

void CTarnoModule::CreateExtremePoint(ISimulation *simulation, qint64 viewId, bool interactive)
{
    // CreateExtremePoint is called on ISimulation itself, so no cast is needed and the call is not
    // limited to Tarno simulations.
    if (simulation)
        simulation->CreateExtremePoint(viewId, interactive);
}

void CTarnoModule::CreateStreamline(ISimulation *simulation, qint64 viewId, bool interactive)
{
    if (CTarnoSimulation *tarno = AsTarno(simulation))
        tarno->CreateStreamline(viewId, interactive);
}

void CTarnoModule::ImportCgns(ISimulation *simulation)
{
    if (CTarnoSimulation *tarno = AsTarno(simulation))
        tarno->ImportCgns();
}

bool CTarnoModule::AnalyzeSources(ISimulation *simulation)
{
    CTarnoSimulation *tarno = AsTarno(simulation);
    // The pointer is tested first, so a simulation of another type gives false before its
    // directory is asked for.
    return tarno && ReadAnalyzed(tarno->GetDirectory(), [tarno] { return tarno->AnalyzeSources(true, true); });
}

void CTarnoModule::RefreshSimulation(ISimulation *simulation)
{
    if (CTarnoSimulation *tarno = AsTarno(simulation))
        ReadRefreshed([tarno] { return tarno->Refresh(); });
}

void CTarnoModule::SelectSourceFiles(ISimulation *simulation)
{
    // Takes the same ReadRefreshed path as RefreshSimulation, but the callback loads new time
    // steps instead of calling Refresh.
    if (CTarnoSimulation *tarno = AsTarno(simulation))
        ReadRefreshed([tarno] { return tarno->LoadNewTimeSteps(); });
}

bool CTarnoModule::OpenCgnsInput(ISimulation *simulation)
{
    CTarnoSimulation *tarno = AsTarno(simulation);
    return tarno && tarno->OpenCgnsInput();
}

void CTarnoModule::ImportStarCD(ISimulation *simulation)
{
    if (CTarnoSimulation *tarno = AsTarno(simulation))
        tarno->ImportStarCD();
}

bool CTarnoModule::RefusesInputFile(const ISimulation *simulation) const
{
    const auto *own = dynamic_cast<const CTarnoSimulation *>(simulation);
    // A simulation that is not Tarno's counts as not refusing.
    return own && own->RefusesInputFile();
}

bool CTarnoModule::ExportInputFile(ISimulation *simulation, const QString &path)
{
    CTarnoSimulation *tarno = AsTarno(simulation);
    return tarno && tarno->ExportInputFile(path, true);
}

bool CTarnoModule::ExecRunDialog(qint64 simulationId)
{
    return CTarnoRunDialog::Run(simulationId);
}

bool CTarnoModule::StartRun(ISimulation *simulation)
{
    CTarnoSimulation *tarno = AsTarno(simulation);
    // The result is that of the simulation's own StartRun; this method opens no dialog, which is
    // left to ExecRunDialog.
    return tarno && tarno->StartRun();
}
