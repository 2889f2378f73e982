#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QByteArray>
#include <QString>
#include <QVector>

struct SStlTestTriangle
{
    DVector3D a;
    DVector3D b;
    DVector3D c;
};

// STL file contents for the tests, in either encoding.
class CStlTestFiles
{
public:
    // "solid <name>", one facet per triangle with a zero normal, "endsolid".
    static QByteArray Ascii(const QVector<SStlTestTriangle> &triangles,
                            const QString &name = QStringLiteral("part"));
    // 80-byte header (the given bytes, zero padded), the count (the number of
    // triangles unless given) and one 50-byte record per triangle.
    static QByteArray Binary(const QVector<SStlTestTriangle> &triangles,
                             const QByteArray &header = QByteArray(), qint64 count = -1);
    static bool Write(const QString &path, const QByteArray &bytes);

    // Two triangles sharing the edge (1,0,0)-(0,1,0) of the unit square.
    static QVector<SStlTestTriangle> SharedEdgePair();
    // A unit cube of twelve triangles with its lowest corner at the origin,
    // scaled and shifted.
    static QVector<SStlTestTriangle> Cube(double size = 1.0, const DVector3D &origin = {});
};
