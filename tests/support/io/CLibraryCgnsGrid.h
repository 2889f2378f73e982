#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the CGNS library itself reads of zone 1 of base 1 of an unstructured
// file, through its mid-level calls alone (cg_coord_read over 1 ..
// vertices, cg_elements_read and cg_poly_elements_read, cg_boco_read): the
// reference the readers' results are compared with.
class CLibraryCgnsGrid
{
public:
    qint64 vertices = 0;
    // Elements of a volume type, each told by its own type (a MIXED
    // section's by the code before its nodes).
    qint64 cells = 0;
    // "<name> <faces>" of each boundary condition, the faces being the
    // surface elements its point set names, sorted.
    QStringList conditionFaces;
    // The range of the coordinates read.
    DVector3D low;
    DVector3D high;

    // False when the library fails a call (what a failed open leaves open
    // of the file is closed).
    bool Read(const QString &path);
};
