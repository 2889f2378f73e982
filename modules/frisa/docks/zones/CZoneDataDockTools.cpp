/*
 * Handles the zone dock's tools: swapping a zone's grid file, copying another zone's data onto it,
 * and editing the crop switches and limits of the "1D" group. The grid and copy tools act on the
 * first id in m_ZoneIds; crop edits go through Write with the linked scope. Both of those tools
 * ask the user first and change the model only inside a CEditBracket. RefreshAll runs once that
 * bracket's block has ended.
 */
#include "modules/frisa/docks/zones/CZoneDataDock.h"

#include "modules/frisa/docks/zones/CZoneDataDockForm.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/ISimulation.h"
#include "data/managers/CGridManager.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/CListDialog.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/Plot3DRefusal.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"

namespace
{
// Finds the selectables through the manager by simulation and item id. The grid tool calls it
// after CreateSelectables, so that the lookup meets the current ones.
void InvalidateDrawables(const CItem &item)
{
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetItemSelectables(-1, item.GetSimulationId(), item.GetId(), -1))
        selectable->InvalidateDrawables();
}
} // namespace

void CZoneDataDock::on_m_pChangeGridB_clicked()
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(CurrentSimulation());
    // With no frisa simulation, an empty id list or an id that is not found, zone is null and the
    // click has no effect.
    CItem *zone = simulation && !m_ZoneIds.isEmpty() ? simulation->FindItem(m_ZoneIds.first(), -1) : nullptr;
    if (!zone)
        return;
    IPromptService &prompt = IPromptService::Instance();
    const QString path = prompt.GetOpenFileName(nullptr, tr("Select grid file"), QString(), tr("All Files (*)"));
    if (path.isEmpty())
        return;
    // A file the grid reader cannot load would leave the zone without geometry.
    const QString reason = DescribeUnloadableStructuredGrid(path);
    if (!reason.isEmpty()) {
        prompt.ShowMessage(IPromptService::MessageKind::Critical, nullptr, tr("Grid File Error"),
                           tr("The selected file is not valid grid file") + QStringLiteral("\n\n") + reason,
                           QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    const qint64 index = SelectZoneGrid(path, IVector3D{0, 0, 0});
    // A negative index ends the tool here, before anything in the model has changed.
    if (index < 0)
        return;
    const qint64 simulationId = simulation->GetSimulationId();
    const qint64 zoneId = zone->GetId();
    {
        CEditBracket bracket(*simulation);
        const IVector3D dims = GetGridDimensions(path, index);
        // The new grid is registered under the next sub id, and only then are the grids of the old
        // one removed. With sub id 3, the file is added under 4 and the entries under 3 go
        // afterwards, so the two never share a key.
        const qint64 subId = zone->GetSubId();
        zone->SetSubId(subId + 1);
        zone->SetString(QStringLiteral("Grid.AbsoluteFileName"), path, QString());
        zone->SetInt(QStringLiteral("Grid.FileIndex"), index, -1);
        zone->SetDimensions(dims);
        zone->SetDescription(QStringLiteral("(%1 x %2 x %3)").arg(dims.i).arg(dims.j).arg(dims.k));
        CGridManager &grids = CGridManager::Instance();
        grids.AddStructuredGrid(simulationId, zoneId, subId + 1, path, index, -1.0, dims, IVector3D{1, 1, 1});
        grids.RemoveGrids(simulationId, zoneId, subId);
        // Comes after the new dimensions are stored and the new grid is registered; the solver's
        // output ranges for this zone are clamped after that.
        zone->ApplyDimensions();
        simulation->GetSolver().ClampOutputRanges(zoneId);
        // A forcing with this zone on either of its two sides gets its dimensions applied again
        // and its selectables rebuilt. The others are left alone.
        for (CItem *item : simulation->GetItemList(CForcing::kItemType)) {
            const auto *forcing = dynamic_cast<const CForcing *>(item);
            if (!forcing || (forcing->GetSideZoneId(0) != zoneId && forcing->GetSideZoneId(1) != zoneId))
                continue;
            item->ApplyDimensions();
            item->CreateSelectables(-1);
            item->RefreshSelectables(-1);
            InvalidateDrawables(*item);
        }
        zone->CreateSelectables(-1);
        zone->ClearGridKeys();
        simulation->RelinkItems({zoneId});
        InvalidateDrawables(*zone);
        zone->RefreshSelectables(-1);
        simulation->RedrawAllViews();
    }
    RefreshAll();
}

void CZoneDataDock::on_m_pCopyDataB_clicked()
{
    ISimulation *simulation = CurrentSimulation();
    CItem *zone = simulation && !m_ZoneIds.isEmpty() ? simulation->FindItem(m_ZoneIds.first(), -1) : nullptr;
    if (!zone)
        return;
    QVector<qint64> candidates = simulation->GetItemIdList(CZone::kItemType);
    // A zone cannot be its own source. Removing it before the rows are built keeps row n of the
    // dialog equal to candidates[n].
    candidates.removeAll(zone->GetId());
    QStringList rows;
    for (qint64 id : candidates) {
        const CItem *item = simulation->FindItem(id, -1);
        // An item that is not found still gets a row, so that rows and candidates stay in step.
        // Choosing that row ends at the null check on source.
        rows.append(item ? item->GetDisplayName() : QStringLiteral("-"));
    }
    CListDialog dialog(this);
    dialog.SetColumnCount(1);
    dialog.SetHeaderLabel(tr("Choose zone to copy data from"));
    dialog.setWindowTitle(tr("Copy zones' data"));
    dialog.SetSelectionMode(QAbstractItemView::SingleSelection);
    dialog.SetItems(rows, 0, false);
    if (dialog.exec() != QDialog::Accepted || dialog.GetSelectedRows().size() != 1)
        return;
    const qint64 row = dialog.GetSelectedRows().first();
    // The modal dialog runs its own event loop, so the model may change while it is open.
    // Simulation, target and source are therefore looked up again by id instead of reusing the
    // earlier pointers.
    simulation = CurrentSimulation();
    zone = simulation && !m_ZoneIds.isEmpty() ? simulation->FindItem(m_ZoneIds.first(), -1) : nullptr;
    const CItem *source =
        simulation && row >= 0 && row < candidates.size() ? simulation->FindItem(candidates.at(int(row)), -1) : nullptr;
    if (!zone || !source)
        return;
    {
        CEditBracket bracket(*simulation);
        // The target keeps its own name: it is read before UnifyFrom and set again after it.
        const QString name = zone->GetName(0);
        zone->UnifyFrom(source);
        zone->SetName(name, 0);
        zone->CreateSelectables(-1);
        simulation->RelinkItems({zone->GetId()});
    }
    RefreshAll();
    simulation->RedrawAllViews();
}

void CZoneDataDock::SetCropDirection(int direction, bool checked, QCheckBox *box)
{
    if (IsGuarded() || !CurrentSimulation())
        return;
    // A click on an unchecked three-state box leaves it partly checked.
    checked = checked || box->checkState() == Qt::PartiallyChecked;
    // Leaves the box plainly on or off, so a mixed selection becomes uniformly on with one click.
    // setCheckState does not emit clicked, so the slot is not entered again.
    box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    Write(Scope_e::WithLinks, [&](CItem &item) {
        item.SetGroupBool(QStringLiteral("1D"), QStringLiteral("EnableCropDirection%1").arg(direction), checked, true);
    });
}

void CZoneDataDock::SetCropLimit(int direction, int value)
{
    Write(Scope_e::WithLinks, [&](CItem &item) {
        item.SetGroupInt64(QStringLiteral("1D"), QStringLiteral("CropLimit%1").arg(direction), value, 2);
    });
}

// Gives the largest limit among the dock's zones, never less than 2: stored limits 2, 7 and 4 give
// 7. Zones that are not found are skipped, and without a simulation the result is 2.
qint64 CZoneDataDock::GetCropLimit(int direction) const
{
    qint64 limit = 2;
    ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return limit;
    for (qint64 id : m_ZoneIds) {
        if (const CItem *zone = simulation->FindItem(id, -1))
            limit = std::max(limit,
                             zone->GetGroupInt(QStringLiteral("1D"), QStringLiteral("CropLimit%1").arg(direction), 2));
    }
    return limit;
}

// I, J and K map to directions 0, 1 and 2, which become the last digit of the stored key, as in
// EnableCropDirection0 and CropLimit0.
void CZoneDataDock::on_m_pCropDirectionICB_clicked(bool checked)
{
    SetCropDirection(0, checked, m_pForm->m_pCropDirectionICB);
}

void CZoneDataDock::on_m_pCropDirectionJCB_clicked(bool checked)
{
    SetCropDirection(1, checked, m_pForm->m_pCropDirectionJCB);
}

void CZoneDataDock::on_m_pCropDirectionKCB_clicked(bool checked)
{
    SetCropDirection(2, checked, m_pForm->m_pCropDirectionKCB);
}

void CZoneDataDock::on_m_pCropLimitIE_valueChanged(int value)
{
    SetCropLimit(0, value);
}

void CZoneDataDock::on_m_pCropLimitJE_valueChanged(int value)
{
    SetCropLimit(1, value);
}

void CZoneDataDock::on_m_pCropLimitKE_valueChanged(int value)
{
    SetCropLimit(2, value);
}
