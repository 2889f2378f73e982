/*
 * Parses a counted list of points from text and hands it over only once the whole stream has
 * passed the checks.
 */
#include "modules/frisa/docks/phantoms/FanPointsFile.h"

#include <QStringList>
#include <QTextStream>

bool ReadFanPoints(QTextStream &in, QVector<DVector3D> &points)
{
    points.clear();
    bool ok = false;
    const int count = in.readLine().toInt(&ok);
    if (!ok || count <= 3)
        return false;
    // Collected apart, so a failure further down leaves the caller's list empty.
    QVector<DVector3D> read;
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 3)
            continue;
        double xyz[3];
        for (int n = 0; n < 3; ++n) {
            xyz[n] = parts[n].toDouble(&ok);
            if (!ok)
                return false;
        }
        // The count is an upper limit: with 5 announced, 4 points pass and a sixth fails.
        if (read.size() >= count)
            return false;
        read.append(DVector3D{xyz[0], xyz[1], xyz[2]});
    }
    if (!read.isEmpty() && read.size() < 3)
        return false;
    points = read;
    return true;
}
