/*
 * Turns mirror, periodic and display extension settings into lists of matrices, one for each drawn
 * copy, with the identity first. The periodic list starts from the mirror list, and an axis with n
 * sectors makes it n times as long. Single reflections and rotations are composed in double
 * precision and then converted, while list entries are combined as QMatrix4x4 products. The length
 * is counted beforehand, so an oversized list is refused before it is built.
 */
#include "core/simulation/DisplayTransforms.h"

#include "foundation/geometry/DMatrix4x4.h"

#include <cmath>
#include <limits>

namespace
{
DVector3D UnitAxis(int axis)
{
    DVector3D unit;
    (axis == 0 ? unit.x : axis == 1 ? unit.y : unit.z) = 1.0;
    return unit;
}

struct SAxisCopies
{
    bool set;
    double offset;
};

struct SAxisSectors
{
    bool set;
    qint64 sectors;
};

// The rotations R^k, k = 1 ... n-1, of n sectors about the axis, each power
// formed in double precision from the previous one.
QVector<QMatrix4x4> SectorRotations(int axis, qint64 sectors)
{
    QVector<QMatrix4x4> rotations;
    DMatrix4x4 step;
    step.Rotation(2.0 * M_PI / double(sectors), UnitAxis(axis));
    DMatrix4x4 power = step;
    // Callers pass 2 or more sectors. For 4 the list holds 90, 180 and 270 degrees; the full turn
    // is left out because it would repeat the identity.
    for (qint64 k = 1; k < sectors; ++k) {
        rotations.append(power.ToQMatrix4x4());
        power = step.Multiply(power);
    }
    return rotations;
}
} // namespace

bool SMirrorSettings::operator==(const SMirrorSettings &other) const
{
    // Offsets count even while their axis is off, so settings that draw the same copies can
    // compare unequal.
    return mirrorX == other.mirrorX && mirrorY == other.mirrorY && mirrorZ == other.mirrorZ &&
           offsetX == other.offsetX && offsetY == other.offsetY && offsetZ == other.offsetZ;
}

bool SPeriodicSettings::operator==(const SPeriodicSettings &other) const
{
    return periodicX == other.periodicX && periodicY == other.periodicY &&
           periodicZ == other.periodicZ && sectorX == other.sectorX &&
           sectorY == other.sectorY && sectorZ == other.sectorZ;
}

QMatrix4x4 MirrorTransform(int axis, double offset)
{
    const DVector3D unit = UnitAxis(axis);
    DMatrix4x4 matrix;
    // Moves the plane to the origin, flips the axis and moves back: with offset 3, x = 5 goes to
    // 2, then -2, then 1.
    matrix.Translation(unit.Scale(-offset));
    matrix.AxisScaling(DVector3D{1.0, 1.0, 1.0}.Sub(unit.Scale(2.0)));
    matrix.Translation(unit.Scale(offset));
    return matrix.ToQMatrix4x4();
}

QMatrix4x4 AxisRotation(int axis, double angle)
{
    DMatrix4x4 matrix;
    matrix.Rotation(angle, UnitAxis(axis));
    return matrix.ToQMatrix4x4();
}

QVector<QMatrix4x4> BuildMirrorTransforms(const SMirrorSettings &mirror)
{
    QVector<QMatrix4x4> transforms{QMatrix4x4()};
    const SAxisCopies axes[] = {{mirror.mirrorX, mirror.offsetX},
                                {mirror.mirrorY, mirror.offsetY},
                                {mirror.mirrorZ, mirror.offsetZ}};
    for (int axis = 0; axis < 3; ++axis) {
        if (!axes[axis].set)
            continue;
        const QMatrix4x4 reflection = MirrorTransform(axis, axes[axis].offset);
        // The length is fixed first because the loop appends to the list it reads. Two set axes
        // take it from 1 to 2 to 4 entries.
        const int before = transforms.size();
        for (int i = 0; i < before; ++i)
            transforms.append(transforms.at(i) * reflection);
    }
    return transforms;
}

qint64 CountPeriodicTransforms(const SMirrorSettings &mirror, const SPeriodicSettings &periodic)
{
    qint64 count = 1;
    for (bool set : {mirror.mirrorX, mirror.mirrorY, mirror.mirrorZ})
        count *= set ? 2 : 1;
    const SAxisSectors axes[] = {{periodic.periodicX, periodic.sectorX},
                                 {periodic.periodicY, periodic.sectorY},
                                 {periodic.periodicZ, periodic.sectorZ}};
    for (const SAxisSectors &axis : axes) {
        if (!axis.set || axis.sectors < 2)
            continue;
        // Dividing the limit tests for overflow without causing it; count is at least 1 here.
        if (axis.sectors > std::numeric_limits<qint64>::max() / count)
            return std::numeric_limits<qint64>::max();
        count *= axis.sectors;
    }
    return count;
}

QVector<QMatrix4x4> BuildPeriodicTransforms(const SMirrorSettings &mirror,
                                            const SPeriodicSettings &periodic)
{
    QVector<QMatrix4x4> transforms = BuildMirrorTransforms(mirror);
    if (CountPeriodicTransforms(mirror, periodic) > kMaxDisplayTransforms)
        return transforms;
    const SAxisSectors axes[] = {{periodic.periodicX, periodic.sectorX},
                                 {periodic.periodicY, periodic.sectorY},
                                 {periodic.periodicZ, periodic.sectorZ}};
    for (int axis = 0; axis < 3; ++axis) {
        if (!axes[axis].set || axes[axis].sectors < 2)
            continue;
        // The loop reads this copy because appending to a list while iterating over it would
        // invalidate the iterators. One mirror M and 3 sectors give I, M, R, MR, RR, MRR.
        const QVector<QMatrix4x4> before = transforms;
        for (const QMatrix4x4 &rotation : SectorRotations(axis, axes[axis].sectors)) {
            for (const QMatrix4x4 &matrix : before)
                transforms.append(matrix * rotation);
        }
    }
    return transforms;
}

bool BuildDisplayExtensionTransforms(const DVector3D &extension, QVector<QMatrix4x4> &transforms)
{
    const bool mirror = extension.x == 1.0;
    const bool periodic = extension.x == 2.0;
    if (!mirror && !periodic) {
        transforms = {QMatrix4x4()};
        return true;
    }
    // NaN would pass the range tests below, since its comparisons are false, and then reach an
    // undefined conversion to int.
    if (!std::isfinite(extension.y) || !std::isfinite(extension.z))
        return false;
    // The fraction is cut before the range test, so 2.9 selects z.
    const double axisValue = std::trunc(extension.y);
    if (axisValue < 0.0 || axisValue > 2.0)
        return false;
    const int axis = int(axisValue);
    if (mirror) {
        transforms = {QMatrix4x4(), MirrorTransform(axis, extension.z)};
        return true;
    }
    const double sectors = std::trunc(extension.z);
    // Tested as a double, so that the conversion below stays in range. On failure the caller's
    // list is left untouched.
    if (sectors > double(kMaxDisplayTransforms))
        return false;
    transforms = {QMatrix4x4()};
    if (sectors > 1.0)
        transforms += SectorRotations(axis, qint64(sectors));
    return true;
}
