#pragma once

#include "data/solution/CUnstructredSolution.h"

#include <QRecursiveMutex>

#include <atomic>
#include <memory>

// One field of one unstructured CGNS zone, possibly spread over the files
// of a series, read on first access through the memory manager. With a
// zone name the zone is found by name in every file, else by index.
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
    double *GetValueArray() override { return m_values.get(); }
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

    std::unique_ptr<double[]> m_values;
    std::unique_ptr<float[]> m_floatCopy;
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
