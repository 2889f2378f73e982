/*
 * Feeds hand-built and deliberately damaged byte records to a reader that wraps a QDataStream and
 * checks lengths and counts before it accepts them. The tests compare the result of each call with
 * the reader's lasting state, since one failure must also stop later reads. Font and colour
 * records are written in the toolkit's own format and then patched at known offsets, so that each
 * bad case differs from a good one in one place. Good records must give the same value as the
 * toolkit's own reading.
 */
#include "foundation/pack/CCheckedStreamReader.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

namespace {

// Writes a big-endian count followed by zero bytes that stand for the elements, so the padding is
// exactly what is left once the count has been read.
QByteArray CountThenPadding(quint32 count, int padding)
{
    return ToStreamBytes(count) + QByteArray(padding, '\0');
}

// A font record whose family has the odd length 1: the toolkit's reader
// fails that text after its length and takes the families count from 39
// bytes in, where a huge count stands; skipping the declared length would
// look for the count one byte further, where it reads 0.
QByteArray OddFamilyLengthFont()
{
    // The length takes 4 bytes and the zeros 35, which puts the huge count at byte 39. Its bytes
    // are 10 00 00 00, so a reader that starts one byte later meets only zeros.
    return ToStreamBytes(quint32(1)) + QByteArray(35, '\0') + ToStreamBytes(quint32(0x10000000))
           + QByteArray(16, '\0');
}

} // namespace

TEST(CCheckedStreamReaderTest, CountMustFitTheBytesLeft)
{
    struct Case {
        quint32 count;
        int padding;
        // The least room one element can take; the count times this must not exceed the bytes
        // left. Two elements of 8 fit 16 bytes exactly, three would need 24. A minimum of 0
        // doesn't let every count through: 5 elements over 4 bytes still fail.
        qint64 minBytesEach;
        bool ok;
    };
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
        // Eight bytes remain behind the count, so -1 would pass a check against the upper limit
        // alone; it has to be refused for its sign.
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
        // The count promises two strings but one follows, so the list can't be completed.
        out << quint32(2) << QString("one");
    }
    QDataStream stream(bytes);
    CCheckedStreamReader in(stream);
    QStringList list{"stale"};
    EXPECT_FALSE(in.ReadStringList(list));
    double d = 1.0;
    // The failure is lasting: a later read of another type is refused as well.
    EXPECT_FALSE(in.Read(d));
    EXPECT_FALSE(in.IsOk());
}

TEST(CCheckedStreamReaderTest, ToolkitRecordsAreCheckedBeforeTheToolkitReadsThem)
{
    QFont listed("Serif", 10);
    listed.setFamilies({"Serif", "Sans", "Mono"});
    QByteArray hugeFamilies = ToStreamBytes(QFont("Sans", 9));
    // The record ends with the count of its family list, so overwriting the last 4 bytes changes
    // nothing else.
    hugeFamilies.replace(hugeFamilies.size() - 4, 4, ToStreamBytes(quint32(0x7fffffff)));
    // "Sans": its length at 0, its code units at 4, the style name's length at 12.
    QByteArray oddStyleName = ToStreamBytes(QFont("Sans", 9));
    // Text is stored in 16-bit units, so a length of 3 bytes can't be a whole number of them.
    oddStyleName.replace(12, 4, ToStreamBytes(quint32(3)));
    QByteArray familyPastTheEnd = ToStreamBytes(QFont("Sans", 9));
    // The length equals the size of the whole record, 4 more than the bytes that follow the length
    // field.
    familyPastTheEnd.replace(0, 4, ToStreamBytes(quint32(familyPastTheEnd.size())));
    QByteArray unknownModel = ToStreamBytes(QColor(Qt::red));
    // A colour record opens with a signed byte for its model. The value 9 lies above the toolkit's
    // models, and the -1 below checks that a negative byte isn't let through by an upper limit
    // alone.
    unknownModel[0] = char(9);
    QByteArray negativeModel = ToStreamBytes(QColor(Qt::red));
    negativeModel[0] = char(-1);
    struct Case {
        const char *what;
        QByteArray bytes;
        bool isFont;
        bool ok;
    };
    const Case cases[] = {
        {"font", ToStreamBytes(QFont("Sans", 9)), true, true},
        {"font with families", ToStreamBytes(listed), true, true},
        {"huge family count", hugeFamilies, true, false},
        {"truncated font", ToStreamBytes(listed).left(40), true, false},
        {"odd family length", OddFamilyLengthFont(), true, false},
        {"odd style name length", oddStyleName, true, false},
        {"family past the end", familyPastTheEnd, true, false},
        {"colour", ToStreamBytes(QColor(1, 2, 3, 4)), false, true},
        {"extended colour", ToStreamBytes(QColor::fromRgbF(1.5, 0, 0)), false, true},
        {"unknown colour model", unknownModel, false, false},
        {"negative colour model", negativeModel, false, false},
        {"truncated colour", ToStreamBytes(QColor(Qt::red)).left(5), false, false},
    };
    for (const Case &c : cases) {
        QDataStream stream(c.bytes);
        CCheckedStreamReader in(stream);
        if (c.isFont) {
            QFont font;
            EXPECT_EQ(in.ReadFont(font), c.ok) << c.what;
            if (c.ok) {
                // Compares with what the toolkit reads from the same bytes, so the checks must not
                // alter the value of a good record.
                EXPECT_EQ(font, FromStreamBytes<QFont>(c.bytes)) << c.what;
            }
        } else {
            QColor color;
            EXPECT_EQ(in.ReadColor(color), c.ok) << c.what;
            if (c.ok) {
                EXPECT_EQ(color, FromStreamBytes<QColor>(c.bytes)) << c.what;
            }
        }
        EXPECT_EQ(in.IsOk(), c.ok) << c.what;
    }
}

TEST(CCheckedStreamReaderTest, ByteArrayViewSharesTheStreamsBytes)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        bool ok;
        QByteArray view;
    };
    const Case cases[] = {
        {"record", ToStreamBytes(QByteArray("abc")) + "tail", true, "abc"},
        {"empty record", ToStreamBytes(QByteArray("")), true, ""},
        {"null record", ToStreamBytes(QByteArray()), true, ""},
        {"length past the end", ToStreamBytes(quint32(5)) + "abcd", false, ""},
        {"cut length", QByteArray(3, '\0'), false, ""},
    };
    for (const Case &c : cases) {
        QDataStream stream(c.bytes);
        CCheckedStreamReader in(stream);
        QByteArray view("stale");
        EXPECT_EQ(in.ReadByteArrayView(view), c.ok) << c.what;
        if (!c.ok)
            continue;
        EXPECT_EQ(view, c.view) << c.what;
        if (!view.isEmpty()) {
            // The same address shows that nothing was copied: the view begins right behind the
            // 4-byte length in the bytes the stream reads from.
            EXPECT_EQ(view.constData(), c.bytes.constData() + 4) << c.what;
            // The view is consumed like a normal read. For "abc" followed by "tail", 11 bytes less
            // 4 and 3 leaves 4.
            EXPECT_EQ(in.BytesLeft(), c.bytes.size() - 4 - view.size()) << c.what;
        }
    }
}
