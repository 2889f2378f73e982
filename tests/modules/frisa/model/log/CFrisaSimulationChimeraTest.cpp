// The chimera options of the global log in the solver settings and in the
// zones' own keys.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
// Reads chimera lines and checks where each option ends up. Lines ahead of any zone line go to the
// solver's keys, and lines after one go to that zone's own keys, partner entries or envelopes. The
// option tests fill some solver keys before reading, which lets them tell a kept value from a
// replaced or removed one. Lookups use a default that no expected entry has, so getting it back
// means there is no entry.
constexpr double kAbsent = -7.0;

class CFrisaSimulationChimeraTest : public CGlobalLogFixture
{
protected:
    // Zones A (10 x 20 x 1), B and C; no section without lines.
    bool Read(const QStringList &chimera)
    {
        CFrisaRunWriter run;
        run.Zone("A", {10, 20, 1}).Zone("B", {4, 4, 4}).Zone("C", {4, 4, 4});
        if (!chimera.isEmpty())
            run.Section("##### ## Chimera #####", chimera);
        // The section refers to zones by name, so the run and its boundary conditions have to be
        // read first; a failure there skips the section.
        return ReadRun(run) && m_pSimulation->ReadBoundaryConditions(false) && m_pSimulation->ReadChimeraSection();
    }
    // Counts from zero in the order A, B, C. An index past the end gives null.
    CZone *Zone(int n) const { return Items<CZone>().value(n); }
    CSolver &Solver() { return m_pSimulation->GetSolver(); }
};

enum class EKind { Int, Bool, Double };

// One lookup after reading the lines: the zone picks the settings to look in, the kind picks the
// getter, and the value is compared in that getter's type. Lines may be empty, which means a log
// without the section.
struct SOptionCase {
    const char *name;
    QStringList lines;
    int zone; // -1: the solver settings
    const char *key;
    EKind kind;
    // Holds integers and flags as well; for a flag, anything but zero means true.
    double value; // kAbsent: no entry
};

class CFrisaSimulationChimeraOptionTest : public CFrisaSimulationChimeraTest,
                                          public ::testing::WithParamInterface<SOptionCase>
{
};

TEST_P(CFrisaSimulationChimeraOptionTest, StoresTheOption)
{
    const SOptionCase &c = GetParam();
    // Values that differ from the defaults, set before the read. Without them, layers: no could
    // not be told from a line that was ignored: the first must remove the 4, the second must leave
    // it.
    Solver().SetInt("Chimera.Layers", 4, 0);
    Solver().SetInt("Chimera.LeafSize", 9, 3);
    Solver().SetInt("Chimera.AutoEnclave", 2, 0);
    Solver().SetBool("Chimera.AutoForce", true, false);
    ASSERT_TRUE(Read(c.lines));
    // The cast gives both branches the same base type, so one set of getters serves the solver and
    // the zones.
    CDataPack &pack = c.zone < 0 ? static_cast<CDataPack &>(Solver()) : *Zone(c.zone);
    switch (c.kind) {
    case EKind::Int:
        EXPECT_EQ(pack.GetInt(c.key, static_cast<qint64>(kAbsent)), static_cast<qint64>(c.value));
        break;
    case EKind::Bool:
        // A flag has no spare value to signal a missing entry, so the key is read with both
        // defaults. Only a missing key gives back each of them.
        if (c.value == kAbsent) {
            EXPECT_TRUE(pack.GetBool(c.key, true));
            EXPECT_FALSE(pack.GetBool(c.key, false));
        } else {
            EXPECT_EQ(pack.GetBool(c.key, false), c.value != 0);
        }
        break;
    case EKind::Double:
        EXPECT_DOUBLE_EQ(pack.GetDouble(c.key, kAbsent), c.value);
        break;
    }
}

// Even without a section the priority becomes 5 and the enclave entry goes, while layers stay at
// 4. A value equal to the default removes its key, as leaf size 3 does. Enclave match counts 1 and
// differ 2, so both give 3. A zone's surface cut equal to the solver's leaves no entry: near in
// both gives none, tight in the zone alone stores 3. After an unknown zone, layers are dropped,
// but the logical interpolation rule still reaches the solver.
INSTANTIATE_TEST_SUITE_P(
    Options, CFrisaSimulationChimeraOptionTest,
    ::testing::Values(
        SOptionCase{"NoSectionSetsTheCustomPriority", {}, -1, "Chimera.MinimizationPriority", EKind::Int, 5},
        SOptionCase{"NoSectionRemovesTheEnclave", {}, -1, "Chimera.AutoEnclave", EKind::Int, kAbsent},
        SOptionCase{"NoSectionKeepsOtherKeys", {}, -1, "Chimera.Layers", EKind::Int, 4},
        SOptionCase{"LayersNo", {"# layers: no"}, -1, "Chimera.Layers", EKind::Int, kAbsent},
        SOptionCase{"LayersTwo", {"# layers: 2"}, -1, "Chimera.Layers", EKind::Int, 2},
        SOptionCase{"LayersNoInteger", {"# layers: 2.5"}, -1, "Chimera.Layers", EKind::Int, 4},
        SOptionCase{"LeafSizeDefault", {"# auto.leaf.size: 3"}, -1, "Chimera.LeafSize", EKind::Int, kAbsent},
        SOptionCase{"LeafSizeSeven", {"# auto.leaf.size: 7"}, -1, "Chimera.LeafSize", EKind::Int, 7},
        SOptionCase{"BlanksInsideTheValueVanish", {"# minimum: 1 2"}, -1, "Chimera.MinInterpPoints", EKind::Int, 12},
        SOptionCase{"SuitabilityDefault",
                    {"# auto.suitability.max.diag: 1"},
                    -1,
                    "Chimera.SuitabilityValue2",
                    EKind::Double,
                    kAbsent},
        SOptionCase{"SuitabilityDistance",
                    {"# auto.suitability.distance: 0.5"},
                    -1,
                    "Chimera.SuitabilityValue0",
                    EKind::Double,
                    0.5},
        SOptionCase{
            "ForceOverlapWord", {"# forceoverlap: auto.force.index"}, -1, "Chimera.SurfacePriority", EKind::Int, 2},
        SOptionCase{"ForceOverlapAnyWord", {"# forceoverlap: far"}, -1, "Chimera.SurfacePriority", EKind::Int, 1},
        SOptionCase{
            "ForceOverlapUnknownWord", {"# forceoverlap: wide"}, -1, "Chimera.SurfacePriority", EKind::Int, kAbsent},
        SOptionCase{
            "InterpolationWord", {"# interpolationtype: microsphere2"}, -1, "Chimera.Interpolation", EKind::Int, 3},
        SOptionCase{"FlagNo", {"# auto.force.overlapping: no"}, -1, "Chimera.AutoForce", EKind::Bool, 0},
        SOptionCase{
            "FlagAnyOtherValue", {"# auto.force.overlapping: formatted"}, -1, "Chimera.AutoForce", EKind::Bool, 1},
        SOptionCase{"DetectFlag", {"# detect: on"}, -1, "Chimera.BCDetect", EKind::Bool, 1},
        SOptionCase{"WallDistance", {"# walldistance: exact.fast"}, -1, "Chimera.ExactWallDistance", EKind::Bool, 1},
        SOptionCase{"Algorithm", {"# autoalgorithm: auto.alg.front"}, -1, "Chimera.CuttingAlgorithm", EKind::Int, 1},
        SOptionCase{"AlgorithmUnknown",
                    {"# autoalgorithm: auto.alg.fast"},
                    -1,
                    "Chimera.CuttingAlgorithm",
                    EKind::Int,
                    kAbsent},
        SOptionCase{"TrilinearOrLogical", {"# tri.linear.or.logical: yes"}, -1, "Chimera.Trilinear", EKind::Int, 2},
        SOptionCase{"TrilinearNotYes", {"# tri.linear: no"}, -1, "Chimera.Trilinear", EKind::Int, kAbsent},
        SOptionCase{"EnclaveDifferThenMatch",
                    {"# auto.enclave.differ: yes", "# auto.enclave.match: yes"},
                    -1,
                    "Chimera.AutoEnclave",
                    EKind::Int,
                    3},
        SOptionCase{"EnclaveMatch", {"# auto.enclave.match: yes"}, -1, "Chimera.AutoEnclave", EKind::Int, 1},
        SOptionCase{"EnclaveDiffer", {"# auto.enclave.differ: yes"}, -1, "Chimera.AutoEnclave", EKind::Int, 2},
        SOptionCase{"TwoColonsAreIgnored", {"# layers: 2: 3"}, -1, "Chimera.Layers", EKind::Int, 4},
        SOptionCase{"ZoneOption", {"# zone: A", "# layers: 2"}, 0, "1D.Layers", EKind::Int, 2},
        SOptionCase{"ZoneOptionLeavesTheSolver", {"# zone: A", "# layers: 2"}, -1, "Chimera.Layers", EKind::Int, 4},
        SOptionCase{"ZoneByItsFirstWord", {"# zone: B extra words", "# layers: 2"}, 1, "1D.Layers", EKind::Int, 2},
        SOptionCase{"AfterAnUnknownZoneOptionsChangeNothing",
                    {"# zone: nowhere", "# layers: 2"},
                    -1,
                    "Chimera.Layers",
                    EKind::Int,
                    4},
        SOptionCase{"AfterAnUnknownZoneSolverRulesStillApply",
                    {"# zone: nowhere", "# auto.logical.interpolation: 1"},
                    -1,
                    "Chimera.AutoLogi",
                    EKind::Bool,
                    1},
        SOptionCase{"ZoneSurfaceCutOfTheSolverFollowsIt",
                    {"# zone: A", "# surface.cut: far"},
                    0,
                    "1D.SurfaceCut",
                    EKind::Int,
                    kAbsent},
        SOptionCase{"ZoneSurfaceCutOfItsOwn", {"# zone: A", "# surface.cut: tight"}, 0, "1D.SurfaceCut", EKind::Int, 3},
        SOptionCase{"ZoneTakesTheSolversCutAfterTheScan",
                    {"# surface.cut: near", "# zone: A", "# surface.cut: near"},
                    0,
                    "1D.SurfaceCut",
                    EKind::Int,
                    kAbsent}),
    [](const ::testing::TestParamInfo<SOptionCase> &info) { return std::string(info.param.name); });

struct SBoxCase {
    const char *name;
    QStringList lines;
    // 1 comes from a kill line and 2 from a revive line; an empty list means that no envelope was
    // made.
    QVector<qint64> usages; // of zone A's envelopes, in order
};

class CFrisaSimulationChimeraBoxTest : public CFrisaSimulationChimeraTest,
                                       public ::testing::WithParamInterface<SBoxCase>
{
};

// The read has to succeed for rejected boxes too: a bad box is skipped and is not an error.
TEST_P(CFrisaSimulationChimeraBoxTest, AddsOrReusesTheZonesEnvelope)
{
    ASSERT_TRUE(Read(GetParam().lines));
    QVector<qint64> usages;
    // Order matters, since the expected list follows the envelopes as the zone returns them. An
    // envelope without a usage entry would show up as -7.
    for (const qint64 id : Zone(0)->GetEnvelopeIds())
        usages.append(Zone(0)->GetInt(QString("Envelope.%1.Usage").arg(id), -7));
    EXPECT_EQ(usages, GetParam().usages);
}

// Indices start at 1 and include the zone's last index, so [1,1,1]-[10,20,1] fits zone A while a
// start of 0 or an end of 21 is dropped. The same box named again changes the usage of the
// existing envelope: kill and then revive leaves one with 2. A different box adds a second. A box
// before any zone line has no zone to go to.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CFrisaSimulationChimeraBoxTest,
    ::testing::Values(
        SBoxCase{"Kill", {"# zone: A", "# kill: [1,1,1]-[10,20,1]"}, {1}},
        SBoxCase{"SameBoxReused", {"# zone: A", "# kill: [1,1,1]-[10,20,1]", "# revive: [1,1,1]-[10,20,1]"}, {2}},
        SBoxCase{"TwoBoxes", {"# zone: A", "# kill: [1,1,1]-[10,20,1]", "# revive: [2,2,1]-[3,3,1]"}, {1, 2}},
        SBoxCase{"StartZero", {"# zone: A", "# kill: [0,1,1]-[10,20,1]"}, {}},
        SBoxCase{"EndBeyondTheZone", {"# zone: A", "# kill: [1,1,1]-[10,21,1]"}, {}},
        SBoxCase{"TwoNumbers", {"# zone: A", "# kill: [1,1]-[10,20]"}, {}},
        SBoxCase{"BeforeAnyZone", {"# kill: [1,1,1]-[10,20,1]"}, {}}),
    [](const ::testing::TestParamInfo<SBoxCase> &info) { return std::string(info.param.name); });

// The steps of Read are spelled out here because the envelope must be added after the zone exists
// and before the section is read.
TEST_F(CFrisaSimulationChimeraTest, AnEnvelopeOfTheZoneDockIsReused)
{
    CFrisaRunWriter run;
    run.Zone("A", {10, 20, 1}).Section("## Chimera", {"# zone: A", "# kill: [1,1,1]-[10,20,1]"});
    ASSERT_TRUE(ReadRun(run) && m_pSimulation->ReadBoundaryConditions(false));
    const qint64 id = Zone(0)->AddEnvelope(IVector3D{1, 1, 1}, IVector3D{10, 20, 1}, false);
    ASSERT_TRUE(m_pSimulation->ReadChimeraSection());
    // The id list must be unchanged: the kill line finds the envelope with the same corners and
    // only sets its usage.
    EXPECT_EQ(Zone(0)->GetEnvelopeIds(), QVector<qint64>{id});
    EXPECT_EQ(Zone(0)->GetEnvelopeUsage(id), 1);
}

// The word in the option gives the value and the list gives the partners: surface.cut.far stores 1
// for B and C, surface.cut.tight stores 3, and do.not.interpolate.from stores 0. The unknown
// partner nowhere is passed over without stopping the rest.
TEST_F(CFrisaSimulationChimeraTest, PartnerListsStoreTheirValueUnderEachListedZone)
{
    ASSERT_TRUE(Read({"# zone: A", "# surface.cut.far: B; C; nowhere", "# do.not.interpolate.from: C", "# zone: B",
                      "# surface.cut.tight: A"}));
    const qint64 a = Zone(0)->GetId();
    const qint64 b = Zone(1)->GetId();
    const qint64 c = Zone(2)->GetId();
    EXPECT_EQ(Zone(0)->GetInt(QString("2D.SurfaceCut.%1.Data").arg(b), -7), 1);
    EXPECT_EQ(Zone(0)->GetInt(QString("2D.SurfaceCut.%1.Data").arg(c), -7), 1);
    EXPECT_EQ(Zone(0)->GetInt(QString("2D.InterpolationPriority.%1.Data").arg(c), -7), 0);
    // Each list has its own keys: B is in A's surface cut list but not in its interpolation list,
    // so the default comes back.
    EXPECT_EQ(Zone(0)->GetInt(QString("2D.InterpolationPriority.%1.Data").arg(b), -7), -7);
    EXPECT_EQ(Zone(1)->GetInt(QString("2D.SurfaceCut.%1.Data").arg(a), -7), 3);
    // Entries are not mirrored. A lists C, but C gets no entry for A; B has one only because of
    // its own line.
    EXPECT_EQ(Zone(2)->GetInt(QString("2D.SurfaceCut.%1.Data").arg(a), -7), -7);
}
} // namespace
