/*
 * Collects points, from a grid's nodes or a box's corners, and reports those a view does not show.
 * The point lists can be passed straight to PointsOutsideView, where an empty result means that no
 * given point is outside.
 */
#include "support/view/FittedView.h"

#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QVector4D>

// Offsets are added to the grid's lowest index, so the numbering may start anywhere. A missing
// grid gives an empty list, which PointsOutsideView would pass without a report, so callers should
// check for nodes first.
QVector<DVector3D> GridNodes(qint64 simulationId, qint64 itemId)
{
    IGrid *grid = CGridManager::Instance().GetTransformedGrid(simulationId, itemId, 0.0);
    if (!grid)
        return {};
    QVector<DVector3D> nodes;
    const IVector3D dims = grid->GetNodeDims();
    const IVector3D first = grid->GetIndexMin();
    for (qint64 k = 0; k < dims.k; ++k)
        for (qint64 j = 0; j < dims.j; ++j)
            for (qint64 i = 0; i < dims.i; ++i)
                nodes.append(grid->GetNodeAtIJK(first + IVector3D{i, j, k}));
    // Comes after the last read of the grid; the nodes returned are copies.
    grid->Dispose();
    return nodes;
}

QStringList PointsOutsideView(const COpenGLDrawer &view, const QVector<DVector3D> &points, double margin)
{
    QStringList outside;
    const double width = view.GetViewportWidth();
    const double height = view.GetViewportHeight();
    // The margin is a fraction of the viewport with half a pixel of tolerance: 0.1 of 800 pixels
    // accepts x from 79.5 to 720.5.
    const double marginX = margin * width - 0.5;
    const double marginY = margin * height - 0.5;
    for (const DVector3D &point : points) {
        const QVector4D eye = view.m_ViewMatrix * QVector4D(float(point.x), float(point.y), float(point.z), 1.0f);
        // Maps the view's bounds linearly to pixels: with left -2, right 2 and width 800, eye x 1
        // lands at 600. Y is measured from the top, as pixel rows count downwards.
        const double x = (eye.x() - view.m_dLeft) / (view.m_dRight - view.m_dLeft) * width;
        const double y = (view.m_dTop - eye.y()) / (view.m_dTop - view.m_dBottom) * height;
        // The projection's depth range lies between -far and -near in eye z.
        const double depth = -eye.z();
        const bool shown = x >= marginX && x <= width - marginX && y >= marginY && y <= height - marginY &&
                           depth >= view.m_dNear && depth <= view.m_dFar;
        if (!shown)
            outside.append(QStringLiteral("(%1, %2, %3) at pixel (%4, %5), depth %6")
                               .arg(point.x)
                               .arg(point.y)
                               .arg(point.z)
                               .arg(x)
                               .arg(y)
                               .arg(depth));
    }
    return outside;
}

QVector<DVector3D> BoxCorners(const DVector3D &minimum, const DVector3D &maximum)
{
    QVector<DVector3D> corners;
    // Bits 1, 2 and 4 of n pick the maximum on x, y and z, so corner 0 is the minimum and corner 7
    // the maximum.
    for (int n = 0; n < 8; ++n)
        corners.append(DVector3D{n & 1 ? maximum.x : minimum.x, n & 2 ? maximum.y : minimum.y,
                                 n & 4 ? maximum.z : minimum.z});
    return corners;
}
