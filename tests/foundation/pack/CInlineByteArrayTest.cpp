/*
 * Checks that bytes written to a stream while a CInlineByteArray is alive come out exactly like a
 * QByteArray streamed whole. The expected side builds the inner array first; the other side writes
 * straight to the output, with a second record nested where a case asks for it.
 */
#include "foundation/pack/CInlineByteArray.h"

#include <QByteArray>
#include <QIODevice>

#include <gtest/gtest.h>

TEST(CInlineByteArrayTest, WritesTheBytesOfAnArrayStreamedWhole)
{
    struct Case
    {
        const char *name;
        QByteArray inner;
        QByteArray innermost; // written inside the inner bytes as an array
    };
    // A null innermost array writes nothing, while an empty but non-null one still writes its zero
    // length.
    const Case cases[] = {
        {"empty", QByteArray(""), QByteArray()},
        {"short", QByteArray("abc"), QByteArray()},
        {"nested", QByteArray("head"), QByteArray(300, 'x')},
        {"nested empty", QByteArray("head"), QByteArray("")},
    };
    for (const Case &c : cases) {
        QByteArray expectedInner;
        {
            QDataStream out(&expectedInner, QIODevice::WriteOnly);
            out.writeRawData(c.inner.constData(), c.inner.size());
            if (!c.innermost.isNull())
                out << c.innermost;
        }
        QByteArray expected;
        {
            QDataStream out(&expected, QIODevice::WriteOnly);
            out << qint32(-5) << expectedInner << qint32(7);
        }
        QByteArray written;
        {
            QDataStream out(&written, QIODevice::WriteOnly);
            out << qint32(-5);
            {
                // The scope matters: the nested record has to end before this one, and this one
                // before the 7 is written, or the 7 would count as part of the array.
                CInlineByteArray record(out);
                out.writeRawData(c.inner.constData(), c.inner.size());
                if (!c.innermost.isNull()) {
                    CInlineByteArray nested(out);
                    out.writeRawData(c.innermost.constData(), c.innermost.size());
                }
            }
            out << qint32(7);
        }
        EXPECT_EQ(written.toHex(), expected.toHex()) << c.name;
    }
}
