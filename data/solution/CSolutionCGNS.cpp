#include "data/solution/CSolutionCGNS.h"

#include "data/grid/IGrid.h"
#include "data/memory/CMemoryManager.h"
#include "data/solution/ISolutionReaders.h"
#include "data/task/CFieldLoadNotice.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <limits>
#include <new>

namespace {

// The number that marks a value not set.
constexpr double kUnsetValue = 999999.0;

} // namespace

CSolutionCGNS::CSolutionCGNS()
{
    m_nPrecision = 1;
    CMemoryManager::Instance().Register(this);
}

CSolutionCGNS::~CSolutionCGNS()
{
    UnregisterFromManager();
    Unload();
}

void CSolutionCGNS::SetDoubleValues(const double *values, qint64 n)
{
    if (!values)
        return;
    QMutexLocker lock(&m_loadMutex);
    std::copy_n(values, std::max<qint64>(0, std::min(n, m_nCount.load())), m_values.get());
}

qint32 CSolutionCGNS::LoadWithGrid(IGrid *grid)
{
    CMemoryManager &manager = CMemoryManager::Instance();
    if (grid && m_zoneName.isEmpty()) {
        if (const auto *nodes = dynamic_cast<const CMemoryItem *>(grid->GetDataGrid()))
            manager.Load(manager.FindItem(nodes->GetMemoryId(), false));
    }
    return manager.Load(manager.FindItem(GetMemoryId(), false));
}

bool CSolutionCGNS::EnsureLoaded(IGrid *grid)
{
    if (m_bFieldLoaded.load(std::memory_order_acquire) && m_values)
        return true;
    if (LoadWithGrid(grid) != LoadStateLoaded)
        return false;
    m_bFieldLoaded.store(true, std::memory_order_release);
    return true;
}

DVector3D CSolutionCGNS::GetVector(const qint64 &index)
{
    const double value = GetValue(index);
    return DVector3D{value, value, value};
}

double CSolutionCGNS::GetVectorInto(const qint64 &index, DVector3D &out)
{
    const double value = GetValue(index);
    out = DVector3D{value, value, value};
    return value;
}

double CSolutionCGNS::GetValue(const qint64 &index)
{
    if (m_zoneName.isEmpty())
        return ValueByZoneIndex(index, nullptr);
    return ValueByZoneName(index);
}

double CSolutionCGNS::GetValueForNode(const qint64 &index, IGrid *grid)
{
    if (m_zoneName.isEmpty())
        return ValueByZoneIndex(index, grid);
    return ValueByZoneName(index);
}

double CSolutionCGNS::ValueByZoneName(qint64 index)
{
    if (!EnsureLoaded(nullptr))
        return std::numeric_limits<double>::quiet_NaN();
    if (index < 0 || index >= m_nCount.load(std::memory_order_acquire)) {
        qWarning() << "Cannot read CGNS value:" << m_zoneName << m_fieldName << index;
        return std::numeric_limits<double>::quiet_NaN();
    }
    return m_values[index];
}

double CSolutionCGNS::ValueByZoneIndex(qint64 index, IGrid *grid)
{
    if (!m_bFieldLoaded.load(std::memory_order_acquire) && !EnsureLoaded(grid))
        return std::numeric_limits<double>::quiet_NaN();
    if (!m_values || index < 0 || index >= m_nCount.load(std::memory_order_acquire))
        return kUnsetValue;
    return m_values[index];
}

void CSolutionCGNS::SetValues(const qint32 *values, qint64 count)
{
    if (!values)
        return;
    QMutexLocker lock(&m_loadMutex);
    const qint64 n = std::min(count, m_nCount.load());
    for (qint64 v = 0; v < n; ++v)
        m_values[v] = values[v];
}

float *CSolutionCGNS::GetFloatValues()
{
    QMutexLocker lock(&m_loadMutex);
    const qint64 count = m_nCount.load();
    if (count == 0)
        return nullptr;
    if (!m_floatCopy) {
        float *copy = new (std::nothrow) float[static_cast<size_t>(count)];
        if (!copy)
            return nullptr;
        for (qint64 n = 0; n < count; ++n)
            copy[n] = static_cast<float>(m_values[n]);
        m_floatCopy.reset(copy);
    }
    return m_floatCopy.get();
}

void CSolutionCGNS::ReleaseConvertedValues()
{
    QMutexLocker lock(&m_loadMutex);
    m_floatCopy.reset();
}

bool CSolutionCGNS::AllocateValues(qint64 count)
{
    QMutexLocker lock(&m_loadMutex);
    Unload();
    if (count < 0)
        return false;
    m_values.reset(new (std::nothrow) double[static_cast<size_t>(count)]);
    if (!m_values)
        return false;
    m_nCount.store(count, std::memory_order_release);
    return true;
}

qint64 CSolutionCGNS::GetLoadedBytes() const
{
    return m_nCount.load(std::memory_order_acquire) * 8;
}

qint64 CSolutionCGNS::GetRequiredBytes() const
{
    return GetNodeCount() * 8;
}

bool CSolutionCGNS::HasDataToLoad() const
{
    return !m_bSizeKnown.load(std::memory_order_acquire) || GetRequiredBytes() != 0;
}

qint32 CSolutionCGNS::Load()
{
    QMutexLocker lock(&m_loadMutex);
    if (m_nFailedState != 0)
        return m_nFailedState;
    const qint64 required = GetRequiredBytes();
    if (required != 0 && required == GetLoadedBytes())
        return LoadStateLoaded;
    const qint32 state = ISolutionReaders::Instance().LoadCgnsField(*this);
    if (state == LoadStateLoaded) {
        m_bSizeKnown.store(true, std::memory_order_release);
        return state;
    }
    FreeArrays();
    if (state == LoadStateOutOfMemory)
        return state;
    m_nFailedState = state;
    qWarning() << "Cannot load CGNS field:" << m_zoneName << m_fieldName << m_loadRefusal;
    CFieldLoadNotice::Tell(m_fieldName, m_loadRefusal);
    return state;
}

void CSolutionCGNS::Unload()
{
    QMutexLocker lock(&m_loadMutex);
    FreeArrays();
}

void CSolutionCGNS::FreeArrays()
{
    m_bFieldLoaded.store(false, std::memory_order_release);
    m_nCount.store(0, std::memory_order_release);
    m_values.reset();
    m_floatCopy.reset();
}
