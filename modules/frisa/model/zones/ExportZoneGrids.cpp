/*
 * Gathers the zones to export, checks that their grids can be read, settles the file name and
 * hands the ids to SaveItemGrids. The check comes before the file dialog, so the user does not
 * pick a name for an export that is bound to be refused.
 */
#include "modules/frisa/model/zones/ExportZoneGrids.h"

#include "core/items/ISelectable.h"
#include "data/managers/CGridManager.h"
#include "foundation/IPromptService.h"
#include "io/detection/Plot3DRefusal.h"
#include "io/gridio/SaveItemGrids.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"

#include <QFileInfo>

namespace
{
const char *const kRefusalTitle = "Grid File Error";

// Why the first of the zones whose grid file the grid reader cannot load
// (a formatted PLOT3D file, which a global log or an older simulation file
// may name) cannot be exported; empty when every grid reads.
QString UnreadableZoneGrid(const CFrisaSimulation &simulation, const QVector<qint64> &ids)
{
    CGridManager &grids = CGridManager::Instance();
    for (const qint64 id : ids) {
        // A zone may have several grid files, and one bad file is enough. An empty name counts as
        // readable, because there is no file to examine.
        for (const QString &file : grids.GetGridFileNames(simulation.GetSimulationId(), id)) {
            const QString reason = file.isEmpty() ? QString() : DescribeUnloadableStructuredGrid(file);
            if (reason.isEmpty())
                continue;
            // The item may be missing, in which case the message shows the id in place of the
            // name.
            const CItem *zone = simulation.FindItem(id, -1);
            return QStringLiteral("The grid of zone '%1' cannot be read, so no grid file was written.\n\n%2")
                .arg(zone ? zone->GetDisplayName() : QString::number(id), reason);
        }
    }
    return QString();
}
} // namespace

bool ExportZoneGrids(CFrisaSimulation &simulation, qint64 viewId, const QString &path, bool selectedOnly)
{
    QVector<qint64> ids;
    if (selectedOnly) {
        for (const ISelectable *selectable : CSelectableManager::Instance()->GetSelectedSelectables(
                 viewId, simulation.GetSimulationId(), CZone::kCategory))
            ids.append(selectable->GetItemId());
    }
    // Reached with an empty list both when all zones are wanted and when the selection holds no
    // zone.
    if (ids.isEmpty())
        ids = simulation.GetItemIdList(CZone::kItemType);
    if (ids.isEmpty())
        return false;
    IPromptService &prompts = IPromptService::Instance();
    // One unreadable grid stops the whole export, even if the other zones could be written.
    const QString refusal = UnreadableZoneGrid(simulation, ids);
    if (!refusal.isEmpty()) {
        prompts.Critical(nullptr, kRefusalTitle, refusal);
        return false;
    }
    QString target = path;
    if (target.isEmpty())
        target = prompts.GetSaveFileName(nullptr, "Select grid file", QString(), "All Files (*)");
    // A cancelled dialog leaves the name empty and ends here without a message.
    if (target.isEmpty())
        return false;
    // "wing" becomes "wing.x", while "wing.v2" already has the suffix "v2" and stays as it is.
    // Names passed in and names from the dialog are treated alike.
    if (QFileInfo(target).suffix().isEmpty())
        target = QString("%1.x").arg(target);
    if (SaveItemGrids(simulation.GetSimulationId(), target, ids, 2, 0.0, true))
        return true;
    prompts.Critical(nullptr, kRefusalTitle, QStringLiteral("The grid file %1 could not be written.").arg(target));
    return false;
}
