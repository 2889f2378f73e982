// The widgets of the streamline dock, their captions, ranges and defaults.
#include "gui/docks/streamline/CStreamlineDataDock.h"

#include "foundation/ThemedIcon.h"
#include "gui/widgets/CRangeSlider.h"
#include "gui/widgets/CSingleSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Creates a widget owned by its parent and gives it an object name. The name matters:
// connectSlotsByName at the end of SetupUi pairs it with slots called on_<name>_<signal>, so
// renaming a widget here without its slot leaves it unconnected.
template <class T> T *Make(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel *Label(QWidget *parent, const QString &text, const char *name = "")
{
    auto *label = Make<QLabel>(parent, name);
    label->setText(text);
    return label;
}

QLineEdit *Edit(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *edit = Make<QLineEdit>(parent, name);
    edit->setText(text);
    return edit;
}

// The range has to come before the value, because QSpinBox clamps to its current range, 0 to 99 by
// default. Set the other way round, a value of 20000 would end up as 99.
QSpinBox *SpinBox(QWidget *parent, const char *name, int minimum, int maximum, int step, int value)
{
    auto *box = Make<QSpinBox>(parent, name);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

QDoubleSpinBox *DoubleBox(QWidget *parent, const char *name, double minimum, double maximum, double step,
                          int decimals, double value)
{
    auto *box = Make<QDoubleSpinBox>(parent, name);
    // Decimals come first because QDoubleSpinBox rounds its limits and value to them. At the
    // default of two decimals, a minimum of 0.001 would be rounded to 0.
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

// Item order is part of the contract for several of these combos: handlers compare the index with
// fixed numbers or store it as it is, so new items belong at the end unless those places change
// too.
QComboBox *Combo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *combo = Make<QComboBox>(parent, name);
    combo->addItems(items);
    return combo;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &text)
{
    auto *button = Make<QPushButton>(parent, name);
    button->setText(text);
    return button;
}

// A flat, icon-only button for the movie controls. Icon and button are both 30 by 30, so the
// tooltip is what tells the user its purpose.
QPushButton *Transport(QWidget *parent, const char *name, const char *icon, const QString &toolTip)
{
    QPushButton *button = Button(parent, name, QString());
    button->setIcon(ThemedIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(30, 30));
    button->setFixedSize(30, 30);
    button->setFlat(true);
    button->setToolTip(toolTip);
    return button;
}

QCheckBox *CheckBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = Make<QCheckBox>(parent, name);
    box->setText(text);
    return box;
}
} // namespace

// Builds the whole form in code, top to bottom, with starting values set along the way. Slots are
// connected by name in the last line, so the defaults do not run those handlers while half of the
// widgets do not exist yet.
void CStreamlineDataDock::SetupUi()
{
    // A name the creator has already given the dock is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CStreamlineDataDock"));
    resize(500, 700);
    setMinimumSize(485, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto *contents = Make<QWidget>(this, "dockWidgetContents");
    auto *grid = new QGridLayout(contents);
    grid->setContentsMargins(0, 0, 0, 9);
    auto *tabs = Make<QTabWidget>(contents, "tabWidget");
    auto *tab = Make<QWidget>(tabs, "tab");
    // The tab gets its icon here and its caption in RetranslateUi.
    tabs->addTab(tab, QIcon(QStringLiteral(":/Icons/vertex.png")), QString());
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->setSpacing(0);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = Make<QScrollArea>(tab, "m_pSeedsScrollArea");
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page follow the size of the scroll area, so its contents use the available width;
    // the area scrolls when the page needs more height than there is.
    scroll->setWidgetResizable(true);
    auto *page = Make<QWidget>(scroll, "m_pSeedsScrollContents");
    scroll->setWidget(page);
    tabLayout->addWidget(scroll);
    grid->addWidget(tabs, 0, 0, 1, 2);
    // The Close button sits in the outer grid, below the tabs, so it stays in view however far the
    // page is scrolled.
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    m_pCloseB = Button(contents, "m_pCloseB", tr("Close"));
    closeRow->addWidget(m_pCloseB);
    grid->addLayout(closeRow, 1, 0, 1, 2);
    setWidget(contents);

    // The main grid of the page. Its row numbers fix the order: the general settings in 1 to 8,
    // the method pages in 9, the seed area in 10 and the movie box in 11. The row stretches set
    // further down refer to these numbers.
    auto *rows = new QGridLayout(page);
    rows->setHorizontalSpacing(0);
    rows->setVerticalSpacing(12);
    m_pShowSeedingSurfaceCB = CheckBox(page, "m_pShowSeedingSurfaceCB", tr("Show Seeding Surface"));
    rows->addWidget(m_pShowSeedingSurfaceCB, 1, 0, 1, 2);
    m_pShowSeedsCB = CheckBox(page, "m_pShowSeedsCB", tr("Show Seeds"));
    m_pIntegrateB = Button(page, "m_pIntegrateB", tr("Integrate"));
    rows->addWidget(m_pShowSeedsCB, 2, 0);
    rows->addWidget(m_pIntegrateB, 2, 1);
    // The index doubles as the method number and follows the order in which the pages are added to
    // stackedWidget: 0 is the seed table, 3 the rectangle, 5 the coordinate surface.
    // RefreshFromStreamline also tests for 4 and 5, so an item and its page must move together.
    m_pSeedMethodCB = Combo(page, "m_pSeedMethodCB",
                            {tr("Seeds Table"), tr("Segment"), tr("Tube"), tr("Rectangle"), tr("Computational Plane"),
                             tr("Coordinate Surface")});
    rows->addWidget(Label(page, tr("Seeding Method"), "m_pSeedMethodT"), 3, 0);
    rows->addWidget(m_pSeedMethodCB, 3, 1);
    // Left empty here; FillColorScalarCombo fills it with the variables of the simulation.
    m_pColorVariableCB = Make<QComboBox>(page, "m_pColorVariableCB");
    m_pColormapB = Button(page, "m_pColormapB", QString());
    m_pColormapB->setToolTip(tr("Colormap"));
    m_pColormapB->setFixedSize(22, 22);
    m_pColormapB->setFlat(true);
    auto *colour = new QHBoxLayout;
    colour->addWidget(m_pColorVariableCB);
    colour->addWidget(m_pColormapB);
    rows->addWidget(Label(page, tr("Color Scalar"), "m_pColorVariableT"), 4, 0);
    rows->addLayout(colour, 4, 1);
    // The order gives the stored direction: the change handler passes the index on unchanged as
    // IntegratorDirection.
    m_pIntegrationDirectionCB =
        Combo(page, "m_pIntegrationDirectionCB", {tr("Both"), tr("Forward"), tr("Backwards")});
    rows->addWidget(Label(page, tr("Integration Direction"), "m_pIntegrationDirectionT"), 5, 0);
    rows->addWidget(m_pIntegrationDirectionCB, 5, 1);
    auto *steps = new QHBoxLayout;
    steps->setSpacing(8);
    QLabel *maxSteps = Label(page, tr("Max Steps"), "m_pMaxStepsT");
    maxSteps->setToolTip(tr("Cap on RK4 iterations per streamline. Limits how long a non-exiting streamline (vortex "
                            "orbit / recirculation) will run before stopping."));
    // Up to 1000000 in jumps of 1000. The starting value of 20000 is also the figure the change
    // handler passes along with MaxSteps.
    m_pMaxStepsSB = SpinBox(page, "m_pMaxStepsSB", 1, 1000000, 1000, 20000);
    m_pMaxStepsSB->setToolTip(tr("Cap on RK4 iterations per streamline. Default 20000."));
    QLabel *perCell = Label(page, tr("Steps/Cell"), "m_pStepsPerCellT");
    perCell->setToolTip(tr("RK4 substeps to take while traversing one cell. Larger = smoother and more accurate; "
                           "smaller = faster but coarser."));
    m_pStepsPerCellSB = SpinBox(page, "m_pStepsPerCellSB", 1, 100, 1, 5);
    m_pStepsPerCellSB->setToolTip(tr("RK4 substeps per cell (controls dt). Default 5."));
    steps->addWidget(maxSteps);
    steps->addWidget(m_pMaxStepsSB);
    steps->addSpacing(20);
    steps->addWidget(perCell);
    steps->addWidget(m_pStepsPerCellSB);
    rows->addLayout(steps, 6, 0, 1, 2);
    auto *thickness = new QHBoxLayout;
    QLabel *thicknessT = Label(page, tr("Thickness"), "m_pLineThicknessStreamLinesT");
    thicknessT->setMinimumWidth(115);
    // Index 1 stands for tube mode in both the style handler and RefreshLineThickness.
    m_pLineStyleStreamLinesCB = Combo(page, "m_pLineStyleStreamLinesCB", {tr("Line"), tr("Tube")});
    m_pLineStyleStreamLinesCB->setToolTip(tr("Render the streamlines as flat lines or as lit 3D tubes"));
    m_pLineThicknessStreamLinesE = DoubleBox(page, "m_pLineThicknessStreamLinesE", 0.01, 10.0, 0.1, 2, 2.0);
    thickness->addWidget(thicknessT);
    thickness->addWidget(m_pLineStyleStreamLinesCB);
    thickness->addWidget(m_pLineThicknessStreamLinesE);
    rows->addLayout(thickness, 7, 0, 1, 2);

    auto *anim = new QGridLayout;
    // The index is written unchanged to the drawable's m_nAnimationType. Item 1, "Streaklines", is
    // the type the dock switches to by itself when an animation is started while "None" is set.
    m_pAnimDisplayTypeCB = Combo(page, "m_pAnimDisplayTypeCB",
                                 {tr("None"), tr("Streaklines"), tr("Spheres on Lines"), tr("Dots"),
                                  tr("Lines of Spheres")});
    m_pAnimDivSB = SpinBox(page, "m_pAnimDivSB", 1, 100000, 10, 50);
    // The upper limit of 90 is repeated in the gap handler, which bounds the value again. The
    // percent sign is a display suffix and is not part of value().
    m_pAnimGapSB = SpinBox(page, "m_pAnimGapSB", 0, 90, 5, 40);
    m_pAnimGapSB->setSuffix(QStringLiteral("%"));
    // Index 1 is downstream and 2 upstream; m_nLastAnimateDirection remembers one of these numbers
    // across a pause.
    m_pAnimateCB = Combo(page, "m_pAnimateCB", {tr("Off"), tr("Down Stream"), tr("Up Stream")});
    m_pAnimSpeedSB = SpinBox(page, "m_pAnimSpeedSB", 1, 25, 1, 8);
    // Three decimals are needed to show the minimum of 0.001.
    m_pAnimSphereSizeSB = DoubleBox(page, "m_pAnimSphereSizeSB", 0.001, 10.0, 0.1, 3, 1.0);
    m_pKeepAnimOnCloseCB = CheckBox(page, "m_pKeepAnimOnCloseCB", tr("Keep animation when closing dock"));
    m_pKeepAnimOnCloseCB->setToolTip(
        tr("When checked, closing this dock keeps the streamline animation running in the view"));
    // Caption and widget pairs in display order. The list position is the grid row, and the check
    // box after the loop takes the row equal to the list size, here 6, so a new pair moves it down
    // by itself.
    const QVector<QPair<QString, QWidget *>> animRows = {
        {tr("Animation Type"), m_pAnimDisplayTypeCB}, {tr("Streakline Cuts"), m_pAnimDivSB},
        {tr("Streak Spacing"), m_pAnimGapSB},         {tr("Animate"), m_pAnimateCB},
        {tr("Animation Speed"), m_pAnimSpeedSB},      {tr("Sphere Size"), m_pAnimSphereSizeSB}};
    for (int r = 0; r < animRows.size(); ++r) {
        anim->addWidget(Label(page, animRows[r].first), r, 0);
        anim->addWidget(animRows[r].second, r, 1);
    }
    anim->addWidget(m_pKeepAnimOnCloseCB, animRows.size(), 0, 1, 2);
    rows->addLayout(anim, 8, 0, 1, 2);

    // Holds one page per seeding method, added below in the order of the method combo.
    // FitStackedHeight later caps its height to suit the page on show.
    stackedWidget = Make<QStackedWidget>(page, "stackedWidget");
    stackedWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rows->addWidget(stackedWidget, 9, 0, 1, 2);
    // The seed table method needs no settings of its own. Its empty page still has to be added
    // first, because it keeps the later page indexes equal to the method indexes.
    auto *custom = Make<QWidget>(stackedWidget, "m_pCustomPage");
    stackedWidget->addWidget(custom);

    auto *segment = Make<QWidget>(stackedWidget, "m_pSegmentPage");
    auto *segmentGrid = new QGridLayout(segment);
    segmentGrid->setContentsMargins(0, 0, 0, 0);
    // The starting values describe a segment along X from (-100, 0, 0) to (100, 0, 0).
    m_pXEndE = Edit(segment, "m_pXEndE", QStringLiteral("100"));
    m_pYEndE = Edit(segment, "m_pYEndE", QStringLiteral("0"));
    m_pZEndE = Edit(segment, "m_pZEndE", QStringLiteral("0"));
    m_pXStartE = Edit(segment, "m_pXStartE", QStringLiteral("-100"));
    m_pYStartE = Edit(segment, "m_pYStartE", QStringLiteral("0"));
    m_pZStartE = Edit(segment, "m_pZStartE", QStringLiteral("0"));
    segmentGrid->addWidget(Label(segment, tr("End Point"), "m_pEndPointT"), 0, 0, 1, 2);
    segmentGrid->addWidget(Label(segment, tr("Start Point"), "m_pStartPointT"), 4, 0, 1, 2);
    const QStringList axes = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    QLineEdit *ends[] = {m_pXEndE, m_pYEndE, m_pZEndE};
    QLineEdit *starts[] = {m_pXStartE, m_pYStartE, m_pZStartE};
    // Places both points in one pass, the end point in rows 1 to 3 under its heading in row 0 and
    // the start point in rows 5 to 7 under row 4. For a = 2 the Z fields land in rows 3 and 7.
    for (int a = 0; a < 3; ++a) {
        segmentGrid->addWidget(Label(segment, axes[a]), 1 + a, 0);
        segmentGrid->addWidget(ends[a], 1 + a, 1);
        segmentGrid->addWidget(Label(segment, axes[a]), 5 + a, 0);
        segmentGrid->addWidget(starts[a], 5 + a, 1);
    }
    m_pSegment_SeedingCountE = Edit(segment, "m_pSegment_SeedingCountE");
    m_pSegmentAddSeeds = Button(segment, "m_pSegmentAddSeeds", tr("Add Seeds"));
    segmentGrid->addWidget(Label(segment, tr("Seeding Count"), "m_Segment_SeedingCountT"), 8, 0);
    segmentGrid->addWidget(m_pSegment_SeedingCountE, 8, 1);
    segmentGrid->addWidget(m_pSegmentAddSeeds, 9, 0, 1, 2);
    stackedWidget->addWidget(segment);

    auto *tube = Make<QWidget>(stackedWidget, "m_pTubePage");
    auto *tubeGrid = new QGridLayout(tube);
    tubeGrid->setContentsMargins(0, 0, 0, 0);
    // Normal and centre each take three numbers in a single field, separated by spaces as in these
    // starting texts.
    m_pTubePlaneNormalE = Edit(tube, "m_pTubePlaneNormalE", QStringLiteral("1 0 0"));
    m_pTubeRadiusE = Edit(tube, "m_pTubeRadiusE", QStringLiteral("1"));
    m_pTubeCenterPointE = Edit(tube, "m_pTubeCenterPointE", QStringLiteral("0 0 0"));
    m_pSeedsPerTubeE = Edit(tube, "m_pSeedsPerTubeE", QStringLiteral("4"));
    m_pTubeSubTubesE = Edit(tube, "m_pTubeSubTubesE", QStringLiteral("1"));
    tubeGrid->addWidget(Label(tube, tr("Tube Definitions"), "m_pTubeDefinitionsT"), 0, 0);
    const QVector<QPair<QString, QLineEdit *>> tubeRows = {{tr("Plane Nomal"), m_pTubePlaneNormalE},
                                                            {tr("Tube Radius"), m_pTubeRadiusE},
                                                            {tr("Center Point"), m_pTubeCenterPointE},
                                                            {tr("Seeds Per Tube"), m_pSeedsPerTubeE},
                                                            {tr("Sub Tubes"), m_pTubeSubTubesE}};
    // The heading fills row 0, so entry r goes to row r + 1. Five entries end at row 5 and the
    // button follows in row 6; one more entry would need the button moved down.
    for (int r = 0; r < tubeRows.size(); ++r) {
        tubeRows[r].second->setMaximumHeight(20);
        tubeGrid->addWidget(Label(tube, tubeRows[r].first), r + 1, 0);
        tubeGrid->addWidget(tubeRows[r].second, r + 1, 1);
    }
    m_pTubeAddSeedsB = Button(tube, "m_pTubeAddSeedsB", tr("Add Seeds"));
    tubeGrid->addWidget(m_pTubeAddSeedsB, 6, 0, 1, 2);
    stackedWidget->addWidget(tube);

    auto *rectangle = Make<QWidget>(stackedWidget, "m_pRectanglePage");
    auto *rectGrid = new QGridLayout(rectangle);
    rectGrid->setContentsMargins(0, 1, 0, 1);
    // The two letters are the directions the rectangle spans; the third axis is the constant one.
    m_pChoosePlaneCB = Combo(rectangle, "m_pChoosePlaneCB",
                             {QStringLiteral("XY"), QStringLiteral("XZ"), QStringLiteral("YZ")});
    rectGrid->addWidget(Label(rectangle, tr("Choose Plane"), "m_pChoosePlaneT"), 0, 0);
    rectGrid->addWidget(m_pChoosePlaneCB, 0, 1, 1, 4);
    rectGrid->addWidget(Label(rectangle, tr("Start"), "m_pRectangleStartT"), 3, 1);
    rectGrid->addWidget(Label(rectangle, tr("End"), "m_pRectangleEndT"), 3, 4);
    // Starting captions for the XY plane: X and Y are the two spans and Z is the constant
    // direction. They are kept as members, unlike plain captions, so that they can follow a change
    // of plane.
    m_pMDirectionT_2 = Label(rectangle, QStringLiteral("X"), "m_pMDirectionT_2");
    m_pNDirectionT_2 = Label(rectangle, QStringLiteral("Y"), "m_pNDirectionT_2");
    m_pRectConstantT = Label(rectangle, QStringLiteral("Z"), "m_pRectConstantT");
    m_pMDirectionStartE_2 = Edit(rectangle, "m_pMDirectionStartE_2");
    m_pMDirectionEndE_2 = Edit(rectangle, "m_pMDirectionEndE_2");
    m_pNDirectionStartE_2 = Edit(rectangle, "m_pNDirectionStartE_2");
    m_pNDirectionEndE_2 = Edit(rectangle, "m_pNDirectionEndE_2");
    m_pConstantDirE = Edit(rectangle, "m_pConstantDirE");
    m_pConstantDirE->setAlignment(Qt::AlignCenter);
    m_pConstDirectionStartE = Edit(rectangle, "m_pConstDirectionStartE");
    // The two end fields of the constant direction show its limits and cannot be typed into; the
    // centred field above them takes the value itself.
    m_pConstDirectionStartE->setReadOnly(true);
    m_pConstDirectionEndE = Edit(rectangle, "m_pConstDirectionEndE");
    m_pConstDirectionEndE->setReadOnly(true);
    m_pMDirectionRSlider = Make<CRangeSlider>(rectangle, "m_pMDirectionRSlider");
    m_pNDirectionRSlider = Make<CRangeSlider>(rectangle, "m_pNDirectionRSlider");
    m_pRectConstRSlider = Make<CSingleSlider>(rectangle, "m_pRectConstRSlider");
    m_pRectangleNRowsE = Edit(rectangle, "m_pRectangleNRowsE");
    m_pRectangleNColsE = Edit(rectangle, "m_pRectangleNColsE");
    // The narrow fields leave the spare width to the range sliders, which span columns 2 and 3
    // between a start and an end field.
    for (QLineEdit *edit : {m_pMDirectionStartE_2, m_pMDirectionEndE_2, m_pNDirectionStartE_2, m_pNDirectionEndE_2,
                            m_pRectangleNRowsE, m_pRectangleNColsE})
        edit->setMaximumWidth(60);
    rectGrid->addWidget(m_pMDirectionT_2, 5, 0);
    rectGrid->addWidget(m_pMDirectionStartE_2, 5, 1);
    rectGrid->addWidget(m_pMDirectionRSlider, 5, 2, 1, 2);
    rectGrid->addWidget(m_pMDirectionEndE_2, 5, 4);
    rectGrid->addWidget(m_pNDirectionT_2, 6, 0);
    rectGrid->addWidget(m_pNDirectionStartE_2, 6, 1);
    rectGrid->addWidget(m_pNDirectionRSlider, 6, 2, 1, 2);
    rectGrid->addWidget(m_pNDirectionEndE_2, 6, 4);
    // Row numbers from here on have gaps (7, 10, 20, 21). They set the order alone, as the rows in
    // between hold no widgets.
    rectGrid->addWidget(m_pConstantDirE, 7, 2, 1, 2);
    rectGrid->addWidget(m_pRectConstantT, 10, 0);
    rectGrid->addWidget(m_pConstDirectionStartE, 10, 1);
    rectGrid->addWidget(m_pRectConstRSlider, 10, 2, 1, 2);
    rectGrid->addWidget(m_pConstDirectionEndE, 10, 4);
    rectGrid->addWidget(Label(rectangle, tr("Rows"), "m_pRectangleNRowsT"), 20, 0);
    rectGrid->addWidget(m_pRectangleNRowsE, 20, 1);
    rectGrid->addWidget(Label(rectangle, tr("Columns"), "m_pRectangleNColsT"), 20, 3);
    rectGrid->addWidget(m_pRectangleNColsE, 20, 4);
    m_pRectangeAddSeedsB = Button(rectangle, "m_pRectangeAddSeedsB", tr("Add Seeds"));
    rectGrid->addWidget(m_pRectangeAddSeedsB, 21, 0, 1, 5);
    stackedWidget->addWidget(rectangle);

    auto *plane = Make<QWidget>(stackedWidget, "m_pCoordinatePlanePage");
    auto *planeGrid = new QGridLayout(plane);
    planeGrid->setContentsMargins(0, 0, 0, 0);
    m_pCPZoneCB = Make<QComboBox>(plane, "m_pCPZoneCB");
    m_pCPConstantDirectionCB =
        Combo(plane, "m_pCPConstantDirectionCB", {QStringLiteral("I"), QStringLiteral("J"), QStringLiteral("K")});
    // Made without a range, so this box and the limit and increment boxes below keep Qt's default
    // of 0 to 99 until other code sets bounds for the zone in hand.
    m_pCPConstantValueSB = Make<QSpinBox>(plane, "m_pCPConstantValueSB");
    m_pCPConstantValueS = Make<QSlider>(plane, "m_pCPConstantValueS");
    m_pCPConstantValueS->setOrientation(Qt::Horizontal);
    m_pCPLimitOneT = Label(plane, tr("Limit I"), "m_pCPLimitOneT");
    m_pCPLimitTwoT = Label(plane, tr("Limit J"), "m_pCPLimitTwoT");
    m_pCPIncrementOneT = Label(plane, tr("Increment I"), "m_pCPIncrementOneT");
    m_pCPIncrementTwoT = Label(plane, tr("Increment J"), "m_pCPIncrementTwoT");
    m_pCPLimitOneLowerSB = Make<QSpinBox>(plane, "m_pCPLimitOneLowerSB");
    m_pCPLimitOneUpperSB = Make<QSpinBox>(plane, "m_pCPLimitOneUpperSB");
    // With keyboard tracking off, a typed number is reported once, on Return or loss of focus.
    // Typing 120 then gives one change instead of passing through 1 and 12 on the way.
    m_pCPLimitOneUpperSB->setKeyboardTracking(false);
    m_pCPLimitTwoLowerSB = Make<QSpinBox>(plane, "m_pCPLimitTwoLowerSB");
    m_pCPLimitTwoUpperSB = Make<QSpinBox>(plane, "m_pCPLimitTwoUpperSB");
    m_pCPLimitOneRS = Make<CRangeSlider>(plane, "m_pCPLimitOneRS");
    m_pCPLimitTwoRS = Make<CRangeSlider>(plane, "m_pCPLimitTwoRS");
    m_pCPIncrementOneSB = Make<QSpinBox>(plane, "m_pCPIncrementOneSB");
    m_pCPIncrementTwoSB = Make<QSpinBox>(plane, "m_pCPIncrementTwoSB");
    m_pCPAddSeedB = Button(plane, "m_pCPAddSeedB", tr("Add Multiple Seeds On Surface"));
    planeGrid->addWidget(Label(plane, tr("Zone"), "m_pZoneT"), 0, 0);
    planeGrid->addWidget(m_pCPZoneCB, 0, 2, 1, 2);
    planeGrid->addWidget(Label(plane, tr("Constant Direction"), "m_pCPConstantDirectionT"), 1, 0);
    planeGrid->addWidget(m_pCPConstantDirectionCB, 1, 2, 1, 2);
    planeGrid->addWidget(Label(plane, tr("Constant Value"), "m_pCPConstantValueT"), 2, 0);
    planeGrid->addWidget(m_pCPConstantValueSB, 2, 1);
    planeGrid->addWidget(m_pCPConstantValueS, 2, 2, 1, 2);
    planeGrid->addWidget(m_pCPLimitOneT, 3, 0);
    planeGrid->addWidget(m_pCPLimitOneLowerSB, 3, 1);
    planeGrid->addWidget(m_pCPLimitOneRS, 3, 2);
    planeGrid->addWidget(m_pCPLimitOneUpperSB, 3, 3);
    planeGrid->addWidget(m_pCPIncrementOneT, 4, 0);
    planeGrid->addWidget(m_pCPIncrementOneSB, 4, 2, 1, 2);
    planeGrid->addWidget(m_pCPLimitTwoT, 5, 0);
    planeGrid->addWidget(m_pCPLimitTwoLowerSB, 5, 1);
    planeGrid->addWidget(m_pCPLimitTwoRS, 5, 2);
    planeGrid->addWidget(m_pCPLimitTwoUpperSB, 5, 3);
    planeGrid->addWidget(m_pCPIncrementTwoT, 6, 0);
    planeGrid->addWidget(m_pCPIncrementTwoSB, 6, 2, 1, 2);
    planeGrid->addWidget(m_pCPAddSeedB, 7, 0, 1, 4);
    stackedWidget->addWidget(plane);

    auto *surface = Make<QWidget>(stackedWidget, "m_pSeedingSurfacePage");
    auto *surfaceGrid = new QGridLayout(surface);
    surfaceGrid->setContentsMargins(0, 0, 0, 0);
    // Uses the X, Y, Z list of the segment page, so index 0 means a plane normal to X.
    m_pSSPlaneCB = Combo(surface, "m_pSSPlaneCB", axes);
    m_pSSPlaneMinE = Edit(surface, "m_pSSPlaneMinE");
    // Min and Max are for display; the current position can be typed in the middle field or set
    // with the slider below.
    m_pSSPlaneMinE->setReadOnly(true);
    m_pSSPlaneCurE = Edit(surface, "m_pSSPlaneCurE");
    m_pSSPlaneMaxE = Edit(surface, "m_pSSPlaneMaxE");
    m_pSSPlaneMaxE->setReadOnly(true);
    m_pSSPlaneSlider = Make<CSingleSlider>(surface, "m_pSSPlaneSlider");
    // The starting 10 by 10 asks for a grid of 100 seeds.
    m_pSSRowsE = Edit(surface, "m_pSSRowsE", QStringLiteral("10"));
    m_pSSColsE = Edit(surface, "m_pSSColsE", QStringLiteral("10"));
    m_pSSAddSeedsB = Button(surface, "m_pSSAddSeedsB", tr("Add Multiple Seeds On Surface"));
    m_pSSAddSeedsB->setToolTip(tr("Auto-distribute seeds across the surface (Rows x Cols)"));
    surfaceGrid->addWidget(Label(surface, tr("Plane Normal"), "m_pSSPlaneT"), 0, 0);
    surfaceGrid->addWidget(m_pSSPlaneCB, 0, 1, 1, 3);
    surfaceGrid->addWidget(Label(surface, tr("Min"), "m_pSSPlaneMinT"), 1, 0);
    surfaceGrid->addWidget(Label(surface, tr("Cur"), "m_pSSPlaneCurT"), 1, 1);
    surfaceGrid->addWidget(Label(surface, tr("Max"), "m_pSSPlaneMaxT"), 1, 3);
    surfaceGrid->addWidget(m_pSSPlaneMinE, 2, 0);
    surfaceGrid->addWidget(m_pSSPlaneCurE, 2, 1, 1, 2);
    surfaceGrid->addWidget(m_pSSPlaneMaxE, 2, 3);
    surfaceGrid->addWidget(m_pSSPlaneSlider, 3, 0, 1, 4);
    surfaceGrid->addWidget(Label(surface, tr("Rows"), "m_pSSRowsT"), 4, 0);
    surfaceGrid->addWidget(m_pSSRowsE, 4, 1);
    surfaceGrid->addWidget(Label(surface, tr("Cols"), "m_pSSColsT"), 4, 2);
    surfaceGrid->addWidget(m_pSSColsE, 4, 3);
    surfaceGrid->addWidget(m_pSSAddSeedsB, 6, 0, 1, 4);
    stackedWidget->addWidget(surface);

    // The seed area stays visible whichever method is chosen.
    auto *seeds = new QWidget(page);
    // Together with the row stretch of 1 on row 10, this lets the seed area take the height left
    // over when the dock grows.
    seeds->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *seedGrid = new QGridLayout(seeds);
    seedGrid->setContentsMargins(0, 6, 0, 0);
    m_pSeedSizeSB = DoubleBox(seeds, "m_pSeedSizeSB", 0.001, 10.0, 0.1, 3, 1.0);
    seedGrid->addWidget(Label(seeds, tr("Seed Size"), "m_pSeedSizeT"), 0, 0);
    seedGrid->addWidget(m_pSeedSizeSB, 0, 1, 1, 3);
    m_pSeedTable = Make<QTableWidget>(seeds, "m_pSeedTable");
    // Clicks select whole rows, and Ctrl or Shift extends the selection, so copying, cutting and
    // removing can work on several seeds at once.
    m_pSeedTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pSeedTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing begins on a double click or the edit key. A single click just selects, which keeps
    // row selection from opening an editor by accident.
    m_pSeedTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_pSeedTable->setMinimumHeight(120);
    m_pSeedTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pSeedTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    seedGrid->addWidget(m_pSeedTable, 1, 0, 1, 4);
    auto *entry = new QHBoxLayout;
    entry->setContentsMargins(0, 0, 0, 0);
    // Two ways to enter a seed share this row: coordinates in the first field, or (I,J,K) indices
    // with a zone chosen beside them. Return in either field runs the same slot as the add button.
    m_pAddPointT = Label(seeds, tr("Enter point coordinates"), "m_pAddPointT");
    m_pAddPointE = Edit(seeds, "m_pAddPointE");
    m_pAddPointIJK_T = Label(seeds, QStringLiteral("(I,J,K)"), "m_pAddPointIJK_T");
    m_pAddPointIJK_E = Edit(seeds, "m_pAddPointIJK_E");
    m_pAddPointZone_T = Label(seeds, tr("in"), "m_pAddPointZone_T");
    m_pAddPointZoneCB = Make<QComboBox>(seeds, "m_pAddPointZoneCB");
    // Sizes the combo for about eight characters instead of its longest entry, so a long zone name
    // cannot force the dock to be wider.
    m_pAddPointZoneCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pAddPointZoneCB->setMinimumContentsLength(8);
    m_pAddPointZoneCB->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    entry->addWidget(m_pAddPointT);
    // The two fields and the zone combo share the spare width equally with a stretch of 1, while
    // the captions keep their natural size.
    entry->addWidget(m_pAddPointE, 1);
    entry->addWidget(m_pAddPointIJK_T);
    entry->addWidget(m_pAddPointIJK_E, 1);
    entry->addWidget(m_pAddPointZone_T);
    entry->addWidget(m_pAddPointZoneCB, 1);
    seedGrid->addLayout(entry, 2, 0, 1, 4);
    m_pPickStreamlineB = CheckBox(seeds, "m_pPickStreamlineB", tr("Choose Streamline"));
    m_pPickStreamlineB->setToolTip(
        tr("Click streamlines in the 3D view to select their seed-table rows without adding seeds. Click a selected "
           "streamline again or click away to deselect it; Shift/Ctrl-click adds to the selection."));
    m_pChoosePointsB = CheckBox(seeds, "m_pChoosePointsB", tr("Choose Points"));
    m_pChoosePointsB->setToolTip(tr("Click surfaces in the 3D view to add streamline seed points."));
    // Picking points is on from the start. It is set before the slots are connected by name, so no
    // toggled handler connected that way runs for it.
    m_pChoosePointsB->setChecked(true);
    m_pAddSeedB = Button(seeds, "m_pAddSeedB", QString());
    m_pAddSeedB->setIcon(ThemedIcon(QStringLiteral(":/Icons/200-add.png")));
    m_pAddSeedB->setFixedWidth(28);
    m_pAddSeedB->setAutoDefault(true);
    m_pRemoveSeedB = Button(seeds, "m_pRemoveSeedB", QString());
    m_pRemoveSeedB->setIcon(ThemedIcon(QStringLiteral(":/Icons/201-minus.png")));
    m_pRemoveSeedB->setToolTip(tr("Remove selected seeds"));
    m_pRemoveSeedB->setFixedWidth(28);
    seedGrid->addWidget(m_pPickStreamlineB, 3, 0);
    seedGrid->addWidget(m_pChoosePointsB, 3, 1);
    seedGrid->addWidget(m_pAddSeedB, 3, 2);
    seedGrid->addWidget(m_pRemoveSeedB, 3, 3);
    rows->addWidget(seeds, 10, 0, 1, 2);
    // Keeps the method pages from growing, so that extra height goes to the seed table in row 10
    // and not to blank space beneath a short page.
    rows->setRowStretch(9, 0);
    rows->setRowStretch(10, 1);

    auto *movie = Make<QGroupBox>(page, "m_pMovieRecordingGB");
    auto *movieGrid = new QGridLayout(movie);
    auto *transport = new QHBoxLayout;
    QLabel *movieT = Label(movie, tr("Movie Recording"), "m_pMovieRecordingT");
    movieT->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // One text serves both step buttons: arg() replaces %1 with "backward" for one and "forward"
    // for the other.
    const QString stepText = tr("Step animation %1 by Frame Skip ticks (one video frame's worth). Useful to preview "
                                "which frame the recording will capture.");
    m_pAnimBackB = Transport(movie, "m_pAnimBackB", ":/Icons/media_previous.png", stepText.arg(tr("backward")));
    m_pAnimPauseB =
        Transport(movie, "m_pAnimPauseB", ":/Icons/media_pause.png", tr("Pause the live animation preview."));
    m_pAnimRecordB =
        Transport(movie, "m_pAnimRecordB", ":/Icons/record.png", tr("Record animated streamlines to a movie file."));
    m_pAnimPlayB = Transport(movie, "m_pAnimPlayB", ":/Icons/media_play.png",
                             tr("Play the live animation preview to see what the recording will look like."));
    m_pAnimForwardB = Transport(movie, "m_pAnimForwardB", ":/Icons/media_forward.png", stepText.arg(tr("forward")));
    transport->addWidget(movieT);
    // This list sets the left-to-right order: back, pause, record, play, forward.
    for (QPushButton *button : {m_pAnimBackB, m_pAnimPauseB, m_pAnimRecordB, m_pAnimPlayB, m_pAnimForwardB})
        transport->addWidget(button);
    transport->addStretch();
    movieGrid->addLayout(transport, 0, 0, 1, 2);
    const QString skipTip = tr("Number of animation ticks advanced between captured video frames. Larger = faster "
                               "motion in the recording.");
    QLabel *skipT = Label(movie, tr("Frame Skip"), "m_pAnimRecSkipT");
    skipT->setToolTip(skipTip);
    // Read in two places: as the number of ticks per recorded frame and as the distance the Back
    // and Forward buttons step. A preview step therefore matches one video frame.
    m_pAnimRecSkipSB = SpinBox(movie, "m_pAnimRecSkipSB", 1, 10000, 1, 1);
    m_pAnimRecSkipSB->setToolTip(skipTip);
    // Caption and spin box are both members because ticking the seamless loop disables the two
    // together.
    m_pAnimRecFramesT = Label(movie, tr("Number of Frames"), "m_pAnimRecFramesT");
    m_pAnimRecFramesT->setToolTip(tr("Total number of video frames to record."));
    m_pAnimRecFramesSB = SpinBox(movie, "m_pAnimRecFramesSB", 2, 100000, 1, 200);
    m_pAnimRecFramesSB->setToolTip(m_pAnimRecFramesT->toolTip());
    QLabel *scopeT = Label(movie, tr("Scope"), "m_pAnimRecScopeT");
    scopeT->setToolTip(tr("Which streamlines the transport buttons and recording act on."));
    // The second item, index 1, is what AllAnimatingScope tests for in the Play, Pause, step and
    // Record handlers.
    m_pAnimRecScopeCB =
        Combo(movie, "m_pAnimRecScopeCB", {tr("This streamline only"), tr("All animating streamlines")});
    m_pAnimRecScopeCB->setToolTip(
        tr("This streamline only: Play / Pause / Back / Forward / Record act on just the dock's bound streamline.") +
        QLatin1Char('\n') +
        tr("All animating: same controls act on every currently-animating streamline together (multi-stream "
           "choreography)."));
    m_pAnimRecLoopCB = CheckBox(movie, "m_pAnimRecLoopCB", tr("Seamless Loop (one cycle)"));
    m_pAnimRecLoopCB->setToolTip(
        tr("When checked, the recording length is set to exactly one animation cycle so the resulting movie loops "
           "seamlessly. Number of Frames is computed from Animation Speed and Frame Skip and overrides the value "
           "above."));
    movieGrid->addWidget(skipT, 1, 0);
    movieGrid->addWidget(m_pAnimRecSkipSB, 1, 1);
    movieGrid->addWidget(m_pAnimRecFramesT, 2, 0);
    movieGrid->addWidget(m_pAnimRecFramesSB, 2, 1);
    movieGrid->addWidget(scopeT, 3, 0);
    movieGrid->addWidget(m_pAnimRecScopeCB, 3, 1);
    movieGrid->addWidget(m_pAnimRecLoopCB, 4, 0, 1, 2);
    rows->addWidget(movie, 11, 0, 1, 2);

    // Must follow the creation of the widgets, as it writes to the seed table and looks up the tab
    // widget by name.
    RetranslateUi();
    tabs->setCurrentIndex(0);
    m_pAddSeedB->setDefault(false);
    m_pChoosePlaneCB->setCurrentIndex(0);
    m_pSSPlaneCB->setCurrentIndex(0);
    // Searches the dock's children by object name and connects slots of the form
    // on_<name>_<signal>. It has to come after the widgets are made and named; one created later
    // would need its own connect call.
    QMetaObject::connectSlotsByName(this);
}

// Sets the texts that SetupUi leaves out: window title, tab caption and table header. The tab
// widget is no member, so it is looked up by the name SetupUi gave it and skipped if it is not
// found.
void CStreamlineDataDock::RetranslateUi()
{
    setWindowTitle(tr("Modify Streamline"));
    if (auto *tabs = findChild<QTabWidget *>(QStringLiteral("tabWidget")))
        tabs->setTabText(0, tr("Seeds"));
    // The column has to exist before its header label can be set.
    m_pSeedTable->setColumnCount(1);
    m_pSeedTable->setHorizontalHeaderLabels({tr("Seed (X,Y,Z)")});
}

// Makes the connections that names alone cannot express: extra slots on a button, Return in a line
// edit acting as a button press, shortcuts and the table's signals. It needs the widgets from
// SetupUi to exist.
void CStreamlineDataDock::ConnectFormSignals()
{
    // Qt runs slots in the order they were connected. The add handlers joined by name in SetupUi
    // come first, so the seeds are added before switchWidget returns to the table page.
    for (QPushButton *button : {m_pSegmentAddSeeds, m_pTubeAddSeedsB, m_pRectangeAddSeedsB})
        connect(button, &QPushButton::clicked, this, &CStreamlineDataDock::switchWidget);
    for (QLineEdit *edit : {m_pRectangleNColsE, m_pSegment_SeedingCountE, m_pSeedsPerTubeE})
        connect(edit, &QLineEdit::returnPressed, this, &CStreamlineDataDock::switchWidget);
    connect(m_pAddPointE, &QLineEdit::returnPressed, this, &CStreamlineDataDock::on_m_pAddSeedB_clicked);
    connect(m_pAddPointIJK_E, &QLineEdit::returnPressed, this, &CStreamlineDataDock::on_m_pAddSeedB_clicked);
    connect(m_pRectangleNColsE, &QLineEdit::returnPressed, this,
            &CStreamlineDataDock::on_m_pRectangeAddSeedsB_clicked);
    connect(m_pSegment_SeedingCountE, &QLineEdit::returnPressed, this,
            &CStreamlineDataDock::on_m_pSegmentAddSeeds_clicked);
    connect(m_pSeedsPerTubeE, &QLineEdit::returnPressed, this, &CStreamlineDataDock::on_m_pTubeAddSeedsB_clicked);
    // WidgetShortcut limits the key to the moments when the table itself has the focus. Copy,
    // paste and cut in the line edits, or in a cell being edited, keep their normal text meaning.
    // The table is the parent and deletes the shortcuts with itself.
    auto *copy = new QShortcut(QKeySequence::Copy, m_pSeedTable, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, &CStreamlineDataDock::copySelectedSeeds);
    auto *paste = new QShortcut(QKeySequence::Paste, m_pSeedTable, nullptr, nullptr, Qt::WidgetShortcut);
    connect(paste, &QShortcut::activated, this, &CStreamlineDataDock::pasteSeedsFromClipboard);
    auto *cut = new QShortcut(QKeySequence::Cut, m_pSeedTable, nullptr, nullptr, Qt::WidgetShortcut);
    connect(cut, &QShortcut::activated, this, &CStreamlineDataDock::cutSelectedSeeds);
    // cellChanged also fires when code sets an item, so anything that fills the table has to block
    // signals or be recognised by the slot as not being a user edit.
    connect(m_pSeedTable, &QTableWidget::cellChanged, this, &CStreamlineDataDock::onSeedTableCellChanged);
    connect(m_pSeedTable, &QTableWidget::itemSelectionChanged, this,
            &CStreamlineDataDock::onSeedTableSelectionChanged);
}

// A stacked widget asks for the room of its largest page whichever one is shown. Capping it at the
// current page's hint plus 12 pixels removes that gap: a hint of 80 gives a maximum of 92. It has
// to run again when the page changes.
void CStreamlineDataDock::FitStackedHeight()
{
    if (QWidget *current = stackedWidget->currentWidget())
        stackedWidget->setMaximumHeight(current->sizeHint().height() + 12);
}

void CStreamlineDataDock::switchWidget()
{
    // The rows an add has just made from the seeds stay through the page change.
    m_bKeepSeedRows = true;
    // Index 0 is the empty page here and "Seeds Table" in the combo below. Both changes can run
    // slots before they return, so the keep flag has to be set ahead of them and cleared after the
    // second.
    stackedWidget->setCurrentIndex(0);
    m_pSeedMethodCB->setCurrentIndex(0);
    m_bKeepSeedRows = false;
    // Cleared last, so the mark left by an add does not carry over to a later, unrelated page
    // change.
    m_bSeedRowsJustAdded = false;
}

// Shows "Off" while remembering the direction for Play. If the combo already reads "Off", the
// remembered value stays, so pressing Pause twice does not lose it.
void CStreamlineDataDock::ParkAnimateCombo()
{
    if (m_pAnimateCB->currentIndex() != 0)
        m_nLastAnimateDirection = m_pAnimateCB->currentIndex();
    // Without the blocker, the Animate handler would take this for the user's "Off": it would
    // untrack the streamline and might set its type back to "None".
    const QSignalBlocker blocker(m_pAnimateCB);
    m_pAnimateCB->setCurrentIndex(0);
}
