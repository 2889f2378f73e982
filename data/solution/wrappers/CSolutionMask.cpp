/*
 * Forwards the data calls on one block of a solution file to a storage object that CreateStorage
 * builds on demand. CreateStorage picks the storage class, fills it and publishes it through an
 * atomic pointer; the forwarding methods load that pointer once per call and pass the call on.
 * Until then they answer fixed defaults and drop what is set, so dims or a range set before
 * CreateStorage do not reach the storage. The pointer changes once, from null to the storage,
 * which the mask owns.
 */
#include "data/solution/wrappers/CSolutionMask.h"

#include "data/solution/CSolutionByteDoublePrecision.h"
#include "data/solution/CSolutionByteSinglePrecision.h"
#include "data/solution/ISolutionReaders.h"

#include <QMutexLocker>

// Pointers given out by GetDataSolution and GetPartList end here with the storage.
CSolutionMask::~CSolutionMask()
{
    delete m_pStorage.load();
}

void CSolutionMask::CreateStorage()
{
    // HasStorage is asked under the lock, so a worker that waited here while another built the
    // storage returns without making a second one.
    QMutexLocker lock(&m_createMutex);
    if (HasStorage())
        return;
    // Type code 1 chooses the double precision classes and any other code the single precision
    // ones, so a file with code 0 and integer data gets CSolutionByteSinglePrecision.
    m_nPrecision = ISolutionReaders::Instance().GetSolutionFilePrecision(m_fileName);
    CSolution *storage = nullptr;
    if (m_nPrecision == 1)
        storage = m_bIntegerData ? new CSolutionByteDoublePrecision : new CSolutionDoublePrecision;
    else
        storage = m_bIntegerData ? new CSolutionByteSinglePrecision : new CSolutionSinglePrecision;
    // The mask's own m_nodeDims and m_origin go in directly, since GetNodeDims and GetOrigin
    // answer defaults until the storage is published.
    storage->Init(m_fileName, m_nBlockIndex, m_nSolutionIndex, m_nodeDims, m_origin);
    storage->SetId(m_nId);
    storage->SetFieldName(GetFieldName());
    // Published after the setup and with release order: the acquire load in Storage then sees a
    // storage whose Init, id and field name are done, though readers take no lock.
    m_pStorage.store(storage, std::memory_order_release);
    m_bCreationWanted = false;
}

bool CSolutionMask::HasStorage()
{
    return Storage() != nullptr || !m_bCreationWanted;
}

ISolution *CSolutionMask::GetDataSolution()
{
    // Callers get the storage itself once it exists and so skip the forwarding; before that the
    // mask stands in, and a pointer kept from then goes on working through it.
    if (CSolution *storage = Storage())
        return storage;
    return this;
}

DVector3D CSolutionMask::GetVector(const qint64 &index)
{
    CSolution *storage = Storage();
    return storage ? storage->GetVector(index) : DVector3D{};
}

double CSolutionMask::GetVectorInto(const qint64 &index, DVector3D &out)
{
    // Without a storage `out` is left as it was; the caller must not take it for a zero vector.
    CSolution *storage = Storage();
    return storage ? storage->GetVectorInto(index, out) : 0.0;
}

double CSolutionMask::GetValue(const qint64 &index)
{
    CSolution *storage = Storage();
    return storage ? storage->GetValue(index) : 0.0;
}

SolutionRange CSolutionMask::GetValueRange(int component, bool compute)
{
    CSolution *storage = Storage();
    return storage ? storage->GetValueRange(component, compute) : SolutionRange{0.0, 1.0};
}

void CSolutionMask::SetValueRange(int component, const SolutionRange &range)
{
    if (CSolution *storage = Storage())
        storage->SetValueRange(component, range);
}

IVector3D CSolutionMask::GetNodeDims() const
{
    CSolution *storage = Storage();
    return storage ? storage->GetNodeDims() : IVector3D{};
}

void CSolutionMask::SetNodeDims(const IVector3D &dims)
{
    if (CSolution *storage = Storage())
        storage->SetNodeDims(dims);
}

IVector3D CSolutionMask::GetOrigin() const
{
    CSolution *storage = Storage();
    return storage ? storage->GetOrigin() : IVector3D{};
}

bool CSolutionMask::IsAvailable() const
{
    // A block whose storage is not made yet counts as available; afterwards the storage decides.
    CSolution *storage = Storage();
    return storage ? storage->IsAvailable() : true;
}

IVector3D CSolutionMask::GetWindowMin() const
{
    CSolution *storage = Storage();
    return storage ? storage->GetWindowMin() : IVector3D{1, 1, 1};
}

IVector3D CSolutionMask::GetWindowMax() const
{
    CSolution *storage = Storage();
    return storage ? storage->GetWindowMax() : IVector3D{1, 1, 1};
}

bool CSolutionMask::IsIndexInside(qint64 i, qint64 j, qint64 k)
{
    CSolution *storage = Storage();
    return storage ? storage->IsIndexInside(i, j, k) : false;
}

bool CSolutionMask::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    // False until the storage exists, so a CSolutionPack passes over this part and looks for the
    // node in a later one.
    CSolution *storage = Storage();
    return storage ? storage->IsNodeValid(i, j, k) : false;
}

DVector3D CSolutionMask::GetVectorAtIJK(const IVector3D &ijk)
{
    CSolution *storage = Storage();
    return storage ? storage->GetVectorAtIJK(ijk) : DVector3D{};
}

DVector3D CSolutionMask::GetVectorAtIJK2(const IVector3D &ijk)
{
    CSolution *storage = Storage();
    return storage ? storage->GetVectorAtIJK2(ijk) : DVector3D{};
}

DVector3D CSolutionMask::GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    CSolution *storage = Storage();
    return storage ? storage->GetVectorAt(i, j, k) : DVector3D{};
}

double CSolutionMask::GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    CSolution *storage = Storage();
    return storage ? storage->GetVectorAtIJKInto(ijk, out) : 0.0;
}

double CSolutionMask::GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    CSolution *storage = Storage();
    return storage ? storage->GetVectorAtIJKInto2(ijk, out) : 0.0;
}

double CSolutionMask::GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out)
{
    CSolution *storage = Storage();
    return storage ? storage->GetVectorAtInto(i, j, k, out) : 0.0;
}

double CSolutionMask::GetValueAtIJK(const IVector3D &ijk)
{
    CSolution *storage = Storage();
    return storage ? storage->GetValueAtIJK(ijk) : 0.0;
}

double CSolutionMask::GetValueAtIJK2(const IVector3D &ijk)
{
    CSolution *storage = Storage();
    return storage ? storage->GetValueAtIJK2(ijk) : 0.0;
}

double CSolutionMask::GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    CSolution *storage = Storage();
    return storage ? storage->GetValueAt(i, j, k) : 0.0;
}

IVector3D CSolutionMask::GetValueMinLocation(int component)
{
    CSolution *storage = Storage();
    return storage ? storage->GetValueMinLocation(component) : IVector3D{1, 1, 1};
}

IVector3D CSolutionMask::GetValueMaxLocation(int component)
{
    CSolution *storage = Storage();
    return storage ? storage->GetValueMaxLocation(component) : IVector3D{1, 1, 1};
}

void CSolutionMask::ComputeValueRange()
{
    if (CSolution *storage = Storage())
        storage->ComputeValueRange();
}

std::vector<CSolution *> CSolutionMask::GetPartList()
{
    // The part listed is the storage, not the mask, and there is none before CreateStorage.
    CSolution *storage = Storage();
    return storage ? std::vector<CSolution *>{storage} : std::vector<CSolution *>{};
}

qint64 CSolutionMask::GetMemoryId() const
{
    CSolution *storage = Storage();
    return storage ? storage->GetMemoryId() : -1;
}
