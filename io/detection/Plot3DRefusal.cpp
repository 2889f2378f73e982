/*
 * Builds the message for a file that cannot be used as PLOT3D, going from the plainest cause to
 * the finest: missing or unreadable, then text, then a size that does not fit the header. For the
 * last, each binary layout is asked what size the file's header implies, and NearestImpliedSize
 * picks the one to report. The two DescribeRefused functions take the detection's refusal for
 * granted; DescribeUnloadableStructuredGrid runs the detection and hands code 0 on to the grid
 * one.
 */
#include "io/detection/Plot3DRefusal.h"

#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/detection/SolutionTypeCodes.h"
#include "io/plot3d/Plot3DLayout.h"
#include "io/text/CTextNumberScanner.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr qint64 kTextProbeBytes = 4096;

// Whether every byte from the offset to the end of the file is zero.
bool ZeroBytesFrom(const QString &path, qint64 offset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return false;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 16);
        // An empty read before the end is a read error; leaving here also keeps the loop from
        // running on forever.
        if (chunk.isEmpty())
            return false;
        if (std::any_of(chunk.begin(), chunk.end(), [](char byte) { return byte != 0; }))
            return false;
    }
    return true;
}

// Of the sizes the layouts' headers ask for, the one nearest the file's
// size: a single-precision file with padding is not named by the size it
// would have in double precision.
qint64 NearestImpliedSize(const QString &path, const std::vector<qint64> &implied)
{
    const qint64 size = QFileInfo(path).size();
    // The distance without overflow: sizes are 0 or more.
    const auto distance = [size](qint64 candidate) { return candidate > size ? candidate - size : size - candidate; };
    // Needs at least one candidate, which both callers check. For a file of 1100 bytes, 1000
    // (distance 100) wins over 2000 (distance 900); on a tie the earlier layout stays.
    qint64 nearest = implied.front();
    for (const qint64 candidate : implied) {
        if (distance(candidate) < distance(nearest))
            nearest = candidate;
    }
    return nearest;
}

QString SizeMismatch(const QString &path, const QString &kind, qint64 implied)
{
    const qint64 size = QFileInfo(path).size();
    // The implied size stops at the largest qint64 (no header sums to it
    // exactly, its terms being multiples of four).
    const QString asked = implied == std::numeric_limits<qint64>::max()
                              ? QStringLiteral("more bytes than can be counted")
                              : QStringLiteral("%1 bytes").arg(implied);
    QString text = QStringLiteral("%1 is no %2: its header asks for %3, but the file has %4 bytes")
                       .arg(path, kind, asked)
                       .arg(size);
    // Only a longer file can have padding: at 1024 bytes against 1000 implied, the last 24 are
    // read and must all be zero.
    if (size > implied && ZeroBytesFrom(path, implied))
        text += QStringLiteral(" (the %1 bytes after its last record are all zero)").arg(size - implied);
    return text;
}

// A missing or unreadable file, else none.
std::optional<QString> Unreadable(const QString &path)
{
    // Tested before opening, so that a directory or a missing path gets its own message.
    if (!QFileInfo(path.trimmed()).isFile())
        return QStringLiteral("%1 does not exist or is no file").arg(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read").arg(path);
    return std::nullopt;
}

// Whether the text reads completely as a formatted q file of the shape.
bool ReadsAsFormattedQ(const QString &path, bool multiGrid, bool threeD)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    CTextNumberScanner scanner(file);
    qint64 n = 1;
    if (multiGrid && (!scanner.NextInt(n) || n < 1 || n > kMaxPlot3DBlocks))
        return false;
    const int dimensions = threeD ? 3 : 2;
    // All block sizes stand before the data, so the point counts are collected first.
    std::vector<qint64> points;
    for (qint64 b = 0; b < n; ++b) {
        qint64 count = 1;
        for (int axis = 0; axis < dimensions; ++axis) {
            qint64 value = 0;
            if (!scanner.NextInt(value) || value < 1 || value > kMaxPlot3DDimension)
                return false;
            count *= value;
        }
        points.push_back(count);
    }
    for (const qint64 count : points) {
        // Each block has 4 header values, then dimensions + 2 values per point: a 3-D block of 24
        // points needs 4 + 5 * 24 = 124 numbers, a 2-D one of 12 points 4 + 4 * 12 = 52.
        if (!scanner.SkipDoubles(4 + (dimensions + 2) * count))
            return false;
    }
    double extra = 0.0;
    return !scanner.NextDouble(extra);
}

// Only whether some shape fits matters here, so the order of the four trials has no effect on the
// answer.
bool IsFormattedQFile(const QString &path)
{
    for (const bool multiGrid : {true, false})
        for (const bool threeD : {true, false})
            if (ReadsAsFormattedQ(path, multiGrid, threeD))
                return true;
    return false;
}

} // namespace

bool IsTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(kTextProbeBytes);
    return !start.isEmpty() && std::all_of(start.begin(), start.end(), [](char byte) {
        // Unsigned, because a plain char may be signed and the bytes of non-ASCII text would then
        // fall below 0x20. The zero bytes of a small binary integer, such as a block count of 1,
        // fail the test.
        const auto c = static_cast<unsigned char>(byte);
        return c >= 0x20 || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    });
}

QString DescribeRefusedPlot3DGrid(const QString &path)
{
    if (const std::optional<QString> unreadable = Unreadable(path))
        return *unreadable;
    const QString kind = QStringLiteral("binary PLOT3D grid file");
    // Not tested again as a formatted grid: that is the detection's verdict, so call this only
    // after it has refused the file.
    if (IsTextFile(path))
        return QStringLiteral("%1 is no %2: it is text that reads as no formatted PLOT3D grid").arg(path, kind);
    std::vector<qint64> implied;
    for (quint32 code = GridCodeFirstPlot3D; code <= GridCodeLastPlot3D; ++code) {
        const SGridCodeTraits traits = GridCodeTraits(code);
        if (!traits.plot3D || traits.formatted)
            continue;
        if (const std::optional<qint64> size = ImpliedPlot3DSize(path, GridCodeLayout(code), traits.recordMarkers))
            implied.push_back(*size);
    }
    if (!implied.empty())
        return SizeMismatch(path, kind, NearestImpliedSize(path, implied));
    return QStringLiteral("%1 is no %2: no layout reads its header").arg(path, kind);
}

QString DescribeRefusedPlot3DSolution(const QString &path)
{
    if (const std::optional<QString> unreadable = Unreadable(path))
        return *unreadable;
    const QString kind = QStringLiteral("binary PLOT3D solution file");
    if (IsTextFile(path)) {
        // May read the text up to four times, a cost paid only for the message.
        if (IsFormattedQFile(path))
            return QStringLiteral("%1 is no %2: it is a formatted (text) PLOT3D q file, which cannot be read")
                .arg(path, kind);
        return QStringLiteral("%1 is no %2: it is text").arg(path, kind);
    }
    std::vector<qint64> implied;
    for (quint32 code = SolutionCodeFirstPlot3D; code <= SolutionCodeLastPlot3D; ++code) {
        const SSolutionCodeTraits traits = SolutionCodeTraits(code);
        if (traits.kind == SolutionKindNone)
            continue;
        if (const std::optional<qint64> size = ImpliedPlot3DSize(path, SolutionLayout(code), traits.recordMarkers))
            implied.push_back(*size);
    }
    if (!implied.empty())
        return SizeMismatch(path, kind, NearestImpliedSize(path, implied));
    return QStringLiteral("%1 is no %2: no layout reads its header").arg(path, kind);
}

QString DescribeUnloadableStructuredGrid(const QString &path)
{
    const quint32 code = DetectGridFileType(path, true, true);
    if (IsBinaryPlot3DFormat(code) || code == GridCodeStructuredCgns)
        return QString();
    if (IsFormattedPlot3DFormat(code))
        return QStringLiteral("Formatted PLOT3D grid files cannot be loaded: %1").arg(path);
    // Detection has just refused the file, as DescribeRefusedPlot3DGrid needs.
    if (code == GridCodeNone)
        return DescribeRefusedPlot3DGrid(path);
    // What remains is a recognised code that is neither PLOT3D nor 42, such as 45 or 46.
    return QStringLiteral("%1 is an unstructured grid file, not a structured grid file").arg(path);
}
