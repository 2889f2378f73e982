/*
 * Checks which subjects a plane intersector accepts, in what order it keeps them, and how its
 * plane is reset, compared with a saved one and handled when the normal is zero. Coordinate
 * surfaces carry an intersector of their own and can be subjects of one another, so adding one may
 * close a loop; such a subject is refused with a log message and a status message. The fixture
 * registers a recording main window to capture the latter and owns the surfaces the tests create.
 */
#include "selection/cuts/CPlaneIntersector.h"

#include "core/startup/CWidgetManager.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "support/CapturedMessages.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CTestDrawable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = 1;
// An entry as the recording window stores it: the name of the call, a space, then its text. Tests
// compare it whole, so a change of wording has to be made here too.
const QString kCycleMessage =
    QStringLiteral("ShowStatusMessage Cannot add this subject: it would create a coordinate-surface cycle.");

// A cuttable selectable with a box of the drawable it is given and an
// extent of its own along y (the box's along the other axes).
class CBoxSubject : public CDrawableSelectable
{
public:
    CBoxSubject(qint64 simulationId, IDrawable *drawable) : CDrawableSelectable(simulationId, kView, {drawable})
    {
        SetCanCalculatePlaneIntersection(true);
    }
    // Only exactly (0, 1, 0) gets the range 2..18, a length of 16; other directions get 0..10,
    // which makes y the longest axis.
    std::pair<double, double> GetExtentAlongDirection(const DVector3D &direction, double) const override
    {
        return direction == DVector3D{0, 1, 0} ? std::make_pair(2.0, 18.0) : std::make_pair(0.0, 10.0);
    }
};

class PlaneIntersectorSubjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        m_nSimulation = OpenTestSimulation(kView);
    }
    void TearDown() override
    {
        // As a fixture member the vector would otherwise outlive TearDown, and the surfaces would
        // be destroyed after the simulation manager had been reset.
        m_Surfaces.clear();
        ResetSimulationManager();
    }
    // The fixture keeps ownership. The pointer stays good when the vector grows, since only the
    // unique_ptrs move, but not past m_Surfaces.clear().
    CCoordinateSurfaceSelectable *Surface()
    {
        m_Surfaces.push_back(std::make_unique<CCoordinateSurfaceSelectable>(2, m_nSimulation, kView, -1, true));
        return m_Surfaces.back().get();
    }
    static CPlaneIntersector &Cuts(CCoordinateSurfaceSelectable *surface) { return *surface->GetIntersector(); }

    CRecordingMainWindow m_Window;
    qint64 m_nSimulation = -1;
    std::vector<std::unique_ptr<CCoordinateSurfaceSelectable>> m_Surfaces;
};
} // namespace

TEST_F(PlaneIntersectorSubjectsTest, ASubjectThroughWhichTheSurfaceWouldCutItselfIsRefused)
{
    struct Case
    {
        const char *chain;
        int length; // surfaces in the chain A <- B <- ... <- A
    };
    // With length 1 the front and the back of the chain are the same surface and the linking loop
    // does not run, so the surface is asked to cut itself.
    for (const Case c : {Case{"A <- A", 1}, Case{"A <- B <- A", 2}, Case{"A <- B <- C <- A", 3}}) {
        m_Surfaces.clear();
        std::vector<CCoordinateSurfaceSelectable *> chain;
        for (int n = 0; n < c.length; ++n)
            chain.push_back(Surface());
        // B cuts A, C cuts B, ...; then A is asked to cut the last one.
        for (int n = 1; n < c.length; ++n)
            Cuts(chain[size_t(n)]).AddSubject(chain[size_t(n - 1)]->GetSerial());
        // Building the chain may have recorded calls of its own, and the check below compares the
        // complete list.
        m_Window.m_Calls.clear();
        CCapturedMessages messages;
        // With three surfaces the loop shows only two links away: C has B as a subject and B has
        // A, the surface now asking for C.
        Cuts(chain.front()).AddSubject(chain.back()->GetSerial());
        EXPECT_TRUE(messages.AnyContains("CPlaneIntersector: rejected cyclic coordinate-surface subject")) << c.chain;
        EXPECT_TRUE(Cuts(chain.front()).GetSubjects().isEmpty()) << c.chain;
        EXPECT_EQ(Cuts(chain.front()).GetCutCount(), 0) << c.chain;
        EXPECT_EQ(m_Window.m_Calls, QStringList{kCycleMessage}) << c.chain;
    }
    // A surface that does not lead back is taken.
    CCoordinateSurfaceSelectable *a = Surface();
    CCoordinateSurfaceSelectable *b = Surface();
    Cuts(a).AddSubject(b->GetSerial());
    // Adding the same serial again changes nothing: one subject and one cut remain.
    Cuts(a).AddSubject(b->GetSerial());
    EXPECT_EQ(Cuts(a).GetSubjects(), QVector<qint64>{b->GetSerial()});
    EXPECT_EQ(Cuts(a).GetCutCount(), 1);
    // The same question from the other side: a already cuts b, so b taking a would close the loop.
    EXPECT_TRUE(Cuts(b).WouldCreateCycle(a->GetSerial()));
}

TEST_F(PlaneIntersectorSubjectsTest, SetSubjectsKeepsTheOthersAndReportsTheCyclicOnes)
{
    CCoordinateSurfaceSelectable *a = Surface();
    CCoordinateSurfaceSelectable *b = Surface();
    CCoordinateSurfaceSelectable *c = Surface();
    CCoordinateSurfaceSelectable *d = Surface();
    Cuts(b).AddSubject(a->GetSerial());
    m_Window.m_Calls.clear();
    {
        CCapturedMessages messages;
        // The cyclic b stands in the middle, so d is kept only if the refusal of b does not end
        // the pass over the list.
        Cuts(a).SetSubjects({c->GetSerial(), b->GetSerial(), d->GetSerial()});
        EXPECT_TRUE(messages.AnyContains("CPlaneIntersector: Ignored 1 coordinate-surface subject(s)"));
    }
    EXPECT_EQ(Cuts(a).GetSubjects(), (QVector<qint64>{c->GetSerial(), d->GetSerial()}));
    EXPECT_EQ(Cuts(a).GetCutCount(), 2);
    // first() needs a non-empty list, hence the ASSERT. Later entries are left open; only the
    // first must be the report.
    ASSERT_FALSE(m_Window.m_Calls.isEmpty());
    EXPECT_EQ(m_Window.m_Calls.first(), "ShowStatusMessage Ignored 1 coordinate-surface subject(s) that would "
                                        "create a cycle; other subjects were kept.");

    // Surviving subjects keep their place; a new one goes to the end.
    Cuts(a).SetSubjects({d->GetSerial(), c->GetSerial()});
    // The list was given as d, c, but both were subjects already, so c keeps index 0.
    EXPECT_EQ(Cuts(a).GetCutSerial(0), c->GetSerial());
    EXPECT_EQ(Cuts(a).GetCutSerial(1), d->GetSerial());
    Cuts(a).RemoveSubject(c->GetSerial());
    EXPECT_EQ(Cuts(a).GetSubjects(), QVector<qint64>{d->GetSerial()});
    EXPECT_EQ(Cuts(a).GetCutCount(), 1);
}

TEST_F(PlaneIntersectorSubjectsTest, ResetPlaneCrossesTheMiddleAlongTheLargestExtent)
{
    CTestDrawable drawable(kView, m_nSimulation);
    drawable.SetBoundingBox(DVector3D{0, 0, 0}, DVector3D{10, 20, 20});
    CBoxSubject subject(m_nSimulation, &drawable);
    CPlaneIntersector intersector(m_nSimulation, kView, -1);
    intersector.ResetPlane();
    // With no subject to measure, the reset falls back to the x axis.
    EXPECT_EQ(intersector.GetNormal(), (DVector3D{1, 0, 0}));
    intersector.AddSubject(subject.GetSerial());
    intersector.ResetPlane();
    // The extent along y is 18 - 2 = 16 against 10 along the other axes, and the plane goes to its
    // middle, (2 + 18) / 2 = 10.
    EXPECT_EQ(intersector.GetNormal(), (DVector3D{0, 1, 0}));
    EXPECT_EQ(intersector.GetValue(), 10.0);
}

TEST_F(PlaneIntersectorSubjectsTest, AZeroNormalCutsNothingAndSpansNoRange)
{
    CTestDrawable drawable(kView, m_nSimulation);
    CBoxSubject subject(m_nSimulation, &drawable);
    CPlaneIntersector intersector(m_nSimulation, kView, -1);
    intersector.AddSubject(subject.GetSerial());
    intersector.SetPlane(DVector3D{0, 0, 0}, 0.5);
    intersector.IntersectAllSubjects();
    EXPECT_EQ(intersector.GetPointCount(), 0);
    // A subject whose cut came out empty still counts as up to date; otherwise it would stay stale
    // after each pass.
    EXPECT_EQ(intersector.CountStaleSubjects(), 0);
    // A lower bound above the upper one, (1, 0), stands for an empty range.
    EXPECT_EQ(intersector.GetValueRange(intersector.GetNormal()), std::make_pair(1.0, 0.0));
    EXPECT_FALSE(intersector.PlaneCutsAnySubject());
    const DVector4D plane = intersector.GetPlaneEquation();
    // Dividing a zero normal by its length would be 0 / 0, which is NaN.
    EXPECT_FALSE(std::isnan(plane.a));
}

TEST_F(PlaneIntersectorSubjectsTest, ASavedPlaneMatchesUpToSinglePrecisionOfTheNormal)
{
    CPlaneIntersector intersector(m_nSimulation, kView, -1);
    intersector.SetPlane(DVector3D{0.1, 0.2, 0.3}, 1.5);
    intersector.SetPlaneRange({-2.0, 4.0});
    const QByteArray saved = intersector.SavePlane();
    EXPECT_TRUE(intersector.MatchesSavedPlane(saved));
    // Single-precision numbers near 0.1 lie about 7e-9 apart, so a shift of 1e-12 is lost and the
    // plane still matches.
    intersector.SetPlane(DVector3D{0.1 + 1e-12, 0.2, 0.3}, 1.5);
    EXPECT_TRUE(intersector.MatchesSavedPlane(saved));
    intersector.SetPlane(DVector3D{0.1, 0.2, 0.3}, 1.25);
    EXPECT_FALSE(intersector.MatchesSavedPlane(saved));
    // The value goes back to the saved 1.5, which leaves the range, 5 instead of 4 at its upper
    // end, as the only difference.
    intersector.SetPlaneValue(1.5);
    intersector.SetPlaneRange({-2.0, 5.0});
    EXPECT_FALSE(intersector.MatchesSavedPlane(saved));
    EXPECT_FALSE(intersector.MatchesSavedPlane(saved.left(10)));
}
