/*
 * Runs the Frisa module in tests with simulations that log their import calls instead of reading
 * results. SetUp installs a maker, so simulations the module creates are of the recording class,
 * and the log and the refusal switch are static, shared by all of them. NewSimulation creates
 * through the module, makes the result active and looks it up by id.
 */
#include "support/modules/frisa/CFrisaRunFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/model/simulation/FrisaSimulationMaker.h"
#include "support/core/ManagerReset.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QFileInfo>

QStringList CAnalysedFrisaSimulation::s_Calls;
bool CAnalysedFrisaSimulation::s_bRefuseDisplay = false;

bool CAnalysedFrisaSimulation::RestoreDisplayState(const QByteArray &state, qint64 viewId, double version)
{
    s_Calls.append(QStringLiteral("RestoreDisplayState"));
    // The call is logged even when refused, but the base class then never sees the state.
    return !s_bRefuseDisplay && CFrisaSimulation::RestoreDisplayState(state, viewId, version);
}

bool CAnalysedFrisaSimulation::AnalyzeRunDirectory(bool)
{
    // The directory comes from the simulation's own "Directory" setting, which a test must store
    // before the analysis; the flag for creating variables is ignored.
    const QString directory = GetString(QStringLiteral("Directory"), QString());
    s_Calls.append(QStringLiteral("AnalyzeRunDirectory %1").arg(directory));
    return QFileInfo::exists(directory + QStringLiteral("/global.log"));
}

bool CAnalysedFrisaSimulation::ReadGlobalLog(const QString &path)
{
    s_Calls.append(QStringLiteral("ReadGlobalLog %1").arg(path));
    return true;
}

bool CAnalysedFrisaSimulation::ReadSolutionDirectory(const QString &path, double time)
{
    s_Calls.append(QStringLiteral("ReadSolutionDirectory %1 %2").arg(path).arg(time));
    return true;
}

bool CAnalysedFrisaSimulation::ReloadResults()
{
    s_Calls.append(QStringLiteral("ReloadResults"));
    return true;
}

void CFrisaRunFixture::SetUp()
{
    ASSERT_TRUE(m_Folder.isValid());
    // Statics outlive a test, so the previous test's calls and refusal are cleared here.
    CAnalysedFrisaSimulation::s_Calls.clear();
    CAnalysedFrisaSimulation::s_bRefuseDisplay = false;
    ReplaceFrisaSimulationMaker([]() -> CFrisaSimulation * { return new CAnalysedFrisaSimulation(); });
    m_Window.m_nActiveViewId = kViewId;
    CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
    m_Module.CreateUi();
}

void CFrisaRunFixture::TearDown()
{
    // Simulations are closed while the manager still holds them, and the maker is removed last, so
    // that later tests do not get the recording class.
    CWidgetManager::Instance()->CloseAllSimulations(false);
    ResetSimulationManager();
    ReplaceFrisaSimulationMaker(nullptr);
}

CFrisaSimulation *CFrisaRunFixture::NewSimulation()
{
    const qint64 id = m_Module.CreateSimulation();
    MakeActive(id);
    return Find(id);
}

CFrisaSimulation *CFrisaRunFixture::Find(qint64 simulationId) const
{
    return m_Module.FindOwnSimulation(simulationId);
}

void CFrisaRunFixture::MakeActive(qint64 simulationId)
{
    // The window and the manager each keep an active simulation, so both are set to the same id.
    m_Window.m_nActiveSimulationId = simulationId;
    CSimulationManager::Instance()->SetActiveSimulation(kViewId, simulationId);
}

bool CFrisaRunFixture::AddWingZones(CFrisaSimulation &simulation, const QVector<qint64> &blocks)
{
    CPlot3DWindowScene scene;
    if (!scene.WriteWing(m_Folder.path()))
        return false;
    for (const qint64 block : blocks) {
        // Any block other than 0 gets the dimensions of block 1, so only 0 and 1 match the wing
        // grid. Zones added before a failing one stay in the simulation.
        const IVector3D dimensions = block == 0 ? IVector3D{5, 4, 3} : IVector3D{3, 3, 2};
        if (simulation.AddGridZone(scene.grid, block, dimensions) == -1)
            return false;
    }
    return true;
}
