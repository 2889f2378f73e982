// The window's nine toolbars.
#include "gui/mainwindow/CMainWindow.h"

#include "core/preferences/CPreferences.h"
#include "foundation/ThemedIcon.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CRangeSlider.h"
#include "gui/widgets/CSliderWithValue.h"
#include "gui/widgets/fitting/WholeTextToolTip.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleValidator>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

// Creates a toolbar together with its checkable entry in the toolbars menu and keeps the two in
// step in both directions.
QToolBar *CMainWindow::AddToolBar(const QString &title, Qt::ToolBarArea area, const QString &toggleText)
{
    auto *toolBar = new QToolBar(title, this);
    // "File Toolbar" becomes "FileToolbar". Qt's saveState and restoreState recognise a toolbar by
    // its object name, so a changed title also changes the key under which a layout is found.
    toolBar->setObjectName(QString(title).remove(' '));
    addToolBar(area, toolBar);
    QAction *toggle = CreateAction(toggleText);
    toggle->setCheckable(true);
    // The two connections form a ring that comes to rest by itself, because setChecked emits
    // toggled only when the state really changes.
    connect(toggle, &QAction::toggled, toolBar, &QToolBar::setVisible);
    connect(toolBar, &QToolBar::visibilityChanged, toggle, &QAction::setChecked);
    // Set after the connections, so the first check already reaches the toolbar as
    // setVisible(true).
    toggle->setChecked(true);
    m_pToolbarsMenu->addAction(toggle);
    return toolBar;
}

// Builds a button whose menu is its own action list. With a default action the button splits into
// a main part that triggers it and an arrow for the menu; with null, a click anywhere opens the
// menu.
QToolButton *CMainWindow::AddMenuButton(QToolBar *toolBar, const QList<QAction *> &actions, QAction *defaultAction,
                                        const QString &toolTip, const QString &statusTip, bool repeats)
{
    QToolButton *button = NewToolButton();
    button->addActions(actions);
    button->setToolTip(toolTip);
    button->setStatusTip(statusTip);
    if (defaultAction) {
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setDefaultAction(defaultAction);
    } else {
        button->setPopupMode(QToolButton::InstantPopup);
    }
    // The default action's texts would replace the button's own.
    button->setToolTip(toolTip);
    button->setStatusTip(statusTip);
    // Only a button with repeats set reports the action chosen from it to SlotToolButtonClicked.
    // The buttons in CreateToolBars without a default action pass false.
    if (repeats)
        connect(button, &QToolButton::triggered, this, &CMainWindow::SlotToolButtonClicked);
    toolBar->addWidget(button);
    return button;
}

QLabel *CMainWindow::AddLabel(QToolBar *toolBar, const QString &text)
{
    auto *label = new QLabel(text);
    AdoptObject(label);
    toolBar->addWidget(label);
    return label;
}

// The width is fixed, which sets minimum and maximum at once. A caller that wants a range must set
// both afterwards, as the mirror offsets do.
QLineEdit *CMainWindow::AddLineEdit(QToolBar *toolBar, int width)
{
    // A focus change or Return that leaves the text as shown finishes no edit.
    auto *edit = new CLineEdit();
    AdoptObject(edit);
    edit->setFixedWidth(width);
    toolBar->addWidget(edit);
    return edit;
}

// The value is the number N of equal sectors around the axis, so the starting value 4 stands for a
// quarter, or 90 degrees. The lower bound 2 keeps out 0 and 1, which would not divide the circle.
QSpinBox *CMainWindow::AddSectorSpinBox(QToolBar *toolBar, const QString &axis)
{
    auto *spinBox = new QSpinBox();
    AdoptObject(spinBox);
    spinBox->setRange(2, 1000);
    spinBox->setValue(4);
    spinBox->setMinimumWidth(50);
    spinBox->setMaximumWidth(60);
    // QString::arg replaces every occurrence of the marker, so the single argument fills both
    // places: "Periodic X-Axis (geometry is 1/N around X)".
    spinBox->setToolTip(QString("Sector count for Periodic %1-Axis (geometry is 1/N around %1)").arg(axis));
    toolBar->addWidget(spinBox);
    return spinBox;
}

// Needs the actions and the buttons it places to exist already. Within one toolbar area, the order
// of the calls is the order on screen. The fields created here are the ones UpdateActionsEnabled
// fills, so that must not run before this.
void CMainWindow::CreateToolBars()
{
    QToolBar *file = AddToolBar("File Toolbar", Qt::TopToolBarArea, "File");
    file->addWidget(m_pNewSimulationB);
    file->addActions({m_pSaveA, m_pOpenA});
    file->addWidget(m_pAnalyzeB);
    file->addActions({m_pImportA, m_pExportA});

    QToolBar *edit = AddToolBar("Edit Toolbar", Qt::TopToolBarArea, "Edit");
    edit->addActions({m_pUndoA, m_pRedoA, m_pDuplicateA, m_pDeleteA, m_pTranslateA, m_pRotateA, m_pScaleA,
                      m_pMirrorA, m_pResetTransformA});

    QToolBar *zoom = AddToolBar("Zoom Toolbar", Qt::RightToolBarArea, "Zoom");
    zoom->addActions({m_pZoomInA, m_pZoomOutA, m_pZoomToFitA, m_pZoomToSelectionA, m_pZoomBoxA, m_pResetViewA});
    for (QAction *action : {m_pZoomInA, m_pZoomOutA}) {
        // The toolbar makes its own button for a plain action, so the repeat has to be set on the
        // widget looked up here. Holding it down zooms again after 300 ms and then every 60 ms,
        // about 16 times a second.
        if (auto *button = qobject_cast<QToolButton *>(zoom->widgetForAction(action))) {
            button->setAutoRepeat(true);
            button->setAutoRepeatDelay(300);
            button->setAutoRepeatInterval(60);
        }
    }

    QToolBar *align = AddToolBar("Align Toolbar", Qt::RightToolBarArea, "Align");
    align->addActions(m_AlignActions);
    // Cameras are numbered from 1 and the lists from 0, hence the n - 1. The load list must be at
    // least as long as the save list, since only the latter bounds the loop.
    for (int n = 1; n <= m_SaveViewActions.size(); ++n) {
        QToolButton *camera = NewToolButton();
        camera->setToolTip(QString("Save / Load Camera %1 Position").arg(n));
        camera->setIcon(QIcon(QString(":/Icons/camera%1.ico").arg(n)));
        camera->setPopupMode(QToolButton::InstantPopup);
        camera->addActions({m_SaveViewActions.at(n - 1), m_LoadViewActions.at(n - 1)});
        // Each load action starts disabled, whatever state it was created in.
        m_LoadViewActions.at(n - 1)->setEnabled(false);
        align->addWidget(camera);
    }

    QToolBar *display = AddToolBar("Display Toolbar", Qt::TopToolBarArea, "Display");
    display->addAction(m_pApplyToChildrenA);
    AddMenuButton(display, {m_pShowA, m_pHideA}, m_pShowA, "Show / Hide Item", "Set visibility of selected item(s)",
                  true);
    const qint64 axisVisibility = CPreferences::Instance().Get(PreferenceKey::RotationAxisVisibility);
    // Maps the stored preference to an index that exists: 0 and 2 are taken as they are, and any
    // other value, such as 1, 7 or -1, selects action 1. The list needs at least three actions.
    QAction *axisDefault = m_RotationAxisActions.at(axisVisibility == 0 ? 0 : axisVisibility == 2 ? 2 : 1);
    QToolButton *axis = AddMenuButton(display, m_RotationAxisActions, axisDefault,
                                      "Rotation-Coordinate Axis Visibility",
                                      "Choose when the rotation-coordinate axis triad is shown in the viewport", true);
    // The default action brings its text along, and this style keeps the button to its icon.
    axis->setToolButtonStyle(Qt::ToolButtonIconOnly);
    AddMenuButton(display, m_DisplayTypeActions, m_DisplayTypeActions.first(), "Set Display Mode",
                  "Set display mode of selected item(s)", true);

    // Assembled by hand instead of through AddMenuButton, because its menu holds a slider and not
    // a list of choices.
    QToolButton *transparency = NewToolButton();
    m_pTransparencySlider = new CSliderWithValue(Qt::Horizontal, transparency);
    AdoptObject(m_pTransparencySlider);
    m_pTransparencySlider->setRange(0, 100);
    m_pTransparencySlider->setValue(0);
    // A menu takes actions, not widgets, so the slider is wrapped in a widget action to appear
    // inside the popup.
    auto *sliderAction = new QWidgetAction(transparency);
    AdoptWidgetAction(sliderAction);
    sliderAction->setDefaultWidget(m_pTransparencySlider);
    transparency->addAction(sliderAction);
    transparency->setDefaultAction(m_pTransparencyA);
    transparency->setIcon(QIcon(":/Icons/transparent.png"));
    transparency->setPopupMode(QToolButton::MenuButtonPopup);
    m_pTransparencyA->setIcon(QIcon(":/Icons/transparent.png"));
    // setDefaultAction also adds the action to the button's own list, from which the popup is
    // built. Hiding the action leaves just the slider there.
    m_pTransparencyA->setVisible(false);
    display->addWidget(transparency);
    AddMenuButton(display, {m_pHideNodesA, m_pShowNodesA}, m_pHideNodesA, "Show / Hide Item Nodes",
                  "Set visibility of selected item(s) nodes", true);
    // Toolbars added to the top area from here on start a second row; File, Edit and Display stay
    // in the first.
    addToolBarBreak(Qt::TopToolBarArea);

    QToolBar *mirror = AddToolBar("Mirror Toolbar", Qt::TopToolBarArea, "Mirror");
    // A copy, so that appending the separator and the periodic actions does not lengthen
    // m_MirrorActions itself.
    QList<QAction *> mirrorActions = m_MirrorActions;
    // The separator starts without a parent because the button that will own it does not exist
    // yet. Once the button is made it becomes the parent and deletes the separator with itself.
    auto *separator = new QAction(nullptr);
    separator->setSeparator(true);
    mirrorActions << separator << m_PeriodicActions;
    QToolButton *mirrorButton = AddMenuButton(mirror, mirrorActions, nullptr, "Mirror Display",
                                              "Toggle mirror display about X/Y/Z axis", false);
    separator->setParent(mirrorButton);
    mirrorButton->setIcon(ThemedIcon(":/Icons/mirror.png"));
    m_pSectorsT = AddLabel(mirror, " Sectors: ");
    m_pSectorXSB = AddSectorSpinBox(mirror, "X");
    m_pSectorYSB = AddSectorSpinBox(mirror, "Y");
    m_pSectorZSB = AddSectorSpinBox(mirror, "Z");
    m_pOffsetT = AddLabel(mirror, " Offset: ");
    // Pointers to the three members let one loop create the fields and store each in its own
    // member, with axes[i] naming the same axis.
    QLineEdit **offsets[] = {&m_pMirrorOffsetXE, &m_pMirrorOffsetYE, &m_pMirrorOffsetZE};
    const char *const axes[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *offset = AddLineEdit(mirror, 60);
        // Loosens the fixed width from AddLineEdit, so the field can shrink to 50 when the row is
        // tight.
        offset->setMinimumWidth(50);
        offset->setMaximumWidth(60);
        offset->setText("0");
        offset->setToolTip(QString("Mirror %1-Axis Plane Offset").arg(axes[i]));
        offset->setPlaceholderText(axes[i]);
        // The validator is a child of its field and goes away with it.
        offset->setValidator(new QDoubleValidator(offset));
        // The offset fields and their label start disabled together, while the sector boxes keep
        // their default state.
        offset->setEnabled(false);
        *offsets[i] = offset;
    }
    m_pOffsetT->setEnabled(false);

    // Goes back to the Display toolbar, so this and the next two buttons land after the node
    // visibility button, at that toolbar's end.
    auto *demotion = AddMenuButton(display, m_DemotionActions, nullptr, "Demotion",
                                   "Set display demotion mode during rotation/pan for faster interaction", false);
    demotion->setIcon(ThemedIcon(":/Icons/lightning.png"));
    auto *color = AddMenuButton(display, {m_pWireframeColorA, m_pLineThicknessA, m_pShadeColorA, m_pRainbowColorA},
                                nullptr, "Set Color", "Set color of selected item(s)", false);
    color->setIcon(QIcon(":/Icons/color.png"));
    AddMenuButton(display, {m_pGridOnNodesA, m_pGridOnCellCenterA}, m_pGridOnNodesA, "Set Grid Display",
                  "Set selected item(s) grid to be displayed on nodes / cell centers", true);

    QToolBar *analyze = AddToolBar("Analyze Toolbar", Qt::TopToolBarArea, "Analyze");
    AddLabel(analyze, "Scalar: ");
    analyze->addAction(m_pBrowseScalarA);
    m_pScalarFunctionE = AddLineEdit(analyze, 100);
    KeepWholeTextToolTip(*m_pScalarFunctionE, "Scalar variable of the selected item(s)");
    AddLabel(analyze, " Vector: ");
    analyze->addAction(m_pBrowseVectorA);
    m_pVectorFunctionE = AddLineEdit(analyze, 100);
    KeepWholeTextToolTip(*m_pVectorFunctionE, "Vector variable of the selected item(s)");
    AddMenuButton(analyze, {m_pShowHolesA, m_pHideHolesA}, m_pShowHolesA, "Show / Hide Holes",
                  "Set holes' visibility of selected item(s)", true);
    AddMenuButton(analyze, {m_pGeometryColorA, m_pScalarColorA}, m_pGeometryColorA, "Set Display Method",
                  "Set display method of selected item(s)", true);
    analyze->addActions({m_pColormapA, m_pGlobalTransparencyA, m_pVectorDialogA, m_pUnifyA});
    m_pBindLocalCB = new QCheckBox("Bind To Local");
    AdoptObject(m_pBindLocalCB);
    m_pBindLocalCB->setIcon(ThemedIcon(":/Icons/pin.png"));
    m_pBindLocalCB->setTristate(true);
    m_pBindLocalCB->setCheckState(Qt::Unchecked);
    m_pBindLocalAction = new QWidgetAction(nullptr);
    AdoptWidgetAction(m_pBindLocalAction);
    // The checkbox is the action's default widget, which Qt can show in one place at a time. The
    // action gets text and icon of its own for places that show it without the widget.
    m_pBindLocalAction->setDefaultWidget(m_pBindLocalCB);
    m_pBindLocalAction->setText("Bind To Local");
    m_pBindLocalAction->setIcon(ThemedIcon(":/Icons/pin.png"));
    analyze->addAction(m_pAnalyzeWindowA);

    // The one toolbar of this function that is kept in a member, so it can be reached again later.
    m_pMaskToolBar = AddToolBar("Mask Toolbar", Qt::TopToolBarArea, "Mask");
    m_pMaskToolBar->addAction(m_pToggleMasksA);
    m_pMaskToolBar->addSeparator();

    QToolBar *threshold = AddToolBar("Threshold Toolbar", Qt::TopToolBarArea, "Threshold");
    threshold->layout()->setSpacing(5);
    m_pThresholdEnableCB = new QCheckBox();
    AdoptObject(m_pThresholdEnableCB);
    // The box shows the common state of a selection, and UpdateActionsEnabled may set it to the
    // partly checked state, so it needs three.
    m_pThresholdEnableCB->setTristate(true);
    m_pThresholdEnableCB->setToolTip("Threshold on or off for the selected item(s)");
    threshold->addWidget(m_pThresholdEnableCB);
    // An empty label serves as the picture; the pixmap is scaled to the fixed 20 by 20 size.
    QLabel *picture = AddLabel(threshold, QString());
    picture->setPixmap(QPixmap(":/Icons/threshold.png"));
    picture->setScaledContents(true);
    picture->setFixedSize(20, 20);
    AddLabel(threshold, "Threshold: ");
    m_pThresholdVariableE = AddLineEdit(threshold, 100);
    // The name cannot be typed here: UpdateActionsEnabled writes it from the selection, and the
    // browse action stands next to the field.
    m_pThresholdVariableE->setReadOnly(true);
    KeepWholeTextToolTip(*m_pThresholdVariableE, "Threshold variable of the selected item(s)");
    threshold->addAction(m_pBrowseThresholdA);
    AddLabel(threshold, "Min ");
    m_pThresholdMinE = AddLineEdit(threshold, 70);
    // Added between the two fields, so that minimum, slider and maximum read from left to right.
    // UpdateActionsEnabled sets all three together from one range.
    m_pThresholdSlider = new CRangeSlider();
    AdoptObject(m_pThresholdSlider);
    m_pThresholdSlider->setOrientation(Qt::Horizontal);
    m_pThresholdSlider->setMinimumWidth(300);
    m_pThresholdSlider->m_bFixedRange = true;
    m_pThresholdSlider->SetInvertedAppearance(false);
    threshold->addWidget(m_pThresholdSlider);
    AddLabel(threshold, "Max ");
    m_pThresholdMaxE = AddLineEdit(threshold, 70);
}
