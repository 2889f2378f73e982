#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QMatrix4x4>
#include <QVector>

// Mirror copies of a simulation in one view: a plane normal to each set axis
// at that axis's offset.
struct SMirrorSettings
{
    bool mirrorX = false;
    bool mirrorY = false;
    bool mirrorZ = false;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;

    bool operator==(const SMirrorSettings &other) const;
    bool operator!=(const SMirrorSettings &other) const { return !(*this == other); }
};

// Periodic copies of a simulation in one view: the full turn about each set
// axis in that many equal sectors; below 2 sectors an axis adds nothing.
struct SPeriodicSettings
{
    bool periodicX = false;
    bool periodicY = false;
    bool periodicZ = false;
    qint64 sectorX = 4;
    qint64 sectorY = 4;
    qint64 sectorZ = 4;

    bool operator==(const SPeriodicSettings &other) const;
    bool operator!=(const SPeriodicSettings &other) const { return !(*this == other); }
};

// The most copies a view draws of one simulation; longer lists are refused.
constexpr qint64 kMaxDisplayTransforms = 16384;

// Reflection across the plane on which coordinate axis (0 x, 1 y, 2 z) equals offset.
QMatrix4x4 MirrorTransform(int axis, double offset);
// Right-handed rotation by the angle (radians) about a coordinate axis through the origin.
QMatrix4x4 AxisRotation(int axis, double angle);

// [identity], then for each set axis x, y, z every earlier entry times that
// axis's reflection.
QVector<QMatrix4x4> BuildMirrorTransforms(const SMirrorSettings &mirror);
// The mirror list, then for each set axis with n >= 2 sectors every entry so
// far times the rotations by k·2π/n, k = 1 ... n-1. Beyond the copy limit
// the mirror list alone.
QVector<QMatrix4x4> BuildPeriodicTransforms(const SMirrorSettings &mirror,
                                            const SPeriodicSettings &periodic);
// How many matrices the records call for, exactly; saturates at the largest qint64.
qint64 CountPeriodicTransforms(const SMirrorSettings &mirror, const SPeriodicSettings &periodic);

// The list of a display extension (kind, axis, value): kind 1 adds the
// reflection across axis = value, kind 2 the rotations of value sectors about
// the axis, any other kind nothing. False, and no list, for an axis outside
// 0 to 2, a value that is not finite or more copies than the limit.
bool BuildDisplayExtensionTransforms(const DVector3D &extension, QVector<QMatrix4x4> &transforms);
