#pragma once

#include <QString>
#include <QtGlobal>

// The path-keyed caches of the file readers, as far as the grid and solution
// managers empty and fill them. The caches in use are process-wide: the
// readers install theirs; until then there is nothing to empty or find.
class IReaderFileCaches
{
public:
    virtual ~IReaderFileCaches() = default;

    // Empties every cache of the grid readers.
    virtual void ClearGridFiles() = 0;
    // Empties the block dimensions of grid files.
    virtual void ClearGridDimensions() = 0;
    // Empties every cache of the solution readers.
    virtual void ClearSolutionFiles() = 0;
    // Empties the block headers of solution files.
    virtual void ClearSolutionBlocks() = 0;

    // The key of a zone's counts: path, base and zone apart by a separator
    // that paths do not hold.
    virtual QString ZoneCountKey(const QString &path, qint32 base, qint32 zone) = 0;
    // Counts of a CGNS zone, held while the file keeps the size and
    // modification time it has now.
    virtual void StoreZoneCounts(const QString &path, qint32 base, qint32 zone, qint64 vertices, qint64 cells,
                                 qint32 coordinates) = 0;
    virtual bool FindZoneCounts(const QString &path, qint32 base, qint32 zone, qint64 &vertices, qint64 &cells,
                                qint32 &coordinates) = 0;

    static IReaderFileCaches &Instance();
    // Null goes back to the caches that hold nothing. The caller keeps
    // ownership.
    static void Install(IReaderFileCaches *caches);
};
