/*
 * Checks that a count read from a stream is refused when the bytes left cannot hold that many
 * entries, and that a failed read leaves the reader failed. Each test writes bytes with one
 * QDataStream and reads them through a second one wrapped in the reader.
 */
#include "foundation/CCheckedStreamReader.h"

#include <gtest/gtest.h>

namespace {

QByteArray CountThenPadding(quint32 count, int padding)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << count;
    bytes += QByteArray(padding, '\0');
    return bytes;
}

} // namespace

TEST(CCheckedStreamReaderTest, CountMustFitTheBytesLeft)
{
    struct Case {
        quint32 count;
        int padding;
        qint64 minBytesEach;
        bool ok;
    };
    // Two entries of 8 bytes fit into 16, three need 24 and fail. The largest count must fail
    // without its product wrapping round, and a minimum of 0 does not switch the check off.
    const Case cases[] = {
        {0, 0, 8, true},
        {2, 16, 8, true},
        {3, 16, 8, false},
        {16, 16, 1, true},
        {0xffffffffu, 64, 4, false},
        {5, 4, 0, false},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = CountThenPadding(c.count, c.padding);
        QDataStream stream(bytes);
        CCheckedStreamReader in(stream);
        qint64 count = -1;
        EXPECT_EQ(in.ReadCount(count, c.minBytesEach), c.ok) << c.count << " " << c.padding;
        EXPECT_EQ(in.IsOk(), c.ok) << c.count;
    }
}

TEST(CCheckedStreamReaderTest, NegativeWideCountFails)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The zero after the count supplies 8 more bytes.
        out << qint64(-1) << qint64(0);
    }
    QDataStream stream(bytes);
    CCheckedStreamReader in(stream);
    qint64 count = 0;
    EXPECT_FALSE(in.ReadCount64(count, 1));
}

TEST(CCheckedStreamReaderTest, ReadsStopOnceTheStreamFailed)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Announces two strings but holds one.
        out << quint32(2) << QString("one");
    }
    QDataStream stream(bytes);
    CCheckedStreamReader in(stream);
    QStringList list{"stale"};
    EXPECT_FALSE(in.ReadStringList(list));
    double d = 1.0;
    EXPECT_FALSE(in.Read(d));
    EXPECT_FALSE(in.IsOk());
}
