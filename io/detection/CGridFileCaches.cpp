#include "io/detection/CGridFileCaches.h"

CGridFileCaches &CGridFileCaches::Instance()
{
    static CGridFileCaches caches;
    return caches;
}

void CGridFileCaches::Clear()
{
    m_typeCodes.Clear();
    m_formats.Clear();
    m_dimensions.Clear();
    m_blockTables.Clear();
    m_formattedLayouts.Clear();
    m_zoneCounts.Clear();
    m_zoneBoundaries.Clear();
    m_cgnsKinds.Clear();
    m_cgnsSignatures.Clear();
    m_structuredZones.Clear();
    m_structuredFieldNames.Clear();
}

QString CGridFileCaches::ZoneCountKey(const QString &path, int base, int zone)
{
    // A unit separator does not appear in paths, so keys of different paths
    // never meet.
    const QChar separator(0x1F);
    return path + separator + QString::number(base) + separator + QString::number(zone);
}
