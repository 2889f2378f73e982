/*
 * Integrates forces over slabs of the subjects and serves them as columns. Resample resolves the
 * segment range and refreshes the cached integrals per subject and time; Aggregate then builds
 * from them the records that RecordOf and ValueOf read for the columns. Projection direction,
 * static pressure and area normalisation are applied while reading, so changing them needs no new
 * integration. A changed range clears the cache in Resample itself, whereas a changed segment
 * count or pivot has to clear it beforehand.
 */
#include "analysis/forces/CForceDistributionDataFilter.h"

#include "analysis/forces/ForceColumns.h"
#include "core/items/ISelectable.h"
#include "foundation/NameLists.h"
#include "foundation/pack/PropertyBuilders.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"

#include <cfloat>
#include <cmath>

namespace
{
// Also marks an unset component of the stored segment points, so a bound of exactly this value
// can't be told from an unset one.
constexpr double kNoValue = double(CDataProperty::NoValue);
const qint64 kForceIds[] = {3, 7, 11, 23, 27, 31};

const bool kCreatorInstalled = CSurfaceIntegralDataFilter::InstallCreators(
    CForceDistributionDataFilter::kType,
    [](qint64 simulationId, qint64 viewId) { return new CForceDistributionDataFilter(simulationId, viewId, true); });

CDataProperty PickLine(const QString &name, const QString &text, const QString &placeHolder, qint64 validator,
                       bool visible, const QString &category = "Sample Source")
{
    CDataProperty property = MakeButtonLineEditProperty(category, name, text, placeHolder, ":/Icons/pick.png", "",
                                                        false, validator);
    property.SetBool("IsVisible", visible, true);
    return property;
}
} // namespace

// The stored points start with Y unset, matching the default direction index 1: with a subjects'
// box from y = 2 to 10 they resolve to (0, 2, 0) and (0, 10, 0).
CForceDistributionDataFilter::CForceDistributionDataFilter(qint64 simulationId, qint64 viewId, bool registerFilter)
    : TSurfaceIntegralDataFilter(kType, simulationId, viewId, ForceVariableNames(), "Select force coordinates", true),
      m_StoredStart{0.0, kNoValue, 0.0}, m_StoredEnd{0.0, kNoValue, 0.0}
{
    (void)kCreatorInstalled;
    // Segments without area stay hidden until the range row is changed.
    SetRangeRow(AreaColumn, QPointF(1e-20, DBL_MAX));
    FinishConstruction(registerFilter);
}

CForceDistributionDataFilter::~CForceDistributionDataFilter()
{
    // Looked up by serial instead of kept as a pointer, so a display that is already gone is
    // simply not found.
    if (ISelectable *display = CSelectableManager::Instance()->FindSelectable(-1, -1, m_nDisplaySerial))
        CSelectableManager::Instance()->RemoveSelectable(display, true);
}

void CForceDistributionDataFilter::BuildProperties()
{
    AddSampleSourceProperties(*this, m_Cache.Count());
    CDataProperty individually("Sample Source", "EvaluateIndividually", "Evaluate Individually",
                               CDataProperty::CheckBox, "0");
    individually.SetBool("IsVisible", false, true);
    SetProperty(individually);
    SetProperty(MakeComboBoxProperty("Sample Source", "DistributionDirection", "Distribution Direction",
                                     {"X", "Y", "Z", "Custom"}, "1"));
    for (const QString &axis : {QString("X"), QString("Y"), QString("Z")}) {
        SetProperty(PickLine(QString("Segment%1Start").arg(axis), QString("%1 Start").arg(axis), "Minimum", 2,
                             axis == "Y"));
        SetProperty(PickLine(QString("Segment%1End").arg(axis), QString("%1 End").arg(axis), "Maximum", 2,
                             axis == "Y"));
    }
    SetProperty(PickLine("SegmentStart", "Segment Start", "0, 0, 0", 3, false));
    SetProperty(PickLine("SegmentEnd", "Segment End", "1, 0, 0", 3, false));
    SetProperty(MakeSpinBoxProperty("Sample Source", "SegmentCount", "Segment Count", QPoint(1, 300), "", "5", false));
    SetProperty(PickLine("PivotPoint", "Pivot Point", "0, 0, 0", 3, true, "Sample Options"));
    SetProperty(MakeLineEditProperty("Sample Options", "ProjectDirection", "Project Direction", false, "1, 0, 0", "",
                                     3));
    SetProperty(MakeLineEditProperty("Sample Options", "StaticPressure", "Static Pressure", false, "0", "", 2));
    SetCategoryIcon("Sample Data", "");
    AddVariableProperties(*this, ForceVariableNames(), m_Variables);
    SetProperty(CDataProperty("Sample Data", "NormalizeByArea", "Normalize By Area", CDataProperty::CheckBox, "0"));
    AddSampleTimeProperties(*this);
    // Both calls need the rows set above: Resample reads the segment count, and the display uses
    // the sample times that Resample has collected.
    Resample();
    UpdateBoundaryDisplay();
}

void CForceDistributionDataFilter::SetSubjects(const QVector<qint64> &serials)
{
    if (!m_Cache.Set(serials))
        return;
    // Cutters made later get their subjects in BoundaryPoints.
    for (const std::unique_ptr<CPlaneIntersector> &cutter : m_Cutters)
        cutter->SetSubjects(serials);
    Resample();
    UpdateBoundaryDisplay();
}

void CForceDistributionDataFilter::SetProjectDirection(const DVector3D &direction)
{
    // 17 significant digits bring a double back unchanged from its text, so the row loses nothing
    // of the direction.
    SetPropertyString("ProjectDirection", QString("%1, %2, %3")
                                              .arg(direction.x, 0, 'g', 17)
                                              .arg(direction.y, 0, 'g', 17)
                                              .arg(direction.z, 0, 'g', 17));
    PropertyParameterChanged("ProjectDirection", "Value");
}

qint64 CForceDistributionDataFilter::SegmentCount() const
{
    // At least 1, because the count is a divisor in BoundaryPoints and a modulus in ValueOf.
    return qMax<qint64>(1, GetPropertyInt("SegmentCount", 1));
}

bool CForceDistributionDataFilter::EvaluatesIndividually() const
{
    return IndexOfProperty("EvaluateIndividually") < 0 || GetPropertyBool("EvaluateIndividually", true);
}

// With 5 segments and 3 subjects this is 15 individually and 5 summed. It is 0 for individual
// evaluation without subjects, which has to be tested before dividing by it.
qint64 CForceDistributionDataFilter::RecordsPerTime() const
{
    return EvaluatesIndividually() ? SegmentCount() * m_Cache.Count() : SegmentCount();
}

// Works on copies, so unset components stay unset in the stored points and follow the subjects'
// box at the next call.
bool CForceDistributionDataFilter::ResolveSegmentRange()
{
    m_WorkingStart = m_StoredStart;
    m_WorkingEnd = m_StoredEnd;
    m_bRangeValid = true;
    const CSelectableManager *selectables = CSelectableManager::Instance();
    const DVector3D low = selectables->GetBoundingBoxMin(m_Cache.Subjects());
    const DVector3D high = selectables->GetBoundingBoxMax(m_Cache.Subjects());
    const auto take = [this](double &component, double box) {
        if (component != kNoValue)
            return;
        component = box;
        // DBL_MAX or -DBL_MAX marks an empty box. Only components taken from the box are tested,
        // so fully given points are valid without one.
        m_bRangeValid = m_bRangeValid && box != DBL_MAX && box != -DBL_MAX;
    };
    take(m_WorkingStart.x, low.x);
    take(m_WorkingStart.y, low.y);
    take(m_WorkingStart.z, low.z);
    take(m_WorkingEnd.x, high.x);
    take(m_WorkingEnd.y, high.y);
    take(m_WorkingEnd.z, high.z);
    // Coinciding points give no direction to cut along.
    if (m_WorkingStart == m_WorkingEnd)
        m_bRangeValid = false;
    return m_bRangeValid;
}

void CForceDistributionDataFilter::Resample()
{
    if (!HasSimulation())
        return;
    ResolveSegmentRange();
    CollectSampleTimes(*this, m_SampleTimes);
    const qint64 count = SegmentCount();
    if (m_bRangeValid) {
        // Segments follow the resolved range: one taken from the subjects'
        // box moves with them.
        if (!(m_WorkingStart == m_CachedStart) || !(m_WorkingEnd == m_CachedEnd))
            m_Cache.Clear();
        m_CachedStart = m_WorkingStart;
        m_CachedEnd = m_WorkingEnd;
        SForceRequest request = ForceRequest(*this, m_Variables);
        request.direction = (m_WorkingEnd - m_WorkingStart).Normalized();
        // Positions are measured against the direction, which keeps the range ascending and puts
        // segment 0 at the end point: along +Y from 2 to 10 the range is -10 to -2.
        request.range = {-request.direction.Dot(m_WorkingEnd), -request.direction.Dot(m_WorkingStart)};
        // One more than the segments, as 5 segments lie between 6 planes.
        request.count = count + 1;
        RefreshRecords([&request](ISelectable &selectable, double time, QVector<SForceIntegral> &records) {
            request.time = time;
            records = selectable.IntegrateForce(request);
        });
        Aggregate();
    } else {
        // Dropping the records and reporting 0 samples below keeps old values from being read; the
        // cache itself stays.
        m_Aggregated.clear();
    }
    FinishResample(*this, m_bRangeValid ? qint64(m_SampleTimes.size()) * RecordsPerTime() : 0, m_Cache.Count());
}

// Sums the cached records per time slot without changing the cache, so switching between summed
// and individual evaluation needs no new integration by itself.
void CForceDistributionDataFilter::Aggregate()
{
    const qint64 count = SegmentCount();
    const qint64 perTime = RecordsPerTime();
    const bool individually = EvaluatesIndividually();
    m_Aggregated.clear();
    for (int slot = 0; slot < m_SampleTimes.size(); ++slot) {
        QVector<SForceIntegral> targets(static_cast<int>(perTime));
        QVector<DVector3D> centroidSums(static_cast<int>(perTime));
        // The time is set even where no record follows, so the time columns of empty segments
        // still have it.
        for (SForceIntegral &target : targets)
            target.time = m_SampleTimes.at(slot);
        for (int k = 0; k < m_Cache.Count(); ++k) {
            const QVector<SForceIntegral> *records = m_Cache.At(k, slot);
            for (qint64 l = 0; l < count; ++l) {
                // A subject without records, or with fewer than count, adds zeros.
                const SForceIntegral part = records ? records->value(int(l)) : SForceIntegral();
                // Individually, the subjects follow one another in blocks of count: with 5
                // segments, segment 2 of subject 1 is record 7.
                const int index = int(individually ? k * count + l : l);
                if (index >= targets.size())
                    continue;
                SForceIntegral &target = targets[index];
                target.area += part.area;
                target.projectedArea += part.projectedArea;
                target.projectedMoment += part.projectedMoment;
                target.pressureForce += part.pressureForce;
                target.pressureMoment += part.pressureMoment;
                target.viscousForce += part.viscousForce;
                target.viscousMoment += part.viscousMoment;
                centroidSums[index] += part.centroid * part.area;
            }
        }
        // Centroids are weighted by area: areas 2 and 6 at x = 1 and 5 give (2 + 30) / 8 = 4.
        // Without area the plain sum stays, which avoids a division by zero.
        for (int i = 0; i < targets.size(); ++i)
            targets[i].centroid = targets.at(i).area != 0.0 ? centroidSums.at(i) * (1.0 / targets.at(i).area)
                                                            : centroidSums.at(i);
        m_Aggregated.append(targets);
    }
}

DVector3D CForceDistributionDataFilter::ProjectionDirection() const
{
    const DVector3D direction = GetPropertyPoint3D("ProjectDirection", DVector3D{1.0, 0.0, 0.0});
    // A non-finite component would spread through the dot product into the force values, so the X
    // axis stands in.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z))
        return DVector3D{1.0, 0.0, 0.0};
    return direction.Normalized();
}

QVector<qint64> CForceDistributionDataFilter::ColumnIds() const
{
    QVector<qint64> ids = TimeColumnIds(SimulationId);
    ids << SegmentColumn << -5 << -6 << -7;
    for (qint64 id : kForceIds)
        ids << id;
    return ids << AreaColumn;
}

QString CForceDistributionDataFilter::ColumnTitle(qint64 id) const
{
    if (id == SegmentColumn)
        return "Segment Index";
    // The ids -5, -6 and -7 pick index 0, 1 and 2 of the text, for the centroid's components.
    if (id == -5 || id == -6 || id == -7)
        return QString(QChar("XYZ"[-5 - id]));
    if (id == AreaColumn)
        return "Area";
    if (id == TypeColumn)
        return "Filter Type";
    SForceColumn column;
    if (DecodeForceColumn(id, false, column))
        return QString("%1 [%2]").arg(column.moment ? "Moment" : "Force", ForcePartName(column.part));
    return TimeColumnTitle(id);
}

QIcon CForceDistributionDataFilter::ColumnIcon(qint64 id) const
{
    if (id == TypeColumn)
        return QIcon(":/Icons/Filter.png");
    if (IsTimeColumn(id))
        return QIcon(":/Icons/time.png");
    return DataLocationIcon(1);
}

bool CForceDistributionDataFilter::IsKnownColumn(qint64 id) const
{
    SForceColumn column;
    return id == SegmentColumn || id == -5 || id == -6 || id == -7 || id == AreaColumn || IsTimeColumn(id)
        || DecodeForceColumn(id, false, column);
}

const SForceIntegral *CForceDistributionDataFilter::RecordOf(int sample) const
{
    const qint64 perTime = RecordsPerTime();
    if (perTime <= 0)
        return nullptr;
    // With 15 records per time, sample 37 is record 7 of slot 2.
    const int slot = int(sample / perTime);
    const int record = int(sample % perTime);
    // The records per time follow the current properties, which may have changed since Aggregate
    // ran, so both indices are checked.
    return slot < m_Aggregated.size() && record < m_Aggregated.at(slot).size() ? &m_Aggregated.at(slot).at(record)
                                                                               : nullptr;
}

double CForceDistributionDataFilter::ValueOf(int sample, qint64 id, const DVector3D &direction, double staticPressure,
                                             bool normalize, bool positiveAreaOnly) const
{
    if (id == -1 || sample < 0 || sample >= SampleCount || RecordsPerTime() == 0 || !IsKnownColumn(id)
        || !HasSimulation())
        return kNoValue;
    // Holds for individual evaluation too, since a subject's block is one full run of segments:
    // with 5 segments, sample 7 is segment 2.
    if (id == SegmentColumn)
        return double(sample % SegmentCount());
    // A sample in range but without a record reads as zeros, not as kNoValue.
    static const SForceIntegral zero;
    const SForceIntegral *found = RecordOf(sample);
    const SForceIntegral &record = found ? *found : zero;
    if (IsTimeColumn(id))
        return TimeColumnValue(SimulationId, id, record.time);
    if (id == AreaColumn)
        return record.area;
    if (id == -5 || id == -6 || id == -7)
        return id == -5 ? record.centroid.x : id == -6 ? record.centroid.y : record.centroid.z;
    SForceColumn column;
    // The result needs no test: IsKnownColumn has passed the id, and the other kinds of column
    // have returned above.
    DecodeForceColumn(id, false, column);
    double value = ForcePart(record, column, staticPressure).Dot(direction);
    // A segment without area keeps its undivided value; a force of 12 on an area of 4 becomes 3.
    if (normalize && (positiveAreaOnly ? record.area > 0.0 : record.area != 0.0))
        value /= record.area;
    return value;
}

double CForceDistributionDataFilter::Value(int sample, qint64 id) const
{
    return ValueOf(sample, id, ProjectionDirection(), GetPropertyDouble("StaticPressure", 0.0),
                   GetPropertyBool("NormalizeByArea", true), false);
}

QVector<double> CForceDistributionDataFilter::ColumnValues(qint64 id, int first, int last, bool visibleOnly) const
{
    if (id == -1 || !IsKnownColumn(id) || RecordsPerTime() == 0 || !HasSimulation())
        return {};
    const DVector3D direction = ProjectionDirection();
    const double staticPressure = GetPropertyDouble("StaticPressure", 0.0);
    const bool normalize = GetPropertyBool("NormalizeByArea", true);
    return SampleValues(first, last, visibleOnly, [&](int sample) {
        return ValueOf(sample, id, direction, staticPressure, normalize, true);
    });
}

QByteArray CForceDistributionDataFilter::Save() const
{
    return SaveSubjectRecord([this](QDataStream &out) {
        // Writes the stored points, not the working ones, so unset bounds stay unset and follow
        // the box after loading. Load reads the six numbers in this same order.
        out << m_StoredStart.x << m_StoredStart.y << m_StoredStart.z << m_StoredEnd.x << m_StoredEnd.y
            << m_StoredEnd.z;
    });
}

bool CForceDistributionDataFilter::Load(const QByteArray &bytes, double version)
{
    DVector3D start;
    DVector3D end;
    // Read into locals so that a failed load leaves the stored points alone.
    const bool loaded = LoadSubjectRecord(bytes, version, [&start, &end](QDataStream &in) {
        in >> start.x >> start.y >> start.z >> end.x >> end.y >> end.z;
        return in.status() == QDataStream::Ok;
    });
    if (!loaded)
        return false;
    m_StoredStart = start;
    m_StoredEnd = end;
    m_Cache.Clear();
    ResampleKeepingLoadedMarks([this] { Resample(); });
    UpdateBoundaryDisplay();
    return true;
}
