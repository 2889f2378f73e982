#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QString>
#include <QVector>

// The geometry of one STL file: distinct vertices, three vertex indices per
// triangle, one unit normal per triangle (zero for a triangle without area),
// the box over every corner, the solid name and the file's encoding.
struct StlMesh
{
    QVector<DVector3D> Vertices;
    QVector<qint32> Indices;
    QVector<DVector3D> Normals;
    DVector3D BoundsMin;
    DVector3D BoundsMax;
    QString SolidName;
    bool Binary = false;

    qint64 GetTriangleCount() const { return Indices.size() / 3; }
    void Clear() { *this = StlMesh(); }
};
