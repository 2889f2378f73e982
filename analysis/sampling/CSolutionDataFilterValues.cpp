// Columns, values, sample status, data ids, saved record, pending references
// and the unavailable state of CSolutionDataFilter.
#include "analysis/sampling/CSolutionDataFilter.h"

#include "analysis/sampling/ArcLength.h"
#include "analysis/sampling/VariableDataId.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/solution/CSolutionCGNS.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/NameLists.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include <QDataStream>
#include <QDebug>

namespace
{
// Marks a missing value: the value queries return it when they have no answer, and Load uses it as
// the coordinate of a point that was not set. Code that sums or scales values has to test for it
// first.
constexpr double kNone = 999999.0;
// Ids at or below this stand for names in m_VariableNames: position p has the id -100 - p, so -100
// is the first name and -103 the fourth. EncodeDataId and DecodeDataId must keep to the same rule.
constexpr qint64 kNamedBase = -100;

// Callers in this file put the result in a TDisposeHandle, which ends its use when the scope
// closes.
ISolution *SolutionOf(qint64 variableId, qint64 simulationId, qint64 itemId, double time)
{
    return CSolutionManager::Instance().GetSolution(variableId, simulationId, itemId, time, IVector3D{1, 1, 1},
                                                    IVector3D{32000, 32000, 32000});
}
} // namespace

// While m_bUpdating is set the call does nothing, so a status update that arrives during
// ClearSampleStatus, SetUnavailable or Load cannot filter half-changed samples.
void CSolutionDataFilter::UpdateSampleStatus(qint64 limit, bool emitChanges)
{
    // The range rows filter as they do for the other sampling filters.
    if (!m_bUpdating)
        ApplySampleStatus(limit, emitChanges);
}

void CSolutionDataFilter::ClearSampleStatus()
{
    // The earlier state is put back rather than false, so a call made while an outer method holds
    // the flag does not lower it too soon.
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    SetPropertyString("SampleStatus", QString());
    SetPropertyVisible("SampleStatus", false);
    m_bUpdating = wasUpdating;
}

// Leaves the filter with no samples and shows the reason in the SampleStatus property.
// ClearSampleStatus takes that message away again.
void CSolutionDataFilter::SetUnavailable(const QString &message)
{
    // Compared before the property is overwritten, so the same failure met again and again is
    // logged once and not at each attempt.
    if (GetPropertyString("SampleStatus", QString()) != message)
        qWarning().noquote() << "CSolutionDataFilter:" << message;
    ClearSamples();
    m_nNative = 0;
    // With this at 0 SampleTime answers -1, and with SampleCount at 0 Value answers kNone for
    // every column but the filter type.
    m_nPointsPerTime = 0;
    SampleCount = 0;
    VisibleFlags.clear();
    SelectedFlags.clear();
    SampleIds.clear();
    for (const char *name : {"TotalSamples", "RemainingSamples", "SelectedSamples", "ExcludedSamples",
                             "FilteredSamples"})
        SetPropertyInt(name, 0);
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    SetPropertyString("SampleStatus", message);
    SetPropertyVisible("SampleStatus", true);
    m_bUpdating = wasUpdating;
    if (m_pSampleCloud)
        m_pSampleCloud->SetPoints({});
    ShowSelectedSample();
    // Sent last, so that listeners who query the filter find the counts, flags and cloud already
    // emptied.
    emit SignalSampleDataChanged(FilterId);
}

// A waiting reference is known by its non-empty record; the serials are not consulted, since -1
// there can also mean that nothing was chosen.
bool CSolutionDataFilter::HasPendingReference() const
{
    return !m_PendingSource.record.isEmpty() || !m_PendingBC.record.isEmpty() || !m_PendingCoord.record.isEmpty();
}

// Tries each waiting record against the selectables that exist now. It returns true if this call
// matched at least one; the others stay pending, so the method can be called again later.
bool CSolutionDataFilter::ResolvePendingReferences()
{
    bool restored = false;
    CSelectableManager *manager = CSelectableManager::Instance();
    // The pairs hold addresses, so a match in the loop writes the member serial and clears the
    // member record directly.
    for (auto pair : {qMakePair(&RelatedSerial, &m_PendingSource), qMakePair(&m_nBC, &m_PendingBC),
                      qMakePair(&m_nCoord, &m_PendingCoord)}) {
        if (pair.second->record.isEmpty())
            continue;
        // Only a single match counts. None or several leave the reference waiting, and so does a
        // match equal to the serial stored in the pending entry.
        const QVector<qint64> found = manager->ReadSelectableRefs(pair.second->record, ViewId, SimulationId);
        if (found.size() != 1 || found.first() == pair.second->serial)
            continue;
        *pair.first = found.first();
        *pair.second = SPending();
        // The source has its item id kept beside its serial, and VariableValue fetches solutions
        // by that item id, so the two must change together.
        if (pair.first == &RelatedSerial)
            if (const ISelectable *source = manager->FindSelectable(-1, -1, RelatedSerial))
                SourceItemId = source->GetItemId();
        restored = true;
    }
    return restored;
}

QVector<qint64> CSolutionDataFilter::ColumnIds() const
{
    QVector<qint64> ids = {-5, -6, -7, -18};
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    // The time columns appear only when there is more than one time to tell apart.
    if (simulation && simulation->GetTimeCount() > 1)
        ids << -8 << -9 << -10;
    // Variables with exactly these names would repeat the built-in position columns. An id whose
    // variable is not found cannot be tested by name and stays in the list.
    const QStringList excluded = {"X", "Y", "Z", "R", "R (arc length)"};
    CVariableManager *variables = CVariableManager::Instance();
    for (qint64 id : variables->CollectSimulationVariables(SimulationId, false)) {
        const IVariable *variable = variables->FindVariable(id);
        if (!variable || !excluded.contains(variable->GetName()))
            ids.append(id);
    }
    ids.append(TypeColumn);
    return ids;
}

QString CSolutionDataFilter::ColumnTitle(qint64 id) const
{
    static const QHash<qint64, QString> titles = {
        {-5, "X"},          {-6, "Y"},         {-7, "Z"},           {-18, "R (arc length)"}, {-8, "Time Index"},
        {-9, "Time Step"}, {-10, "Physical Time"}, {-2, "Index"}, {TypeColumn, "Filter Type"}};
    // Fixed titles come first. A negative id outside the table and an id without a variable both
    // give an empty title.
    if (titles.contains(id))
        return titles.value(id);
    const IVariable *variable = id >= 0 ? CVariableManager::Instance()->FindVariable(id) : nullptr;
    return variable ? variable->GetName() : QString();
}

QIcon CSolutionDataFilter::ColumnIcon(qint64 id) const
{
    if (id == TypeColumn)
        return QIcon(":/Icons/Filter.png");
    if (id == -8 || id == -9 || id == -10)
        return QIcon(":/Icons/time.png");
    // Coordinates and variables share one icon, chosen by DataPosition: 0 asks for location 1, any
    // other value for location 2.
    return DataLocationIcon(GetPropertyInt("DataPosition", 0) != 0 ? 2 : 1);
}

// Computes the lengths on first use and keeps them. The cache is renewed only when it is empty or
// its size differs from the positions, so code that moves points without changing their number
// must clear m_ArcLengths itself, as Load does.
const QVector<double> &CSolutionDataFilter::GetArcLengths() const
{
    if (m_ArcLengths.isEmpty() || m_ArcLengths.size() != m_Positions.size()) {
        QVector<qint64> keys;
        // Each key is the number of the sample's time block: with 50 points per time, samples 0 to
        // 49 get key 0 and 50 to 99 get key 1. Without blocks the key list stays empty.
        if (m_nPointsPerTime > 0)
            for (int i = 0; i < m_Positions.size(); ++i)
                keys.append(i / m_nPointsPerTime);
        m_ArcLengths = AccumulateArcLength(m_Positions, keys);
    }
    return m_ArcLengths;
}

// Samples are stored one time after another, each time with the same number of points. With 50
// points per time, sample 120 lies in block 2 and gets m_Times[2]; a block past the list gives -1.
double CSolutionDataFilter::SampleTime(int sample) const
{
    if (m_nPointsPerTime <= 0)
        return -1.0;
    const qint64 block = sample / m_nPointsPerTime;
    return block >= 0 && block < m_Times.size() ? m_Times.at(int(block)) : -1.0;
}

double CSolutionDataFilter::Value(int sample, qint64 id) const
{
    // Answered before the range check, because the filter type is the same for any sample number.
    if (id == TypeColumn)
        return FilterType;
    if (sample < 0 || sample >= SampleCount || sample >= m_Positions.size())
        return kNone;
    switch (id) {
    case -8:
    case -9:
    case -10: {
        const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
        const double t = SampleTime(sample);
        if (!simulation)
            return kNone;
        return id == -8 ? simulation->PositionOfTime(t) : id == -9 ? simulation->TimeCodeOfTime(t) : t;
    }
    case -5:
        return m_Positions.at(sample).x;
    case -6:
        return m_Positions.at(sample).y;
    case -7:
        return m_Positions.at(sample).z;
    case -18:
        return GetArcLengths().value(sample, 0.0);
    case -2:
        return double(m_LineIndex.value(sample, -1));
    default:
        break;
    }
    // Id 0 counts as a variable only if one with that id exists. Negative ids not handled above,
    // the named ones from -100 down included, have no value here.
    return id > 0 || (id == 0 && CVariableManager::Instance()->FindVariable(0)) ? VariableValue(sample, id) : kNone;
}

// The number k runs through the points of all cuts in a row, so the loop takes off each cut's
// count until k falls inside one. With cuts of 10 and 20 points, k = 12 becomes point 2 of cut 1.
double CSolutionDataFilter::CutPointValue(qint64 id, qint64 k, double time) const
{
    const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(
        CSelectableManager::Instance()->FindSelectable(-1, -1, RelatedSerial));
    const CPlaneIntersector *intersector = surface ? surface->GetIntersector() : nullptr;
    if (!intersector)
        return kNone;
    int subject = 0;
    qint64 local = k;
    for (int j = 0; j < intersector->GetCutCount(); ++j) {
        const SGridCutOutput &cut = intersector->GetCut(j);
        // The smaller of the stated and the stored count is used, so a cut whose point list is
        // shorter than announced is not read past its end.
        const qint64 count = qMin(cut.pointCount, qint64(cut.points.size()));
        if (local < count) {
            subject = j;
            break;
        }
        local -= count;
    }
    Q_UNUSED(time);
    return intersector->GetValueAtCutPoint(id, subject, local);
}

// A result of -1 tells VariableValue to interpolate from nodes instead of reading one value for
// the whole cell.
qint64 CSolutionDataFilter::CellOfTriangle(ISolution *solution, qint64 triangle) const
{
    // Only a cell-centred field of the file asks for the cells.
    if (triangle < 0 || !CSolutionCGNS::IsCellField(solution))
        return -1;
    const std::vector<qint64> &cells = TriangleCells();
    return size_t(triangle) < cells.size() ? cells[size_t(triangle)] : -1;
}

// Tries three sources in turn: a crossing on the polyline, a hit inside a triangle, and last the
// stored node weights. The solution is fetched anew for each sample, since variable and time may
// differ between calls.
double CSolutionDataFilter::VariableValue(int sample, qint64 id) const
{
    const double t = SampleTime(sample);
    // The polyline holds the points of one time only. With 50 points per time, sample 120 reads
    // point 20 of it and takes its time from block 2.
    const int g = m_nPointsPerTime >= 1 ? int(sample % m_nPointsPerTime) : sample;
    if (!m_Polyline.isEmpty() && g < m_Polyline.size()) {
        // If m_nBC names a selectable, its item supplies the solution; otherwise the source item
        // does.
        const ISelectable *bc = CSelectableManager::Instance()->FindSelectable(-1, -1, m_nBC);
        TDisposeHandle<ISolution> solution(SolutionOf(id, SimulationId, bc ? bc->GetItemId() : SourceItemId, t));
        if (!solution)
            return kNone;
        const SCrossing &e = m_Polyline.at(g);
        if (const qint64 cell = CellOfTriangle(solution.Get(), e.triangle); cell >= 0) {
            double value = 0.0;
            CSolutionCGNS::FaceValue(solution.Get(), cell, value);
            return value;
        }
        // Equal ends mean that the point lies on a node, so one lookup is enough.
        if (e.nodeA == e.nodeB)
            return solution->GetValue(e.nodeA);
        // The weight is the share of nodeB: weight 0.25 between values 10 and 20 gives 7.5 + 5 =
        // 12.5.
        return (1.0 - e.weightB) * solution->GetValue(e.nodeA) + e.weightB * solution->GetValue(e.nodeB);
    }
    const SHit hit = sample >= 0 && size_t(sample) < m_Hits.size() ? m_Hits[size_t(sample)] : SHit();
    if (hit.found && hit.triangle >= 0 && hit.triangle < m_Triangles.size()) {
        const STriangle &triangle = m_Triangles.at(int(hit.triangle));
        // On a coordinate source the triangle corners are cut point numbers, not source nodes, so
        // their values come from CutPointValue.
        if (m_bCoordinateSource) {
            double sum = 0.0;
            for (int c = 0; c < 3; ++c)
                sum += hit.weight[c] * CutPointValue(id, triangle.corner[c], t);
            return sum;
        }
        TDisposeHandle<ISolution> solution(SolutionOf(id, SimulationId, SourceItemId, t));
        if (const qint64 cell = CellOfTriangle(solution.Get(), hit.triangle); cell >= 0) {
            double value = 0.0;
            CSolutionCGNS::FaceValue(solution.Get(), cell, value);
            return value;
        }
        qint64 nodes[3];
        // Without a solution, or if a corner has no source node, this branch gives no result and
        // control goes on to the node weights below. The nodes array is completely filled only
        // while usable stays true.
        bool usable = bool(solution);
        for (int c = 0; c < 3 && usable; ++c) {
            nodes[c] = m_SourceNodes.value(int(triangle.corner[c]), -1);
            usable = nodes[c] >= 0;
        }
        if (usable)
            return hit.weight[0] * solution->GetValue(nodes[0]) + hit.weight[1] * solution->GetValue(nodes[1])
                + hit.weight[2] * solution->GetValue(nodes[2]);
    }
    const QVector<QPair<qint64, double>> weights = m_NodeWeights.value(sample);
    if (weights.isEmpty())
        return kNone;
    // On a coordinate source no weighting is done here: an exact sample takes the value of its
    // first cut point and any other sample has none.
    if (m_bCoordinateSource)
        return m_Exact.value(sample) ? CutPointValue(id, weights.first().first, t) : kNone;
    TDisposeHandle<ISolution> solution(SolutionOf(id, SimulationId, SourceItemId, t));
    if (!solution)
        return kNone;
    double sum = 0.0;
    for (const auto &entry : weights) {
        const qint64 node = m_SourceNodes.value(int(entry.first), -1);
        if (node < 0)
            continue;
        // An exact sample takes the node's value as it is; its weight plays no part.
        if (m_Exact.value(sample))
            return solution->GetValue(node);
        sum += solution->GetValue(node) * entry.second;
    }
    return sum;
}

// The last index is included, and both ends are cut to the existing samples. With visibleOnly the
// hidden samples are left out, so a position in the result is then no longer a sample number.
QVector<double> CSolutionDataFilter::ColumnValues(qint64 id, int first, int last, bool visibleOnly) const
{
    QVector<double> values;
    for (int s = qMax(0, first); s <= last && s < SampleCount; ++s)
        if (!visibleOnly || VisibleFlags.value(s, false))
            values.append(Value(s, id));
    return values;
}

QByteArray CSolutionDataFilter::EncodeDataId(qint64 columnId) const
{
    // Variables travel by signature, so a reopened case finds them again.
    if (columnId >= 0 && columnId != TypeColumn)
        return EncodeVariableDataId(columnId);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // For id -103 this gives -100 + 103 = 3, the fourth name. Ids above -100 are written with an
    // empty name.
    const int position = int(kNamedBase - columnId);
    out << columnId << (columnId <= kNamedBase ? m_VariableNames.value(position) : QString());
    return bytes;
}

// The leading id decides how the rest is read, so the variable encoding must start with its
// non-negative id as well. Failure is reported as -1, which makes Load drop the range row.
qint64 CSolutionDataFilter::DecodeDataId(const QByteArray &bytes) const
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    qint64 columnId = -1;
    in >> columnId;
    if (in.status() != QDataStream::Ok)
        return -1;
    if (columnId >= 0 && columnId != TypeColumn)
        return DecodeVariableDataId(bytes);
    if (columnId > kNamedBase)
        return columnId;
    QString name;
    in >> name;
    // The name counts, not the saved position: a name saved under -103 that now stands at position
    // 1 comes back as -101.
    const int position = in.status() == QDataStream::Ok ? m_VariableNames.indexOf(name) : -1;
    return position < 0 ? -1 : kNamedBase - position;
}

// Writes the common record, one data id for each range row, a flag and record for each of the
// three references, and then m_bLimit. Load reads them in this order, so both must change
// together.
QByteArray CSolutionDataFilter::Save() const
{
    CSelectableManager *manager = CSelectableManager::Instance();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDataFilter::Save();
    for (qint64 id : RangeColumnIds)
        out << EncodeDataId(id);
    for (auto pair : {qMakePair(RelatedSerial, &m_PendingSource), qMakePair(m_nBC, &m_PendingBC),
                      qMakePair(m_nCoord, &m_PendingCoord)}) {
        // A reference that is still waiting writes its old record out again, so saving before it
        // is matched does not lose it.
        QByteArray record = pair.first != -1 ? manager->WriteSelectableRefs({pair.first}) : pair.second->record;
        const bool present = !record.isEmpty();
        // An absent reference still gets a small filler record, which keeps the stream in the same
        // shape; Load drops it because the flag is false.
        if (!present) {
            QDataStream zero(&record, QIODevice::WriteOnly);
            zero << qint64(0);
        }
        out << present << record;
    }
    out << m_bLimit;
    return bytes;
}

// Reads and checks the whole record before it touches this class's own members. Until then only
// the base part has changed, so restoring that part is enough to refuse a bad record.
bool CSolutionDataFilter::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    QByteArray common;
    in >> common;
    if (in.status() != QDataStream::Ok)
        return false;
    const QByteArray backup = CDataFilter::Save();
    auto refuse = [&] {
        CDataFilter::Load(backup, version);
        m_bUpdating = false;
        return false;
    };
    m_bUpdating = true;
    // The base part has to be loaded first, because the number of its range rows tells how many
    // data ids follow.
    if (!CDataFilter::Load(common, version)) {
        m_bUpdating = false;
        return false;
    }
    QVector<QByteArray> encoded;
    for (int row = 0; row < RangeColumnIds.size(); ++row) {
        QByteArray id;
        in >> id;
        encoded.append(id);
    }
    if (in.status() != QDataStream::Ok)
        return refuse();
    SPending pending[3];
    bool limit = m_bLimit;
    // A record may end after the ids or after the references. Whatever it does not hold keeps its
    // present value.
    const bool withReferences = !in.atEnd();
    if (withReferences) {
        for (SPending &entry : pending) {
            bool present = false;
            QByteArray record;
            in >> present >> record;
            if (in.status() != QDataStream::Ok || (present && record.isEmpty())) {
                qDebug() << "CSolutionDataFilter: invalid saved plot source";
                return refuse();
            }
            entry.record = present ? record : QByteArray();
        }
        if (!in.atEnd())
            in >> limit;
    }
    // Goes from the last row to the first, so removing one does not shift those still to be
    // checked. The ids and ranges are parallel lists and lose the same row.
    for (int row = RangeColumnIds.size() - 1; row >= 0; --row) {
        const qint64 id = DecodeDataId(encoded.at(row));
        if (id == -1) {
            RangeColumnIds.remove(row);
            Ranges.remove(row);
        } else {
            RangeColumnIds[row] = id;
        }
    }
    if (withReferences) {
        // Cleared before resolving, so a reference that finds no match does not go on pointing at
        // the selectable used before the load.
        RelatedSerial = m_nBC = m_nCoord = -1;
        m_PendingSource = pending[0];
        m_PendingBC = pending[1];
        m_PendingCoord = pending[2];
        ResolvePendingReferences();
        m_bLimit = limit;
    }
    m_nType = GetPropertyInt("Type", 0);
    if (m_nType == 1) {
        // The saved choices and resolved serials are copied before the combo boxes are refilled,
        // so settle works from the loaded values whatever the refill sets.
        const qint64 savedBC = GetPropertyInt("BCSelection", 0);
        const qint64 savedCoord = GetPropertyInt("CoordSurfSelection", 0);
        const qint64 resolvedBC = m_nBC;
        const qint64 resolvedCoord = m_nCoord;
        PopulateBCComboBox();
        PopulateCoordSurfComboBox();
        // Picks the list index in three ways: -1 while the record still waits, the position of a
        // resolved serial, or else the saved index held within the list. A saved 5 in a list of
        // three becomes 2; with an empty list the index is 0 and the serial -1.
        auto settle = [&](const QString &name, const SPending &waiting, qint64 saved, qint64 resolved,
                          const QVector<qint64> &serials, qint64 &serial) {
            qint64 index = serials.indexOf(resolved);
            if (!waiting.record.isEmpty())
                index = -1;
            else if (resolved == -1)
                index = qBound<qint64>(0, saved, qMax(0, serials.size() - 1));
            GetProperty(name).SetString("Value", QString::number(index), QString());
            serial = index >= 0 && index < serials.size() ? serials.at(int(index)) : -1;
        };
        settle("BCSelection", m_PendingBC, savedBC, resolvedBC, m_BCChoices, m_nBC);
        settle("CoordSurfSelection", m_PendingCoord, savedCoord, resolvedCoord, m_CoordChoices, m_nCoord);
    }
    m_bPoint1Set = !GetPropertyString("Point1", QString()).isEmpty();
    m_bPoint2Set = !GetPropertyString("Point2", QString()).isEmpty();
    const DVector3D none{kNone, kNone, kNone};
    m_Point1 = GetPropertyPoint3D("Point1", none);
    m_Point2 = GetPropertyPoint3D("Point2", none);
    // Lowered before the sampling below, because UpdateSampleStatus ignores calls while the flag
    // is set.
    m_bUpdating = false;
    UpdatePropertyVisibility();
    m_nType = GetPropertyInt("Type", 0);
    // The new points may be as many as the old ones, and GetArcLengths would then keep the old
    // lengths.
    m_ArcLengths.clear();
    ResampleKeepingLoadedMarks([this] {
        if (m_nType == 0)
            SampleLine();
        else
            SampleIntersection(false);
    });
    return true;
}
