// Sampling, columns, values and the saved record of CPlaneIntersectDataFilter.
#include "analysis/sampling/CPlaneIntersectDataFilter.h"

#include "analysis/sampling/ArcLength.h"
#include "analysis/sampling/VariableDataId.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/NameLists.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"

#include <QDataStream>
#include <QDebug>

namespace
{
// Stands for "no value" in columns and coordinates, so code compares against it exactly instead of
// testing for NaN.
constexpr double kNone = double(CDataProperty::NoValue);
// The built-in columns use fixed negative ids, which keeps them apart from simulation variables,
// whose ids are zero or above.
constexpr qint64 kX = -5;
constexpr qint64 kY = -6;
constexpr qint64 kZ = -7;
constexpr qint64 kTimeIndex = -8;
constexpr qint64 kTimeStep = -9;
constexpr qint64 kPhysicalTime = -10;
constexpr qint64 kArcLength = -18;

// The cut points of one subject of an intersector; none outside the list.
qint64 CutPointCount(const CPlaneIntersector *intersector, qint64 subject)
{
    if (!intersector || subject < 0 || subject >= intersector->GetCutCount())
        return 0;
    const SGridCutOutput &cut = intersector->GetCut(int(subject));
    // The smaller of the stated count and the stored points is taken, so an index below the result
    // stays inside cut.points.
    return qMin(cut.pointCount, qint64(cut.points.size()));
}
} // namespace

// Rebuilds the samples from the properties: slot times first, then one intersector per slot, then
// the cuts, and last the flags and the signal. If the simulation is not found, the earlier samples
// stay as they were.
void CPlaneIntersectDataFilter::Resample()
{
    // ArcLengths() notices a changed sample count only. A moved plane can give just as many points
    // as before, so the cached lengths have to be dropped here.
    m_ArcLengths.clear();
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    if (!simulation)
        return;
    const DVector3D normal = PlaneNormal();
    // Only a normal of the filter's own plane is remembered; that of a followed surface must not
    // become the fallback used by PlaneNormal().
    if (!FollowsCoordinateSurface())
        m_LastNormal = normal;
    const double value = GetPropertyDouble("PlaneValue", 0.0);
    const QVector<qint64> subjects = Subjects();

    m_SlotTimes.clear();
    if (GetPropertyBool("BindToCurrentTime", true)) {
        m_SlotTimes.append(CSimulationManager::Instance()->GetSimulationTime(ViewId, SimulationId, false));
    } else {
        const qint64 last = GetPropertyInt("TimeIndexMax", CDataProperty::NoValue);
        // Both ends count: indices 2 to 5 give four slots. A maximum below the minimum gives none,
        // and then the loops below leave neither intersectors nor samples.
        for (qint64 i = GetPropertyInt("TimeIndexMin", CDataProperty::NoValue); i <= last; ++i)
            m_SlotTimes.append(simulation->GetTimeAt(double(i)));
    }
    // The intersectors belong to the filter and are reused between samplings. Only the surplus is
    // deleted and the shortfall created, so that index i in m_Intersectors and in m_SlotTimes
    // means the same slot.
    while (m_Intersectors.size() > m_SlotTimes.size())
        delete m_Intersectors.takeLast();
    while (m_Intersectors.size() < m_SlotTimes.size())
        m_Intersectors.append(new CPlaneIntersector(SimulationId, ViewId, -1));

    // Three parallel lists describe a sample by slot, subject and point, and must grow together.
    // If each of two slots cuts subject 0 in 3 points and subject 1 in 2, sample 4 is slot 0,
    // subject 1, point 1, and sample 5 is the first of slot 1.
    m_SampleSlot.clear();
    m_SampleSubject.clear();
    m_SamplePoint.clear();
    for (int slot = 0; slot < m_Intersectors.size(); ++slot) {
        CPlaneIntersector *intersector = m_Intersectors.at(slot);
        // Subjects, time and plane are all set before the cut is made, because a reused
        // intersector still carries those of the previous sampling.
        intersector->SetSubjects(subjects);
        intersector->SetTime(m_SlotTimes.at(slot));
        intersector->SetPlane(normal, value);
        intersector->IntersectAllSubjects();
        for (int subject = 0; subject < intersector->GetCutCount(); ++subject) {
            const qint64 points = CutPointCount(intersector, subject);
            for (qint64 point = 0; point < points; ++point) {
                m_SampleSlot.append(slot);
                m_SampleSubject.append(subject);
                m_SamplePoint.append(point);
            }
        }
    }
    const int count = m_SampleSlot.size();
    VisibleFlags.resize(count);
    // Sample numbers mean other points after a new cut, so the selection is emptied instead of
    // carried over.
    SelectedFlags = QVector<bool>(count, false);
    SampleCount = count;
    KeptSamples.clear();
    SetPropertyInt("TotalSamples", count);
    UpdateSampleStatus(-1, false);
    // Emitted last, so that listeners reading columns find the lists, the count and the visibility
    // already matching the new cut.
    emit SignalSampleDataChanged(FilterId);
}

void CPlaneIntersectDataFilter::UpdateSampleStatus(qint64 limit, bool emitChanges)
{
    ApplySampleStatus(limit, emitChanges);
}

// Drops samples lying in blanked regions when IgnoreHoles is set. A sample stays if its blanking
// value is 1 or if it has no value at all.
void CPlaneIntersectDataFilter::RemoveFilterSpecific(QVector<qint64> &remaining)
{
    if (!GetPropertyBool("IgnoreHoles", true))
        return;
    const IVariable *blanking = CVariableManager::Instance()->FindBlankingVariable(SimulationId, 1);
    if (!blanking || blanking->GetId() == -1)
        return;
    // Values of all samples are fetched, hidden ones included, because the list is indexed by
    // sample number below.
    const QVector<double> holes = AllColumnValues(blanking->GetId(), false);
    // Runs backwards, since removing an entry shifts those behind it.
    for (int k = remaining.size() - 1; k >= 0; --k) {
        const qint64 s = remaining.at(k);
        if (s >= 0 && s < holes.size() && holes.at(int(s)) != kNone && holes.at(int(s)) != 1.0)
            remaining.remove(k);
    }
}

QVector<qint64> CPlaneIntersectDataFilter::ColumnIds() const
{
    QVector<qint64> ids = {kX, kY, kZ, kArcLength};
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    // With a single time the time columns would be the same for every sample, so they are left
    // out.
    if (simulation && simulation->GetTimeCount() > 1)
        ids << kTimeIndex << kTimeStep << kPhysicalTime;
    AppendSimulationVariables(ids);
    ids << TypeColumn;
    return ids;
}

QString CPlaneIntersectDataFilter::ColumnTitle(qint64 id) const
{
    switch (id) {
    case kX:
        return "X";
    case kY:
        return "Y";
    case kZ:
        return "Z";
    case kArcLength:
        return "R (arc length)";
    case kTimeIndex:
        return "Time Index";
    case kTimeStep:
        return "Time Step";
    case kPhysicalTime:
        return "Physical Time";
    case TypeColumn:
        return "Filter Type";
    default:
        break;
    }
    const IVariable *variable = id >= 0 ? CVariableManager::Instance()->FindVariable(id) : nullptr;
    return variable ? variable->GetName() : QString();
}

QIcon CPlaneIntersectDataFilter::ColumnIcon(qint64 id) const
{
    if (id == TypeColumn)
        return QIcon(":/Icons/Filter.png");
    if (id == kTimeIndex || id == kTimeStep || id == kPhysicalTime)
        return QIcon(":/Icons/time.png");
    if (id >= 0)
        if (const IVariable *variable = CVariableManager::Instance()->FindVariable(id))
            return DataLocationIcon(variable->GetDataLocation());
    // Reached by the coordinates and the arc length, and also by a variable that no longer exists.
    return DataLocationIcon(1);
}

DVector3D CPlaneIntersectDataFilter::SamplePoint(int sample) const
{
    const DVector3D none{kNone, kNone, kNone};
    if (sample < 0 || sample >= m_SampleSlot.size())
        return none;
    // value() yields a null pointer for a slot out of range; CutPointCount() turns that into zero
    // points, so the test below returns before the pointer is used.
    const CPlaneIntersector *intersector = m_Intersectors.value(int(m_SampleSlot.at(sample)));
    const qint64 subject = m_SampleSubject.at(sample);
    const qint64 point = m_SamplePoint.at(sample);
    if (point < 0 || point >= CutPointCount(intersector, subject))
        return none;
    return intersector->GetCut(int(subject)).points[size_t(point)];
}

// Computed on first use and kept until the next sampling; the cache is mutable because reading a
// column is a const operation.
const QVector<double> &CPlaneIntersectDataFilter::ArcLengths() const
{
    if (m_ArcLengths.isEmpty() || m_ArcLengths.size() != m_SampleSlot.size()) {
        QVector<DVector3D> positions;
        positions.reserve(m_SampleSlot.size());
        for (int s = 0; s < m_SampleSlot.size(); ++s) {
            const DVector3D point = SamplePoint(s);
            // A missing point is replaced by the origin, not skipped, since positions must stay
            // parallel to m_SampleSlot.
            positions.append(point.x == kNone ? DVector3D{} : point);
        }
        m_ArcLengths = AccumulateArcLength(positions, m_SampleSlot);
    }
    return m_ArcLengths;
}

double CPlaneIntersectDataFilter::Value(int sample, qint64 id) const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    if (id == -1 || !simulation || sample < 0 || sample >= m_SampleSlot.size())
        return kNone;
    const qint64 slot = m_SampleSlot.at(sample);
    if (slot < 0 || slot >= m_SlotTimes.size() || slot >= m_Intersectors.size())
        return kNone;
    const double time = m_SlotTimes.at(int(slot));
    switch (id) {
    case TypeColumn:
        return FilterType;
    case kPhysicalTime:
        return time;
    case kTimeStep:
        return simulation->TimeCodeOfTime(time);
    case kTimeIndex:
        return simulation->PositionOfTime(time);
    case kX:
    case kY:
    case kZ: {
        const DVector3D point = SamplePoint(sample);
        return id == kX ? point.x : id == kY ? point.y : point.z;
    }
    case kArcLength:
        return ArcLengths().value(sample, 0.0);
    default:
        break;
    }
    return m_Intersectors.at(int(slot))->GetValueAtCutPoint(id, int(m_SampleSubject.at(sample)),
                                                            m_SamplePoint.at(sample));
}

// Both ends of the range are inclusive, and a negative first is raised to 0. With visibleOnly the
// hidden samples are left out, so a position in the result is then no sample number.
QVector<double> CPlaneIntersectDataFilter::ColumnValues(qint64 id, int first, int last, bool visibleOnly) const
{
    QVector<double> values;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    if (id == -1 || !simulation)
        return values;
    // TypeColumn is excluded by name, so it goes through Value() like the other built-in columns
    // whatever its number.
    const bool variable = id >= 0 && id != TypeColumn;
    qint64 fetchedSlot = -1;
    QVector<QVector<double>> cutValues;
    for (int s = qMax(0, first); s <= last && s < m_SampleSlot.size(); ++s) {
        if (visibleOnly && !VisibleFlags.value(s, false))
            continue;
        if (!variable) {
            values.append(Value(s, id));
            continue;
        }
        const qint64 slot = m_SampleSlot.at(s);
        if (slot < 0 || slot >= m_Intersectors.size()) {
            values.append(kNone);
            continue;
        }
        // Samples run slot by slot, so holding the values of one slot is enough: each slot is
        // fetched at most once per call instead of once per sample.
        if (slot != fetchedSlot) {
            cutValues = m_Intersectors.at(int(slot))->GetCutValues(id);
            fetchedSlot = slot;
        }
        // A subject without values gives an empty list, and the bounds test then stores the
        // no-value number, which keeps one entry per sample taken.
        const QVector<double> list = cutValues.value(int(m_SampleSubject.at(s)));
        const qint64 point = m_SamplePoint.at(s);
        values.append(point >= 0 && point < list.size() ? list.at(int(point)) : kNone);
    }
    return values;
}

// Hidden samples are skipped, so the result lines up with visible samples, not with sample
// numbers.
QVector<DVector3D> CPlaneIntersectDataFilter::GetSamplePositions() const
{
    QVector<DVector3D> positions;
    for (int s = 0; s < m_SampleSlot.size(); ++s)
        if (VisibleFlags.value(s, false))
            positions.append(SamplePoint(s));
    return positions;
}

QByteArray CPlaneIntersectDataFilter::EncodeDataId(qint64 columnId) const
{
    return EncodeVariableDataId(columnId);
}

qint64 CPlaneIntersectDataFilter::DecodeDataId(const QByteArray &bytes) const
{
    return DecodeVariableDataId(bytes);
}

// The order is fixed, as Load() reads it back in sequence: common state, one encoded id per range
// column, subjects, the follow flag, then the surface, whose list is empty when none is followed.
QByteArray CPlaneIntersectDataFilter::Save() const
{
    CSelectableManager *selectables = CSelectableManager::Instance();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDataFilter::Save();
    for (qint64 id : RangeColumnIds)
        out << EncodeDataId(id);
    out << selectables->WriteSelectableRefs(Subjects()) << FollowsCoordinateSurface()
        << selectables->WriteSelectableRefs(FollowsCoordinateSurface() ? QVector<qint64>{RelatedSerial}
                                                                       : QVector<qint64>());
    return bytes;
}

bool CPlaneIntersectDataFilter::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    QByteArray common;
    in >> common;
    if (in.status() != QDataStream::Ok)
        return false;
    // A record damaged after the common state brings the common state back.
    const QByteArray backup = CDataFilter::Save();
    if (!CDataFilter::Load(common, version))
        return false;
    QVector<QByteArray> encoded;
    // The number of ids is not stored; it comes from the RangeColumnIds just restored by the
    // common state, which therefore has to be loaded first.
    for (int row = 0; row < RangeColumnIds.size(); ++row) {
        QByteArray id;
        in >> id;
        encoded.append(id);
    }
    QByteArray subjectRecord;
    in >> subjectRecord;
    if (in.status() != QDataStream::Ok) {
        qWarning() << "CPlaneIntersectDataFilter: saved record is incomplete";
        CDataFilter::Load(backup, version);
        return false;
    }
    // Replaces the restored ids by those the encoded forms decode to. One that decodes to -1 loses
    // its range too, because RangeColumnIds and Ranges are parallel; going backwards keeps the
    // remaining rows valid.
    for (int row = RangeColumnIds.size() - 1; row >= 0; --row) {
        const qint64 id = DecodeDataId(encoded.at(row));
        if (id == -1) {
            RangeColumnIds.remove(row);
            Ranges.remove(row);
        } else {
            RangeColumnIds[row] = id;
        }
    }
    CSelectableManager *selectables = CSelectableManager::Instance();
    const QVector<qint64> subjects = selectables->ReadSelectableRefs(subjectRecord, ViewId, SimulationId);
    // A record may end after the subjects; it then loads as a filter with its own plane.
    if (!in.atEnd()) {
        bool follows = false;
        QByteArray surfaceRecord;
        in >> follows >> surfaceRecord;
        if (in.status() == QDataStream::Ok && follows) {
            const QVector<qint64> surface = selectables->ReadSelectableRefs(surfaceRecord, ViewId, SimulationId,
                                                                           &subjects);
            if (surface.isEmpty()) {
                qWarning() << "CPlaneIntersectDataFilter: saved coordinate surface is unavailable";
                return false;
            }
            // The subjects are in place before the surface is followed in the callback below.
            m_Subjects = subjects;
            // Stays false if the callback finds that the surface cannot be followed, and Load()
            // then reports failure.
            bool followed = false;
            ResampleKeepingLoadedMarks([&] { followed = SetCoordinateSurface(surface.first()); });
            return followed;
        }
    }
    // The saved plane value stays: the subjects are cut without centring it.
    ApplySubjects(subjects);
    ResampleKeepingLoadedMarks([this] { Resample(); });
    return true;
}
