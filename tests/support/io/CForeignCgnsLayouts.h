#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <utility>
#include <vector>

// CGNS files in the layouts mesh converters and grid tools write, written
// by the library and, where the library writes otherwise, edited through
// its node-level interface: sections in any order, MIXED sections holding
// cells and faces, one base per region, 2-D grids, structured files, zones
// without a coordinate and the element numbering of 3.0 files.
class CForeignCgnsLayouts
{
public:
    // What a block read of a zone holds: its counts, its boundary names
    // (sorted) and the range of its node coordinates.
    struct SBlock
    {
        qint64 nodes = 0;
        qint64 cells = 0;
        QStringList boundaries;
        DVector3D low;
        DVector3D high;
    };

    // A file and what it gives: its blocks in zone order, or the words of
    // the reason it is refused with, through Kelvo's or Tarno's "Import"
    // -> "CGNS..." and through "Analyze..." -> "CGNS" (the titles differ).
    struct SLayout
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        std::vector<SBlock> blocks;
        QString importRefusal;
        QString analyzeRefusal;
    };

    static std::vector<SLayout> Layouts();
    // The lowest and highest coordinates of the nodes.
    static std::pair<DVector3D, DVector3D> Range(const QVector<DVector3D> &nodes);
};
