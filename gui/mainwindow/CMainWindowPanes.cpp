// The window's registry of viewer panes: lookups, camera commands and the
// splitter tree that the panes split, close and expand in.
#include "gui/mainwindow/CMainWindow.h"

#include "foundation/IPromptService.h"
#include "foundation/NameLists.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/docks/IAnalyzeItemPropertyDock.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"
#include "gui/mainwindow/AlignAxis.h"
#include "gui/mainwindow/CPaneRoom.h"
#include "gui/mainwindow/CPaneSceneWidths.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QSplitter>
#include <QtDebug>

#include <algorithm>
#include <memory>

// Manages the viewer panes and the splitter tree that holds them. A splitter in the tree holds
// either one pane or two further splitters: a split turns a leaf into a pair, and a close folds
// the remaining half into the parent. Both kinds of pane share one run of view indices without
// gaps, so a close renumbers the later ones. Panes can share a view id as instances of one view,
// which ends with its last pane. An expanded pane sits in the grid in place of the tree, and
// splitting is refused meanwhile.
COglViewer *CMainWindow::FindViewerByIndex(qint64 viewIndex) const
{
    for (COglViewer *viewer : m_oglViewerList) {
        if (viewer->m_nViewIndex == viewIndex)
            return viewer;
    }
    return nullptr;
}

IAnalyzeItemViewer *CMainWindow::FindAnalysisViewerByIndex(qint64 viewIndex) const
{
    for (IAnalyzeItemViewer *viewer : m_analyzeViewerList) {
        if (viewer->m_nViewIndex == viewIndex)
            return viewer;
    }
    return nullptr;
}

COglViewer *CMainWindow::FindViewerByViewId(qint64 viewId) const
{
    for (COglViewer *viewer : m_oglViewerList) {
        if (viewer->m_nViewId == viewId)
            return viewer;
    }
    return nullptr;
}

// 0 stands for an expanded simulation pane, 1 for an expanded analysis pane and 2 for none.
// SlotViewerSplit goes ahead only on 2.
int CMainWindow::GetExpandedPaneKind() const
{
    for (const COglViewer *viewer : m_oglViewerList) {
        if (viewer->m_bExpanded)
            return 0;
    }
    for (const IAnalyzeItemViewer *viewer : m_analyzeViewerList) {
        if (viewer->m_bExpanded)
            return 1;
    }
    return 2;
}

// An unlinked pane is its own sole target, while a linked one brings in the other linked panes.
// With A and C linked and B not, a command on A reaches A and C, and one on B reaches B. Without a
// viewer the list is empty and the command reaches nobody.
QList<COglViewer *> CMainWindow::GetCameraTargets(COglViewer *viewer) const
{
    if (!viewer)
        return {};
    if (!viewer->m_bLinked)
        return {viewer};
    QList<COglViewer *> targets;
    for (COglViewer *candidate : m_oglViewerList) {
        if (candidate->m_bLinked)
            targets.append(candidate);
    }
    return targets;
}

void CMainWindow::SendCameraOperation(CameraOperator_e kind, const SCameraOperator &record)
{
    for (COglViewer *viewer : GetCameraTargets(GetActiveViewer()))
        emit viewer->SignalCameraChangeIn(kind, record);
}

void CMainWindow::AlignActiveView(int axis, int sign)
{
    SCameraOperator record;
    record.Reset();
    AlignAxis(record.viewMatrix, axis, sign);
    SendCameraOperation(CameraOperatorSetViewMatrix, record);
    // The window and depth range of the former direction would not hold the
    // model seen along the new one.
    SendCameraOperation(CameraOperatorZoomToFit, record);
}

void CMainWindow::RotateActiveView(int sign)
{
    const COglViewer *viewer = GetActiveViewer();
    if (!viewer)
        return;
    if (sign != 1 && sign != -1) {
        qWarning("Invalid rotation direction. Must be +1 or -1.");
        return;
    }
    QMatrix4x4 matrix = viewer->GetCamera().viewMatrix;
    // Row 2 of the view matrix is the viewing axis in model coordinates. Turning about it rolls
    // the picture in the plane of the screen and keeps the direction of view. For an identity
    // matrix the row is (0, 0, 1), and +90 degrees brings the model's x axis to where y was.
    const QVector4D row = matrix.row(2);
    matrix.rotate(float(sign) * 90.0f, QVector3D(row.x(), row.y(), row.z()));
    qDebug() << matrix;
    m_CameraOperator.viewMatrix = matrix;
    SendCameraOperation(CameraOperatorSetViewMatrix, m_CameraOperator);
}

void CMainWindow::SlotResetView()
{
    AlignActiveView(2, +1);
}

// The preference is set first, so the repaints that update() schedules find the new mode.
void CMainWindow::SetRotationAxisVisibility(int mode)
{
    CPreferences &preferences = CPreferences::Instance();
    preferences.SetRotationAxisVisibility(mode);
    for (COglViewer *viewer : QList<COglViewer *>(m_oglViewerList)) {
        if (viewer->m_pDrawer)
            viewer->m_pDrawer->update();
    }
}

// Finds the splitter that holds the widget directly: for a pane its leaf, for a leaf the splitter
// above it. Null means the widget is not in this tree, as with a pane that is expanded.
QSplitter *CMainWindow::FindSplitterOf(QSplitter *splitter, QWidget *widget)
{
    if (!splitter || !widget)
        return nullptr;
    if (splitter->indexOf(widget) >= 0)
        return splitter;
    if (splitter->count() == 1)
        return nullptr;
    for (int i = 0; i < splitter->count(); ++i) {
        if (QSplitter *found = FindSplitterOf(qobject_cast<QSplitter *>(splitter->widget(i)), widget))
            return found;
    }
    return nullptr;
}

// Lists the panes with the first half before the second. A splitter that has neither one child nor
// two adds nothing.
QList<QWidget *> CMainWindow::CollectLeafWidgets(QSplitter *splitter)
{
    if (!splitter)
        return {};
    if (splitter->count() == 1)
        return {splitter->widget(0)};
    if (splitter->count() != 2)
        return {};
    return CollectLeafWidgets(qobject_cast<QSplitter *>(splitter->widget(0))) +
           CollectLeafWidgets(qobject_cast<QSplitter *>(splitter->widget(1)));
}

// Takes the tree apart from the bottom up and leaves the given splitter itself, now empty. A leaf
// is deleted together with a pane still inside it, so panes that are to be kept must be moved out
// beforehand.
void CMainWindow::DismantleSplitterTree(QSplitter *splitter)
{
    if (!splitter || splitter->count() != 2)
        return;
    // Both children are fetched first, because detaching one shifts the index of the other.
    QWidget *first = splitter->widget(0);
    QWidget *second = splitter->widget(1);
    DismantleSplitterTree(qobject_cast<QSplitter *>(first));
    DismantleSplitterTree(qobject_cast<QSplitter *>(second));
    for (QWidget *child : {first, second}) {
        child->setParent(nullptr);
        child->deleteLater();
    }
}

QSplitter *CMainWindow::FindOuterSplitter(QSplitter *splitter) const
{
    return splitter == m_pViewSplitter ? nullptr : FindSplitterOf(m_pViewSplitter, splitter);
}

QSplitter *CMainWindow::NewSplitter()
{
    auto *splitter = new QSplitter();
    // A pane is never squeezed below its headline, nor hidden by a drag.
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(int(CPreferences::Instance().Get(PreferenceKey::SplitterWidth)));
    // With opaque resizing off, the panes are laid out anew when the handle is released and not at
    // each move of the mouse.
    splitter->setOpaqueResize(false);
    return splitter;
}

// Connecting the same viewer twice would run each slot twice per signal, so this goes once with
// its making and once with its closing. The disconnect drops every link from the viewer to this
// window without naming them.
void CMainWindow::ConnectAnalysisViewer(IAnalyzeItemViewer *viewer, bool connectIt)
{
    if (!connectIt) {
        disconnect(viewer, nullptr, this, nullptr);
        return;
    }
    connect(viewer, &IAnalyzeItemViewer::SignalActivated, this, qOverload<qint64>(&CMainWindow::SlotViewerActivated));
    connect(viewer, &IAnalyzeItemViewer::SignalSplit, this, &CMainWindow::SlotViewerSplit);
    connect(viewer, &IAnalyzeItemViewer::SignalClose, this, &CMainWindow::SlotViewerClose);
    connect(viewer, &IAnalyzeItemViewer::SignalExpand, this, &CMainWindow::SlotViewerExpand);
    connect(viewer, &IAnalyzeItemViewer::SignalAnalyzeItemLoaded, this, &CMainWindow::SlotAnalyzeItemLoaded);
}

void CMainWindow::SlotViewerActivated(qint64 viewIndex)
{
    SlotViewerActivated(viewIndex, false);
}

// Activating the pane that is already active does nothing unless forced. SlotViewerClose needs the
// force: after the renumbering, the next pane can have the very index the closed one had.
void CMainWindow::SlotViewerActivated(qint64 viewIndex, bool force)
{
    if (viewIndex == m_nActiveViewIndex && !force)
        return;
    COglViewer *active = FindViewerByIndex(viewIndex);
    if (!active) {
        // An analysis pane stays out of the active pane; its item shows in the property dock.
        IAnalyzeItemViewer *analysis = FindAnalysisViewerByIndex(viewIndex);
        auto *dock = qobject_cast<IAnalyzeItemPropertyDock *>(GetCommonDock(CommonDock_e::AnalyzeItemProperty));
        if (analysis && dock)
            dock->SlotAnalyzeItemActivated(analysis->m_nAnalyzeItemId);
        return;
    }
    m_nActiveViewIndex = viewIndex;
    for (COglViewer *viewer : QList<COglViewer *>(m_oglViewerList))
        viewer->SetActive(viewer == active);
    SlotActiveSimulationChanged();
    // The button takes up the mode of the pane that is now active, as each drawer has a mouse mode
    // of its own.
    const bool zoomBox = active->m_pDrawer && active->m_pDrawer->m_eMouseMode == OglMouseModeZoomBox;
    if (m_pZoomBoxA->isChecked() != zoomBox)
        m_pZoomBoxA->setChecked(zoomBox);
}

void CMainWindow::SlotAnalyzeItemLoaded(qint64 viewIndex, qint64 itemId)
{
    // An item shows in one pane at a time.
    for (IAnalyzeItemViewer *viewer : QList<IAnalyzeItemViewer *>(m_analyzeViewerList))
        if (viewer->m_nViewIndex != viewIndex && viewer->m_nAnalyzeItemId == itemId)
            viewer->SetAnalyzeItem(-1, false, true);
}

// Turns the leaf that holds the pane into a splitter with two leaves, the old pane first and the
// new one second. The checks come before the panes are moved, so a refused split keeps the tree as
// it was.
void CMainWindow::SlotViewerSplit(qint64 viewIndex, Qt::Orientation orientation, ViewSplit_e split, qint64 type)
{
    COglViewer *viewer = FindViewerByIndex(viewIndex);
    IAnalyzeItemViewer *analysis = viewer ? nullptr : FindAnalysisViewerByIndex(viewIndex);
    QWidget *pane = viewer ? static_cast<QWidget *>(viewer) : analysis;
    if (!pane || (viewer ? viewer->m_bExpanded : analysis->m_bExpanded) || GetExpandedPaneKind() != 2)
        return;
    QSplitter *holder = FindSplitterOf(m_pViewSplitter, pane);
    if (!holder)
        return;
    // Before the room is tried, which lays the pane out larger for a moment.
    CPaneSceneWidths sceneWidths(m_oglViewerList);
    const CPaneRoom room(*this, *m_pViewSplitter);
    // A new analysis item shows in the property dock.
    QDockWidget *opening =
        split == ViewSplitPlotter ? GetCommonDock(CommonDock_e::AnalyzeItemProperty) : nullptr;
    if (!room.HoldsSplit(*pane, orientation, NewPaneHeadlineSize(split, type), opening)) {
        IPromptService::Instance().Warning(this, "Split Window",
                                           "There is no room to split this pane: every pane needs the room of its "
                                           "headline. Widen the window, or close a pane or a dock first.");
        return;
    }
    qint64 viewId = 0;
    qint64 paneNumber = 0;
    for (const COglViewer *other : m_oglViewerList) {
        viewId = qMax(viewId, other->m_nViewId);
        paneNumber = qMax(paneNumber, other->m_nPaneNumber);
    }
    // A new view gets the id after the highest in use: 1, 2 and 4 give 5.
    viewId = qMax<qint64>(viewId, 0) + 1;
    paneNumber = viewer ? qMax<qint64>(paneNumber, 0) + 1 : 0;
    if (split == ViewSplitInstance && viewer) {
        // An instance is a second pane on the same view, so it takes over the id and the number of
        // its original.
        viewId = viewer->m_nViewId;
        paneNumber = viewer->m_nPaneNumber;
    }

    QWidget *created = nullptr;
    COglViewer *newViewer = nullptr;
    if (split == ViewSplitPlotter) {
        IAnalyzeItemViewer *newAnalysis = IAnalyzeItemViewer::Make(viewId, m_nNextViewIndex, type);
        if (!newAnalysis)
            return;
        // The counter is raised only after Make has succeeded, so a failed split leaves no gap in
        // the numbering.
        ++m_nNextViewIndex;
        m_analyzeViewerList.append(newAnalysis);
        ConnectAnalysisViewer(newAnalysis, true);
        created = newAnalysis;
    } else {
        newViewer = new COglViewer(viewId, m_nNextViewIndex++, paneNumber, false);
        m_oglViewerList.append(newViewer);
        ConnectViewer(newViewer, true);
        CSimulationManager::Instance()->EnsureView(viewId);
        created = newViewer;
    }
    // The two halves share the pane's own room; the panes beside it keep theirs.
    QSplitter *outer = FindOuterSplitter(holder);
    const QList<int> outerSizes = outer ? outer->sizes() : QList<int>();
    const int extent = orientation == Qt::Horizontal ? pane->width() : pane->height();
    QSplitter *first = NewSplitter();
    QSplitter *second = NewSplitter();
    // Adding the pane to the new splitter takes it out of the holder, which then receives the two
    // halves in its place. This is why the pane's extent and the outer sizes were read beforehand.
    first->addWidget(pane);
    second->addWidget(created);
    holder->setOrientation(orientation);
    holder->addWidget(first);
    holder->addWidget(second);
    if (outer)
        outer->setSizes(outerSizes);
    // The handle's width comes off before halving: 805 with a handle of 5 gives 400 for each half.
    // The lower bound keeps an extent smaller than the handle from giving a negative size.
    const int half = std::max(0, extent - holder->handleWidth()) / 2;
    holder->setSizes({half, half});
    room.MakeRoom();

    if (viewer && newViewer && split != ViewSplitEmpty) {
        sceneWidths.Add(*newViewer, *viewer);
        // It turns about the same point as the pane it is made from.
        newViewer->m_pDrawer->SetRotationPoint(viewer->m_pDrawer->m_RotationPoint);
    }
    // A copy gets the simulations of the original view one by one, and then the same one is made
    // active. An instance needs none of this, as it shares the view id.
    if (viewer && newViewer && split == ViewSplitCopy) {
        CSimulationManager *simulations = CSimulationManager::Instance();
        const ISimulation *active = simulations->FindViewSimulation(viewer->m_nViewId);
        for (qint64 simulationId : simulations->GetSimulationIdsOfView(viewer->m_nViewId))
            simulations->CopySimulationToView(simulationId, viewer->m_nViewId, viewId);
        if (active)
            simulations->SetActiveSimulation(viewId, active->GetSimulationId());
    }
    // A new analysis pane took the index just below the counter. Activating it shows its item in
    // the property dock and leaves the active pane as it is.
    SlotViewerActivated(newViewer ? newViewer->m_nViewIndex : m_nNextViewIndex - 1);
    // Once the active pane's headline, which is wider, has its room.
    sceneWidths.Restore(m_oglViewerList);
}

QSize CMainWindow::NewPaneHeadlineSize(ViewSplit_e split, qint64 type) const
{
    const auto least = [](const QWidget &pane) {
        const auto *headline = pane.findChild<QWidget *>("m_pHeadlineFrame");
        return headline ? headline->minimumSizeHint() : QSize();
    };
    if (split != ViewSplitPlotter)
        return m_oglViewerList.isEmpty() ? QSize() : least(*m_oglViewerList.first());
    // A pane without an item, showing the longest title a new item of the
    // type takes.
    std::unique_ptr<IAnalyzeItemViewer> probe(IAnalyzeItemViewer::Make(0, -1, -1));
    // The probe is a throwaway pane that stays out of the window's lists and is deleted on return.
    auto *title = probe ? probe->findChild<QLabel *>("m_pViewName") : nullptr;
    if (!title)
        return QSize();
    const QString view = AnalyzeViewNames().value(AnalyzeItemTypeGroup(type));
    QSize size;
    for (const QString &text : {AnalyzeItemTypeNames().value(int(type)), QStringLiteral("No Data")}) {
        title->setText(QString("%1: %2 [0 Items]").arg(view, text));
        // The larger value is kept for each dimension: titles needing 180 by 24 and 150 by 26 give
        // 180 by 26.
        size = size.expandedTo(least(*probe));
    }
    return size;
}

// Expanding moves the pane from its leaf into the window's grid and hides the tree.
// m_pExpandedSplitter remembers the emptied leaf, so the pane can return to its exact place; with
// one such member, there is room for one expanded pane at a time.
void CMainWindow::SlotViewerExpand(qint64 viewIndex, bool expand)
{
    COglViewer *viewer = FindViewerByIndex(viewIndex);
    IAnalyzeItemViewer *analysis = viewer ? nullptr : FindAnalysisViewerByIndex(viewIndex);
    QWidget *pane = viewer ? static_cast<QWidget *>(viewer) : analysis;
    if (!pane)
        return;
    if (viewer)
        viewer->m_bExpanded = expand;
    else
        analysis->m_bExpanded = expand;
    if (expand) {
        QSplitter *holder = FindSplitterOf(m_pViewSplitter, pane);
        if (!holder)
            return;
        m_pExpandedSplitter = holder;
        m_pGridLayout->removeWidget(m_pViewSplitter);
        m_pViewSplitter->hide();
        m_pGridLayout->addWidget(pane, 0, 0);
        pane->show();
    } else if (m_pExpandedSplitter) {
        m_pGridLayout->removeWidget(pane);
        m_pExpandedSplitter->addWidget(pane);
        m_pExpandedSplitter = nullptr;
        m_pGridLayout->addWidget(m_pViewSplitter, 0, 0);
        m_pViewSplitter->show();
    }
}

// Goes in stages: first the checks and questions that can still stop it, then the view's
// simulations, then the tree, and last the lists and numbers. The last simulation pane is refused,
// so there is one left to become active.
void CMainWindow::SlotViewerClose(qint64 viewIndex)
{
    COglViewer *viewer = FindViewerByIndex(viewIndex);
    IAnalyzeItemViewer *analysis = viewer ? nullptr : FindAnalysisViewerByIndex(viewIndex);
    QWidget *pane = viewer ? static_cast<QWidget *>(viewer) : analysis;
    if (!pane || (viewer && m_oglViewerList.size() == 1))
        return;
    FinishTypedEdits();
    // An expanded pane sits in the grid, where the search below would not find it, so it goes back
    // to its leaf first.
    if ((viewer ? viewer->m_bExpanded : analysis->m_bExpanded))
        SlotViewerExpand(viewIndex, false);
    QSplitter *leaf = FindSplitterOf(m_pViewSplitter, pane);
    if (!leaf || leaf == m_pViewSplitter)
        return;
    const CPaneSceneWidths sceneWidths(m_oglViewerList);
    CSimulationManager *simulations = CSimulationManager::Instance();
    bool lastOfView = false;
    QVector<qint64> closing;
    if (viewer) {
        lastOfView = true;
        for (const COglViewer *other : m_oglViewerList)
            lastOfView = lastOfView && (other == viewer || other->m_nViewId != viewer->m_nViewId);
        // Only the simulations that no other view shows close with the view.
        if (lastOfView) {
            for (const qint64 simulationId : simulations->GetSimulationIdsOfView(viewer->m_nViewId)) {
                if (simulations->GetViewIds(simulationId).size() == 1)
                    closing.append(simulationId);
            }
            if (!simulations->ConfirmClose(closing))
                return;
        }
    }
    QSplitter *parent = FindSplitterOf(m_pViewSplitter, leaf);
    if (!parent || parent->count() != 2)
        return;
    auto *sibling = qobject_cast<QSplitter *>(parent->widget(parent->indexOf(leaf) == 0 ? 1 : 0));
    if (!sibling)
        return;
    // The next pane is chosen while the old numbers still hold. It is kept as a pointer, because
    // the renumbering may change its index, which is read again afterwards.
    const bool wasActive = viewIndex == m_nActiveViewIndex;
    COglViewer *next = wasActive ? PaneActiveAfterClose(viewIndex) : nullptr;
    // The names chosen in the questions, and the display files of the
    // simulations that close, while the pane still shows the view: a file
    // that cannot be written keeps the pane open. Then the docks go to what
    // the pane active next shows.
    if (lastOfView) {
        if (!simulations->CopyPendingDisplayFiles())
            return;
        const qint64 nextViewId = next ? next->m_nViewId : GetActiveViewId();
        LeaveClosingSimulations(closing, nextViewId, GetSimulationIdOfView(nextViewId));
        m_bUpdatingTabs = true;
        simulations->RemoveView(viewer->m_nViewId);
        m_bUpdatingTabs = false;
    }
    // The sibling's contents move up into the parent. If the sibling is a leaf with pane B, the
    // parent becomes the leaf of B; if it holds two splitters, the parent takes both along with
    // their orientation.
    parent->setOrientation(sibling->orientation());
    pane->setParent(nullptr);
    leaf->setParent(nullptr);
    sibling->setParent(nullptr);
    // The children are gathered first, because moving one out changes the sibling's count and
    // indices.
    QList<QWidget *> children;
    for (int i = 0; i < sibling->count(); ++i)
        children.append(sibling->widget(i));
    for (QWidget *child : children)
        parent->addWidget(child);
    leaf->deleteLater();
    sibling->deleteLater();

    if (viewer) {
        ConnectViewer(viewer, false);
        m_oglViewerList.removeOne(viewer);
    } else {
        ConnectAnalysisViewer(analysis, false);
        m_analyzeViewerList.removeOne(analysis);
    }
    // deleteLater waits for the event loop, so the viewer's pane number can still be read below.
    pane->deleteLater();
    RenumberAfterClose(viewIndex);
    if (wasActive)
        SlotViewerActivated(next ? next->m_nViewIndex : 1, true);
    if (viewer && lastOfView) {
        for (COglViewer *other : QList<COglViewer *>(m_oglViewerList)) {
            // Pane numbers close up once a view is gone: of 1, 2 and 3, closing 2 turns 3 into 2.
            // Instances share a number, so nothing shifts while another pane of the view is open.
            if (other->m_nPaneNumber > viewer->m_nPaneNumber)
                other->SetPaneNumber(other->m_nPaneNumber - 1);
        }
        SlotActiveSimulationChanged();
    }
    // Once the headlines of the active pane and of the renumbered ones have
    // their room.
    sceneWidths.Restore(m_oglViewerList);
    if (!m_bClosing)
        UpdateViews(-1, false, false);
}

COglViewer *CMainWindow::PaneActiveAfterClose(qint64 closedIndex) const
{
    // The nearest at or before the closed one's place as the panes are
    // numbered without it, else the nearest after it.
    COglViewer *chosen = nullptr;
    qint64 best = -1;
    for (COglViewer *other : m_oglViewerList) {
        if (other->m_nViewIndex == closedIndex)
            continue;
        const qint64 v = other->m_nViewIndex > closedIndex ? other->m_nViewIndex - 1 : other->m_nViewIndex;
        // With panes 1 to 4 and 2 closed, the counter is 5. Pane 1 is at distance 1, pane 3 moves
        // to place 2 at distance 0 and is chosen, and pane 4 at place 3 gets 4 - 2 + 3 = 5. The
        // added term ranks later places behind the earlier ones.
        const qint64 distance = v <= closedIndex ? closedIndex - v : m_nNextViewIndex - 1 - closedIndex + v;
        if (best < 0 || distance < best) {
            best = distance;
            chosen = other;
        }
    }
    return chosen;
}

// Closing 2 of 1 to 4 turns 3 into 2 and 4 into 3, and the counter goes from 5 to 4. An active
// index equal to the closed one is left alone, as SlotViewerClose then activates the next pane.
void CMainWindow::RenumberAfterClose(qint64 closedIndex)
{
    --m_nNextViewIndex;
    for (COglViewer *viewer : QList<COglViewer *>(m_oglViewerList)) {
        if (viewer->m_nViewIndex > closedIndex)
            --viewer->m_nViewIndex;
    }
    for (IAnalyzeItemViewer *viewer : QList<IAnalyzeItemViewer *>(m_analyzeViewerList)) {
        if (viewer->m_nViewIndex > closedIndex)
            --viewer->m_nViewIndex;
    }
    if (m_nActiveViewIndex > closedIndex)
        --m_nActiveViewIndex;
}
