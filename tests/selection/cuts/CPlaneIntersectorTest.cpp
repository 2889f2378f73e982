/*
 * Checks how a plane intersector caches one cut per subject, marks cuts stale and recomputes just
 * those. The subject double counts its cuts and returns a single predictable point, and the
 * intersector double opens the protected lists so that subjects can be added by serial. A test
 * adds subjects, cuts them all, changes the plane, the time or the subjects, and then looks at the
 * stale count and the stored cuts.
 */
#include "selection/cuts/CPlaneIntersector.h"

#include "support/selection/CTestSelectable.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr qint64 kSimulation = 3001;
constexpr qint64 kView = 31;

// A cuttable selectable whose cut is one point per call on the plane's
// x-crossing of its segment and whose extent is fixed.
class CSegmentSubject : public CTestSelectable
{
public:
    CSegmentSubject(double lo, double hi) : CTestSelectable(1, kSimulation, kView, 7), m_Extent(lo, hi)
    {
        SetCanCalculatePlaneIntersection(true);
    }
    void IntersectWithPlane(double, const DVector4D &plane, SGridCutOutput &out) const override
    {
        ++m_nCuts;
        // For the unit normal along x the plane is x + d = 0, so it crosses at x = -d; a value of
        // 0.5 arrives as d = -0.5 and gives x = 0.5.
        out.AddPoint(DVector3D{-plane.d, 0.0, 0.0}, IVector3D{0, 0, 0}, IVector3D{1, 0, 0}, 0.5);
        // Trims the buffer to the points really added, so the tests can rely on points.size().
        out.points.resize(size_t(out.pointCount));
    }
    std::pair<double, double> GetExtentAlongDirection(const DVector3D &, double) const override
    {
        // The direction is ignored. A low end above the high end, such as (1, 0), means an empty
        // extent.
        return m_Extent;
    }

    // Mutable because IntersectWithPlane is const but has to count its calls.
    mutable int m_nCuts = 0;

private:
    std::pair<double, double> m_Extent;
};

// Adds subjects the way the registry's issue will, through the protected lists.
class CTestIntersector : public CPlaneIntersector
{
public:
    explicit CTestIntersector(qint64 owner = -1) : CPlaneIntersector(kSimulation, kView, owner) {}
    void Add(qint64 serial)
    {
        // Each subject is entered as its own single expansion, so cut indices follow the order of
        // the Add calls.
        m_Subjects.append(serial);
        AddExpandedSubject(serial);
    }
};
} // namespace

TEST(PlaneIntersectorTest, StartsAcrossXAtZeroWithTheWideRangeAndNoSubjects)
{
    CTestIntersector intersector;
    EXPECT_EQ(intersector.GetNormal(), (DVector3D{1.0, 0.0, 0.0}));
    EXPECT_EQ(intersector.GetValue(), 0.0);
    EXPECT_EQ(intersector.GetPlaneRange(), std::make_pair(-1.0, 1.0));
    EXPECT_EQ(intersector.GetCutCount(), 0);
    // With no subjects the range is the empty one, low 1 above high 0, in whatever direction is
    // asked.
    EXPECT_EQ(intersector.GetValueRange(DVector3D{0.0, 0.0, 1.0}), std::make_pair(1.0, 0.0));
    EXPECT_EQ(intersector.CountStaleSubjects(), 0);
}

TEST(PlaneIntersectorTest, AnUnchangedPlaneOrTimeMarksNothingStaleAndAChangeMarksEveryCut)
{
    CSegmentSubject a(0.0, 2.0);
    CSegmentSubject b(-1.0, 1.0);
    CTestIntersector intersector;
    intersector.Add(a.GetSerial());
    intersector.Add(b.GetSerial());
    // Newly added subjects have no cut yet and count as stale.
    EXPECT_EQ(intersector.CountStaleSubjects(), 2);
    intersector.IntersectAllSubjects();
    EXPECT_EQ(intersector.CountStaleSubjects(), 0);

    // Each step starts from the plane and time left by the one before, with all cuts fresh. Going
    // from normal (1, 0, 0) to (2, 0, 0) counts as a change although the direction is the same.
    const struct
    {
        const char *change;
        DVector3D normal;
        double value;
        double time;
        qint64 stale;
    } steps[] = {
        {"same plane and time", {1.0, 0.0, 0.0}, 0.0, intersector.GetTime(), 0},
        {"value only", {1.0, 0.0, 0.0}, 0.5, intersector.GetTime(), 2},
        {"same again", {1.0, 0.0, 0.0}, 0.5, intersector.GetTime(), 0},
        {"normal only", {2.0, 0.0, 0.0}, 0.5, intersector.GetTime(), 2},
        {"time only", {2.0, 0.0, 0.0}, 0.5, 4.0, 2},
        {"same time", {2.0, 0.0, 0.0}, 0.5, 4.0, 0},
    };
    for (const auto &step : steps) {
        intersector.SetPlane(step.normal, step.value);
        intersector.SetTime(step.time);
        EXPECT_EQ(intersector.CountStaleSubjects(), step.stale) << step.change;
        intersector.IntersectAllSubjects();
    }
    // The cut gets the unit normal and -value: a normal of length 2 is scaled.
    ASSERT_EQ(intersector.GetCut(0).points.size(), 1u);
    // The value is taken along the unit normal: d is -0.5 and x is 0.5. Dividing by the length 2
    // as well would give 0.25.
    EXPECT_EQ(intersector.GetCut(0).points[0].x, 0.5);
}

TEST(PlaneIntersectorTest, OnlyStaleCutsAreRecomputedAndAGoneSubjectKeepsAnEmptyValidCut)
{
    CSegmentSubject a(0.0, 2.0);
    auto b = std::make_unique<CSegmentSubject>(-1.0, 1.0);
    CTestIntersector intersector;
    intersector.Add(a.GetSerial());
    intersector.Add(b->GetSerial());
    intersector.IntersectAllSubjects();
    // Index 1 is b, so the next pass must cut b a second time and leave a at one cut.
    intersector.MarkStale(1);
    intersector.IntersectAllSubjects();
    EXPECT_EQ(a.m_nCuts, 1);
    EXPECT_EQ(b->m_nCuts, 2);

    // The serial is saved now because it cannot be read from b after the reset.
    const qint64 gone = b->GetSerial();
    b.reset();
    // Fresh cuts are not revisited, so the slot is marked stale to make the next pass notice that
    // b is gone.
    intersector.MarkStale(1);
    intersector.IntersectAllSubjects();
    EXPECT_EQ(intersector.CountStaleSubjects(), 0);
    // The slot stays in place and counts as done, so it is not retried in each pass. It keeps its
    // serial, but the item id can no longer be resolved and becomes -1.
    EXPECT_TRUE(intersector.GetCut(1).points.empty());
    EXPECT_EQ(intersector.GetCutSerial(1), gone);
    EXPECT_EQ(intersector.GetCutItemId(1), -1);
    EXPECT_EQ(intersector.GetCutItemId(0), 7);
}

TEST(PlaneIntersectorTest, TheValueRangeJoinsTheSubjectsExtentsAndSkipsEmptyOnes)
{
    CSegmentSubject a(0.0, 2.0);
    CSegmentSubject b(-1.0, 1.0);
    CSegmentSubject empty(1.0, 0.0);
    CTestIntersector intersector;
    intersector.Add(empty.GetSerial());
    EXPECT_EQ(intersector.GetValueRange(DVector3D{1.0, 0.0, 0.0}), std::make_pair(1.0, 0.0));
    intersector.Add(a.GetSerial());
    intersector.Add(b.GetSerial());
    // The joined range runs from min(0, -1) to max(2, 1).
    EXPECT_EQ(intersector.GetValueRange(DVector3D{1.0, 0.0, 0.0}), std::make_pair(-1.0, 2.0));
}

TEST(PlaneIntersectorTest, RemovingASubjectDropsItsCutAndTellsTheOwner)
{
    CSegmentSubject owner(0.0, 0.0);
    CSegmentSubject a(0.0, 2.0);
    CSegmentSubject b(-1.0, 1.0);
    // The owner is also given by serial; the default of -1 in the other tests leaves the
    // intersector without one.
    CTestIntersector intersector(owner.GetSerial());
    intersector.Add(a.GetSerial());
    intersector.Add(b.GetSerial());
    intersector.RemoveSubject(a.GetSerial());
    EXPECT_EQ(intersector.GetSubjects(), QVector<qint64>{b.GetSerial()});
    ASSERT_EQ(intersector.GetCutCount(), 1);
    EXPECT_EQ(intersector.GetCutSerial(0), b.GetSerial());
    EXPECT_EQ(owner.GetInvalidationCount(), 1);
    // The serial is no longer a subject, so a second removal changes nothing and must not
    // invalidate the owner again.
    intersector.RemoveSubject(a.GetSerial());
    EXPECT_EQ(owner.GetInvalidationCount(), 1);
}
