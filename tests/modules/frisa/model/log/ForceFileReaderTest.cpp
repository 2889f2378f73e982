// The two forms of force files: binary records and text blocks.
#include "modules/frisa/model/log/ForceFileReader.h"

#include "support/MeasuredCost.h"
#include "support/io/CFrisaRunWriter.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace
{
using Polygon = CFrisaRunWriter::SForcePolygon;
const QVector<std::array<double, 3>> kTriangle{{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}};
QString Label(quint32 count)
{
    return QStringLiteral("Jmin IJK: [5, 1, 9], N: %1, S: 0.5, Sq: 1.23457e+06").arg(count);
}

QByteArray Record(quint32 face, quint32 count, const QVector<Polygon> &polygons)
{
    return CFrisaRunWriter::ForceRecord(face, {5, 1, 9}, count, 0.5, 1234567.0, polygons);
}

const QByteArray kGood =
    Record(2, 2, {CFrisaRunWriter::ForcePolygon(kTriangle), CFrisaRunWriter::ForcePolygon(kTriangle)});

struct SBinaryCase {
    const char *name;
    QByteArray bytes;
    int polygons;
    quint32 labelCount = 2; // N of the label
};

class ForceFileBinaryTest : public ::testing::TestWithParam<SBinaryCase>
{
};

TEST_P(ForceFileBinaryTest, KeepsTheCompletePolygons)
{
    QByteArray bytes = GetParam().bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const SForcePolygons forces = ReadBinaryForces(buffer);
    ASSERT_EQ(forces.polygons.size(), GetParam().polygons);
    EXPECT_EQ(forces.triangles.size(), forces.polygons.size());
    ASSERT_EQ(forces.labels.size(), forces.polygons.size());
    for (int n = 0; n < forces.polygons.size(); ++n) {
        EXPECT_EQ(forces.labels[n], Label(GetParam().labelCount));
        EXPECT_EQ(forces.triangles[n].size(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, ForceFileBinaryTest,
    ::testing::Values(SBinaryCase{"TwoTriangles", kGood, 2}, SBinaryCase{"TwoRecords", kGood + kGood, 4},
                      SBinaryCase{"FaceSixEnds", Record(6, 2, {CFrisaRunWriter::ForcePolygon(kTriangle)}) + kGood, 0},
                      SBinaryCase{"HeaderCut", kGood.left(30), 0},
                      // A count of 0 stops the file; the bytes after it are no new record.
                      SBinaryCase{"ZeroCountStops",
                                  Record(2, 2, {CFrisaRunWriter::ForcePolygon(kTriangle), Polygon{0, {}}}) + kGood, 1},
                      // A count beyond the bytes left is not trusted.
                      SBinaryCase{
                          "CountBeyondTheFile",
                          Record(2, 2, {CFrisaRunWriter::ForcePolygon(kTriangle), Polygon{0xFFFFFFF0u, kTriangle}}), 1},
                      SBinaryCase{"PolygonCountBeyondTheFile",
                                  Record(2, 0xFFFFFFFFu, {CFrisaRunWriter::ForcePolygon(kTriangle)}), 1, 0xFFFFFFFFu},
                      SBinaryCase{"PointsCut", kGood.left(kGood.size() - 8), 1}),
    [](const ::testing::TestParamInfo<SBinaryCase> &info) { return std::string(info.param.name); });

struct STextCase {
    const char *name;
    const char *text;
    QStringList labels;
    QVector<int> points;
};

class ForceFileTextTest : public ::testing::TestWithParam<STextCase>
{
};

TEST_P(ForceFileTextTest, ReadsBlocks)
{
    QByteArray bytes(GetParam().text);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
    const SForcePolygons forces = ReadTextForces(buffer);
    EXPECT_EQ(forces.labels, GetParam().labels);
    QVector<int> points;
    for (const auto &polygon : forces.polygons)
        points << polygon.size();
    EXPECT_EQ(points, GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ForceFileTextTest,
    ::testing::Values(
        STextCase{"TwoBlocks",
                  "# first\n[0, 0, 0]\n[1, 0, 0]\n[0, 1, 0]\n\n# second\n[0, 0, 1]\n[1, 0, 1]\n[0, 1, 1]\n\n",
                  {" first", " second"},
                  {3, 3}},
        // A label right after the points starts the next polygon.
        STextCase{"NoSeparatingLine",
                  "# first\n[0, 0, 0]\n[1, 0, 0]\n[0, 1, 0]\n# second\n[0, 0, 1]\n[1, 0, 1]\n[0, 1, 1]\n",
                  {" first", " second"},
                  {3, 3}},
        STextCase{"EndsAfterThePoints", "#last\n[0, 0, 0]\n[1, 0, 0]\n[0, 1, 0]", {"last"}, {3}},
        STextCase{"BadPointLinesIgnored", "#p\n[0, 0, 0]\n[1, 0]\n[1, x, 0]\n[1, 0, 0]\n[0, 1, 0]\n", {"p"}, {3}},
        STextCase{"LabelWithBrackets",
                  "# Jmin IJK: [5, 1, 9], N: 1\n[0, 0, 0]\n[1, 0, 0]\n[0, 1, 0]\n",
                  {" Jmin IJK: [5, 1, 9], N: 1"},
                  {3}},
        STextCase{"NoPoints", "# nothing\n\n", {}, {}}),
    [](const ::testing::TestParamInfo<STextCase> &info) { return std::string(info.param.name); });
// Lines a solver never writes: a point line of many commas is no point
// (and is not split into pieces), a line beyond 64 KiB is cut there and
// its rest skipped.
TEST(ForceFileTextBoundsTest, LinesOfManyCommasOrBeyondTheBoundAreNoPoints)
{
    const QByteArray polygon = "#p\n[0, 0, 0]\n[1, 0, 0]\n[0, 1, 0]\n";
    const struct {
        const char *name;
        QByteArray text;
        QVector<int> points;
    } cases[] = {
        {"point line of a million commas", polygon + "[" + QByteArray(1000000, ',') + "]\n", {3}},
        {"point line past the bound", polygon + "[" + QByteArray(70000, ' ') + "1, 1, 0]\n", {3}},
        {"label past the bound", "#" + QByteArray(70000, 'x') + "[2, 2, 2]\n[0, 0, 0]\n[1, 0, 0]\n[0, 1, 0]\n", {3}},
    };
    for (const auto &c : cases) {
        QByteArray bytes = c.text;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
        const SForcePolygons forces = ReadTextForces(buffer);
        QVector<int> points;
        for (const auto &read : forces.polygons)
            points << read.size();
        EXPECT_EQ(points, c.points) << c.name;
    }
}
} // namespace

// What a force file is asked of the memory budget at stays within what its
// polygons were measured to take: bench_ItemMemoryGrowthWindowBench
// (2027-01-02, in a child process like the application's, "Analyze..." >
// "Frisa" of a run of one zone and its force file of one polygon a record,
// or of a label and 17-digit points a block), per byte of the file over
// 10^4 to 10^5 polygons, resident and address space once read; at the
// read's peak they took a byte a byte more.
TEST(ForceFileReaderTest, TheEstimatesStayWithinWhatTheFilesWereMeasuredToTake)
{
    const double binary = double(kBinaryForceBytesPerFileByte);
    const double text = double(kTextForceBytesPerFileByte);
    ExpectWithinMeasured({
        {"binary triangles", binary, 3.21, 3.27},
        {"binary quadrilaterals", binary, 3.11, 3.16},
        {"binary polygons of 32 points", binary, 2.74, 2.75},
        {"text quadrilaterals", text, 1.66, 1.68},
        {"text polygons of 32 points", text, 1.12, 1.12},
    });
}
