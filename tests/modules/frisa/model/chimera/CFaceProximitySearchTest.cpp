#include "modules/frisa/model/chimera/CFaceProximitySearch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The Kmin face of a zone of ni x nj x 2 nodes whose node (i, j) lies at
// origin + (i - 1) * step along x and (j - 1) * step along y, turned about
// the y axis through x = pivot by the angle (degrees).
CFaceProximitySearch::SFace KminFace(qint64 zoneId, qint64 ni, qint64 nj, const DVector3D &origin, double step,
                                     double angle = 0.0, double pivot = 0.0)
{
    const double turn = angle * 3.14159265358979323846 / 180.0;
    return CFaceProximitySearch::MakeFace(zoneId, 4, IVector3D{ni, nj, 2}, [=](const IVector3D &ijk) {
        const double x = origin.x + double(ijk.i - 1) * step - pivot;
        return DVector3D{pivot + x * std::cos(turn), origin.y + double(ijk.j - 1) * step,
                         origin.z + x * std::sin(turn) + double(ijk.k - 1)};
    });
}

std::vector<CFaceProximitySearch::Pair> Search(double angle, double distance,
                                               std::vector<CFaceProximitySearch::SFace> faces)
{
    CFaceProximitySearch search(angle, distance);
    for (CFaceProximitySearch::SFace &face : faces)
        search.AddFace(std::move(face));
    return search.Search();
}

TEST(CFaceProximitySearchTest, TwoFacesQualifyWithinBothTolerances)
{
    struct Case {
        const char *name;
        double gap;
        double tilt;
        double angle;
        double distance;
        bool found;
    };
    const Case cases[] = {
        {"gap under the distance", 1e-4, 0.0, 30.0, 1e-3, true},
        {"gap over the distance", 1e-4, 0.0, 30.0, 1e-5, false},
        {"touching faces at distance 0", 0.0, 0.0, 0.0, 0.0, true},
        {"crossing along a line only", 0.0, 40.0, 50.0, 1e-3, false},
        {"turned within the angle", 0.0, 20.0, 30.0, 0.7, true},
        {"turned beyond the angle", 0.0, 40.0, 30.0, 0.7, false},
        {"turned beyond a wider angle", 0.0, 40.0, 50.0, 0.7, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Turned, the second face crosses the first along x = 4; the distance
        // of 0.7 takes in the columns beside that line.
        const auto pairs =
            Search(c.angle, c.distance,
                   {KminFace(1, 9, 5, {0, 0, 0}, 1.0), KminFace(2, 9, 5, {0, 0, c.gap}, 1.0, c.tilt, 4.0)});
        EXPECT_EQ(pairs.size(), c.found ? 1u : 0u);
    }
}

TEST(CFaceProximitySearchTest, EachSideTakesTheBoxOfItsNearNodes)
{
    // Zone 2 covers x from 5 to 13 over zone 1's x from 0 to 10, and y 2 to 6 of 0 to 4.
    const auto pairs = Search(30.0, 1e-3, {KminFace(1, 11, 5, {0, 0, 0}, 1.0), KminFace(2, 9, 7, {5, 2, 0}, 1.0)});
    ASSERT_EQ(pairs.size(), 1u);
    const SZoneFaceRange &first = pairs[0].first;
    const SZoneFaceRange &second = pairs[0].second;
    EXPECT_EQ(first.zoneId, 1);
    EXPECT_EQ(first.face, 4);
    EXPECT_EQ(first.min, (IVector3D{6, 3, 1}));
    EXPECT_EQ(first.max, (IVector3D{11, 5, 1}));
    EXPECT_EQ(second.zoneId, 2);
    EXPECT_EQ(second.min, (IVector3D{1, 1, 1}));
    EXPECT_EQ(second.max, (IVector3D{6, 3, 1}));
}

TEST(CFaceProximitySearchTest, NodesNeedNotMeetNodesOfTheOtherFace)
{
    // Spacings 1 and 0.37: few nodes coincide, every node lies on the other face.
    const auto pairs = Search(30.0, 1e-6, {KminFace(1, 5, 5, {0, 0, 0}, 1.0), KminFace(2, 9, 9, {0.3, 0.3, 0}, 0.37)});
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first.min, (IVector3D{2, 2, 1}));
    EXPECT_EQ(pairs[0].first.max, (IVector3D{4, 4, 1}));
    EXPECT_EQ(pairs[0].second.min, (IVector3D{1, 1, 1}));
    EXPECT_EQ(pairs[0].second.max, (IVector3D{9, 9, 1}));
}

TEST(CFaceProximitySearchTest, FacesOfOneZoneAndFacesWithoutCellsNeverPair)
{
    EXPECT_TRUE(Search(30.0, 1e-3, {KminFace(1, 5, 5, {0, 0, 0}, 1.0), KminFace(1, 5, 5, {0, 0, 0}, 1.0)}).empty());
    // One node along J: a line of nodes, no surface.
    EXPECT_TRUE(Search(30.0, 1e-3, {KminFace(1, 5, 5, {0, 0, 0}, 1.0), KminFace(2, 5, 1, {0, 0, 0}, 1.0)}).empty());
}

TEST(CFaceProximitySearchTest, FaceNodesFollowTheFaceAxes)
{
    // Imax of a 3 x 4 x 5 zone: M runs along J, N along K, I fixed at 3.
    const auto face = CFaceProximitySearch::MakeFace(7, 1, IVector3D{3, 4, 5}, [](const IVector3D &ijk) {
        return DVector3D{double(ijk.i), double(ijk.j), double(ijk.k)};
    });
    ASSERT_EQ(face.nodes.size(), 20u);
    EXPECT_EQ(face.nodes[0], (DVector3D{3, 1, 1}));
    EXPECT_EQ(face.nodes[1], (DVector3D{3, 2, 1}));
    EXPECT_EQ(face.nodes[4], (DVector3D{3, 1, 2}));
    EXPECT_EQ(face.nodes[19], (DVector3D{3, 4, 5}));
}

TEST(CFaceProximitySearchTest, AbuttingZonesPairTheirTouchingFaces)
{
    // Zone 2 stacked on zone 1: its Kmin lies on zone 1's Kmax; the normals of both point up K.
    // Their side faces only share an edge and pair with nothing.
    const auto node = [](double zShift) {
        return [zShift](const IVector3D &ijk) {
            return DVector3D{double(ijk.i), double(ijk.j), double(ijk.k) + zShift};
        };
    };
    CFaceProximitySearch search(30.0, 1e-3);
    for (qint64 zone : {1, 2}) {
        for (qint32 face = 0; face < 6; ++face)
            search.AddFace(
                CFaceProximitySearch::MakeFace(zone, face, IVector3D{4, 4, 3}, node(2.0 * double(zone - 1))));
    }
    const auto pairs = search.Search();
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first.face, 5);
    EXPECT_EQ(pairs[0].second.face, 4);
    EXPECT_EQ(pairs[0].first.min, (IVector3D{1, 1, 3}));
    EXPECT_EQ(pairs[0].first.max, (IVector3D{4, 4, 3}));
}
} // namespace
