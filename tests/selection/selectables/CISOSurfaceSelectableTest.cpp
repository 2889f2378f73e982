#include "selection/selectables/CISOSurfaceSelectable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/selection/CCannedISOSurface.h"
#include "view/drawables/iso/CISOSurface.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <memory>

namespace
{
constexpr qint64 kView = 1;

// A container item with three children: blocks A and C have grids, B has
// none. f = x + 2 y and the blanking "Hole", 0 at the origin node.
class ISOSurfaceSelectableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nF = m_Scene.AddVariable("f", [](const DVector3D &p) { return p.x + 2.0 * p.y; });
        m_nHole = m_Scene.AddVariable("Hole", [](const DVector3D &p) { return p == DVector3D{} ? 0.0 : 1.0; });
        CVariableManager::Instance()->FindVariable(m_nHole)->SetBlanking(true);
        CTestSimulation *simulation = m_Scene.Simulation();
        m_pContainer = simulation->Add(TestModule::kBlockType);
        // All three children get a grid type, B included. What makes B a subject without a grid is
        // that no block is added for it below.
        for (CItem **child : {&m_pA, &m_pB, &m_pC}) {
            *child = simulation->Add(TestModule::kBlockType);
            (*child)->SetGridType(1);
            m_pContainer->AddChild((*child)->GetId(), true);
        }
        // A and C have the same node layout, but C is shifted by 10 in x, so f at a given node is
        // 10 higher in C than in A.
        m_Scene.AddBlock(m_pA->GetId(), IVector3D{3, 3, 3}, Lattice());
        m_Scene.AddBlock(m_pC->GetId(), IVector3D{3, 3, 3}, Lattice(1.0, DVector3D{10, 0, 0}));
    }

    // One triangle on the edges (i, 1, 1)-(i + 1, 1, 1) of a block with the weights given.
    static SIsoSurfaceResult Triangle(const DVector3D &at, double w0, double w1, double w2)
    {
        SIsoSurfaceResult result;
        const double weights[3] = {w0, w1, w2};
        // The vertices run along x from the given point and need not lie on their edges, so a
        // reported position must come from the vertex itself. The first two use the edge from node
        // (1, 1, 1) to (2, 1, 1), the third the one from (1, 2, 1) to (2, 2, 1).
        for (int k = 0; k < 3; ++k) {
            result.vertices.push_back(at + DVector3D{double(k), 0, 0});
            result.firstNodes.push_back(IVector3D{1, k == 2 ? 2 : 1, 1});
            result.secondNodes.push_back(IVector3D{2, k == 2 ? 2 : 1, 1});
            // The weight belongs to the first node of the edge and the remainder to the second, so
            // 0.25 means a quarter of the first value and three quarters of the second.
            result.weights.push_back(weights[k]);
        }
        return result;
    }

    CDerivedDataScene m_Scene;
    qint64 m_nF = -1;
    qint64 m_nHole = -1;
    CItem *m_pContainer = nullptr;
    CItem *m_pA = nullptr;
    CItem *m_pB = nullptr;
    CItem *m_pC = nullptr;
};
} // namespace

TEST_F(ISOSurfaceSelectableTest, SubjectItemsBringTheirGriddedItemsAsStaleSubjects)
{
    CCannedISOSurface iso(m_Scene.SimulationId(), kView);
    EXPECT_EQ(iso.GetColumnCount(), 2);
    EXPECT_EQ(iso.GetBaseMask(), 3);
    EXPECT_TRUE(iso.GetCanCalculateScalarExtreme());
    // An item without a grid is still recorded as a subject item, though it brings no grid
    // subject.
    iso.AddSubjectItem(m_pB->GetId());
    EXPECT_EQ(iso.GetSubjectItems(), QVector<qint64>{m_pB->GetId()});
    EXPECT_TRUE(iso.GetGridSubjects().empty());
    iso.AddSubjectItem(m_pContainer->GetId());
    // Repeating the container must change neither the subject items nor the grids gathered from
    // its children.
    iso.AddSubjectItem(m_pContainer->GetId());
    EXPECT_EQ(iso.GetSubjectItems().size(), 2);
    EXPECT_EQ(iso.GetGridSubjects(), (std::vector<qint64>{m_pA->GetId(), m_pC->GetId()}));
    EXPECT_EQ(iso.CountStaleSubjects(), 2);

    iso.UpdateStaleSubjects();
    EXPECT_EQ(iso.extracted, (QVector<qint64>{m_pA->GetId(), m_pC->GetId()}));
    // The same two grids remain under a different list of items, so their results stay current.
    // Removing A and adding it back discards its result, which is why A is extracted again and C
    // is not.
    iso.SetSubjectItems({m_pC->GetId(), m_pA->GetId(), m_pB->GetId()});
    iso.RemoveGridItem(m_pA->GetId());
    iso.AddGridItem(m_pA->GetId());
    iso.UpdateStaleSubjects();
    // Only the subject added again is extracted.
    EXPECT_EQ(iso.extracted, (QVector<qint64>{m_pA->GetId(), m_pC->GetId(), m_pA->GetId()}));
}

TEST_F(ISOSurfaceSelectableTest, TimeVariableAndValueChangesMarkTheSubjectsStale)
{
    CCannedISOSurface iso(m_Scene.SimulationId(), kView);
    iso.AddSubjectItem(m_pContainer->GetId());
    iso.canned[m_pA->GetId()] = Triangle(DVector3D{}, 1.0, 0.5, 0.0);
    const auto timeChanged = [&](qint64 view) {
        emit CSimulationManager::Instance()->SignalSimulationTimeChanged(view, m_Scene.SimulationId());
    };
    // The rows run in order on one surface. Each row that repeats a value relies on the row before
    // it having set that value, and expects no stale subject.
    const struct
    {
        const char *change;
        std::function<void()> apply;
        qint64 stale;
    } cases[] = {
        {"time of this view", [&] { timeChanged(kView); }, 2},
        {"time of another view", [&] { timeChanged(kView + 1); }, 0},
        {"iso value", [&] { iso.SetIsoValue(2.5); }, 2},
        {"same iso value", [&] { iso.SetIsoValue(2.5); }, 0},
        {"iso variable", [&] { iso.SetIsoVariable(m_nF); }, 2},
        {"same iso variable", [&] { iso.SetIsoVariable(m_nF); }, 0},
    };
    for (const auto &c : cases) {
        // Clears what the previous row left stale, so the count below is the effect of this change
        // alone.
        iso.UpdateStaleSubjects();
        c.apply();
        EXPECT_EQ(iso.CountStaleSubjects(), c.stale) << c.change;
        // Being stale does not empty a result: the three vertices of A stay available until the
        // next extraction replaces them.
        EXPECT_EQ(iso.GetSubjectResult(0).vertices.size(), 3u) << c.change;
    }
    EXPECT_EQ(iso.GetDrawable()->GetIsoValue(), 2.5);
    EXPECT_EQ(iso.GetColumnText(0), "f");
    EXPECT_EQ(iso.GetStatusbarString(), "ISO Surface: f = 2.5");
}

TEST_F(ISOSurfaceSelectableTest, WithoutAVariableTheTextsSayNotSet)
{
    CCannedISOSurface iso(m_Scene.SimulationId(), kView);
    // The text keeps six significant digits, so 0.000123456789 is shown as 0.000123457.
    iso.SetIsoValue(0.000123456789);
    EXPECT_EQ(iso.GetColumnText(0), "Not Set");
    EXPECT_EQ(iso.GetColumnText(1), "0.000123457");
    EXPECT_EQ(iso.GetColumnText(2), "");
    EXPECT_EQ(iso.GetStatusbarString(), "ISO Surface: Not Set = 0.000123457");
}

TEST_F(ISOSurfaceSelectableTest, TheDefaultExtractionLeavesTheSubjectEmptyButCurrent)
{
    CISOSurfaceSelectable iso(3, m_Scene.SimulationId(), kView, -1, true);
    iso.AddSubjectItem(m_pA->GetId());
    // Puts a triangle in place by hand, so the empty result afterwards shows that the base
    // extraction clears old data.
    iso.SubjectResultAt(0) = Triangle(DVector3D{}, 1.0, 1.0, 1.0);
    iso.UpdateStaleSubjects();
    EXPECT_EQ(iso.CountStaleSubjects(), 0);
    EXPECT_TRUE(iso.GetSubjectResult(0).vertices.empty());
    // There is one subject, so position 5 does not exist, and the call has to return without
    // touching a result.
    iso.ExtractSubject(5);
}

TEST_F(ISOSurfaceSelectableTest, AClonedSurfaceKeepsTheCopiedResultsCurrent)
{
    CCannedISOSurface iso(m_Scene.SimulationId(), kView);
    iso.AddSubjectItem(m_pA->GetId());
    iso.SetIsoVariable(m_nF);
    iso.SetIsoValue(4.0);
    iso.canned[m_pA->GetId()] = Triangle(DVector3D{}, 1.0, 0.5, 0.0);
    // Extracted before cloning, so the copy has a current result to take over. Its stale count of
    // 0 means the new view does not have to extract it again.
    iso.UpdateStaleSubjects();
    std::unique_ptr<ISelectable> clone(iso.Clone(kView + 1, -1));
    auto *copy = dynamic_cast<CISOSurfaceSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetViewId(), kView + 1);
    EXPECT_EQ(copy->GetIsoVariable(), m_nF);
    EXPECT_EQ(copy->GetIsoValue(), 4.0);
    EXPECT_EQ(copy->GetSubjectItems(), iso.GetSubjectItems());
    EXPECT_EQ(copy->CountStaleSubjects(), 0);
    EXPECT_EQ(copy->GetSubjectResult(0).vertices, iso.GetSubjectResult(0).vertices);
}

TEST_F(ISOSurfaceSelectableTest, TheScalarExtremeRunsOverTheVerticesAndNamesTheGridSubject)
{
    CCannedISOSurface iso(m_Scene.SimulationId(), kView);
    EXPECT_FALSE(iso.ComputeScalarExtreme(m_nF).IsValid());
    iso.AddSubjectItem(m_pA->GetId());
    iso.AddSubjectItem(m_pC->GetId());
    // Block A: f(origin) = 0 is a hole; f(1, 0, 0) = 1, f(0, 1, 0) = 2, f(1, 1, 0) = 3.
    iso.canned[m_pA->GetId()] = Triangle(DVector3D{}, 0.0, 0.5, 0.25);
    // Block C is moved by 10 in x: f from 10 to 13.
    iso.canned[m_pC->GetId()] = Triangle(DVector3D{5, 5, 5}, 1.0, 0.0, 0.0);
    iso.UpdateStaleSubjects();
    EXPECT_FALSE(iso.ComputeScalarExtreme(-1).IsValid());
    const SScalarExtreme extreme = iso.ComputeScalarExtreme(m_nF);
    // The first two vertices of A touch the hole; the third is 0.25 x 2 + 0.75 x 3.
    EXPECT_DOUBLE_EQ(extreme.minValue, 2.75);
    EXPECT_EQ(extreme.minOwner, m_pA->GetId());
    EXPECT_EQ(extreme.minPoint, (DVector3D{2, 0, 0}));
    // The node reported is the first one of the edge, although the second carries three quarters
    // of the weight here.
    EXPECT_EQ(extreme.minIJK, (IVector3D{1, 2, 1}));
    EXPECT_DOUBLE_EQ(extreme.maxValue, 13.0);
    EXPECT_EQ(extreme.maxOwner, m_pC->GetId());
    EXPECT_EQ(extreme.maxPoint, (DVector3D{7, 5, 5}));
}

// A deleted subject item takes its grid subjects along, rather than leaving
// its triangles drawn.
TEST_F(ISOSurfaceSelectableTest, RemovingASubjectItemPrunesItsGridsAlsoOnceTheItemIsGone)
{
    CISOSurfaceSelectable iso(3, m_Scene.SimulationId(), kView, -1, false);
    iso.SetSubjectItems({m_pA->GetId(), m_pC->GetId()});
    ASSERT_EQ(iso.GetGridSubjectCount(), 2);
    // Both ids are copied while the items exist, because m_pA must not be used after the deletion
    // below.
    const qint64 a = m_pA->GetId();
    const qint64 c = m_pC->GetId();
    // Deleting the item first means the surface can no longer look it up to learn which grids it
    // brought, and still has to drop them.
    m_Scene.Simulation()->DeleteItem(a, m_pA->GetSubId());
    iso.RemoveSubjectItem(a);
    EXPECT_EQ(iso.GetSubjectItems(), QVector<qint64>{c});
    ASSERT_EQ(iso.GetGridSubjectCount(), 1);
    EXPECT_EQ(iso.GetGridSubjectItem(0), c);
    // An id that is no subject leaves the grids as they are.
    iso.RemoveSubjectItem(12345);
    EXPECT_EQ(iso.GetGridSubjectCount(), 1);
}
