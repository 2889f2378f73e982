#include "analysis/forces/CSurfaceIntegralTableItem.h"

#include "analysis/forces/ISubjectFilter.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

namespace
{
const CSelectable *FindShown(qint64 viewId, qint64 simulationId, qint64 serial)
{
    return dynamic_cast<const CSelectable *>(CSelectableManager::Instance()->FindSelectable(viewId, simulationId,
                                                                                           serial));
}
} // namespace

CSurfaceIntegralTableItem::CSurfaceIntegralTableItem() : CTableItem(false)
{
    SetSupportedDataFilterTypes({});
}

void CSurfaceIntegralTableItem::Register()
{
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
    source.SetColumnData(filter ? filter->ColumnIds() : QVector<qint64>(), 0);
    source.GetProperty("SelectData").SetBool("IsHiddenData", true, false);
    source.GetProperty("UnifyData").SetBool("IsHiddenData", true, false);
    for (qint64 c = 0; c < ColumnLimit; ++c)
        source.GetProperty(QString("Column%1").arg(c)).SetBool("IsHiddenData", true, false);
    return result;
}

QVector<qint64> CSurfaceIntegralTableItem::AcceptedSelectables(const QMimeData *data) const
{
    SSelectableDragRecord record;
    if (!SSelectableDragRecord::Read(data, record) || record.marker != -1 || record.itemIds.isEmpty())
        return {};
    QVector<qint64> accepted;
    for (qint64 serial : qAsConst(record.serials)) {
        const CSelectable *selectable = FindShown(record.viewId, record.simulationId, serial);
        if (selectable && Accepts(*selectable))
            accepted.append(serial);
    }
    return accepted;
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
        const CSelectable *selectable = FindShown(-1, -1, serial);
        if (!selectable || !Accepts(*selectable))
            continue;
        const qint64 simulationId = selectable->GetSimulationId();
        const qint64 viewId = selectable->GetViewId();
        CDataFilter *filter = nullptr;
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
            if (ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId))
                simulation->InitForceFilter(filter);
        }
        if (auto *subjects = dynamic_cast<ISubjectFilter *>(filter))
            subjects->AddSubject(selectable->GetSerial());
        if (!touched.contains(filter))
            touched.append(filter);
    }
    for (CDataFilter *filter : qAsConst(touched))
        if (auto *subjects = dynamic_cast<ISubjectFilter *>(filter))
            subjects->Resample();
}
