/*
 * Builds the property set of a scatter item, picks the column ids its data sources plot and tells
 * its widgets when they change. The ids sit in list 0 of a source's ColumnData, position 0 for X
 * and 1 for Y. The source's "X" and "Y" properties hold only titles derived from those ids, so
 * each change of ids here is followed by UpdateAxisTitles and then RedrawSource. A creator
 * registered during static initialization lets the item manager make the chart by its type.
 */
#include "analysis/framework/charts/CScatter2DItem.h"

#include "analysis/framework/charts/CScatter2DWidget.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/items/CAnalyzeItemWidget.h"
#include "analysis/framework/tables/CWorkTableItem.h"
#include "foundation/NameLists.h"
#include "foundation/pack/PropertyBuilders.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"

#include <cmath>

namespace
{
constexpr qint64 kSolutionFilter = 7;
constexpr qint64 kPlaneFilter = 1;
const QStringList kFormats = {"Concise", "Numerical", "Scientific"};

// Gives an empty string when the filter can't be found or the source has fewer ids than position +
// 1, so it can be called on a source whose ids are not set.
QString TitleOf(const CDataSource &source, int position)
{
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(source.FilterId);
    const QVector<qint64> ids = source.ColumnData.value(0);
    return filter && position < ids.size() ? filter->ColumnTitle(ids.at(position)) : QString();
}

// The axis letter becomes part of each key: "X" yields "XMin", "XMax", "XFormat", "XDigits",
// "NormalizeX", "LockX" and "FlipX" under "X Axis". The chart looks settings up by key, so a
// renamed key has to change there too.
void AddAxis(CDataPropertyPack &pack, const QString &axis, const QString &format)
{
    const QString category = QString("%1 Axis").arg(axis);
    pack.SetProperty(MakeLineEditProperty(category, axis + "Min", axis + "[min]", false, "", "0", 2));
    pack.SetProperty(MakeLineEditProperty(category, axis + "Max", axis + "[max]", false, "", "1", 2));
    pack.SetProperty(MakeComboBoxProperty(category, axis + "Format", "Format", kFormats, format));
    pack.SetProperty(MakeSpinBoxProperty(category, axis + "Digits", "# Of Digits", QPoint(0, 10), "", "3", false));
    pack.SetProperty(CDataProperty(category, "Normalize" + axis, "Normalize Values", CDataProperty::CheckBox, "0"));
    pack.SetProperty(CDataProperty(category, "Lock" + axis, "Lock Range", CDataProperty::CheckBox, "0"));
    pack.SetProperty(CDataProperty(category, "Flip" + axis, "Flip Direction", CDataProperty::CheckBox, "0"));
}
} // namespace

CScatter2DItem::CScatter2DItem(bool registerItem)
{
    Type = ItemType;
    SetSupportedDataFilterTypes({0, 1, 4, 6, 7});
    BuildProperties();
    // Registration comes last, so the manager receives an item whose type, filter types and
    // properties are already set. With false the item stays out of the manager.
    if (registerItem)
        CAnalyzeItemManager::Instance()->AddAnalyzeItem(this, -1);
}

// Called from the constructor, where virtual dispatch stops at this class: an override in a
// derived class would not run at that point.
void CScatter2DItem::BuildProperties()
{
    CAnalyzeItem::BuildProperties();
    for (const char *key : {"Title", "XLabel", "YLabel"}) {
        // The first letter of the key supplies the axis name, so "XLabel" is shown as "X Label".
        const QString text = QString(key) == "Title" ? "Title" : QString("%1 Label").arg(key[0]);
        SetProperty(MakeLineEditProperty("Labels", key, text, false, "Default", "", 0));
    }
    AddAxis(*this, "X", "0");
    AddAxis(*this, "Y", "");
    SetProperty(MakeComboBoxProperty("Display", "Theme", "Theme", ChartThemeNames(), ""));
    SetProperty(CDataProperty("Display", "SelectColor", "Selection Color", CDataProperty::ColorChooser,
                              QColor(Qt::red).name()));
}

CAnalyzeItemWidget *CScatter2DItem::Widget(int index)
{
    if (index < 0 || index > 1)
        return nullptr;
    // Each slot is filled on first request and the same widget is returned afterwards; an index
    // other than 0 or 1 gives null.
    if (!m_Widgets[index])
        m_Widgets[index] = new CScatter2DWidget(ItemId);
    return m_Widgets[index];
}

QVector<qint64> CScatter2DItem::DefaultDataIds(const CDataFilter *filter, const ISelectable *selectable) const
{
    QVector<qint64> ids = CAnalyzeItem::DefaultDataIds(filter, selectable);
    // Without a filter, or with one of type 0, the base's ids are the whole answer.
    if (!filter || filter->GetType() == 0)
        return ids;
    if (filter->GetType() == kSolutionFilter) {
        ids.append(-18);
    } else if (filter->GetType() == kPlaneFilter) {
        // -5 stands when the selectable is not a coordinate surface or has no intersector.
        qint64 axis = -5;
        const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(selectable);
        if (surface && surface->GetIntersector()) {
            const DVector3D normal = surface->GetIntersector()->GetNormal();
            const double magnitudes[3] = {std::abs(normal.x), std::abs(normal.y), std::abs(normal.z)};
            // Finds the smallest normal component, the lower index winning ties, and maps x, y, z
            // to -5, -6, -7. A normal of (0.8, 0.6, 0) first picks y, as 0.8 > 0.6, then z, as 0.6
            // > 0, giving -7; (0, 0, 1) keeps x and gives -5.
            int chosen = magnitudes[0] > magnitudes[1] ? 1 : 0;
            if (magnitudes[chosen] > magnitudes[2])
                chosen = 2;
            axis = -5 - chosen;
        }
        ids.append(axis);
    }
    const auto *shown = dynamic_cast<const CSelectable *>(selectable);
    // The scalar variable is added only if the selectable is not in geometric color, has a
    // variable set (not -1) and the filter offers that column.
    if (shown && !shown->GetGeometricColor() && shown->GetScalarVariable() != -1
        && filter->DataColumnIds().contains(shown->GetScalarVariable()))
        ids.append(shown->GetScalarVariable());
    return ids;
}

bool CScatter2DItem::InitDataSourceProperties(CDataSource &source)
{
    // The base runs first and its verdict is returned at the end; the properties below are set
    // even when it is false.
    const bool accepted = CAnalyzeItem::InitDataSourceProperties(source);
    CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(source.FilterId);
    source.SetProperty(MakeLineEditProperty("Data", "X", "X Coordinate", true, "Not Set", TitleOf(source, 0), 0));
    source.SetProperty(MakeLineEditProperty("Data", "Y", "Y Coordinate", true, "Not Set", TitleOf(source, 1), 0));
    source.SetPropertyBool("IsVisible", true);
    if (filter && filter->ShowsInView()) {
        // Color and visibility are written to the filter itself, not to the source, so whatever
        // else uses this filter sees them as well.
        filter->SetPropertyString("Color", QColor(0, 170, 255).name());
        filter->SetPropertyBool("IsVisible", true);
    }
    source.SetProperty(MakeSpinBoxProperty("Display", "MarkerSize", "Marker Size", QPoint(1, 100), "", "7", false));
    return accepted;
}

// Reads the ids from the source, so it must run after SetColumnData.
void CScatter2DItem::UpdateAxisTitles(CDataSource &source) const
{
    source.SetPropertyString("X", TitleOf(source, 0));
    source.SetPropertyString("Y", TitleOf(source, 1));
}

void CScatter2DItem::RedrawSource(qint64 index)
{
    // A widget that was never requested is a null slot and is skipped.
    for (CAnalyzeItemWidget *widget : {m_Widgets[0].data(), m_Widgets[1].data()})
        if (widget)
            widget->DataSourceChanged(index);
}

void CScatter2DItem::DataSourcePropertyButtonPressed(qint64 index, const QString &property)
{
    if (index < 0 || index >= DataSourceCount())
        return;
    if (property == "SelectData") {
        const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(DataSourceFilterId(index));
        const QVector<qint64> ids = ChooseCoordinates(filter, SelectsBothAxes(), "Select data coordinates", ItemId,
                                                      DataSourceAt(index).ColumnData.value(0));
        // An empty choice leaves the source, its titles and the widgets untouched.
        if (ids.isEmpty())
            return;
        // The name is taken before the ids change, so that the comparison below can tell whether
        // the new columns altered it; listeners hear of a rename only then.
        const QString shown = DisplayName();
        CDataSource *source = MutableDataSourceAt(index);
        source->SetColumnData(ids, 0);
        UpdateAxisTitles(*source);
        RedrawSource(index);
        if (DisplayName() != shown)
            CAnalyzeItemManager::Instance()->NotifyNameChanged(ItemId);
        EmitDataSourceDataIdChanged(index);
        return;
    }
    if (property != "UnifyData")
        return;
    CDataFilterManager *filters = CDataFilterManager::Instance();
    const CDataFilter *filter = filters->FindDataFilter(DataSourceFilterId(index));
    if (!filter)
        return;
    const QVector<qint64> ids = DataSourceAt(index).ColumnData.value(0);
    for (qint64 i = 0; i < DataSourceCount(); ++i) {
        const CDataFilter *other = filters->FindDataFilter(DataSourceFilterId(i));
        // The ids are carried over only to sources whose filter has the same type and the same
        // SimulationId; the source whose button was pressed already has them.
        if (i == index || !other || other->GetType() != filter->GetType()
            || other->SimulationId != filter->SimulationId)
            continue;
        CDataSource *source = MutableDataSourceAt(i);
        source->SetColumnData(ids, 0);
        UpdateAxisTitles(*source);
        RedrawSource(i);
    }
}

void CScatter2DItem::DataSourcePropertyParameterChanged(CDataSource *source, const QString &property,
                                                        const QString &parameter)
{
    if (IndexOfDataSource(source) != -1)
        CAnalyzeItem::DataSourcePropertyParameterChanged(source, property, parameter);
}

namespace
{
// A new chart comes with the work table that mirrors it.
const bool kCreatorSet = [] {
    CAnalyzeItemManager::SetCreator(CScatter2DItem::ItemType, []() -> CAnalyzeItem * {
        auto *chart = new CScatter2DItem(true);
        // The chart's constructor has already registered it when the table receives its id.
        new CWorkTableItem(chart->GetId());
        return chart;
    });
    return true;
}();
} // namespace
