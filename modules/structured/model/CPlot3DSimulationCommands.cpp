// The create and duplicate commands of the structured simulation.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DDisplayState.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "selection/selectables/CStreamlineSelectable.h"

#include <QApplication>

#include <algorithm>

namespace
{
constexpr qint64 kSurfaceMask = 1;
// Blocks, surfaces and coordinate surfaces.
constexpr qint64 kExtremeSubjectMask = 19;

// Opens the new selectable in its editor and makes it the only selection.
void OpenAndSelect(ISelectable *selectable)
{
    selectable->DoubleClicked();
    CSelectableManager::Instance()->SetSelection(selectable->GetViewId(), selectable->GetSimulationId(),
                                                 {selectable});
}
} // namespace

qint64 CPlot3DSimulation::CreateStreamline(qint64 viewId, bool select)
{
    auto *streamline = new CStreamlineSelectable(CPlot3DDisplayState::kStreamlineMask, GetSimulationId(), viewId,
                                                 -1, true);
    if (select)
        OpenAndSelect(streamline);
    RedrawAllViews();
    return streamline->GetSerial();
}

qint64 CPlot3DSimulation::CreateISOSurface(qint64 viewId, bool select)
{
    auto *iso = new CISOSurfaceSelectable(CPlot3DDisplayState::kISOSurfaceMask, GetSimulationId(), viewId, -1, true);
    if (select) {
        iso->SetSubjectItems(GetItemIdList(CBlock::kItemType));
        OpenAndSelect(iso);
        RedrawAllViews();
    }
    return iso->GetSerial();
}

qint64 CPlot3DSimulation::CreateExtremePoint(qint64 viewId, bool select)
{
    CSelectableManager *selectables = CSelectableManager::Instance();
    QVector<qint64> subjects;
    for (const ISelectable *selectable : selectables->GetSelectedSelectables(viewId, GetSimulationId(), -1)) {
        const qint64 mask = selectable->GetMask();
        if (mask > 0 && (mask & kExtremeSubjectMask) == mask)
            subjects.append(selectable->GetSerial());
    }
    if (subjects.isEmpty() && select) {
        for (const ISelectable *block :
             selectables->GetSelectablesByMask(viewId, GetSimulationId(), CBlock::kCategory, false))
            subjects.append(block->GetSerial());
    }
    auto *extreme = new CExtremePointSelectable(CPlot3DDisplayState::kExtremePointMask, GetSimulationId(), viewId,
                                                -1, true);
    extreme->SetSubjects(subjects);
    if (select)
        OpenAndSelect(extreme);
    RedrawAllViews();
    return extreme->GetSerial();
}

qint64 CPlot3DSimulation::CreateCoordinateSurface(qint64 viewId, bool select)
{
    auto *surface = new CCoordinateSurfaceSelectable(CPlot3DDisplayState::kCoordinateSurfaceMask, GetSimulationId(),
                                                     viewId, -1, true);
    if (!select)
        return surface->GetSerial();
    CSelectableManager *selectables = CSelectableManager::Instance();
    QVector<qint64> subjects;
    for (const ISelectable *selectable : selectables->GetSelectedSelectables(viewId, GetSimulationId(), -1)) {
        const auto *own = dynamic_cast<const CSelectable *>(selectable);
        if (own && own != surface && own->SupportsPlaneIntersection())
            subjects.append(selectable->GetSerial());
    }
    if (subjects.isEmpty())
        subjects = GetBlockMainSerials(viewId);
    surface->GetIntersector()->SetSubjects(subjects);
    surface->GetIntersector()->ResetPlane();
    OpenAndSelect(surface);
    RedrawAllViews();
    return surface->GetSerial();
}

QVector<qint64> CPlot3DSimulation::GetBlockMainSerials(qint64 viewId) const
{
    QVector<qint64> serials;
    CSelectableManager *selectables = CSelectableManager::Instance();
    for (const qint64 id : GetItemIdList(CBlock::kItemType)) {
        for (const ISelectable *selectable : selectables->GetItemSelectables(viewId, GetSimulationId(), id,
                                                                             CBlock::kCategory)) {
            if (selectable->GetMask() == CBlock::kCategory) {
                serials.append(selectable->GetSerial());
                break;
            }
        }
    }
    return serials;
}

void CPlot3DSimulation::DuplicateSelectedSurfaces(qint64 viewId)
{
    QVector<ISelectable *> clones;
    for (const ISelectable *selectable :
         CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), kSurfaceMask)) {
        if (selectable->GetMask() == kSurfaceMask)
            clones.append(selectable->Clone(viewId, selectable->GetItemId()));
    }
    if (clones.isEmpty())
        return;
    if (clones.size() == 1 && clones.first())
        OpenAndSelect(clones.first());
    CWidgetManager::Instance()->UpdateViews(viewId, false, true);
}

namespace
{
// Blocks and geometry items.
constexpr qint64 kItemMask = 528;
constexpr qint64 kGeometryCategory = 512;
// Surfaces, coordinate surfaces, ISO surfaces and extreme points.
constexpr qint64 kDuplicableMask = 39;

bool IsWithin(const ISelectable *selectable, qint64 mask)
{
    const qint64 own = selectable->GetMask();
    return own > 0 && (own & mask) == own;
}

bool AnyWithin(const QVector<ISelectable *> &selection, qint64 mask)
{
    return std::any_of(selection.begin(), selection.end(),
                       [mask](const ISelectable *selectable) { return IsWithin(selectable, mask); });
}

// Not empty, one mask and no face; any number of blocks, else one selectable.
bool IsModifiable(const QVector<ISelectable *> &selection)
{
    if (selection.isEmpty())
        return false;
    const qint64 mask = selection.first()->GetMask();
    for (int n = 0; n < selection.size(); ++n) {
        const qint64 own = selection[n]->GetMask();
        if (own == CBlock::kFaceMask || own != mask || (mask != CBlock::kCategory && n > 0))
            return false;
    }
    return true;
}
} // namespace

QVector<ISelectable *> CPlot3DSimulation::GetSelectedItemSelectables(qint64 viewId) const
{
    QVector<ISelectable *> items;
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), kItemMask)) {
        if (IsWithin(selectable, kItemMask))
            items.append(selectable);
    }
    return items;
}

bool CPlot3DSimulation::CanModifySelection(qint64 viewId) const
{
    return IsModifiable(CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1));
}

bool CPlot3DSimulation::CanDelete(qint64 viewId) const
{
    const QVector<ISelectable *> selection =
        CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1);
    const QVector<qint64> masks = CSelectableManager::GetDistinctMasks(selection);
    return masks.size() == 1 && masks.first() != CBlock::kFaceMask;
}

bool CPlot3DSimulation::CanDuplicate(qint64 viewId) const
{
    return AnyWithin(CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1),
                     kDuplicableMask);
}

bool CPlot3DSimulation::CanTransform(qint64 viewId) const
{
    return !GetSelectedItemSelectables(viewId).isEmpty();
}

void CPlot3DSimulation::ModifySelection(qint64 viewId)
{
    const QVector<ISelectable *> selection =
        CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), -1);
    if (IsModifiable(selection))
        emit CSelectableManager::Instance()->SignalSelectableDoubleClicked(selection);
}

void CPlot3DSimulation::DeleteSelection(qint64 viewId)
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    if (viewId == -1) {
        for (const qint64 id : simulations->GetViewIds(GetSimulationId()))
            DeleteSelection(id);
        return;
    }
    IPromptService &prompts = IPromptService::Instance();
    CSelectableManager *selectables = CSelectableManager::Instance();
    const QVector<ISelectable *> items = GetSelectedItemSelectables(viewId);
    if (!items.isEmpty()) {
        if (prompts.ShowMessage(IPromptService::MessageKind::Warning, nullptr, "Delete Items",
                                QString("Would you like to delete the selected items from the simulation? "
                                        "[%1 items selected]")
                                    .arg(items.size()),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::processEvents();
        QVector<QPair<qint64, qint64>> noted;
        for (const ISelectable *selectable : items)
            noted.append({selectable->GetItemId(), selectable->GetMask()});
        for (const qint64 mask : {CBlock::kCategory, kGeometryCategory}) {
            for (const auto &entry : noted) {
                if (entry.second == mask && FindItem(entry.first, -1))
                    DeleteItem(entry.first, -1);
            }
        }
        RedrawAllViews();
        QApplication::restoreOverrideCursor();
        return;
    }
    const QVector<ISelectable *> boundaries =
        selectables->GetSelectedSelectables(viewId, GetSimulationId(), CBlock::kBoundaryMask);
    const int boundaryCount = int(std::count_if(boundaries.begin(), boundaries.end(), [](const ISelectable *s) {
        return IsWithin(s, CBlock::kBoundaryMask);
    }));
    if (boundaryCount > 0 &&
        prompts.ShowMessage(IPromptService::MessageKind::Warning, nullptr, "Delete Boundary Surfaces",
                            QString("Would you like to delete the selected boundary surfaces? [%1 items selected]")
                                .arg(boundaryCount),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    CWidgetManager::Instance()->SetViewsUpdatesEnabled(viewId, true);
    QVector<qint64> serials;
    for (const ISelectable *selectable : selectables->GetSelectedSelectables(viewId, GetSimulationId(), -1))
        serials.append(selectable->GetSerial());
    for (const qint64 serial : serials) {
        if (ISelectable *selectable = selectables->FindSelectable(viewId, GetSimulationId(), serial))
            selectables->RemoveSelectable(selectable, true);
    }
    CWidgetManager::Instance()->SetViewsUpdatesEnabled(viewId, false);
    CWidgetManager::Instance()->UpdateViews(viewId, false, true);
    QApplication::restoreOverrideCursor();
}

void CPlot3DSimulation::DuplicateSelection(qint64 viewId)
{
    const QVector<qint64> ids = GetItemIdsOfSelectableList(GetSelectedItemSelectables(viewId));
    if (ids.isEmpty()) {
        DuplicateSelectedSurfaces(viewId);
        return;
    }
    for (const qint64 id : ids)
        DuplicateItem(id, false);
}
