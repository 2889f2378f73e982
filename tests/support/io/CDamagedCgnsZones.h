#pragma once

#include <QString>

#include <functional>
#include <vector>

// CGNS files that open but whose one zone cannot be read as a grid: the
// box of CForeignCgnsFiles (two hexahedra over 12 nodes, with a "Pressure"
// field) written by the library, then damaged through its node-level
// interface where the library would not write the damage: node and
// element numbers outside the zone, MIXED codes of no element type, arrays
// of the wrong shape or length, sizes the file cannot hold, element ranges
// beyond 64-bit counts, of other than two integers or missing, section
// headers of no element type, links that do not resolve or lead to files that
// are no CGNS data, and coordinates of no CGNS data type, of a scalar, of
// too many dimensions or of more values than the file holds.
class CDamagedCgnsZones
{
public:
    struct SDamaged
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        // Words the reason for the refusal holds.
        QString reason;
        // Where the file's probe refuses it before its zones are read, as
        // the imports and Analyze do: the start of that refusal.
        QString probeRefusal = QString();
    };

    // Every damaged zone, those of Counts(), CHostileCgnsChunks::Zones(),
    // CHostileCgnsStorage::Zones(), CHostileCgnsKinds::Zones() and
    // CHostileCgnsReasons::Zones() among them.
    static std::vector<SDamaged> Zones();
    // Element ranges and section headers of other than two integers or
    // missing, a condition without its point set, element data the file
    // cannot hold and a vertex count the coordinates do not store under
    // conditions of vertices: each the one file written.
    static std::vector<SDamaged> Counts();
};
