#pragma once

#include "data/solution/ISolution.h"
#include "foundation/geometry/IVector3D.h"

#include <QRecursiveMutex>

#include <atomic>
#include <vector>

class IGrid;

// The structured-solution base: the index box, the cached value ranges
// with the nodes where the extremes lie, a coarse table of value blocks,
// and the algorithms that need only the virtual value accessors.
//
// Node indices run from the origin to origin + dims - 1 on each axis; the
// linear index (i - origin.i) + ((j - origin.j) + (k - origin.k) * J) * I
// varies i fastest. Ranges and blocks are computed once, on first demand,
// and kept for the life of the object.
class CSolution : public IStructredSolution
{
public:
    CSolution();
    ~CSolution() override;

    qint64 GetBlockIndex() const override { return m_nBlockIndex; }
    qint64 GetSolutionIndex() const override { return m_nSolutionIndex; }
    qint32 GetPrecision() const override { return m_nPrecision; }
    SolutionRange GetValueRange(int component, bool compute) override;
    void SetValueRange(int component, const SolutionRange &range) override;

    // Stores where the values lie; the window becomes the whole box.
    virtual void Init(const QString &fileName, qint64 blockIndex, qint64 solutionIndex, const IVector3D &nodeDims,
                      const IVector3D &origin);
    virtual IVector3D GetNodeDims() const { return m_nodeDims; }
    // Replaces the dims only; the window stays as it was.
    virtual void SetNodeDims(const IVector3D &dims) { m_nodeDims = dims; }
    virtual IVector3D GetOrigin() const { return m_origin; }
    virtual bool IsAvailable() const { return true; }
    virtual IVector3D GetWindowMin() const { return m_windowMin; }
    virtual IVector3D GetWindowMax() const { return m_windowMax; }
    virtual bool IsIndexInside(qint64 i, qint64 j, qint64 k);
    virtual bool IsNodeValid(qint64 i, qint64 j, qint64 k);
    // No range check.
    virtual qint64 GetLinearIndex(qint64 i, qint64 j, qint64 k) const;
    virtual qint64 GetStride(int axis) const;

    virtual DVector3D GetVectorAtIJK(const IVector3D &ijk) = 0;
    virtual DVector3D GetVectorAtIJK2(const IVector3D &ijk) = 0;
    virtual DVector3D GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k) = 0;
    virtual double GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out) = 0;
    virtual double GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out) = 0;
    virtual double GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out) = 0;
    virtual double GetValueAtIJK(const IVector3D &ijk) = 0;
    virtual double GetValueAtIJK2(const IVector3D &ijk) = 0;
    double GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k) override = 0;
    // The value truncated toward zero.
    virtual qint64 GetIntegerValueAtIJK(const IVector3D &ijk);

    // Counts the window's nodes whose value lies in one of the inclusive
    // ranges (each node once) and writes them, in visiting order (i
    // outermost, k innermost), to the first entries of locations, which
    // grows as needed. With no match the list is left alone.
    virtual qint64 CountValuesInRanges(const std::vector<SolutionRange> &ranges, std::vector<IVector3D> &locations);
    virtual qint64 CountValuesInRange(const SolutionRange &range, std::vector<IVector3D> &locations);
    virtual IVector3D GetValueMinLocation(int component);
    virtual IVector3D GetValueMaxLocation(int component);
    // Scans every valid node; ties keep the first node with i outermost
    // and k innermost, though the scan runs in storage order by rows, in
    // chunks of rows on all cores where row reads may run concurrently.
    virtual void ComputeValueRange();

    // Row reads of the `count` nodes from (i, j, k) along i, in which the
    // range scan and derived solutions fetch their values. The defaults
    // ask node by node; overrides must answer as the node reads do.
    // Writes 1 or 0 per node as IsNodeValid does; true when all are valid.
    virtual bool GetRowValidity(qint64 i, qint64 j, qint64 k, qint64 count, quint8 *valid);
    // The GetVectorAtInto vectors of the row's valid nodes (what others
    // get is unspecified): into scalars, returning true, when each vector
    // is its value repeated; else into vectors, returning false. Only
    // valid nodes are read through the node reads.
    virtual bool GetRowVectors(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, DVector3D *vectors,
                               double *scalars);
    // The GetValueAt values of the row's valid nodes.
    virtual void GetRowValues(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, double *values);
    // True when the three row reads may run on several threads at once;
    // the defaults, asking node by node, may not.
    virtual bool SupportsConcurrentRowReads() const { return false; }
    virtual std::vector<CSolution *> GetPartList();

    // Splits the box into blocks of `step` nodes per axis (neighbours share
    // their border layer) and records each block's value interval, skipping
    // the unset marker 999999. Built once; later calls do nothing. Every
    // step component must be positive.
    virtual void BuildBlockRangeTable(const IVector3D &step);
    virtual IVector3D GetBlockFirstCorner(qint64 block);
    virtual IVector3D GetBlockLastCorner(qint64 block);
    // The corner lists, null before the blocks are built.
    virtual const IVector3D *GetBlockFirstCorners();
    virtual const IVector3D *GetBlockLastCorners();
    // The blocks, in order, whose interval holds the value.
    virtual std::vector<qint64> FindBlocksContainingValue(double value);

    // Inverse-distance mean over the up to 3 x 3 x 3 nodes around `node`,
    // at the node coordinates the grid gives. A point on one of these
    // nodes answers that node's value.
    virtual double Interpolate(const DVector3D &point, const IVector3D &node, IGrid *grid);

    // The name the user knows the field by, which a refusal names when its
    // reader names none.
    void SetFieldName(const QString &name) { m_fieldName = name; }
    QString GetFieldName() const { return m_fieldName; }
    // Why the reader's load of the field failed, as the user reads it: the
    // failed load tells the user once (CFieldLoadNotice). Set by a reader,
    // under the load's lock; an empty field is the storage's own name.
    void SetLoadRefusal(const QString &field, const QString &reason)
    {
        m_loadRefusalField = field.isEmpty() ? m_fieldName : field;
        m_loadRefusal = reason;
    }

protected:
    // Tells the user why the last load failed, when its reader said so.
    void TellLoadRefusal();
    // Whether a failed load was told: the field is then not available.
    bool IsLoadRefused() const { return m_bLoadRefused.load(std::memory_order_acquire); }
    // The range scan of ComputeValueRange; finiteOnly skips non-finite
    // values and gives (0, 0) to a component without a finite one.
    void ScanValueRange(bool finiteOnly);
    // Nodes per piece of a row that row reads split for their own buffers.
    static constexpr qint64 kRowPiece = 256;
    // Room for the vectors of a piece, left uninitialised.
    union URowPieceVectors
    {
        URowPieceVectors() {}
        DVector3D at[kRowPiece];
    };
    // The row validity where every input is valid.
    static bool RowValidityOfAll(CSolution *const *inputs, qint64 inputCount, qint64 i, qint64 j, qint64 k,
                                 qint64 count, quint8 *valid);
    // Under the range lock; subclasses that compute ranges store them here.
    void StoreRange(int component, const SolutionRange &range, const IVector3D &minAt, const IVector3D &maxAt);
    static bool IsComponent(int component) { return component >= 0 && component < 3; }
    // Appends the solutions of `more` that the list does not hold yet.
    static void AppendPartsOnce(std::vector<CSolution *> &list, const std::vector<CSolution *> &more);
    QRecursiveMutex &RangeMutex() { return m_rangeMutex; }

    qint64 m_nBlockIndex = 0;
    qint64 m_nSolutionIndex = 0;
    IVector3D m_nodeDims;
    IVector3D m_origin{1, 1, 1};
    IVector3D m_windowMin{1, 1, 1};
    IVector3D m_windowMax;
    qint32 m_nPrecision = 1;

private:
    QString m_fieldName;
    QString m_loadRefusalField;
    QString m_loadRefusal;
    std::atomic<bool> m_bLoadRefused{false};
    SolutionRange m_ranges[3];
    IVector3D m_minLocations[3];
    IVector3D m_maxLocations[3];
    std::vector<IVector3D> m_blockFirst;
    std::vector<IVector3D> m_blockLast;
    std::vector<double> m_blockLow;
    std::vector<double> m_blockHigh;
    // Guards the ranges, their locations and the value blocks, which
    // workers may compute at the same time.
    QRecursiveMutex m_rangeMutex;
};
