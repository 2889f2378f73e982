#pragma once

#include "data/managers/CSimulationGrid.h"
#include "foundation/TFileStampedCache.h"
#include "foundation/geometry/STransformMatrix.h"
#include "foundation/pack/CDataPack.h"

#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QStringList>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CFlippedGrid;
class CTransformGrid;
class IGrid;

// The registry through which the application obtains grids, by simulation
// id, item id, sub id and time. Every registration gets a grid id (1, 3, 5,
// ...; never given twice) and a chain of three objects with that id: the
// registered front (which knows the file and creates the storage), a
// flipped grid on it and a transform grid on that. Lookups hand out one
// registered grid, a time blend or a pack, which the caller releases once
// with Dispose.
//
// Registration, removal, re-timing, transforms and flips run on the main
// thread; lookups and Dispose may run on any thread. The registry is
// guarded by a reader-writer lock; the path-keyed caches lock themselves.
// A grid removed while a caller still holds it stays alive until its last
// Dispose.
class CGridManager : public QObject
{
    Q_OBJECT

public:
    // Makes the registered front of a grid before Init is called on it; a
    // grid mask unless another maker is set.
    using GridFrontFactory = std::function<IGrid *()>;

    ~CGridManager() override;

    static CGridManager &Instance();

    // Replaces the maker of registered fronts and returns the previous one.
    GridFrontFactory SetGridFrontFactory(GridFrontFactory factory);

    // Registration; each returns the new grid id, or -1 for a NaN time or
    // when no front can be made. A grid of the same series and exactly the
    // same time is removed.
    qint64 AddStructuredGrid(qint64 simulationId, qint64 itemId, qint64 subId, const QString &fileName,
                             qint64 blockIndex, double time, const IVector3D &nodeDims, const IVector3D &origin);
    qint64 AddUnstructuredGrid(qint64 simulationId, qint64 itemId, qint64 subId, const QString &fileName,
                               const IVector3D &nodeDims, const IVector3D &origin, double time);
    qint64 AddUnstructuredGridZone(qint64 simulationId, qint64 itemId, qint64 subId, const QString &fileName,
                                   qint64 zoneIndex, const IVector3D &nodeDims, const IVector3D &origin, double time);

    // The grid of the item at the time, or null. Item id -1 means every
    // item, sub id -1 any sub id, time -1 the first grid of each series.
    // When all grids found share one transform they come untransformed (the
    // caller applies GetCommonTransform), else transformed.
    IGrid *getGrid(qint64 simulationId, qint64 itemId, qint64 subId, double time);
    // The same for every sub id, always in transformed coordinates.
    IGrid *GetTransformedGrid(qint64 simulationId, qint64 itemId, double time);
    // The transform all grids of the item at the time share, or the identity.
    STransformMatrix GetCommonTransform(qint64 simulationId, qint64 itemId, double time);
    // The transform of the grid, or the identity for an unknown id.
    STransformMatrix GetGridTransform(qint64 gridId);
    // Whether the id is registered (removed ids are not, even while held).
    bool HasGrid(qint64 gridId);

    // Placement of every grid of the item, also of grids registered later.
    void SetItemTransform(qint64 simulationId, qint64 itemId, const STransformMatrix &transform);
    void ToggleGridFlip(qint64 simulationId, qint64 itemId, int axis);

    // A handed-out registered grid comes back: one use is released, and a
    // removed grid is deleted with its last use.
    void DisposeGrid(IGrid *grid);

    // Removes the grids of the item (-1 every item) and sub id (-1 all).
    void RemoveGrids(qint64 simulationId, qint64 itemId, qint64 subId);
    // Removes every grid and simulation record and empties the file caches,
    // so that each grid is registered and read again before its next use.
    void Clear();
    // Gives every grid of the simulation the time of its file in the names
    // (times parallel to names) and removes the grids of files not named.
    // Refused, with a log line, when there are fewer times than names.
    void RetimeGrids(qint64 simulationId, const QStringList &fileNames, const QVector<double> &times);
    // The file names of the item's grids, series by series in time order.
    QStringList GetGridFileNames(qint64 simulationId, qint64 itemId);

    // Path-keyed caches. The grid type codes and block dimensions of grid
    // files are the readers' (IReaderFileCaches); a registration empties the
    // block dimensions. Entries here hold while the file keeps the stamp it
    // had when they were stored (SFileStamp).
    bool LookupProbeRecord(const QString &path, CDataPack &record);
    void StoreProbeRecord(const QString &path, const CDataPack &record);
    // Zone counts of a file under two numbers (the readers pass base and
    // zone), kept in the readers' zone-count cache (IReaderFileCaches).
    void StoreFileCacheEntry(const QString &path, qint32 first, qint32 second, qint64 firstCount,
                             qint64 secondCount, qint32 value);
    bool LookupFileCacheEntry(const QString &path, qint32 first, qint32 second, qint64 &firstCount,
                              qint64 &secondCount, qint32 &value);
    static QString MakeFileCacheKey(const QString &path, qint32 first, qint32 second);
    // Empties these caches and the readers' grid file caches.
    void ClearFileCaches();
    // Removes the records of every simulation that is no longer open, with
    // their grids; the grids of open simulations stay registered.
    void ForgetClosedSimulations();

private:
    struct SGridChain
    {
        // Destroyed in reverse order: transform, flipped grid, front.
        std::unique_ptr<IGrid> front;
        std::unique_ptr<CFlippedGrid> flipped;
        std::unique_ptr<CTransformGrid> transform;

        qint64 MemoryId() const;
        bool Holds(const IGrid *grid) const;
    };

    CGridManager();

    static void DisposeThroughInstance(IGrid *grid);

    // Callers hold m_lock: for writing in the first group, at least for
    // reading in the second.
    qint64 Register(qint64 simulationId, qint64 itemId, qint64 subId, const QString &fileName, qint64 index,
                    double time, const IVector3D &nodeDims, const IVector3D &origin, bool structured);
    void RemoveGridById(qint64 gridId);
    void RemoveGridIds(const std::vector<qint64> &gridIds);
    void RemoveAllGrids();
    void DeleteChain(SGridChain &chain);
    CSimulationGrid *FindSimulation(qint64 simulationId);

    // One part per entry (a blend where the entry names two grids), in a
    // pack when there are several; null for none.
    IGrid *Assemble(const std::vector<SGridEntry> &entries, bool alwaysTransformed);
    IGrid *Acquire(qint64 gridId, bool transformed);
    void EnsureStorage(IGrid &grid);
    bool HaveCommonTransform(const std::vector<SGridEntry> &entries);
    STransformMatrix TransformOf(qint64 gridId) const;

    QReadWriteLock m_lock;
    std::vector<qint64> m_simulationIds;
    std::vector<CSimulationGrid> m_simulations;
    qint64 m_nNextGridId = 1;
    std::map<qint64, SGridChain> m_chains;
    // Removed while in use; deleted by the last Dispose.
    std::map<qint64, SGridChain> m_retired;
    GridFrontFactory m_frontFactory;
    // Lookups run side by side; one storage is created at a time.
    QMutex m_storageMutex;

    TFileStampedCache<CDataPack> m_probeRecords;
};
