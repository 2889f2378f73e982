// Turning dropped selectables into data filters and data sources.
#include "analysis/framework/items/CAnalyzeItem.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "foundation/IPromptService.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

#include <QMimeData>

namespace
{
// The function-local static is built on the first call, so a chooser can be installed before this
// file's own statics exist. It starts empty, which ChooseCoordinates tests.
CAnalyzeItem::CoordinateChooser &InstalledChooser()
{
    static CAnalyzeItem::CoordinateChooser chooser;
    return chooser;
}

// Without a data source dialog the columns are offered as a list.
QVector<qint64> ChooseFromColumnList(const CDataFilter *filter, const QString &title, const QVector<qint64> &preset)
{
    // Row numbers stand for positions in this list, so the rows must be added in the same order
    // for a selected row to map back to its column id.
    const QVector<qint64> ids = filter->DataColumnIds();
    IPromptService::SListChoice choice;
    choice.title = title;
    choice.header = filter->DisplayName();
    for (qint64 id : ids)
        choice.rows.append(filter->ColumnTitle(id));
    choice.toolTips = choice.rows;
    for (qint64 id : preset)
        if (ids.contains(id))
            choice.preselectedRows.append(ids.indexOf(id));
    // Cancelling gives an empty list, which callers treat the same as choosing nothing.
    if (!IPromptService::Instance().ChooseFromList(nullptr, choice))
        return {};
    QVector<qint64> chosen;
    for (qint64 row : qAsConst(choice.selectedRows))
        if (row >= 0 && row < ids.size())
            chosen.append(ids.at(int(row)));
    return chosen;
}

CSelectable *FindSelectable(qint64 viewId, qint64 simulationId, qint64 serial)
{
    // Gives null both for an unknown serial and for a selectable that is not a CSelectable, so one
    // null test covers both.
    return dynamic_cast<CSelectable *>(CSelectableManager::Instance()->FindSelectable(viewId, simulationId, serial));
}

QStringList TitlesOf(const CDataFilter *filter, const QVector<qint64> &ids)
{
    QStringList titles;
    for (qint64 id : ids)
        titles.append(filter->ColumnTitle(id));
    return titles;
}
} // namespace

void CAnalyzeItem::SetCoordinateChooser(const CoordinateChooser &chooser)
{
    InstalledChooser() = chooser;
}

QVector<qint64> CAnalyzeItem::ChooseCoordinates(const CDataFilter *filter, bool bothAxes, const QString &title,
                                                qint64 itemId, const QVector<qint64> &preset)
{
    if (!filter)
        return {};
    // An installed chooser takes precedence; the list below uses neither bothAxes nor itemId.
    if (InstalledChooser())
        return InstalledChooser()(filter, bothAxes, title, itemId, preset);
    return ChooseFromColumnList(filter, title, preset);
}

QVector<qint64> CAnalyzeItem::DefaultDataIds(const CDataFilter *filter, const ISelectable *selectable) const
{
    // Type 0 is the coordinate-line filter.
    const CDataFilter *line = filter && filter->GetType() == 0 ? filter : nullptr;
    // Other filter types have no defaults here, so the caller has to ask for the columns whenever
    // a minimum count applies.
    if (!line)
        return {};
    static const qint64 directions[] = {-2, -3, -4};
    const qint64 d = line->GetPropertyInt("LineDirection", CDataProperty::NoValue);
    // Directions 0, 1 and 2 give -2, -3 and -4; any other value falls back to -2. The scalar
    // variable follows only if the filter has it as a column. Direction 1 with scalar variable 12
    // gives {-3, 12}.
    QVector<qint64> ids = {d >= 0 && d <= 2 ? directions[d] : -2};
    const auto *shown = dynamic_cast<const CSelectable *>(selectable);
    if (shown && !shown->GetGeometricColor() && shown->GetScalarVariable() != -1
        && line->DataColumnIds().contains(shown->GetScalarVariable()))
        ids.append(shown->GetScalarVariable());
    return ids;
}

QVector<qint64> CAnalyzeItem::AcceptedSelectables(const QMimeData *data) const
{
    SSelectableDragRecord record;
    if (!SSelectableDragRecord::Read(data, record) || record.marker != -1 || record.itemIds.isEmpty())
        return {};
    const QVector<qint64> supported = SupportedDataFilterTypes();
    QVector<qint64> accepted;
    // Keeps the drag order and takes each serial once. One supported filter type is enough.
    for (qint64 serial : qAsConst(record.serials)) {
        const CSelectable *selectable = FindSelectable(record.viewId, record.simulationId, serial);
        if (!selectable || accepted.contains(serial))
            continue;
        for (qint64 type : selectable->GetAnalyzeDataFilterList()) {
            if (supported.contains(type)) {
                accepted.append(serial);
                break;
            }
        }
    }
    return accepted;
}

bool CAnalyzeItem::CanDropMimeData(const QMimeData *data) const
{
    const int count = AcceptedSelectables(data).size();
    // A single selectable may always be dropped, several only on an item whose data sources are
    // not fixed.
    return count == 1 || (count > 1 && !HasFixedDataSource());
}

void CAnalyzeItem::DropMimeData(const QMimeData *data)
{
    AddDataFromSelectables(AcceptedSelectables(data), AnyFilterType);
}

namespace
{
// What one drop has gathered so far.
struct SDropState
{
    // sharedIds and sharedTitles run in parallel and are filled only for Type 4; empty titles mean
    // that nothing has been chosen yet. handledTypes and handledIds also run in parallel, and an
    // empty id list there records a cancelled choice.
    QVector<qint64> sharedIds;
    QStringList sharedTitles;
    QStringList rejected;
    QVector<qint64> handledTypes;
    QVector<QVector<qint64>> handledIds;
};
} // namespace

// Works in two passes: planar selectables are first gathered into one common filter, then each
// remaining serial gets a filter of its own. A new filter has no user until AddDataSource raises
// its count, so each path that gives up before that must delete the filter itself.
void CAnalyzeItem::AddDataFromSelectables(const QVector<qint64> &serials, int filterType)
{
    if (serials.isEmpty())
        return;
    const QVector<qint64> supported = SupportedDataFilterTypes();
    CDataFilterManager *filters = CDataFilterManager::Instance();
    CSelectableManager *selectables = CSelectableManager::Instance();
    SDropState state;

    QVector<qint64> planar;
    for (qint64 serial : serials) {
        const CSelectable *selectable = FindSelectable(-1, -1, serial);
        if (selectable && filterType == AnyFilterType && selectable->GetCanCalculatePlaneIntersection()
            && selectable->GetBaseMask() != 2)
            planar.append(serial);
    }
    // A lone planar selectable is not grouped; the second pass handles it like the others.
    if (planar.size() == 1)
        planar.clear();
    if (!planar.isEmpty()) {
        const CSelectable *first = FindSelectable(-1, -1, planar.first());
        CDataFilter *filter =
            CDataFilterManager::CreateForPlane(first->GetSimulationId(), first->GetViewId(), planar);
        if (filter) {
            const DVector3D extent = selectables->GetBoundingBoxMax(planar) - selectables->GetBoundingBoxMin(planar);
            const double sizes[] = {extent.x, extent.y, extent.z};
            // Finds the axis with the second greatest extent. Extents 10, 2, 6 give largest 0;
            // second starts at axis 1 and moves to 2 because 6 > 2, so the id is -7. The
            // comparisons are strict, so three equal extents give axis 1 and -6.
            int largest = 0;
            for (int a = 1; a < 3; ++a)
                if (sizes[a] > sizes[largest])
                    largest = a;
            int second = (largest + 1) % 3;
            for (int a = 0; a < 3; ++a)
                if (a != largest && sizes[a] > sizes[second])
                    second = a;
            static const qint64 coordinates[] = {-5, -6, -7};
            QVector<qint64> ids = {coordinates[second]};
            // The whole group gets at most one scalar variable, from the first selectable that is
            // coloured by one.
            for (qint64 serial : qAsConst(planar)) {
                const CSelectable *selectable = FindSelectable(-1, -1, serial);
                if (selectable && !selectable->GetGeometricColor() && selectable->GetScalarVariable() != -1) {
                    ids.append(selectable->GetScalarVariable());
                    break;
                }
            }
            // Type 4 asks every time, with the computed ids as preset; other types ask only when
            // too few ids were found. With a minimum of 2, a group without a scalar variable has
            // one id and therefore asks.
            if (Type == 4 || ids.size() < DataCoordinateCountRange().x())
                ids = ChooseCoordinates(filter, SelectsBothAxes(), "Select data coordinates", ItemId, ids);
            // Cancelling here ends the whole drop, including the serials that are not planar.
            if (ids.isEmpty()) {
                filters->DeleteDataFilter(filter->FilterId);
                return;
            }
            CDataSource source(ItemId, filter->FilterId);
            // AddDataSource takes its argument by value, so the columns must be set first.
            source.SetColumnData(ids, 0);
            if (Type == 4) {
                state.sharedIds = ids;
                state.sharedTitles = TitlesOf(filter, ids);
            }
            AddDataSource(source);
        }
    }

    for (qint64 serial : serials) {
        if (planar.contains(serial))
            continue;
        CSelectable *selectable = FindSelectable(-1, -1, serial);
        if (!selectable)
            continue;
        int chosen = -1;
        // The selectable's own order decides: its first type that the item supports is used.
        for (qint64 type : selectable->GetAnalyzeDataFilterList()) {
            if (supported.contains(type)) {
                chosen = int(type);
                break;
            }
        }
        if (chosen < 0)
            continue;
        // An empty entry means the choice for this filter type was cancelled earlier in the drop,
        // so the user is not asked again.
        const int handled = state.handledTypes.indexOf(chosen);
        if (handled >= 0 && state.handledIds.at(handled).isEmpty())
            continue;
        QVector<qint64> preset = handled >= 0 ? state.handledIds.at(handled) : QVector<qint64>();
        CDataFilter *filter = CDataFilterManager::CreateForSelectable(chosen, selectable);
        if (!filter)
            continue;
        QVector<qint64> defaults = DefaultDataIds(filter, selectable);
        // Lines with different directions would otherwise start with different first columns (-2,
        // -3 or -4); with several serials, each line filter offers -18 instead.
        if (Type == 4 && serials.size() > 1 && filter->GetType() == 0 && !defaults.isEmpty())
            defaults[0] = -18;
        // Once Type 4 has shared coordinates, each further filter must supply all of them in the
        // same order. A column with the same id and title is taken first, otherwise the only
        // column with that title. If shared id 12 is titled "P" and this filter has "P" only at
        // 15, then 15 is used; two such columns end the search.
        if (Type == 4 && !state.sharedTitles.isEmpty()) {
            const QVector<qint64> columns = filter->DataColumnIds();
            preset.clear();
            for (int k = 0; k < state.sharedTitles.size(); ++k) {
                const qint64 shared = state.sharedIds.value(k, CDataProperty::NoValue);
                if (columns.contains(shared) && filter->ColumnTitle(shared) == state.sharedTitles.at(k)) {
                    preset.append(shared);
                    continue;
                }
                QVector<qint64> named;
                for (qint64 id : columns)
                    if (filter->ColumnTitle(id) == state.sharedTitles.at(k))
                        named.append(id);
                if (named.size() != 1)
                    break;
                preset.append(named.first());
            }
            // A partial match would pair the wrong axes, so the selectable is left out and its
            // name kept for the warning.
            if (preset.size() < state.sharedTitles.size()) {
                state.rejected.append(selectable->GetColumnText(0));
                filters->DeleteDataFilter(filter->FilterId);
                continue;
            }
        } else {
            // Ids reused from an earlier selectable are adapted to this one: a line filter takes
            // its own first column, and a second default replaces the second id. Preset {-2, 12}
            // with line defaults {-3, 20} becomes {-3, 20}; with defaults {-3} it becomes {-3,
            // 12}. Ids after the second stay.
            if (preset.isEmpty()) {
                preset = defaults;
            } else if (Type != 4 && !defaults.isEmpty()) {
                if (filter->GetType() == 0)
                    preset[0] = defaults.first();
                if (defaults.size() == 2) {
                    if (preset.size() == 1)
                        preset.append(defaults.at(1));
                    else
                        preset[1] = defaults.at(1);
                }
            }
        }
        // Type 4 asks until a shared choice exists; otherwise the user is asked only when the ids
        // fall short of the minimum.
        if ((Type == 4 && state.sharedTitles.isEmpty()) || preset.size() < DataCoordinateCountRange().x()) {
            const QString title = Type == 4 && serials.size() > 1 ? "Select shared data coordinates"
                                                                  : "Select data coordinates";
            preset = ChooseCoordinates(filter, SelectsBothAxes(), title, ItemId, preset);
        }
        // Must come before the empty test below, because a cancelled choice is remembered too.
        // Only the first result per type is kept. Type 6 is left out, so each of its selectables
        // starts from its own defaults.
        if (handled < 0 && chosen != 6) {
            state.handledTypes.append(chosen);
            state.handledIds.append(preset);
        }
        // For Type 4 a cancelled choice stops the drop, since the rest would have nothing to
        // match; other types go on with the next serial.
        if (preset.isEmpty()) {
            filters->DeleteDataFilter(filter->FilterId);
            if (Type == 4)
                return;
            continue;
        }
        // The first accepted choice becomes the one that later filters are matched against by
        // title.
        if (Type == 4 && state.sharedTitles.isEmpty()) {
            state.sharedIds = preset;
            state.sharedTitles = TitlesOf(filter, preset);
        }
        // A source name the filter already has is kept.
        if (filter->GetPropertyString("SourceName", "").isEmpty())
            filter->SetSourceName(QString("%1 %2").arg(selectable->GetColumnText(0), selectable->GetColumnText(1)));
        CDataSource source(ItemId, filter->FilterId);
        source.SetColumnData(preset, 0);
        AddDataSource(source);
    }
    // Reported once after the loop, so several rejected selectables give a single message.
    if (!state.rejected.isEmpty())
        IPromptService::Instance().Warning(nullptr, "Shared plot coordinates",
                                           "These items do not provide an unambiguous match for the selected X/Y "
                                           "coordinates and were not added:\n"
                                               + state.rejected.join("\n"));
}
