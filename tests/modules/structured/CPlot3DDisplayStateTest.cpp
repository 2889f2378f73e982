// The display records of blocks and the display state of a structured
// simulation's view, on blocks made without grid files.
#include "modules/structured/model/CPlot3DDisplayState.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/core/ManagerReset.h"

#include <QDataStream>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace
{
// Checks the bytes and JSON a block writes for its display, and the larger state written for a
// whole view, by saving or hand-writing records and restoring them. The fixture puts a fresh
// simulation into view 1, and results are read back mostly through the selectable manager, so a
// test sees which objects really survived. Hand-written records rely on the field order the model
// reads, so a change of format has to be repeated here.
constexpr qint64 kViewId = 1;

class CPlot3DDisplayStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSimulation = new CPlot3DSimulation();
        CSimulationManager::Instance()->AddSimulation(m_pSimulation, kViewId);
    }
    // The simulation was handed to the manager and is not deleted here; m_pSimulation must not be
    // used after the reset.
    void TearDown() override { ResetSimulationManager(); }

    // Makes a block from its dimensions alone, with no grid name. CreateBlockItem returns an id,
    // so the object is looked up again, and the item behind that id must be a CBlock.
    CBlock *AddBlock(const IVector3D &dims)
    {
        const qint64 id = m_pSimulation->CreateBlockItem(QString(), 0, dims);
        auto *block = dynamic_cast<CBlock *>(m_pSimulation->FindItem(id, -1));
        block->CreateSelectables(kViewId);
        return block;
    }

    // Keeps the manager's order, so tests may index the result. Requiring mask 1 as well as the
    // class leaves out boundary surfaces, which share the class but have mask 128.
    QVector<CSurfaceSelectable *> Surfaces(const CBlock &block) const
    {
        QVector<CSurfaceSelectable *> surfaces;
        for (ISelectable *selectable : CSelectableManager::Instance()->GetItemSelectables(
                 kViewId, m_pSimulation->GetSimulationId(), block.GetId(), 1)) {
            if (auto *surface = dynamic_cast<CSurfaceSelectable *>(selectable); surface && surface->GetMask() == 1)
                surfaces.append(surface);
        }
        return surfaces;
    }

    // Counts over the whole simulation, not one block; the tests pass 2 for coordinate surfaces
    // and 64 for streamlines.
    int Count(qint64 mask) const
    {
        return CSelectableManager::Instance()
            ->GetSelectablesByMask(kViewId, m_pSimulation->GetSimulationId(), mask, false)
            .size();
    }

    CPlot3DSimulation *m_pSimulation = nullptr;
};

// A block record holding one surface with the settings of a new surface,
// written by hand.
QByteArray SurfaceRecord(const IVector3D &saved, qint64 direction, const IVector3D &constIndices,
                         const IVector3D &start, const IVector3D &end)
{
    // The settings come from a temporary surface tied to no block, so these bytes follow whatever
    // the class currently writes.
    const QByteArray settings = CSurfaceSelectable(1, -1, kViewId, -1, 0, false).SaveDisplaySettings();
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    // The order is the block's dimensions at saving time, a count of zero, the number of surfaces,
    // then the surface's direction. The qint64 casts matter: a plain int would be streamed as four
    // bytes instead of eight and shift the rest.
    out << saved.i << saved.j << saved.k << qint64(0) << qint64(1) << direction;
    for (const IVector3D &v : {constIndices, start, end})
        out << v.i << v.j << v.k;
    out << settings;
    return record;
}
} // namespace

TEST_F(CPlot3DDisplayStateTest, ASurfaceFollowsTheBlockWhenItsDimensionsChange)
{
    struct SCase
    {
        const char *name;
        IVector3D saved;
        IVector3D constIndices, start, end;
        IVector3D current;
        IVector3D constAfter, startAfter, endAfter;
    };
    // In the first row J 10 was the last plane, so position and range end move to 20 while the
    // start stays at 1. In the second, J 15 exceeds the new limit and becomes 10. In the third the
    // dimensions agree, so 0 and -4 show the lower limit alone: both become 1.
    const SCase cases[] = {
        {"grown, on the old last J", {3, 10, 3}, {1, 10, 1}, {1, 1, 1}, {3, 10, 3}, {3, 20, 3},
         {1, 20, 1}, {1, 1, 1}, {3, 20, 3}},
        {"shrunk below the saved J", {3, 20, 3}, {1, 15, 1}, {1, 1, 1}, {3, 20, 3}, {3, 10, 3},
         {1, 10, 1}, {1, 1, 1}, {3, 10, 3}},
        {"indices below 1", {3, 10, 3}, {1, 0, 1}, {0, -4, 1}, {3, 10, 3}, {3, 10, 3},
         {1, 1, 1}, {1, 1, 1}, {3, 10, 3}},
    };
    for (const SCase &c : cases) {
        // A new block for each row keeps surfaces restored by earlier rows out of the count.
        CBlock *block = AddBlock(c.current);
        ASSERT_TRUE(block->RestoreDisplayRecord(SurfaceRecord(c.saved, 1, c.constIndices, c.start, c.end), kViewId,
                                                -1))
            << c.name;
        const QVector<CSurfaceSelectable *> surfaces = Surfaces(*block);
        ASSERT_EQ(surfaces.size(), 1) << c.name;
        EXPECT_EQ(surfaces[0]->GetConstDirection(), 1) << c.name;
        EXPECT_TRUE(surfaces[0]->GetConstIndices().Equals(c.constAfter)) << c.name;
        EXPECT_TRUE(surfaces[0]->GetRangeStart().Equals(c.startAfter)) << c.name;
        EXPECT_TRUE(surfaces[0]->GetRangeEnd().Equals(c.endAfter)) << c.name;
    }
}

TEST_F(CPlot3DDisplayStateTest, ARefusedBlockRecordChangesNothing)
{
    CBlock *block = AddBlock({3, 4, 5});
    auto *kept = new CSurfaceSelectable(1, m_pSimulation->GetSimulationId(), kViewId, block->GetId(), 4, true);
    const QByteArray before = block->SaveDisplayRecord(kViewId);
    QByteArray hugeCount;
    // The fourth number is a count of 1000000000 with no bytes behind it. A reader that believed
    // it would loop or reserve memory for a billion entries.
    QDataStream(&hugeCount, QIODevice::WriteOnly) << qint64(3) << qint64(4) << qint64(5) << qint64(1000000000);
    // Directions run from 0 to 2, so 3 and -1 are the nearest wrong values. The record cut by
    // three bytes reads normally almost to its end, when part of it could already have been
    // applied.
    const struct
    {
        const char *name;
        QByteArray record;
    } cases[] = {
        {"direction 3", SurfaceRecord({3, 4, 5}, 3, {1, 1, 1}, {1, 1, 1}, {3, 4, 5})},
        {"negative direction", SurfaceRecord({3, 4, 5}, -1, {1, 1, 1}, {1, 1, 1}, {3, 4, 5})},
        {"count beyond the bytes", hugeCount},
        {"cut short", before.left(before.size() - 3)},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(block->RestoreDisplayRecord(c.record, kViewId, -1)) << c.name;
        // Equal pointers show that the surface was not deleted and made again; the saved bytes
        // compared next would reveal a changed setting.
        ASSERT_EQ(Surfaces(*block), QVector<CSurfaceSelectable *>{kept}) << c.name;
        EXPECT_EQ(block->SaveDisplayRecord(kViewId), before) << c.name;
    }
    // This record is intact, so it is view -1 that causes the refusal. Saving for that view gives
    // empty results.
    EXPECT_FALSE(block->RestoreDisplayRecord(before, -1, -1));
    EXPECT_TRUE(block->SaveDisplayRecord(-1).isEmpty());
    EXPECT_TRUE(block->SaveDisplayJson(-1).isEmpty());
}

TEST_F(CPlot3DDisplayStateTest, ABlockRecordMakesMissingSurfacesAndRemovesSurplusOnes)
{
    CBlock *source = AddBlock({4, 4, 4});
    for (const qint32 face : {0, 3, 5})
        new CSurfaceSelectable(1, m_pSimulation->GetSimulationId(), kViewId, source->GetId(), face, true);
    const QByteArray three = source->SaveDisplayRecord(kViewId);
    const QJsonObject threeJson = source->SaveDisplayJson(kViewId);

    // A record is not bound to the block that wrote it. This second block starts without surfaces,
    // so the restore has to make three.
    CBlock *target = AddBlock({4, 4, 4});
    ASSERT_TRUE(target->RestoreDisplayRecord(three, kViewId, -1));
    ASSERT_EQ(Surfaces(*target).size(), 3);
    // The second surface was made on face 3, which is direction 1 at the last J plane, here 4.
    EXPECT_EQ(Surfaces(*target)[1]->GetConstDirection(), 1);
    EXPECT_EQ(Surfaces(*target)[1]->GetConstIndex(1), 4);

    QJsonObject oneJson = threeJson;
    // toArray gives a copy, so the shortened array has to be inserted again. The entry left is
    // that of face 0, hence direction 0 below.
    QJsonArray surfaces = oneJson.value("surfaces").toArray();
    surfaces.removeLast();
    surfaces.removeLast();
    oneJson.insert("surfaces", surfaces);
    ASSERT_TRUE(target->RestoreDisplayJson(oneJson, kViewId, -1));
    ASSERT_EQ(Surfaces(*target).size(), 1);
    EXPECT_EQ(Surfaces(*target)[0]->GetConstDirection(), 0);
    // A missing key counts as an empty list, not as a wish to leave the surfaces alone.
    oneJson.remove("surfaces");
    ASSERT_TRUE(target->RestoreDisplayJson(oneJson, kViewId, -1));
    EXPECT_TRUE(Surfaces(*target).isEmpty());
}

TEST_F(CPlot3DDisplayStateTest, ARoundTripChangesNothing)
{
    CBlock *block = AddBlock({4, 3, 2});
    new CSurfaceSelectable(1, m_pSimulation->GetSimulationId(), kViewId, block->GetId(), 4, true);
    m_pSimulation->CreateCoordinateSurface(kViewId, false);
    m_pSimulation->CreateStreamline(kViewId, false);
    m_pSimulation->CreateExtremePoint(kViewId, false);
    const QByteArray state = m_pSimulation->SaveDisplayState(kViewId);
    // The list holds pointers, so equality after the restore means the same objects in the same
    // order, not new ones that look alike.
    const QVector<ISelectable *> before =
        CSelectableManager::Instance()->GetSelectableList(kViewId, m_pSimulation->GetSimulationId());

    ASSERT_TRUE(m_pSimulation->RestoreDisplayState(state, kViewId, -1));
    EXPECT_EQ(CSelectableManager::Instance()->GetSelectableList(kViewId, m_pSimulation->GetSimulationId()), before);
    EXPECT_EQ(m_pSimulation->SaveDisplayState(kViewId), state);
    // An empty state is accepted and changes nothing, whereas a truncated one is refused.
    EXPECT_TRUE(m_pSimulation->RestoreDisplayState(QByteArray(), kViewId, -1));
    EXPECT_EQ(CSelectableManager::Instance()->GetSelectableList(kViewId, m_pSimulation->GetSimulationId()), before);

    // For view -1 the stored bytes come back unchanged instead of being gathered from selectables.
    m_pSimulation->SetSavedDisplay("snapshot");
    EXPECT_EQ(m_pSimulation->SaveDisplayState(-1), QByteArray("snapshot"));
}

TEST_F(CPlot3DDisplayStateTest, StreamlinesStayUnlessTheRecordListsThem)
{
    // Four zero counts end after the extreme points; the fifth, appended to a copy, counts
    // streamlines. A missing count leaves streamlines alone, while a count of zero removes them.
    QByteArray fourParts;
    QDataStream(&fourParts, QIODevice::WriteOnly) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    QByteArray noStreamlines = fourParts;
    QDataStream(&noStreamlines, QIODevice::Append) << qint64(0);
    const struct
    {
        const char *name;
        QByteArray record;
        int streamlines;
    } cases[] = {
        {"ending after the extreme points", fourParts, 1},
        {"with no streamline", noStreamlines, 0},
    };
    for (const auto &c : cases) {
        // The first row leaves its streamline for the second; this check lets either row run
        // alone.
        if (Count(64) == 0)
            m_pSimulation->CreateStreamline(kViewId, false);
        ASSERT_TRUE(m_pSimulation->RestoreDisplayState(c.record, kViewId, -1)) << c.name;
        EXPECT_EQ(Count(64), c.streamlines) << c.name;
    }
}

TEST_F(CPlot3DDisplayStateTest, ADamagedStateChangesNothing)
{
    m_pSimulation->CreateCoordinateSurface(kViewId, false);
    const QByteArray state = m_pSimulation->SaveDisplayState(kViewId);
    QByteArray hugeCount;
    // No blocks, then a count of 2000000000 at which the bytes end.
    QDataStream(&hugeCount, QIODevice::WriteOnly) << qint64(0) << qint64(2000000000);
    for (const QByteArray &damaged : {state.left(state.size() - 5), hugeCount}) {
        EXPECT_FALSE(m_pSimulation->RestoreDisplayState(damaged, kViewId, -1));
        EXPECT_EQ(Count(2), 1);
    }
}

TEST_F(CPlot3DDisplayStateTest, AStoredPlaneValueOutsideItsRangeComesBackClamped)
{
    const qint64 serial = m_pSimulation->CreateCoordinateSurface(kViewId, false);
    auto *surface = dynamic_cast<CCoordinateSurfaceSelectable *>(
        CSelectableManager::Instance()->FindSelectable(kViewId, -1, serial));
    ASSERT_NE(surface, nullptr);
    // The value 5 is set before the range is narrowed to 0 to 2, so the two disagree when the
    // state is saved.
    surface->GetIntersector()->SetPlane(DVector3D{1.0, 0.0, 0.0}, 5.0);
    surface->GetIntersector()->SetPlaneRange({0.0, 2.0});
    ASSERT_TRUE(m_pSimulation->RestoreDisplayState(m_pSimulation->SaveDisplayState(kViewId), kViewId, -1));
    EXPECT_EQ(Count(2), 1);
    // The value 5 is brought down to the upper limit 2. Reading it through the old pointer relies
    // on the restore reusing the object.
    EXPECT_DOUBLE_EQ(surface->GetIntersector()->GetValue(), 2.0);
}

TEST_F(CPlot3DDisplayStateTest, UndoDeletesGeometryAddedSinceAndAFileKeepsIt)
{
    AddBlock({2, 2, 2});
    // Taken while there is no item of type 1, so one found later was added since.
    const QByteArray before = m_pSimulation->SaveDisplayState(kViewId);
    const struct
    {
        const char *name;
        bool undo;
        int kept;
    } cases[] = {
        {"restored from a file", false, 1},
        {"undone", true, 0},
    };
    // The rows share one item: the file restore keeps it, then undo finds and deletes it. Both get
    // the same bytes, so the difference lies in the function called.
    for (const auto &c : cases) {
        if (m_pSimulation->GetItemList(1).isEmpty())
            m_pSimulation->CreateItem(1, -1, true, -1, -1, 0);
        ASSERT_EQ(m_pSimulation->GetItemList(1).size(), 1) << c.name;
        ASSERT_TRUE(c.undo ? m_pSimulation->RestoreDisplayStateNow(before, kViewId)
                           : m_pSimulation->RestoreDisplayState(before, kViewId, -1))
            << c.name;
        EXPECT_EQ(m_pSimulation->GetItemList(1).size(), c.kept) << c.name;
        EXPECT_EQ(m_pSimulation->HasGeometryItems(), c.kept > 0) << c.name;
    }
}
