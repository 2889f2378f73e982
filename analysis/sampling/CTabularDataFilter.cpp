/*
 * Serves the history table of a simulation item as filter samples, with numbers, texts, titles and
 * saved column ids. Each query looks the item up by its ids, so a vanished item gives empty or
 * missing values instead of a dangling pointer. Building the properties ends in RefreshSamples,
 * which sizes the sample flags to the table and applies the ranges. Loading puts back the base
 * record, translates the saved columns by name and then refreshes. A constant at the end of the
 * file registers the creators while the program starts.
 */
#include "analysis/sampling/CTabularDataFilter.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"

#include <QDataStream>

namespace
{
constexpr double kNone = double(CDataProperty::NoValue);
const QString kSource = QStringLiteral("Sample Source");

// Makes a line that cannot be edited; an empty value shows the placeholder.
CDataProperty SourceLine(const QString &name, const QString &text, const QString &value)
{
    CDataProperty property(kSource, name, text, CDataProperty::LineEdit, value);
    property.SetBool("IsReadOnly", true, false);
    property.SetString("PlaceHolder", "Not Set", "");
    return property;
}

// A row outside the table comes back as an empty list, so callers need only compare the column
// with the row's size.
QVariantList RowAt(const QVariantList &rows, int row)
{
    return row >= 0 && row < rows.size() ? rows.at(row).toList() : QVariantList();
}
} // namespace

CTabularDataFilter::CTabularDataFilter(qint64 selectableSerial, bool registerFilter)
    : CDataFilter(FilterType, -1, false)
{
    if (const ISelectable *selectable = CSelectableManager::Instance()->FindSelectable(-1, -1, selectableSerial)) {
        ViewId = selectable->GetViewId();
        SimulationId = selectable->GetSimulationId();
        SourceItemId = selectable->GetItemId();
    }
    // Called once the ids are set, because it finds the item through them. The base constructor
    // could not reach this override by a virtual call.
    BuildProperties();
    // Done last, so the manager receives a filter whose properties and samples are already filled.
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
}

CTabularDataFilter::CTabularDataFilter(qint64 viewId, qint64 simulationId, qint64 itemId, bool registerFilter)
    : CDataFilter(FilterType, simulationId, false)
{
    ViewId = viewId;
    SourceItemId = itemId;
    BuildProperties();
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
}

// The result is null when the simulation or the item is gone, and must be tested at every use.
CItem *CTabularDataFilter::Item() const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    return simulation ? simulation->FindItem(SourceItemId, -1) : nullptr;
}

void CTabularDataFilter::BuildProperties()
{
    CDataFilter::BuildProperties();
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    const CItem *item = Item();
    const QString itemName = item ? item->GetDisplayName() : QString();
    SetString("DisplayName", itemName, "");
    SetCategoryIcon(kSource, ":/Icons/surface.png");
    SetProperty(SourceLine("SimulationName", "Simulation", simulation ? simulation->GetName() : QString()));
    SetProperty(SourceLine("ItemName", "Item", itemName));
    SetProperty(SourceLine("FileName", "File Name", item ? item->GetHistoryTitle() : QString()));
    RefreshSamples();
}

void CTabularDataFilter::RefreshSamples()
{
    const CItem *item = Item();
    if (m_bBusy || !item)
        return;
    const qint64 count = item->GetHistoryRowCount();
    // The selection starts afresh, while resizing keeps the visible flags of rows that remain.
    // Rows added at the end start as hidden until the status update below.
    SelectedFlags = QVector<bool>(int(count), false);
    VisibleFlags.resize(int(count));
    SampleCount = count;
    KeptSamples.clear();
    SetPropertyInt("TotalSamples", count);
    UpdateSampleStatus(0, true);
    // Sent after the count, the flags and the status agree, since listeners may query the filter
    // at once.
    emit SignalSampleDataChanged(FilterId);
}

void CTabularDataFilter::UpdateSampleStatus(qint64 limit, bool emitChanges)
{
    if (!m_bBusy)
        ApplySampleStatus(limit, emitChanges);
}

// The id of a table column is its position, so a table of three columns gives the line number, 0,
// 1, 2 and the filter type.
QVector<qint64> CTabularDataFilter::ColumnIds() const
{
    QVector<qint64> ids = {LineColumn};
    const CItem *item = Item();
    const int columns = item ? item->GetHistoryColumnNames().size() : 0;
    for (int c = 0; c < columns; ++c)
        ids.append(c);
    ids.append(TypeColumn);
    return ids;
}

bool CTabularDataFilter::IsDataColumn(qint64 id) const
{
    if (id == LineColumn)
        return true;
    const CItem *item = Item();
    // The range is checked here so that the item is only asked about columns it has.
    if (id == TypeColumn || id < 0 || !item || id >= item->GetHistoryColumnNames().size())
        return false;
    return item->IsHistoryColumnEnabled(int(id));
}

QString CTabularDataFilter::ColumnTitle(qint64 id) const
{
    if (id == LineColumn)
        return "Line #";
    if (id == TypeColumn)
        return "Filter Type";
    const CItem *item = Item();
    return item && id >= 0 ? item->GetHistoryColumnNames().value(int(id)) : QString();
}

QIcon CTabularDataFilter::ColumnIcon(qint64 id) const
{
    return QIcon(id == TypeColumn ? ":/Icons/Filter.png" : ":/Icons/log.png");
}

double CTabularDataFilter::Value(int sample, qint64 id) const
{
    if (id == TypeColumn)
        return FilterType;
    if (id == LineColumn)
        return sample + 1;
    const CItem *item = Item();
    if (id < 0 || !item)
        return kNone;
    // Numbers are read from GetHistoryLabels, while CellText takes its text from GetHistoryData;
    // both use the same row and column positions.
    const QVariantList row = RowAt(item->GetHistoryLabels(), sample);
    if (id >= row.size())
        return kNone;
    bool ok = false;
    const double value = row.at(int(id)).toDouble(&ok);
    // A cell that does not parse as a number counts as missing, not as zero.
    return ok ? value : kNone;
}

QVector<double> CTabularDataFilter::ColumnValues(qint64 id, int first, int last, bool visibleOnly) const
{
    QVector<double> values;
    const CItem *item = Item();
    if (id == -1 || !item || !item->HasHistory())
        return values;
    // The table is fetched once for the whole range; calling Value for each sample would fetch it
    // again every time.
    const QVariantList rows = id >= 0 && id != TypeColumn ? item->GetHistoryLabels() : QVariantList();
    // The last index is included and not cut to the table: a row past the end adds kNone, or is
    // skipped with visibleOnly because it has no flag.
    for (int s = qMax(0, first); s <= last; ++s) {
        if (visibleOnly && !VisibleFlags.value(s, false))
            continue;
        if (id < 0 || id == TypeColumn) {
            values.append(Value(s, id));
            continue;
        }
        const QVariantList row = RowAt(rows, s);
        bool ok = false;
        // A row too short for the column leaves ok false, so the sample still gets its entry and
        // the list keeps its length.
        const double value = id < row.size() ? row.at(int(id)).toDouble(&ok) : kNone;
        values.append(ok ? value : kNone);
    }
    return values;
}

// A dash stands for a missing item, row or cell. The column must not be negative; ValueText sends
// such ids to the base class.
QString CTabularDataFilter::CellText(int sample, qint64 column) const
{
    const CItem *item = Item();
    if (!item)
        return "-";
    const QVariantList row = RowAt(item->GetHistoryData(), sample);
    return column < row.size() ? row.at(int(column)).toString() : QString("-");
}

QString CTabularDataFilter::ValueText(int sample, qint64 id) const
{
    if (id < 0 || id == TypeColumn)
        return CDataFilter::ValueText(sample, id);
    // Table cells show their own text, so a word in a column can be read even though Value has no
    // number for it.
    return CellText(sample, id);
}

QStringList CTabularDataFilter::ColumnTexts(qint64 id, int first, int last, bool visibleOnly) const
{
    if (id < 0 || id == TypeColumn)
        return CDataFilter::ColumnTexts(id, first, last, visibleOnly);
    QStringList texts;
    const CItem *item = Item();
    if (!item || !item->HasHistory())
        return texts;
    const QVariantList rows = item->GetHistoryData();
    for (int s = qMax(0, first); s <= last; ++s) {
        if (visibleOnly && !VisibleFlags.value(s, false))
            continue;
        const QVariantList row = RowAt(rows, s);
        // Adds one text for each sample taken, under the same visibility test as ColumnValues, so
        // both lists match entry by entry over the same range.
        texts.append(id < row.size() ? row.at(int(id)).toString() : QString("-"));
    }
    return texts;
}

QByteArray CTabularDataFilter::EncodeDataId(qint64 columnId) const
{
    const CItem *item = Item();
    const QStringList names = item ? item->GetHistoryColumnNames() : QStringList();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The name is empty for the line number and the filter type, whose ids are fixed.
    out << columnId << (columnId >= 0 && columnId < names.size() ? names.at(int(columnId)) : QString());
    return bytes;
}

// Gives the present id of a saved column, or -1 if the bytes, the item or the name fail.
qint64 CTabularDataFilter::DecodeDataId(const QByteArray &bytes) const
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    qint64 columnId = -1;
    QString name;
    in >> columnId >> name;
    if (in.status() != QDataStream::Ok)
        return -1;
    if (columnId < 0 || columnId == TypeColumn)
        return columnId;
    const CItem *item = Item();
    // Only the name is looked up: a column saved as 2 that now stands at 4 comes back as 4. If two
    // columns share a name, the first is taken.
    return item ? item->GetHistoryColumnNames().indexOf(name) : -1;
}

QByteArray CTabularDataFilter::Save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDataFilter::Save();
    for (qint64 id : RangeColumnIds)
        out << EncodeDataId(id);
    return bytes;
}

// Refuses a short record and puts the base part back from the backup. The base part must be loaded
// before the ids, as its range rows tell how many to read.
bool CTabularDataFilter::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    QByteArray common;
    in >> common;
    if (in.status() != QDataStream::Ok)
        return false;
    const QByteArray backup = CDataFilter::Save();
    if (!CDataFilter::Load(common, version))
        return false;
    QVector<QByteArray> encoded;
    for (int row = 0; row < RangeColumnIds.size(); ++row) {
        QByteArray id;
        in >> id;
        encoded.append(id);
    }
    if (in.status() != QDataStream::Ok) {
        CDataFilter::Load(backup, version);
        return false;
    }
    // Runs backwards so that a removed row does not shift the ones still to come; ids and ranges
    // must stay the same length.
    for (int row = RangeColumnIds.size() - 1; row >= 0; --row) {
        const qint64 id = DecodeDataId(encoded.at(row));
        if (id == -1) {
            RangeColumnIds.remove(row);
            Ranges.remove(row);
        } else {
            RangeColumnIds[row] = id;
        }
    }
    // Comes after the ids are translated, since refreshing applies the ranges to the columns they
    // name.
    ResampleKeepingLoadedMarks([this] { RefreshSamples(); });
    return true;
}

void CTabularDataFilter::InstallCreator()
{
    CDataFilterManager::SetCreator(FilterType, [](qint64 viewId, qint64 simulationId, qint64 itemId) -> CDataFilter * {
        // An item id of -1 names no table, so no filter is made. The constructor registers the new
        // one, and the creator must not do so again.
        return itemId == -1 ? nullptr : new CTabularDataFilter(viewId, simulationId, itemId, true);
    });
    CDataFilterManager::SetSelectableCreator(FilterType, [](ISelectable *selectable) -> CDataFilter * {
        return new CTabularDataFilter(selectable->GetSerial(), true);
    });
}

namespace
{
// The comma expression is there to run InstallCreator during static initialisation. The order
// between source files is not fixed at that stage, so SetCreator and SetSelectableCreator must not
// depend on other files' globals being ready.
const bool kCreatorSet = (CTabularDataFilter::InstallCreator(), true);
} // namespace
