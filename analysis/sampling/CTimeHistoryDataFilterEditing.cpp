// The property sheet, picking, point and scalar editing, point markers and
// chart series of the time-history filter.
#include "analysis/sampling/CTimeHistoryDataFilter.h"

#include "analysis/sampling/SeriesPalette.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/pack/PropertyBuilders.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include <QtMath>

namespace
{
constexpr double kNoValue = double(CDataProperty::NoValue);
// The position in this list is the value stored as plot mode, and likewise below for the time
// variable, so entries must not be reordered.
const QStringList kPlotModes = {"Multiple Surface Points - One Scalar", "One Surface Point - Multiple Scalars"};
const QStringList kTimeVariables = {"Time Index", "Time Step", "Physical Time"};
} // namespace

// Joins up to three texts and skips the empty ones: column texts "A" and "B" with category "C"
// give "A - C - B", and without a category "A - B". The result is empty if the serial leads to no
// CSelectable.
QString CTimeHistoryDataFilter::SourceDescription() const
{
    const auto *selectable =
        dynamic_cast<const CSelectable *>(CSelectableManager::Instance()->FindSelectable(-1, -1, m_nSelectableSerial));
    if (!selectable)
        return QString();
    const QString t = selectable->GetColumnText(0);
    const QString b = selectable->GetColumnText(1);
    QString w;
    // The category name comes from the module of the simulation's type; if either is not found, w
    // stays empty and the part is left out.
    if (const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId))
        if (IModuleInterface *module = FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()))
            w = module->GetCategoryName(selectable->GetMask());
    if (!w.isEmpty() && !b.isEmpty())
        return QString("%1 - %2 - %3").arg(t, w, b);
    if (!w.isEmpty())
        return QString("%1 - %2").arg(t, w);
    if (!b.isEmpty())
        return QString("%1 - %2").arg(t, b);
    return t;
}

// Both constructors run this. In the restoring one no selectable is bound yet, so the surface text
// is empty and the time text says that there is no transient data until Load refreshes them. The
// defaults "0" and "2" agree with the initial values of m_nPlotMode and m_nTimeVariable.
void CTimeHistoryDataFilter::BuildProperties()
{
    SetCategoryIcon("Data Source", ":/Icons/surface.png");
    SetCategoryIcon("Plot Settings", ":/Icons/scatter.png");
    SetCategoryIcon("Points", ":/Icons/pick.png");
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    SetProperty(MakeLineEditProperty("Data Source", "SimulationName", "Simulation", true, "Not Set",
                                     simulation ? simulation->GetName() : QString(), 0));
    SetProperty(MakeLineEditProperty("Data Source", "SurfaceName", "Surface", true, "Not Set", SourceDescription(),
                                     0));
    SetProperty(MakeLineEditProperty("Data Source", "TimeInfo", "Time Data", true, "", TimeInfoText(), 0));
    SetProperty(MakeComboBoxProperty("Plot Settings", "PlotMode", "Plot Mode", kPlotModes, "0"));
    // The prompt takes entry 0, which moves each variable one place down: variable i of the list
    // is entry i + 1.
    QStringList scalars{"-- Select Scalar --"};
    for (qint64 id : SimulationVariables())
        scalars.append(VariableName(id));
    SetProperty(MakeComboBoxProperty("Plot Settings", "SelectedScalar", "Scalar Variable", scalars, "0"));
    SetProperty(MakeComboBoxProperty("Plot Settings", "TimeVariable", "Time Variable", kTimeVariables, "2"));
    SetProperty(MakeButtonProperty("Points", "AddPoint", "Add Point", ":/Icons/pick.png"));
    SetProperty(MakeButtonProperty("Points", "ClearPoints", "Clear All Points", ":/Icons/delete.png"));
    SetProperty(MakeLineEditProperty("Points", "PointCount", "Point Count", true, "0", "0", 0));
}

void CTimeHistoryDataFilter::UpdateVariableProperties()
{
    // Does nothing until BuildProperties has created the entry.
    if (IndexOfProperty("SelectedScalar") < 0)
        return;
    const QVector<qint64> variables = SimulationVariables();
    QStringList scalars{"-- Select Scalar --"};
    for (qint64 id : variables)
        scalars.append(VariableName(id));
    // indexOf gives -1 for a scalar that is not in the list, so the sum is 0 and the prompt is
    // shown. With variables 7 and 12 and 12 selected, the position is 1 + 1 = 2.
    const int position = variables.indexOf(m_nSelectedScalar) + 1;
    SetProperty(MakeComboBoxProperty("Plot Settings", "SelectedScalar", "Scalar Variable", scalars,
                                     QString::number(position)));
}

void CTimeHistoryDataFilter::PropertyButtonClicked(const QString &name)
{
    if (name == "AddPoint") {
        // Starts a pick that spans several events: the filter offers itself as receiver of mouse
        // clicks, and ReceivePoint accepts a point only while this flag is set.
        m_bPickPending = true;
        PendingPickProperty = "AddPoint";
        emit SignalMouseClickReceiver(this);
    } else if (name == "ClearPoints") {
        ClearPoints();
    } else {
        CDataFilter::PropertyButtonClicked(name);
    }
}

// Carries a change made on the sheet into the members, then passes it on to the base class
// whatever the name.
void CTimeHistoryDataFilter::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    if (parameter == "Value") {
        if (name == "PlotMode") {
            m_nPlotMode = int(GetPropertyInt("PlotMode", 0));
            ResetSamples();
            emit SignalSampleDataChanged(FilterId);
        } else if (name == "TimeVariable") {
            // The samples are not reset, because only their x values change and their number stays
            // the same.
            m_nTimeVariable = int(GetPropertyInt("TimeVariable", 2));
            emit SignalSampleDataChanged(FilterId);
        } else if (name == "SelectedScalar") {
            // Undoes the shift caused by the prompt. Choosing the prompt itself gives -1, which
            // fails the test below and leaves the previous scalar selected.
            const qint64 i = GetPropertyInt("SelectedScalar", 0) - 1;
            const QVector<qint64> variables = SimulationVariables();
            if (i >= 0 && i < variables.size()) {
                m_nSelectedScalar = variables.at(int(i));
                ResetSamples();
                emit SignalSampleDataChanged(FilterId);
            }
        }
    }
    CDataFilter::PropertyParameterChanged(name, parameter);
}

// The null receiver withdraws the request for clicks made when the pick began.
void CTimeHistoryDataFilter::EndPick()
{
    m_bPickPending = false;
    emit SignalMouseClickReceiver(nullptr);
    PendingPickProperty.clear();
}

void CTimeHistoryDataFilter::ReceivePoint(DVector3D point, IVector3D)
{
    if (!m_bPickPending)
        return;
    // Plot mode 1 draws its series at the first point only, so a further point is refused and the
    // pick ends.
    if (m_nPlotMode == 1 && !m_Points.isEmpty()) {
        EndPick();
        return;
    }
    if (const auto *selectable = dynamic_cast<const CSelectable *>(
            CSelectableManager::Instance()->FindSelectable(-1, -1, m_nSelectableSerial))) {
        const DVector3D low = selectable->GetBoundingBoxMin();
        const DVector3D high = selectable->GetBoundingBoxMax();
        // The margin is one hundredth of the longest side: a box of 10 by 4 by 0 allows 0.1 in
        // each direction, so a click on a flat surface is not lost to rounding. A click further
        // out returns without ending the pick, and the user can try again.
        const double tolerance = 0.01 * qMax(high.x - low.x, qMax(high.y - low.y, high.z - low.z));
        if (point.x < low.x - tolerance || point.y < low.y - tolerance || point.z < low.z - tolerance
            || point.x > high.x + tolerance || point.y > high.y + tolerance || point.z > high.z + tolerance)
            return;
    }
    AddPoint(point);
    EndPick();
}

// The location is appended together with the point to keep both lists at the same length.
// Listeners are told last, when the samples and markers already match the new points.
void CTimeHistoryDataFilter::AddPoint(const DVector3D &point)
{
    m_Points.append(point);
    m_Locations.append(LocatePoint(point));
    SetPropertyString("PointCount", QString::number(m_Points.size()));
    ResetSamples();
    UpdatePointMarkers();
    emit SignalSampleDataChanged(FilterId);
}

void CTimeHistoryDataFilter::ClearPoints()
{
    m_Points.clear();
    m_Locations.clear();
    // The text is written directly on the property, so the change handler is called by hand, and
    // only if the write set the flag.
    CDataProperty &count = GetProperty("PointCount");
    count.SetString("Value", "", "");
    if (count.ChangedFlag)
        PropertyParameterChanged("PointCount", "Value");
    ResetSamples();
    UpdatePointMarkers();
    emit SignalSampleDataChanged(FilterId);
}

// Later points move up one place and change column id, title number and colour. After the first of
// three is removed, the former second point has column -10000 and colour 0. An index out of range
// is ignored.
void CTimeHistoryDataFilter::RemovePoint(int index)
{
    if (index < 0 || index >= m_Points.size())
        return;
    m_Points.remove(index);
    m_Locations.remove(index);
    SetPropertyString("PointCount", QString::number(m_Points.size()));
    ResetSamples();
    UpdatePointMarkers();
    emit SignalSampleDataChanged(FilterId);
}

// A scalar already listed, or a third one, is ignored without a signal.
void CTimeHistoryDataFilter::AddScalar(qint64 variableId)
{
    if (m_ScalarList.contains(variableId) || m_ScalarList.size() >= 2)
        return;
    m_ScalarList.append(variableId);
    ResetSamples();
    emit SignalSampleDataChanged(FilterId);
}

void CTimeHistoryDataFilter::RemoveScalar(qint64 variableId)
{
    const int index = m_ScalarList.indexOf(variableId);
    if (index < 0)
        return;
    m_ScalarList.remove(index);
    ResetSamples();
    emit SignalSampleDataChanged(FilterId);
}

// Setting the current mode again returns early and so keeps the hidden and selected samples, which
// a reset would discard.
void CTimeHistoryDataFilter::SetPlotMode(int mode)
{
    if (mode == m_nPlotMode)
        return;
    m_nPlotMode = mode;
    SetPropertyInt("PlotMode", mode);
    ResetSamples();
    emit SignalSampleDataChanged(FilterId);
}

// Unlike the plot mode, the same id given again still resets the samples and signals a change.
void CTimeHistoryDataFilter::SetSelectedScalar(qint64 variableId)
{
    m_nSelectedScalar = variableId;
    ResetSamples();
    emit SignalSampleDataChanged(FilterId);
}

void CTimeHistoryDataFilter::SetTimeVariable(int kind)
{
    if (kind == m_nTimeVariable)
        return;
    m_nTimeVariable = kind;
    SetPropertyInt("TimeVariable", kind);
    emit SignalSampleDataChanged(FilterId);
}

// Creates the drawable once from the points of that moment; later changes reach it through
// UpdatePointMarkers. The filter keeps the pointer and disposes of the markers in its destructor.
void CTimeHistoryDataFilter::CreatePointMarkers()
{
    if (m_pPointMarkers)
        return;
    m_pPointMarkers = new CPointCloudDrawable(m_Points, SimulationId, ViewId, SourceItemId);
    m_pPointMarkers->SetShadeColor(Qt::red);
    m_pPointMarkers->SetWireframeColor(Qt::red);
    m_pPointMarkers->SetDisplayType(5);
    m_pPointMarkers->SetVisible(true);
    m_pPointMarkers->Prepare();
    m_pPointMarkers->InvalidateAll();
    CWidgetManager::Instance()->UpdateViews(ViewId, false, true);
}

void CTimeHistoryDataFilter::UpdatePointMarkers()
{
    // While the filter is hidden the markers are neither created nor given the new points.
    if (!GetPropertyBool("IsVisible", true))
        return;
    if (!m_pPointMarkers) {
        CreatePointMarkers();
        return;
    }
    m_pPointMarkers->SetPoints(m_Points);
    m_pPointMarkers->InvalidateAll();
    CWidgetManager::Instance()->UpdateViews(ViewId, false, true);
}

// Without a point there is no series, even if scalars are chosen. In plot mode 1 further points do
// not add to the count.
qint64 CTimeHistoryDataFilter::SeriesCount() const
{
    if (m_Points.isEmpty())
        return 0;
    return m_nPlotMode == 1 ? m_ScalarList.size() : m_Points.size();
}

QString CTimeHistoryDataFilter::SeriesName(qint64 index) const
{
    if (index < 0)
        return QString();
    if (m_nPlotMode == 1) {
        if (index >= m_ScalarList.size())
            return QString();
        const QString name = VariableName(m_ScalarList.at(int(index)));
        return name.isEmpty() ? QString("Scalar %1").arg(index) : name;
    }
    if (index >= m_Points.size())
        return QString();
    const DVector3D &p = m_Points.at(int(index));
    // The number shown starts at 1: index 0 at (1, 2.5, 0) reads "Point 1 (1.000, 2.500, 0.000)".
    return QString("Point %1 (%2, %3, %4)")
        .arg(index + 1)
        .arg(p.x, 0, 'f', 3)
        .arg(p.y, 0, 'f', 3)
        .arg(p.z, 0, 'f', 3);
}

// The palette repeats, so with n colours series n looks like series 0. A negative index gives
// blue.
QColor CTimeHistoryDataFilter::SeriesColor(qint64 index)
{
    if (index < 0)
        return QColor(0, 0, 255);
    const QVector<QColor> &palette = SeriesPalette();
    return palette.at(int(index % palette.size()));
}

// Returns the number of series, not of samples, even when the index is out of range; x and y are
// then empty.
qint64 CTimeHistoryDataFilter::GetSeries(qint64 index, QVector<double> &x, QVector<double> &y) const
{
    x.clear();
    y.clear();
    const qint64 count = SeriesCount();
    if (m_Points.isEmpty() || index < 0 || index >= count)
        return count;
    qint64 variable = m_nSelectedScalar;
    // With no scalar selected, the series shows the first variable of the simulation. Plot mode 1
    // replaces this choice with its own scalar below.
    if (variable <= 0) {
        const QVector<qint64> variables = SimulationVariables();
        if (!variables.isEmpty())
            variable = variables.first();
    }
    int point = int(index);
    if (m_nPlotMode == 1) {
        point = 0;
        variable = m_ScalarList.at(int(index));
    }
    x.reserve(m_TimeList.size());
    y.reserve(m_TimeList.size());
    for (int s = 0; s < m_TimeList.size(); ++s) {
        x.append(TimeAxisValue(s));
        const bool known = point < m_Points.size() && variable > 0;
        // A missing value is stored as kNoValue rather than skipped, so x and y keep equal lengths
        // and entry s belongs to time s.
        y.append(known ? SampleValue(point, variable, m_TimeList.at(s)) : kNoValue);
    }
    return count;
}

QString CTimeHistoryDataFilter::TimeAxisTitle() const
{
    // Kinds other than 0 and 1 read as physical time, in step with TimeAxisValue.
    return m_nTimeVariable == 0 ? "Time Index" : m_nTimeVariable == 1 ? "Time Step" : "Physical Time";
}
