#include "io/stl/StlReader.h"

#include "support/io/CAddressSpaceLimitedChild.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr qint64 kGiB = qint64(1) << 30;

// A valid facet, then zero bytes up to the size (a sparse file). With
// tabs, the facet line is padded so that bytes 80 to 83, read as a binary
// triangle count, are tabs: the smallest count of text bytes that passes no
// control byte, which a file of 8 GiB is long enough for.
QString WriteFacetThenZeros(const QTemporaryDir &dir, const QString &name, qint64 size, bool tabs)
{
    QByteArray text = "solid part\nfacet normal 0 0 1";
    if (tabs)
        text += QByteArray(90 - text.size(), '\t');
    text += "\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n endloop\nendfacet\n";
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.resize(size))
        return QString();
    return path;
}

// A file of text lines that ends in gigabytes of zero bytes on one line is
// refused at that line's first piece: memory stays far below the line's
// size, the message is the control character's, and no corner of the valid
// facet before it is kept.
TEST(StlReaderMemoryTest, ZeroBytesAfterAFacetAreRefusedWithinBoundedMemory)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space does not bound allocations under AddressSanitizer";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ascii = WriteFacetThenZeros(dir, QStringLiteral("zeros.stl"), 3 * kGiB, false);
    const QString tabbed = WriteFacetThenZeros(dir, QStringLiteral("tabbed.stl"), 8 * kGiB, true);
    ASSERT_FALSE(ascii.isEmpty());
    ASSERT_FALSE(tabbed.isEmpty());

    const struct
    {
        const char *what;
        std::function<QByteArray()> work;
        QByteArray outcome;
    } cases[] = {
        {"read as ascii, the count being too large for the size",
         [&ascii] {
             StlReadResult result;
             const bool ok = ReadStl(result, ascii);
             return QStringLiteral("%1|%2|binary %3|vertices %4|indices %5|normals %6")
                 .arg(ok)
                 .arg(result.Error)
                 .arg(result.Mesh.Binary)
                 .arg(result.Mesh.Vertices.size())
                 .arg(result.Mesh.Indices.size())
                 .arg(result.Mesh.Normals.size())
                 .toUtf8();
         },
         "0|Invalid control character in ASCII STL|binary 0|vertices 0|indices 0|normals 0"},
        {"ascii reader given corners already",
         [&ascii] {
             QFile file(ascii);
             if (!file.open(QIODevice::ReadOnly))
                 return QByteArray("cannot open");
             const QVector<DVector3D> before{{7, 8, 9}};
             QVector<DVector3D> corners = before;
             QString name;
             QString error;
             const bool ok = ReadAsciiStl(file, corners, name, error, true);
             return QStringLiteral("%1|%2|%3|%4").arg(ok).arg(error, name).arg(corners == before).toUtf8();
         },
         "0|Invalid control character in ASCII STL|part|1"},
        // Long enough for the count, so the text trial decides; it fails
        // at the zero bytes, and the file is binary.
        {"binary detection by the text trial", [&tabbed] { return QByteArray::number(IsBinaryStl(tabbed)); }, "1"},
    };
    for (const auto &c : cases) {
        const QString failure = CAddressSpaceLimitedChild::Run(kGiB, [&c] {
            const QByteArray got = c.work();
            return got == c.outcome ? QString() : QString::fromUtf8(got);
        });
        EXPECT_EQ(failure.toStdString(), "") << c.what;
    }
    EXPECT_EQ(QFileInfo(ascii).size(), 3 * kGiB);
}

// A line without control characters that is longer than the reader takes in
// one piece is refused, its start shown; one just short of it is read.
TEST(StlReaderMemoryTest, OverlongLineIsRefused)
{
    const QByteArray name(1 << 20, 'n');
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool ok;
        QString error;
    } cases[] = {
        {"longest line", "solid " + name.left((1 << 20) - 6) + "\nendsolid\n", true, QString()},
        {"one character more", "solid " + name.left((1 << 20) - 5) + "\nendsolid\n", false,
         "Unexpected ASCII STL line: solid " + QString(74, QLatin1Char('n')) + "..."},
    };
    for (const auto &c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QVector<DVector3D> corners;
        QString solid;
        QString error;
        EXPECT_EQ(ReadAsciiStl(buffer, corners, solid, error, true), c.ok) << c.what;
        EXPECT_EQ(error.toStdString(), c.error.toStdString()) << c.what;
    }
}

} // namespace
