/*
 * Sorts a BCType_t code into a boundary kind by the name CCgnsFile gives it, so that no numeric
 * code is needed here.
 */
#include "io/cgns/boundaries/SCgnsZoneBoundaries.h"

#include "io/cgns/file/CCgnsFile.h"

ECgnsBoundaryKind CgnsBoundaryKind(int bcType)
{
    const QString name = CCgnsFile::BCTypeName(bcType);
    // The prefix also takes BCWallViscousHeatFlux and BCWallViscousIsothermal.
    if (name == QLatin1String("BCWall") || name.startsWith(QLatin1String("BCWallViscous")) ||
        name == QLatin1String("BCWallInviscid"))
        return ECgnsBoundaryKind::Wall;
    if (name == QLatin1String("BCFarfield"))
        return ECgnsBoundaryKind::Farfield;
    if (name == QLatin1String("BCSymmetryPlane") || name == QLatin1String("BCSymmetryPolar"))
        return ECgnsBoundaryKind::Symmetry;
    return ECgnsBoundaryKind::Untyped;
}
