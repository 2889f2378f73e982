// The input handling of COpenGLDrawer: mouse, wheel and keys matched to the
// bound input actions, the input timer, the cursor and the colour legends.
#include "view/opengl/COpenGLDrawer.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CDisplayRevision.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "view/annotations/CAnnotation.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"
#include "view/opengl/ViewInputAction.h"

#include <QCursor>
#include <QDateTime>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

using namespace ViewInput;

namespace
{
// SlotTimerUpdate runs at the slower interval while no button or key is held and at the faster one
// while any is. Held navigation makes one step per tick, so the busy interval also sets the speed
// of panning, turning and zooming: a shorter one makes them all faster.
constexpr int kIdleIntervalMs = 100;
constexpr int kBusyIntervalMs = 10;
// SlotTimerUpdate asks for a repaint when the last wheel event lies between these two ages. The
// span of 149 ms is wider than the idle interval of 100 ms, so a timer running on time lands in it
// at least once after the wheel comes to rest.
constexpr qint64 kWheelRestMinMs = 200;
constexpr qint64 kWheelRestMaxMs = 349;
// Drags are fractions of the viewport, so this lies below one pixel for a viewport narrower than
// 100000 pixels: the pointer counts as not moved.
constexpr double kSmallDrag = 0.00001;

// keyPressEvent leaves these keys out of m_PressedKeys, so Shift, Control or Alt held beside a key
// does not change the count that its single-key tests rely on.
bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt;
}

// The point x, y is the cursor's hot spot in pixels of the image. An image that can't be loaded
// gives the plain arrow.
QCursor ImageCursor(const QString &path, int x, int y)
{
    const QPixmap pixmap(path);
    return pixmap.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(pixmap, x, y);
}
} // namespace

// The index is checked against the list on each call, so an index left over from a longer list, or
// a negative one, gives nullptr and no stale entry.
ISelectable *COpenGLDrawer::CurrentHoverCandidate() const
{
    return m_nHoverIndex >= 0 && m_nHoverIndex < m_HoverCandidates.size() ? m_HoverCandidates.at(int(m_nHoverIndex))
                                                                          : nullptr;
}

// The hook runs only for a candidate that wants view input. True means the candidate consumed the
// event, and the event handlers then return before doing their own work; a hook that returns false
// lets the view handle the event as well.
bool COpenGLDrawer::OfferToHovered(const std::function<bool(ISelectable *)> &hook) const
{
    ISelectable *candidate = CurrentHoverCandidate();
    return candidate && candidate->WantsViewInput() && hook(candidate);
}

// The flags are copied from the event's whole button set, not switched one by one, so a missed
// press or release is corrected by the next event. On a release Qt has already taken the button
// out of the set, which is why mouseReleaseEvent calls this after the tests that still need that
// button.
void COpenGLDrawer::TakeButtons(Qt::MouseButtons buttons)
{
    m_bLeftDown = buttons.testFlag(Qt::LeftButton);
    m_bMiddleDown = buttons.testFlag(Qt::MiddleButton);
    m_bRightDown = buttons.testFlag(Qt::RightButton);
}

// Run when the focus is lost: the release of a held key may then go to another widget, and a key
// left in m_PressedKeys would keep the timer busy and its action going. The mouse mode is not
// input state and stays as it is.
void COpenGLDrawer::ClearInputState()
{
    m_bLeftDown = false;
    m_bMiddleDown = false;
    m_bRightDown = false;
    m_PressedKeys.clear();
    m_PanStep[0] = 0.0;
    m_PanStep[1] = 0.0;
    m_nPressedLegendId = -1;
    m_pPressedLegend = nullptr;
}

// The buttons alone don't settle this, as zooming and the other actions can also be driven by keys
// while no button is down.
bool COpenGLDrawer::IsHoverState() const
{
    return m_bActive && m_eMouseMode == OglMouseModeNone && !m_bLeftDown && !m_bMiddleDown && !m_bRightDown &&
           !IsActionActive(Panning) && !IsActionActive(Rotate) && !IsActionActive(ZoomIn) &&
           !IsActionActive(ZoomOut);
}

// In pick-point mode the view probes while nothing else goes on; a drag or a navigation action
// suspends it. The point information and measuring actions probe in any mode, even with a button
// down.
bool COpenGLDrawer::IsProbeState() const
{
    if (!m_bActive)
        return false;
    const bool idle = !m_bLeftDown && !m_bMiddleDown && !m_bRightDown && !IsActionActive(Panning) &&
                      !IsActionActive(Rotate) && !IsActionActive(ZoomIn) && !IsActionActive(ZoomOut);
    return (m_eMouseMode == OglMouseModePickPoint && idle) || IsActionActive(PointInformation) ||
           IsActionActive(MeasureDistance);
}

// Both legend members are tested, since a pressed legend without a drawable leaves
// m_nPressedLegendId at -1 and shows up in m_pPressedLegend alone.
bool COpenGLDrawer::CanTakeDockClick() const
{
    const ISelectable *candidate = CurrentHoverCandidate();
    return m_bActive && (m_eMouseMode == OglMouseModeNone || m_eMouseMode == OglMouseModePickPoint) &&
           m_nPressedLegendId == -1 && !m_pPressedLegend && !IsActionActive(MeasureDistance) &&
           !IsActionActive(ChangeAxis) && !(candidate && candidate->WantsViewInput());
}

// The first match wins, so the order of the branches is their priority: box zooming beats panning,
// and a probe that found a point must be tested before the plain probe state, which would hide it.
// With no match the widget falls back to the cursor it inherits.
void COpenGLDrawer::UpdateCursor()
{
    if (m_eMouseMode == OglMouseModeZoomBox || IsActionActive(ZoomBox1) || IsActionActive(ZoomBox2))
        setCursor(Qt::CrossCursor);
    else if (IsActionActive(SelectInBoxAction) && m_bActive)
        setCursor(ImageCursor(":/Icons/inbox.png", 0, 0));
    else if (IsActionActive(SelectOnBoxAction) && m_bActive)
        setCursor(ImageCursor(":/Icons/onbox.png", 0, 0));
    else if (IsActionActive(Panning))
        setCursor(Qt::ClosedHandCursor);
    else if (IsActionActive(Rotate))
        setCursor(ImageCursor(":/Icons/rotatecursor.png", 0, 0));
    else if (IsActionActive(RotateAroundScreen))
        setCursor(ImageCursor(":/Icons/rotatescreencursor.png", 0, 0));
    else if (IsProbeState() && m_bProbeFound)
        setCursor(ImageCursor(":/Icons/pointhover.png", 9, 9));
    else if (IsProbeState())
        setCursor(ImageCursor(":/Icons/pointsearch.png", 8, 7));
    else if (IsHoverState() && m_HoverCandidates.size() >= 2)
        setCursor(ImageCursor(":/Icons/multiple.png", 0, 0));
    else
        unsetCursor();
}

void COpenGLDrawer::NoteDisplayChangedOfView() const
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    for (qint64 simulationId : simulations->GetSimulationIdsOfView(m_nViewId)) {
        if (const ISimulation *simulation = simulations->FindSimulation(simulationId))
            CDisplayRevision::NoteChanged(*simulation);
    }
}

// Records the legend under the point for the move and release handlers. A return of -1 does not
// mean a miss: a hit on a legend without a drawable gives -1 too, so a caller that needs to know
// must also look at m_pPressedLegend. Where legends overlap, the first in the order of ViewLegends
// is taken.
qint64 COpenGLDrawer::FindAnnotationAt(const QPoint &point)
{
    m_nPressedLegendId = -1;
    m_pPressedLegend = nullptr;
    m_bPressedLegendMoved = false;
    // Where this pane painted each: the panes of one view share them.
    QHash<const CAnnotation *, QRect> painted;
    for (const SPaintedLegend &legend : m_PaintedLegends)
        painted.insert(legend.legend, legend.layout.backgroundRect);
    for (const SViewLegend &entry : ViewLegends()) {
        // A legend this pane has not painted yields a default QRect, which contains no point, so
        // it can't be hit.
        if (!entry.legend->IsShown() || !painted.value(entry.legend).contains(point))
            continue;
        m_pPressedLegend = entry.legend;
        // The simulation's own legend belongs to no drawable.
        if (entry.drawable)
            m_nPressedLegendId = entry.drawable->GetId();
        return m_nPressedLegendId;
    }
    return -1;
}

void COpenGLDrawer::SlotMode(OglMouseMode_e eMode)
{
    m_eMouseMode = eMode;
    UpdateCursor();
}

// Hides the line once the measuring action has ended or the probe finds nothing, and brings it
// back when both hold again. The early return matters: without it each key or button release would
// wipe the status text.
void COpenGLDrawer::UpdateMeasuringVisibility()
{
    const bool visible = IsActionActive(MeasureDistance) && m_bProbeFound;
    if (visible == m_bMeasuringLineVisible)
        return;
    SetMeasuringLineVisible(visible);
    ShowStatus(QString());
    update();
}

// Sets the amounts that SlotTimerUpdate applies on every tick, so the view goes on turning while
// the pointer rests away from the press point. The speed grows with the square of the drag: with a
// sensitivity of 1, dx = 0.1 and dy = 0 give 0.01 * 100 = 1 per tick, dx = 0.2 gives 4.
void COpenGLDrawer::UpdateDragRotation(double dx, double dy)
{
    const double mouse = CPreferences::Instance().Cached.MouseSensitivity;
    if (IsActionActive(Rotate)) {
        if (std::abs(dx) + std::abs(dy) >= kSmallDrag) {
            const QVector4D row0 = m_ViewMatrix.row(0);
            const QVector4D row1 = m_ViewMatrix.row(1);
            // The first two rows of the view matrix are the screen's right and up directions in
            // model coordinates. A horizontal drag therefore turns about the screen's up direction
            // and a vertical one about its right direction, however the model is turned at the
            // moment.
            m_RotationAxis = DVector3D{dx * row1.x() + dy * row0.x(), dx * row1.y() + dy * row0.y(),
                                       dx * row1.z() + dy * row0.z()};
            m_dRotationAngle = (dx * dx + dy * dy) * mouse * 100.0;
        } else {
            m_dRotationAngle = 0.0;
        }
    }
    // Squaring loses the direction, so copysign puts it back: with a sensitivity of 1, dx = -0.1
    // gives -1. The vertical drag has no part in this turn.
    if (IsActionActive(RotateAroundScreen))
        m_dScreenAngle = std::abs(dx) < kSmallDrag ? 0.0 : std::copysign(dx * dx * mouse * 100.0, dx);
}

// The hovered item is asked first; if it takes the press, the view's press point, buttons and
// legend stay untouched. Otherwise this sets the origin from which mouseMoveEvent measures the
// drag.
void COpenGLDrawer::mousePressEvent(QMouseEvent *event)
{
    m_bClickTaken = false;
    m_bPointerInside = true;
    setFocus(Qt::MouseFocusReason);
    if (OfferToHovered([event](ISelectable *s) { return s->HandleMousePress(event); }))
        return;
    m_PointerPos = event->pos();
    m_GlobalPointerPos = event->globalPos();
    m_Modifiers = event->modifiers();
    m_PressPoint = m_PointerPos;
    m_PanStep[0] = 0.0;
    m_PanStep[1] = 0.0;
    TakeButtons(event->buttons());
    // Called for what it records, not for its result: m_pPressedLegend decides whether the next
    // moves drag a legend or the view.
    FindAnnotationAt(m_PressPoint);
    // An empty box at the press point means that a click without a drag fails the size test of the
    // zoom-box mode on release.
    m_RubberBand = QRect(m_PressPoint, QSize(0, 0));
    if (IsActionActive(MeasureDistance))
        TakeMeasuringPoint();
}

void COpenGLDrawer::mouseMoveEvent(QMouseEvent *event)
{
    m_bPointerInside = true;
    setFocus(Qt::MouseFocusReason);
    if (OfferToHovered([event](ISelectable *s) { return s->HandleMouseMove(event); }))
        return;
    // Taken before the viewport test, so that the flags follow the buttons even when the pointer
    // is outside.
    TakeButtons(event->buttons());
    // Outside the viewport the position, pan step and rotation amounts keep their last values from
    // inside, so a held drag goes on at that speed.
    if (!QRect(0, 0, int(m_nViewportWidth), int(m_nViewportHeight)).contains(event->pos()))
        return;
    m_PointerPos = event->pos();
    m_GlobalPointerPos = event->globalPos();
    m_Modifiers = event->modifiers();
    // A pressed legend takes the whole move: no hovering, probing or view drag happens beside it.
    // Each event passes on just its own distance, because the press point follows the pointer:
    // from x = 100 to 110 and then 115 the legend gets 10 and 5.
    if (m_pPressedLegend) {
        m_LegendLayout.Drag(*m_pPressedLegend, m_PointerPos - m_PressPoint);
        m_bPressedLegendMoved = m_bPressedLegendMoved || m_PointerPos != m_PressPoint;
        m_PressPoint = m_PointerPos;
        // When the cursor has already moved on from this event, newer moves are waiting, and the
        // costly refresh is left to the one that has caught up.
        if (QCursor::pos() == event->globalPos())
            RefreshView(true);
        return;
    }
    if (IsHoverState())
        UpdateHover();
    if (IsProbeState())
        ProbeAtCursor();
    if (IsRubberBandActive()) {
        m_RubberBand.setBottomRight(m_PointerPos);
        update();
    }
    if (IsActionActive(MeasureDistance)) {
        PreviewMeasuring();
    } else if (m_bMeasuringLineVisible) {
        SetMeasuringLineVisible(false);
        ShowStatus(QString());
        update();
    }
    // The drag is measured from the press point, which stays put here, so distance from it acts as
    // speed. With a sensitivity of 1, a viewport of 1000 pixels and a window 50 wide, a pointer
    // 100 pixels to the right gives dx = 0.1 and a pan step of 0.1 * 0.1 * 50 = 0.5 per tick.
    const double dx = double(m_PointerPos.x() - m_PressPoint.x()) / double(m_nViewportWidth);
    const double dy = double(m_PointerPos.y() - m_PressPoint.y()) / double(m_nViewportHeight);
    if (m_bLeftDown || m_bMiddleDown || m_bRightDown) {
        const double mouse = CPreferences::Instance().Cached.MouseSensitivity * 0.1;
        m_PanStep[0] = dx * mouse * (m_dRight - m_dLeft);
        m_PanStep[1] = dy * mouse * (m_dTop - m_dBottom);
    } else {
        m_PanStep[0] = 0.0;
        m_PanStep[1] = 0.0;
    }
    // Kept in the shared record that the timer sends along with each pan or rotation step.
    m_Operator.horizontalDrag = dx;
    m_Operator.verticalDrag = dy;
    UpdateDragRotation(dx, dy);
    UpdateCursor();
}

// Each stage can end the release: a click already taken, a pressed legend, the hovered item, then
// the zoom box. What remains is matched against the bound actions, several of which may run for
// one release.
void COpenGLDrawer::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPointerInside = true;
    if (m_bClickTaken) {
        m_bClickTaken = false;
        TakeButtons(event->buttons());
        UpdateCursor();
        update();
        return;
    }
    // Comes before the offer to the hovered item, so that a legend drag ends here whatever lies
    // under the pointer. Otherwise the legend would stay pressed and follow later moves.
    if (m_nPressedLegendId != -1 || m_pPressedLegend) {
        // A legend moved is kept by the display file of the view's simulations.
        if (m_bPressedLegendMoved)
            NoteDisplayChangedOfView();
        m_bPressedLegendMoved = false;
        m_nPressedLegendId = -1;
        m_pPressedLegend = nullptr;
        TakeButtons(event->buttons());
        return;
    }
    if (OfferToHovered([event](ISelectable *s) { return s->HandleMouseRelease(event); }))
        return;
    m_Modifiers = event->modifiers();
    if (m_eMouseMode == OglMouseModeZoomBox && m_bLeftDown) {
        // A box of three pixels or less in either direction counts as a slip: nothing zooms and
        // the mode stays on for another try. The absolute values admit boxes drawn leftwards or
        // upwards, whose sizes are negative.
        if (std::abs(m_RubberBand.width()) > 3 && std::abs(m_RubberBand.height()) > 3) {
            m_eMouseMode = OglMouseModeNone;
            ZoomToRect(m_RubberBand);
            m_Operator.rectangle = m_RubberBand;
            EmitCameraChange(CameraOperatorZoomToRect, m_Operator);
        }
        TakeButtons(event->buttons());
        UpdateCursor();
        update();
        return;
    }
    if (m_eMouseMode == OglMouseModeNone && IsActionActive(Select))
        SelectAtCursor();
    if (m_eMouseMode == OglMouseModePickPoint && IsActionActive(Select) && m_bProbeFound)
        emit SignalPointSelected(m_ProbePosition, m_ProbeIndex);
    if (IsActionActive(ZoomToFitAction))
        ZoomToFit();
    if (m_bActive && IsActionActive(SelectInBoxAction))
        SelectInBox();
    else if (m_bActive && IsActionActive(SelectOnBoxAction))
        SelectOnBox();
    if (IsActionActive(ChangeAxis))
        SetRotationPointAtCursor();
    if (m_bActive && IsActionActive(PopupMenu)) {
        // The menu acts on the selection: an object under the pointer is
        // selected first, a click that misses every object keeps it.
        const ISelectable *current = CurrentHoverCandidate();
        if (current && !current->IsSelected())
            SelectAtCursor();
        emit SignalPopupMenu();
    }
    if (IsActionActive(ZoomBox1) || IsActionActive(ZoomBox2)) {
        ZoomToRect(m_RubberBand);
        m_Operator.rectangle = m_RubberBand;
        EmitCameraChange(CameraOperatorZoomToRect, m_Operator);
    }
    // The end of a drag stops the pan, so that the next one does not begin with the old step. One
    // match is enough.
    for (int action : {ZoomBox1, ZoomBox2, SelectInBoxAction, SelectOnBoxAction, Panning, Rotate, ZoomIn, ZoomOut}) {
        if (IsActionActive(action)) {
            m_PanStep[0] = 0.0;
            m_PanStep[1] = 0.0;
            break;
        }
    }
    // Must stand between the two groups of tests: those above need the released button still
    // counted as down, while the measuring line and the cursor below must see it as up.
    TakeButtons(event->buttons());
    UpdateMeasuringVisibility();
    UpdateCursor();
    update();
}

void COpenGLDrawer::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (OfferToHovered([event](ISelectable *s) { return s->HandleMouseDoubleClick(event); }))
        return;
    if (!m_bActive)
        emit SignalActivated();
    TakeButtons(event->buttons());
    m_Modifiers = event->modifiers();
    if (FindAnnotationAt(event->pos()) != -1 || m_pPressedLegend) {
        // The editor is modal: no drag goes on after it, and the release
        // that ends the double click selects nothing.
        CAnnotation *legend = m_pPressedLegend;
        // An additional bar of a simulation is a copy whose look is overwritten from the
        // simulation's legend, so the editor has to open the legend named by the entry's edited
        // member for a change to last.
        for (const SViewLegend &entry : ViewLegends()) {
            if (entry.legend == legend)
                legend = entry.edited;
        }
        m_pPressedLegend = nullptr;
        m_nPressedLegendId = -1;
        m_bClickTaken = true;
        if (legend && legend->OpenEditor(nullptr))
            update();
        return;
    }
    if (m_eMouseMode == OglMouseModeNone && IsActionActive(Select)) {
        SelectAtCursor();
        // Pruned before the lookup, so the double click goes to a candidate that is still listed,
        // or to none.
        PruneHoverCandidates();
        if (ISelectable *current = CurrentHoverCandidate())
            current->DoubleClicked();
    }
    update();
}

void COpenGLDrawer::wheelEvent(QWheelEvent *event)
{
    if (OfferToHovered([event](ISelectable *s) { return s->HandleWheel(event); }))
        return;
    m_nLastWheelTime = QDateTime::currentMSecsSinceEpoch();
    const SCachedPreferences &cached = CPreferences::Instance().Cached;
    // Each event is one step whatever its angle: a delta of 120 or 360 gives 1, one of -120 gives
    // -1, before the preference flips the sign.
    double steps = event->angleDelta().y() < 0 ? -1.0 : 1.0;
    if (cached.FlipZoomDirection)
        steps = -steps;
    double zoomX = SCameraOperator::kNotSet;
    double zoomY = SCameraOperator::kNotSet;
    // The point under the pointer is handed on in window coordinates. It stays kNotSet when the
    // preference is off or the viewport has no size to map from.
    if (cached.ZoomOnMouse && m_nViewportWidth > 0 && m_nViewportHeight > 0) {
        const QPointF point = GetWindow().PixelToWindow(event->position().x(), event->position().y(),
                                                        double(m_nViewportWidth), double(m_nViewportHeight));
        zoomX = point.x();
        zoomY = point.y();
    }
    ZoomStep(steps, zoomX, zoomY, true);
}

// Shared by the wheel, the keys and the timer. The record receives the same values as the local
// zoom, so that listeners to the camera change can repeat it.
void COpenGLDrawer::ZoomStep(double steps, double zoomX, double zoomY, bool emitChange)
{
    Zoom(int(steps), zoomX, zoomY);
    if (!emitChange)
        return;
    m_Operator.zoomSteps = steps;
    m_Operator.zoomPointX = zoomX;
    m_Operator.zoomPointY = zoomY;
    EmitCameraChange(CameraOperatorZoom, m_Operator);
}

// Turns by 45, or by 5 with Control held. Page Down held as well reverses the turn, and Page Up
// asks for the angle instead. Control is read from the application because modifiers are not kept
// in m_PressedKeys. False means that the prompt was cancelled and nothing turned.
bool COpenGLDrawer::RotateScreenByKey(int axis)
{
    double angle = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier) ? 5.0 : 45.0;
    if (m_PressedKeys.contains(Qt::Key_PageUp)) {
        const bool accepted =
            IPromptService::Instance().AskDouble(nullptr, "Custom Rotation", "Angle [deg]", angle, -360.0, 360.0, 5);
        // Cleared whatever the answer: keys let go during the prompt may not report their release
        // here and would seem held for ever.
        m_PressedKeys.clear();
        if (!accepted)
            return false;
    } else if (m_PressedKeys.contains(Qt::Key_PageDown)) {
        angle = -angle;
    }
    m_Operator.screenAxis = axis;
    m_Operator.screenAngle = angle;
    RotateAroundScreenAxis(axis, angle);
    EmitCameraChange(CameraOperatorRotateAroundScreenAxis, m_Operator);
    return true;
}

void COpenGLDrawer::keyPressEvent(QKeyEvent *event)
{
    if (OfferToHovered([event](ISelectable *s) { return s->HandleKeyPress(event); }))
        return;
    const int key = event->key();
    // Escape leaves the mode and forgets all held keys. It is not listed itself, so the tests
    // below see an empty list.
    if (key == Qt::Key_Escape) {
        m_eMouseMode = OglMouseModeNone;
        emit SignalMode(OglMouseModeNone);
        m_PressedKeys.clear();
    } else if (IsModifierKey(key)) {
        return;
    }
    // Auto-repeat presses a held key again and again; listing it once keeps the size equal to the
    // number of different keys held.
    if (key != Qt::Key_Escape && !m_PressedKeys.contains(key))
        m_PressedKeys.append(key);
    // The count is taken before any action runs, as some of them empty the list. It tells whether
    // this key was pressed alone.
    int n = m_PressedKeys.size();
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(m_nViewId);
    if (n == 1 && (key == Qt::Key_Return || key == Qt::Key_Enter) && simulation) {
        m_PressedKeys.clear();
        simulation->ModifySelection(m_nViewId);
        return;
    }
    if (IsActionActive(ZoomToFitAction))
        ZoomToFit();
    if (IsActionActive(ZoomToSelectionAction))
        ZoomToSelection();
    if (IsActionActive(ZoomIn))
        ZoomStep(1.0, SCameraOperator::kNotSet, SCameraOperator::kNotSet, true);
    if (IsActionActive(ZoomOut))
        ZoomStep(-1.0, SCameraOperator::kNotSet, SCameraOperator::kNotSet, true);
    // Relies on the three screen rotation actions having consecutive values in the order of the
    // axes. One press turns about one axis at most, and a cancelled prompt ends the handling of
    // the key.
    for (int axis = 0; axis < 3; ++axis) {
        if (IsActionActive(RotateScreenX + axis)) {
            if (!RotateScreenByKey(axis))
                return;
            break;
        }
    }
    // Deletes only for a key pressed alone. The list is checked again besides n, since an action
    // above may have emptied it in the meantime.
    if (n == 1 && m_PressedKeys.size() == 1 && m_PressedKeys.first() == key &&
        (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        m_PressedKeys.clear();
        n = 0;
        if (simulation)
            simulation->DeleteSelection(m_nViewId);
    }
    if (IsActionActive(ToggleHover))
        NextHoverCandidate();
    UpdateCursor();
    if (IsActionActive(ChangeAxis))
        SetRotationPointAtCursor();
    if (IsActionActive(FocusRotation) || (n == 1 && key == Qt::Key_Period)) {
        FocusRotationPoint();
        m_PressedKeys.clear();
    }
}

void COpenGLDrawer::keyReleaseEvent(QKeyEvent *event)
{
    if (OfferToHovered([event](ISelectable *s) { return s->HandleKeyRelease(event); }))
        return;
    m_bPointerInside = true;
    // Auto-repeat sends a release before every repeated press; the key stays held.
    if (!event->isAutoRepeat())
        m_PressedKeys.removeAll(event->key());
    // The key just released may have been part of the measuring action, so the line and the cursor
    // are brought in step with the keys that remain.
    UpdateMeasuringVisibility();
    UpdateCursor();
}

void COpenGLDrawer::focusOutEvent(QFocusEvent *event)
{
    ClearInputState();
    UpdateCursor();
    QOpenGLWidget::focusOutEvent(event);
}

// One tick moves by a share of the window, so the pan looks equally fast at every zoom: with a
// sensitivity of 1 the share is 0.02, which is 1 unit of a window 50 wide. Of two opposite keys,
// left beats right and up beats down.
void COpenGLDrawer::KeyboardPan()
{
    const SCachedPreferences &cached = CPreferences::Instance().Cached;
    const double step = 0.02 * cached.KeyboardSensitivity;
    const double p = IsActionActive(PanningLeft) ? step : (IsActionActive(PanningRight) ? -step : 0.0);
    const double q = IsActionActive(PanningUp) ? step : (IsActionActive(PanningDown) ? -step : 0.0);
    Pan(p * (m_dRight - m_dLeft), q * (m_dTop - m_dBottom));
    // Linked views read the drags as fractions scaled by the mouse sensitivity:
    // these pan them by the same share of their own window.
    const double mouse = cached.MouseSensitivity * 0.1;
    SCameraOperator record;
    // The division undoes the factor that linked views apply: a share of 0.02 with mouse = 0.1 is
    // sent as 0.2, and 0.2 * 0.1 is 0.02 again. With a sensitivity of zero there is nothing to
    // divide by, and the record keeps its initial drags.
    if (mouse != 0.0 && std::isfinite(mouse)) {
        record.horizontalDrag = p / mouse;
        record.verticalDrag = q / mouse;
    }
    EmitCameraChange(CameraOperatorPan, record);
}

// Treats a held key as a constant drag of 0.2 and builds the axis as UpdateDragRotation does. With
// a sensitivity of 1, one key gives 0.04 * 100 = 4 per tick, and two keys at right angles give 8
// about the diagonal axis. A record of its own leaves the mouse drag in m_Operator alone.
void COpenGLDrawer::KeyboardRotate()
{
    const double u = IsActionActive(RotateLeft) ? 0.2 : (IsActionActive(RotateRight) ? -0.2 : 0.0);
    const double t = IsActionActive(RotateUp) ? 0.2 : (IsActionActive(RotateDown) ? -0.2 : 0.0);
    const QVector4D row0 = m_ViewMatrix.row(0);
    const QVector4D row1 = m_ViewMatrix.row(1);
    const DVector3D axis{u * row1.x() + t * row0.x(), u * row1.y() + t * row0.y(), u * row1.z() + t * row0.z()};
    const double angle = (u * u + t * t) * CPreferences::Instance().Cached.KeyboardSensitivity * 100.0;
    RotateAboutPoint(m_RotationPoint, axis, angle);
    SCameraOperator record;
    record.horizontalDrag = u;
    record.verticalDrag = t;
    record.angle = angle;
    record.centre = m_RotationPoint;
    EmitCameraChange(CameraOperatorRotateByDrag, record);
}

void COpenGLDrawer::SlotTimerUpdate()
{
    // Notices by polling that the pointer has left. The flag makes the highlights go once per
    // leaving; the mouse handlers set it again.
    if (m_bPointerInside && !rect().contains(mapFromGlobal(QCursor::pos()))) {
        m_bPointerInside = false;
        for (ISelectable *selectable : ISelectableRegistry::Instance()->GetSelectablesByMask(m_nViewId, -1, -1, false))
            selectable->SetHighlighted(false);
        CWidgetManager::Instance()->UpdateViews(m_nViewId, false, false);
    }
    const qint64 sinceWheel = QDateTime::currentMSecsSinceEpoch() - m_nLastWheelTime;
    if (m_nLastWheelTime > 0 && sinceWheel >= kWheelRestMinMs && sinceWheel <= kWheelRestMaxMs)
        update();
    if (!m_bLeftDown && !m_bMiddleDown && !m_bRightDown && m_PressedKeys.isEmpty()) {
        // Setting the interval of a running QTimer restarts it, so it is set just when it changes.
        if (m_pInputTimer->interval() != kIdleIntervalMs)
            m_pInputTimer->setInterval(kIdleIntervalMs);
        return;
    }
    if (m_pInputTimer->interval() != kBusyIntervalMs)
        m_pInputTimer->setInterval(kBusyIntervalMs);
    // In this mode a drag draws the rubber band, so held buttons and keys must not move the
    // camera.
    if (m_eMouseMode == OglMouseModeZoomBox)
        return;
    // Mouse panning, keyboard panning and mouse rotation exclude each other in this order. Only
    // after them can a keyboard rotation share its tick with a turn about the screen axis or with
    // zooming.
    if (IsActionActive(Panning)) {
        Pan(m_PanStep[0], m_PanStep[1]);
        EmitCameraChange(CameraOperatorPan, m_Operator);
    } else if (IsActionActive(PanningLeft) || IsActionActive(PanningRight) || IsActionActive(PanningUp) ||
               IsActionActive(PanningDown)) {
        KeyboardPan();
    } else if (IsActionActive(Rotate)) {
        RotateAboutPoint(m_RotationPoint, m_RotationAxis, m_dRotationAngle);
        m_Operator.angle = m_dRotationAngle;
        m_Operator.centre = m_RotationPoint;
        EmitCameraChange(CameraOperatorRotateByDrag, m_Operator);
    } else {
        if (IsActionActive(RotateLeft) || IsActionActive(RotateRight) || IsActionActive(RotateUp) ||
            IsActionActive(RotateDown))
            KeyboardRotate();
        if (IsActionActive(RotateAroundScreen)) {
            m_Operator.screenAxis = 2;
            m_Operator.screenAngle = m_dScreenAngle;
            RotateAroundScreenAxis(2, m_dScreenAngle);
            EmitCameraChange(CameraOperatorRotateAroundScreenAxis, m_Operator);
        } else {
            // A held zoom key adds a step on every tick, besides the one made by keyPressEvent.
            if (IsActionActive(ZoomIn))
                ZoomStep(1.0, SCameraOperator::kNotSet, SCameraOperator::kNotSet, true);
            if (IsActionActive(ZoomOut))
                ZoomStep(-1.0, SCameraOperator::kNotSet, SCameraOperator::kNotSet, true);
        }
    }
}
