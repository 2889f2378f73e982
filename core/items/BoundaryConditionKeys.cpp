#include "core/items/BoundaryConditionKeys.h"

#include "foundation/pack/CDataPack.h"

int GetBCIndex(const CDataPack &pack, qint64 bcId)
{
    return int(pack.GetChildIds(QStringLiteral("BC")).indexOf(bcId));
}

double GetBCParameter(const CDataPack &pack, qint64 bcId, const QString &name)
{
    return pack.GetDouble(QStringLiteral("BC.%1.Parameter.%2").arg(bcId).arg(name), 999999.0);
}
