/*
 * Checks the geometric services of a selectable: extent along a direction, plane cut, scalar
 * extreme and flux. With neither item nor children each one gives a recognisable empty result.
 * With children, the parent merges their extreme records, and the minimum and the maximum each
 * bring along the owner and cell of the child they came from. A subclass with a fixed record
 * stands in for real data there.
 */
#include "data/grid/cuts/SGridCutOutput.h"

#include "support/selection/CTestSelectable.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace
{
constexpr qint64 kSimulation = 530;
constexpr qint64 kView = 53;

// A selectable whose extreme is fixed by the test.
class CFixedExtremeSelectable : public CTestSelectable
{
public:
    CFixedExtremeSelectable(double lo, double hi) : CTestSelectable(1, kSimulation, kView, 1)
    {
        // The record starts out owned by this object's serial, which lets a test tell which child
        // supplied a side.
        m_record = InitScalarExtreme(GetSerial());
        m_record.minValue = lo;
        m_record.maxValue = hi;
        m_record.minIJK = IVector3D{1, 2, 3};
        m_record.maxIJK = IVector3D{4, 5, 6};
    }
    SScalarExtreme ComputeScalarExtreme(qint64) override { return m_record; }

private:
    SScalarExtreme m_record;
};
} // namespace

TEST(SelectableGeometryTest, WithoutItemOrChildrenEveryServiceGivesItsEmptyResult)
{
    CTestSelectable selectable(1, kSimulation, kView, 1);
    const auto extent = selectable.GetExtentAlongDirection(DVector3D{1.0, 0.0, 0.0}, 0.0);
    // First above second means that there is no extent.
    EXPECT_EQ(extent, std::make_pair(1.0, 0.0));

    SGridCutOutput out;
    // Sized beforehand to show that the cut resets pointCount but leaves the buffer's size alone;
    // the count, not the size, tells how many points are valid.
    out.points.resize(3);
    selectable.IntersectWithPlane(0.0, DVector4D{1.0, 0.0, 0.0, 0.0}, out);
    EXPECT_EQ(out.points.size(), 3u);
    EXPECT_EQ(out.pointCount, 0);

    const SScalarExtreme record = selectable.ComputeScalarExtreme(-1);
    EXPECT_FALSE(record.IsValid());
    // The limits are inverted, so the first real value replaces both.
    EXPECT_EQ(record.minValue, DBL_MAX);
    EXPECT_EQ(record.maxValue, -DBL_MAX);
    EXPECT_EQ(record.minNode, -1);
    EXPECT_EQ(record.minOwner, selectable.GetSerial());
    EXPECT_EQ(record.maxOwner, selectable.GetSerial());

    const SFluxResult flux = selectable.IntegrateFlux(1, 2, 3, 4, 7.5);
    EXPECT_EQ(flux.area, 0.0);
    EXPECT_EQ(flux.flux, 0.0);
    // The 7.5 passed in does not come back: an empty flux result is zero throughout.
    EXPECT_EQ(flux.time, 0.0);
    EXPECT_EQ(flux.weightedNormal, DVector3D{});
}

TEST(SelectableGeometryTest, ChildrenSupplyEachSideWithTheirSerialAndInvalidOnesAreIgnored)
{
    CTestSelectable parent(1, kSimulation, kView, 1);
    auto low = std::make_unique<CFixedExtremeSelectable>(-5.0, 1.0);
    auto high = std::make_unique<CFixedExtremeSelectable>(0.0, 9.0);
    // Its minimum lies above its maximum, which makes it invalid. If it were counted, -100 would
    // beat the true minimum of -5.
    auto invalid = std::make_unique<CFixedExtremeSelectable>(-100.0, -200.0);
    // Equals the best value on both sides and is added last, so the owners below show that a tie
    // leaves the earlier child in place.
    auto tie = std::make_unique<CFixedExtremeSelectable>(-5.0, 9.0);
    for (CSelectable *child :
         std::initializer_list<CSelectable *>{low.get(), invalid.get(), high.get(), tie.get()})
        parent.AddChild(child, false);

    const SScalarExtreme record = parent.ComputeScalarExtreme(0);
    EXPECT_EQ(record.minValue, -5.0);
    EXPECT_EQ(record.maxValue, 9.0);
    EXPECT_EQ(record.minOwner, low->GetSerial());
    EXPECT_EQ(record.maxOwner, high->GetSerial());
    EXPECT_EQ(record.minIJK, (IVector3D{1, 2, 3}));
    EXPECT_EQ(record.maxIJK, (IVector3D{4, 5, 6}));
}
