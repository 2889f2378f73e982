#pragma once

#include "view/drawables/shapes/CPhantomDrawable.h"

#include <QPointF>

// A hollow cylinder along x from 0 to the span, with (inner, outer) radii at
// its start and end: parts outer side, inner side, start and end annulus.
// Rings have 18 (detail + 1) points, the first and last coinciding.
class CCylinderDrawable : public CPhantomDrawable
{
    Q_OBJECT

public:
    CCylinderDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, const QPointF &startRadii,
                      const QPointF &endRadii, double span);

    // (inner, outer); nothing when fuzzily equal to the stored pair.
    void SetRadii0(double inner, double outer);
    void SetRadii1(double inner, double outer);
    void SetSpan(double span);
    const QPointF &GetRadii0() const { return m_StartRadii; }
    const QPointF &GetRadii1() const { return m_EndRadii; }
    double GetSpan() const { return m_dSpan; }

    qint64 GetPointsPerRing(qint64 part) const override;
    qint64 GetRingCount(qint64 part) const override;
    // The inner side only with an inner radius, an annulus only where the
    // radii differ.
    bool HasPart(qint64 part) const override;
    void ComputePartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const override;

private:
    void SetRadii(QPointF &stored, double inner, double outer);

    QPointF m_StartRadii;
    QPointF m_EndRadii;
    double m_dSpan;
};
