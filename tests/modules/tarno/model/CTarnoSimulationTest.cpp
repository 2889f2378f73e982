// The Tarno simulation: its identity, items, stored form, the settings
// kept free of deleted blocks, and its gas values.
#include "modules/tarno/model/CTarnoSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/SolverPackEntries.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/modules/tarno/CTarnoScene.h"

#include <cmath>

namespace
{
// Adds nothing to the scene; it gives these tests a suite name of their own. The simulation they
// work on, already registered under m_nSimulationId, comes from CTarnoScene.
class CTarnoSimulationTest : public CTarnoScene
{
};

TEST_F(CTarnoSimulationTest, ANewSimulationIsTarnoWithItsIdInTheSettings)
{
    EXPECT_EQ(m_pSimulation->GetName(), "Tarno");
    EXPECT_EQ(m_pSimulation->GetModuleType(), 3);
    EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
    // The -1 would come back if the entry were missing, so a match shows that the id was written
    // into the settings.
    EXPECT_EQ(m_pSimulation->GetTarnoSolver().GetInt("#SimulationId", -1), m_nSimulationId);
    EXPECT_EQ(GetMaterialName(m_pSimulation->GetTarnoSolver(), 0), "Material 1");
}

TEST_F(CTarnoSimulationTest, OnlyItsThreeItemTypesAreMade)
{
    // The first argument of CreateItem is the item type: 0 gives a block, 1 and 2 the log and the
    // geometry below. The call returns an id, which FindItem turns into the item.
    EXPECT_NE(
        dynamic_cast<CTarnoUnsBlock *>(m_pSimulation->FindItem(m_pSimulation->CreateItem(0, 0, false, -1, -1, 0), -1)),
        nullptr);
    const qint64 log = m_pSimulation->CreateItem(1, 0, false, -1, -1, 0);
    ASSERT_NE(m_pSimulation->FindItem(log, -1), nullptr);
    EXPECT_EQ(m_pSimulation->FindItem(log, -1)->GetCategory(), 32);
    const qint64 geometry = m_pSimulation->CreateItem(2, 0, false, -1, -1, 0);
    ASSERT_NE(m_pSimulation->FindItem(geometry, -1), nullptr);
    EXPECT_EQ(m_pSimulation->FindItem(geometry, -1)->GetCategory(), 128);
    // A type the simulation does not know gives -1 in place of an id.
    EXPECT_EQ(m_pSimulation->CreateItem(3, 0, false, -1, -1, 0), -1);
}

TEST_F(CTarnoSimulationTest, SaveAndLoadGiveBackItemsAndSettings)
{
    // A grid that exists: no issue to settle when the copy loads.
    const QString grid = Path("b1.cgns");
    ASSERT_TRUE(CUnstructuredCgnsWriter::Write(grid, CUnstructuredCgnsWriter::FlowZone("B1", {"Wall_top"})));
    CTarnoUnsBlock *block = AddBlock("B1", grid);
    ASSERT_NE(block, nullptr);
    // The first condition of a block gets id 1, hence the key BC.1.Name read from the copy.
    block->AddBoundaryCondition("Wall_top", 2, false);
    m_pSimulation->GetTarnoSolver().SetInt("Physical.SimulationType", 1, 0);
    // Switched on before saving so that the check at the end means something: the flag is not
    // carried over, and the copy comes back with it off.
    m_pSimulation->SetContinueRun(true);
    const QByteArray bytes = m_pSimulation->Save();

    auto *copy = new CTarnoSimulation();
    // The copy is registered before it loads, so it already has an id of its own. After the load
    // its settings must hold that id, not the one saved with the original.
    const qint64 copyId = CSimulationManager::Instance()->AddSimulation(copy, kViewId);
    ASSERT_TRUE(copy->Load(bytes, 1.0));
    ASSERT_EQ(copy->GetItemCount(), 1);
    // value(0) gives null for an empty list, and the cast passes null on, so the assertion below
    // covers both a missing item and one of another type.
    const auto *loaded = dynamic_cast<const CTarnoUnsBlock *>(copy->GetItemList(0).value(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(0), "B1");
    EXPECT_EQ(loaded->GetString("BC.1.Name", {}), "Wall_top");
    EXPECT_EQ(copy->GetTarnoSolver().GetInt("Physical.SimulationType", 0), 1);
    EXPECT_EQ(copy->GetTarnoSolver().GetInt("#SimulationId", -1), copyId);
    EXPECT_FALSE(copy->IsContinueRun());
}

TEST_F(CTarnoSimulationTest, ACutRecordChangesNothing)
{
    // A step count other than the default, so that a record applied in part could show up when the
    // copy is saved again.
    m_pSimulation->GetTarnoSolver().SetInt("Steps.StepCount", 5, 1000);
    QByteArray bytes = m_pSimulation->Save();
    auto *copy = new CTarnoSimulation();
    CSimulationManager::Instance()->AddSimulation(copy, kViewId);
    const QByteArray before = copy->Save();
    // Four bytes short, the record must be refused as a whole. The comparison is with the copy's
    // own earlier state, since the two simulations have different ids.
    EXPECT_FALSE(copy->Load(bytes.left(bytes.size() - 4), 1.0));
    EXPECT_EQ(copy->Save(), before);
}

TEST_F(CTarnoSimulationTest, ABlockTakingADeletedBlocksIdInheritsNothing)
{
    CTarnoUnsBlock *block = AddBlock("B1", Path("b1.cgns"));
    ASSERT_NE(block, nullptr);
    // Read now, because the block must not be used once DeleteItem has run.
    const qint64 id = block->GetId();
    CTarnoSolver &solver = m_pSimulation->GetTarnoSolver();
    SetMaterialBlockList(solver, 0, {id});
    SetTableParameterList(solver, 0, {"Ts"});
    SetTableScopeInfoList(solver, 0, {{0, id, kAnyScope}});
    SetLogParameterList(solver, 0, {"cl", "iter"});
    // Parameters and scopes are paired by position: "cl" belongs to the deleted block, "iter" to a
    // scope that names no item. Only "iter" may be left at the end.
    SetLogScopeInfoList(solver, 0, {{0, id, kAnyScope}, {2, kAnyScope, kAnyScope}});
    m_pSimulation->DeleteItem(id, -1);
    CTarnoUnsBlock *next = AddBlock("B2", Path("b2.cgns"));
    ASSERT_NE(next, nullptr);
    // The checks below depend on this: only when the new block really gets the old id could it
    // pick up leftover settings.
    EXPECT_EQ(next->GetId(), id);
    EXPECT_TRUE(GetMaterialBlockList(solver, 0).isEmpty());
    EXPECT_TRUE(GetTableParametersInScope(solver, 0, {0, id, kAnyScope}).isEmpty());
    EXPECT_EQ(GetLogParameterList(solver, 0), QStringList{"iter"});
}

TEST_F(CTarnoSimulationTest, DeletingALogItemLeavesTheSettings)
{
    const qint64 log = m_pSimulation->CreateItem(1, 0, false, -1, -1, 0);
    SetLogParameterList(m_pSimulation->GetTarnoSolver(), 0, {"iter"});
    SetLogScopeInfoList(m_pSimulation->GetTarnoSolver(), 0, {{2, kAnyScope, kAnyScope}});
    // Unlike the deletion of a block, this one must leave both the parameter and the scope paired
    // with it.
    m_pSimulation->DeleteItem(log, -1);
    EXPECT_EQ(GetLogParameterList(m_pSimulation->GetTarnoSolver(), 0), QStringList{"iter"});
    EXPECT_EQ(GetLogScopeInfoList(m_pSimulation->GetTarnoSolver(), 0).size(), 1);
}

TEST_F(CTarnoSimulationTest, GasAndFreeStreamValuesReadTheTarnoSettings)
{
    EXPECT_DOUBLE_EQ(m_pSimulation->GetGamma(), 1.4);
    EXPECT_TRUE(m_pSimulation->UsesDefaultGasProperties());
    CTarnoSolver &solver = m_pSimulation->GetTarnoSolver();
    solver.SetDouble("Flow.Gamma", 1.3, 999999);
    solver.SetDouble("Flow.R", 296.8, 999999);
    EXPECT_FALSE(m_pSimulation->UsesDefaultGasProperties());
    // With these values the gas is back at its defaults: the results below use 287.22 for R and
    // 1.4 for gamma, not the 296.8 and 1.3 set before.
    solver.SetDouble("Flow.Gamma", 999999, 999999);
    solver.SetDouble("Flow.R", 999999, 999999);
    solver.SetDouble("Flow.Pressure", 50000, 101325);
    solver.SetDouble("Flow.Temperature", 250, 288);
    // The ideal gas law, pressure / (R * temperature): 50000 / (287.22 * 250) is about 0.696.
    EXPECT_DOUBLE_EQ(m_pSimulation->GetFreeStreamDensity(), 50000 / (287.22 * 250));
    // The speed of sound, sqrt(gamma * R * T), is about 317.1 here; times a Mach number of 0.4,
    // which this test does not set, it gives about 126.8.
    EXPECT_DOUBLE_EQ(m_pSimulation->GetFreeStreamVelocity(), std::sqrt(287.22 * 1.4 * 250) * 0.4);
    EXPECT_FALSE(m_pSimulation->UsesAssumedFreeStream());
    // A pressure of 0 is not taken as it stands: the getter falls back to 101325, and the free
    // stream then counts as assumed.
    solver.SetDouble("Flow.Pressure", 0, 101325);
    EXPECT_DOUBLE_EQ(m_pSimulation->GetFreeStreamPressure(), 101325);
    EXPECT_TRUE(m_pSimulation->UsesAssumedFreeStream());
    solver.SetDouble("Steps.TimeStep", 0.5, 0.1);
    // Time is iteration times step: 10 * 0.5 = 5.0.
    EXPECT_DOUBLE_EQ(m_pSimulation->TimeOfIteration(10), 5.0);
}
} // namespace
