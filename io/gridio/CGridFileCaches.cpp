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
}
