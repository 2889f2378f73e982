// Item-panel rows dropped on the solver dock's output scope and log
// parameter tables, sorted into the lists the tables' adders take.
#include "modules/frisa/docks/solver/SolverScopeDrop.h"

#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/modules/frisa/DragRecordBytes.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The sorter is told this id as the current simulation. A record carrying 78 instead is refused
// whole in the second test, even though its one row is well formed.
constexpr qint64 kSimulation = 77;
constexpr qint64 kView = 3;
// Rows with these masks name whole items, so the id is enough and their serial is 0 in the cases
// below.
constexpr qint64 kZone = 128, kBody = 256, kFormation = 512, kIntegrator = 2048;
// Rows with these masks name a part of an item. The record holds no index range for them, so the
// serial has to lead to the living selectable that knows it.
constexpr qint64 kSurface = 1, kEnvelope = 8, kBC = 16;

class SolverScopeDropTest : public ::testing::Test
{
protected:
    // Because the three share one item id, a sort that went by id could not tell them apart. They
    // are fixture members so that they stay alive, and can be found by serial, while a record is
    // sorted.
    void SetUp() override
    {
        // A boundary face standing at J = 5 over (1, 1, 1) - (9, 1, 7), a
        // K surface and an envelope, all of item 40.
        m_BC = std::make_unique<CSurfaceSelectable>(kBC, kSimulation, kView, 40, 1, 5, IVector3D{1, 1, 1},
                                                    IVector3D{9, 1, 7}, true);
        m_Surface = std::make_unique<CSurfaceSelectable>(kSurface, kSimulation, kView, 40, 2, 5, IVector3D{1, 1, 5},
                                                         IVector3D{10, 20, 5}, true);
        m_Envelope = std::make_unique<CFrisaEnvelopeSelectable>(kEnvelope, kSimulation, kView, 40, IVector3D{2, 3, 4},
                                                                IVector3D{6, 7, 8}, 0, true);
    }

    // Packs the rows into a record and sorts it as a drop on the given table. The three lists run
    // in parallel, one entry per row; the default marker of -1 is one the sorter accepts, while 0
    // is refused in the second test.
    SSolverScopeDrop Drop(qint64 table, const QVector<qint64> &ids, const QVector<qint64> &masks,
                          const QVector<qint64> &serials, qint64 marker = -1, qint64 simulation = kSimulation)
    {
        const auto data = DragRecordData(DragRecordBytes(marker, kView, simulation, ids, masks, &serials));
        return SortSolverScopeDrop(table, data.get(), kSimulation);
    }

    std::unique_ptr<CSurfaceSelectable> m_BC;
    std::unique_ptr<CSurfaceSelectable> m_Surface;
    std::unique_ptr<CFrisaEnvelopeSelectable> m_Envelope;
};

TEST_F(SolverScopeDropTest, RowsAreSortedByKindForEachTable)
{
    const qint64 bc = m_BC->GetSerial();
    const qint64 surface = m_Surface->GetSerial();
    const qint64 envelope = m_Envelope->GetSerial();
    // A serial far beyond the three in use, for a row whose selectable is no longer there. Such a
    // row is dropped, and the rest of the record is still handed on.
    const qint64 gone = envelope + 1000;
    const struct {
        const char *name;
        qint64 table;
        QVector<qint64> ids, masks, serials;
        // Table 8 fills logScopes and takes whole items and integrators; table 6 fills items and
        // ranged and leaves integrators out. Ranged rows dropped on table 8 end up in no list.
        QVector<qint64> logScopes, items, ranged;
        // Both run parallel to ranged. The face is built from (1, 1, 1) to (9, 1, 7) with constant
        // index 5 in J, so J is replaced at both ends and (1, 5, 1) to (9, 5, 7) is expected; the
        // surface and the envelope keep their corners.
        QVector<IVector3D> starts, ends;
    } cases[] = {
        {"whole items on the log table",
         8,
         {1, 2, 3, 4},
         {kZone, kZone, kBody, kFormation},
         {0, 0, 0, 0},
         {1, 2, 3, 4},
         {},
         {},
         {},
         {}},
        {"whole items on the output table",
         6,
         {1, 2, 3, 4},
         {kZone, kZone, kBody, kFormation},
         {0, 0, 0, 0},
         {},
         {1, 2, 3, 4},
         {},
         {},
         {}},
        {"an integrator on the output table", 6, {9}, {kIntegrator}, {0}, {}, {}, {}, {}, {}},
        {"an integrator on the log table", 8, {9}, {kIntegrator}, {0}, {9}, {}, {}, {}, {}},
        {"a face at its constant index", 6, {40}, {kBC}, {bc}, {}, {}, {40}, {{1, 5, 1}}, {{9, 5, 7}}},
        {"a surface and an envelope",
         6,
         {40, 40},
         {kSurface, kEnvelope},
         {surface, envelope},
         {},
         {},
         {40, 40},
         {{1, 1, 5}, {2, 3, 4}},
         {{10, 20, 5}, {6, 7, 8}}},
        {"ranges on the log table", 8, {40, 40}, {kSurface, kBC}, {surface, bc}, {}, {}, {}, {}, {}},
        {"a gone selectable and other masks", 6, {40, 5, 6}, {kBC, 64, 4}, {gone, 0, 0}, {}, {}, {}, {}, {}},
        {"a mask that names another kind", 6, {40}, {kEnvelope}, {bc}, {}, {}, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SSolverScopeDrop drop = Drop(c.table, c.ids, c.masks, c.serials);
        // A readable record from the right source is handed on even if each of its rows was
        // skipped, so empty lists alone do not mean a refusal.
        EXPECT_TRUE(drop.handOn);
        EXPECT_EQ(drop.logScopes, c.logScopes);
        EXPECT_EQ(drop.items, c.items);
        EXPECT_EQ(drop.rangedItems, c.ranged);
        EXPECT_EQ(drop.starts, c.starts);
        EXPECT_EQ(drop.ends, c.ends);
    }
}

TEST_F(SolverScopeDropTest, NothingIsHandedOnForAnotherSourceTableOrARecordThatCannotBeRead)
{
    // Valid as it stands on tables 6 and 8, so the cases that reuse it fail for one reason each:
    // the table number 5, or the three bytes cut from its end.
    const QByteArray good = DragRecordBytes(-1, kView, kSimulation, {1, 2}, {kZone, kZone});
    // One serial against two ids; the lists no longer match row by row, and the whole record is
    // refused rather than read as far as it goes.
    const QVector<qint64> oneSerial{1000};
    const struct {
        const char *name;
        qint64 table;
        QByteArray bytes;
    } cases[] = {
        {"another table", 5, good},
        {"the zone dock's kind", 6, DragRecordBytes(0, kView, kSimulation, {1}, {kZone})},
        {"another simulation", 8, DragRecordBytes(-1, kView, kSimulation + 1, {1}, {kZone})},
        {"a truncated record", 8, good.left(good.size() - 3)},
        {"unequal lists", 6, DragRecordBytes(-1, kView, kSimulation, {1, 2}, {kZone}, &oneSerial)},
        {"no rows", 8, DragRecordBytes(-1, kView, kSimulation, {}, {})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = DragRecordData(c.bytes);
        const SSolverScopeDrop drop = SortSolverScopeDrop(c.table, data.get(), kSimulation);
        EXPECT_FALSE(drop.handOn);
        // A refusal must leave the lists empty too, so that no half-sorted rows reach a caller.
        EXPECT_TRUE(drop.logScopes.isEmpty() && drop.items.isEmpty() && drop.rangedItems.isEmpty());
    }
    // Null data and data without a drag record are refused like a broken record.
    EXPECT_FALSE(SortSolverScopeDrop(6, nullptr, kSimulation).handOn);
    QMimeData text;
    text.setText("1 2 3");
    EXPECT_FALSE(SortSolverScopeDrop(6, &text, kSimulation).handOn);
}
} // namespace
