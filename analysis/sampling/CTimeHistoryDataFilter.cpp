/*
 * Serves the chosen points and scalars as table columns with one row per stored time, and saves
 * and restores that choice. A cell is computed on request: the column id decodes to a point and a
 * scalar, the row gives the time, and SampleValue delivers the number. When the simulation's times
 * change, the time list is refilled first and ResetSamples runs last, because the samples are
 * counted from that list. m_Points and m_Locations run in parallel, so code that changes one must
 * change the other with it.
 */
#include "analysis/sampling/CTimeHistoryDataFilter.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include <QDataStream>

namespace
{
constexpr double kNoValue = double(CDataProperty::NoValue);

// The restore of the saved analysis state and drops on items build filters
// of this type.
const bool kCreatorInstalled = [] {
    // A restored filter starts with only its view and simulation ids; the third argument is not
    // used, and Load supplies the rest of the state.
    CDataFilterManager::SetCreator(CTimeHistoryDataFilter::kType, [](qint64 viewId, qint64 simulationId, qint64) {
        return new CTimeHistoryDataFilter(simulationId, viewId);
    });
    CDataFilterManager::SetSelectableCreator(CTimeHistoryDataFilter::kType, [](ISelectable *selectable) {
        return new CTimeHistoryDataFilter(selectable->GetSerial(), true);
    });
    return true;
}();

// (point, scalar) of a data column id; false for any other id.
bool DecodeDataColumn(qint64 id, qint64 &point, qint64 &scalar)
{
    // Data ids count downwards from FirstDataColumn, so whatever lies above it is a fixed column
    // or a variable id.
    if (id > CTimeHistoryDataFilter::FirstDataColumn)
        return false;
    // The thousands hold the point and the remainder the scalar: id -12001 gives n = 2001, hence
    // point 2 and scalar 1, both counted from zero.
    const qint64 n = CTimeHistoryDataFilter::FirstDataColumn - id;
    point = n / 1000;
    scalar = n % 1000;
    return true;
}
} // namespace

CTimeHistoryDataFilter::CTimeHistoryDataFilter(qint64 simulationId, qint64 viewId)
    : CDataFilter(kType, simulationId, false)
{
    (void)kCreatorInstalled;
    ViewId = viewId;
    // The property sheet exists before Load, which refreshes it by name.
    BuildProperties();
    ConnectSignals();
    // Registered last, when the property sheet and the connections are in place.
    CDataFilterManager::Instance()->AddDataFilter(this);
}

// Binding comes first because the time list and the property sheet are both looked up through
// SimulationId, which is -1 until BindSelectable has run. With registerFilter false the filter is
// not handed to the manager here.
CTimeHistoryDataFilter::CTimeHistoryDataFilter(qint64 selectableSerial, bool registerFilter)
    : CDataFilter(kType, -1, false)
{
    BindSelectable(selectableSerial);
    FillTimeList();
    BuildProperties();
    ConnectSignals();
    if (CSelectableManager::Instance()->FindSelectable(-1, -1, m_nSelectableSerial))
        GatherCandidates();
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
}

CTimeHistoryDataFilter::~CTimeHistoryDataFilter()
{
    // Unregisters the markers; the event loop deletes them.
    if (m_pPointMarkers)
        m_pPointMarkers->Dispose();
}

void CTimeHistoryDataFilter::ConnectSignals()
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    connect(simulations, &CSimulationManager::SignalSimulationTimeChanged, this,
            &CTimeHistoryDataFilter::SlotSimulationTimeChanged);
    connect(simulations, &CSimulationManager::SignalSimulationNameChanged, this,
            &CTimeHistoryDataFilter::SlotSimulationNameChanged);
    connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectableDeleted, this,
            &CTimeHistoryDataFilter::SlotSelectableDeleted);
}

// The serial is kept even when no selectable answers to it; the view, simulation and item ids are
// then -1.
void CTimeHistoryDataFilter::BindSelectable(qint64 serial)
{
    m_nSelectableSerial = serial;
    const ISelectable *selectable = CSelectableManager::Instance()->FindSelectable(-1, -1, serial);
    ViewId = selectable ? selectable->GetViewId() : -1;
    SimulationId = selectable ? selectable->GetSimulationId() : -1;
    SourceItemId = selectable ? selectable->GetItemId() : -1;
}

// The simulation counts its times from 1 and the list from 0, so sample 0 holds time 1. If the
// simulation is not found, the list stays as it was.
void CTimeHistoryDataFilter::FillTimeList()
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    if (!simulation)
        return;
    m_TimeList.clear();
    const int count = simulation->GetTimeCount();
    for (int i = 1; i <= count; ++i)
        m_TimeList.append(simulation->GetTimeAt(i));
}

QString CTimeHistoryDataFilter::TimeInfoText() const
{
    return m_TimeList.isEmpty() ? QString("No transient data") : QString("%1 time steps").arg(m_TimeList.size());
}

// The order of this list matters: the scalar combo box shows the variables in it, and a chosen
// position is turned back into an id through the same call.
QVector<qint64> CTimeHistoryDataFilter::SimulationVariables() const
{
    if (!CSimulationManager::Instance()->FindSimulation(SimulationId))
        return {};
    return CVariableManager::Instance()->CollectSimulationVariables(SimulationId, false);
}

QString CTimeHistoryDataFilter::VariableName(qint64 id) const
{
    const IVariable *variable = id == -1 ? nullptr : CVariableManager::Instance()->FindVariable(id);
    return variable ? variable->GetName() : QString();
}

// The ids are spaced to suit DecodeDataColumn: two scalars in plot mode 1 get -10000 and -10001,
// three points in plot mode 0 get -10000, -11000 and -12000.
QVector<qint64> CTimeHistoryDataFilter::ColumnIds() const
{
    QVector<qint64> ids{TimeColumn};
    if (m_nPlotMode == 1) {
        for (int k = 0; k < m_ScalarList.size(); ++k)
            ids.append(FirstDataColumn - k);
    } else {
        for (int p = 0; p < m_Points.size(); ++p)
            ids.append(FirstDataColumn - 1000 * qint64(p));
    }
    ids.append(TypeColumn);
    return ids;
}

QString CTimeHistoryDataFilter::ColumnTitle(qint64 id) const
{
    if (id == TimeColumn)
        return "Time";
    if (id == TypeColumn)
        return "Filter Type";
    if (id == PointIndexColumn)
        return "Point Index";
    if (id == SeriesIndexColumn)
        return "Series Index";
    qint64 p = 0;
    qint64 k = 0;
    // An id that is no data column is taken for a variable id; the title is empty if there is no
    // such variable.
    if (!DecodeDataColumn(id, p, k))
        return VariableName(id);
    if (m_nPlotMode != 1) {
        const QString name = VariableName(m_nSelectedScalar);
        return QString("%1 Point %2").arg(name.isEmpty() ? QString("Value") : name).arg(p + 1);
    }
    if (k < m_ScalarList.size()) {
        const QString name = VariableName(m_ScalarList.at(int(k)));
        return QString("%1 Point %2").arg(name.isEmpty() ? QString("Scalar %1").arg(k) : name).arg(p + 1);
    }
    return QString("Data Point %1").arg(p + 1);
}

QIcon CTimeHistoryDataFilter::ColumnIcon(qint64 id) const
{
    if (id == TimeColumn)
        return QIcon(":/Icons/time.png");
    if (id == TypeColumn)
        return QIcon(":/Icons/Filter.png");
    return QIcon(":/Icons/nodes.png");
}

// Both ends are inclusive and cut to the existing samples. With visibleOnly, hidden samples are
// left out, so positions in the result need not equal sample numbers; a sample beyond the flags
// counts as hidden, since QVector::value returns false there.
QVector<double> CTimeHistoryDataFilter::ColumnValues(qint64 id, int first, int last, bool visibleOnly) const
{
    QVector<double> values;
    for (int s = qMax(first, 0); s <= last && s < SampleCount; ++s)
        if (!visibleOnly || VisibleFlags.value(s))
            values.append(Value(s, id));
    return values;
}

double CTimeHistoryDataFilter::Value(int sample, qint64 id) const
{
    // Tested before the range check, so this column has a value for any sample number, even
    // without times.
    if (id == TypeColumn)
        return kType;
    if (sample < 0 || sample >= SampleCount || m_TimeList.isEmpty())
        return kNoValue;
    if (id == TimeColumn)
        return TimeAxisValue(sample);
    if (id == PointIndexColumn || id == SeriesIndexColumn)
        return 0.0;
    qint64 p = 0;
    qint64 k = 0;
    if (!DecodeDataColumn(id, p, k) || sample >= m_TimeList.size())
        return kNoValue;
    const double time = m_TimeList.at(sample);
    if (time < 0.0)
        return kNoValue;
    // Plot mode 0 uses the selected scalar whatever k is. Plot mode 1 takes entry k of the list,
    // so k is checked against its size before at() is called.
    qint64 variable = m_nSelectedScalar;
    if (m_nPlotMode == 1) {
        if (k >= m_ScalarList.size())
            return kNoValue;
        variable = m_ScalarList.at(int(k));
    }
    // Catches an unset scalar, which is -1, and a column id whose point has since been removed.
    if (variable <= 0 || p >= m_Points.size())
        return kNoValue;
    return SampleValue(int(p), variable, time);
}

double CTimeHistoryDataFilter::TimeAxisValue(int sample) const
{
    if (sample < 0 || sample >= m_TimeList.size())
        return kNoValue;
    const double time = m_TimeList.at(sample);
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    if (!simulation)
        return time;
    // Any kind other than 0 and 1 takes the last path, which goes from the time to its code, cuts
    // that to a whole number and asks for the time belonging to it.
    if (m_nTimeVariable == 0)
        return simulation->PositionOfTime(time);
    if (m_nTimeVariable == 1)
        return simulation->TimeCodeOfTime(time);
    return simulation->TimeOfIteration(qint64(simulation->TimeCodeOfTime(time)));
}

// Call it after the time list has changed, as the count and both flag lists are sized from it.
// Hidden, selected and kept samples are forgotten.
void CTimeHistoryDataFilter::ResetSamples()
{
    SampleCount = m_TimeList.size();
    VisibleFlags = QVector<bool>(int(SampleCount), true);
    SelectedFlags = QVector<bool>(int(SampleCount), false);
    KeptSamples.clear();
    SetPropertyInt("TotalSamples", SampleCount);
    UpdateSampleStatus(-1, true);
}

void CTimeHistoryDataFilter::UpdateSampleStatus(qint64 limit, bool emitChanges)
{
    ApplySampleStatus(limit, emitChanges);
}

// The filter goes when its selectable goes. Keep the call last, since this object may be gone when
// it returns.
void CTimeHistoryDataFilter::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (pSelectable && pSelectable->GetSerial() == m_nSelectableSerial)
        CDataFilterManager::Instance()->DeleteDataFilter(FilterId);
}

void CTimeHistoryDataFilter::SlotSimulationTimeChanged(qint64, qint64 nSimulationId)
{
    if (nSimulationId != SimulationId || !CSimulationManager::Instance()->FindSimulation(SimulationId))
        return;
    FillTimeList();
    SetPropertyString("TimeInfo", TimeInfoText());
    // Candidates are renewed before the points are located again, because locations refer to
    // candidates.
    RefreshCandidates();
    RelocatePoints();
    ResetSamples();
}

void CTimeHistoryDataFilter::SlotSimulationNameChanged(qint64 nSimulationId)
{
    if (nSimulationId != SimulationId)
        return;
    if (const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId))
        SetPropertyString("SimulationName", simulation->GetName());
}

QByteArray CTimeHistoryDataFilter::EncodeDataId(qint64 id) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << id << VariableName(id);
    return bytes;
}

// A matching name wins over the stored id: if the record holds 12 and its name now belongs to
// variable 15, the result is 15. Without a name or a match the stored id is returned, and of
// several equal names the first is taken.
qint64 CTimeHistoryDataFilter::DecodeDataId(const QByteArray &bytes) const
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    qint64 id = -1;
    QString name;
    in >> id >> name;
    if (name.isEmpty())
        return id;
    for (qint64 variable : CVariableManager::Instance()->CollectSimulationVariables(SimulationId, false))
        if (variable != -1 && VariableName(variable) == name)
            return variable;
    return id;
}

QByteArray CTimeHistoryDataFilter::Save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDataFilter::Save() << qint64(m_Points.size());
    for (const DVector3D &point : m_Points)
        out << point.x << point.y << point.z;
    // The selected scalar goes out twice, as a bare id and together with its name. Load reads both
    // to stay in step but uses only the second, and the same holds for each listed scalar.
    out << qint64(m_nPlotMode) << m_nSelectedScalar << EncodeDataId(m_nSelectedScalar)
        << qint64(m_ScalarList.size());
    for (qint64 id : m_ScalarList)
        out << id << EncodeDataId(id);
    out << qint64(m_nTimeVariable) << CSelectableManager::Instance()->WriteSelectableRefs({m_nSelectableSerial});
    return bytes;
}

// The record is read into locals and checked before the base part is loaded, so one that is cut
// short returns false with the filter unchanged. Reads must follow the order of Save exactly.
bool CTimeHistoryDataFilter::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    QByteArray base;
    qint64 count = 0;
    in >> base >> count;
    // Three doubles a point.
    if (in.status() != QDataStream::Ok || count < 0 || count > in.device()->bytesAvailable() / 24)
        return false;
    QVector<DVector3D> points;
    for (qint64 i = 0; i < count; ++i) {
        DVector3D point;
        in >> point.x >> point.y >> point.z;
        points.append(point);
    }
    qint64 mode = 0;
    qint64 storedScalar = -1;
    QByteArray selectedBytes;
    qint64 scalarCount = 0;
    in >> mode >> storedScalar >> selectedBytes >> scalarCount;
    // A scalar takes at least 12 bytes, 8 for the id and 4 for the length of its byte array. A
    // count of 3 with 30 bytes left is refused before the loop, as 30 / 12 gives 2.
    if (in.status() != QDataStream::Ok || scalarCount < 0 || scalarCount > in.device()->bytesAvailable() / 12)
        return false;
    QVector<QByteArray> scalarBytes;
    for (qint64 i = 0; i < scalarCount; ++i) {
        qint64 stored = -1;
        QByteArray encoded;
        in >> stored >> encoded;
        scalarBytes.append(encoded);
    }
    if (in.status() != QDataStream::Ok)
        return false;
    // Stays at physical time for a record that ends here.
    qint64 timeVariable = 2;
    QByteArray selectableRefs;
    if (!in.atEnd()) {
        in >> timeVariable;
        if (!in.atEnd())
            in >> selectableRefs;
        if (in.status() != QDataStream::Ok)
            return false;
    }
    if (!CDataFilter::Load(base, version))
        return false;

    const QVector<qint64> serials =
        CSelectableManager::Instance()->ReadSelectableRefs(selectableRefs, ViewId, SimulationId);
    if (!serials.isEmpty()) {
        BindSelectable(serials.first());
        GatherCandidates();
    }
    FillTimeList();
    // The points are located only after the candidates have been gathered, and the scalars are
    // decoded after binding, because their names are searched among the variables of SimulationId.
    m_Points = points;
    m_Locations.clear();
    for (const DVector3D &point : m_Points)
        m_Locations.append(LocatePoint(point));
    m_nPlotMode = int(mode);
    m_nSelectedScalar = DecodeDataId(selectedBytes);
    m_ScalarList.clear();
    for (const QByteArray &encoded : scalarBytes) {
        const qint64 id = DecodeDataId(encoded);
        if (id != -1)
            m_ScalarList.append(id);
    }
    m_nTimeVariable = int(timeVariable);
    SetPropertyString("PointCount", QString::number(m_Points.size()));
    SetPropertyInt("PlotMode", m_nPlotMode);
    SetPropertyInt("TimeVariable", m_nTimeVariable);
    if (!serials.isEmpty()) {
        SetPropertyString("SurfaceName", SourceDescription());
        SetPropertyString("TimeInfo", TimeInfoText());
    }
    // A bare ResetSamples would overwrite the visible, selected and kept samples, so it is handed
    // over as a callback instead.
    ResampleKeepingLoadedMarks([this] { ResetSamples(); });
    return true;
}
