#include "io/detection/Plot3DRefusal.h"

#include "support/io/CPlot3DTestDir.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Each refused grid or solution file is described by what it is: missing,
// text, formatted, or a binary header whose size the file does not have.
TEST(Plot3DRefusalTest, ARefusedFileIsDescribedByWhatItIs)
{
    CPlot3DTestDir files;
    CPlot3DWriter::SOptions grid;
    const QByteArray gridBytes = CPlot3DWriter::Write(grid, {CPlot3DWriter::Lattice({3, 2, 2}, 0.0)});
    CPlot3DWriter::SOptions q;
    q.kind = CPlot3DWriter::KindQ;
    const QByteArray qBytes = CPlot3DWriter::Write(q, CPlot3DWriter::MakeBlocks({{3, 2, 2}}, q));
    // Single precision: as double precision its header would ask for about
    // twice its bytes.
    CPlot3DWriter::SOptions singleQ = q;
    singleQ.doublePrecision = false;
    const QByteArray singleQBytes = CPlot3DWriter::Write(singleQ, CPlot3DWriter::MakeBlocks({{9, 8, 7}}, singleQ));
    CPlot3DWriter::SOptions formattedQ = q;
    formattedQ.formatted = true;

    const QString missing = files.Path("none.x");
    const QString notes = files.WriteBytes("notes.x", "first line\nsecond line\n");
    const QString paddedGrid = files.WriteBytes("padded.x", gridBytes + QByteArray(16, '\0'));
    const QString noisyGrid = files.WriteBytes("noisy.x", gridBytes + QByteArray(16, '\1'));
    const QString paddedSingleQ = files.WriteBytes("padded-single.q", singleQBytes + QByteArray(64, '\0'));
    const QString shortQ = files.WriteBytes("short.q", qBytes.left(qBytes.size() - 8));
    const QString textQ = files.Write("text.q", formattedQ, CPlot3DWriter::MakeBlocks({{3, 2, 2}}, formattedQ));
    // A raw multi-grid header of 7037 blocks of 32000^3 points: as a 3-D
    // double q file its blocks sum to more bytes than a qint64 holds.
    QByteArray hugeHeader;
    const auto appendInt = [&hugeHeader](qint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        hugeHeader.append(bytes, 4);
    };
    appendInt(7037);
    for (int i = 0; i < 3 * 7037; ++i)
        appendInt(32000);
    const QString hugeQ = files.WriteBytes("huge.q", hugeHeader);
    const QString gridSizes = QString(" is no binary PLOT3D grid file: its header asks for %1 bytes, but the file has "
                                      "%2 bytes")
                                  .arg(gridBytes.size())
                                  .arg(gridBytes.size() + 16);
    const struct
    {
        const char *name;
        bool solution;
        QString path;
        QString text;
    } cases[] = {
        {"missing grid", false, missing, missing + " does not exist or is no file"},
        {"missing solution", true, missing, missing + " does not exist or is no file"},
        {"text as grid", false, notes, notes + " is no binary PLOT3D grid file: it is text that reads as no formatted "
                                               "PLOT3D grid"},
        {"text as solution", true, notes, notes + " is no binary PLOT3D solution file: it is text"},
        {"zero padding", false, paddedGrid, paddedGrid + gridSizes + " (the 16 bytes after its last record are all zero)"},
        {"other bytes after the last record", false, noisyGrid, noisyGrid + gridSizes},
        {"short q", true, shortQ,
         shortQ + QString(" is no binary PLOT3D solution file: its header asks for %1 bytes, but the file has %2 bytes")
                      .arg(qBytes.size())
                      .arg(qBytes.size() - 8)},
        {"single-precision q with zero padding", true, paddedSingleQ,
         paddedSingleQ + QString(" is no binary PLOT3D solution file: its header asks for %1 bytes, but the file has "
                                 "%2 bytes (the 64 bytes after its last record are all zero)")
                             .arg(singleQBytes.size())
                             .arg(singleQBytes.size() + 64)},
        {"formatted q", true, textQ,
         textQ + " is no binary PLOT3D solution file: it is a formatted (text) PLOT3D q file, which cannot be read"},
        // Its nearest reading is a single two-dimensional single-precision
        // grid of 7037 x 32000 points (two dimensions, then x and y); as a
        // three-dimensional q file it asks for more than a qint64 holds.
        {"q header beyond any byte count", true, hugeQ,
         hugeQ + QString(" is no binary PLOT3D solution file: its header asks for %1 bytes, but the file has %2 bytes")
                     .arg(8 + 2 * 4 * qint64(7037) * 32000)
                     .arg(hugeHeader.size())},
    };
    for (const auto &c : cases) {
        const QString text = c.solution ? DescribeRefusedPlot3DSolution(c.path) : DescribeRefusedPlot3DGrid(c.path);
        EXPECT_EQ(text.toStdString(), c.text.toStdString()) << c.name;
    }
}

} // namespace
