#pragma once

#include "data/grid/CGrid.h"
#include "data/grid/CUnstructuredGrid.h"

#include "data/grid/IGridReaders.h"

#include <QRecursiveMutex>

#include <atomic>
#include <memory>
#include <type_traits>

// The node coordinates of one structured block in three arrays of T, filled
// from the file on first access through the memory manager, dropped when
// the manager evicts the storage and filled again at the next access.
// Copies in the other precision are made on request under the load lock and
// kept until the data is unloaded, so arrays handed to worker threads stay
// valid while the storage is in use. Base is CGrid for structured blocks and
// CUnstructuredGrid for unstructured zones, whose nodes have one index.
template <typename T, typename Base = CGrid>
class TGridStorage : public Base
{
    static_assert(std::is_same<T, float>::value || std::is_same<T, double>::value, "float or double nodes");
    using Other = typename std::conditional<std::is_same<T, float>::value, double, float>::type;

public:
    static constexpr qint64 kBytesPerNode = 3 * static_cast<qint64>(sizeof(T));

    TGridStorage();
    ~TGridStorage() override;

    // Frees every array, then makes three zeroed arrays of `count` nodes.
    bool AllocateNodes(qint64 count) override;
    // The same without zeroing them.
    bool AllocateNodesToFill(qint64 count) override;

    DVector3D GetNode(qint64 n) override;
    DVector3D GetNodeAtIJK(const IVector3D &ijk) override;
    DVector3D GetNodeAt(qint64 i, qint64 j, qint64 k) override;
    void GetNodeInto(qint64 n, DVector3D &out) override { ReadNode(n, out); }
    void GetNodeAtIJKInto(const IVector3D &ijk, DVector3D &out) override
    {
        ReadNode(IndexOf(ijk.i, ijk.j, ijk.k), out);
    }
    void GetNodeAtInto(qint64 i, qint64 j, qint64 k, DVector3D &out) override { ReadNode(IndexOf(i, j, k), out); }
    void GetNodeInto2(qint64 n, DVector3D &out) override { ReadNode(n, out); }
    void GetNodeAtIJKInto2(const IVector3D &ijk, DVector3D &out) override
    {
        ReadNode(IndexOf(ijk.i, ijk.j, ijk.k), out);
    }
    void GetNodeAtInto2(qint64 i, qint64 j, qint64 k, DVector3D &out) override { ReadNode(IndexOf(i, j, k), out); }
    void PrefetchNode(qint64 i, qint64 j, qint64 k) override
    {
        const qint64 n = IndexOf(i, j, k);
        if (n >= 0 && n < m_nNodeCount.load(std::memory_order_relaxed)) {
            for (const auto &array : m_primary)
                __builtin_prefetch(array.get() + n);
        }
    }
    void SetNode(qint64 n, const DVector3D &point) override;

    void ComputeBounds() override;
    float *GetFloatCoordinates(int axis) override;
    double *GetCoordinateArray(int axis) override;
    // Frees the revolved arrays; converted copies stay until the unload.
    void ReleaseCoordinates() override;
    quint64 GetCoordinateStamp() override { return this->OwnCoordinateStamp(); }

    qint64 GetLoadedBytes() const override;
    qint64 GetRequiredBytes() const override;
    qint32 Load() override;
    void Unload() override;

protected:
    // Whether the arrays already hold the storage's data, so that Load reads
    // nothing: by default when the loaded bytes are the required ones.
    virtual bool HoldsData() const { return GetRequiredBytes() == GetLoadedBytes(); }
    // Fills the storage through the installed readers; runs under the load
    // lock and returns a load state.
    virtual qint32 ReadFromFile() { return IGridReaders::Instance().LoadPlot3DGrid(*this); }
    // The nodes readers may see; 0 while nothing is loaded.
    qint64 LoadedNodeCount() const { return m_nNodeCount.load(std::memory_order_acquire); }
    // Loads through the memory manager; true when the data is there.
    bool EnsureLoaded();

private:
    // -1 for an index outside the block, which no accessor reads.
    qint64 IndexOf(qint64 i, qint64 j, qint64 k) const
    {
        return this->IsInBlock(i, j, k) ? this->LinearIndex(i, j, k) : -1;
    }
    // Node n, loading the data first when none is present; (0, 0, 0) when
    // the load fails, and with "Invalid Index" logged for an index outside.
    void ReadNode(qint64 n, DVector3D &out)
    {
        if (n >= 0 && n < m_nNodeCount.load(std::memory_order_acquire))
            out = DVector3D{double(m_primary[0][n]), double(m_primary[1][n]), double(m_primary[2][n])};
        else
            ReadNodeSlowly(n, out);
    }
    void ReadNodeSlowly(qint64 n, DVector3D &out);
    T *Primary(int axis);
    Other *ConvertedCopy(int axis);
    void FreeArrays();
    bool AllocateArrays(qint64 count, bool zeroed);

    std::unique_ptr<T[]> m_primary[3];
    std::unique_ptr<Other[]> m_copies[3];
    // Nodes readers may see; set only once the arrays hold the data.
    std::atomic<qint64> m_nNodeCount{0};
    // Nodes allocated during a load, shown to readers when the load succeeds.
    qint64 m_nAllocatedCount = 0;
    bool m_bLoading = false;
    QRecursiveMutex m_loadMutex;
};

extern template class TGridStorage<float, CGrid>;
extern template class TGridStorage<double, CGrid>;
extern template class TGridStorage<double, CUnstructuredGrid>;
