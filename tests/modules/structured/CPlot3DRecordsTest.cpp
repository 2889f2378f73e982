// The structured simulation's restart record, its force filter set-up and
// the growth of a face selection over adjacent faces.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "analysis/forces/CForceDistributionDataFilter.h"
#include "analysis/forces/CForceIntegrationDataFilter.h"
#include "analysis/forces/IForceFilterSetup.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/IVariable.h"
#include "foundation/pack/IDataFilter.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/Plot3DFileSets.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/analysis/AnalysisReset.h"
#include "support/core/ManagerReset.h"
#include "support/data/VariableBuilders.h"
#include "support/io/CPlot3DTestDir.h"

#include <QBuffer>
#include <QDataStream>

#include <cmath>

namespace
{
// The fixture registers its simulation under this view, and Face and the selection calls pass the
// same id, so the ids have to agree for the block faces to be found.
constexpr qint64 kViewId = 1;

// A force filter that records what it is given.
class CRecordingForceFilter : public IDataFilter, public IForceFilterSetup
{
public:
    explicit CRecordingForceFilter(qint64 type) : m_nType(type) {}
    // The identity and data id methods give fixed answers to satisfy the interface; the tests read
    // the recorded members instead.
    qint64 GetId() const override { return 1; }
    QByteArray IdentityKey() const override { return QByteArray(); }
    QByteArray EncodeDataId(qint64) const override { return QByteArray(); }
    qint64 DecodeDataId(const QByteArray &) const override { return -1; }
    qint64 GetForceFilterType() const override { return m_nType; }
    void SetForceVariables(const QVector<qint64> &ids) override { m_Variables = ids; }
    // Notes the call as well as the vector, because the vector alone could not tell a filter that
    // was never given a direction from one that was given zeros.
    void SetProjectDirection(const DVector3D &direction) override
    {
        m_Direction = direction;
        m_bDirectionSet = true;
    }

    qint64 m_nType;
    QVector<qint64> m_Variables;
    DVector3D m_Direction;
    bool m_bDirectionSet = false;
};

// Gives each test a new simulation registered with the simulation manager, and helpers that write
// grid files, load them and find block faces. The managers are singletons shared by the whole
// process, so what a test puts into them has to be cleared in TearDown.
class CPlot3DRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The simulation goes to the manager as a bare pointer and the fixture does not delete it.
        // It is registered before the test body runs, because the tests make variables and look up
        // selectables by its simulation id.
        m_pSimulation = new CPlot3DSimulation();
        CSimulationManager::Instance()->AddSimulation(m_pSimulation, kViewId);
    }
    void TearDown() override
    {
        // Variables from MakeField and grids read by LoadFiles sit in singletons that outlive the
        // fixture. Left there, they could be met by the next test, which may write its own grid
        // under the same file name.
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
    }

    // Writes the blocks to pair.x, probes that file as a grid set, selects all its blocks and
    // loads it together with the q file named by q. An empty q is passed on as an empty pack, so
    // the grid is loaded alone. A second call in the same test writes to the same file name again.
    void LoadFiles(const std::vector<SPlot3DTestBlock> &blocks, const QString &q)
    {
        CPlot3DWriter::SOptions options;
        CDataPack grid = ProbeFileSet(m_Files.Write("pair.x", options, blocks), FileSetRole_e::Grid);
        QVector<qint64> indices;
        for (size_t b = 0; b < blocks.size(); ++b)
            indices.append(qint64(b));
        // The selection is given explicitly: three blocks make the list 0, 1, 2.
        grid.SetIntList("FileIndexList", indices, {});
        // The last argument is false for a new data set; the test that adds a grid to a loaded one
        // passes true there.
        m_pSimulation->LoadDataSet(grid, q.isEmpty() ? CDataPack() : ProbeFileSet(q, FileSetRole_e::Q), {}, false,
                                   false);
    }

    // Nodes 3 x 3 x 3 over the unit cube shifted along x.
    static SPlot3DTestBlock Cube(double shift)
    {
        SPlot3DTestBlock block;
        block.dims = {3, 3, 3};
        block.arrays.assign(3, {});
        // i runs fastest, then j, then k. With steps of 0.5, node i = 2 of Cube(0.0) and node i =
        // 0 of Cube(1.0) both have x = 1.0 exactly, so neighbouring cubes share a whole plane of
        // nodes.
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    block.arrays[0].push_back(0.5 * i + shift);
                    block.arrays[1].push_back(0.5 * j);
                    block.arrays[2].push_back(0.5 * k);
                }
        return block;
    }

    // The face selectable of the block with the face number.
    CSurfaceSelectable *Face(int block, qint64 face) const
    {
        // The index must be that of a loaded block: value() gives null beyond the list, and the
        // item is used straight away.
        const CItem *item = m_pSimulation->GetItemList(0).value(block);
        for (ISelectable *selectable :
             CSelectableManager::Instance()->GetItemSelectables(kViewId, m_pSimulation->GetSimulationId(),
                                                                item->GetId(), 8)) {
            // The mask is compared for equality, so a selectable with further bits set is passed
            // over, as is one that is not a surface.
            auto *surface = dynamic_cast<CSurfaceSelectable *>(selectable);
            if (surface && surface->GetMask() == 8 && surface->GetBlockFace() == face)
                return surface;
        }
        // Callers use the result without a check, so they must ask for a face that exists, 0 to 5
        // on a loaded block.
        return nullptr;
    }

    CPlot3DSimulation *m_pSimulation = nullptr;
    CPlot3DTestDir m_Files;
};
} // namespace

TEST_F(CPlot3DRecordsTest, TheRestartRecordTellsWhetherTheDataSetIsUnchanged)
{
    const struct
    {
        const char *name;
        // Runs after the record is saved, so the record holds the old setting and the simulation
        // the new one.
        std::function<void(CPlot3DSimulation &)> change;
        bool same;
    } cases[] = {
        {"unchanged", [](CPlot3DSimulation &) {}, true},
        {"another q file", [](CPlot3DSimulation &s) { s.SetString("QFile", "other.q", QString()); }, false},
        {"other blocks", [](CPlot3DSimulation &s) { s.SetIntList("GridFileIndexList", {0}, {}); }, false},
        {"another simulation file", [](CPlot3DSimulation &s) { s.SetFilePath("/elsewhere/case.morva"); }, false},
        {"not transient", [](CPlot3DSimulation &s) { s.SetReadTransient(false); }, false},
        {"other function names",
         [](CPlot3DSimulation &s) { s.SetFunctionVariableNameLists({{"A", "C"}}); }, false},
        // Lists of every file are not part of the record.
        {"another grid file list", [](CPlot3DSimulation &s) { s.SetGridFileList({"a.x", "b.x"}); }, true},
    };
    for (const auto &c : cases) {
        // A new simulation per case keeps one change from leaking into the next case, so a refusal
        // can be put down to the single setting that was altered.
        CPlot3DSimulation simulation;
        simulation.SetFilePath("/data/case.morva");
        simulation.SetString("Directory", "/data", QString());
        simulation.SetString("GridFile", "/data/wing.x", QString());
        // Two blocks are selected here so that the case which sets the list to block 0 alone
        // really differs from the record.
        simulation.SetIntList("GridFileIndexList", {0, 1}, {});
        simulation.SetString("QFile", "/data/wing.q", QString());
        simulation.SetFunctionFileList({"/data/wing.f"});
        simulation.SetFunctionVariableNameLists({{"A", "B"}});
        const QByteArray record = simulation.SaveRestartData();
        c.change(simulation);
        EXPECT_EQ(simulation.RestoreRestartData(record), c.same) << c.name;
        // A record that lacks its last byte is refused even in the cases where the full one is
        // accepted, so a cut-off record does not pass on the strength of its readable part.
        EXPECT_FALSE(simulation.RestoreRestartData(record.left(record.size() - 1))) << c.name;
    }
    // Both simulations are otherwise untouched, so the constructor argument 7 is the one
    // difference that can make the record be refused.
    CPlot3DSimulation structuredCgns(7);
    EXPECT_FALSE(structuredCgns.RestoreRestartData(CPlot3DSimulation().SaveRestartData()));
}

// The variable list has six fixed places: pressure, U, V, W, temperature and nf. A quantity that
// is not found leaves -1 in its place, so the later ones keep their positions; V is never made
// here, which gives the -1 at index 2.
TEST_F(CPlot3DRecordsTest, AForceFilterGetsTheFlowVariablesAndTheProjection)
{
    const qint64 id = m_pSimulation->GetSimulationId();
    const qint64 p = MakeField(id, "P[Q]")->GetId();
    const qint64 u = MakeField(id, "U")->GetId();
    const qint64 w = MakeField(id, "W", 2)->GetId();
    const qint64 t = MakeField(id, "T[Q]")->GetId();
    // This nf is made without the third argument and is not taken, so index 5 stays -1. The one
    // made below with 2 fills that place.
    MakeField(id, "nf");
    CRecordingForceFilter integration(IForceFilterSetup::ForceIntegration);
    m_pSimulation->InitForceFilter(&integration);
    EXPECT_EQ(integration.m_Variables, QVector<qint64>({p, u, -1, w, t, -1}));
    // An integration filter is given variables but no projection direction; the distribution
    // filter below gets both.
    EXPECT_FALSE(integration.m_bDirectionSet);

    // The expected direction is (-sin a, 0, cos a) for an angle a in radians. At 30 degrees that
    // is (-0.5, 0, 0.866); without an angle it is the z axis, the same as for a = 0.
    const qint64 nf = MakeField(id, "nf", 2)->GetId();
    const struct
    {
        const char *name;
        double angle;
        DVector3D direction;
    } cases[] = {
        {"no angle", 999999.0, {0.0, 0.0, 1.0}},
        {"30 degrees", M_PI / 6.0, {-0.5, 0.0, std::sqrt(3.0) / 2.0}},
    };
    for (const auto &c : cases) {
        // The first case passes the default itself as the value, which is how an unset angle is
        // expressed.
        m_pSimulation->SetDouble("AngleOfAttack", c.angle, 999999.0);
        // A new filter per case, so that the direction flag of an earlier case cannot satisfy the
        // check.
        CRecordingForceFilter distribution(IForceFilterSetup::ForceDistribution);
        m_pSimulation->InitForceFilter(&distribution);
        // value(5) yields 0 for a list that is too short, so the comparison fails cleanly instead
        // of reading out of range.
        EXPECT_EQ(distribution.m_Variables.value(5), nf) << c.name;
        ASSERT_TRUE(distribution.m_bDirectionSet) << c.name;
        EXPECT_NEAR(distribution.m_Direction.x, c.direction.x, 1e-12) << c.name;
        EXPECT_NEAR(distribution.m_Direction.y, c.direction.y, 1e-12) << c.name;
        EXPECT_NEAR(distribution.m_Direction.z, c.direction.z, 1e-12) << c.name;
    }
    // Type 3 is expected to match neither kind of filter, so no variables are handed over.
    CRecordingForceFilter other(3);
    m_pSimulation->InitForceFilter(&other);
    EXPECT_TRUE(other.m_Variables.isEmpty());
}

TEST_F(CPlot3DRecordsTest, TheQHeaderAngleIsKeptInRadians)
{
    CPlot3DWriter::SOptions q;
    q.kind = CPlot3DWriter::KindQ;
    std::vector<SPlot3DTestBlock> solution = CPlot3DWriter::MakeBlocks({{3, 3, 3}}, q);
    // The header gives Mach 0.8 and an angle of 30 degrees. The angle is stored as 30 * pi / 180 =
    // 0.5236, the unit that InitForceFilter works with.
    solution[0].qHeader = {{0.8, 30.0, 1.0e6, 0.0}};
    // The solution block has the same 3 x 3 x 3 nodes as the cube it is paired with.
    LoadFiles({Cube(0.0)}, m_Files.Write("pair.q", q, solution));
    EXPECT_NEAR(m_pSimulation->GetDouble("AngleOfAttack", 0.0), M_PI / 6.0, 1e-12);
    EXPECT_DOUBLE_EQ(m_pSimulation->GetFreeStreamMach(), 0.8);
}

TEST_F(CPlot3DRecordsTest, SelectAdjacentGrowsOverVisibleFacesAcrossMatchingEdges)
{
    // Three cubes in a row along x: their Jmin faces (2) continue each
    // other across the shared edges; faces that meet at a right angle do not.
    const struct
    {
        const char *name;
        QVector<QPair<int, qint64>> hidden;
        QVector<QPair<int, qint64>> selected;
    } cases[] = {
        {"all visible", {}, {{0, 2}, {1, 2}, {2, 2}}},
        {"the last one hidden", {{2, 2}}, {{0, 2}, {1, 2}}},
        {"the middle one hidden", {{1, 2}}, {{0, 2}}},
    };
    // The grid is loaded once for all cases, so visibility and selection carry over from case to
    // case and must be set anew in the loop.
    LoadFiles({Cube(0.0), Cube(1.0), Cube(2.0)}, QString());
    CSelectableManager *selectables = CSelectableManager::Instance();
    const qint64 id = m_pSimulation->GetSimulationId();
    for (const auto &c : cases) {
        // Shows all 18 faces before hiding those of the case; otherwise the face hidden by the
        // previous case would stay hidden.
        for (int block = 0; block < 3; ++block)
            for (qint64 face = 0; face < 6; ++face)
                Face(block, face)->SetVisible(true, false);
        for (const auto &hidden : c.hidden)
            Face(hidden.first, hidden.second)->SetVisible(false, false);
        // Growth starts from face 2 of block 0. With the middle face hidden it ends there, since
        // the third cube touches only the middle one and is not reached by jumping over it.
        selectables->SetSelection(kViewId, id, {Face(0, 2)});
        m_pSimulation->SelectAdjacent(kViewId);
        QVector<ISelectable *> expected;
        for (const auto &face : c.selected)
            expected.append(Face(face.first, face.second));
        // The vectors are compared element by element, so the order counts too: the faces are
        // expected in block order.
        EXPECT_EQ(selectables->GetSelectedSelectables(kViewId, id, -1), expected) << c.name;
    }
    // With nothing selected there is no face to start from, and the selection stays empty.
    selectables->SetSelection(kViewId, id, {});
    m_pSimulation->SelectAdjacent(kViewId);
    EXPECT_TRUE(selectables->GetSelectedSelectables(kViewId, id, -1).isEmpty());
}

// Repeats the set-up with the real filters in place of the recording one. The pressure is named
// plain P here and P[Q] in the earlier test, and both names are accepted.
TEST_F(CPlot3DRecordsTest, TheForceFiltersTakeTheSetUp)
{
    const qint64 id = m_pSimulation->GetSimulationId();
    const qint64 p = MakeField(id, "P")->GetId();
    m_pSimulation->SetDouble("AngleOfAttack", M_PI / 2.0, 999999.0);
    CForceDistributionDataFilter distribution(id, kViewId, false);
    m_pSimulation->InitForceFilter(&distribution);
    EXPECT_EQ(distribution.ForceVariables().value(0), p);
    const DVector3D direction = distribution.ProjectionDirection();
    // At 90 degrees the direction is (-1, 0, 0). The cosine of M_PI / 2 is not exactly zero in
    // floating point, hence the tolerance on z.
    EXPECT_NEAR(direction.x, -1.0, 1e-12);
    EXPECT_NEAR(direction.z, 0.0, 1e-12);
    CForceIntegrationDataFilter integration(id, kViewId, false);
    m_pSimulation->InitForceFilter(&integration);
    EXPECT_EQ(integration.ForceVariables().value(0), p);
}

TEST_F(CPlot3DRecordsTest, ANewDataSetKeepsTheDataFiltersOfEverySimulation)
{
    LoadFiles({Cube(0.0), Cube(1.0)}, QString());
    auto *other = new CPlot3DSimulation();
    CSimulationManager::Instance()->AddSimulation(other, kViewId);
    auto *own = new CForceIntegrationDataFilter(m_pSimulation->GetSimulationId(), kViewId, true);
    auto *foreign = new CForceIntegrationDataFilter(other->GetSimulationId(), kViewId, true);
    // The ids are copied before the loads, so the lookups at the end do not have to read them from
    // a filter that might have been deleted.
    const qint64 ownId = own->FilterId;
    const qint64 foreignId = foreign->FilterId;
    // The same grid again as a new data set, then a second grid added to it.
    LoadFiles({Cube(0.0), Cube(1.0)}, QString());
    CDataPack added = ProbeFileSet(m_Files.Write("more.x", CPlot3DWriter::SOptions(), {Cube(5.0)}),
                                   FileSetRole_e::Grid);
    added.SetIntList("FileIndexList", {0}, {});
    // Adding leaves the two loaded blocks in place, so the item count becomes 2 + 1 = 3.
    m_pSimulation->LoadDataSet(added, CDataPack(), {}, false, true);
    EXPECT_EQ(m_pSimulation->GetItemList(0).size(), 3);
    CDataFilterManager *filters = CDataFilterManager::Instance();
    // Comparing pointers shows that the very same filter is still registered, not a new one under
    // the old id.
    EXPECT_EQ(filters->FindDataFilter(ownId), own);
    EXPECT_EQ(filters->FindDataFilter(foreignId), foreign);
    // TearDown does not reset the analysis side, so the two filters made here are cleared by the
    // test itself.
    ResetAnalysis();
}

TEST_F(CPlot3DRecordsTest, TheStreamNestsEachBlockRecordInItsOwnArrays)
{
    // Blocks named by an absolute file beside the simulation's file and by
    // a relative name alone: the stream is the one array of the simulation
    // form, whose item records are each the base record's array and the
    // file name.
    m_pSimulation->SetFilePath(QStringLiteral("/data/case.sim"));
    // Puts a value into the simulation's own pack, so that the first part of the stream has some
    // content.
    m_pSimulation->SetDouble(QStringLiteral("Run.Mach"), 0.8, 0.0);
    const struct
    {
        const char *absolute;
        const char *relative;
        const char *stored;
    } blocks[] = {
        {"/data/grids/wing.x", "", "grids/wing.x"},
        {"", "flap.x", "flap.x"},
    };
    for (const auto &row : blocks) {
        CItem *block = m_pSimulation->FindItem(m_pSimulation->CreateItem(CBlock::kItemType, -1, false, -1, -1, 0), -1);
        ASSERT_NE(block, nullptr);
        // An empty name is not set at all, so each block has just one of the two file name
        // entries.
        if (*row.absolute)
            block->SetString(QStringLiteral("Grid.AbsoluteFileName"), QString::fromLatin1(row.absolute), QString());
        if (*row.relative)
            block->SetString(QStringLiteral("Grid.RelativeFileName"), QString::fromLatin1(row.relative), QString());
        // The item name is the upper-case form, GRIDS/WING.X for the first block, so it cannot be
        // mistaken for the stored file name in the comparison.
        block->SetName(QString::fromLatin1(row.stored).toUpper(), 0);
    }

    QByteArray inner;
    QDataStream out(&inner, QIODevice::WriteOnly);
    // The qualified call writes the pack alone, without the simulation's own Save. The item count
    // must be 64 bits wide, because QDataStream writes a number in the width of its type.
    out << m_pSimulation->CDataPack::Save() << qint64(2);
    for (int n = 0; n < 2; ++n) {
        const CItem *block = m_pSimulation->GetItemList(0).value(n);
        QBuffer base;
        base.open(QIODevice::WriteOnly);
        QDataStream baseOut(&base);
        // Calls the base version explicitly to get the bytes without what CBlock adds; the file
        // name is appended separately below.
        block->CItem::WriteContents(baseOut);
        QByteArray record;
        QDataStream recordOut(&record, QIODevice::WriteOnly);
        recordOut << base.data() << QString::fromLatin1(blocks[n].stored);
        // A QByteArray is streamed with its length in front, so each record can be read or skipped
        // as one unit.
        out << block->GetId() << block->GetSubId() << block->GetItemType() << block->GetAuxValue() << record;
        EXPECT_EQ(block->Save(), record) << n;
    }
    QByteArray expected;
    QDataStream expectedOut(&expected, QIODevice::WriteOnly);
    // Then the variables made on the data set, none here: names, formulas,
    // data locations and the count of used-name lists.
    expectedOut << inner << QStringList() << QStringList() << QStringList() << qint32(0);
    EXPECT_EQ(m_pSimulation->Save(), expected);
}
