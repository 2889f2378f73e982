/*
 * Assembles the application's main window and looks after what it holds: view panes, docks,
 * toolbars, menus, theme and saved layout. Construction runs in fixed stages, from the bare frame
 * through preferences and modules to the full interface and the stored layout, and later stages
 * rely on earlier ones. Panes and docks talk through signals that the window relays. A view id of
 * -1 means all views in the update and fit calls. closeEvent stores the layout while the docks
 * still exist; the destructor then releases owned objects and hands module toolbars and docks
 * back.
 */
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/ThemedIcon.h"
#include "gui/docks/CDockWidget.h"
#include "gui/mainwindow/CPaneRoomKeeper.h"
#include "gui/mainwindow/CPropertyDockReturn.h"
#include "gui/mainwindow/IAnalysisWindow.h"
#include "gui/mainwindow/ProductVersion.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CTabBar.h"
#include "gui/widgets/CTabWidget.h"
#include "gui/widgets/CTypedEditWatcher.h"
#include "selection/CSelectableManager.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"
#include "view/shaders/CShaderManager.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QGridLayout>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <memory>

// Module type numbers in the order the New Simulation and Analyze buttons list them.
// ModuleOfMenuEntry walks the same list, so changing the order here changes both sides together.
const QVector<qint32> CMainWindow::ModuleMenuOrder = {1, 6, 0, 2, 3, 4, 5};
// Indexed by the theme preference. The empty first entry has no file and stands for the window's
// own style sheet.
const QStringList CMainWindow::StyleSheetList = {QString(), ":/qss/dark.qss", ":/qss/combinear.qss",
                                                 ":/qss/medize.qss"};

namespace
{
constexpr const char *kGeometryKey = "mainwindowgeometry";
constexpr const char *kStateKey = "mainwindowstate";
constexpr const char *kWindowedRectKey = "mainwindowwindowedrect";
constexpr const char *kRoomFloatedDocksKey = "mainwindowroomfloateddocks";

QSettings WindowStore()
{
    return QSettings(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
}
} // namespace

// The order of the calls matters. The style sheets are read before ApplyTheme replaces the
// window's own sheet, which serves as the fallback; the preferences are loaded before BuildUi
// reads the splitter width; and the layout is restored only once the docks and toolbars it names
// exist.
CMainWindow::CMainWindow(CModuleRegistry *registry) : m_Registry(registry ? *registry : GetModuleRegistry())
{
    InstallIconTheme();
    new CTypedEditWatcher(this);
    SetupUi();
    CShaderManager::Instance()->CreatePrograms();
    LoadThemeStyleSheets();
    CPreferences &preferences = CPreferences::Instance();
    preferences.Load(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    // A registry handed in is used as it is, so its modules must already be registered; only the
    // shared one is filled here.
    if (!registry)
        RegisterModules(m_Registry);
    InitializeModules(m_Registry);
    BuildUi();
    preferences.ApplyFontIncrease(this, true);
    CWidgetManager::Instance()->Register(this, CWidgetManager::MainWindowType);
    RestoreSavedLayout();
    connect(CSimulationManager::Instance(), &CSimulationManager::SignalSimulationNameChanged, this,
            &CMainWindow::SlotSimulationNameChanged);
    SlotActiveSimulationChanged();
    // restoreState may have shown docks that were open at the last exit, so the registered docks
    // are closed after it.
    for (CDockWidget *dock : m_dockList)
        dock->Close();
    m_nSnapshotTheme = int(preferences.Get(PreferenceKey::Theme));
    m_dSnapshotLineThickness = preferences.Get(PreferenceKey::LineThickness);
    ApplyTheme();
}

void CMainWindow::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName("CMainWindow");
    resize(1093, 659);
    setIconSize(QSize(24, 24));
    setWindowTitle("MainWindow");
    m_pCentralWidget = new QWidget(this);
    m_pCentralWidget->setObjectName("centralwidget");
    auto *outerLayout = new QGridLayout(m_pCentralWidget);
    outerLayout->setObjectName("gridLayout_4");
    m_pGridLayout = new QGridLayout();
    m_pGridLayout->setObjectName("m_pGridLayout");
    outerLayout->addLayout(m_pGridLayout, 0, 0);
    setCentralWidget(m_pCentralWidget);

    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName("menubar");
    menuBar->setGeometry(QRect(0, 0, 1093, 21));
    setMenuBar(menuBar);
    m_pStatusBar = new QStatusBar(this);
    m_pStatusBar->setObjectName("m_pStatusBar");
    setStatusBar(m_pStatusBar);

    m_pSimulationItemPanel = new QDockWidget(this);
    m_pSimulationItemPanel->setObjectName("m_pSimulationItemPanel");
    m_pSimulationItemPanel->setMinimumSize(259, 114);
    m_pSimulationItemPanel->setWindowTitle("Simulations' Items");
    auto *contents = new QWidget();
    contents->setObjectName("dockWidgetContents");
    auto *contentsLayout = new QGridLayout(contents);
    contentsLayout->setObjectName("gridLayout_5");
    m_pSimulationTabList = new CTabWidget(contents);
    m_pSimulationTabList->setObjectName("m_pSimulationTabList");
    m_pSimulationTabList->setMinimumSize(230, 0);
    m_pSimulationTabList->setTabShape(QTabWidget::Rounded);
    m_pSimulationTabList->setDocumentMode(false);
    m_pSimulationTabList->setTabsClosable(true);
    m_pSimulationTabList->setMovable(false);
    auto *tab = new QWidget();
    tab->setObjectName("tab");
    auto *tabLayout = new QGridLayout(tab);
    tabLayout->setObjectName("gridLayout_3");
    m_pEmptyItemPanel = new CItemPanel(tab);
    m_pEmptyItemPanel->setObjectName("m_pEmptyItemPanel");
    tabLayout->addWidget(m_pEmptyItemPanel, 0, 1);
    m_pSimulationTabList->addTab(tab, "No Simulation");
    m_pSimulationTabList->setCurrentIndex(0);
    contentsLayout->addWidget(m_pSimulationTabList, 0, 0);
    m_pSimulationItemPanel->setWidget(contents);
    addDockWidget(Qt::LeftDockWidgetArea, m_pSimulationItemPanel);
    // Connects by name only the children that exist at this point. Widgets and actions made later
    // in BuildUi are not covered by this call.
    QMetaObject::connectSlotsByName(this);
}

// Keeps the list at four entries, whatever fails, because ApplyTheme uses the theme number as an
// index. A path that is empty or cannot be opened gets the window's present sheet in its place.
void CMainWindow::LoadThemeStyleSheets()
{
    m_themeStyleSheetList.clear();
    const QString own = styleSheet();
    for (int i = 0; i < 4; ++i) {
        const QString path = StyleSheetList.value(i);
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            m_themeStyleSheetList.append(own);
            continue;
        }
        QByteArray bytes = file.readAll();
        // The text ends at the first zero byte; the rest of the file is ignored.
        const int zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        m_themeStyleSheetList.append(QString::fromLatin1(bytes));
    }
}

// CreateMenus and CreateToolBars come before MergeModuleUi, which adds module actions to the mask,
// import and export menus and to the mask toolbar. The Help menu is made after the module menus,
// so it follows them in the menu bar.
void CMainWindow::BuildUi()
{
    m_pViewSplitter = new QSplitter();
    AdoptObject(m_pViewSplitter);
    m_pViewSplitter->setOpaqueResize(false);
    // However small the window is made, the panes keep room to draw.
    m_pViewSplitter->setMinimumSize(200, 150);
    // A pane is never hidden by a drag of the splitter beside it.
    m_pViewSplitter->setChildrenCollapsible(false);
    m_pPaneRoomKeeper = new CPaneRoomKeeper(*this, *m_pViewSplitter);
    m_pViewSplitter->setHandleWidth(int(CPreferences::Instance().Get(PreferenceKey::SplitterWidth)));
    m_pGridLayout->addWidget(m_pViewSplitter, 0, 0);
    m_nActiveViewIndex = 1;
    m_nNextViewIndex = 1;
    auto *viewer = new COglViewer(kFirstViewId, m_nNextViewIndex++, 1, true);
    m_pViewSplitter->addWidget(viewer);
    m_oglViewerList.append(viewer);
    ConnectViewer(viewer, true);
    m_pEmptyItemPanel->Clear();
    m_pEmptyItemPanel->setEnabled(false);
    m_pMouseClickReceiver = nullptr;
    setCursor(QCursor(QPixmap(":/Icons/arrow.png"), 0, 0));

    CreateActions();
    CreateModuleNewActions();
    CreateMenus();
    CreateToolBars();
    // Made before the docks: it hears a close request before they do.
    new CPropertyDockReturn(*this);
    CreateDocks();
    MergeModuleUi();
    CreateCommands();
    m_pHelpMenu = menuBar()->addMenu("Help");
    m_pHelpMenu->addAction(m_pWhatsNewA);
    m_pHelpMenu->addAction(m_pAboutA);
    UpdateRecentFilesMenu();
}

void CMainWindow::CreateModuleNewActions()
{
    m_pNewSimulationB = NewToolButton();
    m_pAnalyzeB = NewToolButton();
    for (qint32 type : ModuleMenuOrder) {
        IModuleInterface *module = FindModuleByType(m_Registry, type);
        if (module && module->CanCreateSimulation()) {
            QAction *action = CreateAction(module->GetName());
            m_pNewSimulationB->addAction(action);
            connect(action, &QAction::triggered, this, &CMainWindow::SlotNewSimulation);
        }
    }
    m_pNewSimulationB->setText("New Simulation...");
    m_pNewSimulationB->setToolTip("New Simulation...");
    m_pNewSimulationB->setIcon(ThemedIcon(":/Icons/New.png"));
    m_pNewSimulationB->setPopupMode(QToolButton::InstantPopup);
    for (qint32 type : ModuleMenuOrder) {
        IModuleInterface *module = FindModuleByType(m_Registry, type);
        if (module && module->CanAnalyze()) {
            QAction *action = CreateAction(module->GetName());
            m_pAnalyzeB->addAction(action);
            connect(action, &QAction::triggered, this, &CMainWindow::SlotAnalyzeSimulation);
        }
    }
    m_pAnalyzeB->setPopupMode(QToolButton::InstantPopup);
    m_pAnalyzeB->setText("Analyze...");
    m_pAnalyzeB->setToolTip("Analyze...");
    m_pAnalyzeB->setIcon(QIcon(":/Icons/analyze.png"));
}

// Finds the module behind the entry at a position in one of the two button menus by repeating the
// filter that built them. If type 1 cannot create simulations but 6 and 0 can, index 0 gives the
// module of type 6 and index 1 that of type 0. An index past the last entry, like a negative one,
// gives null.
IModuleInterface *CMainWindow::ModuleOfMenuEntry(int index, bool analyze) const
{
    if (index < 0)
        return nullptr;
    int count = 0;
    for (qint32 type : ModuleMenuOrder) {
        IModuleInterface *module = FindModuleByType(m_Registry, type);
        if (!module || !(analyze ? module->CanAnalyze() : module->CanCreateSimulation()))
            continue;
        if (count++ == index)
            return module;
    }
    return nullptr;
}

void CMainWindow::CreateDocks()
{
    for (int i = 0; i < int(CommonDock_e::Count); ++i) {
        const CommonDockConstructor construct = FindCommonDockConstructor(CommonDock_e(i));
        CDockWidget *dock = construct ? construct(this) : nullptr;
        m_CommonDocks[i] = dock;
        if (!dock)
            continue;
        RegisterDock(dock);
        // Only the common docks are adopted. Module docks are registered too, but they must
        // outlive ReleaseOwnedObjects so that ReturnModuleUi can hand them back.
        AdoptObject(dock);
    }
}

// Takes in a common or module dock: places it, hides it and wires it up. Null is accepted, since
// MergeModuleUi passes on the result of a cast that fails for widgets that are not a CDockWidget.
void CMainWindow::RegisterDock(CDockWidget *dock)
{
    if (!dock)
        return;
    if (!m_dockList.contains(dock))
        m_dockList.append(dock);
    addDockWidget(dock->GetDockArea(), dock);
    dock->hide();
    // The window relays the close request: one dock's signal becomes the window's signal, which
    // reaches all registered docks, the sender included.
    connect(dock, &CDockWidget::SignalCloseExcept, this, &CMainWindow::SignalCloseExcept);
    connect(this, &CMainWindow::SignalCloseExcept, dock, &CDockWidget::SlotCloseExcept);
    connect(dock, &CDockWidget::SignalMouseClickReceiver, this, &CMainWindow::SlotMouseClickReceiver);
    connect(this, &CMainWindow::SignalRefreshDockWidgets, dock, &CDockWidget::SlotRefreshAll);
    if (dock->WantsSelectableSignals()) {
        CSelectableManager *selectables = CSelectableManager::Instance();
        connect(selectables, &CSelectableManager::SignalSelectableDeleted, dock,
                &CDockWidget::SlotSelectableDeleted);
        connect(selectables, &CSelectableManager::SignalUpdateSelectable, dock,
                &CDockWidget::SlotSelectableChanged);
        connect(selectables, QOverload<ISelectable *>::of(&CSelectableManager::SignalSelectableDoubleClicked), dock,
                QOverload<ISelectable *>::of(&CDockWidget::SlotSelectableDoubleClicked));
    }
}

void CMainWindow::MergeModuleUi()
{
    // Runs over types 0 to 8, a wider range than ModuleMenuOrder, so a module that is missing from
    // the two button menus still contributes its toolbars, docks, menus and actions.
    for (qint32 type = 0; type <= 8; ++type) {
        IModuleInterface *module = FindModuleByType(m_Registry, type);
        if (!module)
            continue;
        const QList<QToolBar *> toolBars = module->GetToolBars();
        const QList<qint32> areas = module->GetToolBarAreas();
        for (int i = 0; i < toolBars.size(); ++i)
            addToolBar(Qt::ToolBarArea(areas.value(i, Qt::TopToolBarArea)), toolBars.at(i));
        for (QWidget *widget : module->GetWidgets())
            RegisterDock(qobject_cast<CDockWidget *>(widget));
        for (QMenu *menu : module->GetMenus())
            menuBar()->addMenu(menu);
        for (QAction *action : module->GetCategoryActions()) {
            m_categoryActionList.append(action);
            m_pMaskMenu->addAction(action);
            m_pMaskToolBar->addAction(action);
            connect(action, &QAction::triggered, this, &CMainWindow::SlotUpdateToggleMask);
        }
        m_pImportMenu->addActions(module->GetImportActions());
        m_pExportMenu->addActions(module->GetExportActions());
    }
}

void CMainWindow::ConnectViewer(COglViewer *viewer, bool connectIt)
{
    if (connectIt) {
        connect(viewer, &COglViewer::SignalCameraChangeOut, this, &CMainWindow::SlotCameraChange);
        connect(this, &CMainWindow::SignalMouseMode, viewer, &COglViewer::SignalModeIn);
        connect(viewer, &COglViewer::SignalModeOut, this, &CMainWindow::SlotMouseModeChanged);
        connect(viewer, &COglViewer::SignalPointSelected, this, &CMainWindow::SlotPointSelected);
        connect(viewer, &COglViewer::SignalActivated, this, qOverload<qint64>(&CMainWindow::SlotViewerActivated));
        connect(viewer, &COglViewer::SignalSplit, this, &CMainWindow::SlotViewerSplit);
        connect(viewer, &COglViewer::SignalClose, this, &CMainWindow::SlotViewerClose);
        connect(viewer, &COglViewer::SignalExpand, this, &CMainWindow::SlotViewerExpand);
        connect(viewer, &COglViewer::SignalPopupMenu, this, &CMainWindow::SlotPopupMenu);
    } else {
        // Cuts all connections between the pane and the window in both directions, including those
        // made elsewhere, so a connection added above needs no counterpart here.
        disconnect(viewer, nullptr, this, nullptr);
        disconnect(this, nullptr, viewer, nullptr);
    }
}

void CMainWindow::RestoreSavedLayout()
{
    // Taken before anything is restored, so that the built-in layout is at hand as the fallback
    // when the store has no entry.
    m_DefaultGeometry = saveGeometry();
    m_DefaultState = saveState(0);
    setWindowTitle(QString("%1 %2").arg(kProductName, kProductVersion));
    QSettings store = WindowStore();
    restoreGeometry(store.value(kGeometryKey, m_DefaultGeometry).toByteArray());
    // The version number 0 must equal the one given to saveState, otherwise Qt rejects the stored
    // state.
    restoreState(store.value(kStateKey, m_DefaultState).toByteArray(), 0);
    m_pPaneRoomKeeper->SetFloatedDocks(store.value(kRoomFloatedDocksKey).toStringList());
    // The windowed rectangle is kept apart from the saved geometry. A missing key gives an invalid
    // rectangle, and the geometry restored above then stands.
    const QRect windowed = store.value(kWindowedRectKey).toRect();
    if (windowed.isValid())
        setGeometry(windowed);
    m_bMaximizedAtStart = isMaximized();
}

QToolButton *CMainWindow::NewToolButton()
{
    auto *button = new QToolButton();
    AdoptObject(button);
    return button;
}

void CMainWindow::AdoptWidgetAction(QWidgetAction *action)
{
    m_ownedWidgetActionList.append(action);
}

// Passes a camera change from one pane to the linked others. The source is skipped so that the
// change does not come back to it, and the loop runs on a copy of the list, which stays intact if
// a receiver adds or removes panes.
void CMainWindow::SlotCameraChange(qint64 viewIndex, CameraOperator_e kind, SCameraOperator record)
{
    for (COglViewer *viewer : QList<COglViewer *>(m_oglViewerList)) {
        if (viewer->m_nViewIndex != viewIndex && viewer->m_bLinked)
            emit viewer->SignalCameraChangeIn(kind, record);
    }
}

int CMainWindow::RunInteractive(int argc, char **argv)
{
    // exec returns before the window is destroyed, so the destructor runs after the event loop has
    // ended. A file is opened only when exactly one argument is given.
    auto window = std::make_unique<CMainWindow>();
    window->ShowWithSavedState();
    if (argc == 2)
        window->SlotOpenSimulation(QString::fromUtf8(argv[1]));
    return QApplication::exec();
}

CMainWindow::~CMainWindow()
{
    // The window goes after the application's loop has ended; asking it to
    // exit here would end every event loop started later, such as a dialog's.
    CWidgetManager::Instance()->CloseAllSimulations(false);
    // Without a widget manager call the window still releases what it owns.
    delete m_pAnalysisWindow;
    ReleaseOwnedObjects();
    // Comes before the base class destructor, which deletes the children still parented to the
    // window.
    ReturnModuleUi();
}

void CMainWindow::ReturnModuleUi()
{
    // The modules build their toolbars and docks once: a window made later
    // in the process takes them in again.
    for (qint32 type = 0; type <= 8; ++type) {
        IModuleInterface *module = FindModuleByType(m_Registry, type);
        if (!module)
            continue;
        for (QToolBar *toolBar : module->GetToolBars()) {
            // A toolbar that has meanwhile moved to another parent is left alone. removeToolBar
            // only takes it out of the layout and hides it, so the parent must be cleared as well,
            // or it would be deleted with the window. The docks below follow the same rule.
            if (toolBar && toolBar->parentWidget() == this) {
                removeToolBar(toolBar);
                toolBar->setParent(nullptr);
            }
        }
        for (QWidget *widget : module->GetWidgets()) {
            auto *dock = qobject_cast<QDockWidget *>(widget);
            if (dock && dock->parentWidget() == this) {
                removeDockWidget(dock);
                dock->setParent(nullptr);
            }
        }
    }
}

// The window appears at its windowed size first and is maximized afterwards, with its other state
// flags kept. The wish to maximize comes from the member recorded by RestoreSavedLayout, since
// showNormal clears the state itself.
void CMainWindow::ShowWithSavedState()
{
    if (m_bMaximizedAtStart)
        showNormal();
    show();
    if (m_bMaximizedAtStart)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainWindow::ApplyTheme()
{
    const qint64 theme = CPreferences::Instance().Get(PreferenceKey::Theme);
    // A theme number outside the list, such as 4 with the four entries loaded, leaves the present
    // sheet in place.
    const QString sheet = theme >= 0 && theme < m_themeStyleSheetList.size() ? m_themeStyleSheetList.at(int(theme))
                                                                             : styleSheet();
    setStyleSheet(sheet);
    for (CDockWidget *dock : m_dockList)
        dock->setStyleSheet(sheet);
    if (m_pAnalysisWindow)
        m_pAnalysisWindow->setStyleSheet(sheet);
}

// Does nothing once closing has begun. The loop works on a copy of the pane list and skips panes
// without a drawer. The action states are refreshed only for the active view, and not while a
// threshold is being edited.
void CMainWindow::UpdateViews(qint64 viewId, bool immediate, bool updateActions)
{
    if (m_bClosing)
        return;
    for (COglViewer *viewer : QList<COglViewer *>(m_oglViewerList)) {
        if ((viewId == -1 || viewId == viewer->m_nViewId) && viewer->m_pDrawer)
            viewer->m_pDrawer->RefreshView(immediate);
    }
    // A call for every view (-1) leaves the actions alone.
    if (updateActions && viewId == GetActiveViewId() && !m_bThresholdEditing)
        UpdateActionsEnabled();
}

// The flag is the reverse of the one Qt takes: true stops the drawers from repainting, and a
// matching call with false is needed to let them paint again.
void CMainWindow::SetViewsUpdatesEnabled(qint64 viewId, bool suspend)
{
    for (COglViewer *viewer : m_oglViewerList) {
        if (viewId == -1 || viewId == viewer->m_nViewId)
            viewer->m_pDrawer->setUpdatesEnabled(!suspend);
    }
}

qint64 CMainWindow::GetActiveViewId() const
{
    const COglViewer *viewer = GetActiveViewer();
    return viewer ? viewer->m_nViewId : -1;
}

// Here -1 means the active view, not all views. The result is -1 when no simulation is found.
qint64 CMainWindow::GetSimulationIdOfView(qint64 viewId) const
{
    const ISimulation *simulation =
        CSimulationManager::Instance()->FindViewSimulation(viewId == -1 ? GetActiveViewId() : viewId);
    return simulation ? simulation->GetSimulationId() : -1;
}

void CMainWindow::SetActiveViewMouseMode(OglMouseMode_e mode)
{
    if (COglViewer *viewer = GetActiveViewer())
        emit viewer->SignalModeIn(mode);
}

void CMainWindow::ShowStatusMessage(const QString &text)
{
    m_pStatusBar->showMessage(text);
    // Holding Alt while a message appears copies it to the clipboard. An empty text, which clears
    // the bar, leaves the clipboard as it is.
    if (!text.isEmpty() && (QApplication::keyboardModifiers() & Qt::AltModifier))
        QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void CMainWindow::FitViews(qint64 viewId)
{
    if (m_bClosing)
        return;
    for (COglViewer *viewer : m_oglViewerList) {
        if (viewId == -1 || viewId == viewer->m_nViewId)
            viewer->m_pDrawer->ZoomToFit();
    }
}

void CMainWindow::FitViewsToSelectables(qint64 viewId, qint64 simulationId, qint64 mask)
{
    if (m_bClosing)
        return;
    for (COglViewer *viewer : m_oglViewerList) {
        if ((viewId == -1 || viewId == viewer->m_nViewId) && viewer->m_pDrawer)
            viewer->m_pDrawer->ZoomToSimulation(simulationId, mask);
    }
}

void CMainWindow::FitViewsToItem(qint64 viewId, qint64 simulationId, qint64 itemId)
{
    if (m_bClosing)
        return;
    for (COglViewer *viewer : m_oglViewerList) {
        if ((viewId == -1 || viewId == viewer->m_nViewId) && viewer->m_pDrawer)
            viewer->m_pDrawer->ZoomToItem(simulationId, itemId);
    }
}

void CMainWindow::CloseAllViews()
{
    m_bUpdatingTabs = true;
    // From here on UpdateViews and the fit calls return at once, so removing views does not redraw
    // panes that are going away.
    m_bClosing = true;
    delete m_pAnalysisWindow;
    CSimulationManager *simulations = CSimulationManager::Instance();
    for (qint64 viewId : simulations->GetViewIdList())
        simulations->RemoveView(viewId);
    m_pSimulationTabList->SetSimulationIds({});
    // removeTab takes a page off without deleting it, so the placeholder page can be put back
    // below through the panel's parent.
    while (m_pSimulationTabList->count() > 0)
        m_pSimulationTabList->removeTab(m_pSimulationTabList->count() - 1);
    m_pSimulationTabList->addTab(m_pEmptyItemPanel->parentWidget(), QString());
    ReleaseOwnedObjects();
}

// Deletion is deferred, so an object still handling a signal is not destroyed in the middle of it.
// The guarded pointers pass over objects already deleted with their parents, and the emptied lists
// leave nothing to do for a second call, as when the destructor follows CloseAllViews.
void CMainWindow::ReleaseOwnedObjects()
{
    for (QAction *action : m_windowActionList)
        action->deleteLater();
    m_windowActionList.clear();
    for (const QPointer<QObject> &object : m_ownedObjectList) {
        if (object)
            object->deleteLater();
    }
    m_ownedObjectList.clear();
    for (const QPointer<QWidgetAction> &action : m_ownedWidgetActionList) {
        if (action)
            action->deleteLater();
    }
    m_ownedWidgetActionList.clear();
}

// Both outputs are untouched when this returns false.
bool CMainWindow::GetActiveViewerCamera(SViewCamera &camera, DVector3D &rotationPoint) const
{
    const COglViewer *viewer = GetActiveViewer();
    if (!viewer)
        return false;
    camera = viewer->GetCamera();
    rotationPoint = viewer->m_pDrawer->m_RotationPoint;
    return true;
}

void CMainWindow::SetActiveViewerCamera(const SViewCamera &camera, const DVector3D &rotationPoint)
{
    COglViewer *viewer = GetActiveViewer();
    if (!viewer)
        return;
    viewer->SetCamera(camera, -1);
    viewer->m_pDrawer->SetRotationPoint(rotationPoint);
}

bool CMainWindow::GetViewerCameraJson(qint64 viewId, QJsonObject &json) const
{
    const COglViewer *viewer = FindViewerByViewId(viewId);
    if (viewer)
        json = viewer->CameraToJson();
    return viewer != nullptr;
}

bool CMainWindow::SetViewerCameraJson(qint64 viewId, const QJsonObject &json)
{
    COglViewer *viewer = FindViewerByViewId(viewId);
    // JSON that the first pane cannot use stops here, before the other panes are touched.
    if (!viewer || !viewer->CameraFromJson(json))
        return false;
    // Every pane of the view, and the panes linked to it, show the camera,
    // each fitted to show the whole of what the pane it was taken from
    // showed, however narrow or low it is.
    const QList<COglViewer *> linked = GetCameraTargets(viewer);
    for (COglViewer *other : QList<COglViewer *>(m_oglViewerList)) {
        if (other != viewer && (other->m_nViewId == viewId || linked.contains(other)))
            other->CameraFromJson(json, SViewWindow::kFitWhole);
    }
    return true;
}

bool CMainWindow::RestoreViewerViewState(qint64 viewId, const QByteArray &state)
{
    COglViewer *viewer = FindViewerByViewId(viewId);
    return viewer && viewer->RestoreViewState(state);
}

void CMainWindow::SlotSimulationNameChanged(qint64 simulationId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (simulation)
        m_pSimulationTabList->GetTabBar()->SetSimulationTabText(simulationId, simulation->GetName());
}

// A floating dock is a window of its own and remembers its own focus widget, so the docks are
// asked as well as the main window; asking only this window would miss an edit there.
void CMainWindow::FinishTypedEdits()
{
    QList<QWidget *> roots{this};
    for (QDockWidget *dock : findChildren<QDockWidget *>())
        roots.append(dock);
    for (QWidget *root : roots)
        CLineEdit::FinishTypedEditOf(root->focusWidget());
}

// Typed edits are finished first so that ConfirmClose sees their results. If that call returns
// false, nothing has been stored yet and the window stays open.
void CMainWindow::closeEvent(QCloseEvent *event)
{
    FinishTypedEdits();
    CSimulationManager *simulations = CSimulationManager::Instance();
    if (!simulations->ConfirmClose(-1)) {
        event->ignore();
        return;
    }
    simulations->SaveAllDisplayFiles();
    simulations->CopyPendingDisplayFiles();
    QSettings store = WindowStore();
    // A maximized or full-screen window would report the enlarged size, so the rectangle it
    // returns to is taken instead. An invalid one removes the key, which keeps an old value from
    // being restored at the next start.
    const QRect windowed = (isMaximized() || isFullScreen()) ? normalGeometry() : geometry();
    if (windowed.isValid())
        store.setValue(kWindowedRectKey, windowed);
    else
        store.remove(kWindowedRectKey);
    store.setValue(kGeometryKey, saveGeometry());
    store.setValue(kStateKey, saveState(0));
    store.setValue(kRoomFloatedDocksKey, m_pPaneRoomKeeper->FloatedDocks());
    // The simulations close when the window goes, after the event loop: the
    // docks leave them now, as they were stored, telling what they drop.
    LeaveClosingSimulations(simulations->GetSimulationIds(), -1, -1);
    if (m_pAnalysisWindow)
        m_pAnalysisWindow->hide();
    QMainWindow::closeEvent(event);
}
