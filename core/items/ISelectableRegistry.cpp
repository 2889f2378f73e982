/*
 * Creates the selectable registry on demand and gathers the serials of a list of selectables.
 */
#include "core/items/ISelectableRegistry.h"

#include "core/items/ISelectable.h"
#include "core/startup/CManagerSingletons.h"

template class TInstalledRegistry<ISelectableRegistry>;

ISelectableRegistry *ISelectableRegistry::Instance()
{
    // The manager of this rank must install itself while it is created, or the result is still
    // null.
    if (!Current())
        CManagerSingletons::Create(ManagerRank_e::Selectable);
    return Current();
}

QVector<qint64> ISelectableRegistry::GetSerials(const QVector<ISelectable *> &selectables)
{
    QVector<qint64> serials;
    for (const ISelectable *selectable : selectables)
        serials.append(selectable->GetSerial());
    return serials;
}
