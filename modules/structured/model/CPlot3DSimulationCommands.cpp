// The create and duplicate commands of the structured simulation.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "core/startup/CWidgetManager.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DDisplayState.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "selection/selectables/CStreamlineSelectable.h"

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
