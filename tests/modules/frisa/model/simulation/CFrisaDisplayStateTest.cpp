// The Frisa view display state record: what it writes, what a restore
// reuses, makes and removes, and the records it refuses.
#include "modules/frisa/model/simulation/CFrisaDisplayState.h"

#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/display/ViewSelectables.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "support/CapturedMessages.h"
#include "support/core/ManagerReset.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QDataStream>

#include <gtest/gtest.h>

namespace
{
constexpr qint64 kViewId = 1;

// A zone that counts the display records it is asked to apply.
class CCountingZone : public CZone
{
public:
    // Counts the call and then passes it on, so the zone still restores as usual and a count of 0
    // means that the simulation did not ask at all.
    bool RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version) override
    {
        ++m_nRestores;
        return CZone::RestoreDisplayRecord(record, viewId, version);
    }
    int m_nRestores = 0;
};

class CFrisaDisplayStateTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    void TearDown() override { ResetSimulationManager(); }

    // The serials come in the order in which the view lists its selectables. Comparing two such
    // lists therefore checks identity and order: a selectable that was deleted and remade would
    // show up with another serial.
    QVector<qint64> Serials(qint64 mask) const
    {
        QVector<qint64> serials;
        for (const ISelectable *s : ViewSelectables::OfMask(*m_pSimulation, kViewId, mask))
            serials.append(s->GetSerial());
        return serials;
    }
    void MakeStreamlines(int count)
    {
        for (int n = 0; n < count; ++n)
            m_pSimulation->CreateStreamline(kViewId, false);
    }
    CCoordinateSurfaceSelectable *MakePlane()
    {
        return new CCoordinateSurfaceSelectable(CFrisaDisplayState::kCoordinateSurfaceMask,
                                                m_pSimulation->GetSimulationId(), kViewId, -1, true);
    }
    bool Restore(const QByteArray &record) { return m_pSimulation->RestoreDisplayState(record, kViewId, -1.0); }

    CFrisaTestSimulation *m_pSimulation = nullptr;
};

TEST_F(CFrisaDisplayStateTest, NoViewGivesTheFileBytesAndAnEmptyViewFiveZeroCounts)
{
    // With -1 for the view there is no live display to record, so the bytes set by SetSavedDisplay
    // come back unchanged, whether empty or not.
    for (const QByteArray &kept : {QByteArray(), QByteArray("kept display")}) {
        m_pSimulation->SetSavedDisplay(kept);
        EXPECT_EQ(m_pSimulation->SaveDisplayState(-1), kept);
    }
    QByteArray zeros;
    QDataStream out(&zeros, QIODevice::WriteOnly);
    // The cast fixes the width: five qint64 zeros are 40 bytes, while a plain int 0 would stream
    // only four bytes for each count.
    for (int n = 0; n < 5; ++n)
        out << qint64(0);
    EXPECT_EQ(m_pSimulation->SaveDisplayState(kViewId), zeros);
    // A record without any bytes is accepted as nothing to restore, unlike a record whose counts
    // are bad.
    EXPECT_TRUE(Restore(QByteArray()));
}

TEST_F(CFrisaDisplayStateTest, TheUnchangedViewReappliesNothingAndKeepsEverySelectable)
{
    auto *zone = new CCountingZone();
    zone->SetDimensions(IVector3D{5, 5, 5});
    m_pSimulation->Add(zone, "wing");
    zone->AddBC(0, 0, false);
    zone->CreateSelectables(kViewId);
    MakePlane();
    MakeStreamlines(2);
    const QVector<qint64> planes = Serials(CFrisaDisplayState::kCoordinateSurfaceMask);
    const QVector<qint64> streamlines = Serials(CFrisaDisplayState::kStreamlineMask);
    // The record is taken after the serials and directly before the restore, so it describes
    // exactly the present view and leaves the restore nothing to change.
    const QByteArray record = m_pSimulation->SaveDisplayState(kViewId);

    EXPECT_TRUE(Restore(record));
    // The zone's part of the record equals what the zone would save now, so the restore skips it
    // instead of applying it again.
    EXPECT_EQ(zone->m_nRestores, 0);
    EXPECT_EQ(Serials(CFrisaDisplayState::kCoordinateSurfaceMask), planes);
    EXPECT_EQ(Serials(CFrisaDisplayState::kStreamlineMask), streamlines);
    EXPECT_EQ(m_pSimulation->SaveDisplayState(kViewId), record);
}

TEST_F(CFrisaDisplayStateTest, StreamlinesAreReusedMadeAndRemovedToMatchTheRecord)
{
    struct Case {
        int before;
        int kept;
    };
    MakeStreamlines(2);
    const QByteArray two = m_pSimulation->SaveDisplayState(kViewId);
    // The record holds two streamlines. Starting from 3, the first two stay and the third goes;
    // from 0, both are made; from 1, that one stays and one is made.
    for (const Case &c : {Case{3, 2}, Case{0, 0}, Case{1, 1}}) {
        // Serials returns its own vector, so removing selectables inside the loop does not disturb
        // the iteration. Clearing first makes the number before the restore exactly c.before.
        for (const qint64 serial : Serials(CFrisaDisplayState::kStreamlineMask))
            CSelectableManager::Instance()->RemoveSelectable(
                CSelectableManager::Instance()->FindSelectable(kViewId, -1, serial), true);
        MakeStreamlines(c.before);
        const QVector<qint64> before = Serials(CFrisaDisplayState::kStreamlineMask);
        ASSERT_TRUE(Restore(two));
        const QVector<qint64> after = Serials(CFrisaDisplayState::kStreamlineMask);
        ASSERT_EQ(after.size(), 2) << c.before;
        // Only the reused front part is compared. With kept at 0 both sides are empty, and the
        // size check alone decides the case.
        EXPECT_EQ(after.mid(0, c.kept), before.mid(0, c.kept)) << c.before;
    }
}

TEST_F(CFrisaDisplayStateTest, APlaneValueOutsideItsSavedRangeIsClampedIntoIt)
{
    CPlaneIntersector *plane = MakePlane()->GetIntersector();
    plane->SetPlane(DVector3D{0.1, 0.2, 0.3}, 2.0);
    plane->SetPlaneRange({0.0, 1.0});
    // The value 2.0 is set once more now that the range 0 to 1 is in place, so the test does not
    // depend on what setting the range did to the earlier value.
    plane->SetPlane(plane->GetNormal(), 2.0);
    const QByteArray record = m_pSimulation->SaveDisplayState(kViewId);
    // Moves the plane to other values, so that the normal and the value checked below can only
    // have come from the record.
    plane->SetPlane(DVector3D{1, 0, 0}, 0.5);

    ASSERT_TRUE(Restore(record));
    // The requested 2.0 lies above the range 0 to 1 and ends at the upper bound, 1.0.
    EXPECT_DOUBLE_EQ(plane->GetValue(), 1.0);
    // The normal passes through single precision, so 0.1 returns as about 0.1000000015. That is
    // too far from the double 0.1 for EXPECT_DOUBLE_EQ, hence the float literal.
    EXPECT_DOUBLE_EQ(plane->GetNormal().x, double(0.1f));
}

TEST_F(CFrisaDisplayStateTest, ABadCountOrACutEntryIsRefusedBeforeAnythingChanges)
{
    MakeStreamlines(1);
    const QByteArray one = m_pSimulation->SaveDisplayState(kViewId);
    // The record knows one streamline and the view now has three, so a restore that went ahead,
    // even partly, would show as a changed serial list.
    MakeStreamlines(2);
    const QVector<qint64> three = Serials(CFrisaDisplayState::kStreamlineMask);
    // The names stand in the order in which the counts are written, because the loop uses one
    // index for both the bad count and the name expected in the message.
    const char *const sections[] = {"items", "coordinate surfaces", "streamlines", "isosurfaces", "extreme points"};
    for (int section = 0; section < 5; ++section) {
        QByteArray record;
        QDataStream out(&record, QIODevice::WriteOnly);
        for (int n = 0; n < 5; ++n)
            out << qint64(n == section ? -1 : 0);
        // A new capture for each section keeps a message from an earlier pass from satisfying this
        // one.
        CCapturedMessages messages;
        EXPECT_FALSE(Restore(record)) << sections[section];
        EXPECT_TRUE(messages.AnyContains(QString("Failed to load Frisa display section count: ") + sections[section]))
            << messages.Warnings().join('\n').toStdString();
        EXPECT_EQ(Serials(CFrisaDisplayState::kStreamlineMask), three) << sections[section];
    }
    CCapturedMessages messages;
    // Cut inside the streamline's settings, before the last two counts.
    EXPECT_FALSE(Restore(one.left(one.size() - 18)));
    EXPECT_TRUE(messages.AnyContains("Failed to read Frisa streamline display record"));
    EXPECT_EQ(Serials(CFrisaDisplayState::kStreamlineMask), three);
}
} // namespace
