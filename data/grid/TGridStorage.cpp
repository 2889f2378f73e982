/*
 * Holds a grid's node coordinates in one array per axis and loads them when first needed.
 * EnsureLoaded goes through the memory manager to Load, which calls ReadFromFile; the reader there
 * allocates and fills the arrays. The node count is published last, so another thread that sees it
 * non-zero finds finished arrays. Load holds m_loadMutex while the reader calls AllocateNodes,
 * which locks it again, so the mutex has to be recursive.
 */
#include "data/grid/TGridStorage.h"

#include "data/memory/CMemoryManager.h"
#include "foundation/CDebugLog.h"
#include "foundation/LargeArrayAdvice.h"

#include <algorithm>
#include <limits>
#include <new>

template <typename T, typename Base>
TGridStorage<T, Base>::TGridStorage()
{
    this->SetPrecision(std::is_same<T, double>::value ? 1 : 0);
    CMemoryManager::Instance().Register(this);
}

template <typename T, typename Base>
TGridStorage<T, Base>::~TGridStorage()
{
    // Unregistering comes first, so the manager no longer lists an item whose arrays are being
    // freed.
    this->UnregisterFromManager();
    Unload();
}

template <typename T, typename Base>
bool TGridStorage<T, Base>::AllocateNodes(qint64 count)
{
    return AllocateArrays(count, true);
}

template <typename T, typename Base>
bool TGridStorage<T, Base>::AllocateNodesToFill(qint64 count)
{
    return AllocateArrays(count, false);
}

template <typename T, typename Base>
bool TGridStorage<T, Base>::AllocateArrays(qint64 count, bool zeroed)
{
    QMutexLocker lock(&m_loadMutex);
    // The old arrays go before the new ones are requested, so a failed or negative request leaves
    // the storage empty.
    FreeArrays();
    if (count < 0)
        return false;
    for (auto &array : m_primary) {
        const size_t n = static_cast<size_t>(count);
        if (zeroed) {
            array.reset(new (std::nothrow) T[n]());
        } else {
            // Without the trailing parentheses the values are indeterminate, and the caller has to
            // write every node.
            array.reset(new (std::nothrow) T[n]);
            AdviseLargeArray(array.get(), n * sizeof(T));
        }
        if (!array) {
            // Axes that were already allocated are dropped too, so there are either three arrays
            // or none.
            FreeArrays();
            return false;
        }
    }
    // During a load the count is kept aside, as the arrays are not filled yet; Load publishes it
    // afterwards. Outside a load it is visible at once.
    if (m_bLoading)
        m_nAllocatedCount = count;
    else
        m_nNodeCount.store(count, std::memory_order_release);
    return true;
}

template <typename T, typename Base>
DVector3D TGridStorage<T, Base>::GetNode(qint64 n)
{
    DVector3D p;
    ReadNode(n, p);
    return p;
}

template <typename T, typename Base>
DVector3D TGridStorage<T, Base>::GetNodeAtIJK(const IVector3D &ijk)
{
    DVector3D p;
    ReadNode(IndexOf(ijk.i, ijk.j, ijk.k), p);
    return p;
}

template <typename T, typename Base>
DVector3D TGridStorage<T, Base>::GetNodeAt(qint64 i, qint64 j, qint64 k)
{
    DVector3D p;
    ReadNode(IndexOf(i, j, k), p);
    return p;
}

// Loads an empty storage first and checks the index against the count. A failed load or an index
// out of range gives a default point instead of an error.
template <typename T, typename Base>
void TGridStorage<T, Base>::ReadNodeSlowly(qint64 n, DVector3D &out)
{
    qint64 count = m_nNodeCount.load(std::memory_order_acquire);
    if (count == 0) {
        if (!EnsureLoaded()) {
            out = DVector3D{};
            return;
        }
        count = m_nNodeCount.load(std::memory_order_acquire);
    }
    if (n < 0 || n >= count) {
        DebugLog(QStringLiteral("Invalid Index"), 0, false, false);
        out = DVector3D{};
        return;
    }
    out = DVector3D{m_primary[0][n], m_primary[1][n], m_primary[2][n]};
}

template <typename T, typename Base>
bool TGridStorage<T, Base>::EnsureLoaded()
{
    CMemoryManager &manager = CMemoryManager::Instance();
    return manager.Load(manager.FindItem(this->GetMemoryId(), false)) == LoadStateLoaded;
}

template <typename T, typename Base>
void TGridStorage<T, Base>::SetNode(qint64 n, const DVector3D &point)
{
    QMutexLocker lock(&m_loadMutex);
    // A reader may fill the arrays node by node while it loads them.
    const qint64 count = m_bLoading ? m_nAllocatedCount : m_nNodeCount.load(std::memory_order_acquire);
    if (n < 0 || n >= count)
        return;
    m_primary[0][n] = static_cast<T>(point.x);
    m_primary[1][n] = static_cast<T>(point.y);
    m_primary[2][n] = static_cast<T>(point.z);
    // A new stamp tells users of values cached under the old one that the coordinates have
    // changed.
    this->RenewCoordinateStamp();
}

template <typename T, typename Base>
void TGridStorage<T, Base>::ComputeBounds()
{
    const double big = std::numeric_limits<double>::max();
    for (int a = 0; a < 3; ++a) {
        this->m_minLocation[a] = this->m_origin;
        this->m_maxLocation[a] = this->m_origin;
    }
    if (m_nNodeCount.load(std::memory_order_acquire) == 0)
        EnsureLoaded();
    const qint64 count = m_nNodeCount.load(std::memory_order_acquire);
    for (int a = 0; a < 3; ++a) {
        // The range starts reversed, so the first ordinary value replaces both ends, and a grid
        // without nodes keeps the pair that means not computed.
        GridRange range{big, -big};
        qint64 minAt = -1;
        qint64 maxAt = -1;
        const T *values = m_primary[a].get();
        for (qint64 n = 0; n < count; ++n) {
            const double value = values[n];
            // Strict comparisons keep the first of equal values: 3, 1, 1 puts the minimum at node
            // 1 and the maximum at node 0. A NaN fails both tests and is passed over.
            if (value < range.first) {
                range.first = value;
                minAt = n;
            }
            if (value > range.second) {
                range.second = value;
                maxAt = n;
            }
        }
        if (minAt >= 0)
            this->m_minLocation[a] = this->GetNodeIJK(minAt);
        if (maxAt >= 0)
            this->m_maxLocation[a] = this->GetNodeIJK(maxAt);
        this->m_axisRange[a] = range;
    }
}

template <typename T, typename Base>
T *TGridStorage<T, Base>::Primary(int axis)
{
    return axis >= 0 && axis < 3 ? m_primary[axis].get() : nullptr;
}

// Converts one axis to the other precision on first request and keeps the copy until the arrays
// are freed. It does not load: an empty storage gives null, as does a failed allocation.
template <typename T, typename Base>
typename TGridStorage<T, Base>::Other *TGridStorage<T, Base>::ConvertedCopy(int axis)
{
    if (axis < 0 || axis > 2)
        return nullptr;
    // The lock stops two threads from building the same copy, and a load or unload from replacing
    // the source meanwhile.
    QMutexLocker lock(&m_loadMutex);
    const qint64 count = m_nNodeCount.load(std::memory_order_acquire);
    if (count == 0)
        return nullptr;
    if (!m_copies[axis]) {
        Other *copy = new (std::nothrow) Other[static_cast<size_t>(count)];
        if (!copy)
            return nullptr;
        const T *values = m_primary[axis].get();
        for (qint64 n = 0; n < count; ++n)
            copy[n] = static_cast<Other>(values[n]);
        m_copies[axis].reset(copy);
    }
    return m_copies[axis].get();
}

template <typename T, typename Base>
float *TGridStorage<T, Base>::GetFloatCoordinates(int axis)
{
    // The test has to be constexpr: the branch not taken returns a pointer of the wrong type and
    // would not compile.
    if constexpr (std::is_same<T, float>::value)
        return Primary(axis);
    else
        return ConvertedCopy(axis);
}

template <typename T, typename Base>
double *TGridStorage<T, Base>::GetCoordinateArray(int axis)
{
    if constexpr (std::is_same<T, double>::value)
        return Primary(axis);
    else
        return ConvertedCopy(axis);
}

template <typename T, typename Base>
void TGridStorage<T, Base>::ReleaseCoordinates()
{
    // Only the revolved arrays go; the node coordinates stay until Unload.
    this->ReleaseRevolvedArrays();
}

template <typename T, typename Base>
qint64 TGridStorage<T, Base>::GetLoadedBytes() const
{
    return m_nNodeCount.load(std::memory_order_acquire) * kBytesPerNode;
}

template <typename T, typename Base>
qint64 TGridStorage<T, Base>::GetRequiredBytes() const
{
    const IVector3D dims = this->GetNodeDims();
    // Dims that are not set yet give 0 rather than a meaningless size.
    if (dims.i <= 0 || dims.j <= 0 || dims.k <= 0)
        return 0;
    return dims.i * dims.j * dims.k * kBytesPerNode;
}

template <typename T, typename Base>
qint32 TGridStorage<T, Base>::Load()
{
    QMutexLocker lock(&m_loadMutex);
    // A thread that waited for the lock while another loaded finds the data here and does not read
    // the file again.
    if (HoldsData())
        return LoadStateLoaded;
    m_bLoading = true;
    m_nAllocatedCount = 0;
    const qint32 state = ReadFromFile();
    m_bLoading = false;
    // A reader that reports success without allocating leaves the count at 0, so the storage still
    // counts as unloaded.
    if (state == LoadStateLoaded)
        m_nNodeCount.store(m_primary[0] ? m_nAllocatedCount : 0, std::memory_order_release);
    else
        FreeArrays();
    this->RenewCoordinateStamp();
    return state;
}

template <typename T, typename Base>
void TGridStorage<T, Base>::Unload()
{
    QMutexLocker lock(&m_loadMutex);
    FreeArrays();
}

template <typename T, typename Base>
void TGridStorage<T, Base>::FreeArrays()
{
    // The count is cleared before the arrays go, the reverse of Load, which sets it after they are
    // filled.
    m_nNodeCount.store(0, std::memory_order_release);
    m_nAllocatedCount = 0;
    for (int a = 0; a < 3; ++a) {
        m_primary[a].reset();
        m_copies[a].reset();
    }
    this->RenewCoordinateStamp();
}

// The member definitions live in this source file, so a further coordinate type or base needs its
// own line here to link.
template class TGridStorage<float, CGrid>;
template class TGridStorage<double, CGrid>;
template class TGridStorage<double, CUnstructuredGrid>;
