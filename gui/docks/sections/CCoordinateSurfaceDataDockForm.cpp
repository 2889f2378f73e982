// The form of the coordinate-surface dock.
#include "gui/docks/sections/CCoordinateSurfaceDataDock.h"

#include "gui/widgets/CLineEdit.h"
#include "gui/docks/sections/SectionFormWidgets.h"
#include "gui/widgets/CSingleSlider.h"
#include "gui/widgets/CTableWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace SectionFormWidgets;

namespace
{
CLineEdit *Number(QWidget *parent, const QString &name)
{
    auto *edit = new CLineEdit(parent, 2);
    edit->setObjectName(name);
    return edit;
}

QPushButton *Button(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}
} // namespace

// Creates the widgets and keeps pointers to those the dock needs later. It connects no signals, so
// it has to run before ConnectAnimation, which uses the range fields made here, and before
// RefreshPointMarkers, which reads the tabs, point fields and show buttons.
void CCoordinateSurfaceDataDock::BuildForm()
{
    setObjectName("CCoordinateSurfaceDataDock");
    resize(366, 690);
    auto *contents = new QWidget(this);
    contents->setObjectName("dockWidgetContents");
    auto *outer = new QVBoxLayout(contents);
    outer->setSpacing(0);
    // Without margins the scroll area reaches the edges of the dock; the inner grid brings its own
    // spacing.
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(contents);
    scroll->setObjectName("m_pScrollArea");
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the width of the dock. Without it the form would keep its own
    // size and leave a gap or a horizontal scroll bar.
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    inner->setObjectName("m_pScrollContents");
    // One column of blocks: row 0 holds the definition tabs, row 1 the display settings, row 2 the
    // animation, row 3 the item list with the warning and Close button, row 4 the recording form.
    auto *grid = new QGridLayout(inner);
    grid->setObjectName("gridLayout_4");
    // The position in this array is also the component index of the field arrays below, so 0 is X,
    // 1 is Y and 2 is Z throughout.
    const char *const axes[3] = {"X", "Y", "Z"};

    m_pDefinitionTabs = new QTabWidget(inner);
    m_pDefinitionTabs->setObjectName("m_pDefinitionTabs");
    // Made without a parent because addTab hands the page to the tab widget, which then owns it.
    // The same goes for the other two pages.
    auto *tab1 = new QWidget;
    tab1->setObjectName("tabNormalSlider");
    auto *tab1Grid = new QGridLayout(tab1);
    tab1Grid->addWidget(Label(tab1, "m_pPlaneT", tr("Plane\nNormal")), 1, 0);
    // Column 0 is taken by the row label, so component c goes to column c + 1. For c = 1 the names
    // become b_pCoordinateYButton and m_pYE, placed in column 2.
    for (int c = 0; c < 3; ++c) {
        m_pAxisB[c] = Button(tab1, QString("b_pCoordinate%1Button").arg(axes[c]), axes[c]);
        m_pNormalE[c] = Number(tab1, QString("m_p%1E").arg(axes[c]));
        tab1Grid->addWidget(m_pAxisB[c], 0, c + 1);
        tab1Grid->addWidget(m_pNormalE[c], 1, c + 1);
    }
    m_pPlaneSlider = new CSingleSlider(tab1);
    m_pPlaneSlider->setObjectName("m_pPlaneSlider");
    m_pPlaneSlider->setOrientation(Qt::Horizontal);
    // Spans all four columns, under the label and the three component fields.
    tab1Grid->addWidget(m_pPlaneSlider, 2, 0, 1, 4);
    m_pPlaneMinE = Number(tab1, "m_pPlaneMinE");
    // The limits are for display, so both limit fields are disabled and the distance between them
    // stays open for typing.
    m_pPlaneMinE->setEnabled(false);
    m_pPlaneCurE = Number(tab1, "m_pPlaneCurE");
    m_pPlaneMaxE = Number(tab1, "m_pPlaneMaxE");
    m_pPlaneMaxE->setEnabled(false);
    tab1Grid->addWidget(Label(tab1, "m_pPlaneMinT", tr("Minimum")), 3, 1);
    tab1Grid->addWidget(Label(tab1, "m_pPlaneCurT", tr("Distance")), 3, 2);
    tab1Grid->addWidget(Label(tab1, "m_pPlaneMaxT", tr("Maximum")), 3, 3);
    tab1Grid->addWidget(m_pPlaneMinE, 4, 1);
    tab1Grid->addWidget(m_pPlaneCurE, 4, 2);
    tab1Grid->addWidget(m_pPlaneMaxE, 4, 3);
    m_pDefinitionTabs->addTab(tab1, tr("Normal + Distance"));

    auto *tab2 = new QWidget;
    tab2->setObjectName("tabNormalPoint");
    auto *tab2Grid = new QGridLayout(tab2);
    tab2Grid->addWidget(Label(tab2, "m_pPlaneT2", tr("Plane\nNormal")), 1, 0);
    tab2Grid->addWidget(Label(tab2, "m_pPlanePointT", tr("Point\nIn Plane")), 2, 0);
    // Same column scheme as the first page, with the point in a row of its own. For c = 2 the
    // fields are named m_pNormal2ZE and m_pPointZE.
    for (int c = 0; c < 3; ++c) {
        m_pTab2AxisB[c] = Button(tab2, QString("b_pTab2%1Button").arg(axes[c]), axes[c]);
        m_pNormal2E[c] = Number(tab2, QString("m_pNormal2%1E").arg(axes[c]));
        m_pPointE[c] = Number(tab2, QString("m_pPoint%1E").arg(axes[c]));
        tab2Grid->addWidget(m_pTab2AxisB[c], 0, c + 1);
        tab2Grid->addWidget(m_pNormal2E[c], 1, c + 1);
        tab2Grid->addWidget(m_pPointE[c], 2, c + 1);
    }
    m_pPickPointB = IconButton(tab2, "m_pPickPointB", ":/Icons/pick.png", 20, tr("Pick Point in 3D View"));
    tab2Grid->addWidget(m_pPickPointB, 2, 4);
    m_pTab2ShowPointsB =
        IconButton(tab2, "m_pTab2ShowPointsB", ":/Icons/novisible.ico", 20, tr("Show/Hide Point In 3D View"));
    // Checkable because the button itself holds the state: RefreshPointMarkers asks isChecked each
    // time it decides whether the point is shown.
    m_pTab2ShowPointsB->setCheckable(true);
    tab2Grid->addWidget(m_pTab2ShowPointsB, 2, 5);
    m_pDefinitionTabs->addTab(tab2, tr("Normal + Point"));

    auto *tab3 = new QWidget;
    tab3->setObjectName("tabThreePoints");
    auto *tab3Grid = new QGridLayout(tab3);
    // Rows count from 0 in the array and from 1 in names and texts, so row 0 is "Point 1" with the
    // pick button m_pPoint1PickB.
    for (int row = 0; row < 3; ++row) {
        tab3Grid->addWidget(Label(tab3, QString("m_pPoint%1T").arg(row + 1), tr("Point %1").arg(row + 1)), row, 0);
        for (int c = 0; c < 3; ++c) {
            // The first arg call fills %1 with the point number and the second fills %2 with the
            // axis: row 1 and c = 2 give m_pPoint2ZE. Each row of the array is one point in X, Y,
            // Z order, as ReadPoint expects.
            m_pThreePointE[row][c] = Number(tab3, QString("m_pPoint%1%2E").arg(row + 1).arg(axes[c]));
            tab3Grid->addWidget(m_pThreePointE[row][c], row, c + 1);
        }
        m_pPointPickB[row] = IconButton(tab3, QString("m_pPoint%1PickB").arg(row + 1), ":/Icons/pick.png", 20,
                                        tr("Pick Point %1 in 3D View").arg(row + 1));
        tab3Grid->addWidget(m_pPointPickB[row], row, 4);
    }
    tab3Grid->addWidget(Label(tab3, "m_pComputedNormalT", tr("Normal")), 3, 0);
    for (int c = 0; c < 3; ++c) {
        // Normal and value are results on this page and not input, so plain disabled line edits
        // are enough.
        m_pComputedNormalE[c] = new QLineEdit(tab3);
        m_pComputedNormalE[c]->setObjectName(QString("m_pComputedNormal%1E").arg(axes[c]));
        m_pComputedNormalE[c]->setEnabled(false);
        tab3Grid->addWidget(m_pComputedNormalE[c], 3, c + 1);
    }
    tab3Grid->addWidget(Label(tab3, "m_pComputedValueT", tr("Value")), 4, 0);
    m_pComputedValueE = new QLineEdit(tab3);
    m_pComputedValueE->setObjectName("m_pComputedValueE");
    m_pComputedValueE->setEnabled(false);
    tab3Grid->addWidget(m_pComputedValueE, 4, 1);
    tab3Grid->addWidget(Label(tab3, "m_pTab3ShowPointsT", tr("Show Points")), 4, 2);
    m_pTab3ShowPointsB =
        IconButton(tab3, "m_pTab3ShowPointsB", ":/Icons/novisible.ico", 20, tr("Show/Hide Points In 3D View"));
    m_pTab3ShowPointsB->setCheckable(true);
    tab3Grid->addWidget(m_pTab3ShowPointsB, 4, 3);
    m_pDefinitionTabs->addTab(tab3, tr("3 Points"));
    // The order of the addTab calls matters: Normal + Distance is 0, Normal + Point is 1 and 3
    // Points is 2. RefreshPointMarkers compares the current index with 1 and 2, so a page inserted
    // before them would show the wrong markers.
    m_pDefinitionTabs->setCurrentIndex(0);
    grid->addWidget(m_pDefinitionTabs, 0, 0);

    auto *display = new QGridLayout;
    display->setObjectName("gridLayout_5");
    // This call and CreateTransparencyPair must come before the addWidget calls below, which place
    // m_pLineThicknessE, m_pTransparencyS and m_pTransparencySB; no line of this method assigns
    // those members itself.
    CreateLineThicknessBox(inner, "m_pLineThicknessCoordinateSurfaceE");
    m_pContoursE = SpinBox(inner, "m_pContoursE", 2, 512, 16);
    m_pColormapB = IconButton(inner, "m_pColormapB", "", 22, tr("Colormap"));
    CreateTransparencyPair(inner);
    display->addWidget(Label(inner, "m_pLineThicknessCoordinateSurfaceT", tr("Line Thickness")), 0, 0);
    display->addWidget(m_pLineThicknessE, 0, 1);
    display->addWidget(Label(inner, "m_pContoursT", tr("Contours")), 0, 2);
    display->addWidget(m_pContoursE, 0, 3);
    display->addWidget(m_pColormapB, 0, 4);
    display->addWidget(Label(inner, "m_pTransparencyT", tr("Transparency")), 1, 0);
    // The slider takes columns 1 to 3, which leaves column 4 for its number box, below the
    // colormap button.
    display->addWidget(m_pTransparencyS, 1, 1, 1, 3);
    display->addWidget(m_pTransparencySB, 1, 4);
    grid->addLayout(display, 1, 0);

    QGridLayout *animationGrid = CreateSweepSection(inner);
    // The section hands back its grid, and the widget carrying that grid becomes the parent of the
    // controls added to it.
    QWidget *animation = animationGrid->parentWidget();
    animation->setObjectName("m_pAnimSectionGB");
    animationGrid->setObjectName("m_pAnimSectionGL");
    // Text fields, because plane values are real numbers. They must exist before
    // PlaceSweepControls is given the pointers.
    m_pAnimMinE = Number(animation, "m_pAnimMinE");
    m_pAnimMaxE = Number(animation, "m_pAnimMaxE");
    CreateSweepControls(
        animation,
        tr("Loop: when the surface hits Anim Max it jumps back to Anim Min and keeps sweeping the same direction.\n"
           "Ping-Pong: the surface reverses direction at the boundary (sweeps back and forth)."));
    PlaceSweepControls(animationGrid, m_pAnimMinE, m_pAnimMaxE, 1);
    grid->addWidget(animation, 2, 0);

    auto *bottom = new QGridLayout;
    bottom->setObjectName("gridLayout_2");
    m_pItemList = new CTableWidget(inner);
    m_pItemList->setObjectName("m_pItemList");
    m_pItemList->setColumnCount(1);
    m_pItemList->setHorizontalHeaderLabels({tr("Items")});
    // Rows cannot be renamed in place.
    m_pItemList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Items can be dropped onto the list but not dragged out of it.
    m_pItemList->setDragDropMode(QAbstractItemView::DropOnly);
    m_pItemList->setAcceptDrops(true);
    // With a single column this makes the column fill the whole width of the list.
    m_pItemList->horizontalHeader()->setStretchLastSection(true);
    m_pNoIntersectionWarningLabel =
        Label(inner, "m_pNoIntersectionWarningLabel",
              tr("The coordinate surface does not intersect any selected item."));
    // Wrapping keeps the long sentence from forcing a large minimum width on the dock.
    m_pNoIntersectionWarningLabel->setWordWrap(true);
    m_pNoIntersectionWarningLabel->setStyleSheet(
        "QLabel { background-color: rgba(255, 220, 150, 200); color: #8B4513; padding: 5px; border-radius: 3px; "
        "font-weight: bold; }");
    // Starts out hidden. A hidden widget claims no height in the grid, so the Close button sits
    // just below the list until the warning is shown.
    m_pNoIntersectionWarningLabel->hide();
    m_pCloseB = Button(inner, "m_pCloseB", tr("Close"));
    bottom->addWidget(m_pItemList, 0, 0, 1, 3);
    bottom->addWidget(m_pNoIntersectionWarningLabel, 1, 0, 1, 3);
    // This spacer and its twin in column 2 expand equally, which keeps the Close button centred at
    // its natural width.
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    bottom->addWidget(m_pCloseB, 2, 1);
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    grid->addLayout(bottom, 3, 0);

    QWidget *recording = CreateRecordingForm(
        inner,
        tr("This surface only: Play / Pause / Back / Forward / Record act on just the dock's bound surface.\n"
           "All animating: same controls act on every currently-animating coordinate surface together."),
        tr("When checked, the recording length is set to exactly one full ping-pong sweep so the resulting movie "
           "loops seamlessly. Number of Frames is computed from Speed and Frame Skip and overrides the value above."));
    grid->addWidget(recording, 4, 0);

    // The scroll area takes ownership of the inner widget. Qt wants the widget's layout in place
    // before this call, which is why it comes after the grid has been filled.
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    setWidget(contents);
}
