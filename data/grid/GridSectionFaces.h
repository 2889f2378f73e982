#pragma once

#include "data/grid/IGrid.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// Where the faces of one element section of an unstructured zone went
// among the zone's boundaries: runs of consecutive faces of one boundary
// (by its index in the boundary lists), in the section's order.
struct SGridSectionFaces
{
    struct SRun
    {
        qint64 boundary = 0;
        qint64 first = 0;
        qint64 count = 0;
    };
    QString name;
    std::vector<SRun> runs;
};

// The faces of the grid's boundary of that name, loading the grid first.
// A name no boundary has is taken as an element section holding faces,
// whose faces are gathered into `gathered`, which then holds the answer;
// null when neither names any.
const GridBoundaryFaces *FindBoundaryPatch(IGrid &grid, const QString &name,
                                           std::shared_ptr<const GridBoundaryFaces> &gathered);
