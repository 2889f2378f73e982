// The streamline dock's binding to its streamline, its closing, the points
// picked in the view and its mouse and key handling.
#include "gui/docks/streamline/CStreamlineDataDock.h"

#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/streamline/StreamlineSeedText.h"
#include "gui/mainwindow/CMainWindow.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "view/drawables/CCurveDrawable.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/opengl/ViewInputAction.h"
#include "view/panes/COglViewer.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include <cfloat>

namespace
{
// Takes a factory instead of a dock because a namespace-scope constant can be initialised before
// main runs, and no QWidget may be built before the QApplication exists.
const SCommonDockInstallation kInstallation(CommonDock_e::Streamline, [](QWidget *window) -> CDockWidget * {
    return new CStreamlineDataDock(window);
});

// The one button the key preset's Select binds, or none.
Qt::MouseButton SelectButton()
{
    const SInputBinding &binding = CPreferences::Instance().GetInputBinding(ViewInput::Select);
    // Counts the bound buttons: Left and Middle together give 2 and so NoButton, which makes
    // eventFilter disarm on every mouse event of the view. Exactly one button is needed for dock
    // clicks to work.
    if (int(binding.Left) + int(binding.Middle) + int(binding.Right) != 1)
        return Qt::NoButton;
    return binding.Left ? Qt::LeftButton : binding.Middle ? Qt::MiddleButton : Qt::RightButton;
}

qint64 ActiveSimulationId(qint64 viewId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(viewId);
    return simulation ? simulation->GetSimulationId() : -1;
}

bool Contains(const QWidget *outer, const QWidget *inner)
{
    // isAncestorOf is false for a widget and itself, hence the separate equality test. Null on
    // either side gives false, so callers can pass focusWidget() or FindBoundView() unchecked.
    return outer && inner && (outer == inner || outer->isAncestorOf(inner));
}

// Squared distance from p to the segment a b.
double SegmentDistance2(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length2 = ab.x() * ab.x() + ab.y() * ab.y();
    // t is where p projects onto the line, 0 at a and 1 at b, clamped so that points past an end
    // measure to that end. With a (0,0), b (10,0) and p (13,4), t is 1.3, becomes 1, and the
    // result is 9 + 16 = 25. A segment of zero length takes t = 0, the distance to a.
    double t = length2 > 0.0 ? ((p.x() - a.x()) * ab.x() + (p.y() - a.y()) * ab.y()) / length2 : 0.0;
    t = qBound(0.0, t, 1.0);
    const QPointF d = p - (a + t * ab);
    return d.x() * d.x() + d.y() * d.y();
}
} // namespace

CStreamlineDataDock::CStreamlineDataDock(QWidget *parent) : CDockWidget(parent)
{
    SetDockArea(Qt::RightDockWidgetArea);
    SetupUi();
    CPreferences::Instance().ApplyFontIncrease(this, false);
    stackedWidget->setCurrentIndex(0);
    m_pChoosePlaneCB->setCurrentIndex(0);
    m_pCPZoneCB->setCurrentIndex(0);
    m_pCPConstantDirectionCB->setCurrentIndex(0);
    // Owned by the dock, not by the view it is drawn in. It starts with no view or simulation;
    // SlotSelectableDoubleClicked registers it with the bound ones, and the destructor deletes it.
    m_pOutline = new CCurveDrawable({}, -1, -1, -1);
    m_pOutline->SetVisible(false);
    m_pOutline->SetWireframeColor(Qt::yellow);
    m_pOutline->SetLineThickness(CPreferences::Instance().Get(PreferenceKey::LineThickness));
    m_bUpdating = true;
    ShowNotSelected();
    m_bUpdating = false;
    // Connected only after the combo was set to index 0 above, so that first setting doesn't run
    // the rectangle page's update.
    connect(m_pChoosePlaneCB, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int plane) {
        UpdateRectangleAxisLabels(plane);
        InitRectanglePage();
        UpdateRectanglePreview();
    });
    ConnectFormSignals();
    // Installed on the application, so eventFilter sees the events of every widget, not just the
    // dock's. It has to check the watched object or the focus itself before acting on an event.
    qApp->installEventFilter(this);
    FitStackedHeight();
    m_pAnimTimer = new QTimer(this);
    connect(m_pAnimTimer, &QTimer::timeout, this, &CStreamlineDataDock::SlotAnimTimerUpdate);
    connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectionChanged, this,
            &CStreamlineDataDock::SlotSelectionChanged);
}

CStreamlineDataDock::~CStreamlineDataDock()
{
    // Removed first, so that no event raised by the teardown below reaches a half-destroyed dock.
    qApp->removeEventFilter(this);
    m_pAnimTimer->stop();
    DeleteSeedingPreviews();
    // Unregister before the delete, or the drawable manager would be left with a dangling pointer.
    CDrawableManager::Instance()->Unregister(m_pOutline);
    delete m_pOutline;
}

qint64 CStreamlineDataDock::SeedZoneMask(qint64 moduleType)
{
    switch (moduleType) {
    case 0:
        return 128;
    case 1:
    case 7:
        return 16;
    case 2:
    case 3:
    case 8:
        return 1;
    default:
        return -1;
    }
}

bool CStreamlineDataDock::IsStructuredModule(qint64 moduleType)
{
    return moduleType == 0 || moduleType == 1 || moduleType == 7;
}

// Looks the streamline up by its three ids on each call instead of keeping a pointer, so a deleted
// one comes back as null. The cast also turns a selectable of another kind into null; callers must
// check.
CStreamlineSelectable *CStreamlineDataDock::FindStreamline() const
{
    if (m_nSerial == -1)
        return nullptr;
    return dynamic_cast<CStreamlineSelectable *>(
        CSelectableManager::Instance()->FindSelectable(m_nViewId, m_nSimulationId, m_nSerial));
}

ISimulation *CStreamlineDataDock::FindSimulation() const
{
    return CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
}

// The change runs even when the simulation has gone, just without an undo step around it. It must
// not delete the simulation, as the same pointer is used again for EndEdit.
void CStreamlineDataDock::AsEditStep(const std::function<void()> &change)
{
    ISimulation *simulation = FindSimulation();
    if (simulation)
        simulation->BeginEdit();
    change();
    if (simulation)
        simulation->EndEdit(false);
}

void CStreamlineDataDock::RedrawSimulation() const
{
    if (ISimulation *simulation = FindSimulation())
        simulation->RedrawAllViews();
}

void CStreamlineDataDock::UpdateViews() const
{
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
}

COpenGLDrawer *CStreamlineDataDock::FindBoundView() const
{
    auto *window = dynamic_cast<CMainWindow *>(CWidgetManager::Instance()->Find(1));
    COglViewer *viewer = window ? window->FindViewerByViewId(m_nViewId) : nullptr;
    return viewer ? viewer->m_pDrawer : nullptr;
}

// State 0 means the dock waits for a point, -1 that it doesn't; ReceivePoint drops points that
// arrive at -1. Sending null withdraws whichever receiver is set, which is why Close first checks
// that the request is its own.
void CStreamlineDataDock::SetReceiving(bool receiving)
{
    m_nReceiverState = receiving ? 0 : -1;
    emit SignalMouseClickReceiver(receiving ? this : nullptr);
}

// Binds the dock to a streamline, both for a double click and for PickStreamlineRow when the line
// hit belongs to another streamline. Selectables that aren't streamlines with mask 5 leave the
// binding alone.
void CStreamlineDataDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    auto *streamline = dynamic_cast<CStreamlineSelectable *>(pSelectable);
    if (!streamline || streamline->GetBaseDataDockMask() != 5)
        return;
    const qint64 viewId = streamline->GetViewId();
    const qint64 simulationId = streamline->GetSimulationId();
    const qint64 serial = streamline->GetSerial();
    emit SignalCloseExcept(this);
    // Done even when the same streamline is opened again, since Close hides the outline but leaves
    // it registered. Unregistering first keeps it from being registered twice.
    CDrawableManager::Instance()->Unregister(m_pOutline);
    CDrawableManager::Instance()->Register(viewId, simulationId, m_pOutline);
    const bool picking = m_pChoosePointsB->isChecked() || m_pPickStreamlineB->isChecked();
    // Already bound: only the point request is renewed and the dock shown, so the table and
    // previews stay as they are. After Close the serial is -1, so reopening the same streamline
    // takes the full path below.
    if (viewId == m_nViewId && simulationId == m_nSimulationId && serial == m_nSerial) {
        if (picking)
            SetReceiving(true);
        show();
        return;
    }
    // Must come before the ids change: both FindStreamline and RedrawSimulation work from them,
    // and would otherwise reach the new streamline while the old one kept its highlighted lines.
    if (CStreamlineSelectable *previous = FindStreamline()) {
        if (!previous->GetStreamlineDrawable()->m_SelectedLines.isEmpty()) {
            previous->GetStreamlineDrawable()->m_SelectedLines.clear();
            RedrawSimulation();
        }
    }
    m_nViewId = viewId;
    m_nSimulationId = simulationId;
    m_nSerial = serial;
    m_pBound = streamline;
    DeleteSeedingPreviews();
    RefreshFromStreamline();
    // Close doesn't reset m_nCheckedSerial, so closing and reopening serial 7 refreshes the dock
    // but doesn't report its seeds again until another serial has been bound in between.
    if (serial != m_nCheckedSerial) {
        ReportSeedsOutsideZones();
        m_nCheckedSerial = serial;
    }
    RefreshLineThickness();
    SetReceiving(picking);
    show();
}

void CStreamlineDataDock::SlotSelectableChanged(ISelectable *pSelectable)
{
    // m_pBound outlives Close, which resets only the ids, so the pointer match alone isn't enough;
    // FindStreamline is null then and a closed dock isn't refreshed.
    if (pSelectable && pSelectable == m_pBound && FindStreamline())
        RefreshFromStreamline();
}

void CStreamlineDataDock::SlotRefreshAll()
{
    if (isVisible() && FindStreamline())
        RefreshFromStreamline();
}

void CStreamlineDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    // As m_pBound is kept after Close, this also clears up the previews and rows when the
    // streamline last shown is deleted while the dock is closed.
    if (!pSelectable || pSelectable != m_pBound)
        return;
    DeleteSeedingPreviews();
    m_pBound = nullptr;
    ClearSeedRows();
    m_nSeedingSurfaceSerial = -1;
    SetSeedingControlsEnabled(false);
    Close();
}

void CStreamlineDataDock::SlotSelectionChanged(qint64 viewId, qint64 simulationId)
{
    if (viewId != m_nViewId || simulationId != m_nSimulationId || m_nSerial == -1 || m_nReceiverState == -1)
        return;
    // Other selection changes in the same simulation don't matter; picking ends only once the
    // bound streamline is deselected or gone.
    if (const CStreamlineSelectable *streamline = FindStreamline(); streamline && streamline->IsSelected())
        return;
    SetReceiving(false);
}

void CStreamlineDataDock::Close()
{
    m_bPressArmed = false;
    ClearSeedHighlight();
    // Has to run while the ids are still set, because FindStreamline finds nothing once m_nSerial
    // is -1.
    if (!m_pKeepAnimOnCloseCB->isChecked()) {
        if (CStreamlineSelectable *streamline = FindStreamline())
            streamline->GetStreamlineDrawable()->SetTracked(false);
        StopTimerWhenIdle();
    }
    // Only the dock's own request ends: another dock's pick stays.
    if (m_nReceiverState != -1 && HoldsPointRequest())
        emit SignalMouseClickReceiver(nullptr);
    // From here on the dock is unbound: FindStreamline returns null and eventFilter ignores the
    // view. m_nViewId keeps its last value.
    m_nSimulationId = -1;
    m_nSerial = -1;
    m_nReceiverState = 0;
    m_pOutline->SetVisible(false);
    if (m_pSeedingSurface)
        m_pSeedingSurface->SetVisible(false, false);
    if (m_pPlanePreview)
        m_pPlanePreview->SetVisible(false, false);
    hide();
}

void CStreamlineDataDock::on_m_pCloseB_clicked()
{
    Close();
}

void CStreamlineDataDock::ReceivePoint(DVector3D point, IVector3D)
{
    if (m_nReceiverState == -1) {
        emit SignalMouseClickReceiver(nullptr);
        return;
    }
    // With line picking on, the click is handled by eventFilter through PickStreamlineRow. The
    // point is dropped and only the request is renewed.
    if (m_pPickStreamlineB->isChecked()) {
        SetReceiving(true);
        return;
    }
    CStreamlineSelectable *streamline = FindStreamline();
    ISimulation *simulation = FindSimulation();
    DVector3D seed = point;
    qint64 zoneId = -1;
    QString message;
    if (!streamline) {
        // The bound streamline has gone: nothing to add to.
    } else if (!SnapPickedPoint(point, seed, &zoneId, &message)) {
        if (!message.isEmpty())
            IPromptService::Instance().Warning(this, tr("Seed not added"), message);
    } else if (!IsPointInFlowCell(seed)) {
        IPromptService::Instance().Warning(
            this, tr("Seed not added"),
            tr("The picked point (%1, %2, %3) is outside every zone \u2014 no cell contains it, so it can't be "
               "integrated. Seed not added.")
                .arg(StreamlineSeedText::Shortest(seed.x), StreamlineSeedText::Shortest(seed.y),
                     StreamlineSeedText::Shortest(seed.z)));
    } else {
        m_bUpdating = true;
        CItem *zone = zoneId >= 0 && simulation && IsStructuredModule(simulation->GetModuleType())
                          ? simulation->FindItem(zoneId, -1)
                          : nullptr;
        qint64 cell = 4294967295LL;
        IVector3D ijk{-1, -1, -1};
        // The seed is stored with its cell only if the search finds it in the very zone it was
        // snapped to and the cell number converts to I, J, K. Otherwise just the position is
        // stored, and RefreshSeedTable locates it.
        if (zone && LocateSeed(seed, zone, cell) == zone &&
            CMultiLineDrawable::CellIndexTriple(cell, zone->GetDimensions(), ijk))
            streamline->AddSeedInZone(seed, zoneId, ijk);
        else
            streamline->AddSeed(seed);
        m_bUpdating = false;
        RefreshSeedTable();
    }
    // Asked for again after each point, including a rejected one, so that several seeds can be
    // picked in a row.
    if (m_pChoosePointsB->isChecked())
        SetReceiving(true);
}

bool CStreamlineDataDock::PickStreamlineRow(const QPoint &position, double tolerance, bool additive)
{
    COpenGLDrawer *view = FindBoundView();
    if (!view)
        return false;
    double best = DBL_MAX;
    CStreamlineSelectable *winner = nullptr;
    int winnerLine = -1;
    const QPointF p(position);
    // Searches all visible streamlines of the bound view and simulation, not only the bound one,
    // so a click can move the dock to another streamline.
    for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(m_nViewId, m_nSimulationId)) {
        auto *streamline = dynamic_cast<CStreamlineSelectable *>(selectable);
        if (!streamline || streamline->GetBaseDataDockMask() != 5 ||
            !streamline->GetStreamlineDrawable()->IsVisible())
            continue;
        const CMultiLineDrawable *drawable = streamline->GetStreamlineDrawable();
        const double w = drawable->GetLineThickness() > 0.0 ? drawable->GetLineThickness() : 0.0;
        const double limit = (w * 0.5 + tolerance) * (w * 0.5 + tolerance);
        const QVector<StreamlinePolyline> &lines = drawable->GetLines();
        for (int i = 0; i < lines.size(); ++i) {
            QPointF previous;
            for (int k = 0; k < lines[i].size(); ++k) {
                const QPointF projected(view->ProjectToWidget(lines[i][k].position));
                // Distances are taken to segments, so a polyline with a single point can't be hit.
                if (k > 0) {
                    const double d = SegmentDistance2(p, previous, projected);
                    if (d <= limit && d < best) {
                        best = d;
                        winner = streamline;
                        winnerLine = i;
                    }
                }
                previous = projected;
            }
        }
    }
    if (!winner)
        return false;
    // Rebinding refreshes the table, so it has to come before the row check: the line index is
    // used as a row of the winner's seed table.
    if (winner != FindStreamline())
        SlotSelectableDoubleClicked(winner);
    if (winnerLine >= m_pSeedTable->rowCount())
        return false;
    ToggleSeedRowSelection(winnerLine, additive);
    m_pSeedTable->scrollToItem(m_pSeedTable->item(winnerLine, 0));
    return true;
}

void CStreamlineDataDock::ToggleSeedRowSelection(int row, bool additive)
{
    if (row < 0 || row >= m_pSeedTable->rowCount())
        return;
    QItemSelectionModel *selection = m_pSeedTable->selectionModel();
    const QModelIndex index = m_pSeedTable->model()->index(row, 0);
    // A selected row is deselected with or without additive, and the others stay. With rows 1 and
    // 3 selected, row 3 leaves just 1, row 5 replaces both, and row 5 with additive gives 1, 3 and
    // 5.
    if (selection->isRowSelected(row, QModelIndex()))
        selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    else if (additive)
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    else
        selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool CStreamlineDataDock::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    const bool bound = m_nSerial != -1 && isVisible();
    // The view lookup is limited to mouse events while bound, as this filter runs for every event
    // of the application.
    COpenGLDrawer *view = bound && mouse ? FindBoundView() : nullptr;
    if (view && watched == view) {
        auto *e = static_cast<QMouseEvent *>(event);
        const Qt::MouseButton button = SelectButton();
        const int drag = QApplication::startDragDistance();
        const int distance = (e->pos() - m_PressPosition).manhattanLength();
        bool click = false;
        // Alt or any second button held cancels the click. With Select on the left button, holding
        // left and right leaves the right bit after masking, so the press is disarmed.
        if (button == Qt::NoButton || (e->modifiers() & Qt::AltModifier) ||
            (e->buttons() & ~(button | (type == QEvent::MouseButtonRelease ? e->button() : Qt::NoButton)))) {
            m_bPressArmed = false;
        } else if (type == QEvent::MouseButtonPress) {
            m_bPressArmed = e->button() == button;
            m_PressPosition = e->pos();
        } else if (type == QEvent::MouseButtonDblClick) {
            // The second press of a double click arrives as this event, so its release doesn't
            // count as another click.
            m_bPressArmed = false;
        } else if (type == QEvent::MouseMove) {
            // Disarms for good, even if the pointer comes back before the release. With a drag
            // distance of 10, moving 6 across and 4 down is already a drag.
            if (distance >= drag)
                m_bPressArmed = false;
        } else {
            click = m_bPressArmed && e->button() == button && e->buttons() == Qt::NoButton && distance < drag;
            m_bPressArmed = false;
        }
        auto *window = dynamic_cast<CMainWindow *>(CWidgetManager::Instance()->Find(1));
        IMouseClickReceiver *receiver = window ? window->GetMouseClickReceiver() : nullptr;
        // A click is left alone while another receiver waits for a point or the view shows a
        // different simulation from the bound one.
        if (click && (!receiver || receiver == this) && view->CanTakeDockClick() &&
            ActiveSimulationId(m_nViewId) == m_nSimulationId) {
            const bool additive = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier);
            bool picked = false;
            if (m_pPickStreamlineB->isChecked()) {
                picked = PickStreamlineRow(e->pos(), 20.0, additive);
                if (picked)
                    view->SetClickTaken(true);
            }
            // A plain click that hits no line clears the highlight; one with Shift, Ctrl or Meta
            // keeps it, so a near miss doesn't lose a selection being built up.
            if (!picked && !additive)
                ClearSeedHighlight();
        }
    }
    if (bound && type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Goes by the widget under the cursor, not by the watched object, which may be any
        // receiver of the press. Null means the press is over none of the application's widgets
        // and counts as outside.
        QWidget *under = QApplication::widgetAt(static_cast<QMouseEvent *>(event)->globalPos());
        if (!under || (!Contains(FindBoundView(), under) && !Contains(this, under))) {
            m_bPressArmed = false;
            ClearSeedHighlight();
        }
    }
    // Mouse events of a table go to its viewport, not to the table itself. Returning true below
    // keeps the press from the table, which would select the row again.
    if (type == QEvent::MouseButtonPress && watched == m_pSeedTable->viewport()) {
        auto *e = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_pSeedTable->indexAt(e->pos());
        if (e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier && index.isValid() &&
            m_pSeedTable->selectionModel()->isRowSelected(index.row(), QModelIndex())) {
            m_pSeedTable->selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            return true;
        }
    }
    if (type == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->matches(QKeySequence::SelectAll) &&
        Contains(m_pSeedTable, QApplication::focusWidget())) {
        // Accepting the override makes Qt send Select All to the focused table as an ordinary key
        // press instead of triggering a shortcut bound to the same keys.
        event->accept();
        return true;
    }
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        QWidget *focus = QApplication::focusWidget();
        // Only with the focus in the dock: a Delete meant for another widget
        // (an item panel) goes on to it.
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && isVisible() && Contains(this, focus) &&
            !SelectedRows().isEmpty() && !qobject_cast<QLineEdit *>(focus) &&
            !qobject_cast<QAbstractSpinBox *>(focus) && !qobject_cast<QTextEdit *>(focus) &&
            !qobject_cast<QPlainTextEdit *>(focus)) {
            RemoveSelectedSeeds();
            return true;
        }
    }
    return CDockWidget::eventFilter(watched, event);
}
