/*
 * Keeps the per-sample state of one filter over a simulation's samples: which samples remain
 * visible, which are selected and which column ranges apply. The state is held by sample index, so
 * the flag vectors and the kept list mean something only together with SampleCount. Setters change
 * the kept list or the ranges and then ask for a status update; ApplySampleStatus turns both into
 * visible flags, selection and the counts shown as properties. Selection setters change the flags
 * directly and signal only real changes. Save and Load carry this state as one byte block, and the
 * filter has its manager delete it when its last use or its source item goes.
 */
#include "analysis/framework/filters/CDataFilter.h"

#include "analysis/framework/IdentityKey.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/filters/CRangeFilterDialog.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/NameLists.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"

#include <QDataStream>
#include <QRandomGenerator64>

#include <cfloat>

namespace
{
// Serves both as the initial value of the colour properties and as the fallback when the Color
// property is read back.
const QColor kFilterColor(0, 170, 255);

// The name doubles as the caption, since the property is flagged as hidden data.
CDataProperty HiddenProperty(const QString &name, int kind, const QString &value)
{
    CDataProperty property("Hidden", name, name, kind, value);
    property.SetBool("IsHiddenData", true, false);
    return property;
}

CDataProperty ReadOnlyLine(const QString &category, const QString &name, const QString &text, int kind,
                           const QString &value)
{
    CDataProperty property(category, name, text, kind, value);
    property.SetBool("IsReadOnly", true, false);
    return property;
}

// Reads a count and then that many elements. The caller's vector is replaced only after every
// element was read, so a failed read leaves it as it was.
template <typename T> bool ReadVector(QDataStream &in, QVector<T> &values)
{
    qint32 count = 0;
    in >> count;
    // Each element type used here takes at least one byte in the stream, so a count above the
    // bytes left cannot be true. Checking it first keeps a damaged count from reserving a huge
    // block.
    if (in.status() != QDataStream::Ok || count < 0 || count > in.device()->bytesAvailable())
        return false;
    QVector<T> read;
    read.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        T value;
        in >> value;
        read.append(value);
    }
    if (in.status() != QDataStream::Ok)
        return false;
    values = read;
    return true;
}

// Writes the layout ReadVector expects: a 32-bit count, then the elements in order.
template <typename T> void WriteVector(QDataStream &out, const QVector<T> &values)
{
    out << qint32(values.size());
    for (const T &value : values)
        out << value;
}
} // namespace

CDataFilter::CDataFilter(int type, qint64 simulationId, bool registerFilter)
    : SimulationId(simulationId), Type(type)
{
    // Scales a 32-bit random number to 0..2147483646 by multiplying and keeping the high part: 0
    // gives 0, 4294967295 gives 2147483646. Load accepts exactly this range, so the two must
    // change together.
    IdentityNumber = qint64((quint64(QRandomGenerator64::global()->generate() & 0xffffffffu) * 2147483647u) >> 32);
    BuildBaseProperties();
    // The connection by signature text is resolved at run time, so the main window's class need
    // not be known here. The signature must match the slot's declaration exactly.
    if (QWidget *mainWindow = CWidgetManager::Instance()->Find(1))
        connect(this, SIGNAL(SignalMouseClickReceiver(IMouseClickReceiver *)), mainWindow,
                SLOT(SlotMouseClickReceiver(IMouseClickReceiver *)));
    connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectableDeleted, this,
            &CDataFilter::SlotSelectableDeleted);
    // Registration comes last, so the manager receives a filter that already has its base
    // properties and connections.
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
}

CDataFilter::~CDataFilter() = default;

void CDataFilter::BuildProperties()
{
    BuildBaseProperties();
}

// Creates the properties that the rest of the class addresses by name; ApplySampleStatus writes
// the counts, and PropertyButtonClicked matches the two button rows. Renaming one here means
// renaming it there too. The constructor calls this as well, so the rows exist from the start.
void CDataFilter::BuildBaseProperties()
{
    SetCategoryIcon("General Information", ":/Icons/Info.png");
    CDataProperty typeText = ReadOnlyLine("General Information", "TypeText", "Type", CDataProperty::LineEdit,
                                          TypeRowText());
    typeText.SetString("PlaceHolder", "", "");
    SetProperty(typeText);
    SetProperty(ReadOnlyLine("General Information", "TotalSamples", "Total Samples", CDataProperty::LineEdit, ""));
    SetProperty(ReadOnlyLine("General Information", "FilteredSamples", "Filtered Samples",
                             CDataProperty::LineEdit, ""));
    SetProperty(ReadOnlyLine("General Information", "RemainingSamples", "Remaining Samples",
                             CDataProperty::LineEdit, ""));
    SetProperty(ReadOnlyLine("General Information", "SelectedSamples", "Selected Samples",
                             CDataProperty::LineEdit, ""));
    CDataProperty excluded = ReadOnlyLine("Filter", "ExcludedSamples", "Excluded Samples",
                                          CDataProperty::ButtonLineEdit, "0");
    excluded.SetString("Icon", ":/Icons/Delete.png", "");
    SetProperty(excluded);
    CDataProperty ranges = ReadOnlyLine("Filter", "RangeFiltering", "Range Filtering",
                                        CDataProperty::ButtonLineEdit, "0");
    ranges.SetString("Icon", ":/Icons/preferences.png", "");
    SetProperty(ranges);
    SetProperty(HiddenProperty("Name", CDataProperty::LineEdit, ""));
    SetProperty(HiddenProperty("SourceName", CDataProperty::LineEdit, ""));
    SetProperty(HiddenProperty("Color", CDataProperty::ColorChooser, kFilterColor.name()));
    SetProperty(HiddenProperty("IsVisible", CDataProperty::CheckBox, "0"));
    SetProperty(HiddenProperty("SeriesCount", CDataProperty::LineEdit, "1"));
    // The series entries are made in advance as SeriesName0 to SeriesName99 with a matching colour
    // each, whatever SeriesCount says.
    for (int i = 0; i < 100; ++i) {
        SetProperty(HiddenProperty(QString("SeriesName%1").arg(i), CDataProperty::LineEdit, ""));
        SetProperty(HiddenProperty(QString("SeriesColor%1").arg(i), CDataProperty::ColorChooser,
                                   kFilterColor.name()));
    }
}

// A type outside the name list gives "-" instead of an invalid access.
QString CDataFilter::TypeText() const
{
    const QStringList &names = DataFilterTypeNames();
    return Type >= 0 && Type < names.size() ? names.at(Type) : QString("-");
}

// The key combines type and random number, so it stays the same across Save and Load, which
// restore the number.
QByteArray CDataFilter::IdentityKey() const
{
    return MakeIdentityKey(Type, IdentityNumber);
}

bool CDataFilter::MatchesIdentityKey(const QByteArray &key) const
{
    return ::MatchesIdentityKey(key, Type, IdentityNumber);
}

// An index outside the list gives 0, so a caller cannot tell that case from a stored id of 0.
qint64 CDataFilter::SampleIdAt(int index) const
{
    return index >= 0 && index < SampleIds.size() ? SampleIds.at(index) : 0;
}

// Adds the simulation's variables to the given columns, leaving out those whose name already
// appears as a column title. The titles are taken once before the loop, so two variables that
// share a new name are both added. An id whose variable is not found is added too.
void CDataFilter::AppendSimulationVariables(QVector<qint64> &ids) const
{
    QStringList listed;
    for (qint64 id : ids)
        listed.append(ColumnTitle(id));
    CVariableManager *variables = CVariableManager::Instance();
    for (qint64 id : variables->CollectSimulationVariables(SimulationId, false)) {
        const IVariable *variable = variables->FindVariable(id);
        if (!variable || !listed.contains(variable->GetName()))
            ids.append(id);
    }
}

QVector<qint64> CDataFilter::DataColumnIds() const
{
    QVector<qint64> ids;
    for (qint64 id : ColumnIds())
        if (IsDataColumn(id))
            ids.append(id);
    return ids;
}

// The complement of DataColumnIds: together the two lists hold each column once, both in the order
// of ColumnIds.
QVector<qint64> CDataFilter::NonDataColumnIds() const
{
    QVector<qint64> ids;
    for (qint64 id : ColumnIds())
        if (!IsDataColumn(id))
            ids.append(id);
    return ids;
}

bool CDataFilter::IsDataColumn(qint64 id) const
{
    return id != TypeColumn && id != SerialColumn;
}

QStringList CDataFilter::ColumnTitles() const
{
    QStringList titles;
    for (qint64 id : ColumnIds())
        titles.append(ColumnTitle(id));
    return titles;
}

QList<QIcon> CDataFilter::ColumnIcons() const
{
    QList<QIcon> icons;
    for (qint64 id : ColumnIds())
        icons.append(ColumnIcon(id));
    return icons;
}

// The bounds are inclusive, hence the minus one; with no samples the request is 0 to -1, which
// ColumnValues must take as empty.
QVector<double> CDataFilter::AllColumnValues(qint64 id, bool visibleOnly) const
{
    return ColumnValues(id, 0, int(SampleCount) - 1, visibleOnly);
}

// Finds the smallest and largest real value. The start values are reversed so that the first value
// sets both ends; if none is found they stay reversed and 0 to 1 is returned. The values 3,
// NoValue and 7 give 3 to 7.
QPair<double, double> CDataFilter::ColumnRange(qint64 id, bool visibleOnly) const
{
    double minimum = DBL_MAX;
    double maximum = -DBL_MAX;
    for (double value : AllColumnValues(id, visibleOnly)) {
        // Both markers for a missing value are skipped, as either would stretch the range far
        // beyond the data.
        if (value == double(CDataProperty::NoValue) || value == DBL_MAX)
            continue;
        minimum = qMin(minimum, value);
        maximum = qMax(maximum, value);
    }
    return maximum >= minimum ? qMakePair(minimum, maximum) : qMakePair(0.0, 1.0);
}

QStringList CDataFilter::AllColumnTexts(qint64 id, bool visibleOnly) const
{
    return ColumnTexts(id, 0, int(SampleCount) - 1, visibleOnly);
}

namespace
{
QString NumberText(const CDataFilter &filter, qint64 id, double value)
{
    if (id == CDataFilter::SerialColumn) {
        // In the serial column the value is an item id, not a number to show. It is looked up in
        // the filter's own view and simulation, and an item no longer found shows as "-".
        const ISelectable *selectable =
            CSelectableManager::Instance()->FindSelectable(filter.ViewId, filter.SimulationId, qint64(value));
        return selectable ? selectable->GetStatusbarString() : QString("-");
    }
    // Six significant digits are kept, so 1234567 becomes 1.23457e+06.
    return value == double(CDataProperty::NoValue) ? QString("-") : QString::number(value, 'g', 6);
}
} // namespace

QStringList CDataFilter::ColumnTexts(qint64 id, int first, int last, bool visibleOnly) const
{
    QStringList texts;
    for (double value : ColumnValues(id, first, last, visibleOnly))
        texts.append(NumberText(*this, id, value));
    return texts;
}

QString CDataFilter::ValueText(int sample, qint64 id) const
{
    // The type is the same for all samples, so it is answered without asking for a value.
    if (id == TypeColumn)
        return TypeText();
    return NumberText(*this, id, Value(sample, id));
}

// The order of the fields is the format: Load reads them in the same sequence, so a field added or
// moved here must be changed there as well. UseCount is not stored.
QByteArray CDataFilter::Save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDataPropertyPack::Save() << SavedPosition << IdentityNumber << SampleCount;
    WriteVector(out, SelectedFlags);
    WriteVector(out, VisibleFlags);
    WriteVector(out, SampleIds);
    WriteVector(out, KeptSamples);
    WriteVector(out, RangeColumnIds);
    WriteVector(out, Ranges);
    return bytes;
}

// Everything is read into locals and checked before a member changes, so damaged bytes return
// false with flags, ranges and identity untouched.
bool CDataFilter::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    QByteArray pack;
    qint64 position = -1;
    qint64 number = 0;
    qint64 count = 0;
    in >> pack >> position >> number >> count;
    QVector<bool> selected;
    QVector<bool> visible;
    QVector<qint64> ids;
    QVector<qint64> kept;
    QVector<qint64> rangeIds;
    QVector<QPointF> ranges;
    const bool read = in.status() == QDataStream::Ok && ReadVector(in, selected) && ReadVector(in, visible)
        && ReadVector(in, ids) && ReadVector(in, kept) && ReadVector(in, rangeIds) && ReadVector(in, ranges);
    // Both flag vectors need one entry per sample, and each range needs its column id. The sizes
    // of the id and kept lists are not compared with the count; their readers check the index
    // instead.
    if (!read || count < 0 || selected.size() != count || visible.size() != count
        || rangeIds.size() != ranges.size() || number < 0 || number > 2147483646)
        return false;
    // A reversed range means "no range" in SetRangeRow, so it can't occur in a stored list.
    for (const QPointF &range : ranges)
        if (range.x() > range.y())
            return false;
    // The property pack is loaded only after the other checks, because this step already changes
    // the filter.
    if (!CDataPropertyPack::Load(pack, version))
        return false;
    // A page saved with another type caption shows this one's.
    GetProperty("TypeText").SetString("Value", TypeRowText(), QString());
    // Users of the loaded filter are counted afresh.
    UseCount = 0;
    SavedPosition = position;
    IdentityNumber = number;
    SampleCount = count;
    SelectedFlags = selected;
    VisibleFlags = visible;
    SampleIds = ids;
    KeptSamples = kept;
    RangeColumnIds = rangeIds;
    Ranges = ranges;
    return true;
}

// Runs the given resampling, which may reset selection and kept samples, and then puts the earlier
// marks back. Marks are sample indices, so they are restored only if the sample count is
// unchanged; otherwise the result of the resampling stands.
void CDataFilter::ResampleKeepingLoadedMarks(const std::function<void()> &resample)
{
    const qint64 count = SampleCount;
    const QVector<bool> selected = SelectedFlags;
    const QVector<qint64> kept = KeptSamples;
    resample();
    if (SampleCount != count || (SelectedFlags == selected && KeptSamples == kept))
        return;
    SelectedFlags = selected;
    KeptSamples = kept;
    // The restored kept list alters which samples are visible, so the status has to be worked out
    // again.
    UpdateSampleStatus(-1, true);
}

// A cancelled range dialog changes nothing. The button for excluded samples empties the kept list,
// which lifts the exclusion, since an empty list keeps all samples.
void CDataFilter::PropertyButtonClicked(const QString &name)
{
    if (name == "RangeFiltering") {
        CRangeFilterDialog dialog;
        dialog.SetDataFilter(FilterId);
        if (dialog.exec() == QDialog::Accepted)
            SetRangeRows(dialog.ColumnIds, dialog.Ranges);
        return;
    }
    if (name == "ExcludedSamples" && !KeptSamples.isEmpty()) {
        KeptSamples.clear();
        UpdateSampleStatus(-1, true);
    }
}

// Collects the data sources of all analyze items that refer to this filter; an item with several
// such sources contributes each of them. The pointers come from the items, so use them at once
// rather than storing them.
QVector<CDataSource *> CDataFilter::BoundDataSources() const
{
    QVector<CDataSource *> sources;
    for (CAnalyzeItem *item : CAnalyzeItemManager::Instance()->AnalyzeItems())
        for (qint64 i = 0; i < item->DataSourceCount(); ++i)
            if (item->DataSourceFilterId(i) == FilterId)
                sources.append(item->MutableDataSourceAt(i));
    return sources;
}

// Passes a new colour or name on to the bound data sources before signalling, so listeners find
// them already updated. The signal goes out for other properties too.
void CDataFilter::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    if (name == "Color") {
        const QColor color = GetPropertyColor("Color", kFilterColor);
        for (CDataSource *source : BoundDataSources())
            source->SetPropertyColor("Color", color);
    } else if (name == "Name") {
        // The display name is used instead of the raw property, so clearing the name gives the
        // sources the simulation and type text.
        const QString shown = DisplayName();
        for (CDataSource *source : BoundDataSources())
            source->SetPropertyString("Name", shown);
    }
    emit SignalPropertyParameterChanged(FilterId, name, parameter);
}

// Stores a picked point in the property waiting for it. A negative component takes the whole
// point, 0 takes x, 1 takes y and any other z: component 1 of the point (4, 5, 6) stores 5.
void CDataFilter::ReceivePoint(DVector3D point, IVector3D)
{
    if (!PendingPickProperty.isEmpty()) {
        const QString name = PendingPickProperty;
        if (PendingPickComponent < 0) {
            const double none = double(CDataProperty::NoValue);
            GetProperty(name).SetDVector3D("Value", point, DVector3D::Set(none, none, none));
        } else {
            const double coordinate = PendingPickComponent == 0 ? point.x : PendingPickComponent == 1 ? point.y
                                                                                                     : point.z;
            GetProperty(name).SetDouble("Value", coordinate, double(CDataProperty::NoValue));
        }
        // Picking the same value again raises no change notice.
        if (GetProperty(name).ChangedFlag)
            PropertyParameterChanged(name, "Value");
    }
    // This runs even when no property was waiting, so each received point ends the pick.
    emit SignalMouseClickReceiver(nullptr);
    PendingPickProperty.clear();
}

bool CDataFilter::IsSampleSelected(int index) const
{
    return index >= 0 && index < SelectedFlags.size() && SelectedFlags.at(index);
}

QVector<qint64> CDataFilter::SelectedVisibleSamples() const
{
    QVector<qint64> indices;
    // The flags are fitted to SampleCount only in ApplySampleStatus, so their sizes may differ for
    // a while; the loop stops at the shortest.
    for (int i = 0; i < SampleCount && i < SelectedFlags.size() && i < VisibleFlags.size(); ++i)
        if (SelectedFlags.at(i) && VisibleFlags.at(i))
            indices.append(i);
    return indices;
}

// Replaces the whole selection. Indices out of range are ignored and duplicates have no effect on
// the flags, but the signal carries the list as it was passed in.
void CDataFilter::SetSelectedSamples(const QVector<qint64> &indices, qint64 sourceItemId)
{
    if (SampleCount <= 0)
        return;
    QVector<bool> wanted(int(SampleCount), false);
    for (qint64 index : indices)
        if (index >= 0 && index < SampleCount)
            wanted[int(index)] = true;
    if (wanted == SelectedFlags)
        return;
    SelectedFlags = wanted;
    SetPropertyInt("SelectedSamples", SelectedVisibleSamples().size());
    emit SignalSampleSelected(FilterId, indices, sourceItemId);
}

// Changes one sample, or all of them for index -1. Nothing is signalled if the flags already hold
// the wanted state.
void CDataFilter::SetSampleSelected(qint64 index, bool selected, qint64 sourceItemId)
{
    if (index == -1) {
        if (!SelectedFlags.contains(!selected))
            return;
        SelectedFlags.fill(selected);
        // All flags are filled, but the shown count covers visible samples only: with 10 samples,
        // 6 of them visible, selecting all shows 6.
        SetPropertyInt("SelectedSamples", selected ? VisibleFlags.count(true) : 0);
        emit SignalSampleSelectionChanged(FilterId, -1, sourceItemId);
        return;
    }
    if (index < 0 || index >= SelectedFlags.size() || SelectedFlags.at(int(index)) == selected)
        return;
    SelectedFlags[int(index)] = selected;
    // A hidden sample's flag may change, but it isn't counted, which keeps the number equal to the
    // selected visible samples.
    if (index < VisibleFlags.size() && VisibleFlags.at(int(index)))
        SetPropertyInt("SelectedSamples", GetPropertyInt("SelectedSamples", CDataProperty::NoValue)
                                              + (selected ? 1 : -1));
    emit SignalSampleSelectionChanged(FilterId, index, sourceItemId);
}

// An empty kept list means that no sample is excluded. Appending to it therefore starts a new list
// with just the given samples, and setting an empty list lifts the exclusion.
void CDataFilter::SetKeptSamples(const QVector<qint64> &indices, bool append)
{
    if (append && !KeptSamples.isEmpty())
        KeptSamples += indices;
    else
        KeptSamples = indices;
    UpdateSampleStatus(-1, true);
}

// Sets, replaces or removes the range of one column; a range whose x exceeds its y stands for
// "none". For a column with 2 to 5, passing (1, 0) removes the row. Both vectors must change at
// the same position, as they are matched by row.
void CDataFilter::SetRangeRow(qint64 columnId, const QPointF &range)
{
    const int row = RangeColumnIds.indexOf(columnId);
    // A column without a range is treated as (1, 0), so clearing it with that value ends here
    // without an update.
    const QPointF old = row >= 0 ? Ranges.at(row) : QPointF(1, 0);
    if (range == old)
        return;
    if (row >= 0) {
        if (range.x() > range.y()) {
            RangeColumnIds.remove(row);
            Ranges.remove(row);
        } else {
            Ranges[row] = range;
        }
    } else if (range.x() <= range.y()) {
        RangeColumnIds.append(columnId);
        Ranges.append(range);
    }
    UpdateSampleStatus(-1, true);
}

// Replaces all ranges with a single status update at the end, instead of one per row. Rows are
// compared by column id, so the same ranges in another order count as unchanged.
void CDataFilter::SetRangeRows(const QVector<qint64> &columnIds, const QVector<QPointF> &ranges)
{
    // Unequal list lengths already count as a difference, which keeps the loop from reading past
    // the shorter list.
    bool differs = columnIds.size() != RangeColumnIds.size() || ranges.size() != columnIds.size();
    for (int row = 0; !differs && row < columnIds.size(); ++row) {
        const int own = RangeColumnIds.indexOf(columnIds.at(row));
        differs = own < 0 || Ranges.at(own) != ranges.at(row);
    }
    if (!differs)
        return;
    RangeColumnIds.clear();
    Ranges.clear();
    for (int row = 0; row < columnIds.size() && row < ranges.size(); ++row) {
        if (ranges.at(row).x() > ranges.at(row).y())
            continue;
        RangeColumnIds.append(columnIds.at(row));
        Ranges.append(ranges.at(row));
    }
    UpdateSampleStatus(-1, true);
}

// The name follows the source name until it is given a text of its own. With source and name both
// "A", a new source "B" renames the filter to "B"; a name "Mine" stays. Both old values must be
// read before SourceName is overwritten.
void CDataFilter::SetSourceName(const QString &name)
{
    const QString oldSource = GetPropertyString("SourceName", "");
    const QString oldName = GetPropertyString("Name", "");
    SetPropertyString("SourceName", name);
    if (oldName.isEmpty() || (!oldSource.isEmpty() && oldSource == oldName))
        SetPropertyString("Name", name);
}

// Falls back from the name to "simulation: type", and to an empty text when the simulation isn't
// found.
QString CDataFilter::DisplayName() const
{
    const QString name = GetPropertyString("Name", "");
    if (!name.isEmpty())
        return name;
    if (const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId))
        return QString("%1: %2").arg(simulation->GetName(), TypeText());
    return QString();
}

void CDataFilter::ReleaseUse()
{
    // Only the step from 1 to 0 deletes, so a filter nobody has taken isn't deleted by a release.
    // Treat this object as gone after the call and touch no member.
    if (UseCount-- == 1)
        CDataFilterManager::Instance()->DeleteDataFilter(FilterId);
}

void CDataFilter::SlotSelectableDeleted(ISelectable *pSelectable)
{
    // A SourceItemId of -1 means the filter isn't tied to an item, so no deletion concerns it.
    if (SourceItemId == -1 || !pSelectable)
        return;
    // The item id counts only together with its simulation and view, and losing a secondary
    // selectable of the item leaves the filter alive.
    if (pSelectable->GetSimulationId() == SimulationId && pSelectable->GetViewId() == ViewId
        && pSelectable->GetItemId() == SourceItemId && pSelectable->IsMainSelectable())
        CDataFilterManager::Instance()->DeleteDataFilter(FilterId);
}

// One deleted selectable doesn't prove that the simulation has left the view, so the manager's
// current view list decides.
bool CDataFilter::SimulationLeftView(const ISelectable *deleted) const
{
    return deleted && deleted->GetSimulationId() == SimulationId && deleted->GetViewId() == ViewId &&
           !CSimulationManager::Instance()->GetViewIds(SimulationId).contains(ViewId);
}

// Recomputes visibility from scratch: kept samples first, then the filter's own removal, then the
// ranges. With 10 samples, kept 2, 3 and 5, and a range that drops 5, the counts are 7 excluded, 2
// remaining and 8 filtered, provided the filter's own step removes nothing.
void CDataFilter::ApplySampleStatus(qint64 limit, bool emitChanges)
{
    SetPropertyInt("RangeFiltering", RangeColumnIds.size());
    const int n = int(SampleCount);
    // Resizing keeps the flags of existing samples and starts added ones as false, so a new sample
    // that passes is reported as a visibility change.
    SelectedFlags.resize(n);
    VisibleFlags.resize(n);
    if (n == 0) {
        for (const char *name : {"RemainingSamples", "SelectedSamples", "ExcludedSamples", "FilteredSamples"})
            SetPropertyInt(name, 0);
        RefreshDisplay();
        return;
    }
    QVector<qint64> remaining;
    // An entry of -1 in the kept list means that no sample is kept, which an empty list cannot
    // express because it keeps all.
    if (KeptSamples.contains(-1)) {
    } else if (!KeptSamples.isEmpty()) {
        remaining = KeptSamples;
    } else {
        remaining.reserve(n);
        for (int i = 0; i < n; ++i)
            remaining.append(i);
    }
    // Counted before the next steps, so it covers only what the kept list leaves out.
    SetPropertyInt("ExcludedSamples", n - remaining.size());
    RemoveFilterSpecific(remaining);
    for (int row = 0; row < RangeColumnIds.size(); ++row) {
        // Hidden samples are included because the values are indexed by sample below, and the
        // visible flags still hold the previous result.
        const QVector<double> values = AllColumnValues(RangeColumnIds.at(row), false);
        const QPointF range = Ranges.at(row);
        // Walking backwards lets entries be removed without shifting those still to be checked.
        // Both range ends are inclusive, a missing value fails, and a sample must pass every range
        // to stay.
        for (int k = remaining.size() - 1; k >= 0; --k) {
            const qint64 s = remaining.at(k);
            if (s < 0 || s >= values.size() || values.at(int(s)) == double(CDataProperty::NoValue)
                || values.at(int(s)) < range.x() || values.at(int(s)) > range.y())
                remaining.remove(k);
        }
    }
    SetPropertyInt("RemainingSamples", remaining.size());
    SetPropertyInt("FilteredSamples", n - remaining.size());
    int selected = 0;
    QVector<bool> visible(n, false);
    for (qint64 s : remaining) {
        if (s >= 0 && s < n) {
            visible[int(s)] = true;
        }
        if (s >= 0 && s < n && SelectedFlags.at(int(s)))
            ++selected;
    }
    SetPropertyInt("SelectedSamples", selected);
    // The limit restricts only what is reported: with limit 5 and changes at 3 and 8, the signal
    // names 3, yet both flags are updated.
    const qint64 reportBelow = limit == -1 ? n : limit;
    QVector<qint64> changed;
    for (int i = 0; i < n; ++i) {
        if (VisibleFlags.at(i) != visible.at(i) && i < reportBelow)
            changed.append(i);
        VisibleFlags[i] = visible.at(i);
        // Hiding a sample also drops its selection, so it comes back unselected when a range is
        // widened again.
        SelectedFlags[i] = SelectedFlags.at(i) && visible.at(i);
    }
    // Sent after all flags are stored, so listeners that query the filter see the new state.
    if (!changed.isEmpty() && emitChanges)
        emit SignalSampleVisibleChanged(FilterId, changed);
    RefreshDisplay();
}
