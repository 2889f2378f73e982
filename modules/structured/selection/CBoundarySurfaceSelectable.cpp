/*
 * Puts a boundary's name into the status and column texts of a surface, and returns the base
 * class's texts unchanged while the name is empty.
 */
#include "modules/structured/selection/CBoundarySurfaceSelectable.h"

CBoundarySurfaceSelectable::CBoundarySurfaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                                       qint32 direction, qint64 index, const IVector3D &rangeStart,
                                                       const IVector3D &rangeEnd, bool registerNow)
    : CSurfaceSelectable(mask, simulationId, viewId, itemId, direction, index, rangeStart, rangeEnd, registerNow)
{
}

QString CBoundarySurfaceSelectable::GetStatusbarString() const
{
    const QString surface = CSurfaceSelectable::GetStatusbarString();
    if (m_BoundaryName.isEmpty())
        return surface;
    // The two-argument arg() replaces both markers in one pass, so a boundary name that itself
    // contains %2 stays as it is.
    return QStringLiteral("Boundary '%1' \u2014 %2").arg(m_BoundaryName, surface);
}

QString CBoundarySurfaceSelectable::GetColumnText(qint64 column) const
{
    if (column == 0 && !m_BoundaryName.isEmpty())
        return m_BoundaryName;
    return CSurfaceSelectable::GetColumnText(column);
}
