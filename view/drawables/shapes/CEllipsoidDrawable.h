#pragma once

#include "view/drawables/shapes/CEllipseDrawable.h"

// An ellipsoid of revolution about x touching the origin: semi-axis A along
// x (it reaches 2A) and B across, one part of 36 (detail + 1) rings of as
// many points. Its radii are set through the ellipse's setters.
class CEllipsoidDrawable : public CEllipseDrawable
{
    Q_OBJECT

public:
    CEllipsoidDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, double radiusA, double radiusB);

    qint64 GetPointsPerRing(qint64 part) const override;
    qint64 GetRingCount(qint64 part) const override;
    bool HasPart(qint64 part) const override;
    void ComputePartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const override;
};
