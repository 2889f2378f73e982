/*
 * Checks how text bytes become lines: decoding, splitting, and the chunked reading that joins
 * both. DecodeTextBytes and SplitTextLines are first pinned to literal results, then serve as the
 * reference for ReadTextFileLines, whose chunked reads must give the same lines as decoding and
 * splitting the whole content. The remaining tests require a failed read to leave the caller's
 * list untouched.
 */
#include "io/text/TextFileLines.h"
#include "support/io/CTextTestDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

namespace {

// A buffer whose reads fail once the first `good` bytes have been read.
class CFailingBuffer : public QBuffer
{
public:
    CFailingBuffer(const QByteArray &bytes, qint64 good) : m_bytes(bytes), m_good(good)
    {
        // QBuffer keeps a pointer to the array it is given, so it gets the member, which lives as
        // long as the device. The base is built before m_bytes, hence the call in the body.
        setBuffer(&m_bytes);
    }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        if (pos() >= m_good)
            return -1;
        // Clipped so that a read crossing the limit still delivers the good bytes before it; the
        // failure comes with the next read.
        return QBuffer::readData(data, qMin(size, m_good - pos()));
    }

private:
    QByteArray m_bytes;
    qint64 m_good;
};

TEST(TextFileLinesTest, DecodesUtf8AndFallsBackToTheWindowsCodePage)
{
    struct SCase
    {
        const char *label;
        QByteArray bytes;
        QString text;
    };
    // In "r\xe9sultat" the byte e9 opens a UTF-8 sequence that 's' cannot continue, and 80 cannot
    // start one, so both texts fall back to Windows-1252.
    const SCase cases[] = {
        {"plain ASCII", "run.cgns", QStringLiteral("run.cgns")},
        {"UTF-8", "r\xc3\xa9sultat", QStringLiteral("r\u00e9sultat")},
        {"UTF-8 with byte-order mark", "\xef\xbb\xbfwall", QStringLiteral("wall")},
        {"Windows-1252", "r\xe9sultat", QStringLiteral("r\u00e9sultat")},
        {"Windows-1252 euro sign", "\x80 5", QStringLiteral("\u20ac 5")},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(DecodeTextBytes(c.bytes), c.text) << c.label;
}

TEST(TextFileLinesTest, SplitsAtEveryKindOfLineEnd)
{
    struct SCase
    {
        const char *label;
        QString text;
        QStringList lines;
    };
    // A final line end closes the last line and adds no empty one after it, and empty text gives
    // no lines at all.
    const SCase cases[] = {
        {"LF", QStringLiteral("a\nb\n"), {"a", "b"}},
        {"CR LF", QStringLiteral("a\r\nb\r\n"), {"a", "b"}},
        {"lone CR", QStringLiteral("a\rb"), {"a", "b"}},
        {"no final line end", QStringLiteral("a\nb"), {"a", "b"}},
        {"blank lines kept", QStringLiteral("a\r\n\r\n  \r\nb"), {"a", "", "  ", "b"}},
        {"empty", QString(), {}},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.label;
}

TEST(TextFileLinesTest, FilesReadLineByLineAsTheirWholeBytesDecode)
{
    // The reads go by 64 KiB: line ends, a CR LF and a character of several
    // bytes are placed across that boundary.
    const QByteArray filler(65535, 'a');
    struct SCase
    {
        const char *label;
        QByteArray bytes;
    };
    // The filler leaves one byte of the first 65536-byte read, so in filler + "\r\nb\n" the CR
    // ends that read and the LF starts the next. The last e9 in the two-read character case is
    // invalid UTF-8, so text already read must turn to Windows-1252 as well. Literals are split
    // before "a" and "b" because a hex escape would take those letters as further digits.
    const SCase cases[] = {
        {"mixed line ends", "one\r\ntwo\rthree\n\nfour"},
        {"byte-order mark", "\xef\xbb\xbfwall\r\ninlet\r\n"},
        {"a second byte-order mark is kept", "\xef\xbb\xbf" "a\n\xef\xbb\xbf" "b"},
        {"Windows-1252 in a later line", "r\xc3\xa9sultat\nr\xe9sultat\n"},
        {"Windows-1252 with a byte-order mark", "\xef\xbb\xbf" "a\n\x80\n"},
        {"UTF-8 cut by a line end", "x\xc3\ny\n"},
        {"UTF-8 cut by the end", "x\xc3"},
        {"only line ends", "\r\n\r\r\n\n"},
        {"CR LF across two reads", filler + "\r\nb\n"},
        {"CR across two reads then CR", filler + "\r\rb"},
        {"line end after the first read", filler + "a\nb"},
        {"UTF-8 character across two reads", filler + "\xc3\xa9\n\xe9"},
        {"line of three reads", filler.repeated(3) + "\nend"},
    };
    CTextTestDir dir;
    for (const SCase &c : cases) {
        QStringList lines;
        ASSERT_TRUE(ReadTextFileLines(dir.Write(QStringLiteral("lines.txt"), c.bytes), lines)) << c.label;
        // The fallback covers the whole file: one bad byte in a later line changes how earlier
        // lines read too.
        EXPECT_EQ(lines, SplitTextLines(DecodeTextBytes(c.bytes))) << c.label;
    }
}

TEST(TextFileLinesTest, AReadThatFailsIsNoSuccess)
{
    QStringList lines{QStringLiteral("kept")};
    // 160000 bytes with the failure at 100000: the first 64 KiB read succeeds, so lines are
    // already complete when the error comes, and none of them may reach the caller.
    CFailingBuffer device(QByteArray("a\nb\n").repeated(40000), 100000);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ReadTextLines(device, lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});

    // A file that opens but whose first read fails.
    QFile probe(QStringLiteral("/proc/self/mem"));
    // Opening this file succeeds on Linux, but reading at offset 0 fails because no memory is
    // mapped at that address.
    if (!probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no file whose reads fail";
    EXPECT_FALSE(ReadTextFileLines(probe.fileName(), lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});
}

TEST(TextFileLinesTest, MissingFileLeavesTheLinesAlone)
{
    CTextTestDir dir;
    QStringList lines{QStringLiteral("kept")};
    EXPECT_FALSE(ReadTextFileLines(dir.Path(QStringLiteral("missing.txt")), lines));
    // A folder must fail just as a missing file does.
    EXPECT_FALSE(ReadTextFileLines(dir.Root(), lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});

    // The list still holds "kept" here, so success has to replace the content, not append to it.
    ASSERT_TRUE(ReadTextFileLines(dir.Write(QStringLiteral("a.txt"), "x\r\ny"), lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

} // namespace
