/*
 * Forwards grid calls to a storage object that the mask owns and that CreateStorage makes to suit
 * the detected file type. Until then, and for good if no type fits, the forwarding methods give
 * neutral answers. None of them creates the storage itself, so CreateStorage has to run before
 * data is asked for. File name, block index, node dims, origin, structured flag and id must be set
 * by then, because they are handed to the storage once, on creation.
 */
#include "data/grid/CGridMask.h"

#include "data/grid/CGridCGNS.h"
#include "data/grid/CGridDoublePrecision.h"
#include "data/grid/CGridSinglePrecision.h"
#include "data/grid/CGridStarCDASCII.h"
#include "data/grid/IGridFileDetector.h"
#include "foundation/CDebugLog.h"

CGridMask::~CGridMask() = default;

void CGridMask::Dispose()
{
    // The storage object is kept, so calls still go to it afterwards and CreateStorage does not
    // make another.
    if (m_pStorage)
        m_pStorage->Dispose();
}

void CGridMask::CreateStorage()
{
    if (m_pStorage || !m_bCreationWanted)
        return;
    const SGridFileType type = IGridFileDetector::Instance().DetectGridFile(m_fileName, m_bStructured);
    // The precision follows the detected type even if no storage comes of it.
    SetPrecision(type.doublePrecision ? 1 : 0);
    if (m_bStructured) {
        // A file of no structured type is refused rather than read as zeros.
        if (type.kind != SGridFileType::Structured)
            DebugLog(QStringLiteral("Grid not loaded: %1 is no structured grid file of a known type").arg(m_fileName),
                     0, false, false);
        else if (type.doublePrecision)
            m_pStorage = std::make_unique<CGridDoublePrecision>();
        else
            m_pStorage = std::make_unique<CGridSinglePrecision>();
    } else if (type.kind == SGridFileType::StarCdAscii) {
        m_pStorage = std::make_unique<CGridStarCDASCII>();
    } else if (type.kind == SGridFileType::UnstructuredCgns) {
        m_pStorage = std::make_unique<CGridCGNS>();
    }
    // A failed attempt clears the flag, so the file is not examined again and HasStorage then
    // reports true.
    m_bCreationWanted = m_pStorage != nullptr;
    if (!m_pStorage)
        return;
    m_pStorage->Init(m_fileName, m_nBlockIndex, m_nodeDims, m_origin, m_bStructured);
    m_pStorage->SetId(m_nId);
}

bool CGridMask::HasStorage()
{
    // True does not promise a storage: after a failed attempt it only says that none will come, so
    // the methods below still test the pointer.
    return m_pStorage || !m_bCreationWanted;
}

bool CGridMask::AllocateNodes(qint64 count)
{
    return m_pStorage && m_pStorage->AllocateNodes(count);
}

IGrid *CGridMask::GetDataGrid()
{
    // Without a storage the mask names itself rather than returning null.
    return m_pStorage ? m_pStorage->GetDataGrid() : this;
}

IGrid *CGridMask::GetRootGrid()
{
    return m_pStorage ? m_pStorage->GetRootGrid() : this;
}

bool CGridMask::IsPlanar()
{
    return m_pStorage && m_pStorage->IsPlanar();
}

qint64 CGridMask::GetNodeCount()
{
    return m_pStorage ? m_pStorage->GetNodeCount() : 0;
}

qint64 CGridMask::GetCellCount()
{
    return m_pStorage ? m_pStorage->GetCellCount() : 0;
}

QStringList &CGridMask::GetBoundaryNames(int load)
{
    // The result is a reference, so the fallback is the base class's list and not a temporary.
    return m_pStorage ? m_pStorage->GetBoundaryNames(load) : CGrid::GetBoundaryNames(load);
}

std::vector<GridBoundaryFaces> &CGridMask::GetBoundaryFaces(int load)
{
    return m_pStorage ? m_pStorage->GetBoundaryFaces(load) : CGrid::GetBoundaryFaces(load);
}

bool CGridMask::IsIndexInside(qint64 i, qint64 j, qint64 k)
{
    return m_pStorage && m_pStorage->IsIndexInside(i, j, k);
}

bool CGridMask::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    return m_pStorage && m_pStorage->IsNodeValid(i, j, k);
}

DVector3D CGridMask::GetNode(qint64 n)
{
    // The default point cannot be told from a real node at that position; IsNodeValid, which is
    // false without a storage, tells them apart.
    return m_pStorage ? m_pStorage->GetNode(n) : DVector3D{};
}

DVector3D CGridMask::GetNodeAtIJK(const IVector3D &ijk)
{
    return m_pStorage ? m_pStorage->GetNodeAtIJK(ijk) : DVector3D{};
}

DVector3D CGridMask::GetNodeAt(qint64 i, qint64 j, qint64 k)
{
    return m_pStorage ? m_pStorage->GetNodeAt(i, j, k) : DVector3D{};
}

void CGridMask::GetNodeInto(qint64 n, DVector3D &out)
{
    if (m_pStorage)
        m_pStorage->GetNodeInto(n, out);
}

void CGridMask::GetNodeAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    if (m_pStorage)
        m_pStorage->GetNodeAtIJKInto(ijk, out);
}

void CGridMask::GetNodeAtInto(qint64 i, qint64 j, qint64 k, DVector3D &out)
{
    if (m_pStorage)
        m_pStorage->GetNodeAtInto(i, j, k, out);
}

void CGridMask::GetNodeInto2(qint64 n, DVector3D &out)
{
    if (m_pStorage)
        m_pStorage->GetNodeInto2(n, out);
}

void CGridMask::GetNodeAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    if (m_pStorage)
        m_pStorage->GetNodeAtIJKInto2(ijk, out);
}

void CGridMask::GetNodeAtInto2(qint64 i, qint64 j, qint64 k, DVector3D &out)
{
    if (m_pStorage)
        m_pStorage->GetNodeAtInto2(i, j, k, out);
}

void CGridMask::SetNode(qint64 n, const DVector3D &point)
{
    if (m_pStorage)
        m_pStorage->SetNode(n, point);
}

std::vector<IGrid *> CGridMask::GetPartList()
{
    // The pointer is borrowed: the mask keeps ownership and the storage dies with it.
    if (m_pStorage)
        return {m_pStorage.get()};
    return {};
}

float *CGridMask::GetFloatCoordinates(int axis)
{
    return m_pStorage ? m_pStorage->GetFloatCoordinates(axis) : nullptr;
}

double *CGridMask::GetCoordinateArray(int axis)
{
    return m_pStorage ? m_pStorage->GetCoordinateArray(axis) : nullptr;
}

quint64 CGridMask::GetCoordinateStamp()
{
    return m_pStorage ? m_pStorage->GetCoordinateStamp() : 0;
}

void CGridMask::ReleaseCoordinates()
{
    if (m_pStorage)
        m_pStorage->ReleaseCoordinates();
}

qint64 CGridMask::GetMemoryId() const
{
    return m_pStorage ? m_pStorage->GetMemoryId() : -1;
}
