/*
 * Implements a solver module whose steps log their name and simulation id to the list the base
 * module also uses, so a test can check the order across both. Only StartRun goes further and
 * launches a program, through the simulation's own process object.
 */
#include "CTestSolverModule.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/runs/ISolverProcess.h"

CTestSolverModule::CTestSolverModule()
    : TTestUnstructuredModule<CUnstructuredSolverModule>(kSolverType,
                                                         QString::fromLatin1(kSolverName))
{
}

bool CTestSolverModule::ExecRunDialog(qint64 simulationId)
{
    m_Calls.append(QString("ExecRunDialog %1").arg(simulationId));
    return m_bRunDialogAccepted;
}

void CTestSolverModule::ShowSolverDock(qint64 simulationId)
{
    m_Calls.append(QString("ShowSolverDock %1").arg(simulationId));
}

void CTestSolverModule::ImportStarCD(ISimulation *simulation)
{
    m_Calls.append(QString("ImportStarCD %1").arg(simulation->GetSimulationId()));
    // The cast relies on the simulation being one that this module's NewSimulationObject made.
    static_cast<CTestSimulation *>(simulation)->Add(TestModule::kBlockType);
}

bool CTestSolverModule::ExportInputFile(ISimulation *simulation, const QString &path)
{
    m_Calls.append(QString("ExportInputFile %1 %2").arg(simulation->GetSimulationId()).arg(path));
    return true;
}

bool CTestSolverModule::StartRun(ISimulation *simulation)
{
    m_Calls.append(QString("StartRun %1").arg(simulation->GetSimulationId()));
    // The call is already recorded at this point, so a simulation without a process still shows
    // the attempt and returns false.
    ISolverProcess *process = simulation->GetProcess();
    if (!process)
        return false;
    // The first server of "Run.RemoteServerIdList", or this machine.
    process->SetServerId(simulation->GetFirstRemoteServerId(CPreferences::Instance()));
    // Server and directory are set before Start, which launches with them. True means the start
    // was requested, not that the program ran successfully.
    process->SetWorkingDirectory(m_RunDirectory);
    process->Start(m_RunProgram, m_RunArguments);
    return true;
}
