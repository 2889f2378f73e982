#pragma once

#include "io/BlockFaceBoundary.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// The conditions of a zone that lie on none of its faces (inside the zone
// or beyond its nodes), with the zone as the file places it.
struct SOffFaceConditions
{
    QString zone;
    QStringList names;
};

// The boundary conditions (BC_t under ZoneBC_t) of the structured zones of
// a CGNS file as block-face boundaries, by block index (the zone's place
// among the file's structured zones; only blocks with conditions appear).
// A condition is taken when it is a point range of two points, or a point
// list of every point of such a range, that lies within the zone and on
// one of its faces; the others are skipped with a debug-log line (level
// 2), and those off the zone's faces are listed in offFace by block index
// when it is given. The wall flag comes from the type of the condition's
// family when the base has that family, else from the condition's own
// type: a type name containing "Wall".
QMap<qint64, QVector<BlockFaceBoundary>> ReadStructuredCgnsBoundaryConditions(
    const QString &path, QMap<qint64, SOffFaceConditions> *offFace = nullptr);

// "BCWallViscousHeatFlux" -> "Wall Viscous Heat Flux": a leading "BC"
// dropped and a blank before each capital that follows no capital.
QString BoundaryTypeText(const QString &typeName);
