/*
 * Builds the text of solver run logs, together with small PLOT3D and binary force files for tests
 * to read back. A run is collected by chained calls on one object: zones and their lines go to one
 * list, closed sections to another, and residuals to a counter. Run() sets these out in a fixed
 * order, however the calls were mixed, and WriteLog() puts the lines of several runs into one
 * file. The remaining methods are static and use none of that state; grid, solution and function
 * files go through CPlot3DWriter.
 */
#include "support/io/CFrisaRunWriter.h"

#include "support/io/CPlot3DWriter.h"

#include <QFile>
#include <QtEndian>

#include <cstring>
#include <QTextStream>

namespace
{
const QString kEndMarker = QStringLiteral("###############################################");
}

CFrisaRunWriter &CFrisaRunWriter::Zone(const QString &name, const IVector3D &dims, const QString &gridFile,
                                       qint64 block)
{
    m_Topology << QStringLiteral("# zone %1").arg(name)
               << QStringLiteral("# zone size: %1 x %2 x %3").arg(dims.i).arg(dims.j).arg(dims.k);
    if (!gridFile.isEmpty())
        m_Topology << QStringLiteral("# grid file: %1:%2").arg(gridFile).arg(block);
    return *this;
}

CFrisaRunWriter &CFrisaRunWriter::Line(const QString &line)
{
    m_Topology << line;
    return *this;
}

CFrisaRunWriter &CFrisaRunWriter::Section(const QString &header, const QStringList &lines)
{
    // Kept apart from the topology, so that a zone added after a section still comes out before it
    // in Run().
    m_Sections << header << lines << kEndMarker;
    return *this;
}

CFrisaRunWriter &CFrisaRunWriter::Residuals(int count)
{
    // Counts add up: Residuals(3) and then Residuals(2) give one sequence numbered 1 to 5.
    m_nResiduals += count;
    return *this;
}

QStringList CFrisaRunWriter::Banner()
{
    return {QStringLiteral("############### ##### Execution ##### ###############"), QStringLiteral("# FRISA solver"),
            QStringLiteral("# host: node01")};
}

QStringList CFrisaRunWriter::Run() const
{
    QStringList lines = Banner();
    // The topology gets its end marker here, since Zone() and Line() add none; each section
    // brought its own from Section().
    lines << QStringLiteral("# Execution H-hour: 2026-12-30 01:00:00")
          << QStringLiteral("##### boundary conditions and grid topology #####") << m_Topology << kEndMarker
          << m_Sections;
    // The values are 1/(n + 1) and half of that: the second line holds 2, 5.000000e-01 and
    // 2.500000e-01.
    for (int n = 0; n < m_nResiduals; ++n)
        lines << QStringLiteral("  %1  %2  %3").arg(n + 1).arg(1.0 / (n + 1), 0, 'e', 6).arg(0.5 / (n + 1), 0, 'e', 6);
    return lines;
}

bool CFrisaRunWriter::WriteLog(const QString &path, const QVector<QStringList> &runs, bool stoppedRunAfter)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QStringList &run : runs) {
        for (const QString &line : run)
            out << line << '\n';
    }
    // This tail has no "# Execution H-hour:" line, which Run() puts right after the banner of a
    // full run.
    if (stoppedRunAfter) {
        for (const QString &line : Banner())
            out << line << '\n';
        out << "# zone left over from the stopped run\n";
    }
    // The stream buffers its text, so a failed write may show only once it is flushed; both states
    // are read after that.
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError;
}

bool CFrisaRunWriter::WriteGrid(const QString &path, const std::vector<IVector3D> &dims)
{
    std::vector<SPlot3DTestBlock> blocks;
    for (size_t n = 0; n < dims.size(); ++n)
        blocks.push_back(CPlot3DWriter::Lattice(dims[n], 10.0 * double(n)));
    CPlot3DWriter::SOptions options;
    options.threeD = true;
    return CPlot3DWriter::WriteFile(path, options, blocks);
}

bool CFrisaRunWriter::WriteSolution(const QString &path, const std::vector<IVector3D> &dims)
{
    CPlot3DWriter::SOptions options;
    options.kind = CPlot3DWriter::KindQ;
    return CPlot3DWriter::WriteFile(path, options, CPlot3DWriter::MakeBlocks(dims, options));
}

bool CFrisaRunWriter::WriteFunctions(const QString &stem, const QStringList &names, const std::vector<IVector3D> &dims)
{
    CPlot3DWriter::SOptions options;
    options.kind = CPlot3DWriter::KindFunction;
    // The last name ends in a line break too: "a" and "b" give "a\nb\n".
    const QByteArray list = (names.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    return CPlot3DWriter::WriteFile(stem + QStringLiteral(".nam"), list) &&
           CPlot3DWriter::WriteFile(stem + QStringLiteral(".f"), options,
                                    CPlot3DWriter::MakeBlocks(dims, options, int(names.size())));
}

bool CFrisaRunWriter::WriteErrorWords(const QString &stem, const IVector3D &cells, qint64 flagged, quint64 word)
{
    CPlot3DWriter::SOptions options;
    options.kind = CPlot3DWriter::KindFunction;
    SPlot3DTestBlock block;
    block.dims = cells;
    block.arrays.assign(1, std::vector<double>(size_t(cells.i * cells.j * cells.k), 0.0));
    // Copies the bits instead of converting the number: the word 1 becomes the smallest denormal
    // double, not 1.0. `flagged` must lie below i * j * k, the size of the array.
    std::memcpy(&block.arrays[0][size_t(flagged)], &word, sizeof(word));
    return CPlot3DWriter::WriteFile(stem + QStringLiteral(".nam"), QByteArray("MORVA.err\n")) &&
           CPlot3DWriter::WriteFile(stem + QStringLiteral(".f"), options, {block});
}

QStringList CFrisaRunWriter::LogTable(const QStringList &columns, const QVector<QVector<double>> &rows)
{
    QString titles = QStringLiteral("#");
    QString dashes = QStringLiteral("#");
    // Each column takes a blank and ten characters in titles, dashes and rows alike, the first
    // character of a line being "#" or, in a row, a blank. Longer names or numbers are not cut,
    // but widen their line.
    for (const QString &column : columns) {
        titles += QStringLiteral(" %1").arg(column, -10);
        dashes += QStringLiteral(" ----------");
    }
    QStringList lines{QStringLiteral("#! log"), titles, QStringLiteral("#"), QStringLiteral("#"), dashes};
    for (const QVector<double> &row : rows) {
        QString line = QStringLiteral(" ");
        for (const double value : row)
            line += QStringLiteral(" %1").arg(value, 10, 'g', 6);
        lines << line;
    }
    return lines;
}

namespace
{
void PutU32(QByteArray &bytes, quint32 value)
{
    uchar raw[4];
    qToLittleEndian(value, raw);
    bytes.append(reinterpret_cast<const char *>(raw), 4);
}

void PutF64(QByteArray &bytes, double value)
{
    // The byte order is set on an integer of the same bits, so that 1.0 is stored as 00 00 00 00
    // 00 00 F0 3F on any host.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    uchar raw[8];
    qToLittleEndian(bits, raw);
    bytes.append(reinterpret_cast<const char *>(raw), 8);
}
} // namespace

QByteArray CFrisaRunWriter::ForceRecord(quint32 face, const IVector3D &ijk, quint32 polygonCount, double s, double sq,
                                        const QVector<SForcePolygon> &polygons)
{
    // The fixed part takes 36 bytes (five 4-byte integers and two doubles), and a polygon 4 bytes
    // and 24 per point: a record with one triangle has 36 + 4 + 72 = 112 bytes.
    QByteArray bytes;
    PutU32(bytes, face);
    PutU32(bytes, quint32(ijk.i));
    PutU32(bytes, quint32(ijk.j));
    PutU32(bytes, quint32(ijk.k));
    PutU32(bytes, polygonCount);
    PutF64(bytes, s);
    PutF64(bytes, sq);
    for (const SForcePolygon &polygon : polygons) {
        PutU32(bytes, polygon.count);
        for (const auto &point : polygon.points) {
            for (const double value : point)
                PutF64(bytes, value);
        }
    }
    return bytes;
}

CFrisaRunWriter::SForcePolygon CFrisaRunWriter::ForcePolygon(const QVector<std::array<double, 3>> &points)
{
    return {quint32(points.size()), points};
}
