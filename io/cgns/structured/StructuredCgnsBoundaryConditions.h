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

// What ReadStructuredCgnsBoundaryConditions finds in a file.
struct SStructuredCgnsConditions
{
    // Block-face boundaries by block index (only blocks with conditions
    // appear).
    QMap<qint64, QVector<BlockFaceBoundary>> byBlock;
    // The conditions off the zones' faces, by block index.
    QMap<qint64, SOffFaceConditions> offFace;
    // The same for point lists that fill no index range, which no block
    // face holds.
    QMap<qint64, SOffFaceConditions> scattered;
    // Why a condition cannot be read, as "Could not read '<file>' - "
    // goes on ("zone 'Box' cannot be read: failed to read boundary
    // condition 3 of zone 'Box' in base 'Base': ..."); empty when all can.
    // Nothing else is given then.
    QString refusal;
};

// The boundary conditions (BC_t under ZoneBC_t) of the structured zones of
// a CGNS file as block-face boundaries, by block index (the zone's place
// among the file's structured zones). A condition is taken when it is a
// point range, or a point list of every point of such a range, that lies
// within the zone and on one of its faces; a range at a face-centre
// location (FaceCenter, IFaceCenter, ...) gives face indices, read as the
// faces they name. Those off the zone's faces (with a debug-log line,
// level 2) are listed in offFace, lists that fill no range in scattered.
// A zone whose conditions cannot be counted, or a condition that cannot
// be read as its file defines it (its node, its GridLocation, its point
// set or its points, a range of other than two points, face indices at
// FaceCenter that may be faces of two directions, a base of a cell
// dimension other than 2 or 3), is the refusal: no other condition takes
// its faces. The wall flag comes from the type of the
// condition's family when the base has that family, else from the
// condition's own type: a type name containing "Wall". A file that does
// not open gives nothing.
SStructuredCgnsConditions ReadStructuredCgnsBoundaryConditions(const QString &path);

// "BCWallViscousHeatFlux" -> "Wall Viscous Heat Flux": a leading "BC"
// dropped and a blank before each capital that follows no capital.
QString BoundaryTypeText(const QString &typeName);
