#include "io/gridio/CGridFileCaches.h"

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
    m_formattedLayouts.Clear();
    m_zoneCounts.Clear();
}

QString CGridFileCaches::ZoneCountKey(const QString &path, int base, int zone)
{
    // A NUL cannot appear in a path, so keys of different paths never meet.
    return path + QChar(0) + QString::number(base) + QChar(0) + QString::number(zone);
}
