#include "selection/CDerivedObjectCreator.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"

CDerivedObjectCreator::CDerivedObjectCreator(ISimulation &simulation, qint64 viewId, const SMasks &masks)
    : m_Simulation(simulation), m_nViewId(viewId), m_Masks(masks)
{
}

void CDerivedObjectCreator::OpenAndSelect(ISelectable *selectable)
{
    selectable->DoubleClicked();
    CSelectableManager::Instance()->SetSelection(selectable->GetViewId(), selectable->GetSimulationId(),
                                                 {selectable});
}

qint64 CDerivedObjectCreator::CreateStreamline(bool interactive) const
{
    auto *streamline =
        new CStreamlineSelectable(m_Masks.streamline, m_Simulation.GetSimulationId(), m_nViewId, -1, true);
    if (interactive)
        OpenAndSelect(streamline);
    m_Simulation.RedrawAllViews();
    return streamline->GetSerial();
}

qint64 CDerivedObjectCreator::CreateISOSurface(bool interactive) const
{
    auto *iso = new CISOSurfaceSelectable(m_Masks.isoSurface, m_Simulation.GetSimulationId(), m_nViewId, -1, true);
    if (interactive) {
        iso->SetSubjectItems(m_Simulation.GetItemIdList(m_Masks.blockItemType));
        OpenAndSelect(iso);
        m_Simulation.RedrawAllViews();
    }
    return iso->GetSerial();
}

qint64 CDerivedObjectCreator::CreateExtremePoint(bool interactive) const
{
    CSelectableManager *selectables = CSelectableManager::Instance();
    const qint64 simulationId = m_Simulation.GetSimulationId();
    QVector<qint64> subjects;
    for (const ISelectable *selectable : selectables->GetSelectedSelectables(m_nViewId, simulationId, -1)) {
        const qint64 mask = selectable->GetMask();
        if (mask > 0 && (mask & m_Masks.extremeSubjects) == mask)
            subjects.append(selectable->GetSerial());
    }
    if (subjects.isEmpty() && interactive) {
        for (const ISelectable *block :
             selectables->GetSelectablesByMask(m_nViewId, simulationId, m_Masks.block, false))
            subjects.append(block->GetSerial());
    }
    auto *extreme = new CExtremePointSelectable(m_Masks.extremePoint, simulationId, m_nViewId, -1, true);
    extreme->SetSubjects(subjects);
    if (interactive)
        OpenAndSelect(extreme);
    m_Simulation.RedrawAllViews();
    return extreme->GetSerial();
}

qint64 CDerivedObjectCreator::CreateCoordinateSurface(bool interactive) const
{
    const qint64 simulationId = m_Simulation.GetSimulationId();
    auto *surface = new CCoordinateSurfaceSelectable(m_Masks.coordinateSurface, simulationId, m_nViewId, -1, true);
    if (!interactive)
        return surface->GetSerial();
    QVector<qint64> subjects;
    for (const ISelectable *selectable :
         CSelectableManager::Instance()->GetSelectedSelectables(m_nViewId, simulationId, -1)) {
        if (selectable != surface && CPlaneIntersector::OffersCut(selectable))
            subjects.append(selectable->GetSerial());
    }
    if (subjects.isEmpty())
        subjects = GetBlockMainSerials(m_Simulation, m_nViewId, m_Masks.blockItemType, m_Masks.block);
    surface->GetIntersector()->SetSubjects(subjects);
    surface->GetIntersector()->ResetPlane();
    OpenAndSelect(surface);
    m_Simulation.RedrawAllViews();
    return surface->GetSerial();
}

QVector<qint64> CDerivedObjectCreator::GetBlockMainSerials(const ISimulation &simulation, qint64 viewId,
                                                           qint64 blockItemType, qint64 blockCategory)
{
    QVector<qint64> serials;
    CSelectableManager *selectables = CSelectableManager::Instance();
    for (const qint64 id : simulation.GetItemIdList(blockItemType)) {
        for (const ISelectable *selectable :
             selectables->GetItemSelectables(viewId, simulation.GetSimulationId(), id, blockCategory)) {
            if (selectable->GetMask() == blockCategory) {
                serials.append(selectable->GetSerial());
                break;
            }
        }
    }
    return serials;
}

void CDerivedObjectCreator::CreateFaceSurfaces(ISimulation &simulation, qint64 viewId, qint64 mask,
                                               const QVector<SFaceSurface> &surfaces)
{
    const qint64 simulationId = simulation.GetSimulationId();
    QVector<ISelectable *> made;
    for (const SFaceSurface &entry : surfaces) {
        auto *surface = new CSurfaceSelectable(mask, simulationId, viewId, entry.itemId, entry.face, true);
        if (entry.start.i != -1) {
            surface->SetRangeStart(entry.start);
            surface->SetRangeEnd(entry.end);
        }
        if (const CItem *item = simulation.FindItem(entry.itemId, -1)) {
            if (ISelectable *main = item->GetMainSelectable(viewId))
                surface->SetParent(main, true);
        }
        surface->SetDisplayType(1, false);
        made.append(surface);
    }
    if (!made.isEmpty()) {
        CSelectableManager::Instance()->SetSelection(viewId, simulationId, made);
        made.last()->DoubleClicked();
    }
    CWidgetManager::Instance()->UpdateViews(viewId, false, true);
}

void CDerivedObjectCreator::DuplicateSelected(const ISimulation &simulation, qint64 viewId, qint64 mask)
{
    QVector<ISelectable *> clones;
    for (const ISelectable *selectable :
         CSelectableManager::Instance()->GetSelectedSelectables(viewId, simulation.GetSimulationId(), mask)) {
        if (selectable->GetMask() == mask)
            clones.append(selectable->Clone(viewId, selectable->GetItemId()));
    }
    if (clones.isEmpty())
        return;
    if (clones.size() == 1 && clones.first())
        OpenAndSelect(clones.first());
    CWidgetManager::Instance()->UpdateViews(viewId, false, true);
}
