// The segment bounds, the boundary display and the property reactions of
// the force-distribution filter.
#include "analysis/forces/CForceDistributionDataFilter.h"

#include "analysis/forces/SurfaceFilterSupport.h"
#include "core/startup/CWidgetManager.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/sets/CPointCloudSelectable.h"
#include "view/drawables/points/CPointCloudDrawable.h"

namespace
{
constexpr double kNoValue = double(CDataProperty::NoValue);
// Indexed 0 to 2 like the first entries of the DistributionDirection row, whose index 3 is Custom.
const QStringList kAxes = {"X", "Y", "Z"};

// The number of the property, or the unset value for an empty text.
double NumberOrUnset(const CDataFilter &filter, const QString &name, double fallback)
{
    // Blank text means a bound to be taken from the subjects' box; trimming makes spaces count as
    // blank.
    if (filter.GetPropertyString(name, "").trimmed().isEmpty())
        return kNoValue;
    return filter.GetPropertyDouble(name, fallback);
}

// Blank text has a result of its own, apart from the fallback handed to the lookup.
DVector3D PointOr(const CDataFilter &filter, const QString &name, const DVector3D &empty, const DVector3D &fallback)
{
    if (filter.GetPropertyString(name, "").trimmed().isEmpty())
        return empty;
    return filter.GetPropertyPoint3D(name, fallback);
}
} // namespace

// Cuts the subjects with one plane more than there are segments and gathers the cut points,
// keeping the cutters for the next call. It resolves the range anew, so the planes fit the
// subjects' current box; without a valid range it returns no points and leaves the cutters alone.
QVector<DVector3D> CForceDistributionDataFilter::BoundaryPoints()
{
    QVector<DVector3D> points;
    if (!ResolveSegmentRange())
        return points;
    const qint64 count = SegmentCount();
    const DVector3D normal = (m_WorkingEnd - m_WorkingStart).Normalized();
    for (qint64 i = 0; i <= count; ++i) {
        if (size_t(i) >= m_Cutters.size())
            m_Cutters.push_back(std::make_unique<CPlaneIntersector>(SimulationId, ViewId, -1));
        CPlaneIntersector &cutter = *m_Cutters[size_t(i)];
        // Steps evenly from start to end: from y = 2 to 10 with 4 segments the planes lie at 2, 4,
        // 6, 8 and 10.
        const DVector3D at = m_WorkingStart + (m_WorkingEnd - m_WorkingStart) * (double(i) / double(count));
        // When several times are sampled, the cut lines show the first one.
        cutter.SetTime(m_SampleTimes.isEmpty() ? -1.0 : m_SampleTimes.first());
        cutter.SetPlane(normal, normal.Dot(at));
        cutter.SetSubjects(m_Cache.Subjects());
        cutter.IntersectAllSubjects();
        for (int c = 0; c < cutter.GetCutCount(); ++c) {
            const SGridCutOutput &cut = cutter.GetCut(c);
            for (qint64 p = 0; p < cut.pointCount && p < qint64(cut.points.size()); ++p)
                points.append(cut.points[size_t(p)]);
        }
    }
    // Drops cutters left from a larger count: going from 5 segments to 3 leaves 4 of the 6
    // cutters.
    m_Cutters.resize(size_t(count + 1));
    return points;
}

void CForceDistributionDataFilter::CreateBoundaryDisplay()
{
    // A serial already set blocks creation, so callers that found the display gone reset it to -1
    // first.
    if (m_nDisplaySerial >= 0)
        return;
    auto *display = new CPointCloudSelectable(0, SimulationId, ViewId, -1, BoundaryPoints(), true);
    display->SetWireframeColor(GetPropertyColor("Color", Qt::black), false);
    display->SetVisible(true, false);
    m_nDisplaySerial = display->GetSerial();
    CWidgetManager::Instance()->UpdateViews(ViewId, false, true);
}

void CForceDistributionDataFilter::UpdateBoundaryDisplay()
{
    // Cutting the subjects is skipped while the display is hidden.
    if (!GetPropertyBool("IsVisible", true))
        return;
    auto *display = dynamic_cast<CPointCloudSelectable *>(
        CSelectableManager::Instance()->FindSelectable(-1, -1, m_nDisplaySerial));
    if (!display) {
        m_nDisplaySerial = -1;
        CreateBoundaryDisplay();
        return;
    }
    display->GetCloud()->SetPoints(BoundaryPoints());
    display->SetWireframeColor(GetPropertyColor("Color", Qt::black), false);
    CWidgetManager::Instance()->UpdateViews(ViewId, false, true);
}

void CForceDistributionDataFilter::PropertyButtonClicked(const QString &name)
{
    // -2 marks a row that is not picked here, -1 a whole point, and 0 to 2 one axis: SegmentYEnd
    // gives 1.
    int component = -2;
    if (name == "SegmentStart" || name == "SegmentEnd" || name == "PivotPoint")
        component = -1;
    for (int a = 0; a < 3; ++a)
        if (name == QString("Segment%1Start").arg(kAxes.at(a)) || name == QString("Segment%1End").arg(kAxes.at(a)))
            component = a;
    if (component == -2) {
        TSurfaceIntegralDataFilter::PropertyButtonClicked(name);
        return;
    }
    // Both pending fields are set before the signal, so a receiver finds them when it runs.
    PendingPickProperty = name;
    PendingPickComponent = component;
    emit SignalMouseClickReceiver(this);
}

// The points come first because Resample resolves the range from them, and the display last
// because it cuts at the first time Resample collected.
void CForceDistributionDataFilter::StoreSegmentPoints(const DVector3D &start, const DVector3D &end)
{
    m_StoredStart = start;
    m_StoredEnd = end;
    m_Cache.Clear();
    Resample();
    UpdateBoundaryDisplay();
}

bool CForceDistributionDataFilter::ApplySegmentPoint(const QString &name)
{
    const bool isStart = name == "SegmentStart";
    const DVector3D &stored = isStart ? m_StoredStart : m_StoredEnd;
    // Blank text gives the point shown as the row's place holder, not a bound taken from the box.
    const DVector3D point = PointOr(*this, name, isStart ? DVector3D{} : DVector3D{1.0, 0.0, 0.0}, stored);
    if (point == stored)
        return false;
    StoreSegmentPoints(isStart ? point : m_StoredStart, isStart ? m_StoredEnd : point);
    return true;
}

bool CForceDistributionDataFilter::ApplyAxisBound(const QString &name)
{
    // The axis comes from the direction row; the name tells start from end. For Custom nothing is
    // stored, yet true still lets the base class see the change.
    const qint64 a = GetPropertyInt("DistributionDirection", 1);
    if (a < 0 || a > 2)
        return true;
    const bool isStart = name.endsWith("Start");
    DVector3D start = m_StoredStart;
    DVector3D end = m_StoredEnd;
    double &component = isStart ? (a == 0 ? start.x : a == 1 ? start.y : start.z)
                                : (a == 0 ? end.x : a == 1 ? end.y : end.z);
    // component refers to the local copies, so the stored points stay as they were until
    // StoreSegmentPoints.
    const double value = NumberOrUnset(*this, name, component);
    if (value == component)
        return false;
    component = value;
    StoreSegmentPoints(start, end);
    return true;
}

bool CForceDistributionDataFilter::ApplyDirection()
{
    const qint64 a = GetPropertyInt("DistributionDirection", 1);
    for (int axis = 0; axis < 3; ++axis) {
        SetPropertyVisible(QString("Segment%1Start").arg(kAxes.at(axis)), a == axis);
        SetPropertyVisible(QString("Segment%1End").arg(kAxes.at(axis)), a == axis);
    }
    SetPropertyVisible("SegmentStart", a == 3);
    SetPropertyVisible("SegmentEnd", a == 3);
    // Both points are rebuilt from the texts, so nothing of the previous direction's bounds
    // remains. With X chosen and both its rows blank, x is unset at both ends and the range spans
    // the subjects' box in x.
    DVector3D start;
    DVector3D end;
    if (a == 3) {
        start = PointOr(*this, "SegmentStart", DVector3D{}, m_StoredStart);
        end = PointOr(*this, "SegmentEnd", DVector3D{1.0, 0.0, 0.0}, m_StoredEnd);
    } else if (a >= 0 && a < 3) {
        const double low = NumberOrUnset(*this, QString("Segment%1Start").arg(kAxes.at(int(a))), 0.0);
        const double high = NumberOrUnset(*this, QString("Segment%1End").arg(kAxes.at(int(a))), 1.0);
        (a == 0 ? start.x : a == 1 ? start.y : start.z) = low;
        (a == 0 ? end.x : a == 1 ? end.y : end.z) = high;
    }
    if (start == m_StoredStart && end == m_StoredEnd)
        return false;
    StoreSegmentPoints(start, end);
    return true;
}

void CForceDistributionDataFilter::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    if (parameter == "Value") {
        if (name == "Color") {
            UpdateBoundaryDisplay();
        } else if (name == "IsVisible") {
            const bool visible = GetPropertyBool("IsVisible", true);
            if (ISelectable *display = CSelectableManager::Instance()->FindSelectable(-1, -1, m_nDisplaySerial)) {
                display->SetVisible(visible, false);
                CWidgetManager::Instance()->UpdateViews(ViewId, false, true);
            } else if (visible) {
                m_nDisplaySerial = -1;
                CreateBoundaryDisplay();
            }
        } else if (name == "StaticPressure" || name == "ProjectDirection" || name == "NormalizeByArea") {
            emit SignalSampleDataChanged(FilterId);
        } else if (name == "SegmentStart" || name == "SegmentEnd") {
            // Tested before the startsWith branch, which these two names would match as well.
            // False means the stored points did not change, and the base class is not told.
            if (!ApplySegmentPoint(name))
                return;
        } else if (name.startsWith("Segment") && (name.endsWith("Start") || name.endsWith("End"))) {
            if (!ApplyAxisBound(name))
                return;
        } else if (name == "DistributionDirection") {
            if (!ApplyDirection())
                return;
        } else if (name == "EvaluateIndividually") {
            Resample();
        } else if (name == "PivotPoint") {
            // The pivot is not part of the range that Resample compares, so the cache is cleared
            // here. The boundary planes do not use it, so the display stays as it is.
            m_Cache.Clear();
            Resample();
        } else if (name == "SegmentCount") {
            // The cached lists were made for the old number of segments while the range is
            // unchanged, so Resample would not clear them itself.
            m_Cache.Clear();
            Resample();
            UpdateBoundaryDisplay();
        }
    }
    TSurfaceIntegralDataFilter::PropertyParameterChanged(name, parameter);
}
