/*
 * Presents one boundary condition of a block, finding the block through the simulation manager by
 * ids at each use, so no pointer to it is kept. The constructor resolves the name once for the
 * base class, while the status bar and column texts are built from the block as it is when they
 * are asked for. Without the simulation or the block, these texts are empty.
 */
#include "modules/tarno/model/CTarnoBCSelectable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "modules/tarno/model/TarnoVocabulary.h"

namespace
{
const CItem *FindBlock(qint64 simulationId, qint64 itemId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    return simulation ? simulation->FindItem(itemId, -1) : nullptr;
}

// A free function, since the constructor needs the name as an argument for the base class, before
// the ids kept there can be read.
QString NameOf(qint64 simulationId, qint64 itemId, qint64 bcIndex)
{
    const CItem *item = FindBlock(simulationId, itemId);
    return item ? GetBCName(*item, bcIndex) : QString();
}
} // namespace

QString TarnoBCTypeCaption(qint64 type)
{
    const QStringList names = TarnoBCTypeNames();
    // With three names, types 0 to 2 have a caption, and -1 or 3 gives an empty string.
    return type >= 0 && type < names.size() ? names.at(int(type)) : QString();
}

CTarnoBCSelectable::CTarnoBCSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint64 bcIndex,
                                       bool registerNow)
    : CUnstructuredBCSelectable(mask, simulationId, viewId, itemId, bcIndex, NameOf(simulationId, itemId, bcIndex))
{
    if (registerNow)
        Register();
}

const CItem *CTarnoBCSelectable::BlockItem() const
{
    return FindBlock(GetSimulationId(), GetItemId());
}

QString CTarnoBCSelectable::GetStatusbarString() const
{
    const CItem *item = BlockItem();
    if (!item)
        return QString();
    return QStringLiteral("Face %1 [%2]")
        .arg(GetBCName(*item, GetBCIndex()), TarnoBCTypeCaption(GetBCType(*item, GetBCIndex())));
}

QString CTarnoBCSelectable::GetColumnText(qint64 column) const
{
    const CItem *item = BlockItem();
    if (!item || column < 0 || column > 1)
        return QString();
    return column == 0 ? GetBCName(*item, GetBCIndex())
                       : TypeAtBlockText(TarnoBCTypeCaption(GetBCType(*item, GetBCIndex())), *item);
}

ISelectable *CTarnoBCSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CTarnoBCSelectable(GetMask(), GetSimulationId(), viewId, itemId, GetBCIndex(), true);
    // The clone is already registered in its new view here; its display settings travel in their
    // saved form.
    clone->CopyPropertiesFrom(*this);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}
