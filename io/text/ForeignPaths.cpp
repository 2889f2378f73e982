#include "io/text/ForeignPaths.h"

#include <QDir>

QString NormalizeSeparators(const QString &path)
{
    QString normalized = path;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normalized;
}

bool IsForeignAbsolutePath(const QString &path)
{
    if (path.size() >= 3 && path.at(0).isLetter() && path.at(0).unicode() < 128 && path.at(1) == QLatin1Char(':') &&
        path.at(2) == QLatin1Char('/'))
        return true;
    return path.startsWith(QLatin1String("//"));
}

bool IsAbsoluteAnywhere(const QString &path)
{
    return IsForeignAbsolutePath(path) || QDir::isAbsolutePath(path);
}
