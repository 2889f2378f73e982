#include "analysis/forces/CForceIntegrationDataFilter.h"

#include "analysis/forces/ForceColumns.h"
#include "analysis/forces/SurfaceFilterSupport.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/NameLists.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/PropertyBuilders.h"
#include "selection/CSelectableManager.h"

#include <QDataStream>

namespace
{
constexpr double kNoValue = double(CDataProperty::NoValue);
const QStringList kVariableNames = {"Pressure", "U", "V", "W", "Temperature", "Factor"};
const QStringList kForceWords = {"Drag", "Side", "Lift"};
const QStringList kMomentWords = {"Roll", "Pitch", "Yaw"};

const bool kCreatorInstalled = [] {
    CDataFilterManager::SetCreator(CForceIntegrationDataFilter::kType,
                                   [](qint64 viewId, qint64 simulationId, qint64) {
                                       return new CForceIntegrationDataFilter(simulationId, viewId, true);
                                   });
    CDataFilterManager::SetSelectableCreator(CForceIntegrationDataFilter::kType, [](ISelectable *selectable) {
        auto *filter = new CForceIntegrationDataFilter(selectable->GetSimulationId(), selectable->GetViewId(), true);
        filter->SetSubjects({selectable->GetSerial()});
        return filter;
    });
    return true;
}();

CDataProperty OptionLine(const QString &category, const QString &name, const QString &text,
                         const QString &placeHolder, qint64 validator)
{
    return MakeLineEditProperty(category, name, text, false, placeHolder, "", validator);
}
} // namespace

CForceIntegrationDataFilter::CForceIntegrationDataFilter(qint64 simulationId, qint64 viewId, bool registerFilter)
    : CDataFilter(kType, simulationId, false)
{
    (void)kCreatorInstalled;
    ViewId = viewId;
    CSelectableManager *selectables = CSelectableManager::Instance();
    connect(selectables, &CSelectableManager::SignalSelectableDeleted, this,
            &CForceIntegrationDataFilter::SlotSelectableDeleted);
    connect(selectables, &CSelectableManager::SignalUpdateSelectable, this,
            &CForceIntegrationDataFilter::SlotSelectableUpdated);
    CSimulationManager *simulations = CSimulationManager::Instance();
    connect(simulations, &CSimulationManager::SignalSimulationTimeChanged, this,
            &CForceIntegrationDataFilter::SlotSimulationTimeChanged);
    connect(simulations, &CSimulationManager::SignalSimulationNameChanged, this,
            &CForceIntegrationDataFilter::SlotSimulationNameChanged);
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
    BuildProperties();
}

void CForceIntegrationDataFilter::BuildProperties()
{
    AddSampleSourceProperties(*this, m_Cache.Count());
    SetProperty(MakeButtonLineEditProperty("Sample Options", "PivotPoint", "Pivot Point", "0, 0, 0",
                                           ":/Icons/pick.png", "", false, 3));
    const char *const placeHolders[] = {"1, 0, 0", "0, 1, 0", "0, 0, 1"};
    for (int k = 0; k < 3; ++k)
        SetProperty(OptionLine("Sample Options", QString("ProjectDirection%1").arg(k),
                               QString("%1 Direction").arg(kForceWords.at(k)), placeHolders[k], 3));
    SetProperty(OptionLine("Sample Options", "StaticPressure", "Static Pressure", "0", 2));
    SetProperty(OptionLine("Reference Values", "DynamicPressure", "Dynamic Pressure", "1", 2));
    SetProperty(OptionLine("Reference Values", "RefArea", "Reference Area", "1", 2));
    SetCategoryIcon("Sample Data", "");
    AddVariableProperties(*this, kVariableNames, m_ForceVariables);
    AddSampleTimeProperties(*this);
    Resample();
}

void CForceIntegrationDataFilter::SetSubjects(const QVector<qint64> &serials)
{
    if (m_Cache.Set(serials))
        Resample();
}

void CForceIntegrationDataFilter::SetProjectDirection(const DVector3D &)
{
    // Integrals project on their drag, side and lift directions instead.
}

void CForceIntegrationDataFilter::SetForceVariables(const QVector<qint64> &variables)
{
    if (variables == m_ForceVariables)
        return;
    m_ForceVariables = variables;
    SetVariableTexts(*this, kVariableNames, m_ForceVariables);
    m_Cache.Invalidate(-1);
    Resample();
}

void CForceIntegrationDataFilter::Resample()
{
    if (!CollectSampleTimes(*this, m_SampleTimes))
        return;
    SForceRequest request;
    request.pivot = GetPropertyPoint3D("PivotPoint", DVector3D{});
    request.pressureId = m_ForceVariables.value(0, -1);
    request.vxId = m_ForceVariables.value(1, -1);
    request.vyId = m_ForceVariables.value(2, -1);
    request.vzId = m_ForceVariables.value(3, -1);
    request.temperatureId = m_ForceVariables.value(4, -1);
    request.factorId = m_ForceVariables.value(5, -1);
    m_Cache.Refresh(m_SampleTimes, [this, &request](qint64 serial, double time, SForceIntegral &record) {
        ISelectable *selectable = CSelectableManager::Instance()->FindSelectable(ViewId, SimulationId, serial);
        if (!selectable)
            return false;
        request.time = time;
        const QVector<SForceIntegral> records = selectable->IntegrateForce(request);
        record = records.isEmpty() ? SForceIntegral() : records.first();
        record.time = time;
        return true;
    });
    FinishResample(*this, qint64(m_Cache.Count()) * m_SampleTimes.size(), m_Cache.Count());
}

void CForceIntegrationDataFilter::UpdateSampleStatus(qint64 limit, bool emitChanges)
{
    ApplySampleStatus(limit, emitChanges);
}

DVector3D CForceIntegrationDataFilter::ProjectionDirection(int k) const
{
    const DVector3D axis{k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0};
    return GetPropertyPoint3D(QString("ProjectDirection%1").arg(k), axis).Normalized();
}

QVector<qint64> CForceIntegrationDataFilter::ColumnIds() const
{
    QVector<qint64> ids{SerialColumn, AreaColumn};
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

CForceIntegrationDataFilter::SReadings CForceIntegrationDataFilter::ReadSettings() const
{
    SReadings readings;
    for (int k = 0; k < 3; ++k)
        readings.directions[k] = ProjectionDirection(k);
    readings.staticPressure = GetPropertyDouble("StaticPressure", 0.0);
    readings.reference = GetPropertyDouble("DynamicPressure", 1.0) * GetPropertyDouble("RefArea", 1.0);
    if (readings.reference == 0.0)
        readings.reference = 1.0;
    return readings;
}

double CForceIntegrationDataFilter::ValueOf(int sample, qint64 id, const SReadings &readings) const
{
    const int n = m_Cache.Count();
    if (id == -1 || sample < 0 || sample >= SampleCount || n == 0)
        return kNoValue;
    if (id == SerialColumn)
        return double(m_Cache.Subjects().at(sample % n));
    const SForceIntegral *record = m_Cache.At(sample % n, sample / n);
    if (!record || !CSimulationManager::Instance()->FindSimulation(SimulationId))
        return kNoValue;
    if (id == AreaColumn)
        return record->area;
    if (IsTimeColumn(id))
        return TimeColumnValue(SimulationId, id, record->time);
    SForceColumn column;
    if (!DecodeForceColumn(id, true, column))
        return kNoValue;
    return ForcePart(*record, column, readings.staticPressure).Dot(readings.directions[column.direction])
        / readings.reference;
}

double CForceIntegrationDataFilter::Value(int sample, qint64 id) const
{
    return ValueOf(sample, id, ReadSettings());
}

QVector<double> CForceIntegrationDataFilter::ColumnValues(qint64 id, int first, int last, bool visibleOnly) const
{
    QVector<double> values;
    SForceColumn column;
    const bool known =
        id == SerialColumn || id == AreaColumn || IsTimeColumn(id) || DecodeForceColumn(id, true, column);
    if (!known || !CSimulationManager::Instance()->FindSimulation(SimulationId))
        return values;
    const SReadings readings = ReadSettings();
    for (int s = qMax(first, 0); s <= last && s < SampleCount; ++s)
        if (!visibleOnly || VisibleFlags.value(s))
            values.append(ValueOf(s, id, readings));
    return values;
}

QByteArray CForceIntegrationDataFilter::EncodeDataId(qint64 id) const
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << id;
    return bytes;
}

qint64 CForceIntegrationDataFilter::DecodeDataId(const QByteArray &bytes) const
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    qint64 id = -1;
    in >> id;
    return in.status() == QDataStream::Ok ? id : -1;
}

QByteArray CForceIntegrationDataFilter::Save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    WriteSubjectRecord(out, *this, CDataFilter::Save(), m_ForceVariables, m_Cache.Subjects());
    return bytes;
}

bool CForceIntegrationDataFilter::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    SSubjectRecord record;
    if (!ReadSubjectRecord(in, record) || !CDataFilter::Load(record.base, version))
        return false;
    QVector<qint64> subjects;
    ApplySubjectRecord(*this, record, m_ForceVariables, subjects);
    for (qint64 serial : qAsConst(subjects))
        AddSubject(serial);
    Resample();
    return true;
}

void CForceIntegrationDataFilter::PropertyButtonClicked(const QString &name)
{
    QVector<qint64> chosen;
    if (name == "SelectData") {
        if (ChooseVariables(*this, "Select force coordinates", kVariableNames, m_ForceVariables, chosen))
            SetForceVariables(chosen);
        return;
    }
    if (name == "EvaluatedItems" && ChooseSubjects(*this, true, m_Cache.Subjects(), chosen))
        SetSubjects(chosen);
    if (name == "PivotPoint") {
        PendingPickProperty = name;
        PendingPickComponent = -1;
        emit SignalMouseClickReceiver(this);
    }
    CDataFilter::PropertyButtonClicked(name);
}

void CForceIntegrationDataFilter::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    if (parameter == "Value") {
        if (ApplySampleTimeChange(*this, name)) {
            Resample();
        } else if (name == "PivotPoint") {
            m_Cache.Invalidate(-1);
            Resample();
        } else if (name == "StaticPressure" || name.startsWith("ProjectDirection") || name == "DynamicPressure"
                   || name == "RefArea") {
            emit SignalSampleDataChanged(FilterId);
        }
    }
    CDataFilter::PropertyParameterChanged(name, parameter);
}

bool CForceIntegrationDataFilter::IsOwnSubject(const ISelectable *selectable) const
{
    return IsFilterSubject(*this, selectable, m_Cache.Subjects());
}

void CForceIntegrationDataFilter::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!IsOwnSubject(pSelectable))
        return;
    RemoveSubject(pSelectable->GetSerial());
    Resample();
}

void CForceIntegrationDataFilter::SlotSelectableUpdated(ISelectable *pSelectable)
{
    if (!IsOwnSubject(pSelectable))
        return;
    m_Cache.Invalidate(pSelectable->GetSerial());
    Resample();
}

void CForceIntegrationDataFilter::SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId)
{
    if (nViewId == ViewId && nSimulationId == SimulationId && GetPropertyBool("BindToCurrentTime", true))
        Resample();
}

void CForceIntegrationDataFilter::SlotSimulationNameChanged(qint64 nSimulationId)
{
    FollowSimulationName(*this, nSimulationId);
}
