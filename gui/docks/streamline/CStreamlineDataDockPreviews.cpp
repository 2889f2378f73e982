// Where the streamline dock's seeding pages will put their seeds: the
// outline of a segment, tube or rectangle, the computational-plane surface,
// the seeding coordinate surface, and the range controls behind them.
#include "gui/docks/streamline/CStreamlineDataDock.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "foundation/CDebugLog.h"
#include "gui/docks/streamline/StreamlineSeedGeneration.h"
#include "gui/docks/streamline/StreamlineSeedText.h"
#include "gui/widgets/CRangeSlider.h"
#include "gui/widgets/CSingleSlider.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "view/drawables/CCurveDrawable.h"
#include "view/drawables/IDrawable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

using namespace StreamlineSeeding;

namespace
{
// Text that does not parse, such as an empty or half-typed field, reads as 0.0 with no error flag,
// so callers cannot tell it from a typed zero.
double Number(const QLineEdit *edit)
{
    return edit->text().toDouble();
}

// Six significant digits, so a value written to a field and read back with Number may come back
// rounded: 1234.5678 is stored as 1234.57.
QString Digits6(double value)
{
    return QString::number(value, 'g', 6);
}

// Every index other than 1 or 2 gives the X axis, including the -1 of a combo box with no
// selection.
DVector3D AxisNormal(int index)
{
    return index == 1 ? DVector3D::Set(0, 1, 0) : index == 2 ? DVector3D::Set(0, 0, 1) : DVector3D::Set(1, 0, 0);
}
} // namespace

// The segment, tube and rectangle pages share one outline object, so each call replaces whatever
// the previous page drew.
void CStreamlineDataDock::SetOutline(const QVector<DVector3D> &points)
{
    m_pOutline->SetPoints(points);
    RedrawSimulation();
}

void CStreamlineDataDock::UpdateSegmentPreview()
{
    // Nothing is validated here: a field that does not parse puts that coordinate of the end point
    // at zero.
    SetOutline({DVector3D::Set(Number(m_pXStartE), Number(m_pYStartE), Number(m_pZStartE)),
                DVector3D::Set(Number(m_pXEndE), Number(m_pYEndE), Number(m_pZEndE))});
}

void CStreamlineDataDock::UpdateTubePreview()
{
    // Both vectors must parse before anything is drawn, so the last good circle stays while one is
    // being retyped. The radius has no such check and reads as zero when its text is bad.
    bool normalOk = false;
    bool centreOk = false;
    const DVector3D normal =
        StreamlineSeedText::ParseCoordinateEither(m_pTubePlaneNormalE->text(), ' ', ',', normalOk);
    const DVector3D centre =
        StreamlineSeedText::ParseCoordinateEither(m_pTubeCenterPointE->text(), ' ', ',', centreOk);
    if (!normalOk || !centreOk)
        return;
    // A zero normal has no circle: the old outline stays.
    const QVector<DVector3D> circle = TubeOutline(normal, centre, Number(m_pTubeRadiusE));
    if (!circle.isEmpty())
        SetOutline(circle);
}

void CStreamlineDataDock::UpdateRectanglePreview()
{
    // The rectangle is built from slider handles, not from the text fields, so an edit handler has
    // to move its handle before calling this. Handle 0 is the lower end and handle 1 the upper.
    SetOutline(RectangleOutline(m_pChoosePlaneCB->currentIndex(), m_pMDirectionRSlider->GetHandleValue(0),
                                m_pMDirectionRSlider->GetHandleValue(1), m_pNDirectionRSlider->GetHandleValue(0),
                                m_pNDirectionRSlider->GetHandleValue(1), m_pRectConstRSlider->GetHandleValue(0)));
}

void CStreamlineDataDock::on_m_pXStartE_editingFinished()
{
    UpdateSegmentPreview();
}

void CStreamlineDataDock::on_m_pYStartE_editingFinished()
{
    UpdateSegmentPreview();
}

void CStreamlineDataDock::on_m_pZStartE_editingFinished()
{
    UpdateSegmentPreview();
}

void CStreamlineDataDock::on_m_pXEndE_editingFinished()
{
    UpdateSegmentPreview();
}

void CStreamlineDataDock::on_m_pYEndE_editingFinished()
{
    UpdateSegmentPreview();
}

void CStreamlineDataDock::on_m_pZEndE_editingFinished()
{
    UpdateSegmentPreview();
}

void CStreamlineDataDock::on_m_pTubePlaneNormalE_editingFinished()
{
    UpdateTubePreview();
}

void CStreamlineDataDock::on_m_pTubeCenterPointE_editingFinished()
{
    UpdateTubePreview();
}

void CStreamlineDataDock::on_m_pTubeRadiusE_editingFinished()
{
    UpdateTubePreview();
}

void CStreamlineDataDock::on_m_pTubeSubTubesE_editingFinished()
{
    // The circle depends on normal, centre and radius alone, so a new count here leaves its shape
    // as it was.
    UpdateTubePreview();
}

void CStreamlineDataDock::on_m_pSeedsPerTubeE_editingFinished()
{
    UpdateTubePreview();
}

// Limits the intersector to the dock's zones. A null pointer is accepted, so callers can pass on
// what they were given. The plane is reset as part of this, so a caller that wants a particular
// plane must set it afterwards, as UpdateSeedingSurfacePlane does.
void CStreamlineDataDock::SetPlaneIntersectorSubjects(CPlaneIntersector *intersector) const
{
    if (!intersector)
        return;
    QVector<qint64> serials;
    for (const ISelectable *zone : ZoneSelectables())
        serials.append(zone->GetSerial());
    intersector->SetSubjects(serials);
    intersector->ResetPlane();
}

// Fills one row per rectangle direction: row 0 the first in-plane axis, row 1 the second, row 2
// the axis held constant. For plane index 1 the axis row is {0, 2, 1}, so the rows hold the ranges
// of X, Z and Y.
void CStreamlineDataDock::GetPlaneExtents(double extents[3][2])
{
    CStreamlineSelectable *streamline = FindStreamline();
    CPlaneIntersector *intersector = streamline ? streamline->GetPlaneIntersector() : nullptr;
    static const int axes[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
    const int plane = m_pChoosePlaneCB->currentIndex();
    // Zeroed before the early return, so a caller without an intersector or a valid plane gets
    // three empty extents. InitRectanglePage then disables the controls for all three.
    for (int r = 0; r < 3; ++r)
        extents[r][0] = extents[r][1] = 0.0;
    if (!intersector || plane < 0 || plane > 2)
        return;
    QVector<qint64> serials;
    for (const ISelectable *zone : ZoneSelectables())
        serials.append(zone->GetSerial());
    // Unlike SetPlaneIntersectorSubjects, this does not call ResetPlane: only the value ranges are
    // wanted here.
    intersector->SetSubjects(serials);
    for (int r = 0; r < 3; ++r) {
        const std::pair<double, double> range = intersector->GetValueRange(AxisNormal(axes[plane][r]));
        extents[r][0] = range.first;
        extents[r][1] = range.second;
        // The member copy outlives this call and supplies the limits that the edit handlers clamp
        // typed values to.
        m_RectangleExtents[r][0] = range.first;
        m_RectangleExtents[r][1] = range.second;
    }
}

void CStreamlineDataDock::UpdateRectangleAxisLabels(int plane)
{
    // Each row must name the same axes, in the same order, as the index table in GetPlaneExtents,
    // or a label would sit beside another axis's range.
    static const char *const labels[3][3] = {{"X", "Y", "Z"}, {"X", "Z", "Y"}, {"Y", "Z", "X"}};
    if (plane >= 0 && plane <= 2) {
        m_pMDirectionT_2->setText(QLatin1String(labels[plane][0]));
        m_pNDirectionT_2->setText(QLatin1String(labels[plane][1]));
        m_pRectConstantT->setText(QLatin1String(labels[plane][2]));
    }
    m_pMDirectionRSlider->SetInvertedAppearance(false);
    m_pNDirectionRSlider->SetInvertedAppearance(false);
    m_pRectConstRSlider->SetInvertedAppearance(false);
    m_pMDirectionRSlider->m_bFixedRange = true;
    m_pNDirectionRSlider->m_bFixedRange = true;
    // This method may run many times. Qt::UniqueConnection refuses a duplicate, so each slot still
    // runs once per signal.
    connect(m_pMDirectionRSlider, &CRangeSlider::MinValueChanged, this, &CStreamlineDataDock::SlotMMinChanged,
            Qt::UniqueConnection);
    connect(m_pMDirectionRSlider, &CRangeSlider::MaxValueChanged, this, &CStreamlineDataDock::SlotMMaxChanged,
            Qt::UniqueConnection);
    connect(m_pNDirectionRSlider, &CRangeSlider::MinValueChanged, this, &CStreamlineDataDock::SlotNMinChanged,
            Qt::UniqueConnection);
    connect(m_pNDirectionRSlider, &CRangeSlider::MaxValueChanged, this, &CStreamlineDataDock::SlotNMaxChanged,
            Qt::UniqueConnection);
    connect(m_pRectConstRSlider, &CSingleSlider::Changed, this, &CStreamlineDataDock::SlotValueChanged,
            Qt::UniqueConnection);
}

void CStreamlineDataDock::InitRectanglePage()
{
    double extents[3][2];
    // The extents must come first: they supply the default ranges, the slider limits and the test
    // for which rows can be used.
    GetPlaneExtents(extents);
    const std::pair<double, double> m = DefaultRange(extents[0][0], extents[0][1]);
    const std::pair<double, double> n = DefaultRange(extents[1][0], extents[1][1]);
    // The old flag is saved and put back, not simply cleared, so a call made inside a larger
    // update does not end that update early. While it is set the slider slots return at once, so
    // they neither rewrite the fields nor redraw from half-set sliders.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    m_pMDirectionStartE_2->setText(Digits6(m.first));
    m_pMDirectionEndE_2->setText(Digits6(m.second));
    m_pNDirectionStartE_2->setText(Digits6(n.first));
    m_pNDirectionEndE_2->setText(Digits6(n.second));
    m_pConstDirectionStartE->setText(Digits6(extents[2][0]));
    m_pConstDirectionEndE->setText(Digits6(extents[2][1]));
    m_pConstantDirE->setText(Digits6(DefaultConstant(extents[2][0], extents[2][1])));
    CMultipleHandleSlider *sliders[3] = {m_pMDirectionRSlider, m_pNDirectionRSlider, m_pRectConstRSlider};
    QLineEdit *starts[3] = {m_pMDirectionStartE_2, m_pNDirectionStartE_2, m_pConstDirectionStartE};
    QLineEdit *ends[3] = {m_pMDirectionEndE_2, m_pNDirectionEndE_2, m_pConstDirectionEndE};
    for (int r = 0; r < 3; ++r) {
        // Everything is enabled again first, because an earlier plane may have left a row
        // disabled. The range is set before the handles so that they are placed within the new
        // limits.
        sliders[r]->setEnabled(true);
        sliders[r]->SetRange({extents[r][0], extents[r][1]});
        starts[r]->setEnabled(true);
        ends[r]->setEnabled(true);
    }
    // Handles take their values from the text just written, not from the unrounded numbers, so
    // slider and field start out equal.
    m_pMDirectionRSlider->SetHandleValue(0, Number(m_pMDirectionStartE_2));
    m_pMDirectionRSlider->SetHandleValue(1, Number(m_pMDirectionEndE_2));
    m_pNDirectionRSlider->SetHandleValue(0, Number(m_pNDirectionStartE_2));
    m_pNDirectionRSlider->SetHandleValue(1, Number(m_pNDirectionEndE_2));
    m_pRectConstRSlider->SetHandleValue(0, Number(m_pConstantDirE));
    // An empty extent cannot be chosen along.
    for (int r = 0; r < 3; ++r) {
        // Exact comparison is enough here, as this looks for a model with no thickness along the
        // axis, for example one lying wholly at Z = 0, and for the zeroed extents of an early
        // return.
        if (extents[r][0] != extents[r][1])
            continue;
        DebugLog(QStringLiteral("range should be 0"), 1);
        sliders[r]->setEnabled(false);
        starts[r]->setEnabled(false);
        ends[r]->setEnabled(false);
    }
    m_bUpdating = updating;
}

void CStreamlineDataDock::ClampRectangleEdit(QLineEdit *edit, double minimum, double maximum, int decimals)
{
    // qBound needs its lower limit not to exceed the upper, so qMax raises a smaller maximum to
    // the minimum. With limits 2 and 8 and two decimals, 9.5 becomes 8.00, and unreadable text,
    // read as 0, becomes 2.00.
    const double value = qBound(minimum, Number(edit), qMax(minimum, maximum));
    edit->setText(QString::number(value, 'f', decimals));
}

void CStreamlineDataDock::on_m_pMDirectionStartE_2_editingFinished()
{
    // The start may run from the model's minimum up to the current end handle, so the two ends
    // cannot cross. The order matters: clamp the text, move the handle from it, then draw from the
    // handle.
    ClampRectangleEdit(m_pMDirectionStartE_2, m_RectangleExtents[0][0], m_pMDirectionRSlider->GetHandleValue(1), 2);
    m_pMDirectionRSlider->SetHandleValue(0, Number(m_pMDirectionStartE_2));
    UpdateRectanglePreview();
}

void CStreamlineDataDock::on_m_pMDirectionEndE_2_editingFinished()
{
    // The mirror case: the start handle is the lower limit and the model's maximum the upper.
    ClampRectangleEdit(m_pMDirectionEndE_2, m_pMDirectionRSlider->GetHandleValue(0), m_RectangleExtents[0][1], 2);
    m_pMDirectionRSlider->SetHandleValue(1, Number(m_pMDirectionEndE_2));
    UpdateRectanglePreview();
}

void CStreamlineDataDock::on_m_pNDirectionStartE_2_editingFinished()
{
    ClampRectangleEdit(m_pNDirectionStartE_2, m_RectangleExtents[1][0], m_pNDirectionRSlider->GetHandleValue(1), 2);
    m_pNDirectionRSlider->SetHandleValue(0, Number(m_pNDirectionStartE_2));
    UpdateRectanglePreview();
}

void CStreamlineDataDock::on_m_pNDirectionEndE_2_editingFinished()
{
    ClampRectangleEdit(m_pNDirectionEndE_2, m_pNDirectionRSlider->GetHandleValue(0), m_RectangleExtents[1][1], 2);
    m_pNDirectionRSlider->SetHandleValue(1, Number(m_pNDirectionEndE_2));
    UpdateRectanglePreview();
}

void CStreamlineDataDock::on_m_pConstantDirE_editingFinished()
{
    // A single handle has no partner to stay clear of, so the whole extent is allowed. Four
    // decimals match what SlotValueChanged writes.
    ClampRectangleEdit(m_pConstantDirE, m_RectangleExtents[2][0], m_RectangleExtents[2][1], 4);
    m_pRectConstRSlider->SetHandleValue(0, Number(m_pConstantDirE));
    UpdateRectanglePreview();
}

void CStreamlineDataDock::SlotMMinChanged(double value)
{
    // Changes made while the dock is filling its own controls are ignored. Past this test the flag
    // is known to be false, so clearing it below restores its earlier state.
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    m_pMDirectionStartE_2->setText(QString::number(value, 'f', 2));
    m_bUpdating = false;
    UpdateRectanglePreview();
}

void CStreamlineDataDock::SlotMMaxChanged(double value)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    m_pMDirectionEndE_2->setText(QString::number(value, 'f', 2));
    m_bUpdating = false;
    UpdateRectanglePreview();
}

void CStreamlineDataDock::SlotNMinChanged(double value)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    m_pNDirectionStartE_2->setText(QString::number(value, 'f', 2));
    m_bUpdating = false;
    UpdateRectanglePreview();
}

void CStreamlineDataDock::SlotNMaxChanged(double value)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    m_pNDirectionEndE_2->setText(QString::number(value, 'f', 2));
    m_bUpdating = false;
    UpdateRectanglePreview();
}

void CStreamlineDataDock::SlotValueChanged(double value)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    // The constant keeps four decimals, where the two in-plane directions keep two.
    m_pConstantDirE->setText(QString::number(value, 'f', 4));
    m_bUpdating = false;
    UpdateRectanglePreview();
}

void CStreamlineDataDock::FillComputationalPlaneZones()
{
    // Clearing and refilling would otherwise announce a new current index for a half-built list.
    // The blocker lasts until the method returns.
    const QSignalBlocker blocker(m_pCPZoneCB);
    m_pCPZoneCB->clear();
    for (ISelectable *zone : ZoneSelectables())
        m_pCPZoneCB->addItem(ZoneText(zone),
                             QVariant::fromValue(static_cast<void *>(zone)));
    // During an update only the list is refilled; sliders and connections are left alone.
    if (m_bUpdating)
        return;
    for (CRangeSlider *slider : {m_pCPLimitOneRS, m_pCPLimitTwoRS}) {
        slider->SetInvertedAppearance(false);
        slider->setEnabled(true);
    }
    connect(m_pCPLimitOneRS, &CRangeSlider::MinValueChanged, this, &CStreamlineDataDock::SlotOneMinLimitChanged,
            Qt::UniqueConnection);
    connect(m_pCPLimitOneRS, &CRangeSlider::MaxValueChanged, this, &CStreamlineDataDock::SlotOneMaxLimitChanged,
            Qt::UniqueConnection);
    connect(m_pCPLimitTwoRS, &CRangeSlider::MinValueChanged, this, &CStreamlineDataDock::SlotTwoMinLimitChanged,
            Qt::UniqueConnection);
    connect(m_pCPLimitTwoRS, &CRangeSlider::MaxValueChanged, this, &CStreamlineDataDock::SlotTwoMaxLimitChanged,
            Qt::UniqueConnection);
}

void CStreamlineDataDock::SlotOneMinLimitChanged(double value)
{
    // The cast drops the fraction, so 7.9 becomes 7. The spin box must be set before the preview
    // call, which reads the limits from the spin boxes and not from the sliders.
    m_pCPLimitOneLowerSB->setValue(int(value));
    UpdateComputationalPlanePreview();
}

void CStreamlineDataDock::SlotOneMaxLimitChanged(double value)
{
    m_pCPLimitOneUpperSB->setValue(int(value));
    UpdateComputationalPlanePreview();
}

void CStreamlineDataDock::SlotTwoMinLimitChanged(double value)
{
    m_pCPLimitTwoLowerSB->setValue(int(value));
    UpdateComputationalPlanePreview();
}

void CStreamlineDataDock::SlotTwoMaxLimitChanged(double value)
{
    m_pCPLimitTwoUpperSB->setValue(int(value));
    UpdateComputationalPlanePreview();
}

// Turns the controls into two opposite corners of an index range. The constant index fills its own
// axis at both corners, and the two limit pairs fill the other axes in I, J, K order. With J
// constant at 4 and limits 1 to 10 and 2 to 6, the corners are (1, 4, 2) and (10, 4, 6). Any other
// letter leaves the corners unchanged.
void CStreamlineDataDock::UpdateComputationalPlaneRange()
{
    const QString letter = m_pCPConstantDirectionCB->currentText();
    const qint64 l1 = m_pCPLimitOneLowerSB->value(), u1 = m_pCPLimitOneUpperSB->value();
    const qint64 l2 = m_pCPLimitTwoLowerSB->value(), u2 = m_pCPLimitTwoUpperSB->value();
    const qint64 c = m_pCPConstantValueSB->value();
    if (letter == QLatin1String("K")) {
        m_PlaneStart = IVector3D{l1, l2, c};
        m_PlaneEnd = IVector3D{u1, u2, c};
    } else if (letter == QLatin1String("J")) {
        m_PlaneStart = IVector3D{l1, c, l2};
        m_PlaneEnd = IVector3D{u1, c, u2};
    } else if (letter == QLatin1String("I")) {
        m_PlaneStart = IVector3D{c, l1, l2};
        m_PlaneEnd = IVector3D{c, u1, u2};
    }
}

void CStreamlineDataDock::UpdateComputationalPlanePreview()
{
    ISimulation *simulation = FindSimulation();
    // With no current entry the index is -1, which is treated as the first zone.
    const int index = qMax(m_pCPZoneCB->currentIndex(), 0);
    const qint64 zoneId = simulation ? ZoneItemIdAt(index) : -1;
    // A missing simulation also gives -1, so this test keeps the null pointer from being used.
    const CItem *zone = zoneId == -1 ? nullptr : simulation->FindItem(zoneId, -1);
    if (!zone)
        return;
    const IVector3D dims = zone->GetDimensions();
    // The position in the combo box serves as the axis number and picks the entry of n below, so
    // the entries have to stand in I, J, K order.
    const int d = m_pCPConstantDirectionCB->currentIndex();
    // Done before the module check, so the stored range follows the controls even for a module
    // that gets no preview surface.
    UpdateComputationalPlaneRange();
    if (!IsStructuredModule(simulation->GetModuleType()))
        return;
    const qint64 n[3] = {dims.i, dims.j, dims.k};
    // Indices start at 1, and the zone's size along the constant axis is the upper limit: 25 in a
    // zone of 20 becomes 20, and 0 becomes 1. The inner qBound keeps a direction of -1 from
    // reading outside the array.
    const qint64 constant = qMin<qint64>(n[qBound(0, d, 2)], qMax(m_pCPConstantValueSB->value(), 1));
    // The zone is fixed when the surface is constructed, so the object is reused only for the same
    // zone. Another zone needs a new surface.
    if (m_pPlanePreview && m_nPlanePreviewZone == zoneId) {
        m_pPlanePreview->SetConstDirection(d);
        m_pPlanePreview->SetConstIndex(d, constant);
        m_pPlanePreview->SetRangeStart(m_PlaneStart);
        m_pPlanePreview->SetRangeEnd(m_PlaneEnd);
    } else {
        delete m_pPlanePreview;
        m_pPlanePreview = new CSurfaceSelectable(1, m_nSimulationId, m_nViewId, zoneId, d, constant, m_PlaneStart,
                                                 m_PlaneEnd, false);
        m_pPlanePreview->SetWireframeColor(Qt::yellow, false);
        m_pPlanePreview->SetDisplayType(1, false);
        m_nPlanePreviewZone = zoneId;
    }
    UpdateSeedingSurfaceVisibility();
}

// Creates the surface on first need and tells the caller whether there is one. Once it exists the
// module type is not looked at again until DeleteSeedingPreviews removes it. It starts hidden, and
// UpdateSeedingSurfaceVisibility decides when it shows.
bool CStreamlineDataDock::EnsureSeedingSurface()
{
    if (m_pSeedingSurface)
        return true;
    const ISimulation *simulation = FindSimulation();
    const qint64 type = simulation ? simulation->GetModuleType() : -1;
    qint64 mask = 0;
    if (IsStructuredModule(type))
        mask = 2;
    else if (type == 2 || type == 3 || type == 8)
        mask = 4;
    else
        return false;
    m_pSeedingSurface = new CCoordinateSurfaceSelectable(mask, m_nSimulationId, m_nViewId, -1, false);
    m_pSeedingSurface->SetVisible(false, false);
    return true;
}

void CStreamlineDataDock::InitSeedingSurfacePage()
{
    CStreamlineSelectable *streamline = FindStreamline();
    CPlaneIntersector *intersector = streamline ? streamline->GetPlaneIntersector() : nullptr;
    if (!intersector)
        return;
    SetPlaneIntersectorSubjects(intersector);
    // The value ranges along the three axes together give the corners of a box around the zones.
    const std::pair<double, double> x = intersector->GetValueRange(DVector3D::Set(1, 0, 0));
    const std::pair<double, double> y = intersector->GetValueRange(DVector3D::Set(0, 1, 0));
    const std::pair<double, double> z = intersector->GetValueRange(DVector3D::Set(0, 0, 1));
    m_SurfaceMinimum = DVector3D::Set(x.first, y.first, z.first);
    m_SurfaceMaximum = DVector3D::Set(x.second, y.second, z.second);
    EnsureSeedingSurface();
    double value = 0.0;
    // A streamline not seen on this page before starts at the first plane entry with the
    // intersector's own value. For the same streamline the chosen plane and the typed position are
    // kept.
    if (streamline->GetSerial() != m_nSeedingSurfaceSerial) {
        const bool updating = m_bUpdating;
        m_bUpdating = true;
        m_pSSPlaneCB->setCurrentIndex(0);
        m_bUpdating = updating;
        m_nSeedingSurfaceSerial = streamline->GetSerial();
        intersector->SetPlane(intersector->GetNormal(), 0.0);
        value = intersector->GetValue();
    } else {
        value = Number(m_pSSPlaneCurE);
    }
    const std::pair<double, double> range = intersector->GetValueRange(AxisNormal(m_pSSPlaneCB->currentIndex()));
    // The kept position may lie outside the range of the present axis: 7 in a range of 0 to 5
    // becomes 5. The qMax again keeps the limits in the order qBound needs.
    value = qBound(range.first, value, qMax(range.first, range.second));
    const bool updating = m_bUpdating;
    // Without the flag, moving the slider here could run SlotSSPlaneSliderChanged and shift the
    // surface before the fields are filled.
    m_bUpdating = true;
    m_pSSPlaneSlider->SetInvertedAppearance(false);
    m_pSSPlaneSlider->SetRange({range.first, range.second});
    m_pSSPlaneSlider->SetHandleValue(0, value);
    m_pSSPlaneMinE->setText(Digits6(range.first));
    m_pSSPlaneMaxE->setText(Digits6(range.second));
    m_pSSPlaneCurE->setText(Digits6(value));
    m_bUpdating = updating;
    connect(m_pSSPlaneSlider, &CSingleSlider::Changed, this, &CStreamlineDataDock::SlotSSPlaneSliderChanged,
            Qt::UniqueConnection);
}

void CStreamlineDataDock::SlotSSPlaneSliderChanged(double value)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    // The field is written first because UpdateSeedingSurfacePlane takes the position from its
    // text, so the plane lands on the six-digit value the user sees.
    m_pSSPlaneCurE->setText(Digits6(value));
    m_bUpdating = false;
    UpdateSeedingSurfacePlane();
}

void CStreamlineDataDock::UpdateSeedingSurfacePlane()
{
    if (!FindStreamline() || !EnsureSeedingSurface())
        return;
    CPlaneIntersector *intersector = m_pSeedingSurface->GetIntersector();
    // This resets the plane, so it has to come before SetPlane; the other way round the chosen
    // position would be lost.
    SetPlaneIntersectorSubjects(intersector);
    if (intersector)
        intersector->SetPlane(AxisNormal(m_pSSPlaneCB->currentIndex()), Number(m_pSSPlaneCurE));
    // The drawables have to be told that the plane moved, or the redraw below could show the old
    // cut.
    for (IDrawable *drawable : m_pSeedingSurface->GetDrawables(false))
        drawable->InvalidateAll();
    UpdateSeedingSurfaceVisibility();
}

// The seeding surface belongs to method index 5 and the plane preview to index 4, so at most one
// of them shows, and neither does while the box is unchecked. Either pointer may be null. The
// redraw happens regardless, so callers need none of their own.
void CStreamlineDataDock::UpdateSeedingSurfaceVisibility()
{
    const int method = m_pSeedMethodCB->currentIndex();
    const bool shown = m_pShowSeedingSurfaceCB->isChecked();
    if (m_pSeedingSurface)
        m_pSeedingSurface->SetVisible(method == 5 && shown, false);
    if (m_pPlanePreview)
        m_pPlanePreview->SetVisible(method == 4 && shown, false);
    RedrawSimulation();
}

// The dock owns both surfaces. Nulling the pointers makes the next use build new ones, and a zone
// of -1 marks that no preview is held. The serial of the last streamline is kept, so its page
// still remembers plane and position.
void CStreamlineDataDock::DeleteSeedingPreviews()
{
    delete m_pSeedingSurface;
    m_pSeedingSurface = nullptr;
    delete m_pPlanePreview;
    m_pPlanePreview = nullptr;
    m_nPlanePreviewZone = -1;
}
