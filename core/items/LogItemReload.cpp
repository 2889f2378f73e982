/*
 * Keeps one reader function per module type in a table shared by the whole process.
 */
#include "core/items/LogItemReload.h"

#include <QHash>

namespace
{
QHash<qint64, LogItemReload> &Table()
{
    // Made on first use, so static installers elsewhere may run in any order.
    static QHash<qint64, LogItemReload> table;
    return table;
}
} // namespace

void InstallLogItemReload(qint64 moduleType, LogItemReload reload)
{
    if (reload)
        Table().insert(moduleType, reload);
    else
        Table().remove(moduleType);
}

LogItemReload FindLogItemReload(qint64 moduleType)
{
    return Table().value(moduleType, nullptr);
}
