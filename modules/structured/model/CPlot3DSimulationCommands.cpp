// The create and duplicate commands of the structured simulation.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DDisplayState.h"
#include "selection/CDerivedObjectCreator.h"
#include "selection/CSelectableManager.h"
#include "selection/CSelectionDeletion.h"
#include "selection/selectables/CSelectable.h"

#include <QApplication>

#include <algorithm>

namespace
{
constexpr qint64 kSurfaceMask = 1;
// Blocks, surfaces and coordinate surfaces.
constexpr qint64 kExtremeSubjectMask = 19;

// Makes a creator for a single call, telling it which masks and item type this simulation uses.
// The values are matched by position, so a swapped pair may still compile and then make or pick
// the wrong kind of object. The last one, 19, is 16 + 2 + 1.
CDerivedObjectCreator DerivedObjects(CPlot3DSimulation &simulation, qint64 viewId)
{
    return CDerivedObjectCreator(simulation, viewId,
                                 {CPlot3DDisplayState::kCoordinateSurfaceMask, CPlot3DDisplayState::kISOSurfaceMask,
                                  CPlot3DDisplayState::kExtremePointMask, CPlot3DDisplayState::kStreamlineMask,
                                  CBlock::kCategory, CBlock::kItemType, kExtremeSubjectMask});
}
} // namespace

qint64 CPlot3DSimulation::CreateStreamline(qint64 viewId, bool select)
{
    return DerivedObjects(*this, viewId).CreateStreamline(select);
}

qint64 CPlot3DSimulation::CreateISOSurface(qint64 viewId, bool select)
{
    return DerivedObjects(*this, viewId).CreateISOSurface(select);
}

qint64 CPlot3DSimulation::CreateExtremePoint(qint64 viewId, bool select)
{
    return DerivedObjects(*this, viewId).CreateExtremePoint(select);
}

qint64 CPlot3DSimulation::CreateCoordinateSurface(qint64 viewId, bool select)
{
    return DerivedObjects(*this, viewId).CreateCoordinateSurface(select);
}

QVector<qint64> CPlot3DSimulation::GetBlockMainSerials(qint64 viewId) const
{
    return CDerivedObjectCreator::GetBlockMainSerials(*this, viewId, CBlock::kItemType, CBlock::kCategory);
}

void CPlot3DSimulation::DuplicateSelectedSurfaces(qint64 viewId)
{
    CDerivedObjectCreator::DuplicateSelected(*this, viewId, kSurfaceMask);
}

namespace
{
// Blocks and geometry items.
constexpr qint64 kItemMask = 528;
constexpr qint64 kGeometryCategory = 512;
// Surfaces, coordinate surfaces, ISO surfaces and extreme points.
constexpr qint64 kDuplicableMask = 39;

// True when every bit of the selectable's own mask lies in the given one. Against 39 (32 + 4 + 2 +
// 1) an ISO surface with 4 passes, while a block with 16 and a streamline with 64 do not. A mask
// of 0 has to be refused separately, since it would fit within any mask.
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
// A selection that no dock edits (blocks have no editor of their own) is
// not offered for modifying: the command would do nothing.
bool IsModifiable(const QVector<ISelectable *> &selection)
{
    if (selection.isEmpty())
        return false;
    // Only the first selectable is asked for its dock, because the loop below lets further ones
    // through only when they are blocks like the first.
    const auto *first = dynamic_cast<const CSelectable *>(selection.first());
    if (!first || first->GetBaseDataDockMask() == 0)
        return false;
    const qint64 mask = selection.first()->GetMask();
    for (int n = 0; n < selection.size(); ++n) {
        const qint64 own = selection[n]->GetMask();
        // Masks 16, 16, 16 (three blocks) pass. Masks 4, 4 (two ISO surfaces) fail at the second,
        // and 16, 1 fails because the masks differ.
        if (own == CBlock::kFaceMask || own != mask || (mask != CBlock::kCategory && n > 0))
            return false;
    }
    return true;
}
} // namespace

QVector<ISelectable *> CPlot3DSimulation::GetSelectedItemSelectables(qint64 viewId) const
{
    return CSelectionDeletion::SelectedWithin(viewId, GetSimulationId(), kItemMask);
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
    // Two surfaces share one mask and may be deleted together; a surface and a block make two
    // masks and are refused. An empty selection has no mask and is refused too.
    return masks.size() == 1 && masks.first() != CBlock::kFaceMask;
}

bool CPlot3DSimulation::CanDuplicate(qint64 viewId) const
{
    // One duplicable selectable is enough, whatever else is selected with it.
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
    // Makes the same test as CanModifySelection, so a call made without asking first does nothing
    // on an unsuitable selection.
    if (!IsModifiable(selection))
        return;
    emit CSelectableManager::Instance()->SignalSelectableDoubleClicked(selection);
    // The data docks open on one selectable, as on its double click.
    if (selection.size() == 1)
        selection.first()->DoubleClicked();
}

void CPlot3DSimulation::DeleteSelection(qint64 viewId)
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    // View -1 repeats the command for each view of the simulation, so the question about boundary
    // surfaces can come up once per view.
    if (viewId == -1) {
        for (const qint64 id : simulations->GetViewIds(GetSimulationId()))
            DeleteSelection(id);
        return;
    }
    IPromptService &prompts = IPromptService::Instance();
    const QVector<ISelectable *> items = GetSelectedItemSelectables(viewId);
    // A selection that holds items ends in this branch; only one without any goes on to the
    // boundary question and RemoveSelected.
    if (!items.isEmpty()) {
        // The deleted blocks' data stay for an undo step to bring them back.
        m_bRetireDeletedBlocks = true;
        CSelectionDeletion::DeleteItemsOf(*this, items, {CBlock::kCategory, kGeometryCategory});
        // Switched off before anything else can delete a block, or DeleteItem would go on keeping
        // the data of later deletions registered.
        m_bRetireDeletedBlocks = false;
        return;
    }
    const int boundaryCount =
        int(CSelectionDeletion::SelectedWithin(viewId, GetSimulationId(), CBlock::kBoundaryMask).size());
    // Other kinds are removed without this question. Any answer but Yes leaves the whole selection
    // in place.
    if (boundaryCount > 0 &&
        prompts.ShowMessage(IPromptService::MessageKind::Warning, nullptr, "Delete Boundary Surfaces",
                            QString("Would you like to delete the selected boundary surfaces? [%1 items selected]")
                                .arg(boundaryCount),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
        return;
    CSelectionDeletion::RemoveSelected(viewId, GetSimulationId());
}

void CPlot3DSimulation::DuplicateSelection(qint64 viewId)
{
    const QVector<qint64> ids = GetItemIdsOfSelectableList(GetSelectedItemSelectables(viewId));
    // Surfaces are cloned only when no item is selected; with a block and a surface selected, just
    // the block is duplicated.
    if (ids.isEmpty()) {
        DuplicateSelectedSurfaces(viewId);
        return;
    }
    // The ids were gathered before the loop, so it runs over the selected items and not over the
    // copies it makes.
    for (const qint64 id : ids)
        DuplicateItem(id, false);
}
