/*
 * Holds the values of a structured block in one array, i running fastest, and fills it on first
 * access. An access that finds the count at 0 goes through LoadedCount to the memory manager and
 * on to Load, where the installed reader fills the storage. The count is what publishes the array:
 * it is stored with release order after a successful read and loaded with acquire order before
 * values are touched. The load mutex guards allocation, loading, conversion and freeing. A copy in
 * the other precision is made on request and lives until it is released or the arrays are freed.
 */
#include "data/solution/TSolutionStorage.h"

#include "data/memory/CMemoryManager.h"
#include "data/solution/ISolutionReaders.h"
#include "data/task/CFieldLoadNotice.h"
#include "foundation/LargeArrayAdvice.h"

#include <QMutexLocker>

#include <algorithm>
#include <limits>
#include <new>

namespace {

// For an empty span (hi below lo) the result is lo.
qint64 Clamp(qint64 value, qint64 lo, qint64 hi)
{
    return std::max(lo, std::min(hi, value));
}

} // namespace

template <typename T>
TSolutionStorage<T>::TSolutionStorage(bool integerWords) : m_bIntegerWords(integerWords)
{
    m_nPrecision = std::is_same<T, double>::value ? 1 : 0;
    CMemoryManager::Instance().Register(this);
}

template <typename T>
TSolutionStorage<T>::~TSolutionStorage()
{
    // Leaves the manager before the arrays go, so it cannot pick an item that is being destroyed.
    UnregisterFromManager();
    Unload();
}

template <typename T>
DVector3D TSolutionStorage<T>::GetVector(const qint64 &index)
{
    const double value = GetValue(index);
    return DVector3D{value, value, value};
}

template <typename T>
double TSolutionStorage<T>::GetVectorInto(const qint64 &index, DVector3D &out)
{
    const double value = GetValue(index);
    out = DVector3D{value, value, value};
    return value;
}

template <typename T>
DVector3D TSolutionStorage<T>::GetVectorAtIJK(const IVector3D &ijk)
{
    const double value = GetValueAtIJK(ijk);
    return DVector3D{value, value, value};
}

template <typename T>
DVector3D TSolutionStorage<T>::GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    const double value = GetValueAt(i, j, k);
    return DVector3D{value, value, value};
}

template <typename T>
double TSolutionStorage<T>::GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    const double value = GetValueAtIJK(ijk);
    out = DVector3D{value, value, value};
    return value;
}

template <typename T>
double TSolutionStorage<T>::GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out)
{
    const double value = GetValueAt(i, j, k);
    out = DVector3D{value, value, value};
    return value;
}

template <typename T>
qint64 TSolutionStorage<T>::GetIntegerValueAtIJK(const IVector3D &ijk)
{
    // Without integer words in single precision the base class answers.
    if (!m_bIntegerWords || !std::is_same<T, float>::value)
        return CSolution::GetIntegerValueAtIJK(ijk);
    // A 32-bit word is exact as a double.
    return static_cast<qint64>(GetValueAtIJK(ijk));
}

template <typename T>
qint64 TSolutionStorage<T>::LoadedCount()
{
    const qint64 count = m_nCount.load(std::memory_order_acquire);
    // A published count needs no lock; its acquire order pairs with the release store in Load, so
    // the values behind it are visible.
    if (count != 0)
        return count;
    CMemoryManager &manager = CMemoryManager::Instance();
    if (manager.Load(manager.FindItem(GetMemoryId(), false)) != LoadStateLoaded) {
        if (IsLoadRefused())
            CFieldLoadNotice::Recall();
        // Callers treat 0 as no data and let Unread choose the answer. The count stays 0, so the
        // next access asks the manager again.
        return 0;
    }
    return m_nCount.load(std::memory_order_acquire);
}

template <typename T>
double TSolutionStorage<T>::ReadClamped(qint64 i, qint64 j, qint64 k, qint64 count) const
{
    // Clamping to the window makes an outside node answer with the nearest node of the window.
    const IVector3D lo = m_windowMin;
    const IVector3D hi = m_windowMax;
    const qint64 ci = Clamp(i, lo.i, hi.i);
    const qint64 cj = Clamp(j, lo.j, hi.j);
    const qint64 ck = Clamp(k, lo.k, hi.k);
    // With origin (1, 1, 1) and dims 4 x 3 x 2, node (3, 2, 2) lies at 2 + (1 + 1 * 3) * 4 = 18.
    const qint64 n = (ci - m_origin.i) + ((cj - m_origin.j) + (ck - m_origin.k) * m_nodeDims.j) * m_nodeDims.i;
    // The window may have outgrown the box after SetNodeDims.
    if (n < 0 || n >= count)
        return 0.0;
    return Read(n);
}

template <typename T>
double TSolutionStorage<T>::Unread() const
{
    // NaN marks a field whose load was refused; any other lack of values, such as a shortage of
    // memory, answers 0.
    return IsLoadRefused() ? std::numeric_limits<double>::quiet_NaN() : 0.0;
}

template <typename T>
double TSolutionStorage<T>::ValueAtIJKSlowly(qint64 i, qint64 j, qint64 k)
{
    const qint64 count = LoadedCount();
    if (count == 0)
        return Unread();
    const qint64 n = (i - m_origin.i) + ((j - m_origin.j) + (k - m_origin.k) * m_nodeDims.j) * m_nodeDims.i;
    if (n >= 0 && n < count)
        return Read(n);
    return ReadClamped(i, j, k, count);
}

template <typename T>
double TSolutionStorage<T>::ValueAtLinearSlowly(qint64 index)
{
    const qint64 count = LoadedCount();
    if (count == 0)
        return Unread();
    if (index >= 0 && index < count)
        return Read(index);
    const qint64 ni = m_nodeDims.i;
    const qint64 nij = m_nodeDims.i * m_nodeDims.j;
    // The remainders below would divide by zero for a box without nodes.
    if (ni <= 0 || nij <= 0)
        return 0.0;
    const qint64 i = m_origin.i + index % ni;
    const qint64 j = m_origin.j + (index - index % ni) / ni;
    const qint64 k = m_origin.k + (index - index % nij) / nij;
    return ReadClamped(i, j, k, count);
}

template <typename T>
IVector3D TSolutionStorage<T>::NodeOfIndex(qint64 index) const
{
    // At least 1, so that an empty box does not divide by zero.
    const qint64 ni = std::max<qint64>(1, m_nodeDims.i);
    const qint64 nij = std::max<qint64>(1, m_nodeDims.i * m_nodeDims.j);
    // The inverse of the linear index: with origin (1, 1, 1) and dims 4 x 3 x 2, index 18 gives i
    // = 1 + 2, j = 1 + (6 - 2) / 4 = 2 and k = 1 + 12 / 12 = 2.
    return IVector3D{m_origin.i + index % ni, m_origin.j + (index % nij - index % ni) / ni,
                     m_origin.k + (index - index % nij) / nij};
}

template <typename T>
void TSolutionStorage<T>::SetValues(const qint32 *values, qint64 count)
{
    if (!values)
        return;
    QMutexLocker lock(&m_loadMutex);
    // During a load the published count is still 0, so the allocated count sets the limit. A
    // reader calling this from inside Load takes the mutex a second time, which therefore has to
    // be recursive.
    const qint64 room = m_bLoading ? m_nAllocatedCount : m_nCount.load(std::memory_order_acquire);
    const qint64 n = std::min(count, room);
    T *primary = m_primary.get();
    for (qint64 v = 0; v < n; ++v) {
        if (m_bIntegerWords) {
            const Word word = static_cast<Word>(values[v]);
            // Copies the bits instead of converting: a float would round 16777217 to 16777216.
            std::memcpy(&primary[v], &word, sizeof(word));
        } else {
            primary[v] = static_cast<T>(values[v]);
        }
    }
}

template <typename T>
typename TSolutionStorage<T>::Other *TSolutionStorage<T>::ConvertedCopy()
{
    QMutexLocker lock(&m_loadMutex);
    const qint64 count = m_nCount.load(std::memory_order_acquire);
    // Does not start a load; a field that is not loaded has no copy.
    if (count == 0)
        return nullptr;
    if (!m_copy) {
        // A shortage of memory gives null here instead of an exception, and the primary values
        // remain usable.
        Other *copy = new (std::nothrow) Other[static_cast<size_t>(count)];
        if (!copy)
            return nullptr;
        const T *values = m_primary.get();
        for (qint64 n = 0; n < count; ++n)
            copy[n] = static_cast<Other>(values[n]);
        m_copy.reset(copy);
    }
    return m_copy.get();
}

template <typename T>
float *TSolutionStorage<T>::GetFloatValues()
{
    // The stored precision hands out the array itself, so writes through the pointer change the
    // field. It is null before an allocation.
    if constexpr (std::is_same<T, float>::value)
        return m_primary.get();
    else
        return ConvertedCopy();
}

template <typename T>
double *TSolutionStorage<T>::GetValueArray()
{
    if constexpr (std::is_same<T, double>::value)
        return m_primary.get();
    else
        return ConvertedCopy();
}

template <typename T>
void TSolutionStorage<T>::ReleaseConvertedValues()
{
    QMutexLocker lock(&m_loadMutex);
    // Pointers to the converted copy handed out earlier are dead after this.
    m_copy.reset();
}

template <typename T>
bool TSolutionStorage<T>::AllocateValues(qint64 count)
{
    QMutexLocker lock(&m_loadMutex);
    // Frees before allocating, so the old and the new array do not need memory at the same time.
    // The new values are uninitialised.
    FreeArrays();
    if (count < 0)
        return false;
    m_primary.reset(new (std::nothrow) T[static_cast<size_t>(count)]);
    if (!m_primary)
        return false;
    // Filled by the readers whole: huge pages take a fault per 2 MiB.
    AdviseLargeArray(m_primary.get(), static_cast<size_t>(count) * sizeof(T));
    // During a load the count is held back, or other threads would read an array that is still
    // being filled.
    if (m_bLoading)
        m_nAllocatedCount = count;
    else
        m_nCount.store(count, std::memory_order_release);
    return true;
}

template <typename T>
qint64 TSolutionStorage<T>::CountValuesInRanges(const std::vector<SolutionRange> &ranges,
                                                std::vector<IVector3D> &locations)
{
    const qint64 count = LoadedCount();
    const T *values = m_primary.get();
    const auto matches = [&](qint64 n) {
        const double value = static_cast<double>(values[n]);
        for (const SolutionRange &range : ranges) {
            // Both bounds are included, and a value in two overlapping ranges counts once. NaN
            // matches no range.
            if (range.first <= value && value <= range.second)
                return true;
        }
        return false;
    };
    qint64 found = 0;
    // The first pass counts so that the vector is resized at most once.
    for (qint64 n = 0; n < count; ++n)
        found += matches(n) ? 1 : 0;
    if (found == 0)
        return 0;
    // The vector is not shrunk: entries from the returned count onward are leftovers of the
    // caller.
    if (static_cast<qint64>(locations.size()) < found)
        locations.resize(static_cast<size_t>(found));
    size_t next = 0;
    for (qint64 n = 0; n < count && next < locations.size(); ++n) {
        if (matches(n))
            locations[next++] = NodeOfIndex(n);
    }
    return found;
}

template <typename T>
bool TSolutionStorage<T>::GetRowValidity(qint64 i, qint64 j, qint64 k, qint64 count, quint8 *valid)
{
    // Validity goes by the box of stored nodes, not by the window.
    const IVector3D lo = GetOrigin();
    const IVector3D hi = lo + GetNodeDims() - IVector3D{1, 1, 1};
    const bool row = j >= lo.j && j <= hi.j && k >= lo.k && k <= hi.k;
    if (row && i >= lo.i && i + count - 1 <= hi.i) {
        std::fill(valid, valid + count, quint8(1));
        return true;
    }
    bool all = true;
    for (qint64 n = 0; n < count; ++n) {
        // With a box from i = 1 to 4, a row of four nodes from i = 3 gives 1, 1, 0, 0.
        valid[n] = row && i + n >= lo.i && i + n <= hi.i ? 1 : 0;
        all = all && valid[n];
    }
    return all;
}

template <typename T>
bool TSolutionStorage<T>::GetRowVectors(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid,
                                        DVector3D *, double *scalars)
{
    // Only the scalars are written; the vector array is left as it was.
    GetRowValues(i, j, k, count, valid, scalars);
    return true;
}

template <typename T>
void TSolutionStorage<T>::GetRowValues(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid,
                                       double *values)
{
    const qint64 stored = m_nCount.load(std::memory_order_acquire);
    const qint64 first = (i - m_origin.i) + ((j - m_origin.j) + (k - m_origin.k) * m_nodeDims.j) * m_nodeDims.i;
    // The whole row must lie in one stored line. A field not loaded yet has a count of 0, so a row
    // with nodes takes the slow path, whose access triggers the load.
    const bool inArray = first >= 0 && first + count <= stored && i >= m_origin.i &&
                         i + count <= m_origin.i + m_nodeDims.i;
    if (!inArray) {
        for (qint64 n = 0; n < count; ++n) {
            // Entries of invalid nodes stay unwritten here but are overwritten on the fast path,
            // so a caller must not rely on them.
            if (valid[n])
                values[n] = ValueAtIJK(i + n, j, k);
        }
        return;
    }
    // Reading a node of the array has no effect, so invalid ones are read too.
    const T *row = m_primary.get() + first;
    if (m_bIntegerWords) {
        for (qint64 n = 0; n < count; ++n)
            values[n] = Read(first + n);
        return;
    }
    for (qint64 n = 0; n < count; ++n)
        values[n] = static_cast<double>(row[n]);
}

template <typename T>
void TSolutionStorage<T>::ComputeValueRange()
{
    // Held across a possible load, which takes the load mutex. Code that holds the load mutex must
    // therefore not wait for this one.
    QMutexLocker rangeLock(&RangeMutex());
    if (m_nCount.load(std::memory_order_acquire) == 0 && LoadedCount() == 0)
        return;
    const qint64 count = m_nCount.load(std::memory_order_acquire);
    const T *values = m_primary.get();
    SolutionRange range = UnsetSolutionRange();
    qint64 minAt = 0;
    qint64 maxAt = 0;
    for (qint64 n = 0; n < count; ++n) {
        // Rounded to float, so both precisions report the same range. NaN fails both comparisons;
        // a field of nothing else keeps the unset pair.
        const double value = static_cast<double>(static_cast<float>(values[n]));
        if (value < range.first) {
            range.first = value;
            minAt = n;
        }
        if (value > range.second) {
            range.second = value;
            maxAt = n;
        }
    }
    // A scalar stands for all three components, so they share one range and its locations.
    for (int c = 0; c < 3; ++c)
        StoreRange(c, range, NodeOfIndex(minAt), NodeOfIndex(maxAt));
}

template <typename T>
qint64 TSolutionStorage<T>::GetLoadedBytes() const
{
    return m_nCount.load(std::memory_order_acquire) * kBytesPerValue;
}

template <typename T>
qint64 TSolutionStorage<T>::GetRequiredBytes() const
{
    const IVector3D dims = GetNodeDims();
    if (dims.i <= 0 || dims.j <= 0 || dims.k <= 0)
        return 0;
    return dims.i * dims.j * dims.k * kBytesPerValue;
}

template <typename T>
qint32 TSolutionStorage<T>::Load()
{
    QMutexLocker lock(&m_loadMutex);
    // True when another thread finished the load while this one waited for the lock, and for an
    // empty box, which needs no reading.
    if (GetRequiredBytes() == GetLoadedBytes())
        return LoadStateLoaded;
    m_bLoading = true;
    m_nAllocatedCount = 0;
    const qint32 state = ISolutionReaders::Instance().ReadStructuredSolution(*this);
    m_bLoading = false;
    if (state == LoadStateLoaded) {
        // Publishing comes last, once the reader has filled the array.
        m_nCount.store(m_primary ? m_nAllocatedCount : 0, std::memory_order_release);
        return state;
    }
    // A partly filled array is dropped, so no access can see it.
    FreeArrays();
    // A shortage of memory says nothing about the file, so it is not told as a refusal.
    if (state != LoadStateOutOfMemory)
        TellLoadRefusal();
    return state;
}

template <typename T>
void TSolutionStorage<T>::Unload()
{
    QMutexLocker lock(&m_loadMutex);
    FreeArrays();
}

template <typename T>
void TSolutionStorage<T>::FreeArrays()
{
    // The count falls to 0 before the arrays go, so an access that starts later takes the loading
    // path.
    m_nCount.store(0, std::memory_order_release);
    m_nAllocatedCount = 0;
    m_primary.reset();
    m_copy.reset();
}

// The method bodies live here, so the two value types must be instantiated here for other sources
// to link.
template class TSolutionStorage<float>;
template class TSolutionStorage<double>;
