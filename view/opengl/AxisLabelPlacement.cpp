/*
 * Centres a label on its aim point, then clamps it into the area.
 */
#include "view/opengl/AxisLabelPlacement.h"

#include <algorithm>

QRect PlaceAxisLabel(const QPoint &aim, const QSize &label, const QRect &area)
{
    QRect rect(QPoint(aim.x() - label.width() / 2, aim.y() - label.height() / 2), label);
    // QRect::right() is inclusive: in an area 100 wide from 0, a label 30 wide starts at 70 at
    // most.
    const int x = std::max(area.left(), std::min(rect.left(), area.right() + 1 - label.width()));
    const int y = std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - label.height()));
    rect.moveTopLeft(QPoint(x, y));
    return rect;
}
