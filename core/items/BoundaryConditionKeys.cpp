#include "core/items/BoundaryConditionKeys.h"

#include "foundation/pack/CDataPack.h"

int GetBCIndex(const CDataPack &pack, qint64 bcId)
{
    return int(pack.GetChildIds(QStringLiteral("BC")).indexOf(bcId));
}

double GetBCParameter(const CDataPack &pack, qint64 bcId, const QString &name)
{
    // Joined rather than formatted: input files ask for every parameter of every condition.
    return pack.GetDouble(QLatin1String("BC.") + QString::number(bcId) + QLatin1String(".Parameter.") + name, 999999.0);
}
