#pragma once

#include "data/managers/CSimulationSolution.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QObject>
#include <QReadWriteLock>
#include <QStringList>

#include <map>
#include <vector>

class ISolution;
class IVariable;

// The registry through which the application obtains solution data. Readers
// register every field they find (per variable, block or zone and time);
// consumers ask by variable, simulation, item, time and index window and
// get one object to Dispose exactly once: a registered solution, a time
// blend, a pack of blocks or a derived solution.
//
// A registered solution taken out of its series stays alive until the last
// holder disposes it. The registry is guarded by a reader-writer lock:
// lookups and disposals may run on worker threads while the main thread
// registers, removes or re-times.
class CSolutionManager : public QObject
{
public:
    // The index window that asks for the whole block.
    static IVector3D WholeWindowMin() { return IVector3D{1, 1, 1}; }
    static IVector3D WholeWindowMax() { return IVector3D{32000, 32000, 32000}; }

    explicit CSolutionManager(QObject *parent = nullptr);
    // Removes every solution; those still held are deleted too.
    ~CSolutionManager() override;

    static CSolutionManager &Instance();

    // One block of a structured solution file (PLOT3D q or function file,
    // structured CGNS). Ignored unless the variable is a registered primary
    // scalar variable.
    void AddStructuredSolution(qint64 simulationId, qint64 itemId, qint64 variableId, const QString &fileName,
                               qint64 blockIndex, qint64 solutionIndex, double time, const IVector3D &nodeDims,
                               const IVector3D &origin, bool integerData);
    // One field of one unstructured CGNS zone over a series of files; with
    // a zone name the zone is found by name in every file.
    void AddUnstructuredSolution(qint64 simulationId, qint64 itemId, qint64 variableId, const QStringList &fileList,
                                 const QString &fileName, qint64 zoneIndex, qint64 secondKey, double time,
                                 const IVector3D &nodeDims, const IVector3D &origin, const QString &zoneName);

    // Item -1: every item; time -1: the first solution of each series. The
    // caller disposes the result.
    ISolution *GetSolution(qint64 variableId, qint64 simulationId, qint64 itemId, double time,
                           const IVector3D &windowMin, const IVector3D &windowMax);
    bool HasSolution(qint64 variableId, qint64 simulationId);
    // Whether GetSolution gives the variable's values on the item (-1: any
    // item), told without reading them: a registered series of a primary
    // variable, the grid of a coordinate, or values of every input of a
    // derived variable.
    bool GivesValues(qint64 variableId, qint64 simulationId, qint64 itemId);
    // Called by Dispose of the registered solutions and their storages.
    void DisposeSolution(ISolution *solution);

    // Item -1: all items; variable -1: all variables.
    void RemoveSolutions(qint64 simulationId, qint64 itemId, qint64 variableId);
    // Gives the simulation's solutions the time of their file in names
    // (times parallel to names, at least as long); solutions of files not
    // listed are removed. A times list shorter than names changes nothing.
    void RetimeSolutions(qint64 simulationId, const QStringList &names, const QVector<double> &times);
    // The distinct file names of the item's solutions.
    QStringList GetSolutionFileNames(qint64 simulationId, qint64 itemId);

    // Removes every solution and simulation record and empties the file
    // caches, so that each solution is registered and read again before its
    // next use. Solutions still held are deleted by their last Dispose.
    void Clear();

    // Empties the solution file-type, block-dimension and variable-count caches.
    void ClearFileCaches();
    // Removes the records of every simulation that is no longer open, with
    // their solutions; the solutions of open simulations stay registered.
    void ForgetClosedSimulations();
    // Empties the block-dimension and variable-count caches.
    void ClearLayoutCaches();

private:
    friend class CInnerSolution;

    // Callers hold the write lock.
    // Takes the solution out of its series; it is deleted when nobody uses
    // it, else by the last DisposeSolution.
    void RemoveSolutionByIdLocked(qint64 id);
    void RemoveAllSolutionsLocked();
    qint64 RegisterSolutionLocked(ISolution *solution);
    CSimulationSolution &SimulationRecordLocked(qint64 simulationId);

    // Callers hold the read or write lock.
    // The file name of the data behind the registered solution (its storage
    // made if needed); registered tells whether the id has a solution.
    QString DataFileNameLocked(qint64 id, bool &registered);
    const CSimulationSolution *FindSimulationRecordLocked(qint64 simulationId) const;
    // Whether the item (-1: any) has a series of the variable that holds a solution.
    bool HasSeriesLocked(qint64 simulationId, qint64 itemId, qint64 variableId) const;
    ISolution *FindRegisteredLocked(qint64 id) const;
    ISolution *AcquireSolutionLocked(qint64 id);
    std::vector<DVector3D> ChooseEntryInWindowLocked(const std::vector<DVector3D> &entries,
                                                     const IVector3D &windowMin, const IVector3D &windowMax) const;
    ISolution *BuildResultLocked(const std::vector<DVector3D> &entries, std::vector<ISolution *> &toDispose);
    ISolution *BuildBlendLocked(const DVector3D &entry, std::vector<ISolution *> &toDispose);
    ISolution *BuildPackLocked(const std::vector<DVector3D> &entries, std::vector<ISolution *> &toDispose);

    // Grid-coordinate and derived variables, built from other lookups.
    ISolution *GetDerivedSolution(IVariable *variable, qint64 simulationId, qint64 itemId, double time,
                                  const IVector3D &windowMin, const IVector3D &windowMax);

    // The variable when it is a registered primary scalar variable.
    static IVariable *FindPrimaryScalarVariable(qint64 variableId);
    // The variable when a solution of it may be had in the open simulation:
    // it is registered and valid, and a primary one is the simulation's.
    static IVariable *SolvableVariable(qint64 variableId, qint64 simulationId);

    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    std::vector<qint64> m_simulationIds;
    std::vector<CSimulationSolution> m_simulations;
    qint64 m_nNextSolutionId = 1;
    std::map<qint64, ISolution *> m_solutions;
    std::map<qint64, qint64> m_registrationCounts;
};
