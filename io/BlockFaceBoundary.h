#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QtGlobal>

// A boundary surface on one block of a multi-block structured grid, given
// as a 1-based node index range, as blocks keep them. Filled from FieldView
// boundary files, FieldView restarts and structured CGNS boundary
// conditions.
struct BlockFaceBoundary
{
    // 1-based index into the boundary names of its file.
    qint64 boundaryType = 0;
    // 1-based number of the block in the grid file.
    qint64 grid = 0;
    QString name;
    qint64 iMin = 0;
    qint64 iMax = 0;
    qint64 jMin = 0;
    qint64 jMax = 0;
    qint64 kMin = 0;
    qint64 kMax = 0;
    // The maximum was written as the block's last index; -1 until resolved.
    bool iMaxLast = false;
    bool jMaxLast = false;
    bool kMaxLast = false;
    bool flipNormal = false;
    // +1 or -1.
    qint64 direction = 1;
    // 0 I-min, 1 I-max, 2 J-min, 3 J-max, 4 K-min, 5 K-max.
    qint32 face = 0;
    // The record is placed on the block of its grid number.
    bool resolved = false;
    // Filled by the boundary-condition producers.
    QString conditionName;
    bool wall = true;
    QString conditionType;

    // What lists show of the boundary: its name, else the condition's name
    // and type ("Wing (Wall Viscous)").
    QString DisplayName() const;
    // Whether every index lies in 1 .. the block's node count.
    bool LiesWithin(const IVector3D &dims) const;
    // The face of the first of the first `axes` directions whose range is a
    // single index, when that index is 1 or the node count; -1 otherwise.
    qint32 FaceOn(const IVector3D &dims, int axes) const;
    // The constant axis of the face (0 I, 1 J, 2 K; 0 for another code) and
    // its start index there (1 for another code).
    qint32 GetConstDirection() const;
    qint64 GetConstIndex() const;
};
