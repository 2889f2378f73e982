/*
 * Writes small CGNS files and checks what loading them does to a structured simulation registered
 * with the simulation manager. A file is scanned first, and the scan's result is then handed to
 * the load, which fills the blocks, times, grid file settings and variables that the tests read
 * back. One test enters through ModifyDataFiles instead, with scripted prompts in place of the
 * user. Caches and managers are shared by the whole process, so they are emptied around each test.
 */
#include "modules/structured/model/StructuredCgnsLoad.h"

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "io/cgns/structured/StructuredCgnsScan.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/CSolutionFileCaches.h"
#include "modules/structured/model/CCgnsStructSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"

#include <gtest/gtest.h>

namespace
{

using Writer = CCgnsWriter;
constexpr qint64 kViewId = 1;

class StructuredCgnsLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Emptied before anything is scanned, so no entry of an earlier test can answer for a file
        // written here.
        CGridFileCaches::Instance().Clear();
        CSolutionFileCaches::Instance().Clear();
        ClearCgnsMetadataCache();
        m_pSimulation = new CCgnsStructSimulation();
        CSimulationManager::Instance()->AddSimulation(m_pSimulation, kViewId);
    }
    void TearDown() override
    {
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        ClearCgnsMetadataCache();
    }

    // Writes one base with two zones: a 4 x 3 x 2 lattice carrying MomentumX and Pressure, and a 2
    // x 2 x 2 lattice moved by 5 along x without a solution. The tests therefore expect two
    // blocks.
    QString WriteFlow(const QString &name)
    {
        Writer::SZone zone = Writer::Lattice({4, 3, 2});
        const std::vector<double> ones(zone.nodes.size(), 1.0);
        zone.solutions = {Writer::MakeSolution("FlowSolution", 2, {{"MomentumX", ones}, {"Pressure", ones}})};
        return m_Files.Write(name, {Writer::MakeBase({zone, Writer::Lattice({2, 2, 2}, {5.0, 0.0, 0.0})})});
    }
    // Gives -1 when this simulation has no variable of that name.
    qint64 Variable(const char *name) const
    {
        return CVariableManager::Instance()->FindByName(m_pSimulation->GetSimulationId(), name, 1);
    }

    CCgnsTestDir m_Files;
    CCgnsStructSimulation *m_pSimulation = nullptr;
};

} // namespace

TEST_F(StructuredCgnsLoadTest, AStaticSeriesGivesItsTimesAndTheFieldsTheirVariableNames)
{
    const QString first = WriteFlow("flow_100.cgns");
    // Only the first file is scanned by name; the other two just have to lie beside it for the
    // scan to report a series.
    WriteFlow("flow_200.cgns");
    WriteFlow("flow_300.cgns");
    const SCgnsStructuredScan scan = ScanStructuredCgnsFile(first);
    ASSERT_TRUE(scan.transient);
    ASSERT_TRUE(LoadStructuredCgnsData(*m_pSimulation, scan, false));
    EXPECT_FALSE(m_pSimulation->IsMovingGrid());
    EXPECT_EQ(m_pSimulation->GetName(), "CGNS");
    EXPECT_EQ(m_pSimulation->GetItemList(0).size(), 2);
    ASSERT_EQ(m_pSimulation->GetTimeCount(), 3);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(m_pSimulation->GetTimeAt(n + 1.0), 100.0 * (n + 1)) << n;
    const qint64 simulationId = m_pSimulation->GetSimulationId();
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationTime(kViewId, simulationId, true), 100.0);
    EXPECT_EQ(m_pSimulation->GetString("GridFile", QString()), first);
    EXPECT_EQ(m_pSimulation->GetIntList("GridFileIndexList", {}), (QVector<qint64>{0, 1}));
    // MomentumX is registered as RU and no longer under its name in the file, while Pressure keeps
    // its name.
    EXPECT_NE(Variable("RU"), -1);
    EXPECT_NE(Variable("Pressure"), -1);
    EXPECT_EQ(Variable("MomentumX"), -1);
    EXPECT_TRUE(CSolutionManager::Instance().HasSolution(Variable("RU"), simulationId));
}

TEST_F(StructuredCgnsLoadTest, AScanWithAnErrorChangesNothing)
{
    SCgnsStructuredScan scan = ScanStructuredCgnsFile(m_Files.Path("missing.cgns"));
    ASSERT_FALSE(scan.error.isEmpty());
    EXPECT_FALSE(LoadStructuredCgnsData(*m_pSimulation, scan, true));
    EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
    EXPECT_TRUE(m_pSimulation->GetString("GridFile", QString()).isEmpty());
}

TEST_F(StructuredCgnsLoadTest, ModifyingTheDataFilesReloadsAnExistingGridFileWithoutAsking)
{
    const QString path = WriteFlow("wing.cgns");
    m_pSimulation->SetString("GridFile", path, QString());
    // Has to exist before ModifyDataFiles runs, as it records the prompts; it is given no answers.
    CScriptedPromptService prompts;
    ASSERT_TRUE(m_pSimulation->ModifyDataFiles());
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    EXPECT_EQ(m_pSimulation->GetItemList(0).size(), 2);

    // Without the file the user is asked for one; cancelling loads nothing.
    m_pSimulation->SetString("GridFile", m_Files.Path("gone.cgns"), QString());
    EXPECT_FALSE(m_pSimulation->ModifyDataFiles());
    // The list covers both calls, so this one title also confirms that the first call asked
    // nothing.
    EXPECT_EQ(prompts.Titles(), QStringList{"Select CGNS File"});
}
