/*
 * Keeps the data sources of one analysis item and carries news between them, the data filters and
 * up to two widgets. A source names its filter by id; AddDataSource takes a use of that filter,
 * and RemoveDataSource and the destructor give it back. Adding and removing tell the widgets
 * before the count signal goes out. Filter events arrive in the slots with a filter id, which
 * IndexesOfDataFilter turns into source indexes for the widgets. The two sync methods copy sources
 * or columns from another item, matched by filter id.
 */
#include "analysis/framework/items/CAnalyzeItem.h"

#include "analysis/framework/IdentityKey.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/items/CAnalyzeItemWidget.h"
#include "core/preferences/CPreferences.h"
#include "foundation/IPromptService.h"
#include "foundation/NameLists.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/PropertyBuilders.h"
#include "view/colormaps/SColormapSettings.h"

#include <QDataStream>
#include <QRandomGenerator64>

namespace
{
// Colormap positions of the sources in the order they are added.
const double kSourcePositions[] = {0, 1, 0.5, 0.25, 0.75, 0.125, 0.875, 0.375, 0.625};

// The nine positions repeat: the source added when nine are present gets position 0 again, like
// the first.
QColor SourceColor(qint64 count)
{
    SColormapSettings colormap;
    colormap.Init();
    colormap.preset = qint32(CPreferences::Instance().Cached.DefaultColormap);
    return colormap.ColorAt(kSourcePositions[count % 9]);
}

CDataFilter *FilterOf(qint64 id)
{
    return CDataFilterManager::Instance()->FindDataFilter(id);
}
} // namespace

CAnalyzeItem::CAnalyzeItem()
{
    TextModeFlag = true;
    // Scales 32 random bits to the range 0 to 2147483646; 0x80000000, for example, becomes
    // 1073741823. The mask keeps the product within 64 bits.
    IdentityNumber = qint64((quint64(QRandomGenerator64::global()->generate() & 0xffffffffu) * 2147483647u) >> 32);
}

CAnalyzeItem::~CAnalyzeItem()
{
    for (int w = 0; w < 2; ++w) {
        if (CAnalyzeItemWidget *widget = m_Widgets[w]) {
            // Detached first, so a parent's destruction cannot reach it, and deleted later, so an
            // event the widget is still handling can finish.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        m_Widgets[w] = nullptr;
        m_Refreshed[w] = false;
    }
    // The ids are copied and the list emptied before any filter is released, so code set off by
    // ReleaseUse finds no sources here. A filter named by two sources is released twice, as
    // AddDataSource takes a use per source.
    QVector<qint64> filterIds;
    for (const CDataSource &source : qAsConst(m_Sources))
        filterIds.append(source.FilterId);
    m_Sources.clear();
    for (qint64 id : qAsConst(filterIds))
        if (CDataFilter *filter = FilterOf(id))
            filter->ReleaseUse();
}

void CAnalyzeItem::BuildProperties()
{
    CDataProperty name = MakeLineEditProperty("", "Name", "Name", false, "Default", "", CDataProperty::NoValue);
    name.SetBool("IsHiddenData", true, false);
    SetProperty(name);
}

void CAnalyzeItem::SetId(qint64 id)
{
    ItemId = id;
    for (CDataSource &source : m_Sources)
        source.OwnerItemId = id;
}

QByteArray CAnalyzeItem::IdentityKey() const
{
    return MakeIdentityKey(Type, IdentityNumber);
}

bool CAnalyzeItem::MatchesIdentityKey(const QByteArray &key) const
{
    return ::MatchesIdentityKey(key, Type, IdentityNumber);
}

// Finds the first item of type 7 that links to this one, or gives -1. Such items must answer with
// a link of their own: if they used this search, two of them would ask each other without end.
qint64 CAnalyzeItem::LinkedItemId() const
{
    for (const CAnalyzeItem *item : CAnalyzeItemManager::Instance()->AnalyzeItems())
        if (item != this && item->GetType() == 7 && item->LinkedItemId() == ItemId)
            return item->ItemId;
    return -1;
}

CAnalyzeItemWidget *CAnalyzeItem::Widget(int)
{
    return nullptr;
}

void CAnalyzeItem::ShowContextMenu()
{
    if (IPromptService::Instance().PopupMenu({"Delete"}) == 0)
        CAnalyzeItemManager::Instance()->DeleteAnalyzeItem(ItemId);
}

void CAnalyzeItem::RefreshWidgetOnce(int index)
{
    // An empty slot does not use up the refresh. The flag is set before Rebuild, so a call coming
    // back from there returns at once.
    if (index < 0 || index > 1 || !m_Widgets[index] || m_Refreshed[index])
        return;
    m_Refreshed[index] = true;
    m_Widgets[index]->Rebuild();
}

void CAnalyzeItem::SetSupportedDataFilterTypes(const QVector<qint64> &types)
{
    SetIntList("SupportedDataFilterTypeList", types, {});
}

QVector<qint64> CAnalyzeItem::SupportedDataFilterTypes() const
{
    return GetIntList("SupportedDataFilterTypeList", {});
}

// The name is held twice, as member and as property, and both change here. An unchanged name sends
// no notice.
void CAnalyzeItem::SetName(const QString &name)
{
    if (name == Name)
        return;
    Name = name;
    SetPropertyString("Name", name);
    CAnalyzeItemManager::Instance()->NotifyNameChanged(ItemId);
}

QString CAnalyzeItem::DisplayName() const
{
    if (!Name.isEmpty())
        return Name;
    QString text;
    if (SupportedDataFilterTypes().isEmpty()) {
        text = AnalyzeItemTypeNames().value(Type);
    } else {
        QStringList titles;
        for (const CDataSource &source : m_Sources) {
            const QVector<qint64> ids = source.ColumnData.value(0);
            const CDataFilter *filter = FilterOf(source.FilterId);
            // Starting at titles.size() means a source adds just the positions that earlier ones
            // left open. Column A from the first source and B, C from the second give A, C.
            for (int k = titles.size(); k < ids.size(); ++k)
                titles.append(filter ? filter->ColumnTitle(ids.at(k)) : QString("-"));
        }
        // Two titles are turned round: Time and Speed read "Speed vs. Time".
        if (titles.isEmpty())
            text = "No Data";
        else if (titles.size() == 1)
            text = titles.first();
        else if (titles.size() == 2)
            text = QString("%2 vs. %1").arg(titles.at(0), titles.at(1));
        else
            text = titles.join(", ");
    }
    return QString("%1: %2 [%3 Items]")
        .arg(AnalyzeViewNames().value(AnalyzeItemTypeGroup(Type)), text)
        .arg(m_Sources.size());
}

// A false result makes AddDataSource give the source up before the item has changed.
bool CAnalyzeItem::InitDataSourceProperties(CDataSource &source)
{
    CDataProperty select("Data", "SelectData", "Select Data", CDataProperty::IconButton, "");
    source.SetProperty(select);
    source.SetProperty(MakeButtonProperty("Data", "UnifyData", "Unify Data", ":/Icons/unify.png"));
    return true;
}

qint64 CAnalyzeItem::DataSourceFilterId(qint64 index) const
{
    return index >= 0 && index < m_Sources.size() ? m_Sources.at(int(index)).FilterId : -1;
}

// Out of range gives one shared empty source, so there is always something to refer to; a
// reference into the list holds until the list changes.
const CDataSource &CAnalyzeItem::DataSourceAt(qint64 index) const
{
    static const CDataSource none;
    return index >= 0 && index < m_Sources.size() ? m_Sources.at(int(index)) : none;
}

CDataSource *CAnalyzeItem::MutableDataSourceAt(qint64 index)
{
    return index >= 0 && index < m_Sources.size() ? &m_Sources[int(index)] : nullptr;
}

void CAnalyzeItem::ForEachWidget(const std::function<void(CAnalyzeItemWidget *)> &call) const
{
    for (const QPointer<CAnalyzeItemWidget> &widget : m_Widgets)
        if (widget)
            call(widget);
}

void CAnalyzeItem::AddDataSource(CDataSource source)
{
    if (!InitDataSourceProperties(source))
        return;
    // The shown name can contain the titles and the number of sources, so it is compared before
    // and after, and the manager is told only if it differs.
    const QString shown = DisplayName();
    CDataProperty &color = source.GetProperty("Color");
    color.SetColor("Value", SourceColor(m_Sources.size()), QColor(Qt::black));
    // The source is not in m_Sources yet, so this can pass the colour to the filter but emits no
    // signal, as IndexOfDataSource gives -1.
    if (color.ChangedFlag)
        DataSourcePropertyParameterChanged(&source, "Color", "Value");
    source.OwnerItemId = ItemId;
    // Stored before the widgets hear of it, so that they can read it by its index.
    m_Sources.append(source);
    if (CDataFilter *filter = FilterOf(source.FilterId))
        filter->AddUse();
    const qint64 index = m_Sources.size() - 1;
    ForEachWidget([index](CAnalyzeItemWidget *widget) { widget->DataSourceAdded(index); });
    DataSourcesChanged();
    emit SignalItemDataSourceCountChanged(ItemId);
    if (DisplayName() != shown)
        CAnalyzeItemManager::Instance()->NotifyNameChanged(ItemId);
}

void CAnalyzeItem::RemoveDataSource(qint64 index)
{
    if (index < 0 || index >= m_Sources.size())
        return;
    const QString shown = DisplayName();
    // Here the widgets are told first, while the index still leads to the source; afterwards the
    // later sources move down by one.
    ForEachWidget([index](CAnalyzeItemWidget *widget) { widget->DataSourceRemoved(index); });
    const qint64 filterId = m_Sources.at(int(index)).FilterId;
    m_Sources.remove(int(index));
    if (CDataFilter *filter = FilterOf(filterId))
        filter->ReleaseUse();
    DataSourcesChanged();
    emit SignalItemDataSourceCountChanged(ItemId);
    if (DisplayName() != shown)
        CAnalyzeItemManager::Instance()->NotifyNameChanged(ItemId);
}

void CAnalyzeItem::SetDataSource(qint64 index, const CDataSource &source)
{
    if (index < 0 || index >= m_Sources.size())
        return;
    m_Sources[int(index)] = source;
    ForEachWidget([index](CAnalyzeItemWidget *widget) { widget->DataSourceChanged(index); });
}

void CAnalyzeItem::SetDataSourceFilterId(qint64 index, qint64 filterId)
{
    if (index < 0 || index >= m_Sources.size())
        return;
    m_Sources[int(index)].FilterId = filterId;
    ForEachWidget([index](CAnalyzeItemWidget *widget) { widget->DataSourceChanged(index); });
}

// Highest index first, so a caller can remove as it goes. Filter 5 in sources 5, 7, 5 gives 2, 0;
// taking out 2 leaves 0 where it was.
QVector<qint64> CAnalyzeItem::IndexesOfDataFilter(qint64 filterId) const
{
    QVector<qint64> indexes;
    for (int i = m_Sources.size() - 1; i >= 0; --i)
        if (m_Sources.at(i).FilterId == filterId)
            indexes.append(i);
    return indexes;
}

void CAnalyzeItem::EmitDataSourceDataIdChanged(qint64 index)
{
    emit SignalDataSourceDataIdChanged(ItemId, index);
}

qint64 CAnalyzeItem::IndexOfDataSource(const CDataSource *source) const
{
    for (int i = 0; i < m_Sources.size(); ++i)
        if (&m_Sources.at(i) == source)
            return i;
    return -1;
}

void CAnalyzeItem::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    emit SignalItemPropertyParameterChanged(ItemId, name, parameter);
}

void CAnalyzeItem::DataSourcePropertyButtonPressed(qint64, const QString &)
{
}

void CAnalyzeItem::DataSourcePropertyParameterChanged(CDataSource *source, const QString &property,
                                                      const QString &parameter)
{
    // Colour and visibility are passed on to a filter that shows in the view; other changes go no
    // further than the signal below.
    if (parameter == "Value" && (property == "Color" || property == "IsVisible")) {
        CDataFilter *filter = FilterOf(source->FilterId);
        if (filter && filter->ShowsInView() && property == "Color") {
            filter->SetPropertyString("Color", source->GetPropertyColor("Color", Qt::black).name());
        } else if (filter && filter->ShowsInView()) {
            CDataProperty &visible = filter->GetProperty("IsVisible");
            visible.SetBool("Value", source->GetPropertyBool("IsVisible", true), true);
            if (visible.ChangedFlag)
                filter->PropertyParameterChanged("IsVisible", "Value");
        }
    }
    const qint64 index = IndexOfDataSource(source);
    if (index >= 0)
        emit SignalDataSourcePropertyParameterChanged(ItemId, index, property, parameter);
}

void CAnalyzeItem::ForEachSourceWidget(qint64 filterId,
                                       const std::function<void(CAnalyzeItemWidget *, qint64)> &call) const
{
    for (qint64 index : IndexesOfDataFilter(filterId))
        ForEachWidget([&call, index](CAnalyzeItemWidget *widget) { call(widget, index); });
}

void CAnalyzeItem::SlotDataFilterDeleted(qint64 nDataFilterId)
{
    const QVector<qint64> indexes = IndexesOfDataFilter(nDataFilterId);
    if (indexes.isEmpty())
        return;
    // If all sources would go and the item has a fixed data source, the item goes as a whole.
    // Nothing may follow, as the object may no longer exist.
    if (indexes.size() == m_Sources.size() && HasFixedDataSource()) {
        CAnalyzeItemManager::Instance()->DeleteAnalyzeItem(ItemId);
        return;
    }
    for (qint64 index : indexes)
        RemoveDataSource(index);
}

// Like the slots below, this does nothing when no source uses the filter, as there are no indexes
// to walk.
void CAnalyzeItem::SlotSampleCountChanged(qint64 nDataFilterId, qint64 nSampleCount)
{
    ForEachSourceWidget(nDataFilterId, [nSampleCount](CAnalyzeItemWidget *widget, qint64 index) {
        widget->SampleCountChanged(index, nSampleCount);
    });
}

void CAnalyzeItem::SlotSampleDataChanged(qint64 nDataFilterId)
{
    ForEachSourceWidget(nDataFilterId,
                        [](CAnalyzeItemWidget *widget, qint64 index) { widget->SampleDataChanged(index); });
}

void CAnalyzeItem::SlotSampleSelectionChanged(qint64 nDataFilterId, qint64 nSampleIndex, qint64 nSourceItemId)
{
    ForEachSourceWidget(nDataFilterId, [=](CAnalyzeItemWidget *widget, qint64 index) {
        widget->SampleSelectionChanged(index, nSampleIndex, nSourceItemId);
    });
}

void CAnalyzeItem::SlotSampleSelected(qint64 nDataFilterId, QVector<qint64> nSampleIndexList, qint64 nSourceItemId)
{
    // Capturing the list by reference works because the calls are made before this slot returns.
    ForEachSourceWidget(nDataFilterId, [&](CAnalyzeItemWidget *widget, qint64 index) {
        widget->SamplesSelected(index, nSampleIndexList, nSourceItemId);
    });
}

void CAnalyzeItem::SlotSampleVisibleChanged(qint64 nDataFilterId, qint64 nSampleIndex)
{
    ForEachSourceWidget(nDataFilterId, [nSampleIndex](CAnalyzeItemWidget *widget, qint64 index) {
        widget->SampleVisibleChanged(index, nSampleIndex);
    });
}

// Shares its name with the slot for a single sample, so a connect by member pointer has to say
// which is meant.
void CAnalyzeItem::SlotSampleVisibleChanged(qint64 nDataFilterId, QVector<qint64> nSampleIndexList)
{
    ForEachSourceWidget(nDataFilterId, [&](CAnalyzeItemWidget *widget, qint64 index) {
        widget->SamplesVisibleChanged(index, nSampleIndexList);
    });
}

// Makes the filters match the other item's, though not their order. Own filters 3, 5 and theirs 5,
// 8: 8 is appended, then 3 removed, leaving 5, 8. An unknown item counts as one without sources,
// so all of this item's go.
void CAnalyzeItem::SyncDataSourcesFromItem(qint64 otherId)
{
    const CAnalyzeItem *other = CAnalyzeItemManager::Instance()->FindAnalyzeItem(otherId);
    QVector<qint64> theirs;
    for (qint64 i = 0; other && i < other->DataSourceCount(); ++i)
        theirs.append(other->DataSourceFilterId(i));
    QVector<qint64> mine;
    for (const CDataSource &source : qAsConst(m_Sources))
        mine.append(source.FilterId);
    for (int i = 0; i < theirs.size(); ++i) {
        if (mine.contains(theirs.at(i)))
            continue;
        CDataSource source(ItemId, theirs.at(i));
        source.SetColumnData(other->DataSourceAt(i).ColumnData.value(0), 0);
        AddDataSource(source);
    }
    // The indexes date from before the additions and still hold, because new sources went to the
    // end; going down keeps them right during removal.
    for (int i = mine.size() - 1; i >= 0; --i)
        if (!theirs.contains(mine.at(i)))
            RemoveDataSource(i);
}

// The index counts the other item's sources, with -1 for all. Filters are matched by id, so places
// may differ: with theirs 5, 8 and own 8, 5, index 0 leads to target 1. A source with no partner
// is left alone.
void CAnalyzeItem::SyncDataIdsFromItem(qint64 otherId, qint64 index)
{
    const CAnalyzeItem *other = CAnalyzeItemManager::Instance()->FindAnalyzeItem(otherId);
    if (!other)
        return;
    QVector<qint64> mine;
    for (const CDataSource &source : qAsConst(m_Sources))
        mine.append(source.FilterId);
    for (qint64 i = 0; i < other->DataSourceCount(); ++i) {
        if (index != -1 && i != index)
            continue;
        const int target = mine.indexOf(other->DataSourceFilterId(i));
        if (target < 0)
            continue;
        m_Sources[target].SetColumnData(other->DataSourceAt(i).ColumnData.value(0), 0);
        ForEachWidget([target](CAnalyzeItemWidget *widget) { widget->DataSourceChanged(target); });
    }
}
