/*
 * Classifies paths by their text alone, except for the folder test, which asks the file system to
 * resolve both sides before comparing them.
 */
#include "io/text/ForeignPaths.h"

#include <QDir>
#include <QFileInfo>

QString NormalizeSeparators(const QString &path)
{
    QString normalized = path;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normalized;
}

bool IsForeignAbsolutePath(const QString &path)
{
    // "C:/run" matches, but "C:run" and "C:\run" do not, so separators must be normalized first.
    if (path.size() >= 3 && path.at(0).isLetter() && path.at(0).unicode() < 128 && path.at(1) == QLatin1Char(':') &&
        path.at(2) == QLatin1Char('/'))
        return true;
    return path.startsWith(QLatin1String("//"));
}

bool IsAbsoluteAnywhere(const QString &path)
{
    return IsForeignAbsolutePath(path) || QDir::isAbsolutePath(path);
}

namespace {

// The path with its links resolved where it exists, else cleaned.
QString ResolvedPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; cleaning still removes "..".
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

bool LiesInsideFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString inner = ResolvedPath(path);
    QString outer = ResolvedPath(folder);
    if (inner == outer)
        return true;
    // The closing slash keeps "/runs/ab" from counting as inside "/runs/a"; the root "/" already
    // has one.
    if (!outer.endsWith(QLatin1Char('/')))
        outer += QLatin1Char('/');
    return inner.startsWith(outer);
}
