/*
 * Shows one analysis item's widget in a pane, with a headline of buttons lying over it.
 * m_nAnalyzeItemId holds the item, -1 for none, and m_pShownWidget the widget placed for it. A
 * change of item follows a fixed order: let go of the old widget, set the id, call ShowItemWidget,
 * then update the swap button. Splitting, expanding and closing are only announced by signals
 * carrying m_nViewIndex; the pane doesn't rearrange its neighbours itself. Renames and deletions
 * arrive as signals of the item manager.
 */
#include "analysis/CAnalyzeItemViewer.h"
#include "analysis/CMdiSubWindow.h"

#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/items/CAnalyzeItemWidget.h"
#include "analysis/framework/items/SAnalyzeItemDragRecord.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "foundation/NameLists.h"
#include "foundation/ThemedIcon.h"
#include "view/panes/CHeadlineWidthKeeper.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QSpacerItem>
#include <QToolButton>

namespace
{
const char kHeadlineStyle[] =
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #dddddd, stop: 1 #ededed);";
const char kMenuStyle[] =
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #dddddd, stop: 1 #8aafee);";
const int kItemTypeCount = 8;
// Position of this type's action in both m_HorizontalActions and m_VerticalActions, as
// BuildSplitMenu fills them in type order.
const int kTimeHistoryType = 6;

// Button has to be named at the call, since it occurs only in the return type. The split buttons
// use QToolButton because they carry a popup menu; the others are QPushButton.
template <typename Button>
Button *HeadlineButton(QWidget *parent, const char *name, const char *icon, const QString &toolTip,
                       const QString &statusTip)
{
    auto *button = new Button(parent);
    button->setObjectName(name);
    button->setFixedSize(24, 24);
    button->setIcon(ThemedIcon(icon));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(toolTip);
    button->setStatusTip(statusTip);
    return button;
}

CAnalyzeItem *FindItem(qint64 id)
{
    return CAnalyzeItemManager::Instance()->FindAnalyzeItem(id);
}
} // namespace

CAnalyzeItemViewer::CAnalyzeItemViewer(qint64 viewId, qint64 viewIndex, qint64 itemType, QWidget *parent)
    : IAnalyzeItemViewer(viewId, viewIndex)
{
    setParent(parent);
    BuildForm();
    CPreferences::Instance().ApplyFontIncrease(this, false);
    // With Ignored the size hint doesn't count, so a large chart or table can't force the pane to
    // stay wide or tall.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    new CHeadlineWidthKeeper(this, m_pHeadlineFrame);
    CAnalyzeItem *created = itemType >= 0 ? CAnalyzeItemManager::Instance()->CreateAnalyzeItem(int(itemType))
                                          : nullptr;
    // Must be set before the title, the swap button and ShowItemWidget below, which all look the
    // item up by this id.
    m_nAnalyzeItemId = created ? created->GetId() : -1;

    m_pViewName->setText(Title());
    m_pHeadlineFrame->setStyleSheet(kHeadlineStyle);
    // Shares cell 0,0 with the item's widget, so the two overlap. The alignment keeps the headline
    // at its own size in the top left corner instead of stretching it over the cell.
    m_pFrameGridLayout->addWidget(m_pHeadlineFrame, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    m_pHorizontalMenu = BuildSplitMenu(m_pSplitHB, Qt::Horizontal, m_HorizontalActions);
    m_pVerticalMenu = BuildSplitMenu(m_pSplitVB, Qt::Vertical, m_VerticalActions);
    const CAnalyzeItem *shown = FindItem(m_nAnalyzeItemId);
    m_pSwapB->setVisible(shown && shown->LinkedItemId() != -1);
    ShowItemWidget();

    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    connect(items, &CAnalyzeItemManager::SignalAnalyzeItemNameChanged, this,
            &CAnalyzeItemViewer::SlotAnalyzeItemNameChanged);
    connect(items, &CAnalyzeItemManager::SignalAnalyzeItemDeleted, this, &CAnalyzeItemViewer::SlotAnalyzeItemDeleted);
    setAcceptDrops(true);
    // Emitted last, so that whoever reacts finds the item already shown and the pane connected to
    // the manager.
    if (created)
        emit created->SignalItemActivated(created->GetId());
}

CAnalyzeItemViewer::~CAnalyzeItemViewer()
{
    // Without this the base destructor would delete the item's widget as a child of the frame.
    DetachWidget();
    m_nAnalyzeItemId = -1;
}

void CAnalyzeItemViewer::BuildForm()
{
    setObjectName("CAnalyzeItemViewer");
    setWindowTitle("Form");
    resize(779, 572);
    auto *layout = new QGridLayout(this);
    layout->setObjectName("m_pGridLayout");
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName("m_pFrame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(0);
    layout->addWidget(frame, 0, 0);
    m_pFrameGridLayout = new QGridLayout(frame);
    m_pFrameGridLayout->setObjectName("m_pFrameGridLayout");
    m_pFrameGridLayout->setSpacing(0);
    m_pFrameGridLayout->setContentsMargins(0, 0, 0, 0);
    m_pHeadlineFrame = new QFrame(frame);
    m_pHeadlineFrame->setObjectName("m_pHeadlineFrame");
    // 16777215 is Qt's largest widget size, so the width has no limit while the height stops at
    // 34.
    m_pHeadlineFrame->setMaximumSize(16777215, 34);
    m_pHeadlineFrame->setFrameShape(QFrame::NoFrame);
    m_pHeadlineFrame->setFrameShadow(QFrame::Raised);

    auto *headline = new QGridLayout(m_pHeadlineFrame);
    headline->setObjectName("gridLayout");
    headline->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    m_pViewName = new QLabel("1", m_pHeadlineFrame);
    m_pViewName->setObjectName("m_pViewName");
    // An item name that contains markup, such as <b>, is shown as typed instead of being
    // formatted.
    m_pViewName->setTextFormat(Qt::PlainText);
    // The headline has a fixed light background, so the text colours are fixed too; a palette with
    // light text would be hard to read on it.
    QPalette palette = m_pViewName->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    m_pViewName->setPalette(palette);
    headline->addWidget(m_pViewName, 0, 1);
    headline->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 3);
    m_pSplitVB = HeadlineButton<QToolButton>(m_pHeadlineFrame, "m_pSplitVB", ":/Icons/horizontal.ico",
                                             "Split vertically", "Split window vertically");
    m_pSplitHB = HeadlineButton<QToolButton>(m_pHeadlineFrame, "m_pSplitHB", ":/Icons/vertical.ico",
                                             "Split horizontally", "Split window horizontally");
    for (QToolButton *button : {m_pSplitVB, m_pSplitHB}) {
        // The buttons have no action of their own, so a press opens the menu at once. The style
        // below removes the arrow that would otherwise take room from the icon.
        button->setPopupMode(QToolButton::InstantPopup);
        button->setStyleSheet("QToolButton::menu-indicator { image: none; }");
    }
    m_pExpandViewB = HeadlineButton<QPushButton>(m_pHeadlineFrame, "m_pExpandViewB", ":/Icons/expandwindow.ico",
                                                 "Maximize", "Maximze window");
    m_pSwapB = HeadlineButton<QPushButton>(m_pHeadlineFrame, "m_pSwapB", ":/Icons/swapwindow.png",
                                           "Switch between plot and table view", "Swap");
    m_pExportB = HeadlineButton<QPushButton>(m_pHeadlineFrame, "m_pExportB", ":/Icons/exportanalyze.png",
                                             "Export data to file", "Export");
    m_pCloseViewB = HeadlineButton<QPushButton>(m_pHeadlineFrame, "m_pCloseViewB", ":/Icons/close.ico", "Close",
                                                "Close window");
    headline->addWidget(m_pSplitVB, 0, 4);
    headline->addWidget(m_pSplitHB, 0, 6);
    headline->addWidget(m_pExpandViewB, 0, 7);
    headline->addWidget(m_pSwapB, 0, 8);
    headline->addWidget(m_pExportB, 0, 9);
    headline->addWidget(m_pCloseViewB, 0, 10);
    connect(m_pExpandViewB, &QPushButton::clicked, this, &CAnalyzeItemViewer::ToggleExpanded);
    connect(m_pSwapB, &QPushButton::clicked, this, &CAnalyzeItemViewer::SwapView);
    connect(m_pExportB, &QPushButton::clicked, this, &CAnalyzeItemViewer::ExportData);
    connect(m_pCloseViewB, &QPushButton::clicked, this, &CAnalyzeItemViewer::CloseView);
}

// Builds the popup of one split button and appends one action per item type to the given list. The
// list is what later tells SlotPlotterSplit both the orientation and the type, so it must hold
// nothing else and stay in type order.
QMenu *CAnalyzeItemViewer::BuildSplitMenu(QToolButton *button, Qt::Orientation orientation,
                                          QList<QAction *> &actions)
{
    auto *menu = new QMenu(button);
    menu->setStyleSheet(kMenuStyle);
    auto *empty = new QAction("Empty", this);
    empty->setObjectName(orientation == Qt::Horizontal ? "actionHEmpty" : "actionVEmpty");
    // The lambda captures the pane, not the index, so m_nViewIndex is read when the action is
    // triggered. Passing this as context ends the connection with the pane.
    connect(empty, &QAction::triggered, this,
            [this, orientation] { emit SignalSplit(m_nViewIndex, orientation, ViewSplitEmpty, 0); });
    menu->addAction(empty);
    QMenu *analyze = menu->addMenu("Analyze");
    analyze->setStyleSheet(kMenuStyle);
    QMenu *table = analyze->addMenu(QIcon(":/Icons/table.png"), AnalyzeViewNames().value(0));
    QMenu *plot = analyze->addMenu(QIcon(":/Icons/scatter.png"), AnalyzeViewNames().value(1));
    table->setStyleSheet(kMenuStyle);
    plot->setStyleSheet(kMenuStyle);
    for (int type = 0; type < kItemTypeCount; ++type) {
        const int group = AnalyzeItemTypeGroup(type);
        // Group 0 goes to the table submenu, group 1 to the plot submenu, and a type of any other
        // group directly into Analyze.
        QMenu *submenu = group == 0 ? table : group == 1 ? plot : analyze;
        QAction *action = submenu->addAction(AnalyzeItemTypeIcon(type), AnalyzeItemTypeNames().value(type));
        connect(action, &QAction::triggered, this, &CAnalyzeItemViewer::SlotPlotterSplit);
        actions.append(action);
    }
    connect(menu, &QMenu::aboutToShow, this, &CAnalyzeItemViewer::SlotUpdateTimeHistoryEnabled);
    button->setMenu(menu);
    return menu;
}

QMenu *CAnalyzeItemViewer::SplitMenu(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_pHorizontalMenu : m_pVerticalMenu;
}

QWidget *CAnalyzeItemViewer::GetItemWidget() const
{
    // A QPointer, so the result is null rather than dangling once the widget has been destroyed
    // elsewhere.
    return m_pShownWidget;
}

// The fallback text covers both an empty pane, whose id is -1, and an id the manager no longer
// knows.
QString CAnalyzeItemViewer::Title() const
{
    const CAnalyzeItem *item = FindItem(m_nAnalyzeItemId);
    return item ? item->DisplayName() : QString("Not Data");
}

// Gives the widget back without destroying it. The parent tells who holds it: adding a widget to a
// layout reparents it to that layout's frame, so a widget since shown in another pane has a
// different parent and is only forgotten here. The margins are cleared because ShowItemWidget had
// set them for this pane's headline.
void CAnalyzeItemViewer::DetachWidget()
{
    // A widget another pane took over is left where it is.
    if (m_pShownWidget && m_pShownWidget->parentWidget() == m_pFrameGridLayout->parentWidget()) {
        m_pShownWidget->setContentsMargins(0, 0, 0, 0);
        m_pFrameGridLayout->removeWidget(m_pShownWidget);
        m_pShownWidget->setParent(nullptr);
    }
    m_pShownWidget = nullptr;
}

void CAnalyzeItemViewer::UpdateSwapEnabled()
{
    const CAnalyzeItem *item = FindItem(m_nAnalyzeItemId);
    m_pSwapB->setEnabled(m_nAnalyzeItemId != -1 && item && item->LinkedItemId() != -1);
}

// Places the widget of the current item in the pane. The title is refreshed even when there is no
// widget, which is how an emptied pane gets its fallback text. Callers that change the item must
// set m_nAnalyzeItemId first.
void CAnalyzeItemViewer::ShowItemWidget()
{
    CAnalyzeItem *item = FindItem(m_nAnalyzeItemId);
    CAnalyzeItemWidget *widget = item ? item->Widget(0) : nullptr;
    m_pViewName->setText(Title());
    if (!widget)
        return;
    // A different widget has to leave the cell first, or both would lie in it. If it is the same
    // widget, it simply stays.
    if (m_pShownWidget && m_pShownWidget != widget)
        DetachWidget();
    item->RefreshWidgetOnce(0);
    // Every data source is reported to the widget on each showing, not just on the first one.
    for (qint64 i = 0; i < item->DataSourceCount(); ++i)
        widget->SampleDataChanged(i);
    m_pShownWidget = widget;
    // The widget's own top (a chart's title, a table's header) starts below
    // the headline that lies over the pane.
    widget->setContentsMargins(0, m_pHeadlineFrame->sizeHint().height(), 0, 0);
    // Also takes the widget away from another pane that shows the same item, since the layout
    // reparents it to this frame.
    m_pFrameGridLayout->addWidget(widget, 0, 0);
    // Needed because setParent(nullptr) in DetachWidget hides a widget, and it stays hidden after
    // getting a new parent.
    widget->show();
    // A newly added child lies on top of its siblings and would cover the headline and its
    // buttons.
    m_pHeadlineFrame->raise();
}

// Switches the pane to another item; the current id changes nothing. Without detach the old widget
// stays where it is and only the pointer is dropped. Without show the title and the content wait
// for a later ShowItemWidget call, while the swap button is already updated.
void CAnalyzeItemViewer::SetAnalyzeItem(qint64 itemId, bool detach, bool show)
{
    if (itemId == m_nAnalyzeItemId)
        return;
    if (detach)
        DetachWidget();
    else
        m_pShownWidget = nullptr;
    m_nAnalyzeItemId = itemId;
    if (show)
        ShowItemWidget();
    UpdateSwapEnabled();
}

void CAnalyzeItemViewer::SlotPlotterSplit()
{
    auto *action = qobject_cast<QAction *>(sender());
    // Only one list holds the action, so the search gives orientation and type together. For the
    // fourth action of the vertical menu the first search gives -1 and the second 3, and the
    // signal carries Qt::Vertical and type 3.
    const int horizontal = m_HorizontalActions.indexOf(action);
    const int type = horizontal >= 0 ? horizontal : m_VerticalActions.indexOf(action);
    emit SignalSplit(m_nViewIndex, horizontal >= 0 ? Qt::Horizontal : Qt::Vertical, ViewSplitPlotter, type);
}

void CAnalyzeItemViewer::SlotAnalyzeItemNameChanged(qint64 nId)
{
    if (nId == m_nAnalyzeItemId)
        m_pViewName->setText(Title());
}

void CAnalyzeItemViewer::SlotAnalyzeItemDeleted(qint64 nId)
{
    // An empty pane has the id -1 itself, so a deletion reported for -1 would match without the
    // first test.
    if (nId == -1 || nId != m_nAnalyzeItemId)
        return;
    DetachWidget();
    m_nAnalyzeItemId = -1;
    // With the id at -1 no item is found, so this call only resets the title.
    ShowItemWidget();
    m_pSwapB->setEnabled(false);
}

void CAnalyzeItemViewer::SlotUpdateTimeHistoryEnabled()
{
    // Asks for the simulation of this pane's own view, whereas the analysis window uses the active
    // simulation.
    const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(m_nViewId);
    const bool enabled = simulation && simulation->GetTimeCount() > 1;
    for (const QList<QAction *> *actions : {&m_HorizontalActions, &m_VerticalActions})
        if (QAction *action = actions->value(kTimeHistoryType))
            action->setEnabled(enabled);
}

void CAnalyzeItemViewer::ToggleExpanded()
{
    // Flipped first, because the icon and the signal both have to carry the new state.
    m_bExpanded = !m_bExpanded;
    m_pExpandViewB->setIcon(ThemedIcon(m_bExpanded ? ":/Icons/collapsewindow.ico" : ":/Icons/expandwindow.ico"));
    emit SignalExpand(m_nViewIndex, m_bExpanded);
}

void CAnalyzeItemViewer::CloseView()
{
    // May be another item than the one shown: for a work table the question is about its linked
    // item. A negative result means that nothing is to be deleted.
    const qint64 doomed = CMdiSubWindow::AskItemToDelete(this, m_nAnalyzeItemId);
    if (doomed >= 0) {
        // The widget leaves the pane before its item is deleted, so the deletion doesn't work on a
        // widget still in this layout.
        DetachWidget();
        CAnalyzeItemManager::Instance()->DeleteAnalyzeItem(doomed);
    }
    // The pane closes whatever the answer was; after a No the item lives on without it. Nothing
    // follows the signal, so the receiver is free to dispose of the pane.
    emit SignalClose(m_nViewIndex);
}

void CAnalyzeItemViewer::SwapView()
{
    const CAnalyzeItem *item = FindItem(m_nAnalyzeItemId);
    const qint64 linked = item ? item->LinkedItemId() : -1;
    // Without a link, or with an item linked to itself, there is nothing to swap to and the pane
    // stays as it is.
    if (linked == -1 || linked == m_nAnalyzeItemId)
        return;
    DetachWidget();
    m_nAnalyzeItemId = linked;
    ShowItemWidget();
    UpdateSwapEnabled();
}

void CAnalyzeItemViewer::ExportData()
{
    const CAnalyzeItem *item = FindItem(m_nAnalyzeItemId);
    const QString text = item ? item->ExportData() : QString();
    // Checked before the file dialog, so the user isn't asked for a path when there is nothing to
    // write.
    if (text.isEmpty())
        return;
    IPromptService &prompts = IPromptService::Instance();
    const QString path = prompts.GetSaveFileName(nullptr, "Export Data", QString(), "Export analyze data (*.*)");
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    // Unbuffered, so that a short write shows at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        prompts.Critical(nullptr, "Export Data", "Failed to open the selected file for writing");
        return;
    }
    const QByteArray bytes = text.toUtf8();
    // The count is compared in UTF-8 bytes, not characters: a single é makes two bytes. The tests
    // run in order, so commit, which puts the new file in place of the old one, is reached only
    // after a full write without error.
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError || !file.commit()) {
        file.cancelWriting();
        prompts.Critical(nullptr, "Export Data", "Failed to write the selected file");
    }
}

void CAnalyzeItemViewer::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit SignalActivated(m_nViewIndex);
    QWidget::mouseDoubleClickEvent(event);
}

// Virtual, so that a subclass can supply the source of a drag itself.
const QObject *CAnalyzeItemViewer::DropSource(const QDropEvent *event) const
{
    return event->source();
}

void CAnalyzeItemViewer::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DropSource(event))
        return;
    SAnalyzeItemDragRecord record;
    if (SAnalyzeItemDragRecord::Read(event->mimeData(), record)) {
        // A record with several items is refused outright, since the pane can show just one. It
        // isn't offered to the shown item as other data either.
        if (record.itemIds.size() == 1)
            event->acceptProposedAction();
        return;
    }
    const CAnalyzeItem *item = FindItem(m_nAnalyzeItemId);
    if (item && item->CanDropMimeData(event->mimeData()))
        event->acceptProposedAction();
}

void CAnalyzeItemViewer::dropEvent(QDropEvent *event)
{
    if (!DropSource(event)) {
        event->ignore();
        return;
    }
    SAnalyzeItemDragRecord record;
    if (SAnalyzeItemDragRecord::Read(event->mimeData(), record)) {
        if (record.itemIds.size() != 1)
            return;
        const qint64 id = record.itemIds.first();
        // Dropping the item already shown skips the exchange, but the drop is still accepted and
        // announced below.
        if (id != m_nAnalyzeItemId) {
            // If the dropped item is shown in another pane, ShowItemWidget moves its widget here.
            // That pane's own DetachWidget later sees the foreign parent and leaves the widget
            // alone.
            DetachWidget();
            m_nAnalyzeItemId = id;
            ShowItemWidget();
            UpdateSwapEnabled();
        }
        event->acceptProposedAction();
        emit SignalAnalyzeItemLoaded(m_nViewIndex, id);
        return;
    }
    if (CAnalyzeItem *item = FindItem(m_nAnalyzeItemId)) {
        item->DropMimeData(event->mimeData());
        event->acceptProposedAction();
    }
}

namespace
{
IAnalyzeItemViewer *MakeAnalyzeItemViewer(qint64 viewId, qint64 viewIndex, qint64 itemType)
{
    // Made without a parent, so the caller has to place the pane and take charge of its lifetime.
    return new CAnalyzeItemViewer(viewId, viewIndex, itemType);
}

const IAnalyzeItemViewer::Installation kInstallation(&MakeAnalyzeItemViewer);
} // namespace
