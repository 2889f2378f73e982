/*
 * Sets or clears a body's flag under the zone's "2D.ExclusiveBodies" group, working on a bare data
 * pack so that no zone object is needed.
 */
#include "modules/frisa/model/zones/CZone.h"

namespace
{
QString ExclusiveBodyGroup(qint64 bodyId)
{
    return QStringLiteral("2D.ExclusiveBodies.%1").arg(bodyId);
}
} // namespace

void CZone::SetExclusiveBody(CDataPack &zone, qint64 bodyId)
{
    zone.SetGroupBool(ExclusiveBodyGroup(bodyId), QStringLiteral("Data"), true, false);
}

void CZone::ClearExclusiveBody(CDataPack &zone, qint64 bodyId)
{
    zone.SetGroupBool(ExclusiveBodyGroup(bodyId), QStringLiteral("Data"), false, false);
}
