// The Frisa simulation's item factory and its creation operations on a
// view's selection: boundary conditions on zones, faces and linked zones,
// surfaces, extreme points, and the sides of a force overlap.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/modules/CModuleRegistry.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/phantoms/CFanPhantom.h"
#include "modules/frisa/model/log/CLogItem.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "modules/frisa/model/chimera/ForceOverlapSide.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "selection/selectables/CVertexSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/modules/frisa/CKeyedTestZone.h"

#include <gtest/gtest.h>

namespace
{
constexpr qint64 kViewId = 1;

class CFrisaSimulationCreateTest : public ::testing::Test
{
protected:
    // The module is registered once for the suite, while each test gets its own simulation from
    // SetUp.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CFrisaModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    void TearDown() override { ResetSimulationManager(); }

    // Without a zone given, a plain one is made; either way it is handed to the simulation. It is
    // sized before its selectables are made, and although CreateSelectables gets -1 here, the
    // tests find the results under kViewId.
    CZone *AddZone(const QString &name, CZone *zone = nullptr)
    {
        zone = zone ? zone : new CZone();
        zone->SetDimensions(IVector3D{5, 4, 3});
        m_pSimulation->Add(zone, name);
        zone->CreateSelectables(-1);
        return zone;
    }

    void Select(const QVector<ISelectable *> &selection)
    {
        CSelectableManager::Instance()->SetSelection(kViewId, m_pSimulation->GetSimulationId(), selection);
    }

    // Faces are numbered by direction, two to each: 2 * direction for the lower side, plus 1 for
    // the upper one. Returns null when the zone shows no such face, which callers pass on to
    // Select unchecked.
    ISelectable *Face(const CZone &zone, qint64 face) const
    {
        for (ISelectable *s : CSelectableManager::Instance()->GetItemSelectables(
                 kViewId, m_pSimulation->GetSimulationId(), zone.GetId(), CZone::kFaceMask)) {
            const auto *surface = dynamic_cast<const CSurfaceSelectable *>(s);
            if (surface && surface->GetBlockFace() == face)
                return s;
        }
        return nullptr;
    }

    CScriptedPromptService m_Prompts;
    CFrisaTestSimulation *m_pSimulation = nullptr;
};

TEST_F(CFrisaSimulationCreateTest, TheFactoryMakesTheTypesOfItsTable)
{
    // Type 3 depends on the shape: 0, 3 and 4 are made, while 5 and -1 are refused. Type 8 is made
    // even with shape 7. The category 0 in the refused rows is not compared, because the loop
    // moves on before that check.
    const struct {
        qint64 type;
        qint64 shape;
        bool made;
        qint64 category;
    } cases[] = {
        {0, -1, true, 128}, {3, 0, true, 32},      {3, 3, true, 32},   {3, 4, true, 32},  {3, 5, false, 0},
        {3, -1, false, 0},  {6, -1, true, 262144}, {8, 7, true, 4096}, {2, -1, false, 0}, {9, -1, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.shape);
        // Counted before the call, so a refused type must leave the number of items as it was,
        // besides returning -1.
        const int count = m_pSimulation->GetItemCount();
        const qint64 id = m_pSimulation->CreateItem(c.type, c.shape, false, -1, -1, 0);
        EXPECT_EQ(id != -1, c.made);
        EXPECT_EQ(m_pSimulation->GetItemCount(), count + (c.made ? 1 : 0));
        if (!c.made)
            continue;
        const CItem *item = m_pSimulation->FindItem(id, -1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemType(), c.type);
        EXPECT_EQ(item->GetCategory(), c.category);
        EXPECT_EQ(item->GetSimulationId(), m_pSimulation->GetSimulationId());
    }
    // The table above cannot tell the shapes of type 3 apart, as they share type and category; the
    // cast shows that shape 4 yields the fan class.
    EXPECT_NE(
        dynamic_cast<CFanPhantom *>(m_pSimulation->FindItem(m_pSimulation->CreateItem(3, 4, false, -1, -1, 0), -1)),
        nullptr);
}

TEST_F(CFrisaSimulationCreateTest, AnIndexAndAnIdGivenAreUsed)
{
    m_pSimulation->CreateItem(8, -1, false, -1, 5, 0);
    m_pSimulation->CreateItem(8, -1, false, -1, 6, 0);
    // Index 0 puts the item ahead of the two made before it, and the given id 2 is taken although
    // higher ids are in use. The last argument becomes the sub id.
    const qint64 first = m_pSimulation->CreateItem(8, -1, false, 0, 2, 3);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(m_pSimulation->GetItemList(-1).first()->GetId(), 2);
    EXPECT_EQ(m_pSimulation->FindItem(2, -1)->GetSubId(), 3);
    EXPECT_EQ(m_pSimulation->CreateItem(8, -1, false, -1, 40, 0), 40);
    // The next id follows the highest one used, 40, and not the number of items, which is 4.
    EXPECT_EQ(m_pSimulation->NextItemId(), 41);
}

TEST_F(CFrisaSimulationCreateTest, NewItemsGetTheirSelectablesWhenAsked)
{
    const qint64 cylinder = m_pSimulation->CreateItem(3, 3, true, -1, -1, 0);
    const qint64 vertex = m_pSimulation->CreateItem(8, -1, true, -1, -1, 0);
    const qint64 log = m_pSimulation->CreateItem(6, -1, true, -1, -1, 0);
    for (const qint64 id : {cylinder, vertex, log}) {
        const ISelectable *main = m_pSimulation->FindItem(id, -1)->GetMainSelectable(kViewId);
        ASSERT_NE(main, nullptr) << id;
        // The main selectable carries its item's category as its mask, for each of the three item
        // types.
        EXPECT_EQ(main->GetMask(), m_pSimulation->FindItem(id, -1)->GetCategory());
    }
    EXPECT_EQ(CSelectableManager::Instance()
                  ->GetSelectablesForFilterType(kViewId, m_pSimulation->GetSimulationId(), 6)
                  .size(),
              1);
    auto *point = dynamic_cast<CVertex *>(m_pSimulation->FindItem(vertex, -1));
    point->SetXYZ(DVector3D{1.0, 2.0, 3.0});
    // Setting the coordinates is followed by an explicit update, and the selectable is fetched
    // only afterwards, so the check holds whether the update changes the old selectable or
    // replaces it.
    point->UpdateSelectables();
    const auto *shown = dynamic_cast<const CVertexSelectable *>(point->GetMainSelectable(kViewId));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->GetXYZ().Equals(DVector3D{1.0, 2.0, 3.0}));
}

TEST_F(CFrisaSimulationCreateTest, AZoneAndItsFaceGiveOneBCPerDistinctFace)
{
    const struct {
        qint64 face;
        // A selected zone stands for its face 4. Together with face 0 that makes two distinct
        // faces and two BCs; together with face 4 it is the same face twice and gives one.
        int bcs;
    } cases[] = {{0, 2}, {4, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.face);
        // A new zone in each pass starts without BCs, so the count is that of this selection
        // alone.
        CZone *zone = AddZone("Z");
        Select({zone->GetMainSelectable(kViewId), Face(*zone, c.face)});
        m_pSimulation->CreateBoundaryConditions(kViewId, 0);
        EXPECT_EQ(zone->GetBCIds().size(), c.bcs);
    }
}

TEST_F(CFrisaSimulationCreateTest, ABCReachesEveryLinkedZoneOnce)
{
    QVector<CZone *> zones;
    for (const char *name : {"A", "B", "C"}) {
        zones.append(AddZone(name, new CKeyedTestZone("same")));
        zones.last()->SetIsLinked(true);
    }
    // Two of the three linked zones are selected. C must get the BC through the link, and A and B
    // must not get a second one for being both selected and linked.
    Select({zones[0]->GetMainSelectable(kViewId), zones[1]->GetMainSelectable(kViewId)});
    m_pSimulation->CreateBoundaryConditions(kViewId, 1);
    for (const CZone *zone : zones)
        EXPECT_EQ(zone->GetBCIds().size(), 1) << zone->GetName(0).toStdString();

    // Deleting the BC selected on one zone takes it from the linked ones too.
    const QVector<CFrisaBCSelectable *> bcs = zones[2]->FindBCSelectables(kViewId, zones[2]->GetBCIds().first());
    // Stops the test before first() is called on an empty list, which Qt does not allow.
    ASSERT_FALSE(bcs.isEmpty());
    Select({bcs.first()});
    m_pSimulation->DeleteSelection(kViewId);
    for (const CZone *zone : zones)
        EXPECT_TRUE(zone->GetBCIds().isEmpty()) << zone->GetName(0).toStdString();
}

TEST_F(CFrisaSimulationCreateTest, SurfacesComeFromZonesFacesAndBCs)
{
    CZone *zone = AddZone("Z");
    const qint64 bc = zone->AddBC(2, 0, true);
    Select({zone->GetMainSelectable(kViewId), Face(*zone, 1), zone->FindBCSelectables(kViewId, bc).first()});
    m_pSimulation->CreateSurfaces(kViewId);
    // The surfaces are read from the selection rather than from a return value, so the test also
    // requires that CreateSurfaces leaves the new ones selected.
    const QVector<ISelectable *> surfaces =
        CSelectableManager::Instance()->GetSelectedSelectables(kViewId, m_pSimulation->GetSimulationId(), 1);
    ASSERT_EQ(surfaces.size(), 3);
    QVector<qint64> faces;
    for (const ISelectable *s : surfaces) {
        EXPECT_EQ(s->GetMask(), 1);
        EXPECT_EQ(s->GetItemId(), zone->GetId());
        faces.append(dynamic_cast<const CSurfaceSelectable *>(s)->GetBlockFace());
    }
    // The order follows the selection: 4 for the zone as a whole, 1 for the selected face and 2
    // for the face that the BC was added on.
    EXPECT_EQ(faces, (QVector<qint64>{4, 1, 2}));
}

TEST_F(CFrisaSimulationCreateTest, AnExtremePointWithoutASelectionHasNoSubjectsUnlessInteractive)
{
    // A zone is present but not selected, so an empty subject list shows that the point does not
    // pick one up by itself.
    AddZone("Z");
    auto *quiet = dynamic_cast<CExtremePointSelectable *>(CSelectableManager::Instance()->FindSelectable(
        kViewId, m_pSimulation->GetSimulationId(), m_pSimulation->CreateExtremePoint(kViewId, false)));
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->GetMask(), 8192);
    EXPECT_TRUE(quiet->GetSubjects().isEmpty());
}

TEST_F(CFrisaSimulationCreateTest, AForceOverlapSideLiesOnAZoneBoundary)
{
    CZone *zone = AddZone("Z");
    const qint64 simulationId = m_pSimulation->GetSimulationId();
    // With the zone's size of 5, 4, 3, direction 2 at index 1 is face 2 * 2 = 4, and at index 3 it
    // is 4 + 1 = 5. Direction 0 at index 5 is face 1. Index 2 in direction 2 lies between the ends
    // and is refused.
    const struct {
        const char *name;
        qint32 direction;
        qint64 index;
        bool side;
        qint32 face;
    } cases[] = {
        {"K = 1", 2, 1, true, 4},
        {"K = max", 2, 3, true, 5},
        {"I = max", 0, 5, true, 1},
        {"inner K", 2, 2, false, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CSurfaceSelectable surface(1, simulationId, kViewId, zone->GetId(), c.direction, c.index, IVector3D{1, 1, 1},
                                   IVector3D{5, 4, 3}, false);
        // Declared inside the loop, so the face of -1 expected for the refused surface cannot be
        // hidden by the result of an earlier case.
        SForceOverlapSide side;
        EXPECT_EQ(ForceOverlapSideOf(*m_pSimulation, surface, side), c.side);
        EXPECT_EQ(side.face, c.face);
    }
    SForceOverlapSide side;
    // The zone's main selectable is accepted as a side too: it counts as face 4, while its range
    // ends at the full size 5, 4, 3.
    ASSERT_TRUE(ForceOverlapSideOf(*m_pSimulation, *zone->GetMainSelectable(kViewId), side));
    EXPECT_EQ(side.face, 4);
    EXPECT_TRUE(side.end.Equals(IVector3D{5, 4, 3}));
    // A cylinder has no zone boundary, so it gives no side. It is created with selectables because
    // its main selectable is dereferenced here.
    EXPECT_FALSE(ForceOverlapSideOf(
        *m_pSimulation,
        *m_pSimulation->FindItem(m_pSimulation->CreateItem(3, 3, true, -1, -1, 0), -1)->GetMainSelectable(kViewId),
        side));

    // One selected selectable is not an overlap.
    Select({zone->GetMainSelectable(kViewId)});
    // An overlap needs more than this one side, so no item is made and the result is -1.
    EXPECT_EQ(m_pSimulation->CreateForceOverlap(kViewId), -1);
}
} // namespace
