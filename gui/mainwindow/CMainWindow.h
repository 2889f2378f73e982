#pragma once

#include "core/startup/IMainWindow.h"
#include "foundation/geometry/SViewCamera.h"
#include "gui/docks/CommonDocks.h"
#include "gui/mainwindow/RestartRecords.h"
#include "view/opengl/SCameraOperator.h"
#include "view/panes/ViewSplit_e.h"

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVector>

class CDisplayCommands;
class CDockWidget;
class CEditCommands;
class CMirrorCommands;
class CVariableCommands;
class IAnalyzeItemViewer;
class ISimulation;
class CItemPanel;
class CLineEdit;
class CModuleRegistry;
class COglViewer;
class COpenGLDrawer;
class CPaneRoomKeeper;
class CRangeSlider;
class CSliderWithValue;
class CTabWidget;
class IModuleInterface;
class IMouseClickReceiver;
class QAction;
class QCheckBox;
class QGridLayout;
class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidgetAction;

// The application shell: its form, the view splitter with the first 3D
// pane, the window's actions, menus and nine toolbars, the common docks,
// what every registered module contributes, the file commands with the
// recent-file list, the theme and the saved geometry and state.
class CMainWindow : public QMainWindow, public IMainWindow
{
    Q_OBJECT

public:
    static constexpr qint64 kFirstViewId = 1;
    // Module type ids in the order of the New Simulation and Analyze entries.
    static const QVector<qint32> ModuleMenuOrder;
    // The theme style sheets by "GUI.Theme"; entry 0 is the window's own.
    static const QStringList StyleSheetList;
    // Entries of the recent-file list.
    static constexpr int kRecentFileCount = 10;

    // The modules come from the registry given (the process-wide one when
    // null), which it fills and initialises when still empty.
    explicit CMainWindow(CModuleRegistry *registry = nullptr);
    // Closes every view, and so every simulation, and ends the event loop.
    ~CMainWindow() override;

    void ShowWithSavedState();

    // Shows a main window, opens the simulation file of a lone argument and
    // runs the event loop until the window closes.
    static int RunInteractive(int argc, char **argv);

    void UpdateViews(qint64 viewId, bool immediate, bool updateActions) override;
    void SetViewsUpdatesEnabled(qint64 viewId, bool suspend) override;
    qint64 GetActiveViewId() const override;
    qint64 GetSimulationIdOfView(qint64 viewId) const override;
    void RefreshDockWidgets() override { emit SignalRefreshDockWidgets(); }
    void SetActiveViewMouseMode(OglMouseMode_e mode) override;
    void ShowStatusMessage(const QString &text) override;
    void FitViews(qint64 viewId) override;
    void FitViewsToSelectables(qint64 viewId, qint64 simulationId, qint64 mask) override;
    void FitViewsToItem(qint64 viewId, qint64 simulationId, qint64 itemId) override;
    void CloseAllViews() override;
    void UpdateUndoRedoActions() override;
    bool GetViewerCameraJson(qint64 viewId, QJsonObject &json) const override;
    bool SetViewerCameraJson(qint64 viewId, const QJsonObject &json) override;
    bool RestoreViewerViewState(qint64 viewId, const QByteArray &state) override;
    bool GetActiveViewerCamera(SViewCamera &camera, DVector3D &rotationPoint) const override;
    void SetActiveViewerCamera(const SViewCamera &camera,
                               const DVector3D &rotationPoint) override;

    // The first 3D pane.
    COglViewer *GetViewer() const { return m_oglViewerList.value(0); }
    // The 3D pane with the view index, or null.
    COglViewer *FindViewerByIndex(qint64 viewIndex) const;
    COglViewer *FindViewer(qint64 viewIndex) const { return FindViewerByIndex(viewIndex); }
    IAnalyzeItemViewer *FindAnalysisViewerByIndex(qint64 viewIndex) const;
    // The first 3D pane of the view, or null.
    COglViewer *FindViewerByViewId(qint64 viewId) const;
    COglViewer *GetActiveViewer() const { return FindViewerByIndex(m_nActiveViewIndex); }
    const QList<COglViewer *> &GetViewers() const { return m_oglViewerList; }
    const QList<IAnalyzeItemViewer *> &GetAnalysisViewers() const { return m_analyzeViewerList; }
    qint64 GetActiveViewIndex() const { return m_nActiveViewIndex; }
    qint64 GetNextViewIndex() const { return m_nNextViewIndex; }
    QSplitter *GetViewSplitter() const { return m_pViewSplitter; }
    // Which kind of pane is expanded: a 3D pane, an analysis pane, or none.
    enum ExpandedPane_e { ExpandedPaneView = 0, ExpandedPaneAnalysis = 1, ExpandedPaneNone = 2 };
    int GetExpandedPaneKind() const;
    // The panes a camera command for the pane reaches: every linked pane
    // when it is linked, else the pane alone.
    QList<COglViewer *> GetCameraTargets(COglViewer *viewer) const;
    void SendCameraOperation(CameraOperator_e kind, const SCameraOperator &record);
    void AlignActiveView(int axis, int sign);
    void SetRotationAxisVisibility(int mode);

    // The splitter of the subtree whose direct child the widget is, or null.
    static QSplitter *FindSplitterOf(QSplitter *splitter, QWidget *widget);
    static QList<QWidget *> CollectLeafWidgets(QSplitter *splitter);
    static void DismantleSplitterTree(QSplitter *splitter);
    // The layout node record of the splitter and its subtree; an expanded
    // pane counts as standing in the splitter it left.
    QByteArray SaveSplitterLayout(QSplitter *splitter) const;
    // Fills an empty splitter from a layout node record: the first 3D pane
    // met reuses the first pane of the list unless firstPaneUsed is set (and
    // sets it), the others are new. False, with nothing changed, for a
    // damaged record.
    bool RestoreSplitterLayout(const QByteArray &record, QSplitter *splitter, bool &firstPaneUsed);
    // The view simulations record of the view.
    QByteArray SaveViewSimulations(qint64 viewId) const;
    // Finds or reopens the record's simulations, restores their display
    // state in the view and makes the view's first simulation active. False,
    // with nothing changed, for a damaged record.
    bool RestoreViewSimulations(qint64 viewId, const QByteArray &record, double version);

    // The composed picture of the panes for screenshots and movie frames, in
    // physical pixels; null on failure.
    QImage GrabViewImage(qint64 width, qint64 height, int backgroundMode, bool drawAxes, bool drawAnnotations,
                         bool drawScaling, bool activeViewOnly);
    const QList<CDockWidget *> &GetDocks() const { return m_dockList; }
    CDockWidget *GetCommonDock(CommonDock_e dock) const { return m_CommonDocks[int(dock)]; }
    // The dock or filter that takes the next picked point, null when none.
    IMouseClickReceiver *GetMouseClickReceiver() const { return m_pMouseClickReceiver; }
    QMainWindow *GetAnalysisWindow() const { return m_pAnalysisWindow; }
    const QList<QAction *> &GetWindowActions() const { return m_windowActionList; }
    QToolButton *GetNewSimulationButton() const { return m_pNewSimulationB; }
    QToolButton *GetAnalyzeButton() const { return m_pAnalyzeB; }
    QMenu *GetRecentFilesMenu() const { return m_pRecentFilesMenu; }
    QAction *GetRecentFileAction(int index) const { return m_RecentFileActions.value(index); }
    // Adds the path at the front of the recent-file list and stores the list.
    void AddRecentFile(const QString &path);
    void UpdateRecentFilesMenu();
    void ApplyTheme();
    // A new standard tool button without parent, deleted with the window.
    QToolButton *NewToolButton();
    void AdoptObject(QObject *object) { m_ownedObjectList.append(object); }
    void AdoptWidgetAction(QWidgetAction *action);
    // The context menu's entries: the active simulation's module's first,
    // then the Display, Align and Transform menus and "Show / Hide Legend".
    void FillContextMenu(QMenu &menu);

    // The command families on the active view's selection and its copies.
    CDisplayCommands *GetDisplayCommands() const { return m_pDisplayCommands; }
    CVariableCommands *GetVariableCommands() const { return m_pVariableCommands; }
    CEditCommands *GetEditCommands() const { return m_pEditCommands; }
    CMirrorCommands *GetMirrorCommands() const { return m_pMirrorCommands; }
    void ToggleMirrorDisplay(int axis);
    void ApplyPeriodicSettings();
    void UpdateMirrorToolBar();
    // Set while a threshold handle or field is applied; the toolbar fields
    // are then not refilled from the selection.
    bool IsThresholdEditing() const { return m_bThresholdEditing; }
    void SetThresholdEditing(bool editing) { m_bThresholdEditing = editing; }

signals:
    void SignalCloseExcept(QWidget *pRequestingWidget);
    void SignalMouseMode(OglMouseMode_e eMode);
    void SignalActiveSimulationChanged();
    void SignalRefreshDockWidgets();

public slots:
    void SlotOpenSimulation();
    // Hands the file to the module named at its start and makes the new
    // simulation the active view's.
    void SlotOpenSimulation(const QString &path);
    void SlotSaveSimulation();
    void SlotSaveAsSimulation();
    void SlotNewSimulation();
    void SlotAnalyzeSimulation();
    void SlotOpenRecentFiles();
    void SlotClearRecentFiles();
    void SlotImport();
    void SlotExport();
    // The screenshot options in still mode for the window and the active pane.
    void SlotExportScreenshot();
    // The restart files: the active simulation (".srst") and the whole
    // window (".crst"); a file is read and checked whole before anything
    // changes. "Simulation (Display only)" applies a file's display state
    // to the active simulation of the same module.
    void SlotExportSimulationRestart();
    void SlotImportSimulationRestart();
    void SlotExportCompleteRestart();
    void SlotImportCompleteRestart();
    // The active view's display state as a display file (".disp").
    void SlotExportDisplayState();
    void SlotPreferences();
    void SlotUpdatePreferences();
    void SlotExit();
    void SlotTerminalRun() override;
    void SlotShowAnalyzeWindow(bool shown);
    void SlotWhatsNew();
    void SlotAbout();
    void SlotActiveSimulationChanged() override;
    void SlotSimulationNameChanged(qint64 simulationId);
    void SlotUndo();
    void SlotRedo();
    void SlotZoomIn();
    void SlotZoomOut();
    void SlotZoomToFit();
    void SlotZoomToSelection();
    void SlotZoomBox(bool checked);
    void SlotSaveCamera();
    void SlotLoadCamera();
    void SlotDefaultView();
    void SlotToggleMask();
    void SlotUpdateToggleMask();
    void SlotToolButtonClicked(QAction *action);
    void SlotMouseModeChanged(OglMouseMode_e mode);
    // The transform commands: open their dock on the active view's selection.
    void SlotTranslate();
    void SlotRotate();
    void SlotScale();
    void SlotMirror();
    void SlotMouseClickReceiver(IMouseClickReceiver *receiver);
    void SlotPointSelected(DVector3D point, IVector3D ijk);
    // Passes a linked pane's camera operation to every other linked pane.
    void SlotCameraChange(qint64 viewIndex, CameraOperator_e kind, SCameraOperator record);
    void SlotViewerActivated(qint64 viewIndex);
    void SlotViewerActivated(qint64 viewIndex, bool force);
    void SlotViewerSplit(qint64 viewIndex, Qt::Orientation orientation, ViewSplit_e split, qint64 type);
    void SlotViewerClose(qint64 viewIndex);
    void SlotViewerExpand(qint64 viewIndex, bool expand);
    void SlotAnalyzeItemLoaded(qint64 viewIndex, qint64 itemId);
    void SlotAlignXPositive() { AlignActiveView(0, +1); }
    void SlotAlignXNegative() { AlignActiveView(0, -1); }
    void SlotAlignYPositive() { AlignActiveView(1, +1); }
    void SlotAlignYNegative() { AlignActiveView(1, -1); }
    void SlotAlignZPositive() { AlignActiveView(2, +1); }
    void SlotAlignZNegative() { AlignActiveView(2, -1); }
    void SlotRotatePlus90Deg() { RotateActiveView(+1); }
    void SlotRotateMinus90Deg() { RotateActiveView(-1); }
    void SlotResetView();
    void SlotRotationAxisHide() { SetRotationAxisVisibility(0); }
    void SlotRotationAxisAlways() { SetRotationAxisVisibility(1); }
    void SlotRotationAxisOnRotation() { SetRotationAxisVisibility(2); }
    // The context menu of a pane or an item panel, at the cursor.
    void SlotPopupMenu();

private slots:
    void on_m_pSimulationTabList_currentChanged(int index);
    // Asks about the display file and closes the tab's simulation in its
    // view; the tab before it becomes current.
    void on_m_pSimulationTabList_tabCloseRequested(int index);

protected:
    // Asks about unsaved simulations; a refusal keeps the window open and
    // writes nothing, else the geometry and state are stored.
    void closeEvent(QCloseEvent *event) override;

private:
    // The form; the object names are those the slots connect by.
    void SetupUi();
    void LoadThemeStyleSheets();
    void BuildUi();
    void CreateActions();
    void CreateModuleNewActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateDocks();
    // Builds the command families and connects them to the actions.
    void CreateCommands();
    void OpenTransformDock(CommonDock_e dock);
    void MergeModuleUi();
    void RegisterDock(CDockWidget *dock);
    // Gives every dock the view and simulation to show.
    void ShowInDocks(qint64 viewId, qint64 simulationId);
    // While the closing simulations are open, the docks that show one of
    // them leave it for the view and simulation given: each tells the marked
    // texts it drops, naming its simulation; the marks of docks that stay
    // hidden are told here, once.
    void LeaveClosingSimulations(const QVector<qint64> &closing, qint64 viewId, qint64 simulationId);
    // A close first finishes the edit typed into the window's or a dock's
    // focused field, as a click elsewhere would: the value is stored, or its
    // field marks it, before the close asks or takes the dock away.
    void FinishTypedEdits();
    void ConnectViewer(COglViewer *viewer, bool connect);
    void ConnectAnalysisViewer(IAnalyzeItemViewer *viewer, bool connect);
    QSplitter *NewSplitter();
    // The splitter that holds this one in the pane tree; null for the top one.
    QSplitter *FindOuterSplitter(QSplitter *splitter) const;
    // The least size that the headline of a pane that split would make needs.
    QSize NewPaneHeadlineSize(ViewSplit_e split, qint64 type) const;
    void RotateActiveView(int sign);
    // Undo (back) or Redo of the active simulation, when there is a step.
    void StepHistory(bool back);
    // The simulation's step applied, under a progress.
    void ApplyHistoryStep(ISimulation &simulation, bool back);
    // Enables the commands for the active view's simulation and selection
    // and fills the Analyze and Threshold fields from that selection.
    void UpdateActionsEnabled();
    void UpdateModuleUi();
    void ApplyCategoryMaskToPanels();
    // One tab per simulation of the active view, the active one current.
    void RebuildSimulationTabs();
    QList<QWidget *> ItemPanelsOfView(qint64 viewId) const;
    // The pane that becomes active when the active pane with the index
    // closes; null when it is the only one.
    COglViewer *PaneActiveAfterClose(qint64 closedIndex) const;
    // Renumbers the panes after the pane with the index closed.
    void RenumberAfterClose(qint64 closedIndex);
    void RestoreSavedLayout();
    // Schedules the deletion of the window's actions and parentless objects.
    void ReleaseOwnedObjects();
    // Gives the modules back the toolbars and docks the window took in.
    void ReturnModuleUi();
    // The restart files' parts of the window.
    SPaneLayoutNode LayoutNodeOf(QSplitter *splitter) const;
    void RebuildPaneTree(const SPaneLayoutNode &node, QSplitter *splitter, bool &firstPaneUsed);
    QVector<SViewSimulation> ViewSimulationsOf(qint64 viewId) const;
    // The names of the view's simulations as their tabs show them, in the same order.
    QStringList SimulationNamesOf(qint64 viewId) const;
    // The import's lines of the entries that brought back no simulation.
    QStringList ApplyViewSimulations(qint64 viewId, const QVector<SViewSimulation> &simulations, double version,
                                     const QStringList &names = QStringList());
    // Takes every pane out and deletes all but the first 3D pane; the view
    // ids the 3D panes had.
    QVector<qint64> TearDownPanes();
    // The import's lines of the simulations that did not come back.
    QStringList ApplyCompleteRestart(const SCompleteRestart &restart);
    // Writes the bytes whole or not at all; false when it cannot.
    static bool WriteWholeFile(const QString &path, const QByteArray &bytes);

    QAction *CreateAction(const QString &iconPath, const QString &text, const QList<QKeySequence> &keys);
    QAction *CreateAction(const QString &iconPath, const QString &text, const QKeySequence &key);
    QAction *CreateAction(const QString &text);
    QToolBar *AddToolBar(const QString &title, Qt::ToolBarArea area, const QString &toggleText);
    // A tool button of the actions whose face shows the default action and,
    // when it repeats, the last one chosen.
    QToolButton *AddMenuButton(QToolBar *toolBar, const QList<QAction *> &actions, QAction *defaultAction,
                               const QString &toolTip, const QString &statusTip, bool repeats);
    QSpinBox *AddSectorSpinBox(QToolBar *toolBar, const QString &axis);
    QLabel *AddLabel(QToolBar *toolBar, const QString &text);
    QLineEdit *AddLineEdit(QToolBar *toolBar, int width);

    // The module of the entry at the index among the New Simulation (analyze
    // false) or Analyze entries, or null.
    IModuleInterface *ModuleOfMenuEntry(int index, bool analyze) const;
    int SenderIndex(const QList<QAction *> &actions) const;
    void SaveSimulation(bool askFirst);
    void MakeActive(qint64 simulationId);

    CModuleRegistry &m_Registry;

    CDisplayCommands *m_pDisplayCommands = nullptr;
    CVariableCommands *m_pVariableCommands = nullptr;
    CEditCommands *m_pEditCommands = nullptr;
    CMirrorCommands *m_pMirrorCommands = nullptr;

    // Form.
    QWidget *m_pCentralWidget = nullptr;
    QGridLayout *m_pGridLayout = nullptr;
    QStatusBar *m_pStatusBar = nullptr;
    QDockWidget *m_pSimulationItemPanel = nullptr;
    CTabWidget *m_pSimulationTabList = nullptr;
    CItemPanel *m_pEmptyItemPanel = nullptr;

    // Views.
    QSplitter *m_pViewSplitter = nullptr;
    CPaneRoomKeeper *m_pPaneRoomKeeper = nullptr;
    QList<COglViewer *> m_oglViewerList;
    QList<IAnalyzeItemViewer *> m_analyzeViewerList;
    qint64 m_nActiveViewIndex = 1;
    qint64 m_nNextViewIndex = 1;
    QSplitter *m_pExpandedSplitter = nullptr;
    bool m_bThresholdEditing = false;
    bool m_bUpdatingTabs = false;
    SCameraOperator m_CameraOperator;
    IMouseClickReceiver *m_pMouseClickReceiver = nullptr;

    // Docks and owned objects.
    CDockWidget *m_CommonDocks[int(CommonDock_e::Count)] = {};
    QList<CDockWidget *> m_dockList;
    QList<QPointer<QObject>> m_ownedObjectList;
    QList<QPointer<QWidgetAction>> m_ownedWidgetActionList;
    QList<QAction *> m_windowActionList;
    QList<QAction *> m_categoryActionList;
    QPointer<QMainWindow> m_pAnalysisWindow;

    QStringList m_themeStyleSheetList;
    bool m_bMaximizedAtStart = false;
    bool m_bClosing = false;
    QByteArray m_DefaultGeometry;
    QByteArray m_DefaultState;
    int m_nSnapshotTheme = 0;
    double m_dSnapshotLineThickness = 2.0;

    // Module entry buttons.
    QToolButton *m_pNewSimulationB = nullptr;
    QToolButton *m_pAnalyzeB = nullptr;

    // File actions.
    QAction *m_pSaveA = nullptr;
    QAction *m_pSaveAsA = nullptr;
    QAction *m_pOpenA = nullptr;
    QList<QAction *> m_RecentFileActions;
    QAction *m_pClearRecentA = nullptr;
    QAction *m_pImportA = nullptr;
    QAction *m_pExportA = nullptr;
    QAction *m_pPreferencesA = nullptr;
    QAction *m_pExitA = nullptr;
    QAction *m_pImportSimulationRestartA = nullptr;
    QAction *m_pImportSimulationDisplayA = nullptr;
    QAction *m_pImportCompleteRestartA = nullptr;
    QAction *m_pImportCompleteDisplayA = nullptr;
    QAction *m_pExportSimulationRestartA = nullptr;
    QAction *m_pExportCompleteRestartA = nullptr;
    QAction *m_pScreenshotA = nullptr;
    QAction *m_pDisplayStateA = nullptr;

    // Edit and transform.
    QAction *m_pUndoA = nullptr;
    QAction *m_pRedoA = nullptr;
    QAction *m_pDuplicateA = nullptr;
    QAction *m_pDeleteA = nullptr;
    QAction *m_pTranslateA = nullptr;
    QAction *m_pRotateA = nullptr;
    QAction *m_pScaleA = nullptr;
    QAction *m_pMirrorA = nullptr;
    QAction *m_pResetTransformA = nullptr;

    // View.
    QAction *m_pZoomInA = nullptr;
    QAction *m_pZoomOutA = nullptr;
    QAction *m_pZoomToFitA = nullptr;
    QAction *m_pZoomToSelectionA = nullptr;
    QAction *m_pZoomBoxA = nullptr;
    QAction *m_pResetViewA = nullptr;
    QAction *m_pTerminalA = nullptr;
    QList<QAction *> m_AlignActions; // X+, X-, Y+, Y-, Z+, Z-, +90, -90
    QList<QAction *> m_SaveViewActions;
    QList<QAction *> m_LoadViewActions;
    QList<SViewCamera> m_SavedCameras;
    QAction *m_pDefaultViewA = nullptr;

    // Selection.
    QAction *m_pSelectAllA = nullptr;
    QAction *m_pDeselectAllA = nullptr;
    QAction *m_pToggleSelectionA = nullptr;
    QAction *m_pSelectAdjacentA = nullptr;
    QAction *m_pAngleLimitA = nullptr;
    QAction *m_pApplyToChildrenA = nullptr;

    // Display.
    QAction *m_pShowA = nullptr;
    QAction *m_pHideA = nullptr;
    QList<QAction *> m_RotationAxisActions; // Hide, Always, On Rotation
    QList<QAction *> m_DisplayTypeActions;  // Outline ... Vector
    QAction *m_pGridOnNodesA = nullptr;
    QAction *m_pGridOnCellCenterA = nullptr;
    QAction *m_pShowNodesA = nullptr;
    QAction *m_pHideNodesA = nullptr;
    QAction *m_pWireframeColorA = nullptr;
    QAction *m_pLineThicknessA = nullptr;
    QAction *m_pShadeColorA = nullptr;
    QAction *m_pRainbowColorA = nullptr;
    QAction *m_pShowHolesA = nullptr;
    QAction *m_pHideHolesA = nullptr;
    QAction *m_pGeometryColorA = nullptr;
    QAction *m_pScalarColorA = nullptr;
    QAction *m_pTransparencyA = nullptr;
    QAction *m_pDisplayExtensionA = nullptr;
    QList<QAction *> m_MirrorActions;   // X, Y, Z
    QList<QAction *> m_PeriodicActions; // X, Y, Z
    QList<QAction *> m_DemotionActions; // None, Wireframe, Bounding Box

    // Colour functions, colormap and windows.
    QAction *m_pBrowseScalarA = nullptr;
    QAction *m_pBrowseVectorA = nullptr;
    QAction *m_pBrowseThresholdA = nullptr;
    QAction *m_pToggleMasksA = nullptr;
    QAction *m_pToggleLegendA = nullptr;
    QAction *m_pColormapA = nullptr;
    QAction *m_pLocalRangeA = nullptr;
    QAction *m_pGlobalRangeA = nullptr;
    QAction *m_pColormapDialogA = nullptr;
    QAction *m_pVectorDialogA = nullptr;
    QAction *m_pUnifyA = nullptr;
    QAction *m_pGlobalTransparencyA = nullptr;
    QAction *m_pAnalyzeWindowA = nullptr;
    QAction *m_pWhatsNewA = nullptr;
    QAction *m_pAboutA = nullptr;

    // Menus.
    QMenu *m_pRecentFilesMenu = nullptr;
    QMenu *m_pImportMenu = nullptr;
    QMenu *m_pExportMenu = nullptr;
    QMenu *m_pToolbarsMenu = nullptr;
    QMenu *m_pMaskMenu = nullptr;
    QMenu *m_pDisplayMenu = nullptr;
    QMenu *m_pMirrorMenu = nullptr;
    QMenu *m_pAlignMenu = nullptr;
    QMenu *m_pTransformMenu = nullptr;
    QMenu *m_pHelpMenu = nullptr;

    // Toolbar widgets.
    QToolBar *m_pMaskToolBar = nullptr;
    CSliderWithValue *m_pTransparencySlider = nullptr;
    CRangeSlider *m_pThresholdSlider = nullptr;
    QLineEdit *m_pScalarFunctionE = nullptr;
    QLineEdit *m_pVectorFunctionE = nullptr;
    QLineEdit *m_pThresholdVariableE = nullptr;
    QLineEdit *m_pThresholdMinE = nullptr;
    QLineEdit *m_pThresholdMaxE = nullptr;
    QCheckBox *m_pThresholdEnableCB = nullptr;
    QCheckBox *m_pBindLocalCB = nullptr;
    QWidgetAction *m_pBindLocalAction = nullptr;
    QLabel *m_pSectorsT = nullptr;
    QLabel *m_pOffsetT = nullptr;
    QSpinBox *m_pSectorXSB = nullptr;
    QSpinBox *m_pSectorYSB = nullptr;
    QSpinBox *m_pSectorZSB = nullptr;
    QLineEdit *m_pMirrorOffsetXE = nullptr;
    QLineEdit *m_pMirrorOffsetYE = nullptr;
    QLineEdit *m_pMirrorOffsetZE = nullptr;
};
