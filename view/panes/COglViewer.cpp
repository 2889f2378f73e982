/*
 * Builds one view pane, a headline of buttons lying over an OpenGL drawer, and relays between the
 * two and the outside. Clicks and menu choices leave as signals that carry the pane's view index;
 * the pane does not split or close itself. Camera changes leave the drawer through a slot that
 * checks the link flag and enter by a signal wired to the drawer. Construction runs in a fixed
 * order, form, drawer, menus, look and connections, because each step uses pointers set by those
 * before it.
 */
#include "view/panes/COglViewer.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/NameLists.h"
#include "foundation/ThemedIcon.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/CHeadlineWidthKeeper.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>

#include <cmath>

namespace
{
constexpr int kButtonSize = 24;
constexpr int kIconSize = 20;
// Bounds the types offered in each split menu; the time history index in
// SlotUpdateTimeHistoryEnabled has to stay below it.
constexpr int kAnalysisTypeCount = 8;
constexpr int kActiveFrameWidth = 3;

QPushButton *MakeButton(QWidget *parent, const char *name, const char *icon, const QString &toolTip,
                        const QString &statusTip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIcon(ThemedIcon(icon));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setToolTip(toolTip);
    button->setStatusTip(statusTip);
    return button;
}

// InstantPopup opens the menu on a press, so the button has no click action of its own. The style
// sheet removes the menu arrow, which would otherwise be drawn on the small button beside the
// icon.
QToolButton *MakeSplitButton(QWidget *parent, const char *name, const char *icon, const QString &toolTip,
                             const QString &statusTip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIcon(ThemedIcon(icon));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setStyleSheet("QToolButton::menu-indicator { image: none; }");
    button->setToolTip(toolTip);
    button->setStatusTip(statusTip);
    return button;
}

// The name is more than a label: FindAction looks the action up by it, and connectSlotsByName
// pairs it with its slot.
QAction *MakeAction(QObject *parent, const char *name, const QString &text)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(name);
    return action;
}
} // namespace

// Worn by the headline of the active pane and permanently by the split menus.
const char *const COglViewer::kActiveStyle =
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #dddddd, stop: 1 #8aafee);";
const char *const COglViewer::kInactiveStyle =
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #dddddd, stop: 1 #ededed);";

// The view id identifies the view to the drawer and the simulation lookup, the view index goes out
// with the signals, and the pane number is only what the headline displays.
COglViewer::COglViewer(qint64 viewId, qint64 viewIndex, qint64 paneNumber, bool active, QWidget *parent)
    : QWidget(parent), m_nViewId(viewId), m_nViewIndex(viewIndex), m_nPaneNumber(paneNumber), m_bActive(active)
{
    BuildForm();
    // With an ignored size hint the surrounding layout may shrink the pane freely; the minimum
    // width set by the keeper on the next line is what limits it. The pane is the keeper's parent
    // and deletes it, so no pointer is stored.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    new CHeadlineWidthKeeper(this, m_pHeadlineFrame);
    m_pActiveWindowMarker->setVisible(m_bActive);
    m_pFrame->setLineWidth(m_bActive ? kActiveFrameWidth : 0);
    m_bLinked = true;
    m_bExpanded = false;
    m_pViewName->setText(QString::number(m_nPaneNumber));

    // Created without a parent; adding it to the frame's layout below makes it a child of the
    // frame.
    m_pDrawer = new COpenGLDrawer();
    m_pDrawer->m_nViewId = m_nViewId;
    // The headline lies over the view's top: fitted content stays below it.
    m_pDrawer->SetCoveredTop(m_pHeadlineFrame->maximumHeight());
    // Both widgets share cell 0, 0, so they overlap instead of dividing the space. The drawer
    // joins the frame last and would cover the headline, hence the call that lowers it.
    m_pFrameGridLayout->addWidget(m_pHeadlineFrame, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    m_pFrameGridLayout->addWidget(m_pDrawer, 0, 0);
    m_pDrawer->lower();

    // The actions looked up here were made in BuildForm. A name that differs from the one given
    // there would yield a null action.
    m_pHorizontalMenu = BuildSplitMenu(m_pSplitHB, FindAction("actionHEmpty"), FindAction("actionHInstance"),
                                       FindAction("actionHCopy"), m_HorizontalAnalysisActions);
    m_pVerticalMenu = BuildSplitMenu(m_pSplitVB, FindAction("actionVEmpty"), FindAction("actionVInstance"),
                                     FindAction("actionVCopy"), m_VerticalAnalysisActions);
    // Has to wait until the drawer exists, because it also sets the drawer's active flag.
    ApplyActiveLook();
    ConnectDrawer();
}

// Nothing is deleted by hand: the drawer, buttons, menus, actions and keeper all have a parent
// within this widget's tree, and Qt deletes them with it.
COglViewer::~COglViewer() = default;

// Creates the widgets and actions except the drawer and the split menus, which the constructor
// adds afterwards.
void COglViewer::BuildForm()
{
    setObjectName("COglViewer");
    m_pGridLayout = new QGridLayout(this);
    m_pGridLayout->setObjectName("m_pGridLayout");
    m_pGridLayout->setSpacing(0);
    m_pGridLayout->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName("m_pFrame");
    m_pFrame->setFrameShape(QFrame::NoFrame);
    m_pFrame->setFrameShadow(QFrame::Plain);
    m_pGridLayout->addWidget(m_pFrame, 0, 0);
    m_pFrameGridLayout = new QGridLayout(m_pFrame);
    m_pFrameGridLayout->setObjectName("m_pFrameGridLayout");
    m_pFrameGridLayout->setSpacing(0);
    m_pFrameGridLayout->setContentsMargins(0, 0, 0, 0);

    m_pHeadlineFrame = new QFrame(m_pFrame);
    m_pHeadlineFrame->setObjectName("m_pHeadlineFrame");
    // The constructor reports this maximum to the drawer as the covered strip, so changing it also
    // moves where fitted content may begin.
    m_pHeadlineFrame->setMaximumHeight(34);
    m_pHeadlineFrame->setFrameShape(QFrame::NoFrame);
    m_pHeadlineFrame->setFrameShadow(QFrame::Raised);
    auto *headline = new QGridLayout(m_pHeadlineFrame);
    headline->setObjectName("gridLayout");
    headline->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    m_pViewName = new QLabel(m_pHeadlineFrame);
    m_pViewName->setObjectName("m_pViewName");
    headline->addWidget(m_pViewName, 0, 1);
    headline->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 3);
    m_pSplitVB = MakeSplitButton(m_pHeadlineFrame, "m_pSplitVB", ":/Icons/horizontal.ico", "Split vertically",
                                 "Split window vertically");
    headline->addWidget(m_pSplitVB, 0, 4);
    m_pSplitHB = MakeSplitButton(m_pHeadlineFrame, "m_pSplitHB", ":/Icons/vertical.ico", "Split horizontally",
                                 "Split window horizontally");
    headline->addWidget(m_pSplitHB, 0, 6);
    m_pLinkViewB = MakeButton(m_pHeadlineFrame, "m_pLinkViewB", ":/Icons/link.ico", "Link window ",
                              "Link window view transformation and transient data display between all linked "
                              "windows");
    headline->addWidget(m_pLinkViewB, 0, 7);
    m_pExpandViewB = MakeButton(m_pHeadlineFrame, "m_pExpandViewB", ":/Icons/expandwindow.ico", "Maximize",
                                "Maximze window");
    headline->addWidget(m_pExpandViewB, 0, 8);
    m_pCloseViewB = MakeButton(m_pHeadlineFrame, "m_pCloseViewB", ":/Icons/close.ico", "Close", "Close window");
    headline->addWidget(m_pCloseViewB, 0, 9);
    m_pActiveWindowMarker = new QLabel(m_pHeadlineFrame);
    m_pActiveWindowMarker->setObjectName("m_pActiveWindowMarker");
    m_pActiveWindowMarker->setFixedSize(kButtonSize, kButtonSize);
    m_pActiveWindowMarker->setPixmap(QPixmap(":/Icons/active.png"));
    m_pActiveWindowMarker->setScaledContents(true);
    m_pActiveWindowMarker->setToolTip("Active Window");
    headline->addWidget(m_pActiveWindowMarker, 0, 10);

    MakeAction(this, "actionHCopy", "Copy");
    MakeAction(this, "actionHInstance", "Instance");
    MakeAction(this, "actionHEmpty", "Empty");
    MakeAction(this, "actionVCopy", "Copy");
    MakeAction(this, "actionVInstance", "Instance");
    MakeAction(this, "actionVEmpty", "Empty");
    // Connects the on_<name>_<signal> slots by searching the children for matching object names.
    // It has to follow the creation and naming of the buttons and actions; one renamed or added
    // later would stay unconnected.
    QMetaObject::connectSlotsByName(this);
}

// Fills one split button's menu and records its analysis actions in the given list. The button
// owns the menu, while the three plain actions belong to the pane.
QMenu *COglViewer::BuildSplitMenu(QToolButton *button, QAction *empty, QAction *instance, QAction *copy,
                                  QList<QAction *> &analysisActions)
{
    auto *menu = new QMenu(button);
    // The menus carry a style sheet of their own, so they keep this look when the headline around
    // them switches to the inactive one.
    menu->setStyleSheet(kActiveStyle);
    menu->addAction(empty);
    menu->addAction(instance);
    menu->addAction(copy);
    QMenu *table = menu->addMenu(QIcon(":/Icons/table.png"), "Table");
    QMenu *plot = menu->addMenu(QIcon(":/Icons/scatter.png"), "Plot");
    table->setStyleSheet(kActiveStyle);
    plot->setStyleSheet(kActiveStyle);
    const QStringList &names = AnalyzeItemTypeNames();
    // The actions are spread over two submenus but appended to one list in type order, so an
    // action's position in the list is its type. SlotPlotterSplit and GetAnalysisAction depend on
    // that. A type without a name gets an empty text, since value() tolerates a missing index.
    for (int type = 0; type < kAnalysisTypeCount; ++type) {
        QMenu *submenu = AnalyzeItemTypeGroup(type) == 1 ? plot : table;
        QAction *action = submenu->addAction(AnalyzeItemTypeIcon(type), names.value(type));
        connect(action, &QAction::triggered, this, &COglViewer::SlotPlotterSplit);
        analysisActions.append(action);
    }
    // Refreshed at each opening, so the entry follows the time count the simulation has at that
    // moment.
    connect(menu, &QMenu::aboutToShow, this, &COglViewer::SlotUpdateTimeHistoryEnabled);
    button->setMenu(menu);
    return menu;
}

// Direct connections run the receiver inside the emit, so a change has been handed on when the
// emit returns. Most links join a signal to a signal and need no slot here; camera changes and
// activation pass through slots that add the view index.
void COglViewer::ConnectDrawer()
{
    connect(m_pDrawer, &COpenGLDrawer::SignalCameraChange, this, &COglViewer::SlotCameraChangeOut,
            Qt::DirectConnection);
    // Incoming changes go to the drawer without a look at the link flag, which filters the
    // outgoing direction only.
    connect(this, &COglViewer::SignalCameraChangeIn, m_pDrawer, &COpenGLDrawer::SlotCameraChange,
            Qt::DirectConnection);
    connect(m_pDrawer, &COpenGLDrawer::SignalActivated, this, &COglViewer::SlotActivated, Qt::DirectConnection);
    connect(m_pDrawer, &COpenGLDrawer::SignalMode, this, &COglViewer::SignalModeOut, Qt::DirectConnection);
    connect(this, &COglViewer::SignalModeIn, m_pDrawer, &COpenGLDrawer::SlotMode, Qt::DirectConnection);
    connect(m_pDrawer, &COpenGLDrawer::SignalPopupMenu, this, &COglViewer::SignalPopupMenu, Qt::DirectConnection);
    connect(m_pDrawer, &COpenGLDrawer::SignalPointSelected, this, &COglViewer::SignalPointSelected,
            Qt::DirectConnection);
}

// Searches the pane's own children only, so an action of the same name deeper in the tree is not
// picked up. Gives null when there is none.
QAction *COglViewer::FindAction(const QString &name) const
{
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

// Gives null for a type outside the list. An orientation other than horizontal reads the vertical
// list.
QAction *COglViewer::GetAnalysisAction(Qt::Orientation orientation, int type) const
{
    const QList<QAction *> &actions =
        orientation == Qt::Horizontal ? m_HorizontalAnalysisActions : m_VerticalAnalysisActions;
    return actions.value(type, nullptr);
}

// Brings headline colour, frame line, marker and drawer flag in step with m_bActive. Code that
// changes the flag has to call this, or the parts disagree.
void COglViewer::ApplyActiveLook()
{
    m_pHeadlineFrame->setStyleSheet(m_bActive ? kActiveStyle : kInactiveStyle);
    m_pFrame->setLineWidth(m_bActive ? kActiveFrameWidth : 0);
    m_pActiveWindowMarker->setVisible(m_bActive);
    m_pDrawer->m_bActive = m_bActive;
}

// The id is held twice, here for the simulation lookup and in the drawer, and both have to change
// together.
void COglViewer::SetViewId(qint64 id)
{
    m_nViewId = id;
    m_pDrawer->m_nViewId = id;
}

void COglViewer::SetPaneNumber(qint64 number)
{
    m_nPaneNumber = number;
    m_pViewName->setText(QString::number(number));
}

void COglViewer::SetActive(bool active)
{
    m_bActive = active;
    ApplyActiveLook();
}

SViewCamera COglViewer::GetCamera() const
{
    return m_pDrawer->GetCamera();
}

void COglViewer::SetCamera(const SViewCamera &camera, int fitMode)
{
    m_pDrawer->SetCamera(camera, fitMode);
}

// Packs the camera and the rotation point into one byte array, the form RestoreViewState takes
// back.
QByteArray COglViewer::SaveViewState() const
{
    return SViewCamera::WriteViewState(m_pDrawer->GetCamera(), m_pDrawer->m_RotationPoint);
}

// Reads into locals first, so a state that is not complete leaves the camera and rotation point as
// they were.
bool COglViewer::RestoreViewState(const QByteArray &state)
{
    SViewCamera camera;
    DVector3D rotationPoint;
    if (!SViewCamera::ReadCompleteViewState(state, camera, rotationPoint))
        return false;
    m_pDrawer->SetCamera(camera, -1);
    m_pDrawer->SetRotationPoint(rotationPoint);
    return true;
}

// Writes the two keys CameraFromJson reads: an object for the camera and an array of x, y and z
// for the rotation point.
QJsonObject COglViewer::CameraToJson() const
{
    QJsonObject json;
    json.insert("camera", m_pDrawer->GetCamera().ToJson());
    const DVector3D &point = m_pDrawer->m_RotationPoint;
    json.insert("rotationPoint", QJsonArray{point.x, point.y, point.z});
    return json;
}

// The two parts are independent: a refused camera does not stop a good rotation point from being
// applied, and the other way round. False therefore means that at least one given part was
// refused, not that nothing changed. A missing key is no error, so an empty object returns true
// and changes nothing.
bool COglViewer::CameraFromJson(const QJsonObject &json, int fitMode)
{
    bool accepted = true;
    if (json.contains("camera")) {
        QJsonObject given = json.value("camera").toObject();
        // A camera given by its view alone keeps the projection and the
        // rectangle of the view's own.
        if (!given.contains("projectionMatrix") && !given.contains("rect")) {
            // Filled in only when both keys are missing. A camera that brings one of them is
            // passed on as given, and FromCompleteJson decides on it.
            const QJsonObject own = m_pDrawer->GetCamera().ToJson();
            given.insert("projectionMatrix", own.value("projectionMatrix"));
            given.insert("rect", own.value("rect"));
        }
        SViewCamera camera;
        if (SViewCamera::FromCompleteJson(given, camera))
            m_pDrawer->SetCamera(camera, fitMode);
        else
            accepted = false;
    }
    if (json.contains("rotationPoint")) {
        const QJsonArray array = json.value("rotationPoint").toArray();
        // Needs three finite numbers at the front: [1, 2] and [1, 2, "3"] are refused, while [1,
        // 2, 3, 4] is taken with its fourth entry ignored.
        bool complete = array.size() >= 3;
        for (int n = 0; complete && n < 3; ++n)
            complete = array.at(n).isDouble() && std::isfinite(array.at(n).toDouble());
        if (complete)
            m_pDrawer->SetRotationPoint(DVector3D{array.at(0).toDouble(), array.at(1).toDouble(),
                                                  array.at(2).toDouble()});
        else
            accepted = false;
    }
    return accepted;
}

void COglViewer::SlotCameraChangeOut(CameraOperator_e eCameraOperator, SCameraOperator sOperator)
{
    // An unlinked pane keeps its camera changes to itself. The view index tells receivers which
    // pane the change came from.
    if (m_bLinked)
        emit SignalCameraChangeOut(m_nViewIndex, eCameraOperator, sOperator);
}

void COglViewer::SlotActivated()
{
    emit SignalActivated(m_nViewIndex);
}

void COglViewer::SlotPlotterSplit()
{
    // sender() is meaningful only while a signal is being delivered, so this slot cannot be called
    // directly.
    auto *action = qobject_cast<QAction *>(sender());
    int type = m_HorizontalAnalysisActions.indexOf(action);
    Qt::Orientation orientation = Qt::Horizontal;
    // The list that holds the action gives the orientation, and the position in it the type. The
    // third vertical action is not found in the horizontal list (-1), then found at 2, and goes
    // out as Qt::Vertical with type 2.
    if (type < 0) {
        type = m_VerticalAnalysisActions.indexOf(action);
        orientation = Qt::Vertical;
    }
    emit SignalSplit(m_nViewIndex, orientation, ViewSplitPlotter, type);
}

void COglViewer::SlotUpdateTimeHistoryEnabled()
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(m_nViewId);
    // A time history needs more than one time step; a view without a simulation disables the entry
    // as well.
    const bool enabled = simulation && simulation->GetTimeCount() > 1;
    const int timeHistory = 6;
    // Both orientations are updated whichever menu is opening. The constructor has filled both
    // lists by then, so the entries exist.
    for (QAction *action :
         {m_HorizontalAnalysisActions.value(timeHistory), m_VerticalAnalysisActions.value(timeHistory)})
        action->setEnabled(enabled);
}

void COglViewer::on_m_pCloseViewB_clicked()
{
    emit SignalClose(m_nViewIndex);
}

void COglViewer::on_m_pExpandViewB_clicked()
{
    // Flipped before the emit, so the signal carries the new state. The icon shows what the next
    // click will do: collapse while the pane is expanded.
    m_bExpanded = !m_bExpanded;
    m_pExpandViewB->setIcon(ThemedIcon(m_bExpanded ? ":/Icons/collapsewindow.ico" : ":/Icons/expandwindow.ico"));
    emit SignalExpand(m_nViewIndex, m_bExpanded);
}

void COglViewer::on_m_pLinkViewB_clicked()
{
    // No signal goes out; the new state takes effect at the next camera change, when
    // SlotCameraChangeOut reads it. Unlike the expand button, the icon shows the present state.
    m_bLinked = !m_bLinked;
    m_pLinkViewB->setIcon(QIcon(m_bLinked ? ":/Icons/link.ico" : ":/Icons/unlink.ico"));
}

// This and the five slots below are connected by name through BuildForm. They send type 0 as a
// filler; since 0 is also a valid analysis type, a receiver has to look at the split kind first.
void COglViewer::on_actionHEmpty_triggered()
{
    emit SignalSplit(m_nViewIndex, Qt::Horizontal, ViewSplitEmpty, 0);
}

void COglViewer::on_actionVEmpty_triggered()
{
    emit SignalSplit(m_nViewIndex, Qt::Vertical, ViewSplitEmpty, 0);
}

void COglViewer::on_actionHInstance_triggered()
{
    emit SignalSplit(m_nViewIndex, Qt::Horizontal, ViewSplitInstance, 0);
}

void COglViewer::on_actionVInstance_triggered()
{
    emit SignalSplit(m_nViewIndex, Qt::Vertical, ViewSplitInstance, 0);
}

// Copy, instance and empty splits differ here only in the kind they send; what the new pane holds
// is left to the receiver.
void COglViewer::on_actionHCopy_triggered()
{
    emit SignalSplit(m_nViewIndex, Qt::Horizontal, ViewSplitCopy, 0);
}

void COglViewer::on_actionVCopy_triggered()
{
    emit SignalSplit(m_nViewIndex, Qt::Vertical, ViewSplitCopy, 0);
}
