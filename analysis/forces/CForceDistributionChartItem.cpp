/*
 * Turns dropped surfaces into curves: for a surface it makes a filter, lets the simulation
 * initialise it, ties it to the chart through a data source and resamples it. Data ids and force
 * variables come from filters already in the chart where simulation and view match; otherwise the
 * user is asked for the data ids. The drop test relies on the accepted list, and the drop itself
 * checks the surfaces again.
 */
#include "analysis/forces/CForceDistributionChartItem.h"

#include "analysis/forces/CForceDistributionDataFilter.h"
#include "analysis/forces/SurfaceDrops.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/tables/CWorkTableItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "selection/selectables/CSelectable.h"

namespace
{
// A new chart comes with the work table that mirrors it.
const bool kCreatorInstalled = [] {
    CAnalyzeItemManager::SetCreator(CForceDistributionChartItem::kType, []() -> CAnalyzeItem * {
        auto *chart = new CForceDistributionChartItem;
        // The table takes the chart's id, so the chart has to exist first.
        new CWorkTableItem(chart->GetId());
        return chart;
    });
    return true;
}();

// The data ids and force variables a filter of a simulation and view was
// made with, which later surfaces of that simulation and view reuse.
struct SRecordedSettings
{
    qint64 simulationId = -1;
    qint64 viewId = -1;
    QVector<qint64> dataIds;
    QVector<qint64> forceVariables;
};
} // namespace

CForceDistributionChartItem::CForceDistributionChartItem() : CScatter2DItem(false)
{
    (void)kCreatorInstalled;
    Type = kType;
    SetSupportedDataFilterTypes({});
    CAnalyzeItemManager::Instance()->AddAnalyzeItem(this, -1);
}

QVector<qint64> CForceDistributionChartItem::AcceptedSelectables(const QMimeData *data) const
{
    return AcceptedDroppedSurfaces(data,
                                   [](const CSelectable &selectable) { return selectable.GetCanIntegrateForce(); });
}

bool CForceDistributionChartItem::CanDropMimeData(const QMimeData *data) const
{
    return !AcceptedSelectables(data).isEmpty();
}

void CForceDistributionChartItem::AddDataFromSelectables(const QVector<qint64> &serials, int)
{
    if (serials.isEmpty())
        return;
    QVector<SRecordedSettings> recorded;
    QVector<qint64> seen;
    for (qint64 i = 0; i < DataSourceCount(); ++i) {
        const qint64 filterId = DataSourceFilterId(i);
        const auto *filter = dynamic_cast<const CForceDistributionDataFilter *>(
            CDataFilterManager::Instance()->FindDataFilter(filterId));
        // Several data sources can share a filter; it is recorded once, with the data ids of its
        // first source.
        if (seen.contains(filterId) || !filter)
            continue;
        seen.append(filterId);
        recorded.append({filter->SimulationId, filter->ViewId, DataSourceAt(i).ColumnData.value(0),
                         filter->ForceVariables()});
    }
    QVector<CForceDistributionDataFilter *> created;
    for (qint64 serial : serials) {
        const CSelectable *selectable = FindShownSelectable(-1, -1, serial);
        if (!selectable || !selectable->GetCanIntegrateForce())
            continue;
        const qint64 simulationId = selectable->GetSimulationId();
        const qint64 viewId = selectable->GetViewId();
        QVector<qint64> dataIds;
        QVector<qint64> variables;
        // Searched from the end so that the newest settings win. In a drop of two surfaces of one
        // new simulation and view, the first asks and appends its choice, and the second finds it
        // here without asking.
        for (int r = recorded.size() - 1; r >= 0; --r)
            if (recorded.at(r).simulationId == simulationId && recorded.at(r).viewId == viewId) {
                dataIds = recorded.at(r).dataIds;
                variables = recorded.at(r).forceVariables;
                break;
            }
        auto *filter = new CForceDistributionDataFilter(simulationId, viewId, true);
        if (dataIds.isEmpty()) {
            dataIds = ChooseCoordinates(filter, true, "Select data coordinates", ItemId, {});
            if (dataIds.isEmpty()) {
                // An empty choice skips this surface alone. The filter was registered when it was
                // made, so it is deleted through the manager.
                CDataFilterManager::Instance()->DeleteDataFilter(filter->FilterId);
                continue;
            }
            recorded.append({simulationId, viewId, dataIds, {}});
        }
        if (ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId))
            simulation->InitForceFilter(filter);
        // Comes after InitForceFilter so that reused variables have the last word. An entry
        // recorded during this drop has none and leaves the filter as initialised.
        if (!variables.isEmpty())
            filter->SetForceVariables(variables);
        CDataSource source(ItemId, filter->FilterId);
        source.SetColumnData(dataIds, 0);
        AddDataSource(source);
        filter->AddSubject(selectable->GetSerial());
        filter->SetPropertyString("Name",
                                  QString("%1 %2").arg(selectable->GetColumnText(0), selectable->GetColumnText(1)));
        created.append(filter);
    }
    // Waits until the loop is done, when the new filters have their variables, source and subject.
    for (CForceDistributionDataFilter *filter : qAsConst(created)) {
        filter->Resample();
        filter->UpdateBoundaryDisplay();
    }
}
