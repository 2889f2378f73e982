// The Frisa simulation's bodies, formations, force overlaps and integrators: the factory's rows, a force
// overlap from two selected objects, and the pruning of stale candidates.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/chimera/CIntegrator.h"
#include "modules/frisa/model/zones/SZoneFaceRange.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <gtest/gtest.h>

namespace
{
constexpr qint64 kViewId = 1;

class CFrisaSimulationForcingsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    void TearDown() override { ResetSimulationManager(); }

    // Dimensions are set before the selectables are made, and the tests rely on both: the main
    // selectable is used as a side of an overlap, and the dimensions decide which K planes are
    // boundaries.
    CZone *AddZone(const IVector3D &dims)
    {
        auto *zone = new CZone();
        m_pSimulation->Add(zone, QStringLiteral("Z"));
        zone->SetDimensions(dims);
        zone->CreateSelectables(-1);
        return zone;
    }

    // A registered constant-index surface of the zone at the K index.
    ISelectable *KSurface(const CZone &zone, qint64 k)
    {
        const IVector3D dims = zone.GetDimensions();
        return new CSurfaceSelectable(1, m_pSimulation->GetSimulationId(), kViewId, zone.GetId(), 2, k,
                                      IVector3D{1, 1, k}, IVector3D{dims.i, dims.j, k}, true);
    }

    void Select(const QVector<ISelectable *> &selectables)
    {
        CSelectableManager::Instance()->SetSelection(kViewId, m_pSimulation->GetSimulationId(), selectables);
    }

    // Lives as long as the fixture, so a question raised while a test runs goes to the script
    // instead of a dialog.
    CScriptedPromptService m_Prompts;
    CFrisaTestSimulation *m_pSimulation = nullptr;
};

TEST_F(CFrisaSimulationForcingsTest, TheFactoryMakesTheItemOfEachTypeAndIgnoresTheShape)
{
    struct Case {
        qint64 type;
        qint64 shape;
        bool made;
    };
    // Types 2 and 9 are not made and give -1. The shapes 7 and 2 given with types 1 and 7 have no
    // effect on the outcome.
    const Case cases[] = {{1, 7, true}, {4, -1, true}, {5, -1, true}, {7, 2, true}, {2, -1, false}, {9, -1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const qint64 id = m_pSimulation->CreateItem(c.type, c.shape, false, -1, -1, 0);
        EXPECT_EQ(id != -1, c.made);
        if (c.made) {
            const CItem *item = m_pSimulation->FindItem(id, -1);
            // Stops before the pointer is used; a valid id must lead back to an item registered in
            // this simulation.
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetItemType(), c.type);
            EXPECT_EQ(item->GetSimulationId(), m_pSimulation->GetSimulationId());
        }
    }
}

TEST_F(CFrisaSimulationForcingsTest, AZoneAndABoundarySurfaceGiveAForceOverlapOnTheirFaces)
{
    CZone *a = AddZone(IVector3D{5, 4, 3});
    CZone *b = AddZone(IVector3D{3, 3, 2});
    // Selection order decides the sides: the zone becomes side 0 and the surface side 1. K = 1 is
    // the first plane of b, so that side lies on face 4.
    Select({a->GetMainSelectable(kViewId), KSurface(*b, 1)});
    const qint64 id = m_pSimulation->CreateForceOverlap(kViewId);
    auto *forcing = dynamic_cast<CForcing *>(m_pSimulation->FindItem(id, -1));
    ASSERT_NE(forcing, nullptr);
    EXPECT_EQ(forcing->GetSideZoneId(0), a->GetId());
    EXPECT_EQ(forcing->GetSideFace(0), 4);
    // A side given as a whole zone keeps the full range up to (5, 4, 3), while the surface's range
    // is limited to its plane and ends at (3, 3, 1).
    EXPECT_EQ(forcing->GetSideMax(0), (IVector3D{5, 4, 3}));
    EXPECT_EQ(forcing->GetSideZoneId(1), b->GetId());
    EXPECT_EQ(forcing->GetSideFace(1), 4);
    EXPECT_EQ(forcing->GetSideMax(1), (IVector3D{3, 3, 1}));
    // The zone must know the overlap that depends on it, in addition to the overlap storing the
    // zone's id.
    EXPECT_TRUE(b->GetDependedItemIds().contains(id));
    // Opened: its selectable is the view's selection.
    ISelectable *main = forcing->GetMainSelectable(kViewId);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(CSelectableManager::Instance()->GetSelectedSelectables(kViewId, m_pSimulation->GetSimulationId(), -1),
              QVector<ISelectable *>{main});

    // The last K plane is a Kmax side.
    Select({a->GetMainSelectable(kViewId), KSurface(*b, 2)});
    forcing = dynamic_cast<CForcing *>(m_pSimulation->FindItem(m_pSimulation->CreateForceOverlap(kViewId), -1));
    ASSERT_NE(forcing, nullptr);
    EXPECT_EQ(forcing->GetSideFace(1), 5);
    EXPECT_EQ(forcing->GetSideMin(1), (IVector3D{1, 1, 2}));
}

TEST_F(CFrisaSimulationForcingsTest, ASelectionThatGivesNoTwoSidesMakesNothing)
{
    CZone *a = AddZone(IVector3D{5, 4, 3});
    CZone *b = AddZone(IVector3D{3, 3, 3});
    // One object alone, three objects, and a surface inside its zone. Zone b has 3 planes here, so
    // k = 2 is an inner plane and matches neither K face; in the previous test the same index was
    // the last plane.
    const QVector<QVector<ISelectable *>> selections = {
        {a->GetMainSelectable(kViewId)},
        {a->GetMainSelectable(kViewId), b->GetMainSelectable(kViewId), KSurface(*b, 1)},
        {a->GetMainSelectable(kViewId), KSurface(*b, 2)},
    };
    for (const QVector<ISelectable *> &selection : selections) {
        Select(selection);
        EXPECT_EQ(m_pSimulation->CreateForceOverlap(kViewId), -1);
    }
    // Returning -1 is not enough: a refused selection must not leave an unfinished overlap in the
    // simulation.
    EXPECT_TRUE(m_pSimulation->GetItemList(CForcing::kItemType).isEmpty());
}

TEST_F(CFrisaSimulationForcingsTest, CandidatesWhoseZonesAreGoneAreDropped)
{
    CZone *a = AddZone(IVector3D{5, 4, 3});
    CZone *b = AddZone(IVector3D{3, 3, 3});
    // The middle candidate names zone 99, which does not exist, so it is stale from the start
    // while its neighbours are valid.
    for (const qint64 second : {b->GetId(), qint64(99), b->GetId()}) {
        auto candidate = std::make_unique<CForcing>();
        candidate->SetInt(QStringLiteral("Zone.0.Id"), a->GetId(), -1);
        candidate->SetInt(QStringLiteral("Zone.1.Id"), second, -1);
        // Ownership moves to the simulation, so the local pointer is empty from here on.
        m_pSimulation->AddForceOverlapCandidate(std::move(candidate));
    }
    // Kept to compare identity: after pruning, the first survivor must be this same object and not
    // a rebuilt copy.
    const CForcing *first = m_pSimulation->GetForceOverlapCandidates().front().get();
    m_pSimulation->DropStaleForceOverlapCandidates();
    ASSERT_EQ(m_pSimulation->GetForceOverlapCandidates().size(), 2u);
    EXPECT_EQ(m_pSimulation->GetForceOverlapCandidates().front().get(), first);
    // Both survivors use b as their second zone. Zone a still exists, so this shows that one
    // missing zone is enough to drop a candidate.
    m_pSimulation->DeleteItem(b->GetId(), b->GetSubId());
    m_pSimulation->DropStaleForceOverlapCandidates();
    EXPECT_TRUE(m_pSimulation->GetForceOverlapCandidates().empty());
}

TEST_F(CFrisaSimulationForcingsTest, AcceptedCandidatesBecomeForceOverlapsWithTheSmallerSideWhereAsked)
{
    CZone *a = AddZone(IVector3D{5, 4, 3});
    CZone *b = AddZone(IVector3D{3, 3, 3});
    // Side 0 over 5 x 4 nodes, side 1 over 3 x 3 nodes: side 1 is the smaller.
    for (int n = 0; n < 3; ++n) {
        auto candidate = std::make_unique<CForcing>();
        // Stores the face range in the candidate's settings under the prefix Zone.0; side 1 goes
        // under Zone.1. The node ranges matter later, as 5 x 4 = 20 against 3 x 3 = 9 decides
        // which side is the smaller.
        SZoneFaceRange{a->GetId(), 4, IVector3D{1, 1, 1}, IVector3D{5, 4, 1}}.Store(*candidate, QStringLiteral("Zone.0"),
                                                                                   "Id");
        SZoneFaceRange{b->GetId(), 5, IVector3D{1, 1, 3}, IVector3D{3, 3, 3}}.Store(*candidate, QStringLiteral("Zone.1"),
                                                                                   "Id");
        candidate->SetIsSuggest(true);
        m_pSimulation->AddForceOverlapCandidate(std::move(candidate));
    }
    // Noted before accepting, because positions shift once candidates leave the list.
    const CForcing *kept = m_pSimulation->GetForceOverlapCandidates()[1].get();
    // Positions of the list as it was; 5 lies outside it and stops the rest.
    m_pSimulation->AcceptForceOverlapCandidates({2, 0, 5, 1}, 1, 3);
    // Positions 2 and 0 are accepted, 5 ends the run, and 1 is never reached, so the candidate
    // first at index 1 is the one left.
    ASSERT_EQ(m_pSimulation->GetForceOverlapCandidates().size(), 1u);
    EXPECT_EQ(m_pSimulation->GetForceOverlapCandidates().front().get(), kept);
    const QVector<CItem *> forcings = m_pSimulation->GetItemList(CForcing::kItemType);
    ASSERT_EQ(forcings.size(), 2);
    EXPECT_NE(forcings[0]->GetId(), forcings[1]->GetId());
    for (CItem *item : forcings) {
        const auto *forcing = dynamic_cast<CForcing *>(item);
        ASSERT_NE(forcing, nullptr);
        // The sides are swapped: b with 9 nodes becomes side 0 and a with 20 nodes becomes side 1,
        // although the candidate was stored the other way round.
        EXPECT_EQ(forcing->GetSideZoneId(0), b->GetId());
        EXPECT_EQ(forcing->GetSideZoneId(1), a->GetId());
        // The last argument of the accept call ends up as the overlap method of every overlap made
        // by it.
        EXPECT_EQ(forcing->GetInt(QStringLiteral("OverlapMethod"), 2), 3);
        EXPECT_EQ(forcing->GetSimulationId(), m_pSimulation->GetSimulationId());
    }

    // Larger side first keeps this order; a taken position stops at once.
    m_pSimulation->AcceptForceOverlapCandidates({0, 0}, 0, 2);
    // The first 0 takes the one remaining candidate; the second names the same position again and
    // must not produce another overlap, hence a total of 3 and not 4.
    EXPECT_TRUE(m_pSimulation->GetForceOverlapCandidates().empty());
    const QVector<CItem *> all = m_pSimulation->GetItemList(CForcing::kItemType);
    ASSERT_EQ(all.size(), 3);
    // The new overlap is expected at the end of the list. Zone a, with its 20 nodes, is still side
    // 0 there.
    EXPECT_EQ(dynamic_cast<CForcing *>(all.last())->GetSideZoneId(0), a->GetId());
}

} // namespace
