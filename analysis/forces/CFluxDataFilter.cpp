#include "analysis/forces/CFluxDataFilter.h"

#include "analysis/forces/SurfaceFilterSupport.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/NameLists.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"

#include <QDataStream>

namespace
{
constexpr double kNoValue = double(CDataProperty::NoValue);
const QStringList kVariableNames = {"Scalar", "U", "V", "W"};

const bool kCreatorInstalled = [] {
    CDataFilterManager::SetCreator(CFluxDataFilter::kType, [](qint64 viewId, qint64 simulationId, qint64) {
        return new CFluxDataFilter(simulationId, viewId, true);
    });
    CDataFilterManager::SetSelectableCreator(CFluxDataFilter::kType, [](ISelectable *selectable) {
        auto *filter = new CFluxDataFilter(selectable->GetSimulationId(), selectable->GetViewId(), true);
        filter->SetSubjects({selectable->GetSerial()});
        return filter;
    });
    return true;
}();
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
    AddSampleSourceProperties(*this, m_Cache.Count());
    AddVariableProperties(*this, kVariableNames, m_FluxVariables);
    AddSampleTimeProperties(*this);
    Resample();
}

void CFluxDataFilter::AddSubject(qint64 serial)
{
    m_Cache.Add(serial);
}

void CFluxDataFilter::RemoveSubject(qint64 serial)
{
    m_Cache.Remove(serial);
}

void CFluxDataFilter::SetSubjects(const QVector<qint64> &serials)
{
    if (m_Cache.Set(serials))
        Resample();
}

void CFluxDataFilter::SetFluxVariables(const QVector<qint64> &variables)
{
    if (variables == m_FluxVariables)
        return;
    m_FluxVariables = variables;
    SetVariableTexts(*this, kVariableNames, m_FluxVariables);
    m_Cache.Invalidate(-1);
    Resample();
}

void CFluxDataFilter::Resample()
{
    if (!CollectSampleTimes(*this, m_SampleTimes))
        return;
    m_Cache.Refresh(m_SampleTimes, [this](qint64 serial, double time, SFluxResult &record) {
        ISelectable *selectable = CSelectableManager::Instance()->FindSelectable(ViewId, SimulationId, serial);
        if (!selectable)
            return false;
        record = selectable->IntegrateFlux(m_FluxVariables.value(0, -1), m_FluxVariables.value(1, -1),
                                           m_FluxVariables.value(2, -1), m_FluxVariables.value(3, -1), time);
        return true;
    });
    FinishResample(*this, qint64(m_Cache.Count()) * m_SampleTimes.size(), m_Cache.Count());
}

void CFluxDataFilter::UpdateSampleStatus(qint64 limit, bool emitChanges)
{
    ApplySampleStatus(limit, emitChanges);
}

QVector<qint64> CFluxDataFilter::ColumnIds() const
{
    return QVector<qint64>{SerialColumn, FluxColumn, AreaColumn, NormalXColumn, NormalYColumn, NormalZColumn}
    + TimeColumnIds(SimulationId);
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
    case TypeColumn:
        return "Filter Type";
    default:
        return TimeColumnTitle(id);
    }
}

QIcon CFluxDataFilter::ColumnIcon(qint64 id) const
{
    if (id == SerialColumn)
        return QIcon();
    if (id == AreaColumn)
        return DataLocationIcon(1);
    if (IsTimeColumn(id))
        return QIcon(":/Icons/time.png");
    if (id == TypeColumn)
        return QIcon(":/Icons/Filter.png");
    return QIcon(":/Icons/flux.png");
}

double CFluxDataFilter::Value(int sample, qint64 id) const
{
    const int n = m_Cache.Count();
    if (id == -1 || sample < 0 || sample >= SampleCount || n == 0)
        return kNoValue;
    if (id == SerialColumn)
        return double(m_Cache.Subjects().at(sample % n));
    const SFluxResult *record = m_Cache.At(sample % n, sample / n);
    if (!CSimulationManager::Instance()->FindSimulation(SimulationId) || !record)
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
    default:
        return IsTimeColumn(id) ? TimeColumnValue(SimulationId, id, record->time) : kNoValue;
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
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    qint64 id = -1;
    in >> id;
    return in.status() == QDataStream::Ok ? id : -1;
}

QByteArray CFluxDataFilter::Save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    WriteSubjectRecord(out, *this, CDataFilter::Save(), m_FluxVariables, m_Cache.Subjects());
    return bytes;
}

bool CFluxDataFilter::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    SSubjectRecord record;
    if (!ReadSubjectRecord(in, record) || !CDataFilter::Load(record.base, version))
        return false;
    QVector<qint64> subjects;
    ApplySubjectRecord(*this, record, m_FluxVariables, subjects);
    for (qint64 serial : qAsConst(subjects))
        AddSubject(serial);
    Resample();
    return true;
}

void CFluxDataFilter::PropertyButtonClicked(const QString &name)
{
    QVector<qint64> chosen;
    if (name == "SelectData") {
        if (ChooseVariables(*this, "Select flux coordinates", kVariableNames, m_FluxVariables, chosen))
            SetFluxVariables(chosen);
        return;
    }
    if (name == "EvaluatedItems" && ChooseSubjects(*this, false, m_Cache.Subjects(), chosen))
        SetSubjects(chosen);
    CDataFilter::PropertyButtonClicked(name);
}

void CFluxDataFilter::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    if (parameter == "Value" && ApplySampleTimeChange(*this, name))
        Resample();
    CDataFilter::PropertyParameterChanged(name, parameter);
}

bool CFluxDataFilter::IsOwnSubject(const ISelectable *selectable) const
{
    return selectable && selectable->GetSimulationId() == SimulationId && selectable->GetViewId() == ViewId
        && m_Cache.Contains(selectable->GetSerial());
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
    m_Cache.Invalidate(pSelectable->GetSerial());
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
