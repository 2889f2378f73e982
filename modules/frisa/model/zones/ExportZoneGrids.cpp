#include "modules/frisa/model/zones/ExportZoneGrids.h"

#include "core/items/ISelectable.h"
#include "foundation/IPromptService.h"
#include "io/gridio/SaveItemGrids.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"

#include <QFileInfo>

bool ExportZoneGrids(CFrisaSimulation &simulation, qint64 viewId, const QString &path, bool selectedOnly)
{
    QVector<qint64> ids;
    if (selectedOnly) {
        for (const ISelectable *selectable : CSelectableManager::Instance()->GetSelectedSelectables(
                 viewId, simulation.GetSimulationId(), CZone::kCategory))
            ids.append(selectable->GetItemId());
    }
    if (ids.isEmpty())
        ids = simulation.GetItemIdList(CZone::kItemType);
    if (ids.isEmpty())
        return false;
    QString target = path;
    if (target.isEmpty())
        target = IPromptService::Instance().GetSaveFileName(nullptr, "Select grid file", QString(), "All Files (*)");
    if (target.isEmpty())
        return false;
    if (QFileInfo(target).suffix().isEmpty())
        target = QString("%1.x").arg(target);
    return SaveItemGrids(simulation.GetSimulationId(), target, ids, 2, 0.0, true);
}
