/*
 * Checks the arithmetic that turns a velocity-gradient tensor into a scalar such as Q, lambda2 or
 * the curl, and the scan that finds its range over a block. The scalar function is tried on
 * tensors with known answers. The scan is split into chunks for large blocks, and its result must
 * be the same when split, when run in one piece and when run from a worker thread.
 * ComputeValueRange widens a record of six numbers supplied by the caller, a minimum and a maximum
 * for each component.
 */
#include "data/managers/CSolutionManager.h"
#include "data/solution/ISolution.h"
#include "data/solution/derived/CGradientScalarCore.h"
#include "support/data/CDerivedDataScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The velocity-gradient tensor of the solid-body rotation v = omega x r.
std::vector<double> RotationTensor(const DVector3D &omega)
{
    // Stored row by row, each row the x, y and z derivatives of one velocity component. The x
    // velocity is omega.y * z - omega.z * y, which gives the first row (0, -omega.z, omega.y).
    return {0, -omega.z, omega.y, omega.z, 0, -omega.x, -omega.y, omega.x, 0};
}

TEST(GradientScalarOfKind, GivesTheQuantitiesOfRotationsAndStrains)
{
    const DVector3D omega{0.3, -0.4, 1.2};
    // The square root of 0.09 + 0.16 + 1.44 = 1.69, so 1.3. Q is then 1.69, lambda2 -1.69 and the
    // curl's length 2.6.
    const double rate = omega.Length();
    const DVector3D v{1.0, 2.0, 0.5};
    const DVector3D curl = omega * 2.0;
    const std::vector<double> rotation = RotationTensor(omega);
    // A pure strain without rotation: the square of its symmetric part has eigenvalues 1, 1 and 0.
    // The middle one is lambda2 = 1, and Q is minus half their sum, -1.
    const std::vector<double> strain{1, 0, 0, 0, -1, 0, 0, 0, 0};
    // In a simple shear strain and rotation are equally strong and cancel, so Q is 0, while the
    // curl is (0, 0, -2) with length 2.
    const std::vector<double> shear{0, 2, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<double> broken{kNaN, 0, 0, 0, 0, 0, 0, 0, 0};
    // The cosine is 0 when either vector has no length, where the division would give NaN. Kinds
    // outside 0 to 5 give 0 too.
    const struct
    {
        const char *name;
        std::vector<double> tensor;
        qint32 kind;
        DVector3D velocity;
        double expected;
    } cases[] = {
        {"Q of a rotation", rotation, GradientQCriterion, {}, rate * rate},
        {"lambda2 of a rotation", rotation, GradientLambda2, {}, -rate * rate},
        {"curl of a rotation", rotation, GradientCurl, {}, 2 * rate},
        {"curl magnitude of a rotation", rotation, GradientCurlMagnitude, {}, 2 * rate},
        {"dot with the curl", rotation, GradientDotCurl, v, curl.Dot(v)},
        {"cosine to the curl", rotation, GradientCosineToCurl, v, curl.Dot(v) / (curl.Length() * v.Length())},
        {"cosine with no velocity", rotation, GradientCosineToCurl, {}, 0.0},
        {"Q of a strain", strain, GradientQCriterion, {}, -1.0},
        {"lambda2 of a strain", strain, GradientLambda2, {}, 1.0},
        {"cosine with no curl", strain, GradientCosineToCurl, v, 0.0},
        {"Q of a simple shear", shear, GradientQCriterion, {}, 0.0},
        {"curl of a simple shear", shear, GradientCurl, {}, 2.0},
        {"kind 6", rotation, 6, v, 0.0},
        {"kind -1", rotation, -1, v, 0.0},
    };
    // The closed-form eigenvalues of a rotation's S S + W W, whose two
    // negative eigenvalues coincide, are good to about 1e-8.
    for (const auto &c : cases)
        EXPECT_NEAR(GradientScalarOfKind(c.kind, c.tensor.data(), c.velocity), c.expected, 1e-7) << c.name;
    // A NaN in the tensor has to come out as NaN and not vanish in the eigenvalue formula as an
    // ordinary number.
    EXPECT_TRUE(std::isnan(GradientScalarOfKind(GradientLambda2, broken.data(), v)));
    // Equality is exact because x - (-x) and 2 * x give the same double.
    EXPECT_EQ(CurlOfTensor(rotation.data()), curl);
}

TEST(GradientScalarCoreChunks, AtMostOneChunkPerThreadAndNoneBelow200000Nodes)
{
    using Ranges = std::vector<std::pair<qint64, qint64>>;
    const struct
    {
        qint64 n;
        int threads;
        Ranges ranges;
    } cases[] = {
        {399999, 8, {{0, 399999}}},
        {400000, 2, {{0, 200000}, {200000, 400000}}},
        {400000, 1, {{0, 400000}}},
        {400001, 8, {{0, 200001}, {200001, 400001}}},
        {1000000, 3, {{0, 333334}, {333334, 666668}, {666668, 1000000}}},
        {1000000, 8, {{0, 200000}, {200000, 400000}, {400000, 600000}, {600000, 800000}, {800000, 1000000}}},
        {5, 8, {{0, 5}}},
        {10, 0, {{0, 10}}},
        {0, 8, {}},
    };
    // The chunk count is n / 200000 rounded down, limited by the threads and at least 1; the chunk
    // size is n over that count, rounded up. So 400001 nodes on 8 threads make 2 chunks of at most
    // 200001, the last one shorter. Splitting therefore starts at 400000 nodes. Ranges exclude
    // their end, and no nodes means no chunks.
    for (const auto &c : cases)
        EXPECT_EQ(CGradientScalarCore::ChunkRanges(c.n, c.threads), c.ranges) << c.n << " on " << c.threads;
}

// A block of 600000 nodes whose velocity varies smoothly.
class GradientScalarCoreRangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Curved rather than linear fields, so the quantities vary from node to node and the
        // extremes lie at particular nodes.
        u = scene.AddVariable("U", [](const DVector3D &p) { return std::sin(0.05 * p.y) * p.z; });
        v = scene.AddVariable("V", [](const DVector3D &p) { return std::cos(0.07 * p.x) + 0.01 * p.z * p.z; });
        w = scene.AddVariable("W", [](const DVector3D &p) { return 0.002 * p.x * p.y; });
        // 125 * 80 * 60 = 600000 nodes, enough for three chunks of 200000.
        scene.AddBlock(1, {125, 80, 60}, Lattice(1.0));
    }

    CDerivedDataScene scene;
    qint64 u = -1, v = -1, w = -1;
};

TEST_F(GradientScalarCoreRangeTest, ChunkedRangesOnTheGuiThreadEqualTheSerialOnesAndAWorkersOwn)
{
    // Three chunks on a machine of three threads or more.
    const qint64 n = 125 * 80 * 60;
    for (qint32 kind : {GradientQCriterion, GradientLambda2, GradientCurl}) {
        CGradientScalarCore core;
        core.Init("test", {}, kind, scene.SimulationId(), 1, -1.0, u, v, w);
        ASSERT_TRUE(core.HasField());
        ASSERT_EQ(core.GetFieldNodeCount(), n);
        DVector3D minimum, maximum;
        // The reference: one scan over all nodes, without chunks.
        core.RangeOfNodes(0, n, minimum, maximum);
        const double big = std::numeric_limits<double>::max();
        // Each minimum starts at the largest double and each maximum at the lowest, so the first
        // value scanned replaces both.
        double onGui[6] = {big, -big, big, -big, big, -big};
        core.ComputeValueRange(n, onGui);
        // More nodes than the field has: only the field's are scanned.
        double onWorker[6] = {big, -big, big, -big, big, -big};
        // Joined at once, so the worker is the only thread using the core and its array is
        // complete before the comparison.
        std::thread([&] { core.ComputeValueRange(2 * n, onWorker); }).join();
        const double serial[6] = {minimum.x, maximum.x, minimum.y, maximum.y, minimum.z, maximum.z};
        for (int e = 0; e < 6; ++e) {
            // Compared exactly: taking minima and maxima involves no rounding, so the way the
            // nodes are split cannot change the result.
            EXPECT_EQ(onGui[e], serial[e]) << kind << " " << e;
            EXPECT_EQ(onWorker[e], serial[e]) << kind << " " << e;
        }
        // Fails if nothing was scanned, since the record would still have its minimum above its
        // maximum.
        EXPECT_LT(minimum.x, maximum.x) << kind;
    }
}

TEST(GradientScalarCoreRange, TheRecordOnlyWidensWithFiniteValues)
{
    CDerivedDataScene scene;
    const qint64 u = scene.AddVariable("U", [](const DVector3D &p) { return p.y; });
    const qint64 v = scene.AddVariable("V", [](const DVector3D &p) { return -p.x; });
    const qint64 w = scene.AddVariable("W", [](const DVector3D &) { return 0.0; });
    scene.AddBlock(1, {4, 4, 4}, Lattice(1.0));
    CGradientScalarCore core;
    core.Init("test", {}, GradientCurl, scene.SimulationId(), 1, -1.0, u, v, w);
    // The curl here is (0, 0, -2). The x entry is already far wider than the data and must stay as
    // it is; the y entry starts at 0 and may only move outwards, by rounding.
    double record[6] = {-1e9, 1e9, 0.0, 0.0, 5.0, 5.0};
    core.ComputeValueRange(1000, record);
    EXPECT_EQ(record[0], -1e9);
    EXPECT_EQ(record[1], 1e9);
    EXPECT_LE(record[2], 0.0);
    EXPECT_GE(record[3], 0.0);

    // Without a field nothing changes.
    CGradientScalarCore empty;
    // The scene has no item 99, so the core gets no field, and the scan must leave the caller's
    // record as it was.
    empty.Init("test", {}, GradientCurl, scene.SimulationId(), 99, -1.0, u, v, w);
    double untouched[6] = {1, 2, 3, 4, 5, 6};
    empty.ComputeValueRange(1000, untouched);
    EXPECT_EQ(std::vector<double>(untouched, untouched + 6), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

} // namespace
