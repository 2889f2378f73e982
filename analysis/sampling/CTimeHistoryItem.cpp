/*
 * Turns a dropped or selected object into a plot of its values over time, presented by up to two
 * widgets. AcceptedSelectables decides what may be dropped, both while CanDropMimeData is asked
 * and again at the drop itself. The accepted serials then go to AddDataFromSelectables, which
 * swaps any earlier data source for a new CTimeHistoryDataFilter on the first of them and renames
 * the item. The remaining methods set up the plot's properties and adjust those of its data
 * source.
 */
#include "analysis/sampling/CTimeHistoryItem.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/tables/CWorkTableItem.h"
#include "analysis/sampling/CTimeHistoryDataFilter.h"
#include "analysis/sampling/CTimeHistoryWidget.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "foundation/NameLists.h"
#include "foundation/pack/PropertyBuilders.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CSelectable.h"

namespace
{
// The initialiser of this constant does the registration, so the creator is installed during
// static initialisation without an explicit call.
const bool kCreatorInstalled = [] {
    // A new time history comes with the work table that mirrors it.
    CAnalyzeItemManager::SetCreator(CTimeHistoryItem::kType, []() -> CAnalyzeItem * {
        auto *item = new CTimeHistoryItem(true);
        new CWorkTableItem(item->GetId());
        return item;
    });
    return true;
}();

const QStringList kFormats = {"Concise", "Numerical", "Scientific"};
const QStringList kThemes = {"Light",         "Cerulean blue", "Dark",     "Sand brown",
                             "Natural color", "High contrast", "Icy blue", "Qt"};

CDataProperty Line(const QString &category, const QString &name, const QString &text, const QString &placeHolder,
                   const QString &value, qint64 validator)
{
    return MakeLineEditProperty(category, name, text, false, placeHolder, value, validator);
}

CDataProperty Check(const QString &category, const QString &name, const QString &text, const QString &value)
{
    return CDataProperty(category, name, text, CDataProperty::CheckBox, value);
}

// An empty result means the module was not found; AddDataFromSelectables then leaves the category
// out of the item's name.
QString CategoryName(const ISimulation &simulation, const ISelectable &selectable)
{
    const IModuleInterface *module = FindModuleByType(GetModuleRegistry(), simulation.GetModuleType());
    return module ? module->GetCategoryName(selectable.GetMask()) : QString();
}
} // namespace

// The properties are built before the item is handed to the manager, so it is registered with them
// in place. With registerItem false the item is not added to the manager here.
CTimeHistoryItem::CTimeHistoryItem(bool registerItem)
{
    (void)kCreatorInstalled;
    Type = kType;
    SetSupportedDataFilterTypes({CTimeHistoryDataFilter::kType});
    BuildProperties();
    if (registerItem)
        CAnalyzeItemManager::Instance()->AddAnalyzeItem(this, -1);
}

void CTimeHistoryItem::BuildProperties()
{
    CAnalyzeItem::BuildProperties();
    SetProperty(Line("Labels", "Title", "Title", "Time History", "", 0));
    SetProperty(Line("Labels", "XLabel", "X Label", "Physical Time", "", 0));
    SetProperty(Line("Labels", "YLabel", "Y Label", "Value", "", 0));
    // Property names start with the axis except for the lock: X gives XMin, XMax, XFormat and
    // XDigits, but LockX.
    for (const QString &axis : {QString("X"), QString("Y")}) {
        const QString category = QString("%1 Axis").arg(axis);
        SetProperty(Line(category, axis + "Min", QString("%1[min]").arg(axis), "", "0", 2));
        SetProperty(Line(category, axis + "Max", QString("%1[max]").arg(axis), "", "1", 2));
        SetProperty(MakeComboBoxProperty(category, axis + "Format", "Format", kFormats, "0"));
        SetProperty(MakeSpinBoxProperty(category, axis + "Digits", "# Of Digits", QPoint(0, 10), "", "3", false));
        SetProperty(Check(category, "Lock" + axis, "Lock Range", "0"));
    }
    SetProperty(MakeComboBoxProperty("Display", "Theme", "Theme", kThemes, ""));
    SetProperty(Check("Display", "ShowLegend", "Show Legend", "1"));
    SetProperty(Check("Display", "ShowGrid", "Show Grid", "1"));
    SetProperty(MakeSpinBoxProperty("Display", "LineWidth", "Line Width", QPoint(1, 10), "", "2", false));
}

// Each of the two slots gets its widget on first request and returns the same one afterwards. Both
// widgets refer to this item by its id. Any other index gives nullptr.
CAnalyzeItemWidget *CTimeHistoryItem::Widget(int index)
{
    if (index < 0 || index > 1)
        return nullptr;
    if (!m_Widgets[index])
        m_Widgets[index] = new CTimeHistoryWidget(ItemId, nullptr);
    return m_Widgets[index];
}

// Filters the dragged serials down to those that can be plotted over time, keeping their order.
// That order matters, because AddDataFromSelectables uses only the first. Data that is not a
// selectable record, or whose marker is not -1, gives an empty list.
QVector<qint64> CTimeHistoryItem::AcceptedSelectables(const QMimeData *data) const
{
    SSelectableDragRecord record;
    if (!SSelectableDragRecord::Read(data, record) || record.marker != -1)
        return {};
    QVector<qint64> accepted;
    for (qint64 serial : qAsConst(record.serials)) {
        const ISelectable *selectable =
            CSelectableManager::Instance()->FindSelectable(record.viewId, record.simulationId, serial);
        const ISimulation *simulation =
            selectable ? CSimulationManager::Instance()->FindSimulation(selectable->GetSimulationId()) : nullptr;
        // A history needs at least two time steps. This also drops serials whose selectable or
        // simulation can no longer be found.
        if (!simulation || simulation->GetTimeCount() <= 1)
            continue;
        // Frisa zones cannot be sampled over time.
        if (simulation->GetModuleType() == 0 && (selectable->GetMask() & 128))
            continue;
        // A coordinate surface is judged by its cuts, since the filter locates and samples points
        // there; anything else must have at least one drawable.
        if (const auto *plane = dynamic_cast<const CCoordinateSurfaceSelectable *>(selectable)) {
            if (!plane->GetIntersector() || plane->GetIntersector()->GetCutCount() < 1)
                continue;
        } else if (selectable->GetDrawables(false).isEmpty()) {
            continue;
        }
        accepted.append(serial);
    }
    return accepted;
}

bool CTimeHistoryItem::CanDropMimeData(const QMimeData *data) const
{
    return !AcceptedSelectables(data).isEmpty();
}

void CTimeHistoryItem::DropMimeData(const QMimeData *data)
{
    const QVector<qint64> accepted = AcceptedSelectables(data);
    if (!accepted.isEmpty())
        AddDataFromSelectables(accepted, CTimeHistoryDataFilter::kType);
}

// Plots the first serial only and ignores the filter type in the second parameter. The selectable
// and its time steps are checked before the old sources are removed, so a rejected call leaves the
// current plot as it was.
void CTimeHistoryItem::AddDataFromSelectables(const QVector<qint64> &serials, int)
{
    if (serials.isEmpty())
        return;
    const ISelectable *selectable = CSelectableManager::Instance()->FindSelectable(-1, -1, serials.first());
    ISimulation *simulation =
        selectable ? CSimulationManager::Instance()->FindSimulation(selectable->GetSimulationId()) : nullptr;
    if (!simulation)
        return;
    if (simulation->GetTimeCount() <= 1) {
        IPromptService::Instance().Warning(nullptr, "Time History Plot",
                                           "This simulation does not have transient data.\n"
                                           "Time History Plot requires multiple time steps.");
        return;
    }
    // Releasing the old filter must not take the item with it.
    CDataFilterManager *filters = CDataFilterManager::Instance();
    disconnect(filters, &CDataFilterManager::SignalDataFilterDeleted, this, &CAnalyzeItem::SlotDataFilterDeleted);
    // Removing entry 0 shifts the rest down, so the loop empties the list without an index.
    while (DataSourceCount() > 0)
        RemoveDataSource(0);
    // Connected again before the new filter exists, so that its later deletion reaches the item.
    connect(filters, &CDataFilterManager::SignalDataFilterDeleted, this, &CAnalyzeItem::SlotDataFilterDeleted);

    auto *filter = new CTimeHistoryDataFilter(selectable->GetSerial(), true);
    CDataSource source(-1, -1);
    source.FilterId = filter->FilterId;
    QVector<qint64> ids = filter->ColumnIds();
    // The type column is dropped from the end of the list so that it is not handed to the source
    // as a data column.
    if (!ids.isEmpty() && ids.last() == CDataFilter::TypeColumn)
        ids.removeLast();
    source.SetColumnData(ids, 0);
    AddDataSource(source);

    // Only a CSelectable supplies column text; for other kinds the name part stays empty.
    const auto *shown = dynamic_cast<const CSelectable *>(selectable);
    const QString name = shown ? shown->GetColumnText(0) : QString();
    const QString category = CategoryName(*simulation, *selectable);
    // For a selectable named Inlet this gives "Time History - Inlet", with " - " and the category
    // appended when there is one.
    SetName(category.isEmpty() ? QString("Time History - %1").arg(name)
                               : QString("Time History - %1 - %2").arg(name, category));
    simulation->RedrawAllViews();
}

// The base class sets the source up first, and the changes here are made on top of that. A source
// whose filter is not a time-history filter keeps the base setup, and the base result is returned
// either way.
bool CTimeHistoryItem::InitDataSourceProperties(CDataSource &source)
{
    const bool result = CAnalyzeItem::InitDataSourceProperties(source);
    auto *filter = dynamic_cast<CTimeHistoryDataFilter *>(CDataFilterManager::Instance()->FindDataFilter(
        source.FilterId));
    if (!filter)
        return result;
    for (const char *name : {"Name", "SelectData", "UnifyData"})
        source.GetProperty(name).SetBool("IsHiddenData", true, false);
    // The colour is stored as text; name() turns these components into "#00aaff".
    filter->SetPropertyString("Color", QColor(0, 170, 255).name());
    filter->SetPropertyBool("IsVisible", true);
    return result;
}

// Changes from a source that is not in this item's list are ignored.
void CTimeHistoryItem::DataSourcePropertyParameterChanged(CDataSource *source, const QString &property,
                                                          const QString &parameter)
{
    if (IndexOfDataSource(source) >= 0)
        CAnalyzeItem::DataSourcePropertyParameterChanged(source, property, parameter);
}
