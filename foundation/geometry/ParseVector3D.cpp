/*
 * Parses a point from text, reporting success through ok.
 */
#include "foundation/geometry/ParseVector3D.h"

#include <QStringList>

DVector3D ParseVector3D(const QString &text, QChar separator, bool &ok)
{
    const DVector3D unset = DVector3D::Set(999999.0, 999999.0, 999999.0);
    const QString trimmed = text.trimmed();
    // For non-empty text ok is false from here on, so the early returns below report failure.
    ok = trimmed.isEmpty();
    if (ok)
        return unset;
    // Keeping empty parts makes "1,,2" fail instead of moving 2 into y.
    const QStringList parts = trimmed.split(separator, Qt::KeepEmptyParts);
    if (parts.size() > 3)
        return unset;
    double values[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < parts.size(); ++i) {
        bool converted = false;
        values[i] = parts.at(i).trimmed().toDouble(&converted);
        if (!converted)
            return unset;
    }
    ok = true;
    return DVector3D::Set(values[0], values[1], values[2]);
}
