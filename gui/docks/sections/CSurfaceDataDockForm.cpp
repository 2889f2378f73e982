// The form of the block-surface dock.
#include "gui/docks/sections/CSurfaceDataDock.h"

#include "gui/widgets/CRangeSlider.h"
#include "gui/docks/sections/SectionFormWidgets.h"
#include "gui/widgets/CSingleSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace SectionFormWidgets;

namespace
{
// Fills both the constant-direction and the animation-direction combo, so one index means the same
// axis in each: 0 is I, 1 is J, 2 is K. Keep this order, since handlers receive the index and not
// the text.
const QStringList kDirections = {QObject::tr("I Direction"), QObject::tr("J Direction"), QObject::tr("K Direction")};
} // namespace

// Has to run before the connecting steps and CreateAnimationTimer(). ConnectSweep(), for one,
// copies the combo and spin box pointers by value into the transport, which would keep nulls if
// the form were built later. No surface is consulted here, so the ranges and labels are only
// starting values.
void CSurfaceDataDock::BuildForm()
{
    setObjectName("CSurfaceDataDock");
    resize(370, 519);
    setMinimumSize(265, 113);
    // Without DockWidgetClosable the title bar has no close button. The form's own Close button
    // leads to Close(), which also stops the sweep unless Keep on close is checked.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setWindowTitle(tr("Surface: [Zone NONAME]"));
    auto *contents = new QWidget(this);
    auto *outer = new QVBoxLayout(contents);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(contents);
    // Lets the inner widget follow the dock's width, while a dock shrunk towards its small minimum
    // height scrolls the form instead of squeezing it.
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    auto *column = new QVBoxLayout(inner);

    auto *top = new QGridLayout;
    m_pDimensionE = Label(inner, "m_pDimensionE", QString());
    top->addWidget(Label(inner, "m_pDimensionT", tr("Zone Dimensions")), 0, 0);
    top->addWidget(m_pDimensionE, 0, 1, 1, 2);
    // Starts empty because Combo() takes plain texts and these entries need icons. Index 0 is
    // nodes, 1 is cell centres.
    m_pDisplayOnCB = Combo(inner, "m_pDisplayOnCB", {});
    m_pDisplayOnCB->addItem(QIcon(":/Icons/nodes.png"), tr("Nodes"));
    m_pDisplayOnCB->addItem(QIcon(":/Icons/cellcenter.png"), tr("Cell Centers"));
    top->addWidget(Label(inner, "m_pDisplayOnT", tr("Display On")), 1, 0);
    top->addWidget(m_pDisplayOnCB, 1, 1, 1, 2);
    m_pConstDirectionCB = Combo(inner, "m_pConstDirectionCB", kDirections);
    top->addWidget(Label(inner, "m_pConstDirectionT", tr("Constant Direction")), 2, 0);
    top->addWidget(m_pConstDirectionCB, 2, 1, 1, 2);
    // Indices are shown from 1. The range 1 to 1 pins the box to a single value until a real range
    // is set.
    m_pConstValueE = SpinBox(inner, "m_pConstValueE", 1, 1, 1);
    // Stepping past one end continues at the other: with a range of 1 to 33, up from 33 gives 1
    // and down from 1 gives 33.
    m_pConstValueE->setWrapping(true);
    m_pConstValueSlider = new CSingleSlider(inner);
    m_pConstValueSlider->setObjectName("m_pConstValueSlider");
    m_pConstValueSlider->setOrientation(Qt::Horizontal);
    top->addWidget(Label(inner, "m_pConstValueT", tr("Constant Value")), 3, 0);
    top->addWidget(m_pConstValueE, 3, 1);
    top->addWidget(m_pConstValueSlider, 3, 2);

    auto *clipping = new QGroupBox(tr("Clipping"), inner);
    clipping->setObjectName("m_pClippingBox");
    auto *clipGrid = new QGridLayout(clipping);
    clipGrid->setContentsMargins(11, 0, 11, 11);
    clipGrid->addWidget(Label(clipping, "m_pStartT", tr("Start")), 0, 1);
    clipGrid->addWidget(Label(clipping, "m_pEndT", tr("End")), 0, 3);
    m_pMDirectionT = Label(clipping, "m_pMDirectionT", "J");
    m_pNDirectionT = Label(clipping, "m_pNDirectionT", "K");
    // The letters go into the object names, so row 0 yields m_pMDirectionStartE and row 1
    // m_pNDirectionStartE. Their order must match the M and N order of the member arrays.
    const char *const rows[2] = {"M", "N"};
    for (int r = 0; r < 2; ++r) {
        m_pStartE[r] = SpinBox(clipping, QString("m_p%1DirectionStartE").arg(rows[r]), 1, 1, 1);
        m_pEndE[r] = SpinBox(clipping, QString("m_p%1DirectionEndE").arg(rows[r]), 1, 1, 1);
        m_pStartE[r]->setAccelerated(true);
        m_pEndE[r]->setAccelerated(true);
        m_pRangeSlider[r] = new CRangeSlider(clipping);
        m_pRangeSlider[r]->setObjectName(QString("m_p%1DirectionSlider").arg(rows[r]));
        m_pRangeSlider[r]->setOrientation(Qt::Horizontal);
        // Layout row 0 holds the Start and End headings, hence r + 1: M lands on row 1 and N on
        // row 2, with the slider between its two boxes.
        clipGrid->addWidget(r == 0 ? m_pMDirectionT : m_pNDirectionT, r + 1, 0);
        clipGrid->addWidget(m_pStartE[r], r + 1, 1);
        clipGrid->addWidget(m_pRangeSlider[r], r + 1, 2);
        clipGrid->addWidget(m_pEndE[r], r + 1, 3);
    }
    top->addWidget(clipping, 4, 0, 1, 3);
    column->addLayout(top);
    column->addLayout(new QHBoxLayout);

    auto *display = new QGridLayout;
    // Creates m_pLineThicknessE, so it must precede the addWidget call that places it. The object
    // name differs from the member's name, which matters to lookups by name.
    CreateLineThicknessBox(inner, "m_pLineThicknessSurfaceE");
    CreateTransparencyPair(inner);
    // Left without an icon here; ShowDisplaySettings() later puts the bound surface's colormap on
    // it at 18 pixels, inside the 22 pixel button.
    m_pColormapB = IconButton(inner, "m_pColormapB", "", 22, tr("Colormap"));
    // 16 is also what ShowDisplaySettings() falls back to when a surface reports no positive
    // contour count.
    m_pContoursE = SpinBox(inner, "m_pContoursE", 2, 512, 16);
    display->addWidget(Label(inner, "m_pLineThicknessSurfaceT", tr("Line Thickness")), 0, 0);
    display->addWidget(m_pLineThicknessE, 0, 1);
    display->addWidget(Label(inner, "m_pTransparencyT", tr("Transparency")), 1, 0);
    display->addWidget(m_pTransparencyS, 1, 1);
    display->addWidget(m_pTransparencySB, 1, 2);
    display->addWidget(m_pColormapB, 1, 3);
    display->addWidget(Label(inner, "m_pContoursT", tr("Contours")), 2, 0);
    display->addWidget(m_pContoursE, 2, 1);
    column->addLayout(display);

    QGridLayout *animationGrid = CreateSweepSection(inner);
    // The grid was constructed on the section widget, so this returns that widget, which becomes
    // the parent of the controls added below.
    QWidget *animation = animationGrid->parentWidget();
    m_pAnimDirectionCB = Combo(animation, "m_pAnimDirectionCB", kDirections);
    m_pAnimDirectionCB->setToolTip(tr("Which IJK axis the animation sweeps. Picking a direction sets the surface's "
                                      "Constant Direction to match and resets Anim Min/Max to that axis's full "
                                      "range."));
    // Both boxes start with a wide range, so an index up to 1000000 can be set without being
    // clamped to a smaller maximum.
    m_pAnimMinE = SpinBox(animation, "m_pAnimMinE", 1, 1000000, 1);
    m_pAnimMaxE = SpinBox(animation, "m_pAnimMaxE", 1, 1000000, 1);
    // Must come before PlaceSweepControls(), which lays out the widgets created here.
    CreateSweepControls(
        animation,
        tr("Loop: when the surface hits Anim Max it jumps back to Anim Min and keeps sweeping the same direction.\n"
           "Ping-Pong: the surface reverses direction at the boundary."));
    animationGrid->addWidget(Label(animation, "m_pAnimDirectionT", tr("Direction")), 1, 0);
    animationGrid->addWidget(m_pAnimDirectionCB, 1, 1, 1, 3);
    // The heading is on row 0 and Direction on row 1, so the shared controls start at row 2 and
    // fill rows 2 to 5.
    PlaceSweepControls(animationGrid, m_pAnimMinE, m_pAnimMaxE, 2);
    column->addWidget(animation);

    column->addWidget(CreateRecordingForm(
        inner,
        tr("This surface only: Play / Pause / Back / Forward / Record act on just the dock's bound surface.\n"
           "All animating: same controls act on every currently-animating computational surface together."),
        tr("When checked, the recording length is set to exactly one full sweep so the resulting movie loops "
           "seamlessly. Number of Frames is computed from Speed and Frame Skip and overrides the value above.")));
    // Takes up spare height, keeping the controls together at the top and Close at the bottom.
    column->addStretch();

    auto *bottom = new QHBoxLayout;
    m_pCloseB = new QPushButton(tr("Close"), inner);
    m_pCloseB->setObjectName("m_pCloseB");
    bottom->addStretch();
    bottom->addWidget(m_pCloseB);
    bottom->addStretch();
    column->addLayout(bottom);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    // The dock takes ownership of contents and, through it, of the whole form, so the member
    // pointers need no delete.
    setWidget(contents);
}
