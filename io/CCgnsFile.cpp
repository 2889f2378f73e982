#include "io/CCgnsFile.h"

#include "io/gridio/CGridIO.h"

#include <cgnslib.h>

CCgnsFile::CCgnsFile()
{
    CGNSAccessMutex().lock();
}

CCgnsFile::~CCgnsFile()
{
    if (IsOpen())
        Close();
    CGNSAccessMutex().unlock();
}

bool CCgnsFile::Open(const QString &path)
{
    if (IsOpen())
        Close();
    int handle = -1;
    if (cg_open(path.toUtf8().constData(), CG_MODE_READ, &handle) != CG_OK)
        return false;
    m_handle = handle;
    return true;
}

bool CCgnsFile::Close()
{
    if (!IsOpen())
        return true;
    const int handle = m_handle;
    m_handle = -1;
    return cg_close(handle) == CG_OK;
}

bool CCgnsFile::BaseCount(int &count) const
{
    return IsOpen() && cg_nbases(m_handle, &count) == CG_OK;
}

bool CCgnsFile::ZoneCount(int base, int &count) const
{
    return IsOpen() && cg_nzones(m_handle, base, &count) == CG_OK;
}

bool CCgnsFile::ZoneKind(int base, int zone, ZoneKind_e &kind) const
{
    CGNS_ENUMT(ZoneType_t) type = CGNS_ENUMV(ZoneTypeNull);
    if (!IsOpen() || cg_zone_type(m_handle, base, zone, &type) != CG_OK)
        return false;
    switch (type) {
    case CGNS_ENUMV(Structured):
        kind = ZoneKindStructured;
        break;
    case CGNS_ENUMV(Unstructured):
        kind = ZoneKindUnstructured;
        break;
    default:
        kind = ZoneKindOther;
        break;
    }
    return true;
}

bool CCgnsFile::ZoneSize(int base, int zone, SZoneSize &size) const
{
    if (!IsOpen())
        return false;
    int indexDimension = 0;
    if (cg_index_dim(m_handle, base, zone, &indexDimension) != CG_OK || indexDimension < 1 || indexDimension > 3)
        return false;
    char name[33] = {};
    cgsize_t raw[9] = {};
    if (cg_zone_read(m_handle, base, zone, name, raw) != CG_OK)
        return false;
    size.name = QString::fromUtf8(name);
    size.indexDimension = indexDimension;
    size.sizes.assign(raw, raw + 3 * indexDimension);
    return true;
}

QString CCgnsFile::LastError()
{
    const char *text = cg_get_error();
    return QString::fromUtf8(text != nullptr && *text != '\0' ? text : "no CGNS error reported");
}

bool CCgnsFile::IsCgnsFile(const QString &path)
{
    CCgnsFile lock;
    int fileType = 0;
    return cg_is_cgns(path.toUtf8().constData(), &fileType) == CG_OK;
}
