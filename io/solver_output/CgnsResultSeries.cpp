/*
 * Turns a solver result path into a list of CGNS file paths. A path that is not itself a CGNS file
 * is read as a text layout, and each name in it goes through a search that tries the written name
 * before its alternatives. The search only asks whether candidates exist and opens none of them,
 * so a returned path can still be missing. No state is kept between calls.
 */
#include "io/solver_output/CgnsResultSeries.h"

#include "foundation/CDebugLog.h"
#include "io/text/ForeignPaths.h"
#include "io/text/CTextLines.h"
#include "io/text/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The other spelling of a time-step suffix, or an empty text when the name
// has none.
QString OtherTimeStepForm(const QString &name)
{
    // Local objects: the function runs on several threads at once.
    const QRegularExpression dotted(QStringLiteral("(.*)\\.t(\\d+)\\.cgns$"));
    const QRegularExpression dashed(QStringLiteral("(.*)-t(\\d+)\\.cgns$"));
    // The greedy first group keeps any folder part, so "run/flow.t0005.cgns" becomes
    // "run/flow-t0005.cgns".
    if (const QRegularExpressionMatch m = dotted.match(name); m.hasMatch())
        return m.captured(1) + QStringLiteral("-t") + m.captured(2) + QStringLiteral(".cgns");
    if (const QRegularExpressionMatch m = dashed.match(name); m.hasMatch())
        return m.captured(1) + QStringLiteral(".t") + m.captured(2) + QStringLiteral(".cgns");
    return QString();
}

// The name or its other time-step form beside the reference file, when one
// of them exists.
QString FindExistingBeside(const QString &name, const QString &referenceFile)
{
    const QString candidate = ResolvePathBesideFile(name, referenceFile);
    // The name as written wins when both spellings exist.
    if (QFileInfo::exists(candidate))
        return candidate;
    const QString other = OtherTimeStepForm(name);
    if (!other.isEmpty()) {
        const QString otherCandidate = ResolvePathBesideFile(other, referenceFile);
        if (QFileInfo::exists(otherCandidate))
            return otherCandidate;
    }
    return QString();
}

} // namespace

QString FvlayoutReadErrorTitle()
{
    return QStringLiteral("Read File");
}

QString FvlayoutReadErrorText()
{
    return QStringLiteral("Failed to open Fvlayout file for reading");
}

QStringList FindCgnsResultFiles(const QString &path, QString *error)
{
    // suffix() takes the text after the last dot, so "flow.t0005.cgns" counts as CGNS; any other
    // suffix is treated as a layout.
    if (QFileInfo(path).suffix().compare(QLatin1String("cgns"), Qt::CaseInsensitive) == 0) {
        if (error)
            error->clear();
        return QStringList{path};
    }
    return ReadFvlayout(path, error);
}

QStringList ReadFvlayout(const QString &layoutPath, QString *error)
{
    CTextLines lines;
    QString reason;
    if (!lines.ReadFile(layoutPath, &reason)) {
        DebugLog(QStringLiteral("%1: %2").arg(FvlayoutReadErrorText(), layoutPath), 0);
        // A FIFO, a device or a file too large is named with its reason.
        const QFileInfo info(layoutPath);
        // The reason is added for a path that exists and is either refused as no regular file or
        // readable; a missing or unreadable regular file gets the general text alone.
        const bool refused = info.exists() && (!RegularFileRefusal(layoutPath).isEmpty() || info.isReadable());
        if (error)
            *error = refused ? QStringLiteral("%1. %2").arg(FvlayoutReadErrorText(), reason) : FvlayoutReadErrorText();
        return {};
    }
    // A layout that names no CGNS file also gives an empty list, so only the error text tells it
    // from a failed read.
    if (error)
        error->clear();
    QStringList files;
    for (int i = 0; i < lines.Count(); ++i) {
        const QString name = lines.Line(i).trimmed();
        if (name.endsWith(QLatin1String(".cgns"), Qt::CaseInsensitive))
            files.append(ResolveCgnsSeriesFile(name, layoutPath));
    }
    return files;
}

QString ResolveCgnsSeriesFile(const QString &name, const QString &referenceFile)
{
    const QString normalized = NormalizeSeparators(name);
    if (const QString found = FindExistingBeside(normalized, referenceFile); !found.isEmpty())
        return found;
    if (IsForeignAbsolutePath(normalized)) {
        // "D:/runs/flow.t0005.cgns" is cut to "flow.t0005.cgns"; without a slash, lastIndexOf
        // gives -1 and the whole name is kept.
        const QString fileName = normalized.mid(normalized.lastIndexOf(QLatin1Char('/')) + 1);
        if (const QString found = FindExistingBeside(fileName, referenceFile); !found.isEmpty())
            return found;
    }
    return ResolvePathBesideFile(normalized, referenceFile);
}

QString ResolvePathBesideFile(const QString &name, const QString &referenceFile)
{
    const QString normalized = NormalizeSeparators(name);
    // An absolute name must return here, or it would be joined to the reference folder.
    if (IsAbsoluteAnywhere(normalized))
        return normalized;
    return QFileInfo(referenceFile).absolutePath() + QDir::separator() + normalized;
}
