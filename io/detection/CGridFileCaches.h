#pragma once

#include "foundation/TFileStampedCache.h"
#include "foundation/geometry/IVector3D.h"
#include "io/cgns/boundaries/SCgnsZoneBoundaries.h"
#include "io/cgns/structured/SCgnsStructuredZone.h"
#include "io/cgns/zones/SCgnsZoneCounts.h"
#include "io/plot3d/Plot3DLayout.h"
#include "io/plot3d/SPlot3DFormat.h"

#include <QStringList>

#include <memory>
#include <vector>

// What the grid readers learnt about grid files, kept for the whole process
// and keyed by path: the type code, the binary layout (solution files keep
// theirs here too), the block dimensions, the layouts that the text probe
// accepted, the counts of unstructured CGNS zones (keyed by ZoneCountKey)
// and what opening a file as CGNS gave, the blocks and field names of
// structured CGNS files. Entries lapse when their file changes.
class CGridFileCaches
{
public:
    static CGridFileCaches &Instance();

    TFileStampedCache<quint32> &TypeCodes() { return m_typeCodes; }
    TFileStampedCache<SPlot3DFormat> &Formats() { return m_formats; }
    TFileStampedCache<std::vector<IVector3D>> &Dimensions() { return m_dimensions; }
    // The blocks of binary PLOT3D grid files with where each lies, shared
    // so that a lookup copies no list; emptied with the dimensions, whose
    // entry of a file it replaces.
    TFileStampedCache<std::shared_ptr<const SPlot3DBlockTable>> &BlockTables() { return m_blockTables; }
    // The formatted layout accepted for a path (FormattedLayoutKey).
    TFileStampedCache<int> &FormattedLayouts() { return m_formattedLayouts; }

    // Looked up and stored with the stamp of the file itself.
    TFileStampedCache<SCgnsZoneCounts> &ZoneCounts() { return m_zoneCounts; }
    // The boundaries of unstructured zones, keyed by ZoneCountKey.
    TFileStampedCache<SCgnsZoneBoundaries> &ZoneBoundaries() { return m_zoneBoundaries; }
    // What opening a file as CGNS found: the code of its first typed zone
    // (42 or 46), or 0 for a file that did not open or has none; and
    // whether the library took it for a CGNS file. Refusals are kept like
    // successes, so a damaged file is not opened again while unchanged.
    TFileStampedCache<quint32> &CgnsKinds() { return m_cgnsKinds; }
    TFileStampedCache<bool> &CgnsSignatures() { return m_cgnsSignatures; }
    // The blocks of structured CGNS files, shared so that a lookup copies
    // no list, and the field names of their blocks' first flow solutions.
    TFileStampedCache<std::shared_ptr<const std::vector<SCgnsStructuredZone>>> &StructuredZones()
    {
        return m_structuredZones;
    }
    TFileStampedCache<QStringList> &StructuredFieldNames() { return m_structuredFieldNames; }

    static QString ZoneCountKey(const QString &path, int base, int zone);
    static int FormattedLayoutKey(bool multiGrid, bool threeD) { return (multiGrid ? 1 : 0) | (threeD ? 2 : 0); }

    void Clear();

private:
    CGridFileCaches() = default;

    TFileStampedCache<quint32> m_typeCodes;
    TFileStampedCache<SPlot3DFormat> m_formats;
    TFileStampedCache<std::vector<IVector3D>> m_dimensions;
    TFileStampedCache<std::shared_ptr<const SPlot3DBlockTable>> m_blockTables;
    TFileStampedCache<int> m_formattedLayouts;
    TFileStampedCache<SCgnsZoneCounts> m_zoneCounts;
    TFileStampedCache<SCgnsZoneBoundaries> m_zoneBoundaries;
    TFileStampedCache<quint32> m_cgnsKinds;
    TFileStampedCache<bool> m_cgnsSignatures;
    TFileStampedCache<std::shared_ptr<const std::vector<SCgnsStructuredZone>>> m_structuredZones;
    TFileStampedCache<QStringList> m_structuredFieldNames;
};
