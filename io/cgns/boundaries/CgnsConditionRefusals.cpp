/*
 * Words the refusals for boundary conditions that cannot be read; two of them take the fault from
 * CCgnsFile::LastError(), so they must be built before another CGNS refusal replaces it.
 */
#include "io/cgns/boundaries/CgnsConditionRefusals.h"

#include "foundation/VisibleControls.h"

QString UncountedConditionsRefusal(const QString &where)
{
    return QStringLiteral("failed to read the boundary conditions of %1: %2").arg(where, CCgnsFile::LastError());
}

QString UnreadConditionRefusal(int condition, const QString &where)
{
    // Both texts are filled in by one call, so a %3 inside the zone's name is not taken for a
    // place to fill.
    return QStringLiteral("failed to read boundary condition %1 of %2: %3")
        .arg(condition)
        .arg(where, CCgnsFile::LastError());
}

QString UnreadPointsRefusal(const CCgnsFile::SBoundaryCondition &info, const QString &where, const QString &why)
{
    return QStringLiteral("CGNS boundary condition %1 of %2 holds an unreadable %3 of %4 points: %5")
        .arg(VisibleControls(info.name), where, CCgnsFile::PointSetTypeName(info.pointSetType))
        .arg(info.pointCount)
        .arg(why);
}
