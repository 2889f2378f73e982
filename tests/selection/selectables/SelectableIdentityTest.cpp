/*
 * Checks the byte records by which a selectable is found again: SaveIdentity writes one, and
 * MatchesIdentity tells whether a selectable is the one it designates. The tests build near twins
 * that differ in one property, such as mask, item, direction or index, and see which of them
 * accept a record. The fixture owns the heap-made selectables and two blocks of equal size, so
 * block surfaces at the same place differ by their item id alone. A last test covers faces that
 * lack a block face.
 */
#include "core/items/CItem.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CFaceSelectable.h"
#include "selection/selectables/CKelvoBCSelectable.h"
#include "selection/selectables/CStreamlineSelectable.h"

#include "support/CapturedMessages.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/selection/CTestSelectable.h"

#include <QDataStream>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = 5;

class SelectableIdentityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSimulation = OpenTestSimulation(kView, &m_pSimulation);
        m_pBlock = m_pSimulation->Add(TestModule::kBlockType);
        m_pBlock->SetDimensions(IVector3D{6, 7, 8});
        m_pOtherBlock = m_pSimulation->Add(TestModule::kBlockType);
        m_pOtherBlock->SetDimensions(IVector3D{6, 7, 8});
    }
    // The selectables are destroyed while the simulation they refer to still exists; the manager
    // is reset after that.
    void TearDown() override
    {
        m_Own.clear();
        ResetSimulationManager();
    }
    // Takes ownership of a raw pointer and hands it back with its own type, so a test can call
    // members of the derived class. The object lives until TearDown.
    template <typename T> T *Keep(T *made)
    {
        m_Own.emplace_back(made);
        return made;
    }
    // Spans the full node range of a block, so two surfaces made here differ just by item,
    // direction and index.
    CSurfaceSelectable *Surface(qint64 item, qint32 direction, qint64 index)
    {
        return Keep(new CSurfaceSelectable(1, m_nSimulation, kView, item, direction, index, IVector3D{1, 1, 1},
                                           IVector3D{6, 7, 8}, true));
    }

    CTestSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulation = -1;
    CItem *m_pBlock = nullptr;
    CItem *m_pOtherBlock = nullptr;
    std::vector<std::unique_ptr<ISelectable>> m_Own;
};
} // namespace

TEST_F(SelectableIdentityTest, EachSelectableMatchesTheRecordsThatDesignateIt)
{
    const qint64 block = m_pBlock->GetId();
    ISelectable *loose = Keep(new CTestSelectable(4, m_nSimulation, kView, -1));
    ISelectable *looseTwin = Keep(new CTestSelectable(4, m_nSimulation, kView, -1));
    ISelectable *otherMask = Keep(new CTestSelectable(2, m_nSimulation, kView, -1));
    ISelectable *onBlock = Keep(new CTestSelectable(4, m_nSimulation, kView, block));
    ISelectable *onOtherBlock = Keep(new CTestSelectable(4, m_nSimulation, kView, m_pOtherBlock->GetId()));
    // These four differ from one another by one or two properties: k2 and k3 by index, k3 and j3
    // by direction, k2 and k2Elsewhere by block.
    ISelectable *k2 = Surface(block, 2, 2);
    ISelectable *k3 = Surface(block, 2, 3);
    ISelectable *j3 = Surface(block, 1, 3);
    ISelectable *k2Elsewhere = Surface(m_pOtherBlock->GetId(), 2, 2);
    // Shares mask and block with k2, yet neither may accept the other's record.
    ISelectable *face2 = Keep(new CFaceSelectable(1, m_nSimulation, kView, block, 2, true));
    ISelectable *face3 = Keep(new CFaceSelectable(1, m_nSimulation, kView, block, 3, true));
    ISelectable *streamline = Keep(new CStreamlineSelectable(8, m_nSimulation, kView, -1, true));
    ISelectable *streamlineTwin = Keep(new CStreamlineSelectable(8, m_nSimulation, kView, -1, true));
    ISelectable *bc1 = Keep(new CKelvoBCSelectable(2, m_nSimulation, kView, block, 1, true));
    ISelectable *bc2 = Keep(new CKelvoBCSelectable(2, m_nSimulation, kView, block, 2, true));
    ISelectable *bc1Elsewhere = Keep(new CKelvoBCSelectable(2, m_nSimulation, kView, m_pOtherBlock->GetId(), 1, true));
    // Matches are gathered in this order, so the expected lists below must follow it too.
    const QVector<ISelectable *> all{loose,  looseTwin, otherMask, onBlock,        onOtherBlock, k2,  k3,
                                     j3,     k2Elsewhere, face2,   face3,          streamline,   streamlineTwin,
                                     bc1,    bc2,       bc1Elsewhere};
    struct SCase
    {
        ISelectable *saved;
        QVector<ISelectable *> matching;
    };
    // A twin appears beside its original where nothing in the record can tell them apart: loose
    // and looseTwin have the same mask, simulation and view, and no item.
    const QVector<SCase> cases = {
        {loose, {loose, looseTwin}},
        {otherMask, {otherMask}},
        {onBlock, {onBlock}},
        {onOtherBlock, {onOtherBlock}},
        {k2, {k2}},
        {k3, {k3}},
        {j3, {j3}},
        {k2Elsewhere, {k2Elsewhere}},
        {face2, {face2}},
        {face3, {face3}},
        {streamline, {streamline, streamlineTwin}},
        {bc1, {bc1}},
        {bc2, {bc2}},
        {bc1Elsewhere, {bc1Elsewhere}},
    };
    for (const SCase &c : cases) {
        const QByteArray identity = c.saved->SaveIdentity();
        QVector<ISelectable *> matching;
        for (ISelectable *candidate : all) {
            if (candidate->MatchesIdentity(identity))
                matching.append(candidate);
            // A record that lacks its last byte must be refused by every candidate, even the one
            // that wrote it.
            EXPECT_FALSE(candidate->MatchesIdentity(identity.left(identity.size() - 1)));
        }
        EXPECT_EQ(matching, c.matching) << c.saved->metaObject()->className() << " " << c.saved->GetSerial();
    }
}

// Records written before a boundary condition's index was kept designate
// every condition of their block, as they did then.
TEST_F(SelectableIdentityTest, ABoundaryConditionsBaseRecordMatchesEveryConditionOfItsBlock)
{
    const qint64 block = m_pBlock->GetId();
    auto *bc1 = Keep(new CKelvoBCSelectable(2, m_nSimulation, kView, block, 1, true));
    auto *bc2 = Keep(new CKelvoBCSelectable(2, m_nSimulation, kView, block, 2, true));
    auto *elsewhere = Keep(new CKelvoBCSelectable(2, m_nSimulation, kView, m_pOtherBlock->GetId(), 1, true));
    // The qualified call bypasses the override, which gives a record without the condition's
    // index.
    const QByteArray base = bc1->CSelectable::SaveIdentity();
    EXPECT_TRUE(bc1->MatchesIdentity(base));
    EXPECT_TRUE(bc2->MatchesIdentity(base));
    EXPECT_FALSE(elsewhere->MatchesIdentity(base));
    // Without an item, too.
    CKelvoBCSelectable loose(2, m_nSimulation, kView, -1, 1, true);
    CKelvoBCSelectable looseTwin(2, m_nSimulation, kView, -1, 2, true);
    EXPECT_TRUE(looseTwin.MatchesIdentity(loose.CSelectable::SaveIdentity()));
    EXPECT_FALSE(looseTwin.MatchesIdentity(loose.SaveIdentity()));
}

TEST_F(SelectableIdentityTest, ACoordinateSurfaceMatchesByItsIdOrWithoutOneByItsPlane)
{
    auto *a = Keep(new CCoordinateSurfaceSelectable(2, m_nSimulation, kView, -1, true));
    auto *b = Keep(new CCoordinateSurfaceSelectable(2, m_nSimulation, kView, -1, true));
    // Both surfaces get the same plane, so only the persistent id can keep b from accepting a's
    // full record below.
    a->GetIntersector()->SetPlane(DVector3D{0, 0, 1}, 0.5);
    b->GetIntersector()->SetPlane(DVector3D{0, 0, 1}, 0.5);
    EXPECT_TRUE(a->MatchesIdentity(a->SaveIdentity()));
    EXPECT_FALSE(b->MatchesIdentity(a->SaveIdentity()));

    // Builds a record by hand from the base identity and the plane, leaving the id out. The plane
    // then decides, and both surfaces match until b moves from 0.5 to 0.75.
    QByteArray planeOnly;
    QDataStream out(&planeOnly, QIODevice::WriteOnly);
    out << a->CSelectable::SaveIdentity() << a->GetIntersector()->SavePlane();
    EXPECT_TRUE(a->MatchesIdentity(planeOnly));
    EXPECT_TRUE(b->MatchesIdentity(planeOnly));
    b->GetIntersector()->SetPlane(DVector3D{0, 0, 1}, 0.75);
    EXPECT_FALSE(b->MatchesIdentity(planeOnly));
}

TEST_F(SelectableIdentityTest, AFaceWithoutBlockFaceTouchesNothing)
{
    CFaceSelectable face(1, m_nSimulation, kView, m_pBlock->GetId(), 1, true);
    CFaceSelectable none(1, m_nSimulation, kView, m_pOtherBlock->GetId(), -1, true);
    // Gives the face a direction and indices, which must not make it count as a block face:
    // GetBlockFace stays -1.
    none.SetConstDirection(0);
    none.SetConstIndices(IVector3D{3, 3, 3});
    EXPECT_EQ(none.GetBlockFace(), -1);
    // Asked from both sides, because the face without a block face may be either the object or the
    // argument.
    EXPECT_FALSE(face.TouchesFace(none));
    EXPECT_FALSE(none.TouchesFace(face));
}
