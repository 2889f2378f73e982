// The BC and envelope selectables of a zone: partner face, texts and item orders.
#include "modules/frisa/selection/CFrisaBCSelectable.h"

#include "core/modules/CModuleRegistry.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "view/drawables/surface/CSurfaceDrawable.h"

#include <gtest/gtest.h>

namespace
{
constexpr qint64 kViewId = 1;

// Tests change BCs and envelopes through the zone and then read the selectables that show them,
// which checks that the two stay in step. Modules are registered once for the whole suite, while
// simulation and zone are new for every test.
class CFrisaBCSelectableTest : public ::testing::Test
{
protected:
    // The module names the zone's item type in the texts.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CFrisaModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_pZone = new CZone();
        m_pZone->SetDimensions(IVector3D{10, 20, 30});
        m_pSimulation->Add(m_pZone, QStringLiteral("wing"));
        // This runs before the zone has any BC. BCs and envelopes added later bring their own
        // selectable when the last argument of the add call is true.
        m_pZone->CreateSelectables(-1);
    }
    void TearDown() override { ResetSimulationManager(); }

    // Returns the first selectable of the new BC in the test view, or null when the lookup finds
    // none, since value(0) on an empty list gives a default pointer.
    CFrisaBCSelectable *AddBC(qint32 face, qint32 type)
    {
        const qint64 id = m_pZone->AddBC(face, type, true);
        return m_pZone->FindBCSelectables(kViewId, id).value(0);
    }

    CFrisaTestSimulation *m_pSimulation = nullptr;
    CZone *m_pZone = nullptr;
};

TEST_F(CFrisaBCSelectableTest, APeriodicBCShowsTheOppositeFaceUntilItBecomesAWall)
{
    // Face 0 is drawn at I = 1, so the partner of this periodic BC lies at the other end, I = 10.
    CFrisaBCSelectable *bc = AddBC(0, 4);
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(bc->GetSurfaceDrawable()->GetConstIndices().i, 1);
    EXPECT_EQ(bc->GetPartnerDrawable()->GetConstIndices().i, 10);
    EXPECT_FALSE(bc->GetPartnerDrawable()->GetForceInvisible());
    EXPECT_EQ(bc->GetStatusbarString(), "Boundary Periodic [Idim]");
    const int displayType = bc->GetDisplayType();
    // A wall has no partner. The partner drawable stays in existence but is hidden and moved back
    // onto the BC's own face, and the status text now names the face and the zone instead of only
    // the direction.
    m_pZone->SetBCType(bc->GetBCId(), 0);
    EXPECT_TRUE(bc->GetPartnerDrawable()->GetForceInvisible());
    EXPECT_EQ(bc->GetPartnerDrawable()->GetConstIndices().i, 1);
    // Changing the type must not reset how the BC is displayed.
    EXPECT_EQ(bc->GetDisplayType(), displayType);
    EXPECT_EQ(bc->GetStatusbarString(), "Boundary Wall [Face Imin [Zone: wing]]");
}

TEST_F(CFrisaBCSelectableTest, MovingAJoiningBCPutsThePartnerOnTheOtherEnd)
{
    CFrisaBCSelectable *bc = AddBC(1, 5);
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(bc->GetPartnerDrawable()->GetConstIndices().i, 1);
    bc->SetConstIndex(0, 1);
    EXPECT_EQ(bc->GetPartnerDrawable()->GetConstIndices().i, 10);
    // Only index 1 puts the partner at the far end. Any other tested position, here 4 inside the
    // zone, puts it at 1.
    bc->SetConstIndex(0, 4);
    EXPECT_EQ(bc->GetPartnerDrawable()->GetConstIndices().i, 1);
}

TEST_F(CFrisaBCSelectableTest, AWallStartsShaded)
{
    EXPECT_EQ(AddBC(2, 0)->GetDisplayType(), 2);
}

TEST_F(CFrisaBCSelectableTest, ColumnOneNamesTypeFaceAndTheLimitedAxes)
{
    struct Case
    {
        qint32 face;
        qint32 type;
        IVector3D start;
        IVector3D end;
        const char *text;
    };
    // The text leaves out the axis of the face and lists the other two only where they are
    // narrower than the zone. A full axis leaves an empty slot but keeps its separating space,
    // hence the trailing spaces. Periodic BCs name the direction, Jdim, instead of one end.
    const Case cases[] = {
        {0, 0, {1, 1, 1}, {10, 20, 30}, "Wall @ Imin  "},
        {0, 0, {1, 5, 1}, {10, 12, 30}, "Wall @ Imin J = 5,12 "},
        {5, 1, {1, 5, 1}, {4, 12, 30}, "Farfield @ Kmax I = 1,4 J = 5,12"},
        {2, 4, {1, 1, 1}, {10, 20, 30}, "Periodic @ Jdim  "},
    };
    for (const Case &c : cases) {
        CFrisaBCSelectable *bc = AddBC(c.face, c.type);
        ASSERT_NE(bc, nullptr);
        // The range is changed after the selectable exists, so the text must come from the zone's
        // current range.
        m_pZone->SetBCRange(bc->GetBCId(), c.start, c.end);
        EXPECT_EQ(bc->GetColumnText(1), c.text);
        EXPECT_EQ(bc->GetColumnText(0), "wing");
        // Columns without content give one space, not an empty string.
        EXPECT_EQ(bc->GetColumnText(2), " ");
    }
}

TEST_F(CFrisaBCSelectableTest, ItemOrdersFollowTheTypeAndTheEnvelopeId)
{
    // The item id is requested as 7 and must be granted, because the orders below are built from
    // it.
    ASSERT_EQ(m_pSimulation->CreateItem(0, -1, false, -1, 7, 0), 7);
    auto *zone = dynamic_cast<CZone *>(m_pSimulation->FindItem(7, -1));
    ASSERT_NE(zone, nullptr);
    zone->SetDimensions(IVector3D{10, 20, 5});
    zone->SetName(QStringLiteral("wing"), 0);
    zone->CreateSelectables(-1);
    const CFrisaBCSelectable wall(16, m_pSimulation->GetSimulationId(), kViewId, 7, 0, 0, 1, false);
    const CFrisaBCSelectable farfield(16, m_pSimulation->GetSimulationId(), kViewId, 7, 0, 1, 2, false);
    // The order is type times 10000 plus the item id: 0 x 10000 + 7 for the wall and 1 x 10000 + 7
    // for the farfield. Sorting by it groups the BCs by type first and by zone within a type.
    EXPECT_EQ(wall.GetItemOrder(), 7);
    EXPECT_EQ(farfield.GetItemOrder(), 10007);
    // This envelope only takes id 1, so the next one gets id 2 and its order becomes 2 x 10000 + 7
    // = 20007.
    zone->AddEnvelope(IVector3D{1, 1, 1}, IVector3D{2, 2, 2}, false);
    const qint64 id = zone->AddEnvelope(IVector3D{1, 1, 1}, IVector3D{10, 20, 5}, true);
    CFrisaEnvelopeSelectable *envelope = zone->FindEnvelopeSelectables(kViewId, id).value(0);
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(envelope->GetItemOrder(), 20007);
    EXPECT_EQ(envelope->GetStatusbarString(), "Envelope (1 , 1 , 1) - (10 , 20 , 5) [Zone: wing]");
    EXPECT_EQ(envelope->GetColumnText(1), "(1,1,1)-(10,20,5)");
    EXPECT_EQ(envelope->GetFace(1)->GetConstIndices().i, 10);
    // A new range must move the existing faces: face 0 follows the start and face 1 the end along
    // I.
    zone->SetEnvelopeRange(id, IVector3D{2, 1, 1}, IVector3D{8, 20, 5});
    EXPECT_EQ(envelope->GetFace(0)->GetConstIndices().i, 2);
    EXPECT_EQ(envelope->GetFace(1)->GetConstIndices().i, 8);
}

TEST_F(CFrisaBCSelectableTest, RecreatingSelectablesAddsNoneTwiceAndDropsRemovedBCs)
{
    const qint64 kept = m_pZone->AddBC(0, 0, true);
    const qint64 gone = m_pZone->AddBC(1, 1, true);
    m_pZone->AddEnvelope(IVector3D{1, 1, 1}, IVector3D{2, 2, 2}, true);
    // The base class call deletes the entry without going through RemoveBC, so the BC is gone from
    // the data while its selectable may remain. CreateSelectables has to clear such leftovers
    // itself.
    m_pZone->CDataPack::RemoveChild(QStringLiteral("BC.%1").arg(gone));
    m_pZone->CreateSelectables(kViewId);
    // The kept BC already had a selectable, so the second creation must find it and not add
    // another.
    EXPECT_EQ(m_pZone->FindBCSelectables(kViewId, kept).size(), 1);
    EXPECT_TRUE(m_pZone->FindBCSelectables(kViewId, gone).isEmpty());
    EXPECT_EQ(m_pZone->FindEnvelopeSelectables(kViewId, 1).size(), 1);
}
} // namespace
