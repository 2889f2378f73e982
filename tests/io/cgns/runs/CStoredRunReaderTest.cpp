#include "io/cgns/runs/CStoredRunReader.h"
#include "support/io/NodeNumberPattern.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A file of `lead` bytes of 0x5a followed by the bytes of `values`.
template <typename T>
QString WriteRun(const QTemporaryDir &dir, const char *name, qint64 lead, const std::vector<T> &values)
{
    QByteArray bytes(static_cast<int>(lead), '\x5a');
    bytes.append(reinterpret_cast<const char *>(values.data()), static_cast<int>(values.size() * sizeof(T)));
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

TEST(CStoredRunReaderTest, NodeNumbersBecomeZeroBasedIndexesAcrossChunksAndBuffers)
{
    if (!CStoredRunReader::IsAvailable())
        GTEST_SKIP() << "no positioned reads on this platform";
    struct SCase
    {
        const char *name;
        qint64 count;
        // Entry set to `bad` (when at >= 0), which lies outside 1 .. 1000.
        qint64 at;
        qint32 bad;
    };
    // Chunks hold 262144 indexes and a positioned read 65536 numbers.
    const SCase cases[] = {
        {"one number", 1, -1, 0},
        {"one buffer and one more", 65537, -1, 0},
        {"several chunks and a part", 3 * 262144 + 12345, -1, 0},
        {"0 first", 70000, 0, 0},
        {"beyond at a buffer's end", 3 * 262144 + 12345, 2 * 262144 + 65535, 1001},
        {"negative in the last chunk", 3 * 262144 + 12345, 3 * 262144 + 12344, -5},
    };
    QTemporaryDir dir;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<qint32> numbers = NodeNumberPattern(c.count, 1000);
        if (c.at >= 0)
            numbers[static_cast<size_t>(c.at)] = c.bad;
        const qint64 lead = 4099;
        CStoredRunReader reader(WriteRun(dir, c.name, lead, numbers));
        ASSERT_TRUE(reader.IsOpen());
        std::vector<qint64> values(static_cast<size_t>(c.count), -7);
        bool inZone = c.at >= 0;
        ASSERT_TRUE(reader.ReadNodeIndexes(lead, c.count, values.data(), 1000, inZone));
        EXPECT_EQ(inZone, c.at < 0);
        for (qint64 i = 0; i < c.count; ++i)
            ASSERT_EQ(values[static_cast<size_t>(i)], numbers[static_cast<size_t>(i)] - 1) << "entry " << i;
    }
}

TEST(CStoredRunReaderTest, RealRunsLandInTheirOwnArrays)
{
    if (!CStoredRunReader::IsAvailable())
        GTEST_SKIP() << "no positioned reads on this platform";
    // Three runs one after another, of sizes around the 32768 reals of a
    // chunk, the last one empty.
    const qint64 counts[] = {32768 * 3 + 5, 1, 32768, 0};
    std::vector<double> stored;
    for (const qint64 count : counts)
        for (qint64 i = 0; i < count; ++i)
            stored.push_back(static_cast<double>(stored.size()) * 0.5 - 3);
    QTemporaryDir dir;
    const qint64 lead = 13;
    CStoredRunReader reader(WriteRun(dir, "reals", lead, stored));
    std::vector<std::vector<double>> arrays;
    std::vector<CStoredRunReader::SRealRun> runs;
    qint64 offset = lead;
    for (const qint64 count : counts) {
        arrays.emplace_back(static_cast<size_t>(count) + 1, 99.0);
        runs.push_back(CStoredRunReader::SRealRun{offset, count, arrays.back().data()});
        offset += count * 8;
    }
    ASSERT_TRUE(reader.ReadReals(runs));
    size_t n = 0;
    for (size_t r = 0; r < arrays.size(); ++r) {
        for (qint64 i = 0; i < counts[r]; ++i)
            ASSERT_EQ(arrays[r][static_cast<size_t>(i)], stored[n++]) << "run " << r << " entry " << i;
        // Nothing past the run is written.
        EXPECT_EQ(arrays[r].back(), 99.0);
    }
}

TEST(CStoredRunReaderTest, RunsReachingPastTheFileFail)
{
    if (!CStoredRunReader::IsAvailable())
        GTEST_SKIP() << "no positioned reads on this platform";
    QTemporaryDir dir;
    const std::vector<qint32> numbers = NodeNumberPattern(1000, 10);
    const QString path = WriteRun(dir, "short", 8, numbers);
    struct SCase
    {
        const char *name;
        qint64 offset;
        qint64 count;
    };
    const SCase cases[] = {
        {"one past the end", 8, 1001},
        {"starting past the end", 8 + 4000 + 4, 1},
        {"negative offset", -4, 10},
        {"count overflowing", 8, qint64(1) << 62},
    };
    CStoredRunReader reader(path);
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<qint64> values(1001, -7);
        bool inZone = true;
        EXPECT_FALSE(reader.ReadNodeIndexes(c.offset, c.count, values.data(), 10, inZone));
        std::vector<double> reals(1001, 99.0);
        EXPECT_FALSE(reader.ReadReals({{c.offset, c.count / 2 + 1, reals.data()}}));
    }
    CStoredRunReader missing(dir.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(missing.IsOpen());
    std::vector<qint64> values(1);
    bool inZone = true;
    EXPECT_FALSE(missing.ReadNodeIndexes(0, 1, values.data(), 10, inZone));
}

} // namespace
