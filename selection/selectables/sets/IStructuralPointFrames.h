#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>

// What a structural-points item (item type 3) offers the aero-points cloud:
// its list of point frames, one per stored time, and the points at a
// fractional 0-based frame position, interpolated linearly between the two
// neighbouring frames (the position clamped to the list; an integer position
// gives that frame). Two frames of differing point counts give an empty list
// and the warning "Cannot interpolate structural points with differing point
// counts:" followed by the zone name and the two frame indices. The Kelvo
// model's structural-points item implements it.
class IStructuralPointFrames
{
public:
    virtual ~IStructuralPointFrames() = default;

    virtual qint64 GetFrameCount() const = 0;
    virtual QVector<DVector3D> GetPointsAtFrame(double position) const = 0;
};
