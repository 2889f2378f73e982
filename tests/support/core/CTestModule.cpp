/*
 * Implements a scripted module whose file operations record their arguments first and then succeed
 * or refuse according to public fields. Opening and restoring both hand a new test simulation to
 * the simulation manager and return the id it gives.
 */
#include "CTestModule.h"

#include "CTestSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"

#include <cstdio>
#include <stdexcept>

CTestModule::CTestModule(qint32 type, const QString &name) : CModuleInterface(type, name) {}

int CTestModule::RunBatch(QApplication *, int argc, char **argv)
{
    for (int i = 0; i < argc; ++i)
        std::printf("arg: %s\n", QString::fromUtf8(argv[i]).toUtf8().constData());
    std::printf("main window: %s\n", CWidgetManager::Instance()->Find(1) ? "yes" : "no");
    // Flushed before the outcome is chosen, so the lines are out even if the throw below ends the
    // process.
    std::fflush(stdout);
    const QString request = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
    if (request == QLatin1String("throw"))
        throw std::runtime_error("scripted failure");
    // "12" returns 12, while "abc" or a missing argument fails the conversion and returns 17.
    bool isNumber = false;
    const int code = request.toInt(&isNumber);
    return isNumber ? code : kBatchResult;
}

bool CTestModule::SaveSimulation(const QString &path, qint64 simulationId)
{
    m_Saved.append(qMakePair(path, simulationId));
    return true;
}

qint64 CTestModule::OpenSimulation(const QString &path, qint64 viewId)
{
    m_Opened.append(path);
    if (!m_bCanOpen)
        return -1;
    return CSimulationManager::Instance()->AddSimulation(
        new CTestSimulation(), viewId == -1 ? GetActiveViewId() : viewId);
}

qint64 CTestModule::RestoreSimulation(const QByteArray &restartData, qint64 viewId)
{
    m_Restored.append(restartData);
    if (m_UnrestorableData.contains(restartData))
        return -1;
    auto *simulation = new CTestSimulation();
    // Set before the manager receives the simulation, so it is never registered without its key.
    simulation->m_RestartKey = restartData;
    return CSimulationManager::Instance()->AddSimulation(simulation, viewId == -1 ? GetActiveViewId() : viewId);
}
