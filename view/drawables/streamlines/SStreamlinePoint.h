#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>
#include <QtGlobal>

// One point of a traced streamline: where it is, the zone or block item it
// lies in and the linear index of the cell of that item's grid that holds it.
struct SStreamlinePoint
{
    // The cell index of a point that lies in no cell.
    static constexpr qint64 kNoCell = 4294967295LL;

    DVector3D position;
    qint64 itemId = -1;
    qint64 cellIndex = kNoCell;
};

using StreamlinePolyline = QVector<SStreamlinePoint>;
