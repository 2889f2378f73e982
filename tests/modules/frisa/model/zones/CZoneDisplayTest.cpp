// The zone's display records: the BC, envelope and surface selectables a
// restore keeps, drops and makes, and the surface indices it moves.
#include "modules/frisa/model/zones/CZoneDisplay.h"

#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QDataStream>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace
{
// Checks what a zone's display state looks like after it is saved, changed and restored, in both
// the binary record and the JSON form. The fixture builds one 10 x 10 x 10 zone with two BCs, and
// the tests read the result back from the shared selectable manager rather than from the zone.
// Most tests save first, then disturb the zone or its selectables, then restore and compare. The
// order matters, because a restore right after a save would pass without doing anything.
constexpr qint64 kViewId = 1;

class CZoneDisplayTest : public ::testing::Test
{
protected:
    // The BCs are added with false as the last argument and CreateSelectables follows, so both
    // have a patch before a test calls Patch(). Several tests use that pointer without a null
    // check.
    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_pZone = new CZone();
        m_pZone->SetDimensions(IVector3D{10, 10, 10});
        m_pSimulation->Add(m_pZone, QStringLiteral("wing"));
        m_nWall = m_pZone->AddBC(0, 0, false);
        m_nFarfield = m_pZone->AddBC(1, 3, false);
        m_pZone->CreateSelectables(kViewId);
    }
    void TearDown() override { ResetSimulationManager(); }

    QVector<ISelectable *> Own(qint64 mask) const
    {
        QVector<ISelectable *> own;
        for (ISelectable *s : CSelectableManager::Instance()->GetItemSelectables(
                 kViewId, m_pSimulation->GetSimulationId(), m_pZone->GetId(), mask)) {
            // The exact comparison drops whatever the lookup returns with a mask other than the
            // one asked for, so the counts in the tests cover one kind of selectable.
            if (s->GetMask() == mask)
                own.append(s);
        }
        return own;
    }
    // Gives null when the BC has no patch, which one test uses to prove that a patch is gone.
    CFrisaBCSelectable *Patch(qint64 bcId) const
    {
        for (ISelectable *s : Own(CZone::kBCMask)) {
            auto *bc = dynamic_cast<CFrisaBCSelectable *>(s);
            if (bc && bc->GetBCId() == bcId)
                return bc;
        }
        return nullptr;
    }
    CSurfaceSelectable *AddSurface(qint64 constI)
    {
        auto *surface = new CSurfaceSelectable(CZoneDisplay::kSurfaceMask, m_pSimulation->GetSimulationId(), kViewId,
                                               m_pZone->GetId(), 0, constI, IVector3D{constI, 1, 1},
                                               IVector3D{constI, 10, 10}, true);
        return surface;
    }
    QVector<CSurfaceSelectable *> Surfaces() const
    {
        QVector<CSurfaceSelectable *> list;
        for (ISelectable *s : Own(CZoneDisplay::kSurfaceMask))
            list.append(dynamic_cast<CSurfaceSelectable *>(s));
        return list;
    }

    CFrisaTestSimulation *m_pSimulation = nullptr;
    CZone *m_pZone = nullptr;
    qint64 m_nWall = -1;
    qint64 m_nFarfield = -1;
};

// The record and JSON passed to the restores come from the valid view, so the refusal is due to
// the view id -1 and not to the data.
TEST_F(CZoneDisplayTest, NoViewGivesEmptyRecordsAndRefusesToRestore)
{
    EXPECT_TRUE(m_pZone->SaveDisplayRecord(-1).isEmpty());
    EXPECT_TRUE(m_pZone->SaveDisplayJson(-1).isEmpty());
    const QByteArray record = m_pZone->SaveDisplayRecord(kViewId);
    EXPECT_FALSE(m_pZone->RestoreDisplayRecord(record, -1, -1.0));
    EXPECT_FALSE(m_pZone->RestoreDisplayJson(m_pZone->SaveDisplayJson(kViewId), -1, -1.0));
}

TEST_F(CZoneDisplayTest, BothFormsBringBackAHiddenPatch)
{
    for (const bool json : {false, true}) {
        Patch(m_nWall)->SetVisible(false, true);
        const QByteArray record = m_pZone->SaveDisplayRecord(kViewId);
        const QJsonObject object = m_pZone->SaveDisplayJson(kViewId);
        // Showing the wall again after both saves means that it can be hidden below only if the
        // restore did it. The farfield patch stays visible throughout and shows that the restore
        // does not hide everything.
        Patch(m_nWall)->SetVisible(true, true);
        EXPECT_TRUE(json ? m_pZone->RestoreDisplayJson(object, kViewId, 1.0)
                         : m_pZone->RestoreDisplayRecord(record, kViewId, -1.0));
        EXPECT_FALSE(Patch(m_nWall)->IsVisible(false)) << json;
        EXPECT_TRUE(Patch(m_nFarfield)->IsVisible(false)) << json;
    }
}

TEST_F(CZoneDisplayTest, ADeletedBCIsSkippedAndANewOneLosesItsPatch)
{
    Patch(m_nFarfield)->SetVisible(false, true);
    const QByteArray record = m_pZone->SaveDisplayRecord(kViewId);
    m_pZone->RemoveBC(m_nWall);
    const qint64 added = m_pZone->AddBC(4, 0, true);
    // The new BC must not reuse the wall's id. If it did, the wall's stored entry would match it
    // and its patch would be kept, which is not the case meant here.
    ASSERT_NE(added, m_nWall);
    ASSERT_NE(Patch(added), nullptr);
    Patch(m_nFarfield)->SetVisible(true, true);

    EXPECT_TRUE(m_pZone->RestoreDisplayRecord(record, kViewId, -1.0));
    EXPECT_FALSE(Patch(m_nFarfield)->IsVisible(false));
    EXPECT_EQ(Patch(added), nullptr);
    // Of the wall, the farfield and the added BC, the farfield alone is both in the record and
    // still in the zone.
    EXPECT_EQ(Own(CZone::kBCMask).size(), 1);
}

TEST_F(CZoneDisplayTest, MissingJsonListsRemoveTheirSelectablesAndLeaveTheFaces)
{
    AddSurface(3);
    QJsonObject object = m_pZone->SaveDisplayJson(kViewId);
    // Counted before the first restore, since the faces are expected to keep this number while the
    // other two kinds drop to 0.
    const int faces = Own(CZone::kFaceMask).size();
    struct Case {
        const char *key;
        qint64 mask;
    };
    for (const Case &c :
         {Case{"bcs", CZone::kBCMask}, Case{"surfaces", CZoneDisplay::kSurfaceMask}, Case{"faces", CZone::kFaceMask}}) {
        // The removals add up: the second pass lacks "bcs" and "surfaces", the third all three
        // lists. Each restore must still return true.
        object.remove(c.key);
        EXPECT_TRUE(m_pZone->RestoreDisplayJson(object, kViewId, 1.0)) << c.key;
        EXPECT_EQ(Own(c.mask).size(), c.mask == CZone::kFaceMask ? faces : 0) << c.key;
    }
}

TEST_F(CZoneDisplayTest, SurfacesFollowAGrownOrShrunkZone)
{
    struct Case {
        qint64 from, to, storedI, storedEndJ;
        qint64 wantI, wantEndJ;
    };
    const Case cases[] = {
        {10, 20, 10, 10, 20, 20}, // on the last index: follows it
        {10, 20, 5, 7, 5, 7},     // inside: stays
        {20, 10, 15, 15, 10, 10}, // beyond the new size: capped
    };
    for (const Case &c : cases) {
        m_pZone->SetDimensions(IVector3D{c.from, c.from, c.from});
        // Without this the surface of the case before would be saved too, and the restore would
        // leave two where one is expected. Surfaces() returns its own list, so removing while
        // looping is fine.
        for (CSurfaceSelectable *surface : Surfaces())
            CSelectableManager::Instance()->RemoveSelectable(surface, true);
        CSurfaceSelectable *surface = AddSurface(c.storedI);
        surface->SetRangeEnd(IVector3D{c.storedI, c.storedEndJ, c.from});
        const QByteArray record = m_pZone->SaveDisplayRecord(kViewId);
        m_pZone->SetDimensions(IVector3D{c.to, c.to, c.to});
        ASSERT_TRUE(m_pZone->RestoreDisplayRecord(record, kViewId, -1.0));
        ASSERT_EQ(Surfaces().size(), 1);
        EXPECT_EQ(Surfaces()[0]->GetConstIndices().i, c.wantI) << c.from << " " << c.storedI;
        EXPECT_EQ(Surfaces()[0]->GetRangeEnd().j, c.wantEndJ) << c.from << " " << c.storedI;
    }
}

TEST_F(CZoneDisplayTest, ThreeStoredSurfacesRedefineThreeOfFiveAndDeleteTwo)
{
    for (const qint64 i : {2, 3, 4})
        AddSurface(i);
    const QByteArray record = m_pZone->SaveDisplayRecord(kViewId);
    const QJsonObject object = m_pZone->SaveDisplayJson(kViewId);
    for (const bool json : {false, true}) {
        for (CSurfaceSelectable *surface : Surfaces())
            surface->SetConstIndices(IVector3D{9, 9, 9});
        // Taken before surfaces 7 and 8 are added, so it holds the three objects that should
        // survive.
        const QVector<CSurfaceSelectable *> kept = Surfaces();
        AddSurface(7);
        AddSurface(8);
        ASSERT_TRUE(json ? m_pZone->RestoreDisplayJson(object, kViewId, 1.0)
                         : m_pZone->RestoreDisplayRecord(record, kViewId, -1.0));
        const QVector<CSurfaceSelectable *> now = Surfaces();
        ASSERT_EQ(now.size(), 3) << json;
        // Compares pointers, not contents: the restore has to redefine the same three objects in
        // place, from I = 9 back to 2, 3 and 4, and delete the two added after them.
        EXPECT_EQ(now, kept) << json;
        EXPECT_EQ(now[0]->GetConstIndices().i, 2);
        EXPECT_EQ(now[2]->GetConstIndices().i, 4);
    }
}

TEST_F(CZoneDisplayTest, ADamagedRecordOrABadDirectionChangesNothing)
{
    AddSurface(3);
    Patch(m_nWall)->SetVisible(false, true);
    const QByteArray record = m_pZone->SaveDisplayRecord(kViewId);
    QJsonObject object = m_pZone->SaveDisplayJson(kViewId);
    QJsonArray surfaces = object.value("surfaces").toArray();
    QJsonObject surface = surfaces.at(0).toObject();
    // Qt hands out JSON arrays and objects by value, so the changed surface must be put back into
    // the array and the array into the object. The direction is the one value altered, so it must
    // cause the refusal.
    surface.insert("constantDirection", 3);
    surfaces.replace(0, surface);
    object.insert("surfaces", surfaces);
    Patch(m_nWall)->SetVisible(true, true);
    // Together with the shown wall, this makes the zone differ from both saved forms. A restore
    // that applied part of its data before failing would hide the wall or remove this third patch.
    m_pZone->AddBC(4, 0, true);

    // Cutting three bytes off the end leaves the earlier part readable, which catches a restore
    // that acts while it is still reading.
    EXPECT_FALSE(m_pZone->RestoreDisplayRecord(record.left(record.size() - 3), kViewId, -1.0));
    EXPECT_FALSE(m_pZone->RestoreDisplayJson(object, kViewId, 1.0));
    EXPECT_TRUE(Patch(m_nWall)->IsVisible(false));
    EXPECT_EQ(Own(CZone::kBCMask).size(), 3);

    // A face count larger than the bytes left is refused before anything is read.
    QByteArray huge;
    QDataStream out(&huge, QIODevice::WriteOnly);
    // The count is the last of five 8-byte values, so no byte is left for even one face.
    out << qint64(10) << qint64(10) << qint64(10) << qint64(1) << 1000000000LL;
    EXPECT_FALSE(m_pZone->RestoreDisplayRecord(huge, kViewId, -1.0));
}

} // namespace
