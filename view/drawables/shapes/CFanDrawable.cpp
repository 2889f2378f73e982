/*
 * Computes the faces and sides of a plate from a polygon and a thickness. The normal is kept
 * beside the points and gives the offset of the top, so it must be refreshed whenever the points
 * are replaced.
 */
#include "view/drawables/shapes/CFanDrawable.h"

CFanDrawable::CFanDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, const QVector<DVector3D> &points,
                           double thickness)
    : CPhantomDrawable(simulationId, viewId, itemId, points.size() + 2), m_Points(points), m_dThickness(thickness)
{
    UpdateNormal();
}

void CFanDrawable::UpdateNormal()
{
    // Only the first three points count, and their order sets the side: (0, 0, 0), (1, 0, 0), (0,
    // 1, 0) give a normal along -z.
    if (m_Points.size() >= 3)
        m_Normal = (m_Points[2] - m_Points[0]).Cross(m_Points[1] - m_Points[0]).Normalized();
}

void CFanDrawable::SetThickness(double thickness)
{
    if (thickness == m_dThickness)
        return;
    m_dThickness = thickness;
    InvalidateAll();
}

void CFanDrawable::SetPoints(const QVector<DVector3D> &points)
{
    if (points == m_Points)
        return;
    m_Points = points;
    UpdateNormal();
    // Two faces plus one side per point: five points make seven parts.
    SetPartCount(points.size() + 2);
    InvalidateAll();
}

qint64 CFanDrawable::GetPointsPerRing(qint64 part) const
{
    return part < 2 ? m_Points.size() : 2;
}

qint64 CFanDrawable::GetRingCount(qint64) const
{
    return 2;
}

bool CFanDrawable::HasPart(qint64 part) const
{
    return part >= 0 && part < m_Points.size() + 2;
}

void CFanDrawable::ComputePartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const
{
    const qint64 k = m_Points.size();
    const DVector3D lift = m_Normal * m_dThickness;
    if (part < 2) {
        if (m < 1 || m > k || k == 0) {
            point = DVector3D();
            return;
        }
        // Every point of the first ring is the polygon's first point, from which the fan spreads.
        point = n == 1 ? m_Points[0] : m_Points[int(m - 1)];
        if (part == 1)
            point = point + lift;
        return;
    }
    if (part - 2 >= k) {
        point = DVector3D();
        return;
    }
    // The remainder closes the outline: with four points, the last side, part 5, runs from point 3
    // to point 0.
    const qint64 f = (part - 2 + m - 1) % k;
    point = n == 1 ? m_Points[int(f)] : m_Points[int(f)] + lift;
}
