/*
 * A global instance installs itself during static initialization; RestoreItems then parses the
 * saved bytes as a JSON array for RestoreStlGeometryItems, and bytes that do not parse restore
 * nothing.
 */
#include "io/stl/CStlGeometryRestorer.h"

#include "io/stl/StlGeometryEntries.h"

CStlGeometryRestorer::CStlGeometryRestorer()
{
    Install(this);
}

void CStlGeometryRestorer::RestoreItems(ISimulation *simulation, qint64 itemType, const QByteArray &bytes,
                                        qint64 viewId, double time, int mode)
{
    QJsonArray entries;
    if (ParseJsonArray(bytes, entries))
        RestoreStlGeometryItems(simulation, itemType, entries, viewId, time, mode);
}

namespace
{
CStlGeometryRestorer g_Restorer;
} // namespace
