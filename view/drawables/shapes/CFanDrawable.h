#pragma once

#include "view/drawables/shapes/CPhantomDrawable.h"

#include <QVector>

// A flat plate over a polygon of points, of the given thickness along its
// normal: a base face (a fan from the first point), a top face and one side
// quad per point. Fewer than three points keep the previous normal, (1, 0, 0)
// at first.
class CFanDrawable : public CPhantomDrawable
{
    Q_OBJECT

public:
    CFanDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, const QVector<DVector3D> &points,
                 double thickness);

    void SetThickness(double thickness);
    // Nothing for an equal list; else the new points and part count.
    void SetPoints(const QVector<DVector3D> &points);
    const QVector<DVector3D> &GetPoints() const { return m_Points; }
    double GetThickness() const { return m_dThickness; }
    const DVector3D &GetNormal() const { return m_Normal; }

    qint64 GetPointsPerRing(qint64 part) const override;
    qint64 GetRingCount(qint64 part) const override;
    bool HasPart(qint64 part) const override;
    void ComputePartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const override;

private:
    void UpdateNormal();

    QVector<DVector3D> m_Points;
    double m_dThickness;
    DVector3D m_Normal = DVector3D::Set(1.0, 0.0, 0.0);
};
