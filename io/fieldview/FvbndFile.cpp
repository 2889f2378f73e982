/*
 * Finds boundary files near a data file, reads one into a record and matches its surfaces to block
 * faces. Reading goes line by line through three stages: header, names, then boundary lines, whose
 * type number picks one of the names already collected. Face matching is a separate later step,
 * because it needs the block dimensions, which the boundary file does not hold; until then a "$"
 * maximum is only marked, not known.
 */
#include "io/fieldview/FvbndFile.h"

#include "io/text/CTextLines.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// Leaves value untouched on failure, so a caller's default survives a bad word.
bool ParseInteger(const QString &word, qint64 &value)
{
    bool ok = false;
    const qint64 parsed = word.toLongLong(&ok, 10);
    if (ok)
        value = parsed;
    return ok;
}

// A line such as "1 2 ## note" gives two words, with tabs and repeated blanks counted as one
// separator. A line holding only a comment gives an empty list, which callers must test before
// they take the first word.
QStringList WordsOf(const QString &line)
{
    const int comment = line.indexOf(QLatin1String("##"));
    return (comment < 0 ? line : line.left(comment)).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool ParseHeader(const QStringList &words, FvbndFile &result)
{
    if (words.first().compare(QLatin1String("FVBND"), Qt::CaseInsensitive) != 0) {
        result.error = QStringLiteral("Missing FVBND header token");
        return false;
    }
    // A header of one or two words is accepted and keeps version 0.0.
    if (words.size() >= 3 &&
        (!ParseInteger(words.at(1), result.majorVersion) || !ParseInteger(words.at(2), result.minorVersion))) {
        // The major number may already be stored when the minor one fails, as in "FVBND 1 x", so
        // both are cleared.
        result.majorVersion = 0;
        result.minorVersion = 0;
        result.error = QStringLiteral("Invalid FVBND version");
        return false;
    }
    return true;
}

// Holds references into a boundary record, so that one loop can serve I, J and K and still write
// the maxima back to the record.
struct SAxisRange
{
    qint64 &min;
    qint64 &max;
    bool last;
    qint64 size;
};

} // namespace

QFileInfoList ListFvbndFiles(const QString &dataFilePath)
{
    QFileInfoList files;
    const QString folder = QFileInfo(dataFilePath).absolutePath();
    if (!QFileInfo(folder).isDir())
        return files;
    QDirIterator walk(folder, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo info = walk.fileInfo();
        if (info.suffix().toLower() == QLatin1String("fvbnd"))
            files.append(info);
    }
    return files;
}

QString FindFvbndFile(const QString &dataFilePath)
{
    const QFileInfoList candidates = ListFvbndFiles(dataFilePath);
    if (candidates.isEmpty())
        return QString();
    QFileInfo newest = candidates.first();
    for (const QFileInfo &candidate : candidates) {
        if (newest.lastModified() < candidate.lastModified())
            newest = candidate;
    }
    return newest.absoluteFilePath();
}

bool ReadFvbnd(FvbndFile &result, const QString &path)
{
    result = FvbndFile();
    result.path = path;
    if (!QFileInfo::exists(path)) {
        result.error = QStringLiteral("File does not exist: %1").arg(path);
        return false;
    }
    CTextLines lines;
    if (!lines.ReadFile(path)) {
        result.error = QStringLiteral("Cannot open file: %1").arg(path);
        return false;
    }
    bool headerRead = false;
    bool inBoundaries = false;
    for (int i = 0; i < lines.Count(); ++i) {
        const QStringList words = WordsOf(lines.Line(i));
        if (words.isEmpty())
            continue;
        if (!headerRead) {
            if (!ParseHeader(words, result))
                return false;
            headerRead = true;
        } else if (!inBoundaries) {
            // The keyword counts only when it stands alone: "Boundaries left" is still taken as a
            // name, its words joined by single blanks.
            if (words.size() == 1 && words.first().compare(QLatin1String("BOUNDARIES"), Qt::CaseInsensitive) == 0)
                inBoundaries = true;
            else
                result.names.append(words.join(QLatin1Char(' ')));
        } else {
            // A new record for each line keeps values from a half-parsed line out of the next one.
            // Type 2 takes names.at(1); a type outside the list still keeps its record, without a
            // name from the list.
            BlockFaceBoundary record;
            if (!ParseFvbndBoundaryLine(words, record, result))
                continue;
            // Types count from 1; compared first, so that no type overflows.
            if (record.boundaryType >= 1 && record.boundaryType <= result.names.size())
                record.name = result.names.at(static_cast<int>(record.boundaryType - 1));
            result.boundaries.append(record);
        }
    }
    if (!headerRead) {
        result.error = QStringLiteral("Empty FVBND file");
        return false;
    }
    return true;
}

bool ParseFvbndIndex(const QString &word, qint64 &value, bool &last)
{
    if (word == QLatin1String("$")) {
        // The -1 is a placeholder that ResolveFvbndFaces replaces, guided by the last flag.
        value = -1;
        last = true;
        return true;
    }
    last = false;
    return ParseInteger(word, value);
}

bool ParseFvbndBoundaryLine(const QStringList &words, BlockFaceBoundary &record, const FvbndFile &file)
{
    if (words.size() < 8)
        return false;
    if (!ParseInteger(words.at(0), record.boundaryType) || !ParseInteger(words.at(1), record.grid))
        return false;
    // Minima are plain integers: "$" stands for a maximum only.
    if (!ParseInteger(words.at(2), record.iMin) || !ParseFvbndIndex(words.at(3), record.iMax, record.iMaxLast) ||
        !ParseInteger(words.at(4), record.jMin) || !ParseFvbndIndex(words.at(5), record.jMax, record.jMaxLast) ||
        !ParseInteger(words.at(6), record.kMin) || !ParseFvbndIndex(words.at(7), record.kMax, record.kMaxLast))
        return false;
    qint64 direction = 1;
    // With flip flags, word 8 is the flag and word 9 the direction. A shorter line is read the
    // older way even then, with word 8, if present, as the direction.
    if (file.HasFlipFlags() && words.size() >= 10) {
        const QString flip = words.at(8).trimmed().toUpper();
        record.flipNormal = flip == QLatin1String("T") || flip == QLatin1String("TRUE") || flip == QLatin1String("1");
        if (!ParseInteger(words.at(9), direction))
            return false;
    } else {
        record.flipNormal = false;
        if (words.size() >= 9 && !ParseInteger(words.at(8), direction))
            return false;
    }
    // Only the sign is kept: -5 becomes -1, while 0 and a missing direction become 1.
    record.direction = direction < 0 ? -1 : 1;
    return true;
}

void ResolveFvbndFaces(FvbndFile &file, const QMap<qint64, IVector3D> &nodeDims)
{
    for (BlockFaceBoundary &record : file.boundaries) {
        // Cleared first, so that a repeated call with other dimensions leaves no stale result. The
        // last flags stay set for the same reason: each call computes the "$" maxima afresh.
        record.resolved = false;
        if (record.grid < 1)
            continue;
        const auto found = nodeDims.constFind(record.grid - 1);
        if (found == nodeDims.constEnd())
            continue;
        const IVector3D &dims = found.value();
        SAxisRange axes[3] = {{record.iMin, record.iMax, record.iMaxLast, dims.i},
                              {record.jMin, record.jMax, record.jMaxLast, dims.j},
                              {record.kMin, record.kMax, record.kMaxLast, dims.k}};
        // Must come before the range test, which would otherwise see the -1 placeholder. With a
        // block size of 33 in I, the range 1 to "$" becomes 1 to 33.
        for (SAxisRange &axis : axes) {
            if (axis.last)
                axis.max = axis.size;
        }
        if (!record.LiesWithin(dims))
            continue;
        const qint32 face = record.FaceOn(dims, 3);
        if (face >= 0) {
            record.face = face;
            record.resolved = true;
        }
    }
}
