/*
 * Keeps the form of one bound coordinate surface in step with its plane intersector. Edits by
 * normal, axis, normal and point or three points end in ApplyPlane, which limits the value to the
 * subjects' extent, stores it in a command scope and shows the result; the value field and the
 * slider store through SetPlane directly. m_bUpdating silences the edit handlers while the form is
 * filled, and m_bOwnPlaneChange marks the dock's own plane changes. Picked points arrive in
 * ReceivePoint after RequestPoint and then take the route of typed ones.
 */
#include "gui/docks/sections/CCoordinateSurfaceDataDock.h"

#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/commands/CCommandScope.h"
#include "gui/dialogs/CCheckList.h"
#include "gui/docks/CommonDocks.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CSingleSlider.h"
#include "gui/widgets/CTableWidget.h"
#include "gui/widgets/fitting/FittedNumberField.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace
{
const SCommonDockInstallation kInstallation(CommonDock_e::CoordinateSurface, [](QWidget *window) -> CDockWidget * {
    return new CCoordinateSurfaceDataDock(window);
});

// The shortest text that reads back to the same number, shown from its start.
void ShowNumber(QLineEdit *edit, double value)
{
    edit->setText(QString::number(value, 'g', QLocale::FloatingPointShortest));
    edit->setCursorPosition(0);
}

bool ReadNumber(const QLineEdit *edit, double &value)
{
    bool ok = false;
    value = edit->text().toDouble(&ok);
    return ok;
}

// Reads all three components before writing the vector, so a failure leaves it alone. rejectZero
// is meant for normals: (0, 0, 0) has no direction, yet it is a valid point.
bool ReadVector(CLineEdit *const edits[3], bool rejectZero, DVector3D &vector)
{
    double v[3];
    for (int c = 0; c < 3; ++c) {
        if (!ReadNumber(edits[c], v[c]))
            return false;
    }
    if (rejectZero && v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0)
        return false;
    vector = DVector3D{v[0], v[1], v[2]};
    return true;
}

// Restores a flag on leaving the scope.
class CFlagScope
{
public:
    // The old value is saved instead of assumed false, so scopes nest: ShowPlane called within
    // RefreshPlaneRange leaves m_bUpdating true until the outer scope ends.
    explicit CFlagScope(bool &flag) : m_Flag(flag), m_bSaved(flag) { flag = true; }
    ~CFlagScope() { m_Flag = m_bSaved; }
    CFlagScope(const CFlagScope &) = delete;
    CFlagScope &operator=(const CFlagScope &) = delete;

private:
    bool &m_Flag;
    bool m_bSaved;
};
} // namespace

CCoordinateSurfaceDataDock::CCoordinateSurfaceDataDock(QWidget *parent)
    : TSectionDataDock(parent, 2, tr("None of the selected surfaces have a plane to animate."))
{
    // The widget pointers are null until the form is built, and the lines below dereference them.
    BuildForm();
    CreateAnimationTimer();
    m_pPlaneSlider->m_bFixedRange = false;
    m_pPlaneSlider->SetInvertedAppearance(false);
    m_pItemList->m_pDropHandler = this;
    CreatePointMarkers();
    ConnectForm();
    ConnectAnimation();
    m_bUpdating = true;
    // ClearForm also puts m_bUpdating back to false, which ends the silenced phase of
    // construction.
    ClearForm();
    setEnabled(false);
}

// The markers are given up through Dispose() and not deleted here. Neither pointer is checked, so
// CreatePointMarkers must have filled both.
CCoordinateSurfaceDataDock::~CCoordinateSurfaceDataDock()
{
    for (CPointCloudDrawable *marker : m_pPointMarker)
        marker->Dispose();
}

void CCoordinateSurfaceDataDock::ConnectForm()
{
    connect(m_pItemList, &CTableWidget::SignalDeleteItem, this, &CCoordinateSurfaceDataDock::SlotDeleteItem);
    connect(m_pItemList, &CTableWidget::SignalMouseRelease, this, &CCoordinateSurfaceDataDock::SlotMouseRelease);
    for (int c = 0; c < 3; ++c) {
        connect(m_pAxisB[c], &QPushButton::clicked, this, [this, c] { ApplyAxis(c, false); });
        connect(m_pTab2AxisB[c], &QPushButton::clicked, this, [this, c] { ApplyAxis(c, true); });
        connect(m_pNormalE[c], &QLineEdit::editingFinished, this, &CCoordinateSurfaceDataDock::ApplyNormalEdits);
        connect(m_pNormal2E[c], &QLineEdit::editingFinished, this, &CCoordinateSurfaceDataDock::ApplyNormalAndPoint);
        // The flag goes up before the plane is applied, so that ShowPlane keeps the typed point
        // and does not replace it with the plane's own.
        connect(m_pPointE[c], &QLineEdit::editingFinished, this, [this] {
            m_bUserPoint = true;
            ApplyNormalAndPoint();
        });
        for (int row = 0; row < 3; ++row)
            connect(m_pThreePointE[row][c], &QLineEdit::editingFinished, this,
                    &CCoordinateSurfaceDataDock::ApplyThreePoints);
        connect(m_pPointPickB[c], &QPushButton::clicked, this, [this, c] { RequestPoint(c); });
    }
    // Rows 0 to 2 ask for one of the three points; -1 asks for the single point of the normal and
    // point definition.
    connect(m_pPickPointB, &QPushButton::clicked, this, [this] { RequestPoint(-1); });
    connect(m_pPlaneCurE, &QLineEdit::editingFinished, this, &CCoordinateSurfaceDataDock::PlaneValueEdited);
    connect(m_pPlaneSlider, &CSingleSlider::Changed, this, &CCoordinateSurfaceDataDock::PlaneSliderMoved);
    connect(m_pPlaneSlider, &CMultipleHandleSlider::HandleReleased, this,
            [this](qint64) { PlaneSliderReleased(); });
    // A pick still waiting for the tab just left would fill fields that are no longer shown.
    connect(m_pDefinitionTabs, &QTabWidget::currentChanged, this, [this](int) {
        CancelPick();
        RefreshPointMarkers();
    });
    for (QPushButton *button : {m_pTab2ShowPointsB, m_pTab3ShowPointsB})
        connect(button, &QPushButton::toggled, this, [this, button](bool checked) {
            button->setIcon(QIcon(checked ? ":/Icons/visible.png" : ":/Icons/novisible.ico"));
            RefreshPointMarkers();
        });
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool) { RefreshPointMarkers(); });
    ConnectDisplaySettings();
    auto *modifyItems = new QAction(tr("Modify Items"), this);
    modifyItems->setObjectName("actionModify_Items");
    connect(modifyItems, &QAction::triggered, this, &CCoordinateSurfaceDataDock::ModifyItems);
    ConnectClose();
}

// A surface without an intersector comes back as null, so callers use GetIntersector() of the
// result unchecked.
CCoordinateSurfaceSelectable *CCoordinateSurfaceDataDock::FindSurface() const
{
    auto *surface = dynamic_cast<CCoordinateSurfaceSelectable *>(FindBound());
    return surface && surface->GetIntersector() ? surface : nullptr;
}

CPlaneIntersector *CCoordinateSurfaceDataDock::FindIntersector() const
{
    const CCoordinateSurfaceSelectable *surface = FindSurface();
    return surface ? surface->GetIntersector() : nullptr;
}

void CCoordinateSurfaceDataDock::BindingChanged()
{
    AttachPointMarkers(GetViewId(), GetSimulationId());
    // A new binding applies the shown (limited, rounded) thickness back.
    TSectionDataDock::BindingChanged();
}

void CCoordinateSurfaceDataDock::SetViewAndSimulation(qint64 viewId, qint64 simulationId)
{
    AttachPointMarkers(viewId, simulationId);
    CDataDock::SetViewAndSimulation(viewId, simulationId);
}

// Reacts to the bound surface alone, matched by serial. During the dock's own SetPlane just the
// warning is updated: a Refresh there would reset m_bUserPoint and empty the three point fields in
// the middle of the edit that uses them.
void CCoordinateSurfaceDataDock::SlotSelectableChanged(ISelectable *pSelectable)
{
    if (!pSelectable || GetSerial() == -1 || pSelectable->GetSerial() != GetSerial())
        return;
    UpdateIntersectionWarning();
    if (!m_bOwnPlaneChange)
        Refresh();
}

void CCoordinateSurfaceDataDock::Refresh()
{
    CCoordinateSurfaceSelectable *surface = FindSurface();
    if (!surface) {
        ClearForm();
        setEnabled(false);
        return;
    }
    setWindowTitle(tr("Modify Coordinate Surface"));
    setEnabled(true);
    m_bUpdating = true;
    ShowDisplaySettings(*surface);
    // Cleared before RefreshPlaneRange, whose ShowPlane call then fills the point fields from the
    // newly shown plane instead of keeping the previous surface's point.
    m_bUserPoint = false;
    ClearThreePointEdits();
    RefreshPlaneRange(false);
    SlotRefreshRelativeLists();
    RefreshPointMarkers();
    ShowAnimationRange();
    ShowSweepSettings(*surface);
    m_bUpdating = false;
    update();
}

// Ends with m_bUpdating false whatever it was on entry, so a caller that wants it to stay up must
// raise it again.
void CCoordinateSurfaceDataDock::ClearForm()
{
    m_bUpdating = true;
    ShowFittedNumber(*m_pPlaneMinE, 0.0);
    ShowFittedNumber(*m_pPlaneMaxE, 0.0);
    m_pPlaneCurE->clear();
    for (QLineEdit *edit : m_pPointE)
        edit->clear();
    m_bUserPoint = false;
    ClearThreePointEdits();
    for (QLineEdit *edit : m_pComputedNormalE)
        edit->clear();
    m_pComputedValueE->clear();
    m_pItemList->setRowCount(0);
    m_RowSerials.clear();
    m_RowItems.clear();
    m_pNoIntersectionWarningLabel->hide();
    setWindowTitle(tr("Coordinate Surface: Not Selected"));
    RefreshPointMarkers();
    m_bUpdating = false;
    update();
}

void CCoordinateSurfaceDataDock::ClearThreePointEdits()
{
    for (auto &row : m_pThreePointE) {
        for (QLineEdit *edit : row)
            edit->clear();
    }
}

// With the range 0 to 10, 12 gives 10 and -3 gives 0. With 1 to -1, which has no extent, 12 stays
// 12.
double CCoordinateSurfaceDataDock::Limit(double value, const std::pair<double, double> &range)
{
    if (range.first > range.second)
        return value;
    return std::max(range.first, std::min(value, range.second));
}

// The flag is up for this call alone, so SlotSelectableChanged skips Refresh just for notices
// delivered while the plane is being set.
void CCoordinateSurfaceDataDock::SetPlane(CPlaneIntersector *intersector, const DVector3D &normal, double value)
{
    const CFlagScope own(m_bOwnPlaneChange);
    intersector->SetPlane(normal, value);
}

void CCoordinateSurfaceDataDock::ShowRange(const std::pair<double, double> &range, double value)
{
    // Should setting the handle report a change, PlaneSliderMoved returns on this flag and does
    // not take it for a drag.
    const CFlagScope updating(m_bUpdating);
    m_pPlaneSlider->SetRange(qMakePair(range.first, range.second));
    m_pPlaneSlider->SetHandleValue(0, value);
    // Without extent the two end fields keep their last numbers, since a minimum above the maximum
    // would tell the user nothing.
    if (range.first <= range.second) {
        ShowFittedNumber(*m_pPlaneMinE, range.first);
        ShowFittedNumber(*m_pPlaneMaxE, range.second);
    }
    ShowNumber(m_pPlaneCurE, value);
}

// Returns true when a plane was stored. Without a surface, or with the normal and value the plane
// already has, it returns false before opening a command scope, because editingFinished can also
// come from a mere loss of focus. Callers use the result to decide whether the three typed points
// still describe the plane.
bool CCoordinateSurfaceDataDock::ApplyPlane(const DVector3D &normal, double value, bool keepUserPoint)
{
    CCoordinateSurfaceSelectable *surface = FindSurface();
    if (!surface)
        return false;
    CPlaneIntersector *intersector = surface->GetIntersector();
    const DVector3D &current = intersector->GetNormal();
    if (normal.x == current.x && normal.y == current.y && normal.z == current.z && value == intersector->GetValue())
        return false;
    // Placed after the early return, so an edit that changes nothing leaves the user's point in
    // its fields.
    if (!keepUserPoint)
        m_bUserPoint = false;
    const std::pair<double, double> range = intersector->GetValueRange(normal);
    // The extent is measured along the new normal: if the subjects reach from 0 to 10 there, a
    // requested 12 puts the plane at 10, and 10 is also what the form shows.
    const double limited = Limit(value, range);
    {
        // The plane and its stored range change within one scope, so they belong to the same edit
        // step.
        const CCommandScope edit(FindSimulation(), false);
        SetPlane(intersector, normal, limited);
        // Subjects without extent give no range: the plane and its range stay free.
        if (range.first <= range.second) {
            intersector->SetPlaneRange(range);
            // A sweep never leaves the subjects along the new normal.
            FitAnimationRange(*surface, range);
        }
    }
    ShowRange(range, limited);
    ShowAnimationRange();
    ShowPlane(normal, limited);
    UpdateIntersectionWarning();
    UpdateViews();
    return true;
}

void CCoordinateSurfaceDataDock::ShowPlane(const DVector3D &normal, double value)
{
    const CFlagScope updating(m_bUpdating);
    const double n[3] = {normal.x, normal.y, normal.z};
    // The value is a distance along the unit normal, so the unit normal times the value is the
    // plane's point nearest the origin: (0, 0, 2) with 3 gives (0, 0, 3). A zero normal cannot be
    // normalized and gives the origin.
    const DVector3D point = normal.Length() > 0.0 ? normal.Normalized().Scale(value) : DVector3D{};
    const double p[3] = {point.x, point.y, point.z};
    for (int c = 0; c < 3; ++c) {
        ShowNumber(m_pNormalE[c], n[c]);
        ShowNumber(m_pNormal2E[c], n[c]);
        // Countless points lie in one plane, so a point the user entered is not swapped for the
        // computed one.
        if (!m_bUserPoint)
            ShowNumber(m_pPointE[c], p[c]);
        ShowNumber(m_pComputedNormalE[c], n[c]);
    }
    ShowNumber(m_pComputedValueE, value);
    RefreshPointMarkers();
}

void CCoordinateSurfaceDataDock::RefreshPlaneRange(bool store)
{
    CCoordinateSurfaceSelectable *surface = FindSurface();
    if (!surface)
        return;
    CPlaneIntersector *intersector = surface->GetIntersector();
    const CFlagScope updating(m_bUpdating);
    const DVector3D normal = intersector->GetNormal();
    const std::pair<double, double> range = intersector->GetValueRange(normal);
    const bool extent = range.first <= range.second;
    // Without extent there is no range to keep the value in, so nothing is stored even when asked.
    store = store && extent;
    const double value = store ? Limit(intersector->GetValue(), range) : intersector->GetValue();
    // No command scope is opened here. SlotDeleteItem and ModifyItems reach this through
    // SubjectsChanged inside their own scope, so a plane at 8 pulled back to 5 by a shrunken range
    // is part of the subject change.
    if (store) {
        SetPlane(intersector, normal, value);
        intersector->SetPlaneRange(range);
    }
    ShowRange(range, value);
    ShowPlane(normal, value);
    UpdateIntersectionWarning();
    // The sweep's range is the dock's own, kept in no file nor step.
    if (extent)
        FitAnimationRange(*surface, range);
    ShowAnimationRange();
}

// The range must have extent, which both ApplyPlane and RefreshPlaneRange check first. Fitted into
// 5 to 20, a sweep of 2 to 8 becomes 5 to 8, while one of 2 to 4 lies outside and becomes 5 to 20.
// A sweep of 0 to 30 has both ends outside too and gets 5 to 20, just as limiting would give.
void CCoordinateSurfaceDataDock::FitAnimationRange(CCoordinateSurfaceSelectable &surface,
                                                   const std::pair<double, double> &range)
{
    const auto outside = [&range](double value) { return value < range.first || value > range.second; };
    // A range wholly outside the new one would collapse onto one end and
    // move nothing: it takes the whole new range, as a new direction does.
    if (surface.m_bAnimationRangeSet &&
        !(outside(surface.m_dAnimationMinimum) && outside(surface.m_dAnimationMaximum))) {
        const double a = Limit(surface.m_dAnimationMinimum, range);
        const double b = Limit(surface.m_dAnimationMaximum, range);
        // Limit keeps the order of its inputs, so sorting matters when the stored ends were
        // reversed, such as 8 and 2.
        surface.m_dAnimationMinimum = std::min(a, b);
        surface.m_dAnimationMaximum = std::max(a, b);
    } else {
        surface.m_dAnimationMinimum = range.first;
        surface.m_dAnimationMaximum = range.second;
        surface.m_bAnimationRangeSet = true;
    }
}

void CCoordinateSurfaceDataDock::UpdateIntersectionWarning()
{
    const CPlaneIntersector *intersector = FindIntersector();
    // A surface without subjects shows no warning, as there is nothing for the plane to miss.
    m_pNoIntersectionWarningLabel->setVisible(intersector && !intersector->GetSubjects().isEmpty() &&
                                              !intersector->PlaneCutsAnySubject());
}

void CCoordinateSurfaceDataDock::ApplyNormalEdits()
{
    DVector3D normal;
    const CPlaneIntersector *intersector = m_bUpdating ? nullptr : FindIntersector();
    // The distance stays while the direction turns: a plane at 5 along z becomes one at 5 along x,
    // if the subjects reach that far. The three points are emptied once they no longer define the
    // plane.
    if (intersector && ReadVector(m_pNormalE, true, normal) && ApplyPlane(normal, intersector->GetValue(), false))
        ClearThreePointEdits();
}

void CCoordinateSurfaceDataDock::ApplyAxis(int axis, bool normalAndPoint)
{
    const CPlaneIntersector *intersector = m_bUpdating ? nullptr : FindIntersector();
    if (!intersector)
        return;
    const DVector3D normal{axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
    double value = intersector->GetValue();
    DVector3D point;
    // The new plane goes through the entered point: (1, 2, 3) with axis 2 gives the value 3. The
    // axis already has length one, so the plain dot product is the distance. An unreadable point
    // leaves the current value in use.
    if (normalAndPoint && ReadVector(m_pPointE, false, point))
        value = point.Dot(normal);
    if (ApplyPlane(normal, value, normalAndPoint))
        ClearThreePointEdits();
    // Runs even when ApplyPlane changed nothing, so unfinished text in the normal fields gives way
    // to the stored normal.
    ShowPlane(intersector->GetNormal(), intersector->GetValue());
}

void CCoordinateSurfaceDataDock::ApplyNormalAndPoint()
{
    RefreshPointMarkers();
    DVector3D normal;
    DVector3D point;
    if (m_bUpdating || !FindIntersector() || !ReadVector(m_pNormal2E, true, normal) ||
        !ReadVector(m_pPointE, false, point))
        return;
    // Only the distance uses the unit normal. For the normal (0, 0, 2) and the point (1, 2, 3) it
    // is 3, where the raw normal would give 6. The normal itself is passed as typed, so its fields
    // keep their numbers.
    if (ApplyPlane(normal, point.Dot(normal.Normalized()), true))
        ClearThreePointEdits();
}

void CCoordinateSurfaceDataDock::ApplyThreePoints()
{
    RefreshPointMarkers();
    if (m_bUpdating || !FindIntersector())
        return;
    DVector3D points[3];
    // The nine fields are filled one after another, so until the last is readable the plane stays
    // as it is.
    for (int row = 0; row < 3; ++row) {
        if (!ReadVector(m_pThreePointE[row], false, points[row]))
            return;
    }
    // (0, 0, 2), (1, 0, 2) and (0, 1, 2) give the normal (0, 0, 1) and the value 2. Swapping the
    // last two gives (0, 0, -1) and -2, the same plane facing the other way.
    const DVector3D cross = points[1].Sub(points[0]).Cross(points[2].Sub(points[0]));
    // Repeated points, or points on one line, span no plane and give no direction to normalize.
    if (cross.Length() == 0.0)
        return;
    const DVector3D normal = cross.Normalized();
    // The three point fields are left filled here, since they are what defines the new plane.
    ApplyPlane(normal, points[0].Dot(normal), false);
}

void CCoordinateSurfaceDataDock::PlaneValueEdited()
{
    double value = 0.0;
    // Unreadable text ends in a null intersector, so the edit is dropped without touching the
    // plane.
    CPlaneIntersector *intersector = m_bUpdating || !ReadNumber(m_pPlaneCurE, value) ? nullptr : FindIntersector();
    if (!intersector)
        return;
    const double low = m_pPlaneSlider->GetMinimum();
    const double high = m_pPlaneSlider->GetMaximum();
    // Without a subject extent the slider's range means nothing.
    const std::pair<double, double> range = intersector->GetValueRange(intersector->GetNormal());
    // A value typed as 12 on a slider running from 0 to 10 becomes 10.
    const double limited = range.first <= range.second ? std::max(low, std::min(value, high)) : value;
    // Compared before SetPlane, after which the intersector would already hold the new value.
    const bool changed = limited != intersector->GetValue();
    {
        const CCommandScope edit(FindSimulation(), false);
        SetPlane(intersector, intersector->GetNormal(), limited);
    }
    if (changed) {
        ClearThreePointEdits();
        m_bUserPoint = false;
    }
    {
        const CFlagScope updating(m_bUpdating);
        m_pPlaneSlider->SetHandleValue(0, limited);
        // Text that needed no limiting stays exactly as the user typed it.
        if (limited != value)
            ShowNumber(m_pPlaneCurE, limited);
        ShowFittedNumber(*m_pPlaneMinE, m_pPlaneSlider->GetMinimum());
        ShowFittedNumber(*m_pPlaneMaxE, m_pPlaneSlider->GetMaximum());
    }
    ShowPlane(intersector->GetNormal(), limited);
    UpdateViews();
}

// A drag only shows and remembers the value. The plane is set on release, so one drag makes one
// edit step and not one for every movement.
void CCoordinateSurfaceDataDock::PlaneSliderMoved(double value)
{
    if (m_bUpdating)
        return;
    ShowNumber(m_pPlaneCurE, value);
    m_dPendingPlaneValue = value;
    m_bPlaneValuePending = true;
}

void CCoordinateSurfaceDataDock::PlaneSliderReleased()
{
    if (m_bUpdating || !m_bPlaneValuePending)
        return;
    // Lowered before the lookup, so a value dragged for a surface that has since gone is not
    // applied by a later release.
    m_bPlaneValuePending = false;
    if (CPlaneIntersector *intersector = FindIntersector()) {
        const bool changed = m_dPendingPlaneValue != intersector->GetValue();
        {
            const CCommandScope edit(FindSimulation(), false);
            SetPlane(intersector, intersector->GetNormal(), m_dPendingPlaneValue);
        }
        if (changed) {
            ClearThreePointEdits();
            m_bUserPoint = false;
        }
        ShowPlane(intersector->GetNormal(), m_dPendingPlaneValue);
        UpdateIntersectionWarning();
    }
    UpdateViews();
}

void CCoordinateSurfaceDataDock::RequestPoint(int threePointRow)
{
    // The fields that wait are noted before the signal goes out, because a directly connected slot
    // runs inside the emit.
    if (threePointRow < 0)
        m_bPointPick = true;
    else
        m_nThreePointPick = threePointRow;
    emit SignalMouseClickReceiver(this);
}

// Serves one request: the pending mark is cleared as the point is taken, and a point nobody asked
// for is dropped without a signal.
void CCoordinateSurfaceDataDock::ReceivePoint(DVector3D point, IVector3D)
{
    CLineEdit *const *edits = nullptr;
    if (m_bPointPick) {
        m_bPointPick = false;
        edits = m_pPointE;
    } else if (m_nThreePointPick >= 0 && m_nThreePointPick < 3) {
        edits = m_pThreePointE[m_nThreePointPick];
        m_nThreePointPick = -1;
    } else {
        return;
    }
    // Passing null withdraws this dock as the receiver, so later clicks in the view are not taken
    // as points.
    emit SignalMouseClickReceiver(nullptr);
    {
        // The scope must close before the plane is applied, because ApplyNormalAndPoint and
        // ApplyThreePoints do nothing while m_bUpdating is set.
        const CFlagScope updating(m_bUpdating);
        ShowNumber(edits[0], point.x);
        ShowNumber(edits[1], point.y);
        ShowNumber(edits[2], point.z);
    }
    if (edits == m_pPointE) {
        // Setting text from code emits no editingFinished, so the work of that handler is repeated
        // here.
        m_bUserPoint = true;
        ApplyNormalAndPoint();
    } else {
        ApplyThreePoints();
    }
}

void CCoordinateSurfaceDataDock::CancelPick()
{
    // With no pick of its own pending, the dock leaves the point request alone.
    if (!m_bPointPick && m_nThreePointPick == -1)
        return;
    m_bPointPick = false;
    m_nThreePointPick = -1;
    CancelOwnPointRequest();
}

void CCoordinateSurfaceDataDock::closeEvent(QCloseEvent *event)
{
    CancelPick();
    // The markers are drawn in the 3D view, so closing the dock's window would not take them away.
    for (CPointCloudDrawable *marker : m_pPointMarker)
        marker->SetVisible(false);
    CDataDock::closeEvent(event);
}

void CCoordinateSurfaceDataDock::Close()
{
    TSectionDataDock::Close();
    for (CPointCloudDrawable *marker : m_pPointMarker)
        marker->SetVisible(false);
}

// Rebuilds the table with two parallel lists: entry i of m_RowSerials belongs to entry i of
// m_RowItems. They follow the order of insertion, not the visible rows, which sorting may
// rearrange.
void CCoordinateSurfaceDataDock::SlotRefreshRelativeLists()
{
    m_RowSerials.clear();
    m_RowItems.clear();
    const CPlaneIntersector *intersector = FindIntersector();
    if (!intersector) {
        m_pItemList->setRowCount(0);
        UpdateIntersectionWarning();
        return;
    }
    const QVector<qint64> subjects = intersector->GetSubjects();
    m_pItemList->setRowCount(subjects.size());
    // With sorting on, each setItem could move the row just filled, and the next index would then
    // hit the wrong one.
    m_pItemList->setSortingEnabled(false);
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    const IModuleInterface *module =
        simulation ? FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()) : nullptr;
    if (!module)
        return;
    int rows = 0;
    for (qint64 serial : subjects) {
        const auto *subject = dynamic_cast<const CSelectable *>(
            CSelectableManager::Instance()->FindSelectable(GetViewId(), GetSimulationId(), serial));
        if (!subject)
            continue;
        auto *row = new QTableWidgetItem(QString("%1 %2").arg(subject->GetColumnText(1), subject->GetColumnText(0)));
        CPreferences::Instance().ApplyFontIncreaseToTableItem(row, false);
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        row->setIcon(module->GetCategoryIcon(subject->GetMask()));
        m_pItemList->setItem(rows++, 0, row);
        m_RowSerials.append(serial);
        m_RowItems.append(row);
    }
    m_pItemList->setSortingEnabled(true);
    // Subjects that were not found got no row: five subjects with one missing leave four rows, and
    // the spare one is cut off.
    m_pItemList->setRowCount(rows);
    UpdateIntersectionWarning();
}

void CCoordinateSurfaceDataDock::SubjectsChanged()
{
    RefreshPlaneRange(true);
    SlotRefreshRelativeLists();
}

// Works on the surface passed in, and returns false with the subjects unchanged when that surface
// has no plane or the candidate offers no cut.
bool CCoordinateSurfaceDataDock::AddSubject(ISelectable *bound, ISelectable *subject)
{
    auto *surface = dynamic_cast<CCoordinateSurfaceSelectable *>(bound);
    if (!surface || !surface->GetIntersector() || !CPlaneIntersector::OffersCut(subject))
        return false;
    surface->GetIntersector()->AddSubject(subject->GetSerial());
    return true;
}

void CCoordinateSurfaceDataDock::SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64)
{
    m_pItemList->clearSelection();
    CCoordinateSurfaceSelectable *surface = FindSurface();
    if (!surface)
        return;
    // A copy, so the indexes into m_RowSerials hold throughout the loop. It starts from the listed
    // rows, so serials that found no selectable when listed leave the subjects too.
    QVector<qint64> remaining = m_RowSerials;
    for (QTableWidgetItem *item : pTableWidgetItemList) {
        // The item is searched by pointer because its visible row may differ from its list
        // position. With the serials 11, 12 and 13, deleting the item at position 1 leaves 11 and
        // 13.
        const int row = m_RowItems.indexOf(item);
        if (row >= 0)
            remaining.removeOne(m_RowSerials.at(row));
    }
    {
        const CCommandScope edit(CSimulationManager::Instance()->FindSimulation(surface->GetSimulationId()), false);
        surface->GetIntersector()->SetSubjects(remaining);
        // Called inside the scope, so a plane moved by the smaller extent belongs to the same step
        // as the deletion.
        SubjectsChanged();
    }
    UpdateViews();
}

void CCoordinateSurfaceDataDock::ModifyItems()
{
    CPlaneIntersector *intersector = FindIntersector();
    if (!intersector)
        return;
    CCheckList list;
    list.FillWithPlaneIntersectionSubjects(*intersector);
    // The dialog runs its own event loop, during which the surface may be deleted or another one
    // bound, so the intersector is looked up again before use.
    if (list.exec() != QDialog::Accepted || !(intersector = FindIntersector()))
        return;
    m_pItemList->clearSelection();
    {
        // The plane kept within the new subjects' range is part of the change.
        const CCommandScope edit(FindSimulation(), false);
        intersector->SetSubjects(list.GetResult());
        SubjectsChanged();
    }
    UpdateViews();
}
