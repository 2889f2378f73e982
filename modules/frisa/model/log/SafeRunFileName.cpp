/*
 * Joins folder, name and suffix into a path, after refusing names that hold a separator or NUL or
 * are dot entries.
 */
#include "modules/frisa/model/log/SafeRunFileName.h"

QString RunFilePath(const QString &folder, const QString &name, const QString &suffix)
{
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return QString();
    // The three texts go in at once, so a "%1" inside a name stays as it is.
    return QStringLiteral("%1/%2%3").arg(folder, name, suffix);
}
