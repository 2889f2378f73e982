#include "io/text/CTextLines.h"
#include "io/text/TextFileLines.h"
#include "support/MeasuredCost.h"
#include "support/io/CAddressSpaceLimitedChild.h"
#include "support/io/CTextTestDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

namespace {

// Bytes that cannot be read again, as from a pipe.
class CPipeDevice : public QIODevice
{
public:
    explicit CPipeDevice(const QByteArray &bytes) : m_bytes(bytes) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        const qint64 n = qMin(size, qint64(m_bytes.size()) - m_read);
        std::copy(m_bytes.constData() + m_read, m_bytes.constData() + m_read + n, data);
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

TEST(CTextLinesTest, LinesAreDecodedAsTheWholeBytesWouldBe)
{
    struct SCase
    {
        const char *label;
        QByteArray bytes;
    };
    const SCase cases[] = {
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf" "r\xc3\xa9sultat\r\nwall\n"},
        {"Windows-1252 in the last line", "\xef\xbb\xbf" "a\nb\r\x80"},
        {"empty lines only", "\n\r\n\r"},
        {"nothing", ""},
    };
    CTextTestDir dir;
    for (const SCase &c : cases) {
        const QStringList expected = SplitTextLines(DecodeTextBytes(c.bytes));
        CTextLines file;
        ASSERT_TRUE(file.ReadFile(dir.Write(QStringLiteral("lines.txt"), c.bytes))) << c.label;
        ASSERT_EQ(file.Count(), expected.size()) << c.label;
        for (int i = 0; i < file.Count(); ++i)
            EXPECT_EQ(file.Line(i), expected.at(i)) << c.label << " line " << i;

        // A device that cannot seek back is read once, whatever its encoding.
        CPipeDevice pipe(c.bytes);
        ASSERT_TRUE(pipe.open(QIODevice::ReadOnly));
        CTextLines piped;
        ASSERT_TRUE(piped.Read(pipe)) << c.label;
        EXPECT_EQ(piped.ToList(), expected) << c.label;
    }
}

TEST(CTextLinesTest, AFailedReadLeavesTheLinesAlone)
{
    CTextTestDir dir;
    CTextLines lines;
    ASSERT_TRUE(lines.ReadFile(dir.Write(QStringLiteral("a.txt"), "kept\n")));
    EXPECT_FALSE(lines.ReadFile(dir.Path(QStringLiteral("missing.txt"))));
    // One line longer than a quarter GiB, in a sparse file.
    const QString longLine = dir.Write(QStringLiteral("long.txt"), "x");
    ASSERT_TRUE(QFile::resize(longLine, (qint64(1) << 28) + 2));
    EXPECT_FALSE(lines.ReadFile(longLine));
    EXPECT_EQ(lines.ToList(), QStringList{QStringLiteral("kept")});
}

// Line ends are kept in pages of 65,536 lines: the lines on either side of
// a page's end read back as written, in every line-end form.
TEST(CTextLinesTest, LinesAcrossPagesOfLineEndsReadBack)
{
    constexpr int kLines = 140000;
    CTextTestDir dir;
    for (const char *end : {"\n", "\r\n", "\r"}) {
        QByteArray bytes;
        for (int i = 0; i < kLines; ++i)
            bytes += QByteArray::number(i) + end;
        CTextLines lines;
        ASSERT_TRUE(lines.ReadFile(dir.Write(QStringLiteral("numbers.txt"), bytes)));
        ASSERT_EQ(lines.Count(), kLines);
        for (const int i : {0, 65535, 65536, 65537, 131071, 131072, kLines - 1})
            EXPECT_EQ(lines.Line(i), QString::number(i)) << "line " << i;
    }
}

// A file of one-character lines: as one string per line it would take more
// than twenty times its size; kept as bytes, a few times.
TEST(CTextLinesTest, AFileOfShortLinesCostsAFewTimesItsSize)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    constexpr qint64 kLines = qint64(32) << 20;
    constexpr qint64 kFileBytes = 2 * kLines;
    CTextTestDir dir;
    const QString path = dir.Path(QStringLiteral("short-lines.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block = QByteArray("a\n").repeated(1 << 20);
        for (qint64 written = 0; written < kFileBytes; written += block.size())
            ASSERT_EQ(file.write(block), block.size());
    }
    const QString failure = CAddressSpaceLimitedChild::Run(4 * kFileBytes, [&path]() -> QString {
        CTextLines lines;
        if (!lines.ReadFile(path))
            return QStringLiteral("the read failed");
        if (lines.Count() != kLines)
            return QStringLiteral("%1 lines read").arg(lines.Count());
        if (lines.Line(0) != QLatin1String("a") || lines.Line(lines.Count() - 1) != QLatin1String("a"))
            return QStringLiteral("the lines are not \"a\"");
        return QString();
    });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

// What a sized read asks of the memory budget, the file's bytes and two
// bytes fewer than a line's end for each line, stays within what such reads
// were measured to take: bench_LoadMemoryGrowthBench (2027-01-02, in a
// child process like the application's, CTextLines::ReadFile of lines of
// 39 bytes and an LF), per line from 10^6 to 10^7 lines and of the whole at
// 10^7, resident and address space. The line ends are reserved with the
// bytes and never kept: the resident figure is a byte a line below the
// address space's.
TEST(CTextLinesTest, TheBytesAskedStayWithinWhatReadsWereMeasuredToTake)
{
    const double asked = 40.0 + double(CTextLines::kBytesPerSizedReadLine);
    ExpectWithinMeasured({
        {"a line, 10^6 to 10^7 lines", asked, 43.04, 43.99},
        {"10^7 lines", asked, 43.30, 44.05},
    });
}

} // namespace
