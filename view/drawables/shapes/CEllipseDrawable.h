#pragma once

#include "view/drawables/shapes/CPhantomDrawable.h"

// An elliptic cylinder along z from 0 to the span, its section reaching from
// x = 0 to 2A and from -B to B: parts side wall, start cap and end cap, the
// caps fans from the centre (A, 0). Rings have 36 detail + 37 points, the
// upper half from x = 0 to 2A, then the lower half back.
class CEllipseDrawable : public CPhantomDrawable
{
    Q_OBJECT

public:
    CEllipseDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, double radiusA, double radiusB, double span);

    void SetRadiusA(double radius);
    void SetRadiusB(double radius);
    void SetSpan(double span);
    double GetRadiusA() const { return m_dRadiusA; }
    double GetRadiusB() const { return m_dRadiusB; }
    double GetSpan() const { return m_dSpan; }

    qint64 GetPointsPerRing(qint64 part) const override;
    qint64 GetRingCount(qint64 part) const override;
    bool HasPart(qint64 part) const override;
    void ComputePartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const override;

protected:
    // The constructor of the ellipsoid, which shares the radii.
    CEllipseDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, double radiusA, double radiusB, double span,
                     qint64 partCount);

    double m_dRadiusA;
    double m_dRadiusB;
    double m_dSpan;
};
