/*
 * Keeps the column settings of a table item in step with the column ids its data sources carry,
 * and names the columns. The item and each source hold a fixed set of column properties, of which
 * only as many are visible as the longest id list needs. Changes to the sources or their ids end
 * in UpdateColumnProperties, which sets titles and visibility and has the table widgets rebuild
 * their headers. The cells themselves are filled by the widgets, which hear of changed ids through
 * DataSourceChanged.
 */
#include "analysis/framework/tables/CTableItem.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/items/CAnalyzeItemWidget.h"
#include "analysis/framework/tables/CTableItemWidget.h"

namespace
{
// The name counts from 0 while the shown title counts from 1: index 2 is the property "Column2"
// with the title "Column 3". The table widget reads the index back from this name, so the form has
// to stay the same.
QString ColumnName(qint64 index)
{
    return QString("Column%1").arg(index);
}

CDataProperty ColumnProperty(const QString &category, qint64 index, bool readOnly, const QString &placeHolder,
                             const QString &value)
{
    CDataProperty property(category, ColumnName(index), QString("Column %1").arg(index + 1), CDataProperty::LineEdit,
                           value);
    // The editors read a missing flag as read-only.
    property.SetBool("IsReadOnly", readOnly, true);
    property.SetString("PlaceHolder", placeHolder, "");
    property.SetInt("Validator", 0, -1);
    return property;
}
} // namespace

CTableItem::CTableItem(bool registerItem)
{
    Type = 0;
    SetSupportedDataFilterTypes({0, 1, 4, 6});
    // The class is named because a virtual call in a constructor does not reach overrides in
    // derived classes. The properties have to exist before the item is registered, as others can
    // find it from then on.
    CTableItem::BuildProperties();
    if (registerItem)
        CAnalyzeItemManager::Instance()->AddAnalyzeItem(this, -1);
}

// Makes each of the two widgets on first request and returns the same one while its slot is
// filled; an index other than 0 or 1 gives null.
CAnalyzeItemWidget *CTableItem::Widget(int index)
{
    if (index < 0 || index > 1)
        return nullptr;
    if (!m_Widgets[index])
        m_Widgets[index] = new CTableItemWidget(ItemId);
    return m_Widgets[index];
}

void CTableItem::BuildProperties()
{
    CAnalyzeItem::BuildProperties();
    for (qint64 c = 0; c < ColumnLimit; ++c) {
        SetProperty(ColumnProperty("Columns", c, false, "Default", ""));
        // All columns are made up front and hidden; UpdateColumnProperties shows those in use.
        SetPropertyVisible(ColumnName(c), false);
    }
    SetProperty(CDataProperty("Color", "BackgroundColor", "Background", CDataProperty::ColorChooser,
                              QColor(Qt::white).name()));
    SetProperty(CDataProperty("Color", "ForegroundColor", "Text", CDataProperty::ColorChooser,
                              QColor(Qt::black).name()));
    SetProperty(CDataProperty("Display", "Font", "Font", CDataProperty::FontChooser, ""));
    CDataProperty format("Display", "Format", "Format", CDataProperty::ComboBox, "0");
    format.SetStringList("PossibleValues", {"Concise", "Numerical", "Scientific"}, {});
    SetProperty(format);
    CDataProperty digits("Display", "Digits", "# Of Digits", CDataProperty::SpinBox, "5");
    digits.SetPoint("Range", QPoint(0, 10), QPoint());
    digits.SetString("SpecialValueText", "", "");
    digits.SetBool("IncludeSlider", false, true);
    SetProperty(digits);
    SetProperty(CDataProperty("Display", "AutoScrollToSelection", "AutoScroll", CDataProperty::CheckBox, "1"));
}

// Gives an empty string when the source has no id at the position, the id is NoValue or the filter
// is not found, so callers may ask for any position from 0 up.
QString CTableItem::SourceColumnTitle(const CDataSource &source, qint64 position) const
{
    const QVector<qint64> ids = source.ColumnData.value(0);
    const qint64 id = position < ids.size() ? ids.at(int(position)) : CDataProperty::NoValue;
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(source.FilterId);
    return filter && id != CDataProperty::NoValue ? filter->ColumnTitle(id) : QString();
}

// The column properties are added whether or not the base accepts the source; its answer is only
// passed on.
bool CTableItem::InitDataSourceProperties(CDataSource &source)
{
    const bool accepted = CAnalyzeItem::InitDataSourceProperties(source);
    for (qint64 d = 0; d < ColumnLimit; ++d) {
        source.SetProperty(ColumnProperty("Data", d, true, "Not Set", SourceColumnTitle(source, d)));
        source.SetPropertyVisible(ColumnName(d), false);
    }
    return accepted;
}

void CTableItem::DataSourcesChanged()
{
    UpdateColumnProperties();
}

// The longest id list decides: sources with 2 and 3 ids give 3 columns, and 0 is returned when
// there are no sources or no ids.
qint64 CTableItem::DataColumnCount() const
{
    qint64 count = 0;
    for (qint64 i = 0; i < DataSourceCount(); ++i)
        count = qMax<qint64>(count, DataSourceAt(i).ColumnData.value(0).size());
    return count;
}

// Takes the user's own title first, then the title from the first source that has a real id at
// this position and a living filter. Failing both, index 2 gives "Column 3".
QString CTableItem::ColumnHeader(qint64 index) const
{
    const QString user = GetPropertyString(ColumnName(index), "");
    if (!user.isEmpty())
        return user;
    for (qint64 i = 0; i < DataSourceCount(); ++i) {
        const QVector<qint64> ids = DataSourceAt(i).ColumnData.value(0);
        if (index < ids.size() && ids.at(int(index)) != CDataProperty::NoValue
            && CDataFilterManager::Instance()->FindDataFilter(DataSourceFilterId(i)))
            return SourceColumnTitle(DataSourceAt(i), index);
    }
    return QString("Column %1").arg(index + 1);
}

// Columns past the count are hidden rather than removed, so a title the user typed is still there
// when the column comes back. With sources of 2 and 3 ids, columns 0 to 2 are shown for both, and
// the first source has an empty title at column 2.
void CTableItem::UpdateColumnProperties()
{
    const qint64 count = DataColumnCount();
    for (qint64 c = 0; c < ColumnLimit; ++c) {
        SetPropertyVisible(ColumnName(c), c < count);
        for (qint64 i = 0; i < DataSourceCount(); ++i) {
            CDataSource *source = MutableDataSourceAt(i);
            source->SetPropertyString(ColumnName(c), SourceColumnTitle(*source, c));
            source->SetPropertyVisible(ColumnName(c), c < count);
        }
    }
    for (CAnalyzeItemWidget *widget : {m_Widgets[0].data(), m_Widgets[1].data()})
        if (auto *table = qobject_cast<CTableItemWidget *>(widget))
            table->RebuildColumnHeaders();
}

void CTableItem::DataSourcePropertyButtonPressed(qint64 index, const QString &property)
{
    if (index < 0 || index >= DataSourceCount())
        return;
    // The name is taken before the change, so that a name change is reported only if the new
    // columns altered it.
    const QString shown = DisplayName();
    if (property == "SelectData") {
        const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(DataSourceFilterId(index));
        const QVector<qint64> ids = ChooseCoordinates(filter, SelectsBothAxes(), "Select data coordinates", ItemId,
                                                      DataSourceAt(index).ColumnData.value(0));
        // An empty choice leaves the source as it is.
        if (ids.isEmpty())
            return;
        // The ids are stored first, because both the column properties and the refilled rows are
        // derived from them.
        MutableDataSourceAt(index)->SetColumnData(ids, 0);
        UpdateColumnProperties();
        for (CAnalyzeItemWidget *widget : {m_Widgets[0].data(), m_Widgets[1].data()})
            if (widget)
                widget->DataSourceChanged(index);
        if (DisplayName() != shown)
            CAnalyzeItemManager::Instance()->NotifyNameChanged(ItemId);
        return;
    }
    if (property != "UnifyData")
        return;
    const QVector<qint64> ids = DataSourceAt(index).ColumnData.value(0);
    CDataFilterManager *filters = CDataFilterManager::Instance();
    const CDataFilter *filter = filters->FindDataFilter(DataSourceFilterId(index));
    if (filter) {
        for (qint64 i = 0; i < DataSourceCount(); ++i) {
            const CDataFilter *other = filters->FindDataFilter(DataSourceFilterId(i));
            // Column ids are copied only between filters of the same type and the same simulation;
            // other sources keep their own columns.
            if (i != index && other && other->GetType() == filter->GetType()
                && other->SimulationId == filter->SimulationId)
            {
                MutableDataSourceAt(i)->SetColumnData(ids, 0);
                for (CAnalyzeItemWidget *widget : {m_Widgets[0].data(), m_Widgets[1].data()})
                    if (widget)
                        widget->DataSourceChanged(i);
            }
        }
    }
    // Once after the loop is enough, since this goes through all sources.
    UpdateColumnProperties();
    if (DisplayName() != shown)
        CAnalyzeItemManager::Instance()->NotifyNameChanged(ItemId);
}

namespace
{
// Runs while static objects are initialised, so type 0 gets its maker without a call from
// elsewhere. The maker passes true because CreateAnalyzeItem has to return a registered item.
const bool kCreatorSet = [] {
    CAnalyzeItemManager::SetCreator(0, [] { return new CTableItem(true); });
    return true;
}();
} // namespace
