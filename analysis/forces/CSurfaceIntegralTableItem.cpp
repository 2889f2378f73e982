/*
 * Turns dropped surfaces into table sources, with one filter for each pair of simulation and view.
 * AddDataFromSelectables() searches the filters of the present sources, asks the subclass's
 * MakeFilter() for a new one when none fits, adds the subjects and re-samples at the end. The
 * subclass's Accepts() decides both whether a drop is possible and which serials are added.
 * Subclass constructors set Type and then call Register().
 */
#include "analysis/forces/CSurfaceIntegralTableItem.h"

#include "analysis/forces/ISubjectFilter.h"
#include "analysis/forces/SurfaceDrops.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "selection/selectables/CSelectable.h"

CSurfaceIntegralTableItem::CSurfaceIntegralTableItem() : CTableItem(false)
{
    SetSupportedDataFilterTypes({});
}

void CSurfaceIntegralTableItem::Register()
{
    // The properties are built before the manager receives the item. Both steps wait for the
    // subclass's constructor, as Type is not set earlier.
    BuildProperties();
    CAnalyzeItemManager::Instance()->AddAnalyzeItem(this, -1);
}

void CSurfaceIntegralTableItem::BuildProperties()
{
    CTableItem::BuildProperties();
    for (qint64 c = 0; c < ColumnLimit; ++c)
        GetProperty(QString("Column%1").arg(c)).SetBool("IsHiddenData", true, false);
}

bool CSurfaceIntegralTableItem::InitDataSourceProperties(CDataSource &source)
{
    const bool result = CTableItem::InitDataSourceProperties(source);
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(source.FilterId);
    // The filter dictates the columns, so the properties for choosing them by hand are hidden
    // below. If the filter is gone, the source gets an empty column list.
    source.SetColumnData(filter ? filter->ColumnIds() : QVector<qint64>(), 0);
    source.GetProperty("SelectData").SetBool("IsHiddenData", true, false);
    source.GetProperty("UnifyData").SetBool("IsHiddenData", true, false);
    for (qint64 c = 0; c < ColumnLimit; ++c)
        source.GetProperty(QString("Column%1").arg(c)).SetBool("IsHiddenData", true, false);
    return result;
}

QVector<qint64> CSurfaceIntegralTableItem::AcceptedSelectables(const QMimeData *data) const
{
    return AcceptedDroppedSurfaces(data, [this](const CSelectable &selectable) { return Accepts(selectable); });
}

bool CSurfaceIntegralTableItem::CanDropMimeData(const QMimeData *data) const
{
    return !AcceptedSelectables(data).isEmpty();
}

void CSurfaceIntegralTableItem::AddDataFromSelectables(const QVector<qint64> &serials, int)
{
    if (serials.isEmpty())
        return;
    // The filters of the sources, once each; sources whose filter is gone
    // are passed over.
    QVector<CDataFilter *> known;
    for (qint64 i = 0; i < DataSourceCount(); ++i) {
        CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(DataSourceFilterId(i));
        if (filter && !known.contains(filter))
            known.append(filter);
    }
    QVector<CDataFilter *> touched;
    for (qint64 serial : serials) {
        const CSelectable *selectable = FindShownSelectable(-1, -1, serial);
        if (!selectable || !Accepts(*selectable))
            continue;
        const qint64 simulationId = selectable->GetSimulationId();
        const qint64 viewId = selectable->GetViewId();
        CDataFilter *filter = nullptr;
        // A filter made for an earlier serial is found here too, as it joins the known ones: two
        // surfaces of one view dropped on an empty table share one filter with two subjects.
        for (CDataFilter *candidate : qAsConst(known))
            if (candidate->SimulationId == simulationId && candidate->ViewId == viewId) {
                filter = candidate;
                break;
            }
        if (!filter) {
            filter = MakeFilter(simulationId, viewId);
            CDataSource source(ItemId, filter->FilterId);
            source.SetColumnData(filter->ColumnIds(), 0);
            AddDataSource(source);
            known.append(filter);
            // The new filter has no subjects yet, so a re-sampling set off by the simulation's
            // settings has nothing to integrate.
            if (ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId))
                simulation->InitForceFilter(filter);
        }
        // Candidates are matched by simulation and view, not by type; a filter that does not take
        // subjects yields null and is passed over.
        if (auto *subjects = dynamic_cast<ISubjectFilter *>(filter))
            subjects->AddSubject(selectable->GetSerial());
        if (!touched.contains(filter))
            touched.append(filter);
    }
    // Re-sampling waits until all serials are added, so ten surfaces of one view cost one pass and
    // not ten.
    for (CDataFilter *filter : qAsConst(touched))
        if (auto *subjects = dynamic_cast<ISubjectFilter *>(filter))
            subjects->Resample();
}
