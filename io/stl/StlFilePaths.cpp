/*
 * Brings file paths to one comparable text form and pairs two path lists by that form. Both public
 * matchers run the same greedy pass, which hands each existing path to at most one wanted path and
 * records what it took, so that mode 1 can list the leftovers. Matching is exact text comparison,
 * so it depends on both sides having gone through the same normalisation.
 */
#include "io/stl/StlFilePaths.h"

#include <QDir>
#include <QFileInfo>

namespace
{
QVector<qint32> Match(const QStringList &wantedPaths, const QStringList &existingPaths,
                      QVector<bool> &taken)
{
    QStringList existing;
    existing.reserve(existingPaths.size());
    for (const QString &path : existingPaths)
        existing.append(NormalizeFilePath(path));
    // One flag per existing path keeps duplicates apart: wanted a, a, a against existing a, b, a
    // gives 0, 2, -1.
    taken = QVector<bool>(existing.size(), false);
    QVector<qint32> matches;
    matches.reserve(wantedPaths.size());
    for (const QString &wanted : wantedPaths) {
        const QString normalized = NormalizeFilePath(wanted);
        qint32 found = -1;
        for (int i = 0; i < existing.size(); ++i) {
            if (!taken.at(i) && existing.at(i) == normalized) {
                taken[i] = true;
                found = i;
                break;
            }
        }
        matches.append(found);
    }
    return matches;
}
} // namespace

QString NormalizeFilePath(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString current = path;
    QString tail;
    // Climbs one folder per pass until something exists. For /data/new/a.stl with only /data
    // present, the tail becomes a.stl, then new/a.stl, and is joined to the canonical /data.
    while (true) {
        const QFileInfo info(current);
        if (info.exists()) {
            const QString canonical = info.canonicalFilePath();
            return tail.isEmpty() ? canonical : QDir::cleanPath(canonical + QLatin1Char('/') + tail);
        }
        const QString name = info.fileName();
        const QString parent = info.path();
        // Relative paths are not climbed, and the parent test ends the loop at a root that does
        // not exist.
        if (info.isAbsolute() && !name.isEmpty() && parent != current) {
            tail = tail.isEmpty() ? name : name + QLatin1Char('/') + tail;
            current = parent;
            continue;
        }
        return QDir::cleanPath(path);
    }
}

QString ResolveStlGeometryPath(const QString &relativePath, const QString &absolutePath,
                               const QString &directory)
{
    if (!relativePath.isEmpty() && !directory.isEmpty()) {
        const QString candidate = QDir(directory).absoluteFilePath(relativePath);
        if (QFileInfo::exists(candidate))
            return NormalizeFilePath(candidate);
    }
    return NormalizeFilePath(absolutePath);
}

QVector<qint32> MatchFilePaths(const QStringList &wantedPaths, const QStringList &existingPaths)
{
    QVector<bool> taken;
    return Match(wantedPaths, existingPaths, taken);
}

StlFileMatch MatchStlGeometryFiles(const QStringList &wantedPaths, const QStringList &existingPaths,
                                   int mode)
{
    StlFileMatch match;
    QVector<bool> taken;
    match.Matches = Match(wantedPaths, existingPaths, taken);
    if (mode == 1) {
        for (int i = 0; i < taken.size(); ++i) {
            if (!taken.at(i))
                match.Unmatched.append(i);
        }
    }
    return match;
}
