/*
 * Writes small texts and one large one to files, scans them for integers through
 * CTextNumberScanner and checks both the numbers and an upper bound on the buffer.
 */
#include "io/text/CTextNumberScanner.h"

#include "support/io/CTextTestDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct SScanCase
{
    const char *name;
    QByteArray text;
    std::vector<qint64> numbers;
    // The buffer is at most this large.
    qint64 bufferBytes;
};

// Returns what was read before the first failure, so the end of the file and a word look the same
// here.
std::vector<qint64> ScanAll(CTextNumberScanner &scanner)
{
    std::vector<qint64> numbers;
    qint64 value = 0;
    while (scanner.NextInt(value))
        numbers.push_back(value);
    return numbers;
}

TEST(CTextNumberScannerTest, BufferIsSizedByTheFileAndReadsEveryNumber)
{
    std::vector<qint64> many;
    QByteArray large;
    for (qint64 n = 0; large.size() < (3 << 19); ++n) {
        many.push_back(n);
        large += QByteArray::number(n) + '\n';
    }
    // Small files allow one byte more than their size, such as 3 for "12". The large one has at
    // least 1572864 bytes against a limit of 1048576, so its numbers cannot all come from one
    // filling.
    const SScanCase cases[] = {
        {"one number without a line end", "12", {12}, 3},
        {"numbers and blanks", "  1 2\t3\n", {1, 2, 3}, 9},
        {"empty file", "", {}, 1},
        {"a word stops the scan", "4 five 6", {4}, 9},
        {"larger than the largest buffer", large, many, 1 << 20},
    };
    CTextTestDir dir;
    for (const SScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.Write(QStringLiteral("%1.txt").arg(c.name), c.text));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        CTextNumberScanner scanner(file);
        EXPECT_LE(scanner.BufferBytes(), c.bufferBytes);
        EXPECT_EQ(ScanAll(scanner), c.numbers);
    }
}

} // namespace
