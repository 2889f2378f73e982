/*
 * Keeps one force integral per subject and sample time and turns it into table values only on
 * reading. Resample() fills the records through ResamplePerSubject(), using a request built from
 * this filter and its variables. Value() and ColumnValues() then take the current settings from
 * ReadSettings() and pass them to ValueOf(), which projects and divides. A property change
 * therefore takes one of two paths: what enters the integral makes the records stale, what enters
 * only the reading just announces changed data.
 */
#include "analysis/forces/CForceIntegrationDataFilter.h"

#include "analysis/forces/ForceColumns.h"
#include "core/items/ISelectable.h"
#include "foundation/NameLists.h"
#include "foundation/pack/PropertyBuilders.h"

namespace
{
constexpr double kNoValue = double(CDataProperty::NoValue);
const QStringList kForceWords = {"Drag", "Side", "Lift"};
const QStringList kMomentWords = {"Roll", "Pitch", "Yaw"};

// Initializing this constant installs both creators, so no other code has to call for it.
const bool kCreatorInstalled = CSurfaceIntegralDataFilter::InstallCreators(
    CForceIntegrationDataFilter::kType,
    [](qint64 simulationId, qint64 viewId) { return new CForceIntegrationDataFilter(simulationId, viewId, true); });

CDataProperty OptionLine(const QString &category, const QString &name, const QString &text,
                         const QString &placeHolder, qint64 validator)
{
    return MakeLineEditProperty(category, name, text, false, placeHolder, "", validator);
}
} // namespace

CForceIntegrationDataFilter::CForceIntegrationDataFilter(qint64 simulationId, qint64 viewId, bool registerFilter)
    : TSurfaceIntegralDataFilter(kType, simulationId, viewId, ForceVariableNames(), "Select force coordinates", true)
{
    (void)kCreatorInstalled;
    // Has to be the last step here and not part of a base constructor: BuildProperties() is
    // virtual, and during base construction the call would not reach this class's override.
    FinishConstruction(registerFilter);
}

void CForceIntegrationDataFilter::BuildProperties()
{
    AddSampleSourceProperties(*this, m_Cache.Count());
    SetProperty(MakeButtonLineEditProperty("Sample Options", "PivotPoint", "Pivot Point", "0, 0, 0",
                                           ":/Icons/pick.png", "", false, 3));
    // The texts match the axes that ProjectionDirection() passes as defaults: x for drag, y for
    // side, z for lift.
    const char *const placeHolders[] = {"1, 0, 0", "0, 1, 0", "0, 0, 1"};
    for (int k = 0; k < 3; ++k)
        SetProperty(OptionLine("Sample Options", QString("ProjectDirection%1").arg(k),
                               QString("%1 Direction").arg(kForceWords.at(k)), placeHolders[k], 3));
    SetProperty(OptionLine("Sample Options", "StaticPressure", "Static Pressure", "0", 2));
    SetProperty(OptionLine("Reference Values", "DynamicPressure", "Dynamic Pressure", "1", 2));
    SetProperty(OptionLine("Reference Values", "RefArea", "Reference Area", "1", 2));
    SetCategoryIcon("Sample Data", "");
    AddVariableProperties(*this, ForceVariableNames(), m_Variables);
    AddSampleTimeProperties(*this);
    // Sampling waits until the source, pivot and time properties above exist.
    Resample();
}

void CForceIntegrationDataFilter::SetProjectDirection(const DVector3D &)
{
    // Integrals project on their drag, side and lift directions instead.
}

void CForceIntegrationDataFilter::Resample()
{
    // One request serves the whole pass; the callback changes only its time before each
    // integration.
    SForceRequest request = ForceRequest(*this, m_Variables);
    ResamplePerSubject([&request](ISelectable &selectable, double time, SForceIntegral &record) {
        request.time = time;
        const QVector<SForceIntegral> records = selectable.IntegrateForce(request);
        // Only the first record counts. An empty answer becomes a default record, which still gets
        // its time below, so the time columns work for it too.
        record = records.isEmpty() ? SForceIntegral() : records.first();
        record.time = time;
    });
}

DVector3D CForceIntegrationDataFilter::ProjectionDirection(int k) const
{
    // For k = 1 the default axis is (0, 1, 0). Because the result is normalized, the length of an
    // entered direction has no effect: 0, 0, 5 gives the same lift as 0, 0, 1.
    const DVector3D axis{k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0};
    return GetPropertyPoint3D(QString("ProjectDirection%1").arg(k), axis).Normalized();
}

QVector<qint64> CForceIntegrationDataFilter::ColumnIds() const
{
    QVector<qint64> ids{SerialColumn, AreaColumn};
    // Each base opens a run of three ids, 18 in all: 3, 4, 5, then 7, 8, 9, and so on up to 31,
    // 32, 33. Ids between the runs, such as 6 and 10, are not offered.
    for (qint64 base : {3, 7, 11, 23, 27, 31})
        ids << base << base + 1 << base + 2;
    return ids + TimeColumnIds(SimulationId);
}

QString CForceIntegrationDataFilter::ColumnTitle(qint64 id) const
{
    if (id == SerialColumn)
        return "Subject";
    if (id == AreaColumn)
        return "Area";
    if (id == TypeColumn)
        return "Filter Type";
    SForceColumn column;
    // The direction index picks the word from either list, so index 0 reads Drag for a force and
    // Roll for a moment.
    if (DecodeForceColumn(id, true, column))
        return QString("%1 %2 [%3]")
            .arg((column.moment ? kMomentWords : kForceWords).at(column.direction),
                 column.moment ? "Moment" : "Force", ForcePartName(column.part));
    return TimeColumnTitle(id);
}

QIcon CForceIntegrationDataFilter::ColumnIcon(qint64 id) const
{
    if (id == TypeColumn)
        return QIcon(":/Icons/Filter.png");
    if (IsTimeColumn(id))
        return QIcon(":/Icons/time.png");
    return DataLocationIcon(1);
}

// Gathers the settings once, so that ColumnValues() looks the properties up a single time for a
// whole column and not for each sample.
CForceIntegrationDataFilter::SReadings CForceIntegrationDataFilter::ReadSettings() const
{
    SReadings readings;
    for (int k = 0; k < 3; ++k)
        readings.directions[k] = ProjectionDirection(k);
    readings.staticPressure = GetPropertyDouble("StaticPressure", 0.0);
    readings.reference = GetPropertyDouble("DynamicPressure", 1.0) * GetPropertyDouble("RefArea", 1.0);
    // A zero pressure or area would make ValueOf() divide by zero; with 1 the values stay
    // undivided.
    if (readings.reference == 0.0)
        readings.reference = 1.0;
    return readings;
}

double CForceIntegrationDataFilter::ValueOf(int sample, qint64 id, const SReadings &readings) const
{
    // The checks run from the least needed to the most: the serial needs just a subject, area and
    // time need its record, and the force columns need the record and the settings.
    if (id == -1 || !IsSubjectSample(sample))
        return kNoValue;
    if (id == SerialColumn)
        return double(SubjectOfSample(sample));
    const SForceIntegral *record = RecordOfSample(sample);
    if (!record)
        return kNoValue;
    if (id == AreaColumn)
        return record->area;
    if (IsTimeColumn(id))
        return TimeColumnValue(SimulationId, id, record->time);
    SForceColumn column;
    if (!DecodeForceColumn(id, true, column))
        return kNoValue;
    // The dot product with a unit direction is the component along it: a part of (3, 0, 4), lift
    // direction (0, 0, 1) and reference 2 give 4 / 2 = 2. Moments take the same divisor as forces.
    return ForcePart(*record, column, readings.staticPressure).Dot(readings.directions[column.direction])
        / readings.reference;
}

double CForceIntegrationDataFilter::Value(int sample, qint64 id) const
{
    return ValueOf(sample, id, ReadSettings());
}

QVector<double> CForceIntegrationDataFilter::ColumnValues(qint64 id, int first, int last, bool visibleOnly) const
{
    SForceColumn column;
    const bool known =
        id == SerialColumn || id == AreaColumn || IsTimeColumn(id) || DecodeForceColumn(id, true, column);
    // An unknown id gives an empty list here, whereas Value() answers kNoValue for it.
    if (!known || !HasSimulation())
        return {};
    const SReadings readings = ReadSettings();
    // The lambda may hold readings by reference because SampleValues() has finished calling it
    // when it returns.
    return SampleValues(first, last, visibleOnly,
                        [this, id, &readings](int sample) { return ValueOf(sample, id, readings); });
}

void CForceIntegrationDataFilter::PropertyButtonClicked(const QString &name)
{
    if (name == "PivotPoint") {
        // The pending pick is noted before the signal goes out, so a directly connected receiver
        // already finds it.
        PendingPickProperty = name;
        PendingPickComponent = -1;
        emit SignalMouseClickReceiver(this);
    }
    TSurfaceIntegralDataFilter::PropertyButtonClicked(name);
}

void CForceIntegrationDataFilter::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    if (parameter == "Value") {
        if (name == "PivotPoint") {
            // Records are kept by subject and time, and neither tells that the pivot moved.
            // Without the stale mark, moments about the old pivot could be reused.
            MarkStale(-1);
            Resample();
        } else if (name == "StaticPressure" || name.startsWith("ProjectDirection") || name == "DynamicPressure"
                   || name == "RefArea") {
            // These settings enter only through ReadSettings(), so the integrals stay valid and
            // the values merely have to be read again.
            emit SignalSampleDataChanged(FilterId);
        }
    }
    TSurfaceIntegralDataFilter::PropertyParameterChanged(name, parameter);
}
