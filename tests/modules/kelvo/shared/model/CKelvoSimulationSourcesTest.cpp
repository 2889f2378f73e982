// The loader of CGNS sources with structural zones: the frames checked
// before anything is made, the items, times and keys of a load, the views'
// first time, and the display AnalyzeSources sets up.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/variables/CVariableManager.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/selectables/CSelectable.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QFileInfo>

#include <functional>

namespace
{
using Writer = CUnstructuredCgnsWriter;
using Zone = CCgnsWriter::SZone;
// Two locations for a field, at the nodes and at the cells; the partition case with one of each
// needs both.
constexpr int kVertex = 2;
constexpr int kCellCenter = 3;

// The order of the boundary names counts: the last test finds "Wall" under id 1 and "inflow" under
// id 2.
Zone Flow(const QByteArray &name, const DVector3D &offset = DVector3D())
{
    return Writer::FlowZone(name, {"Wall", "inflow"}, offset);
}

// Three points, the number the frame test later reads back from the points item.
Zone Points(const QByteArray &name)
{
    return Writer::PointZone(name, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
}

class CKelvoSimulationSourcesTest : public CKelvoSourceScene
{
protected:
    // The false asks for new items instead of reusing existing ones, and the empty map gives no
    // wall choices.
    bool Load(const KelvoFrameMap &sources) { return m_pSimulation->LoadCgnsSources(sources, false, {}); }

    // Nothing of a load reached the simulation.
    void ExpectUntouched() const
    {
        EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
        EXPECT_EQ(m_pSimulation->GetTimeCount(), 0);
        // The saved source list is checked as well, since a refused selection left there would be
        // picked up by a later restore.
        EXPECT_TRUE(m_pSimulation->GetStringList("StructuralSourceFiles", {}).isEmpty());
    }
};

TEST_F(CKelvoSimulationSourcesTest, ASelectionThatDisagreesMakesNothingAndSaysWhere)
{
    struct SCase
    {
        const char *name;
        // Writes the files; the frames and the message expected.
        std::function<KelvoFrameMap(CKelvoSimulationSourcesTest &, QString &)> write;
    };
    const SCase cases[] = {
        {"a zone name twice",
         [](CKelvoSimulationSourcesTest &t, QString &message) {
             // The file is written with the names A and B, and B is renamed to A in the finished
             // file to get the repeated name.
             const QString file = t.WriteCgns("twice.cgns", {Flow("A"), Flow("B"), Points("S")});
             EXPECT_TRUE(CCgnsNodeEditor::WriteNodeName(file, "/Base/B", "A"));
             message = QString("Multiple bases or ambiguous zone names are not supported in %1.").arg(file);
             return KelvoFrameMap{{0, file}};
         }},
        {"a zone in base 2",
         [](CKelvoSimulationSourcesTest &t, QString &message) {
             // The second base alone is enough for the refusal; its zone name C does not clash
             // with the others.
             const QString file = t.WriteBases(
                 "bases.cgns", {CCgnsWriter::MakeBase({Flow("A"), Points("S")}), CCgnsWriter::MakeBase({Flow("C")})});
             message = QString("Multiple bases or ambiguous zone names are not supported in %1.").arg(file);
             return KelvoFrameMap{{0, file}};
         }},
        {"a partition lacking a zone",
         [](CKelvoSimulationSourcesTest &t, QString &message) {
             const QString one = t.WriteCgns("lack-p1.cgns", {Flow("A"), Points("S")});
             const QString two = t.WriteCgns("lack-p2.cgns", {Flow("A")});
             const QString layout = t.WriteLayout("lack.fvlayout", {one, two});
             // The message names the layout, because the fault lies between its partitions; the
             // cases with an extra zone or a differing field name the partition file instead.
             message = QString("The partitions in %1 do not contain matching zones.").arg(layout);
             return KelvoFrameMap{{0, layout}};
         }},
        {"an extra zone",
         [](CKelvoSimulationSourcesTest &t, QString &message) {
             // The first partition sets the expected zones, so C, found only in the second, is
             // reported with the second file.
             const QString one = t.WriteCgns("extra-p1.cgns", {Flow("A"), Points("S")});
             const QString two = t.WriteCgns("extra-p2.cgns", {Flow("A"), Points("S"), Flow("C")});
             message = QString("Inconsistent zone or CFD field layout across partitions: C (%1).").arg(two);
             return KelvoFrameMap{{0, t.WriteLayout("extra.fvlayout", {one, two})}};
         }},
        {"a field at nodes in one partition and at cells in another",
         [](CKelvoSimulationSourcesTest &t, QString &message) {
             // Zone and field names agree here and only the field's location differs, which is
             // enough to refuse the selection.
             const QString one =
                 t.WriteCgns("field-p1.cgns", {Writer::WithField(Flow("A"), "Pressure", kVertex), Points("S")});
             const QString two =
                 t.WriteCgns("field-p2.cgns", {Writer::WithField(Flow("A"), "Pressure", kCellCenter), Points("S")});
             message = QString("Inconsistent zone or CFD field layout across partitions: A (%1).").arg(two);
             return KelvoFrameMap{{0, t.WriteLayout("field.fvlayout", {one, two})}};
         }},
        {"node sums differing by frame",
         [](CKelvoSimulationSourcesTest &t, QString &message) {
             // The partitions of a frame are added up before frames are compared: zone A has 8
             // nodes in the first frame and 8 + 8 = 16 in the second.
             const QString first = t.WriteCgns("sum-t1.cgns", {Flow("A"), Points("S")});
             const QString half = t.WriteCgns("sum-t2-p1.cgns", {Flow("A"), Points("S")});
             const QString other = t.WriteCgns("sum-t2-p2.cgns", {Flow("A"), Points("S")});
             const QString second = t.WriteLayout("sum-t2.fvlayout", {half, other});
             message = QString("Zone type, node count or CFD fields change between frames: A (%1).").arg(second);
             return KelvoFrameMap{{1, first}, {2, second}};
         }},
        {"a missing source",
         [](CKelvoSimulationSourcesTest &t, QString &message) {
             message = QString("CGNS source not found: %1").arg(t.Path("gone.cgns"));
             return KelvoFrameMap{{0, t.Path("gone.cgns")}};
         }},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString message;
        // The call writes the files and fills in the message, so it has to come before the load
        // and the comparison.
        const KelvoFrameMap sources = c.write(*this, message);
        const int before = m_pPrompts->Prompts().size();
        EXPECT_FALSE(Load(sources));
        // Exactly one prompt: the first disagreement ends the load instead of listing more.
        ASSERT_EQ(m_pPrompts->Prompts().size(), before + 1);
        EXPECT_EQ(Boxes().last(), "Analyze Error: " + message);
        ExpectUntouched();
    }
}

TEST_F(CKelvoSimulationSourcesTest, PartitionsSpreadingFieldsOverSolutionsAddTheirNodes)
{
    // Pressure is in the first solution and Density in "Second"; the other partition has them the
    // other way round, so the fields must be matched by name and not by solution.
    const QString one = WriteCgns(
        "sum-p1.cgns",
        {Writer::WithField(Writer::WithField(Flow("A"), "Pressure", kVertex), "Density", kVertex, "Second"),
         Points("S")});
    const Zone split =
        Writer::WithField(Writer::WithField(Flow("A"), "Density", kVertex), "Pressure", kVertex, "Second");
    const QString two = WriteCgns("sum-p2.cgns", {split, Points("S")});
    ASSERT_TRUE(Load({{0, WriteLayout("sum.fvlayout", {one, two})}})) << Boxes().join("\n").toStdString();
    EXPECT_TRUE(Boxes().isEmpty());
    // The two partitions of a zone make one block, not two.
    ASSERT_EQ(m_pSimulation->GetItemList(CUnsBlock::kItemType).size(), 1);
    // X, Y, Z and the two fields, at the nodes.
    for (const char *name : {"X", "Y", "Z", "Pressure", "Density"})
        EXPECT_NE(CVariableManager::Instance()->FindByName(m_nSimulationId, name, 1), -1) << name;
}

TEST_F(CKelvoSimulationSourcesTest, FramesBecomeTimesAndOnlyViewsWithoutATimeMoveToTheFirst)
{
    const qint64 otherView = kViewId + 1;
    CSimulationManager *simulations = CSimulationManager::Instance();
    simulations->AddSimulationToView(m_nSimulationId, otherView, kViewId);
    // This view gets its time before the load, while the scene's own view has none; that
    // difference is what the test is about.
    simulations->SetSimulationTime(otherView, m_nSimulationId, 200.0);
    const QString first = WriteCgns("wing-t100.cgns", {Flow("cfd-wing-l"), Points("STRUCT_Wing_L")});
    const QString second = WriteCgns("wing-t200.cgns", {Flow("cfd-wing-l"), Points("STRUCT_Wing_L")});
    ASSERT_TRUE(Load({{100, first}, {200, second}})) << Boxes().join("\n").toStdString();
    ASSERT_EQ(m_pSimulation->GetTimeCount(), 2);
    EXPECT_DOUBLE_EQ(m_pSimulation->GetTimeAt(1), 100.0);
    EXPECT_DOUBLE_EQ(m_pSimulation->GetTimeAt(2), 200.0);
    EXPECT_TRUE(m_pSimulation->IsSeries());
    // The view without a time goes to the first frame, 100, and the other keeps its 200 although
    // it is not the first.
    EXPECT_DOUBLE_EQ(simulations->GetSimulationTime(kViewId, m_nSimulationId, true), 100.0);
    EXPECT_DOUBLE_EQ(simulations->GetSimulationTime(otherView, m_nSimulationId, true), 200.0);
    EXPECT_EQ(m_pSimulation->GetStringList("StructuralSourceFiles", {}), (QStringList{first, second}));
    // The frame numbers are saved as text, in the same order as the files.
    EXPECT_EQ(m_pSimulation->GetStringList("StructuralSourceTimes", {}), (QStringList{"100", "200"}));
    // Without a simulation file the relative entries are the paths.
    EXPECT_EQ(m_pSimulation->GetStringList("StructuralSourceRelativeFiles", {}), (QStringList{first, second}));

    // The block's grid of each frame is the flow zone of that frame's file.
    const QVector<CItem *> blocks = m_pSimulation->GetItemList(CUnsBlock::kItemType);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks.first()->GetName(0), "cfd-wing-l");
    // Zones are read in name order: the structural one comes first.
    EXPECT_EQ(blocks.first()->GetSubId(), 2);
    // The handle disposes of the grid when the test ends; time 200 asks for the grid of the second
    // file.
    TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(m_nSimulationId, blocks.first()->GetId(), -1, 200.0));
    ASSERT_NE(grid.Get(), nullptr);
    EXPECT_EQ(grid->GetNodeCount(), 8);
    // The structural points follow the frames, paired with the block.
    const QVector<CItem *> points = m_pSimulation->GetItemList(CAeroPointsItem::kItemType);
    ASSERT_EQ(points.size(), 1);
    const auto *item = dynamic_cast<const CAeroPointsItem *>(points.first());
    ASSERT_NE(item, nullptr);
    // The name loses its STRUCT_ prefix and the underscore becomes a dash; apart from capitals,
    // "Wing-L" is then the end of "cfd-wing-l", the zone it is paired with.
    EXPECT_EQ(item->GetName(0), "Wing-L");
    EXPECT_EQ(item->GetParentId(), blocks.first()->GetId());
    EXPECT_EQ(item->GetString("PairedZoneName", ""), "cfd-wing-l");
    // There is one file for each frame in frame order, which matches the frame count of 2.
    EXPECT_EQ(item->GetModeFileList(), (QStringList{first, second}));
    EXPECT_EQ(item->GetFrameCount(), 2);
    // A fractional frame position still gives all three points of the zone.
    EXPECT_EQ(item->GetPointsAtFrame(0.5).size(), 3);
}

TEST_F(CKelvoSimulationSourcesTest, AnalyzingShowsTheWallFacesAndHidesTheOthers)
{
    ASSERT_TRUE(Load({{0, WriteCgns("case.cgns", {Flow("cfd-wing-l"), Points("STRUCT_Wing_L")})}}));
    // The load makes the items, and this call then sets up the selectables looked at below, so the
    // order cannot be turned round.
    ASSERT_TRUE(m_pSimulation->AnalyzeSources(true, true));
    const auto *block = dynamic_cast<const CUnsBlock *>(m_pSimulation->GetItemList(CUnsBlock::kItemType).value(0));
    ASSERT_NE(block, nullptr);
    // Ids count from 1 in the order in which Flow() names the boundaries.
    ASSERT_EQ(block->GetBCIds(), (QVector<qint64>{1, 2}));
    struct SCase
    {
        qint64 bcId;
        const char *name;
        bool visible;
    };
    const SCase cases[] = {{1, "Wall", true}, {2, "inflow", false}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(block->GetString(QString("BC.%1.Name").arg(c.bcId), ""), c.name);
        const QVector<ISelectable *> faces = block->GetBCSelectables(kViewId, c.bcId);
        // Each boundary has a single selectable in the view, so first() is the whole of it.
        ASSERT_EQ(faces.size(), 1);
        const auto *face = dynamic_cast<const CSelectable *>(faces.first());
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->IsVisible(false), c.visible);
        // The faces hang below the block's own selectable in the same view, not beside it.
        EXPECT_EQ(face->GetParent(), block->GetMainSelectable(kViewId));
    }
    const CItem *points = m_pSimulation->GetItemList(CAeroPointsItem::kItemType).value(0);
    ASSERT_NE(points, nullptr);
    const auto *cloud = dynamic_cast<const CSelectable *>(points->GetMainSelectable(kViewId));
    ASSERT_NE(cloud, nullptr);
    // The structural points are shown too; of what is checked here, only the non-wall face starts
    // hidden.
    EXPECT_TRUE(cloud->IsVisible(false));
}
} // namespace
