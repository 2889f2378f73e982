#pragma once

#include "data/solution/CSolution.h"

#include <QRecursiveMutex>

#include <atomic>
#include <cstring>
#include <memory>
#include <type_traits>

// The values of one variable of one structured block in an array of T,
// read from the file on first access through the memory manager, dropped
// when the manager evicts the storage and read again at the next access.
// A copy in the other precision is made on request and kept until it is
// released or the data is unloaded.
//
// Storages of integer words (the Byte classes) hold the file's words
// unchanged and read each as an unsigned integer of T's width; ranges,
// range counts and the arrays handed out still see the words as T.
template <typename T>
class TSolutionStorage : public CSolution
{
    static_assert(std::is_same<T, float>::value || std::is_same<T, double>::value, "float or double values");
    using Other = typename std::conditional<std::is_same<T, float>::value, double, float>::type;
    using Word = typename std::conditional<std::is_same<T, float>::value, quint32, quint64>::type;

public:
    static constexpr qint64 kBytesPerValue = static_cast<qint64>(sizeof(T));

    TSolutionStorage() : TSolutionStorage(false) {}
    ~TSolutionStorage() override;

    DVector3D GetVector(const qint64 &index) override;
    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override { return ValueAtLinear(index); }
    void SetValues(const qint32 *values, qint64 count) override;
    float *GetFloatValues() override;
    double *GetValueArray() override;
    void ReleaseConvertedValues() override;
    // Frees everything, then makes room for count values (not initialised).
    bool AllocateValues(qint64 count) override;

    DVector3D GetVectorAtIJK(const IVector3D &ijk) override;
    DVector3D GetVectorAtIJK2(const IVector3D &ijk) override { return GetVectorAtIJK(ijk); }
    DVector3D GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k) override;
    double GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out) override { return GetVectorAtIJKInto(ijk, out); }
    double GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out) override;
    double GetValueAtIJK(const IVector3D &ijk) override { return ValueAtIJK(ijk.i, ijk.j, ijk.k); }
    double GetValueAtIJK2(const IVector3D &ijk) override { return ValueAtIJK(ijk.i, ijk.j, ijk.k); }
    double GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k) override { return ValueAtIJK(i, j, k); }
    qint64 GetIntegerValueAtIJK(const IVector3D &ijk) override;

    // The box decides validity; values come straight from the array.
    bool GetRowValidity(qint64 i, qint64 j, qint64 k, qint64 count, quint8 *valid) override;
    bool GetRowVectors(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, DVector3D *vectors,
                       double *scalars) override;
    void GetRowValues(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, double *values) override;
    bool SupportsConcurrentRowReads() const override { return true; }

    // Over the whole array; the window is not consulted.
    qint64 CountValuesInRanges(const std::vector<SolutionRange> &ranges, std::vector<IVector3D> &locations) override;
    // Over the whole array, each value rounded to single precision.
    void ComputeValueRange() override;

    qint64 GetLoadedBytes() const override;
    qint64 GetRequiredBytes() const override;
    qint32 Load() override;
    void Unload() override;

protected:
    explicit TSolutionStorage(bool integerWords);

private:
    double Read(qint64 n) const
    {
        const T value = m_primary[n];
        if (m_bIntegerWords) {
            Word word;
            static_assert(sizeof(word) == sizeof(value), "words of the value's width");
            std::memcpy(&word, &value, sizeof(word));
            return static_cast<double>(word);
        }
        return static_cast<double>(value);
    }
    double ValueAtLinear(qint64 index)
    {
        const qint64 count = m_nCount.load(std::memory_order_acquire);
        if (index >= 0 && index < count)
            return Read(index);
        return ValueAtLinearSlowly(index);
    }
    double ValueAtIJK(qint64 i, qint64 j, qint64 k)
    {
        const qint64 count = m_nCount.load(std::memory_order_acquire);
        const qint64 n = (i - m_origin.i) + ((j - m_origin.j) + (k - m_origin.k) * m_nodeDims.j) * m_nodeDims.i;
        if (n >= 0 && n < count)
            return Read(n);
        return ValueAtIJKSlowly(i, j, k);
    }
    double ValueAtLinearSlowly(qint64 index);
    double ValueAtIJKSlowly(qint64 i, qint64 j, qint64 k);
    // The value of the node clamped into the window; 0 when even that lies
    // outside the array.
    double ReadClamped(qint64 i, qint64 j, qint64 k, qint64 count) const;
    // The values present, loading them first when there are none; 0 when
    // the load fails.
    qint64 LoadedCount();
    // The value of a node when none is present: NaN once a load failed and
    // the user was told (the field is not available), else 0.
    double Unread() const;
    IVector3D NodeOfIndex(qint64 index) const;
    Other *ConvertedCopy();
    void FreeArrays();

    const bool m_bIntegerWords;
    std::unique_ptr<T[]> m_primary;
    std::unique_ptr<Other[]> m_copy;
    // Values readers may see; set only once the array holds the data.
    std::atomic<qint64> m_nCount{0};
    // Values allocated during a load, shown to readers when the load succeeds.
    qint64 m_nAllocatedCount = 0;
    bool m_bLoading = false;
    QRecursiveMutex m_loadMutex;
};

extern template class TSolutionStorage<float>;
extern template class TSolutionStorage<double>;
