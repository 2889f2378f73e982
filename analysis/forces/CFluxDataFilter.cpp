#include "analysis/forces/CFluxDataFilter.h"

#include "analysis/forces/FilterVariables.h"
#include "analysis/framework/CDataFilterManager.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "foundation/NameLists.h"
#include "foundation/pack/PropertyBuilders.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

#include <QDataStream>

namespace
{
constexpr double kNoValue = double(CDataProperty::NoValue);

const bool kCreatorInstalled = [] {
    CDataFilterManager::SetCreator(CFluxDataFilter::kType, [](qint64 viewId, qint64 simulationId, qint64) {
        return new CFluxDataFilter(simulationId, viewId, true);
    });
    return true;
}();

int TimeCount(qint64 simulationId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    return simulation ? simulation->GetTimeCount() : 1;
}
} // namespace

CFluxDataFilter::CFluxDataFilter(qint64 simulationId, qint64 viewId, bool registerFilter)
    : CDataFilter(kType, simulationId, false)
{
    (void)kCreatorInstalled;
    ViewId = viewId;
    CSelectableManager *selectables = CSelectableManager::Instance();
    connect(selectables, &CSelectableManager::SignalSelectableDeleted, this, &CFluxDataFilter::SlotSelectableDeleted);
    connect(selectables, &CSelectableManager::SignalUpdateSelectable, this, &CFluxDataFilter::SlotSelectableUpdated);
    CSimulationManager *simulations = CSimulationManager::Instance();
    connect(simulations, &CSimulationManager::SignalSimulationTimeChanged, this,
            &CFluxDataFilter::SlotSimulationTimeChanged);
    connect(simulations, &CSimulationManager::SignalSimulationNameChanged, this,
            &CFluxDataFilter::SlotSimulationNameChanged);
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
    BuildProperties();
}

void CFluxDataFilter::BuildProperties()
{
    SetCategoryIcon("Sample Source", "");
    SetCategoryIcon("Sample Time", ":/Icons/time.png");
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    SetProperty(MakeLineEditProperty("Sample Source", "SimulationName", "Simulation", true, "Not Set",
                                     simulation ? simulation->GetName() : QString(), CDataProperty::NoValue));
    SetProperty(MakeButtonLineEditProperty("Sample Source", "EvaluatedItems", "Evaluated Items", "Not Set", "",
                                           QString::number(m_Subjects.size()), true, CDataProperty::NoValue));
    SetProperty(MakeButtonProperty("Sample Data", "SelectData", "Select Data", ""));
    const char *const names[] = {"Scalar", "U", "V", "W"};
    for (int i = 0; i < 4; ++i)
        SetProperty(MakeLineEditProperty("Sample Data", names[i], QString("%1 Coordinate").arg(names[i]), true,
                                         "Not Set", VariableName(m_FluxVariables.value(i, -1)),
                                         CDataProperty::NoValue));
    const int n = TimeCount(SimulationId);
    CDataProperty bind("Sample Time", "BindToCurrentTime", "Current Time Step", CDataProperty::CheckBox, "1");
    CDataProperty first = MakeSpinBoxProperty("Sample Time", "TimeIndexMin", "Start Index", QPoint(1, n), "", "1",
                                              false);
    CDataProperty last = MakeSpinBoxProperty("Sample Time", "TimeIndexMax", "End Index", QPoint(1, n), "",
                                             QString::number(n), false);
    first.SetBool("IsVisible", false, true);
    last.SetBool("IsVisible", false, true);
    for (CDataProperty *property : {&bind, &first, &last}) {
        property->SetBool("IsHiddenData", n < 2, false);
        SetProperty(*property);
    }
    Resample();
}

void CFluxDataFilter::UpdateVariableTexts()
{
    const char *const names[] = {"Scalar", "U", "V", "W"};
    for (int i = 0; i < 4; ++i)
        SetPropertyString(names[i], VariableName(m_FluxVariables.value(i, -1)));
}

void CFluxDataFilter::AddSubject(qint64 serial)
{
    if (m_Subjects.contains(serial))
        return;
    m_Subjects.append(serial);
    m_Caches.append(SSubjectCache());
}

void CFluxDataFilter::RemoveSubject(qint64 serial)
{
    const int index = m_Subjects.indexOf(serial);
    if (index < 0)
        return;
    m_Subjects.remove(index);
    m_Caches.remove(index);
}

void CFluxDataFilter::SetSubjects(const QVector<qint64> &serials)
{
    bool same = serials.size() == m_Subjects.size();
    for (qint64 serial : serials)
        same = same && m_Subjects.contains(serial);
    if (same)
        return;
    for (qint64 serial : serials)
        AddSubject(serial);
    for (int i = m_Subjects.size() - 1; i >= 0; --i)
        if (!serials.contains(m_Subjects.at(i)))
            RemoveSubject(m_Subjects.at(i));
    Resample();
}

void CFluxDataFilter::SetFluxVariables(const QVector<qint64> &variables)
{
    if (variables == m_FluxVariables)
        return;
    m_FluxVariables = variables;
    UpdateVariableTexts();
    for (SSubjectCache &cache : m_Caches)
        cache.valid.fill(0);
    Resample();
}

void CFluxDataFilter::Resample()
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    if (!simulation)
        return;
    m_SampleTimes.clear();
    if (GetPropertyBool("BindToCurrentTime", true)) {
        m_SampleTimes.append(CSimulationManager::Instance()->GetSimulationTime(ViewId, SimulationId, false));
    } else {
        const qint64 first = GetPropertyInt("TimeIndexMin", CDataProperty::NoValue);
        const qint64 last = GetPropertyInt("TimeIndexMax", CDataProperty::NoValue);
        for (qint64 p = first; p <= last && p <= simulation->GetTimeCount(); ++p)
            m_SampleTimes.append(simulation->GetTimeAt(double(p)));
    }
    SampleCount = qint64(m_Subjects.size()) * m_SampleTimes.size();
    for (int s = 0; s < m_Subjects.size(); ++s) {
        ISelectable *selectable = CSelectableManager::Instance()->FindSelectable(ViewId, SimulationId,
                                                                                 m_Subjects.at(s));
        SSubjectCache &cache = m_Caches[s];
        SSubjectCache fresh;
        for (double time : qAsConst(m_SampleTimes)) {
            const int cached = cache.times.indexOf(time);
            if (cached >= 0 && cache.valid.at(cached)) {
                fresh.records.append(cache.records.at(cached));
                fresh.valid.append(1);
            } else if (selectable) {
                fresh.records.append(selectable->IntegrateFlux(m_FluxVariables.value(0, -1),
                                                               m_FluxVariables.value(1, -1),
                                                               m_FluxVariables.value(2, -1),
                                                               m_FluxVariables.value(3, -1), time));
                fresh.valid.append(1);
            } else {
                // Integrated once the selectable is back.
                fresh.records.append(SFluxResult());
                fresh.valid.append(0);
            }
            fresh.times.append(time);
        }
        cache = fresh;
    }
    VisibleFlags.resize(int(SampleCount));
    SelectedFlags = QVector<bool>(int(SampleCount), false);
    KeptSamples.clear();
    SetPropertyInt("TotalSamples", SampleCount);
    SetPropertyString("EvaluatedItems", QString::number(m_Subjects.size()));
    UpdateSampleStatus(0, true);
    emit SignalSampleDataChanged(FilterId);
}

void CFluxDataFilter::UpdateSampleStatus(qint64 limit, bool emitChanges)
{
    ApplySampleStatus(limit, emitChanges);
}

QVector<qint64> CFluxDataFilter::ColumnIds() const
{
    QVector<qint64> ids{SerialColumn, FluxColumn, AreaColumn, NormalXColumn, NormalYColumn, NormalZColumn};
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    if (simulation && simulation->GetTimeCount() > 1)
        ids << TimeIndexColumn << TimeStepColumn << PhysicalTimeColumn;
    return ids;
}

QString CFluxDataFilter::ColumnTitle(qint64 id) const
{
    switch (id) {
    case SerialColumn:
        return "Subject";
    case FluxColumn:
        return "Flux";
    case AreaColumn:
        return "Area";
    case NormalXColumn:
        return "Int(S * Nx)";
    case NormalYColumn:
        return "Int(S * Ny)";
    case NormalZColumn:
        return "Int(S * Nz)";
    case TimeIndexColumn:
        return "Time Index";
    case TimeStepColumn:
        return "Time Step";
    case PhysicalTimeColumn:
        return "Physical Time";
    case TypeColumn:
        return "Filter Type";
    default:
        return QString();
    }
}

QIcon CFluxDataFilter::ColumnIcon(qint64 id) const
{
    if (id == SerialColumn)
        return QIcon();
    if (id == AreaColumn)
        return DataLocationIcon(1);
    if (id == TimeIndexColumn || id == TimeStepColumn || id == PhysicalTimeColumn)
        return QIcon(":/Icons/time.png");
    if (id == TypeColumn)
        return QIcon(":/Icons/Filter.png");
    return QIcon(":/Icons/flux.png");
}

const SFluxResult *CFluxDataFilter::RecordOf(int sample) const
{
    if (m_Subjects.isEmpty())
        return nullptr;
    const SSubjectCache &cache = m_Caches.at(sample % m_Subjects.size());
    const int slot = sample / m_Subjects.size();
    return slot < cache.records.size() && slot < cache.valid.size() && cache.valid.at(slot) ? &cache.records.at(slot)
                                                                                           : nullptr;
}

double CFluxDataFilter::Value(int sample, qint64 id) const
{
    if (id == -1 || sample < 0 || sample >= SampleCount || m_Subjects.isEmpty())
        return kNoValue;
    if (id == SerialColumn)
        return double(m_Subjects.at(sample % m_Subjects.size()));
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    const SFluxResult *record = RecordOf(sample);
    if (!simulation || !record)
        return kNoValue;
    switch (id) {
    case FluxColumn:
        return record->flux;
    case AreaColumn:
        return record->area;
    case NormalXColumn:
        return record->weightedNormal.x;
    case NormalYColumn:
        return record->weightedNormal.y;
    case NormalZColumn:
        return record->weightedNormal.z;
    case TimeIndexColumn:
        return simulation->PositionOfTime(record->time);
    case TimeStepColumn:
        return simulation->TimeCodeOfTime(record->time);
    case PhysicalTimeColumn:
        return record->time;
    default:
        return kNoValue;
    }
}

QVector<double> CFluxDataFilter::ColumnValues(qint64 id, int first, int last, bool visibleOnly) const
{
    QVector<double> values;
    if (id == -1 || !CSimulationManager::Instance()->FindSimulation(SimulationId))
        return values;
    for (int s = qMax(first, 0); s <= last && s < SampleCount; ++s)
        if (!visibleOnly || VisibleFlags.value(s))
            values.append(Value(s, id));
    return values;
}

QByteArray CFluxDataFilter::EncodeDataId(qint64 id) const
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << id;
    return bytes;
}

qint64 CFluxDataFilter::DecodeDataId(const QByteArray &bytes) const
{
    QDataStream in(bytes);
    qint64 id = -1;
    in >> id;
    return in.status() == QDataStream::Ok ? id : -1;
}

QByteArray CFluxDataFilter::Save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDataFilter::Save() << qint64(m_FluxVariables.size());
    for (qint64 id : m_FluxVariables)
        out << EncodeVariableDataId(id);
    out << RangeColumnIds << CSelectableManager::Instance()->WriteSelectableRefs(m_Subjects);
    return bytes;
}

bool CFluxDataFilter::Load(const QByteArray &bytes, double version)
{
    QDataStream in(bytes);
    QByteArray base;
    qint64 count = 0;
    in >> base >> count;
    // Each variable record holds at least its length and id.
    if (in.status() != QDataStream::Ok || count < 0 || count > in.device()->bytesAvailable() / 12)
        return false;
    QVector<QByteArray> encoded;
    for (qint64 i = 0; i < count; ++i) {
        QByteArray record;
        in >> record;
        encoded.append(record);
    }
    QVector<qint64> rangeIds;
    QByteArray refs;
    in >> rangeIds >> refs;
    if (in.status() != QDataStream::Ok || !CDataFilter::Load(base, version))
        return false;
    m_FluxVariables.clear();
    for (const QByteArray &record : qAsConst(encoded))
        m_FluxVariables.append(DecodeVariableDataId(record));
    // The base record holds the range rows already; the copy must agree.
    if (rangeIds.size() == Ranges.size())
        RangeColumnIds = rangeIds;
    for (qint64 serial : CSelectableManager::Instance()->ReadSelectableRefs(refs, ViewId, SimulationId))
        AddSubject(serial);
    Resample();
    return true;
}

void CFluxDataFilter::PropertyButtonClicked(const QString &name)
{
    IPromptService &prompts = IPromptService::Instance();
    if (name == "EvaluatedItems") {
        QVector<qint64> candidates;
        IPromptService::SListChoice choice;
        choice.title = "Evaluated Items";
        choice.header = "Selected examined items";
        for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(ViewId, SimulationId)) {
            const auto *shown = dynamic_cast<const CSelectable *>(selectable);
            if (!shown || !shown->GetCanIntegrateScalar())
                continue;
            if (m_Subjects.contains(shown->GetSerial()))
                choice.preselectedRows.append(candidates.size());
            candidates.append(shown->GetSerial());
            choice.rows.append(shown->GetStatusbarString());
        }
        choice.toolTips = choice.rows;
        if (prompts.ChooseFromList(nullptr, choice)) {
            QVector<qint64> chosen;
            for (qint64 row : qAsConst(choice.selectedRows))
                if (row >= 0 && row < candidates.size())
                    chosen.append(candidates.at(int(row)));
            SetSubjects(chosen);
        }
    } else if (name == "SelectData") {
        const QVector<qint64> ids = FilterVariableIds(*this);
        IPromptService::SListChoice choice;
        choice.title = "Select flux coordinates";
        choice.header = "Scalar, U, V, W";
        choice.rows = FilterVariableNames(*this);
        choice.toolTips = choice.rows;
        for (qint64 id : qAsConst(m_FluxVariables))
            if (ids.contains(id))
                choice.preselectedRows.append(ids.indexOf(id));
        if (prompts.ChooseFromList(nullptr, choice)) {
            QVector<qint64> chosen;
            for (qint64 row : qAsConst(choice.selectedRows))
                if (row >= 0 && row < ids.size() && chosen.size() < 4)
                    chosen.append(ids.at(int(row)));
            SetFluxVariables(chosen);
        }
        return;
    }
    CDataFilter::PropertyButtonClicked(name);
}

void CFluxDataFilter::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    if (parameter == "Value") {
        if (name == "BindToCurrentTime") {
            const bool bound = GetPropertyBool("BindToCurrentTime", true);
            SetPropertyVisible("TimeIndexMin", !bound);
            SetPropertyVisible("TimeIndexMax", !bound);
            Resample();
        } else if (name == "TimeIndexMin" || name == "TimeIndexMax") {
            const bool isMin = name == "TimeIndexMin";
            const QString other = isMin ? "TimeIndexMax" : "TimeIndexMin";
            const qint64 value = GetPropertyInt(name, 1);
            CDataProperty &otherProperty = GetProperty(other);
            const QPoint old = otherProperty.GetPoint("Range", QPoint(1, 1));
            otherProperty.SetPoint("Range", isMin ? QPoint(int(value), old.y()) : QPoint(old.x(), int(value)),
                                   QPoint(CDataProperty::NoValue, CDataProperty::NoValue));
            if (otherProperty.ChangedFlag)
                CDataFilter::PropertyParameterChanged(other, "Range");
            Resample();
        }
    }
    CDataFilter::PropertyParameterChanged(name, parameter);
}

bool CFluxDataFilter::IsOwnSubject(const ISelectable *selectable) const
{
    return selectable && selectable->GetSimulationId() == SimulationId && selectable->GetViewId() == ViewId
        && m_Subjects.contains(selectable->GetSerial());
}

void CFluxDataFilter::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!IsOwnSubject(pSelectable))
        return;
    RemoveSubject(pSelectable->GetSerial());
    Resample();
}

void CFluxDataFilter::SlotSelectableUpdated(ISelectable *pSelectable)
{
    if (!IsOwnSubject(pSelectable))
        return;
    m_Caches[m_Subjects.indexOf(pSelectable->GetSerial())].valid.fill(0);
    Resample();
}

void CFluxDataFilter::SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId)
{
    if (nViewId == ViewId && nSimulationId == SimulationId && GetPropertyBool("BindToCurrentTime", true))
        Resample();
}

void CFluxDataFilter::SlotSimulationNameChanged(qint64 nSimulationId)
{
    if (nSimulationId != SimulationId)
        return;
    if (const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId))
        SetPropertyString("SimulationName", simulation->GetName());
}
