#include "data/gradients/CGradientFieldBase.h"

#include <new>

namespace {

// More doubles than this cannot be addressed in bytes.
constexpr qint64 kLargestArray = qint64(1) << 61;

} // namespace

// Owns the component arrays of a gradient field, one separate allocation per field and direction.
// Allocate builds them, the getters check validity and ranges before reading, and Clear frees them
// and returns the object to its invalid state.
CGradientFieldBase::~CGradientFieldBase()
{
    Clear();
}

DVector3D CGradientFieldBase::GetGradient(qint64 node, int field) const
{
    if (!IsValid() || node < 0 || node >= m_nNodeCount || field < 0 || field >= m_nFieldCount)
        return DVector3D{};
    return DVector3D{m_arrays[3 * field][node], m_arrays[3 * field + 1][node], m_arrays[3 * field + 2][node]};
}

const double *CGradientFieldBase::GetGradientArray(int field, int direction) const
{
    if (!IsValid() || field < 0 || field >= m_nFieldCount || direction < 0 || direction > 2)
        return nullptr;
    return m_arrays[3 * field + direction];
}

qint64 CGradientFieldBase::GetMemoryBytes() const
{
    if (!IsValid())
        return 0;
    return static_cast<qint64>(m_arrays.size()) * m_nNodeCount * static_cast<qint64>(sizeof(double));
}

bool CGradientFieldBase::Allocate(qint64 nodeCount, int fieldCount)
{
    Clear();
    if (nodeCount < 1 || fieldCount < 1 || nodeCount > kLargestArray)
        return false;
    // Null pointers first, so that Clear after a failure part way can delete the whole list:
    // deleting null does nothing.
    m_arrays.fill(nullptr, 3 * fieldCount);
    for (double *&array : m_arrays) {
        array = new (std::nothrow) double[static_cast<size_t>(nodeCount)];
        if (!array) {
            Clear();
            return false;
        }
    }
    // Set after the last allocation; a failed call leaves both counts at 0.
    m_nNodeCount = nodeCount;
    m_nFieldCount = fieldCount;
    return true;
}

void CGradientFieldBase::Clear()
{
    for (double *array : m_arrays)
        delete[] array;
    m_arrays.clear();
    m_nNodeCount = 0;
    m_nFieldCount = 0;
}
