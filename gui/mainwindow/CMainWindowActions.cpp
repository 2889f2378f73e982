// The window's actions: made once, each through CreateAction.
#include "gui/mainwindow/CMainWindow.h"

#include "foundation/ThemedIcon.h"
#include "gui/mainwindow/IAnalysisWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>

// Base of the three overloads: the other two only build a key list and call this one, so each
// action passes through the append to m_windowActionList below. The caller also keeps the returned
// pointer, in a member or in one of the action lists.
QAction *CMainWindow::CreateAction(const QString &iconPath, const QString &text, const QList<QKeySequence> &keys)
{
    // An empty path means no icon, and ThemedIcon is then not called at all. Either way the action
    // gets a null parent, so Qt's object tree does not delete it along with the window.
    auto *action = iconPath.isEmpty() ? new QAction(text, nullptr) : new QAction(ThemedIcon(iconPath), text, nullptr);
    // Several keys may trigger one action: Redo passes two. An empty list leaves the action as
    // constructed, without a shortcut.
    if (!keys.isEmpty())
        action->setShortcuts(keys);
    // The list grows in creation order and holds each action exactly once, since the other
    // overloads do not append anything themselves.
    m_windowActionList.append(action);
    return action;
}

// Wraps the key in a one-element list. That list is never empty, so an action without a shortcut
// has to pass an empty QList to the other overload rather than an empty QKeySequence here.
QAction *CMainWindow::CreateAction(const QString &iconPath, const QString &text, const QKeySequence &key)
{
    return CreateAction(iconPath, text, QList<QKeySequence>{key});
}

// For entries with neither icon nor key. Text that needs a key but no icon, such as "Select All",
// takes the three-argument form with QString() as its path.
QAction *CMainWindow::CreateAction(const QString &text)
{
    return CreateAction(QString(), text, QList<QKeySequence>());
}

// Fills the action members first and connects them at the end, because connect needs an existing
// sender. It is meant to run once: a second call would append further entries to the recent,
// align, view, display type, mirror and periodic lists and overwrite the single pointers.
// Shortcuts must stay distinct, since Qt reports a key shared by two active actions as ambiguous
// instead of triggering either.
void CMainWindow::CreateActions()
{
    // Typed as a list to select the list overload; a bare {} as third argument would fit the
    // QKeySequence overload just as well and not compile.
    const QList<QKeySequence> none;
    m_pSaveA = CreateAction(":/Icons/save.png", "Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    m_pSaveAsA = CreateAction("Save As...");
    m_pOpenA = CreateAction(":/Icons/Browse.png", "Open...", QKeySequence(Qt::CTRL | Qt::Key_O));
    // Creates a fixed pool of kRecentFileCount entries. They start hidden with the filler text
    // "None", yet are connected below like the rest, so showing a file later takes only a new text
    // and visibility, not a new action.
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction *action = CreateAction("None");
        action->setVisible(false);
        m_RecentFileActions.append(action);
    }
    m_pClearRecentA = CreateAction("Clear Menu");
    m_pImportA = CreateAction(":/Icons/Import.png", "Import...", none);
    m_pExportA = CreateAction(":/Icons/Export.png", "Export...", none);
    m_pPreferencesA = CreateAction(":/Icons/preferences.png", "Preferences...", none);
    m_pExitA = CreateAction(":/Icons/Exit.png", "Exit", QKeySequence(Qt::CTRL | Qt::Key_Q));

    m_pImportSimulationRestartA = CreateAction("Simulation (Data and Display)");
    m_pImportSimulationDisplayA = CreateAction("Simulation (Display only)");
    m_pImportCompleteRestartA = CreateAction("Complete (Data and Display)");
    m_pImportCompleteDisplayA = CreateAction("Complete (Display only)");
    m_pExportSimulationRestartA = CreateAction("Simulation");
    m_pExportCompleteRestartA = CreateAction("Complete");
    m_pScreenshotA = CreateAction(":/Icons/camera.png", "Screenshot", QKeySequence(Qt::CTRL | Qt::Key_P));
    m_pDisplayStateA = CreateAction("Display State");

    m_pUndoA = CreateAction(":/Icons/undo.png", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The braces hold two sequences, which only the list overload accepts, so both Ctrl+Y and
    // Ctrl+Shift+Z trigger Redo.
    m_pRedoA = CreateAction(":/Icons/redo.png", "Redo",
                            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_pDuplicateA = CreateAction(":/Icons/copy.png", "Duplicate", none);
    m_pDeleteA = CreateAction(":/Icons/Delete.png", "Delete", none);
    m_pTranslateA = CreateAction(":/Icons/translate.png", "Translate...", none);
    m_pRotateA = CreateAction(":/Icons/rotate.png", "Rotate...", none);
    m_pScaleA = CreateAction(":/Icons/scale.png", "Scale...", none);
    m_pMirrorA = CreateAction(":/Icons/mirror.png", "Mirror...", none);
    m_pResetTransformA = CreateAction(":/Icons/home.png", "Reset Transform", none);

    m_pZoomInA = CreateAction(":/Icons/zoom_in.png", "Zoom In", QKeySequence(Qt::CTRL | Qt::Key_Plus));
    m_pZoomOutA = CreateAction(":/Icons/zoom_out.png", "Zoom Out", QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_pZoomToFitA = CreateAction(":/Icons/zoom_extent.png", "Zoom To Fit", QKeySequence(Qt::ALT | Qt::Key_Z));
    m_pZoomToSelectionA = CreateAction(":/Icons/zoom_selection.png", "Zoom To Selection", none);
    m_pZoomBoxA = CreateAction(":/Icons/zoom_area.png", "Zoom Box", none);
    m_pResetViewA = CreateAction(":/Icons/reset_view.png", "Reset View", QKeySequence(Qt::ALT | Qt::Key_R));
    m_pTerminalA = CreateAction(":/Icons/monitor.png", "Terminal Output...", none);
    // Row order matters: the row index is also the index into alignSlots further down. Row 0, "X
    // Positive", gets SlotAlignXPositive, and row 6, "+90[deg] Rotation", gets
    // SlotRotatePlus90Deg. Insert or move a row in both tables together.
    const char *const alignIcons[][2] = {
        {":/Icons/x+.ico", "X Positive"},         {":/Icons/x-.ico", "X Negative"},
        {":/Icons/y+.ico", "Y Positive"},         {":/Icons/y-.ico", "Y Negative"},
        {":/Icons/z+.ico", "Z Positive"},         {":/Icons/z-.ico", "Z Negative"},
        {":/Icons/plus_90.png", "+90[deg] Rotation"}, {":/Icons/minus_90.png", "-90[deg] Rotation"},
    };
    for (const auto &align : alignIcons)
        m_AlignActions.append(CreateAction(align[0], align[1], none));
    // Hidden but still created and connected, so the members and code that refer to it keep a
    // valid pointer.
    m_pMirrorA->setVisible(false);
    // Being checkable, the action flips its checked state before triggered is emitted, so
    // SlotZoomBox already sees the new state.
    m_pZoomBoxA->setCheckable(true);
    // Replaces the tip that Qt would otherwise derive from the action's text. The dash lies
    // outside ASCII, hence the explicit UTF-8 decoding.
    m_pZoomBoxA->setToolTip(QString::fromUtf8("Zoom Box \u2014 drag a rectangle to zoom to it"));

    // Each digit makes one view slot spread over three parallel lists. Key_2, for example, fills
    // index 1 of each: Ctrl+2 saves, Alt+2 loads, and m_SavedCameras holds the camera. The lists
    // must keep equal length and order.
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    for (Qt::Key digit : digits) {
        m_SaveViewActions.append(CreateAction(QString(), "Save", QKeySequence(Qt::CTRL | digit)));
        QAction *load = CreateAction(QString(), "Load", QKeySequence(Qt::ALT | digit));
        // Nothing has been stored yet: the camera appended for this slot holds only what Reset()
        // gives it. The Load entry therefore starts disabled, and its Alt shortcut is inactive
        // with it.
        load->setEnabled(false);
        m_LoadViewActions.append(load);
        SViewCamera camera;
        camera.Reset();
        m_SavedCameras.append(camera);
    }

    m_pSelectAllA = CreateAction(QString(), "Select All", QKeySequence(Qt::CTRL | Qt::Key_A));
    m_pDeselectAllA = CreateAction("Deselect All");
    m_pToggleSelectionA = CreateAction(QString(), "Toggle Selection", QKeySequence(Qt::CTRL | Qt::Key_T));
    m_pSelectAdjacentA = CreateAction(":/Icons/expand.ico", "Select Adjacent", none);
    m_pAngleLimitA = CreateAction(":/Icons/angle.png", "Angle Limit...", none);
    m_pApplyToChildrenA = CreateAction(":/Icons/compare.png", "Apply to children", none);
    m_pApplyToChildrenA->setCheckable(true);
    m_pApplyToChildrenA->setChecked(false);

    m_pShowA = CreateAction(":/Icons/visible.png", "Show", none);
    m_pHideA = CreateAction(":/Icons/novisible.ico", "Hide", none);
    // Hide, Always, On Rotation: this order must match axisSlots below. Elements of a braced list
    // are evaluated from left to right, so m_windowActionList receives them in the same order.
    m_RotationAxisActions = {CreateAction(":/Icons/axes_hide.svg", "Rot. Axis: Hide", none),
                             CreateAction(":/Icons/axes_always.svg", "Rot. Axis: Always", none),
                             CreateAction(":/Icons/axes_on_rotation.svg", "Rot. Axis: On Rotation", none)};
    // Menus take a lone '&' as a mnemonic marker: "&&" shows one ampersand.
    const char *const displayTypes[][2] = {
        {":/Icons/display-outline.png", "Outline"},
        {":/Icons/display-wire.ico", "Wireframe"},
        {":/Icons/display-shade.ico", "Shaded"},
        {":/Icons/display-shadewire.ico", "Shaded && Wireframe"},
        {":/Icons/contour.png", "Contour"},
        {":/Icons/vertex.png", "Nodes"},
        {":/Icons/vector.png", "Vector"},
    };
    // These get no connection in this function. CreateCommands hands the whole list to
    // CDisplayCommands in table order, with "Outline" at 0 and "Vector" at 6, so reordering the
    // table changes what each index means there.
    for (const auto &type : displayTypes)
        m_DisplayTypeActions.append(CreateAction(type[0], type[1], none));
    m_pGridOnNodesA = CreateAction(":/Icons/nodes.png", "Grid On Nodes", none);
    m_pGridOnCellCenterA = CreateAction(":/Icons/cellcenter.png", "Grid On Cell Center", none);
    m_pShowNodesA = CreateAction(":/Icons/linepoints.png", "Show Nodes", none);
    m_pHideNodesA = CreateAction(":/Icons/line.png", "Hide Nodes", none);
    m_pWireframeColorA = CreateAction("Wireframe Color");
    m_pLineThicknessA = CreateAction("Line Thickness");
    m_pShadeColorA = CreateAction("Shade Color");
    m_pRainbowColorA = CreateAction("Rainbow Color");
    m_pShowHolesA = CreateAction(":/Icons/holes_show.png", "Show Holes", none);
    m_pHideHolesA = CreateAction(":/Icons/holes_hide.png", "Hide Holes", none);
    m_pGeometryColorA = CreateAction(":/Icons/geometry.png", "Geometry", none);
    m_pScalarColorA = CreateAction(":/Icons/scalar.png", "Scalar", none);
    m_pTransparencyA = CreateAction("Transparency");
    // Two actions read "Transparency": this one's tip tells it from the
    // dialog's.
    m_pTransparencyA->setToolTip("Transparency of the selected item(s), as its slider sets it");
    m_pDisplayExtensionA = CreateAction(":/Icons/monitor.png", "Display Extension", none);
    // Index 0, 1 and 2 stand for X, Y and Z, and "Y" yields the text "Mirror About Y-Axis". No
    // action group joins them, so several axes can be checked at once.
    for (const char *axis : {"X", "Y", "Z"}) {
        QAction *action = CreateAction(QString("Mirror About %1-Axis").arg(axis));
        action->setCheckable(true);
        m_MirrorActions.append(action);
    }
    // Same axis order as the mirror list, and again independent check marks. CreateCommands passes
    // both lists to CMirrorCommands.
    for (const char *axis : {"X", "Y", "Z"}) {
        QAction *action = CreateAction(QString("Periodic %1-Axis").arg(axis));
        action->setCheckable(true);
        m_PeriodicActions.append(action);
    }

    m_DemotionActions = {CreateAction(":/Icons/display-shade.ico", "None", none),
                         CreateAction(":/Icons/display-wire.ico", "Wireframe", none), CreateAction("Bounding Box")};
    // The group makes the three demotion choices behave like radio buttons: checking one unchecks
    // the others. The window owns the group as its parent, but adding an action to a group does
    // not transfer ownership of the action.
    auto *demotionGroup = new QActionGroup(this);
    demotionGroup->setExclusive(true);
    for (QAction *action : m_DemotionActions) {
        action->setCheckable(true);
        demotionGroup->addAction(action);
    }
    // An exclusive group starts with nothing checked, so "None" is selected here, after the loop
    // has made it checkable. setChecked emits toggled but not triggered.
    m_DemotionActions.first()->setChecked(true);

    m_pBrowseScalarA = CreateAction(":/Icons/change.png", "Browse", none);
    m_pBrowseVectorA = CreateAction(":/Icons/change.png", "Browse", none);
    m_pBrowseThresholdA = CreateAction(":/Icons/change.png", "Browse", none);
    // Three "Browse" buttons: each says which variable it chooses.
    m_pBrowseScalarA->setToolTip("Browse scalar variable");
    m_pBrowseVectorA->setToolTip("Browse vector variable");
    m_pBrowseThresholdA->setToolTip("Browse threshold variable");
    m_pToggleMasksA = CreateAction(":/Icons/mask.png", "Toggle Masks", none);
    m_pToggleMasksA->setCheckable(true);
    m_pToggleLegendA = CreateAction(":/Icons/colormap.ico", "Show / Hide Legend", none);
    m_pColormapA = CreateAction(":/Icons/colormap.ico", "Colormap", none);
    m_pLocalRangeA = CreateAction("Set Selected Item(s) Range");
    m_pGlobalRangeA = CreateAction("Set Global Range");
    m_pColormapDialogA = CreateAction(":/Icons/colormap.ico", "Colormap Dialog", none);
    m_pVectorDialogA = CreateAction(":/Icons/vector.png", "Vector Dialog", none);
    m_pUnifyA = CreateAction(":/Icons/unify.png", "Unify", none);
    m_pUnifyA->setCheckable(true);
    m_pGlobalTransparencyA = CreateAction(":/Icons/transparent.png", "Transparency", none);
    m_pAnalyzeWindowA = CreateAction(":/Icons/analyzewindow.png", "Analyze Window", none);
    m_pAnalyzeWindowA->setToolTip("Show / Hide Analyze Window");
    m_pAnalyzeWindowA->setCheckable(true);
    // Starts unchecked to agree with the analysis window, which is hidden just below.
    m_pAnalyzeWindowA->setChecked(false);

    // Make may return null. An empty QMainWindow then takes its place, so the calls that follow,
    // and later users of m_pAnalysisWindow, need no null check after this point.
    IAnalysisWindow *analysisWindow = IAnalysisWindow::Make();
    m_pAnalysisWindow = analysisWindow ? static_cast<QMainWindow *>(analysisWindow) : new QMainWindow();
    m_pAnalysisWindow->hide();
    // Icon and title are set here for both kinds of window, so the plain replacement is labelled
    // just like the real one.
    m_pAnalysisWindow->setWindowIcon(QIcon(":/Icons/analyzewindow.png"));
    m_pAnalysisWindow->setWindowTitle("Analyze Window");

    m_pWhatsNewA = CreateAction("What is new");
    m_pAboutA = CreateAction(":/Icons/Info.png", "About", none);
    m_pDefaultViewA = CreateAction("Default View");

    // Connections use this as receiver, so Qt drops them when the window is destroyed. The
    // signal's bool argument, the checked state, is simply discarded for a slot that takes no
    // argument.
    connect(m_pSaveA, &QAction::triggered, this, &CMainWindow::SlotSaveSimulation);
    connect(m_pSaveAsA, &QAction::triggered, this, &CMainWindow::SlotSaveAsSimulation);
    // SlotOpenSimulation is overloaded, so its bare address would be ambiguous; qOverload<>()
    // picks the version without parameters.
    connect(m_pOpenA, &QAction::triggered, this, qOverload<>(&CMainWindow::SlotOpenSimulation));
    // All recent entries share one slot, and triggered carries only the checked state. Which entry
    // was chosen has to be found by other means, such as sender().
    for (QAction *action : m_RecentFileActions)
        connect(action, &QAction::triggered, this, &CMainWindow::SlotOpenRecentFiles);
    connect(m_pClearRecentA, &QAction::triggered, this, &CMainWindow::SlotClearRecentFiles);
    connect(m_pImportA, &QAction::triggered, this, &CMainWindow::SlotImport);
    connect(m_pExportA, &QAction::triggered, this, &CMainWindow::SlotExport);
    connect(m_pScreenshotA, &QAction::triggered, this, &CMainWindow::SlotExportScreenshot);
    connect(m_pExportSimulationRestartA, &QAction::triggered, this, &CMainWindow::SlotExportSimulationRestart);
    connect(m_pImportSimulationRestartA, &QAction::triggered, this, &CMainWindow::SlotImportSimulationRestart);
    // Shares its slot with the "Data and Display" import above, and the signal's argument does not
    // tell the two apart. The two "Complete" imports below are paired in the same way.
    connect(m_pImportSimulationDisplayA, &QAction::triggered, this, &CMainWindow::SlotImportSimulationRestart);
    connect(m_pExportCompleteRestartA, &QAction::triggered, this, &CMainWindow::SlotExportCompleteRestart);
    connect(m_pImportCompleteRestartA, &QAction::triggered, this, &CMainWindow::SlotImportCompleteRestart);
    connect(m_pImportCompleteDisplayA, &QAction::triggered, this, &CMainWindow::SlotImportCompleteRestart);
    connect(m_pDisplayStateA, &QAction::triggered, this, &CMainWindow::SlotExportDisplayState);
    connect(m_pPreferencesA, &QAction::triggered, this, &CMainWindow::SlotPreferences);
    connect(m_pExitA, &QAction::triggered, this, &CMainWindow::SlotExit);
    connect(m_pUndoA, &QAction::triggered, this, &CMainWindow::SlotUndo);
    connect(m_pRedoA, &QAction::triggered, this, &CMainWindow::SlotRedo);
    connect(m_pZoomInA, &QAction::triggered, this, &CMainWindow::SlotZoomIn);
    connect(m_pZoomOutA, &QAction::triggered, this, &CMainWindow::SlotZoomOut);
    connect(m_pZoomToFitA, &QAction::triggered, this, &CMainWindow::SlotZoomToFit);
    connect(m_pZoomToSelectionA, &QAction::triggered, this, &CMainWindow::SlotZoomToSelection);
    connect(m_pZoomBoxA, &QAction::triggered, this, &CMainWindow::SlotZoomBox);
    connect(m_pTerminalA, &QAction::triggered, this, &CMainWindow::SlotTerminalRun);
    connect(m_pTranslateA, &QAction::triggered, this, &CMainWindow::SlotTranslate);
    connect(m_pRotateA, &QAction::triggered, this, &CMainWindow::SlotRotate);
    connect(m_pScaleA, &QAction::triggered, this, &CMainWindow::SlotScale);
    connect(m_pMirrorA, &QAction::triggered, this, &CMainWindow::SlotMirror);
    connect(m_pResetViewA, &QAction::triggered, this, &CMainWindow::SlotResetView);
    // Parallel to alignIcons, row for row. The array type fixes the signature: each entry must be
    // a member function without parameters that returns void.
    void (CMainWindow::*const alignSlots[])() = {
        &CMainWindow::SlotAlignXPositive,  &CMainWindow::SlotAlignXNegative,   &CMainWindow::SlotAlignYPositive,
        &CMainWindow::SlotAlignYNegative,  &CMainWindow::SlotAlignZPositive,   &CMainWindow::SlotAlignZNegative,
        &CMainWindow::SlotRotatePlus90Deg, &CMainWindow::SlotRotateMinus90Deg,
    };
    // Stops at the shorter of the two lists. The 8 is the length of alignSlots and must grow with
    // it, or an added action would stay unconnected. At i = 5, "Z Negative" meets
    // SlotAlignZNegative.
    for (int i = 0; i < m_AlignActions.size() && i < 8; ++i)
        connect(m_AlignActions.at(i), &QAction::triggered, this, alignSlots[i]);
    void (CMainWindow::*const axisSlots[])() = {&CMainWindow::SlotRotationAxisHide,
                                                &CMainWindow::SlotRotationAxisAlways,
                                                &CMainWindow::SlotRotationAxisOnRotation};
    // The 3 is the length of axisSlots and keeps the index inside it; i = 1 connects "Always" to
    // SlotRotationAxisAlways.
    for (int i = 0; i < m_RotationAxisActions.size() && i < 3; ++i)
        connect(m_RotationAxisActions.at(i), &QAction::triggered, this, axisSlots[i]);
    // One bound serves both lists because the digit loop appended to them in pairs, giving four
    // entries each. As with the recent files, the signal does not say which view was picked.
    for (int i = 0; i < m_SaveViewActions.size(); ++i) {
        connect(m_SaveViewActions.at(i), &QAction::triggered, this, &CMainWindow::SlotSaveCamera);
        connect(m_LoadViewActions.at(i), &QAction::triggered, this, &CMainWindow::SlotLoadCamera);
    }
    connect(m_pDefaultViewA, &QAction::triggered, this, &CMainWindow::SlotDefaultView);
    connect(m_pToggleMasksA, &QAction::triggered, this, &CMainWindow::SlotToggleMask);
    connect(m_pAnalyzeWindowA, &QAction::triggered, this, &CMainWindow::SlotShowAnalyzeWindow);
    connect(m_pWhatsNewA, &QAction::triggered, this, &CMainWindow::SlotWhatsNew);
    connect(m_pAboutA, &QAction::triggered, this, &CMainWindow::SlotAbout);
}
