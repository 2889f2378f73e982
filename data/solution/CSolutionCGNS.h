#pragma once

#include "data/solution/CUnstructredSolution.h"

#include <QRecursiveMutex>

#include <atomic>
#include <memory>

// One field of one unstructured CGNS zone, possibly spread over the files
// of a series, read on first access through the memory manager. With a
// zone name the zone is found by name in every file, else by index.
//
// A cell-centred field (data location 2) holds one value per cell, as its
// file stores them (GetCellValue, the value range); the node accesses
// (GetValue, the value arrays) answer the mean of the cells around each
// node, averaged on first use over the cells of its item's grid (the
// owner).
//
// A load that fails for a reason other than memory is remembered: later
// accesses answer at once without reading again, NaN (the field is not
// available), never a value the file does not hold. The user is told once,
// at the failed read, with the reader's reason (CFieldLoadNotice).
class CSolutionCGNS : public CUnstructredSolution
{
public:
    CSolutionCGNS();
    ~CSolutionCGNS() override;

    QString GetFieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    QString GetZoneName() const { return m_zoneName; }
    void SetZoneName(const QString &name) { m_zoneName = name; }
    // 1 nodes, 2 cell centres.
    qint32 GetDataLocation() const { return m_nDataLocation; }
    void SetDataLocation(qint32 location) { m_nDataLocation = location; }
    // The simulation, item and time whose grid a cell-centred field is
    // averaged over.
    void SetOwner(qint64 simulationId, qint64 itemId, double time);
    // The value of cell `index` of a cell-centred field (of node `index`
    // otherwise); NaN when it is not available.
    double GetCellValue(qint64 index);
    // Whether the solution is a cell-centred field of the file, or a time
    // blend of two.
    static bool IsCellField(ISolution *solution);
    // The value a face of volume cell `cell` shows of the solution when it
    // is a cell-centred field of the file: that cell's, as the file holds
    // it (of a blend, the blend of its fields' values; NaN for no cell);
    // false for any other solution, whose faces show their nodes' values.
    static bool FaceValue(ISolution *solution, qint64 cell, double &value);
    // Values the field holds: cells for a cell-centred one, else nodes.
    qint64 GetStoredCount() const { return m_nCount.load(std::memory_order_acquire); }
    // Why the reader's load failed, as the user reads it; set by the
    // reader under the load's lock.
    void SetLoadRefusal(const QString &reason) { m_loadRefusal = reason; }
    // Copies n values (at most the allocated count) to the start of the array.
    void SetDoubleValues(const double *values, qint64 n);
    // Loads the field and, without a zone name, the given grid's nodes
    // too, each through the memory manager. Returns the field's LoadState_e.
    qint32 LoadWithGrid(IGrid *grid);

    DVector3D GetVector(const qint64 &index) override;
    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override;
    double GetValueForNode(const qint64 &index, IGrid *grid) override;
    void SetValues(const qint32 *values, qint64 count) override;
    float *GetFloatValues() override;
    double *GetValueArray() override;
    // A cell-centred field's range is that of its cells, read when asked.
    SolutionRange GetValueRange(int component, bool compute) override;
    void ReleaseConvertedValues() override;
    bool AllocateValues(qint64 count) override;

    qint64 GetLoadedBytes() const override;
    // The node count is known only after a first load; 0 before it.
    qint64 GetRequiredBytes() const override;
    bool HasDataToLoad() const override;
    qint32 Load() override;
    void Unload() override;

private:
    double ValueByZoneName(qint64 index);
    double ValueByZoneIndex(qint64 index, IGrid *grid);
    // Loads through the memory manager unless the field is loaded.
    bool EnsureLoaded(IGrid *grid);
    void FreeArrays();
    bool CellCentred() const { return m_nDataLocation == 2; }
    // Averages a cell-centred field to the nodes of its owner's grid once;
    // false when the grid or its cells are not available.
    bool EnsureNodeValues();

    std::unique_ptr<double[]> m_values;
    std::unique_ptr<float[]> m_floatCopy;
    // A cell-centred field's node means and their count.
    std::unique_ptr<double[]> m_nodeValues;
    std::atomic<qint64> m_nNodeValueCount{0};
    qint64 m_nOwnerSimulation = -1;
    qint64 m_nOwnerItem = -1;
    double m_dOwnerTime = 0.0;
    std::atomic<qint64> m_nCount{0};
    std::atomic<bool> m_bFieldLoaded{false};
    QString m_fieldName;
    QString m_loadRefusal;
    QString m_zoneName;
    qint32 m_nDataLocation = 1;
    // A load state other than success and out of memory; 0 while none.
    qint32 m_nFailedState = 0;
    std::atomic<bool> m_bSizeKnown{false};
    QRecursiveMutex m_loadMutex;
};
