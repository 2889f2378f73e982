#include "modules/structured/model/StructuredCgnsBlockCheck.h"

#include "data/task/CReadProgress.h"
#include "io/cgns/structured/StructuredCgnsGrid.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CBlockGridLease.h"
#include "modules/structured/model/CCgnsStructSimulation.h"

#include <QHash>

#include <algorithm>

QString UnreadStructuredCgnsBlock(const CCgnsStructSimulation &simulation)
{
    const QString file = simulation.GetString(QStringLiteral("GridFile"), QString());
    const QHash<qint64, qint64> blockIds = simulation.GetBlockIdsByFileIndex();
    // In file order, so that the first zone that does not read is named.
    QList<qint64> indices = blockIds.keys();
    std::sort(indices.begin(), indices.end());
    // No view shows the blocks yet: the window may paint while one loads,
    // and a cancel ends the check between two.
    const CReadProgress::CPrivateLoads own;
    for (const qint64 index : indices) {
        CReadProgress::Step();
        const auto *block = dynamic_cast<const CBlock *>(simulation.FindItem(blockIds.value(index), -1));
        if (block == nullptr)
            continue;
        const CCgnsReadRefusal refusal;
        if (CBlockGridLease(*block, -1.0).IsUsable())
            continue;
        return UnreadBlockRefusal(file, index,
                                  refusal.Reason().isEmpty() ? QStringLiteral("its grid does not load")
                                                             : refusal.Reason());
    }
    return QString();
}
