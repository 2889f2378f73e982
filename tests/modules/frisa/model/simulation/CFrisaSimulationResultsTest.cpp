// The Frisa simulation's run-result services: the force and flux filters
// it presets, the restart records it recognises and the solver's flagged
// cells it shows.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "analysis/forces/CFluxDataFilter.h"
#include "analysis/forces/CForceDistributionDataFilter.h"
#include "analysis/forces/CForceIntegrationDataFilter.h"
#include "analysis/forces/ForceVariableLookup.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/IVariable.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/sets/CCellPackSelectable.h"
#include "view/drawables/packs/CCellPackDrawable.h"
#include "support/core/ManagerReset.h"
#include "support/data/VariableBuilders.h"
#include "support/io/CPlot3DWriter.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Shared by the fixture, the filters and the reload simulation below, which must all work on the
// same view.
constexpr qint64 kViewId = 1;

// A filter of another type that records what it is given.
class CTypedTestFilter : public IDataFilter, public IForceFilterSetup
{
public:
    qint64 GetId() const override { return 1; }
    // The identity and encoding functions just satisfy the interface; this test reads what the
    // setters record.
    QByteArray IdentityKey() const override { return QByteArray(); }
    QByteArray EncodeDataId(qint64) const override { return QByteArray(); }
    qint64 DecodeDataId(const QByteArray &) const override { return -1; }
    // Type 0 is not one the simulation presets, so both recorders below must stay untouched.
    qint64 GetForceFilterType() const override { return 0; }
    void SetForceVariables(const QVector<qint64> &ids) override { m_Variables = ids; }
    void SetProjectDirection(const DVector3D &) override { m_bDirectionSet = true; }

    QVector<qint64> m_Variables;
    bool m_bDirectionSet = false;
};

class CFrisaSimulationResultsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    // Solutions go first, since they are stored against simulation, zone and variable ids; the
    // variables follow and the simulation goes last.
    void TearDown() override
    {
        CSolutionManager::Instance().Clear();
        ResetVariableManager();
        ResetSimulationManager();
    }

    // Makes a variable of this simulation and returns its id. Location 1 means nodes and 2 means
    // cells.
    qint64 Field(const char *name, qint32 location) { return MakeField(Id(), name, location)->GetId(); }
    qint64 Id() const { return m_pSimulation->GetSimulationId(); }

    CFrisaTestSimulation *m_pSimulation = nullptr;
};

TEST_F(CFrisaSimulationResultsTest, ForceFiltersGetTheSolverVariablesDirectionsAndReferences)
{
    const qint64 pq = Field("P[Q]", 2);
    const qint64 u = Field("U", 1);
    const qint64 v = Field("V", 2);
    const qint64 w = Field("W", 1);
    Field("nf", 1); // nodes only: not a cell factor
    const qint64 r = Field("R", 2);

    CForceIntegrationDataFilter integration(Id(), kViewId, false);
    integration.SetPropertyDouble("RefArea", 3.5);
    // The solver setting must reach the filter as DynamicPressure. A reference that is not set
    // leaves the filter's own value alone, which is why RefArea was given 3.5 beforehand.
    m_pSimulation->GetSolver().SetDouble("Flow.DynamicPressure", 250.0, 999999.0);
    m_pSimulation->InitForceFilter(&integration);
    EXPECT_EQ(integration.GetPropertyDouble("DynamicPressure", 0.0), 250.0);
    EXPECT_EQ(integration.GetPropertyDouble("RefArea", 0.0), 3.5); // "Reference.RefArea" not set

    CForceDistributionDataFilter distribution(Id(), kViewId, false);
    m_pSimulation->InitForceFilter(&distribution);
    const DVector3D direction = distribution.GetPropertyPoint3D("ProjectDirection", DVector3D{});
    EXPECT_EQ(direction.x, 0.0);
    EXPECT_EQ(direction.y, 0.0);
    EXPECT_EQ(direction.z, 1.0);
    // Changes the direction at index 2 and presets the same filter again. The new value must
    // replace the (0, 0, 1) written the first time, so repeated presetting follows the simulation.
    m_pSimulation->SetDirection(2, DVector3D{0.0, 1.0, 0.0});
    m_pSimulation->InitForceFilter(&distribution);
    EXPECT_EQ(distribution.GetPropertyPoint3D("ProjectDirection", DVector3D{}).y, 1.0);

    const QVector<qint64> forces = ForceVariableIds(Id());
    // The slots have a fixed order, and one without a usable variable holds -1. Velocities are
    // accepted at nodes or cells, as U and W are on nodes and V is on cells, but the node-only nf
    // is not taken.
    EXPECT_EQ(forces, (QVector<qint64>{pq, u, v, w, -1, -1}));
    EXPECT_EQ(FluxVariableIds(Id()), (QVector<qint64>{r, u, v, w}));

    CTypedTestFilter other;
    m_pSimulation->InitForceFilter(&other);
    EXPECT_TRUE(other.m_Variables.isEmpty());
    EXPECT_FALSE(other.m_bDirectionSet);

    CFluxDataFilter flux(Id(), kViewId, false);
    m_pSimulation->InitForceFilter(&flux);
    // The flux filter must receive the same ids, in the same order, as the direct lookup above: R
    // first, then the velocities.
    EXPECT_EQ(flux.FluxVariables(), (QVector<qint64>{r, u, v, w}));
}

TEST_F(CFrisaSimulationResultsTest, ARestartRecordNamesItsSimulationUntilItIsSavedElsewhere)
{
    // An empty record names no simulation and is accepted.
    EXPECT_TRUE(m_pSimulation->RestoreRestartData(QByteArray()));
    m_pSimulation->SetFilePath("/data/case.morva");
    m_pSimulation->SetString("Directory", "/data/run", QString());
    // The record is taken after path and directory are set. Cutting its last 8 bytes, the size of
    // one qint64, removes the analysis kind, and the shorter record must still be recognised.
    const QByteArray record = m_pSimulation->SaveRestartData();
    EXPECT_TRUE(m_pSimulation->RestoreRestartData(record));
    // The analysis kind missing at the end reads as 0, as a set-up's is.
    EXPECT_TRUE(m_pSimulation->RestoreRestartData(record.left(record.size() - 8)));
    // The directory is unchanged, so the different file path alone makes the record foreign to
    // this simulation.
    m_pSimulation->SetFilePath("/data/other.morva");
    EXPECT_FALSE(m_pSimulation->RestoreRestartData(record));
}
TEST_F(CFrisaSimulationResultsTest, FlaggedCellsBecomeColouredPacksOfTheirZone)
{
    auto *zone = new CZone();
    zone->SetDimensions(IVector3D{3, 2, 2});
    const qint64 zoneId = m_pSimulation->Add(zone, "wing");
    // Runs before the status variable exists, and must return without adding any selectable to the
    // zone.
    m_pSimulation->ShowSolverErrorCells(); // no "MORVA.ERR": nothing
    EXPECT_TRUE(CSelectableManager::Instance()->GetItemSelectables(kViewId, Id(), zoneId, -1).isEmpty());

    // Cell 1: bits 14 and 19 (error and interpolation); cell 2: bit 30
    // (a warning); cell 3 sits on field 0 only, which marks nothing.
    QTemporaryDir folder;
    const QString file = folder.filePath("status.f");
    CPlot3DWriter::SOptions options;
    options.kind = CPlot3DWriter::KindFunction;
    SPlot3DTestBlock block;
    block.dims = IVector3D{3, 1, 1};
    // Flags are written as doubles. The first value is 16384 + 524288 = 540672, and all three have
    // few enough significant bits to be stored exactly, so the bits survive the conversion back.
    block.arrays = {{double((1 << 14) | (1 << 19)), double(1LL << 30), 1.0}};
    ASSERT_TRUE(CPlot3DWriter::WriteFile(file, options, {block}));
    // The variable is made on cells and has to exist first, because the solution is attached to
    // the zone through its id.
    const qint64 status = Field("MORVA.ERR", 2);
    CSolutionManager::Instance().AddStructuredSolution(Id(), zoneId, status, file, 0, 0, -1.0, IVector3D{3, 1, 1},
                                                       IVector3D{1, 1, 1}, false);
    m_pSimulation->ShowSolverErrorCells();

    struct Case {
        qint64 mask;
        QColor color;
        bool visible;
        qint64 i;
    };
    // These masks identify the packs and are not status bits: 16384 is also 1 << 14, the error
    // bit, yet as a mask it selects the yellow warning pack. Cell 1 carries two flags and so
    // appears in both the red and the blue pack; the red one alone starts visible.
    const Case cases[] = {{32768, Qt::red, true, 1}, {65536, Qt::blue, false, 1}, {16384, Qt::yellow, false, 2}};
    for (const Case &c : cases) {
        const QVector<ISelectable *> packs =
            CSelectableManager::Instance()->GetItemSelectables(kViewId, Id(), zoneId, c.mask);
        // The checks on the pack need exactly one entry, so the test stops here if a flag gave
        // none or several.
        ASSERT_EQ(packs.size(), 1) << c.mask;
        auto *pack = dynamic_cast<CCellPackSelectable *>(packs.first());
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->GetCellCount(), 1) << c.mask;
        EXPECT_EQ(pack->GetPack()->GetCells().value(0).i, c.i) << c.mask;
        EXPECT_EQ(pack->GetWireframeColor(), c.color) << c.mask;
        EXPECT_EQ(pack->IsVisible(false), c.visible) << c.mask;
    }
}
// A run directory whose analysis drops the view's streamlines, as a
// rebuilt set-up would, and succeeds when told to.
class CReanalysedSimulation : public CFrisaSimulation
{
public:
    // Removes the streamlines whether or not it then reports success. A reload can therefore bring
    // them back only from what it noted before calling this.
    bool AnalyzeRunDirectory(bool) override
    {
        for (ISelectable *streamline :
             CSelectableManager::Instance()->GetSelectablesByMask(kViewId, GetSimulationId(), 524288, false))
            CSelectableManager::Instance()->RemoveSelectable(streamline, true);
        return m_bAnalyses;
    }
    // The result to report, set by the test before it reloads.
    bool m_bAnalyses = true;
};

TEST(CFrisaReloadTest, AReloadBringsBackEachViewsDisplayOnlyWhenTheAnalysisSucceeds)
{
    // Both outcomes run the same steps with a simulation of their own, so the analysis result is
    // the sole difference between them.
    for (const bool analyses : {true, false}) {
        auto *simulation = new CReanalysedSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
        simulation->m_bAnalyses = analyses;
        // Two streamlines make the counts telling: 2 after a good analysis shows that both were
        // restored, and 0 after a failed one shows that the display is not brought back.
        simulation->CreateStreamline(kViewId, false);
        simulation->CreateStreamline(kViewId, false);
        EXPECT_EQ(simulation->ReloadResults(), analyses);
        EXPECT_EQ(CSelectableManager::Instance()
                      ->GetSelectablesByMask(kViewId, simulation->GetSimulationId(), 524288, false)
                      .size(),
                  analyses ? 2 : 0);
        // This test has no fixture to clean up, so the manager is reset in each pass; otherwise
        // the second simulation would join the first.
        ResetSimulationManager();
    }
}
} // namespace
