// The coordinate-surface dock in the real main window: plane definitions,
// picked points, subjects, the section sweep's transport and its recording
// scope.
#include "gui/docks/sections/CCoordinateSurfaceDataDock.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/playback/ISweepRecordTarget.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CSingleSlider.h"
#include "gui/widgets/CTableWidget.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TMainWindowDockTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = CMainWindow::kFirstViewId;

// A box the plane can cut.
class CBoxSubject : public CSelectable
{
public:
    // The box belongs to kView and to the given simulation. Its ends are kept as two opposite
    // corners, with low expected to be no greater than high in each coordinate.
    CBoxSubject(qint64 simulationId, const DVector3D &low, const DVector3D &high)
        : CSelectable(1, simulationId, kView, -1, true), m_Low(low), m_High(high)
    {
        // The dock checks this flag when a subject is dropped; a test clears it again on one box
        // to see that box refused.
        SetCanCalculatePlaneIntersection(true);
    }
    ISelectable *Clone(qint64, qint64) const override { return nullptr; }
    // Projects the eight corners on the direction and returns the smallest and largest value. Bits
    // 1, 2 and 4 of the corner number choose the high end in x, y and z. A box from (0, 0, 0) to
    // (10, 1, 1) gives 0 to 10 along x and 0 to 1 along z. The direction is not normalized, so a
    // longer vector scales the result.
    std::pair<double, double> GetExtentAlongDirection(const DVector3D &direction, double) const override
    {
        double low = 0.0;
        double high = 0.0;
        for (int corner = 0; corner < 8; ++corner) {
            const DVector3D point{corner & 1 ? m_High.x : m_Low.x, corner & 2 ? m_High.y : m_Low.y,
                                  corner & 4 ? m_High.z : m_Low.z};
            const double value = point.Dot(direction);
            // Corner 0 sets both ends. Starting from the 0.0 above instead would wrongly stretch a
            // box lying wholly on one side of the origin to include 0.
            low = corner == 0 ? value : std::min(low, value);
            high = corner == 0 ? value : std::max(high, value);
        }
        return {low, high};
    }

private:
    DVector3D m_Low;
    DVector3D m_High;
};

// Adds one coordinate surface and any number of boxes to the shared main window setup. The surface
// refers to its subjects by serial number and the fixture owns the objects, so a box has to stay
// in m_Boxes for as long as the surface uses it.
class CoordinateSurfaceDockTest
    : public TMainWindowDockTest<CCoordinateSurfaceDataDock, CommonDock_e::CoordinateSurface>
{
protected:
    void SetUp() override
    {
        // The base goes first because the surface is created with the simulation id it provides.
        TMainWindowDockTest::SetUp();
        m_pSurface = std::make_unique<CCoordinateSurfaceSelectable>(4, m_nSimulationId, kView, -1, true);
        // The plane starts at x = 2. Tests that step, pause or refuse an input count from this
        // value.
        m_pSurface->GetIntersector()->SetPlane(DVector3D{1.0, 0.0, 0.0}, 2.0);
    }
    void TearDown() override
    {
        // The animation is stopped while the surface still exists, and the selectables go before
        // the base takes down the window and the simulation. The check covers a SetUp that ended
        // before the surface was made.
        if (m_pSurface)
            m_pSurface->SetAnimating(false);
        m_pSurface.reset();
        m_Boxes.clear();
        TMainWindowDockTest::TearDown();
    }
    // The returned pointer stays valid when more boxes are added: the vector may move its
    // unique_ptr entries, but not the boxes they own.
    CBoxSubject *Box(const DVector3D &low, const DVector3D &high)
    {
        m_Boxes.push_back(std::make_unique<CBoxSubject>(m_nSimulationId, low, high));
        return m_Boxes.back().get();
    }
    // The surface bound over a box from 0 to 10 along x.
    void OpenOnBox()
    {
        // The double click binds the surface to the dock. It has to come before the drop, which
        // adds the box to whichever surface is bound.
        m_pSurface->DoubleClicked();
        Drop({Box(DVector3D{0.0, 0.0, 0.0}, DVector3D{10.0, 1.0, 1.0})->GetSerial()});
    }
    // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand, as if the
    // user had pressed Enter or left the field.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }
    double Value() const { return m_pSurface->GetIntersector()->GetValue(); }
    DVector3D Normal() const { return m_pSurface->GetIntersector()->GetNormal(); }

    std::unique_ptr<CCoordinateSurfaceSelectable> m_pSurface;
    std::vector<std::unique_ptr<CBoxSubject>> m_Boxes;
};
} // namespace

TEST_F(CoordinateSurfaceDockTest, ADistanceBeyondThePlaneRangePutsThePlaneAtItsEnd)
{
    OpenOnBox();
    EXPECT_EQ(m_pDock->windowTitle(), "Modify Coordinate Surface");
    EXPECT_EQ(m_pDock->m_pPlaneMinE->text(), "0");
    EXPECT_EQ(m_pDock->m_pPlaneMaxE->text(), "10");
    // The rows run in order on one dock. 15 is limited to 10 and -3 to 0, and the field is
    // rewritten with the limited number. The unreadable "abc" and the empty text leave the plane
    // at the 0 of the row before and stay in the field as typed.
    const struct
    {
        const char *typed;
        double value;
        const char *shown;
    } cases[] = {{"4.5", 4.5, "4.5"}, {"15", 10.0, "10"}, {"-3", 0.0, "0"}, {"abc", 0.0, "abc"}, {"", 0.0, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Type(m_pDock->m_pPlaneCurE, c.typed);
        EXPECT_DOUBLE_EQ(Value(), c.value);
        EXPECT_EQ(m_pDock->m_pPlaneCurE->text(), c.shown);
    }
}

// The plane's range from a box whose ends have more digits than the Min
// and Max fields hold: each shows its number rounded to what fits whole, the
// exact number as its tool tip; given room, the whole number with no tip.
TEST_F(CoordinateSurfaceDockTest, TheRangeEndsShowTheirNumbersRoundedToTheFieldsWidth)
{
    const double low = -7.815747261047119;
    const double high = 12345.678901234567;
    m_pSurface->DoubleClicked();
    Drop({Box(DVector3D{low, 0.0, 0.0}, DVector3D{high, 1.0, 1.0})->GetSerial()});
    m_pDock->window()->show();
    m_pDock->show();
    // The layout and the resulting resize events have to run before the fields have their real
    // widths.
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_pDock->m_pPlaneMinE->isVisible());
    const struct
    {
        QLineEdit *field;
        double value;
    } cases[] = {{m_pDock->m_pPlaneMinE, low}, {m_pDock->m_pPlaneMaxE, high}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        // As the dock laid narrow gives it.
        c.field->setFixedWidth(70);
        QCoreApplication::processEvents();
        // The shortest text that reads back as exactly the same double, so it loses nothing
        // although it may have fewer than 17 digits.
        const QString exact = QString::number(c.value, 'g', QLocale::FloatingPointShortest);
        const QString shown = c.field->text();
        EXPECT_LE(c.field->fontMetrics().horizontalAdvance(shown), c.field->contentsRect().width()) << shown.toStdString();
        EXPECT_NE(shown, exact);
        bool number = false;
        // One percent leaves room for rounding but catches a number that was merely cut off: for
        // 12345.678... the margin is about 123, so a text of "1234" would fail.
        EXPECT_NEAR(shown.toDouble(&number), c.value, std::abs(c.value) * 1e-2) << shown.toStdString();
        EXPECT_TRUE(number) << shown.toStdString();
        EXPECT_EQ(c.field->toolTip(), exact);
    }
    // The dock set wider: the whole number shows and no tip is left.
    m_pDock->m_pPlaneMinE->setFixedWidth(m_pDock->m_pPlaneMinE->fontMetrics().horizontalAdvance(QString::number(low, 'g', 17)) + 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pDock->m_pPlaneMinE->text(), QString::number(low, 'g', QLocale::FloatingPointShortest));
    EXPECT_TRUE(m_pDock->m_pPlaneMinE->toolTip().isEmpty());
}

TEST_F(CoordinateSurfaceDockTest, WithoutASubjectExtentThePlaneAndTheAnimationRangeStayFree)
{
    m_pSurface->DoubleClicked();
    EXPECT_DOUBLE_EQ(Value(), 2.0);
    // With no subject there is no extent to derive a range from, so the typed 3 below is taken
    // without any limit.
    EXPECT_FALSE(m_pSurface->m_bAnimationRangeSet);
    Type(m_pDock->m_pPlaneCurE, "3");
    EXPECT_DOUBLE_EQ(Value(), 3.0);
    // A subject with extent later gives both their range.
    Drop({Box(DVector3D{0.0, 0.0, 0.0}, DVector3D{10.0, 1.0, 1.0})->GetSerial()});
    // 3 already lies within the new range of 0 to 10, so the drop does not move the plane.
    EXPECT_DOUBLE_EQ(Value(), 3.0);
    EXPECT_TRUE(m_pSurface->m_bAnimationRangeSet);
    EXPECT_DOUBLE_EQ(m_pSurface->m_dAnimationMinimum, 0.0);
    EXPECT_DOUBLE_EQ(m_pSurface->m_dAnimationMaximum, 10.0);
}

TEST_F(CoordinateSurfaceDockTest, RefusedNormalsAndPointsChangeNothing)
{
    OpenOnBox();
    // The zero vector has no direction and "x" is not a number. One signal from the first field is
    // enough, as the dock then reads all three.
    const QString rows[][3] = {{"0", "0", "0"}, {"1", "x", "0"}};
    for (const auto &row : rows) {
        for (int c = 0; c < 3; ++c)
            m_pDock->m_pNormalE[c]->setText(row[c]);
        emit m_pDock->m_pNormalE[0]->editingFinished();
        EXPECT_EQ(Normal(), (DVector3D{1.0, 0.0, 0.0}));
    }
    // Three points on one line give no plane; three others give theirs.
    const QString collinear[3][3] = {{"0", "0", "0"}, {"1", "1", "1"}, {"2", "2", "2"}};
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c)
            m_pDock->m_pThreePointE[row][c]->setText(collinear[row][c]);
    }
    // The differences between these rows are parallel, so their cross product is zero and no
    // normal follows from them. Both the normal and the value have to stay as they were.
    emit m_pDock->m_pThreePointE[2][2]->editingFinished();
    EXPECT_EQ(Normal(), (DVector3D{1.0, 0.0, 0.0}));
    EXPECT_DOUBLE_EQ(Value(), 2.0);
    // The rows become (0, 0, 0), (1, 0, 0) and (0, 0, 3), which span the plane y = 0. Because
    // setText emits nothing, the half-edited states in between are not applied.
    m_pDock->m_pThreePointE[2][2]->setText("3");
    m_pDock->m_pThreePointE[1][1]->setText("0");
    m_pDock->m_pThreePointE[1][2]->setText("0");
    m_pDock->m_pThreePointE[2][0]->setText("0");
    m_pDock->m_pThreePointE[2][1]->setText("0");
    emit m_pDock->m_pThreePointE[2][2]->editingFinished();
    // The sign of the normal depends on the order in which the points are taken, so only its size
    // along y is checked.
    EXPECT_NEAR(std::abs(Normal().y), 1.0, 1e-12);
    EXPECT_EQ(m_pDock->m_pThreePointE[0][0]->text(), "0"); // the rows keep their values
}

TEST_F(CoordinateSurfaceDockTest, TheXButtonOfANormalAlreadyOnXKeepsTheThreePoints)
{
    OpenOnBox();
    m_pDock->m_pThreePointE[0][0]->setText("7");
    // The normal is already along x, so nothing changes and the typed 7 survives. The z button
    // below does change the normal, and points that no longer describe the plane are cleared.
    m_pDock->m_pAxisB[0]->click();
    EXPECT_EQ(m_pDock->m_pThreePointE[0][0]->text(), "7");
    m_pDock->m_pAxisB[2]->click();
    EXPECT_EQ(Normal(), (DVector3D{0.0, 0.0, 1.0}));
    EXPECT_DOUBLE_EQ(Value(), 1.0); // limited into the box's 0 ... 1 along z
    EXPECT_TRUE(m_pDock->m_pThreePointE[0][0]->text().isEmpty());
}

TEST_F(CoordinateSurfaceDockTest, APickedPointSetsThePlaneThroughItAndEndsTheRequest)
{
    OpenOnBox();
    m_pDock->m_pDefinitionTabs->setCurrentIndex(1);
    // The button registers the dock as the main window's receiver of the next picked point;
    // receiving one point gives that role up again.
    m_pDock->m_pPickPointB->click();
    EXPECT_EQ(m_Window->GetMouseClickReceiver(), m_pDock);
    m_pDock->ReceivePoint(DVector3D{6.5, 0.5, 0.5}, IVector3D{});
    EXPECT_EQ(m_Window->GetMouseClickReceiver(), nullptr);
    // The normal is still along x, so the plane through (6.5, 0.5, 0.5) has the value 6.5.
    EXPECT_DOUBLE_EQ(Value(), 6.5);
    EXPECT_EQ(m_pDock->m_pPointE[1]->text(), "0.5"); // the picked point stays shown
    // A second point without a request is ignored.
    m_pDock->ReceivePoint(DVector3D{1.0, 0.0, 0.0}, IVector3D{});
    EXPECT_DOUBLE_EQ(Value(), 6.5);
}

TEST_F(CoordinateSurfaceDockTest, DroppedSubjectsMustSupportACutAndDeletedRowsGoInOneEditStep)
{
    m_pSurface->DoubleClicked();
    CBoxSubject *a = Box(DVector3D{0.0, 0.0, 0.0}, DVector3D{1.0, 1.0, 1.0});
    CBoxSubject *b = Box(DVector3D{0.0, 0.0, 0.0}, DVector3D{4.0, 1.0, 1.0});
    CBoxSubject *c = Box(DVector3D{0.0, 0.0, 0.0}, DVector3D{8.0, 1.0, 1.0});
    // Cleared before the drop, so b is left out while a and c are taken in their dropped order.
    b->SetCanCalculatePlaneIntersection(false);
    Drop({a->GetSerial(), b->GetSerial(), c->GetSerial()});
    EXPECT_EQ(m_pSurface->GetIntersector()->GetSubjects(), (QVector<qint64>{a->GetSerial(), c->GetSerial()}));
    ASSERT_EQ(m_pDock->m_pItemList->rowCount(), 2);
    // The drop may have taken snapshots of its own; resetting the counter leaves just those of the
    // deletion.
    m_pSimulation->snapshots = 0;
    // Both rows go in a single call. An edit step for each row would count 4 snapshots instead of
    // 2.
    m_pDock->SlotDeleteItem({m_pDock->m_pItemList->item(0, 0), m_pDock->m_pItemList->item(1, 0)}, -1);
    EXPECT_EQ(m_pSimulation->snapshots, 2); // one Begin and one End
    EXPECT_TRUE(m_pSurface->GetIntersector()->GetSubjects().isEmpty());
    EXPECT_EQ(m_pDock->m_pItemList->rowCount(), 0);
}

TEST_F(CoordinateSurfaceDockTest, ForwardWithFrameSkipTenMovesTenStepsAndStopsTheTimer)
{
    OpenOnBox();
    m_pDock->m_pAnimateCB->setCurrentIndex(1);
    EXPECT_TRUE(m_pSurface->IsAnimating());
    EXPECT_TRUE(m_pDock->GetAnimationTimer()->isActive());
    // The skip value also sets how many steps one click of Forward or Back makes.
    m_pDock->m_pAnimRecSkipSB->setValue(10);
    m_pDock->m_pAnimForwardB->click();
    // One step is (10 - 0) x 0.005 x speed 8.
    EXPECT_NEAR(Value(), 2.0 + 10 * 0.4, 1e-9);
    EXPECT_FALSE(m_pDock->GetAnimationTimer()->isActive());
    m_pDock->m_pAnimBackB->click();
    EXPECT_NEAR(Value(), 2.0, 1e-9);
}

TEST_F(CoordinateSurfaceDockTest, PauseOfAllSurfacesKeepsThemAnimatingAndOfThisOneResetsIt)
{
    OpenOnBox();
    // A second animating surface that is not bound to the dock. It gives the timer a reason to go
    // on when the bound surface stops.
    CCoordinateSurfaceSelectable other(4, m_nSimulationId, kView, -1, true);
    other.SetAnimating(true);
    m_pDock->m_pAnimateCB->setCurrentIndex(1);
    // Scope index 1 covers all surfaces: pausing stops the shared timer but leaves each surface
    // marked as animating, so Play can resume them. Index 0, used further down, covers just the
    // bound one.
    m_pDock->m_pAnimRecScopeCB->setCurrentIndex(1);
    m_pDock->m_pAnimPauseB->click();
    EXPECT_FALSE(m_pDock->GetAnimationTimer()->isActive());
    EXPECT_TRUE(m_pSurface->IsAnimating());
    m_pDock->m_pAnimPlayB->click();
    EXPECT_TRUE(m_pDock->GetAnimationTimer()->isActive());
    EXPECT_EQ(m_pDock->m_pAnimateCB->currentIndex(), 1);

    m_pDock->m_pAnimRecScopeCB->setCurrentIndex(0);
    // Moves the plane away from 2 by calling the timer's slot directly, so the check after the
    // pause has something to restore and needs no waiting.
    m_pDock->SlotAnimTimerUpdate();
    m_pDock->m_pAnimPauseB->click();
    EXPECT_FALSE(m_pSurface->IsAnimating());
    EXPECT_DOUBLE_EQ(Value(), 2.0); // back where its animation started
    EXPECT_TRUE(m_pDock->GetAnimationTimer()->isActive());
    // Stopped before it is destroyed at the end of the test, in the same order as TearDown uses
    // for the fixture's surface.
    other.SetAnimating(false);
}

TEST_F(CoordinateSurfaceDockTest, RecordingAllSurfacesWhenNoneAnimatesAsksForTheBoundOne)
{
    OpenOnBox();
    const struct
    {
        QMessageBox::StandardButton answer;
        int targets;
    } cases[] = {{QMessageBox::No, 0}, {QMessageBox::Yes, 1}};
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        // A message box answer is passed as the integer value of the button the user would press.
        prompts.Answer(int(c.answer));
        const QVector<ISweepRecordTarget *> targets = m_pDock->CollectSweepTargets(true);
        EXPECT_EQ(targets.size(), c.targets);
        EXPECT_EQ(prompts.Titles(), QStringList{"Record Scope"}); // no warning after No
        // The caller owns the returned targets and has to delete them.
        qDeleteAll(targets);
    }
}

TEST_F(CoordinateSurfaceDockTest, ClosingStopsOnlyTheBoundSurfaceUnlessItsAnimationIsKept)
{
    OpenOnBox();
    CCoordinateSurfaceSelectable other(4, m_nSimulationId, kView, -1, true);
    other.SetAnimating(true);
    m_pDock->m_pAnimateCB->setCurrentIndex(1);
    m_pDock->m_pCloseB->click();
    EXPECT_TRUE(m_pDock->isHidden());
    EXPECT_FALSE(m_pSurface->IsAnimating());
    EXPECT_TRUE(other.IsAnimating());
    // The other surface is still animating, so the timer they share must not stop with the closed
    // one.
    EXPECT_TRUE(m_pDock->GetAnimationTimer()->isActive());
    EXPECT_EQ(m_pDock->GetSerial(), -1);

    // Closing unbound the surface, so it has to be opened again before the second half can set its
    // animation.
    m_pSurface->DoubleClicked();
    m_pDock->m_pKeepAnimOnCloseCB->setChecked(true);
    m_pDock->m_pAnimateCB->setCurrentIndex(2);
    m_pDock->m_pCloseB->click();
    EXPECT_TRUE(m_pSurface->IsAnimating());
    // Only the local surface is stopped here; the bound one is still animating and is stopped in
    // TearDown.
    other.SetAnimating(false);
}

TEST_F(CoordinateSurfaceDockTest, PointMarkersShowTheReadablePointsOfTheirOwnTabWhileTheirButtonIsOn)
{
    m_Window->show();
    OpenOnBox();
    // Marker 0 belongs to the single-point tab and marker 1 to the three-point tab. Each needs its
    // own tab in front, its button on and at least one readable point to be visible.
    CPointCloudDrawable *point = m_pDock->m_pPointMarker[0];
    CPointCloudDrawable *three = m_pDock->m_pPointMarker[1];
    m_pDock->m_pDefinitionTabs->setCurrentIndex(1);
    m_pDock->m_pTab2ShowPointsB->setChecked(true);
    Type(m_pDock->m_pPointE[0], "6");
    EXPECT_EQ(point->GetPoints(), QVector<DVector3D>{(DVector3D{6.0, 0.0, 0.0})});
    EXPECT_TRUE(point->IsVisible());
    m_pDock->m_pDefinitionTabs->setCurrentIndex(2);
    EXPECT_FALSE(point->IsVisible());
    m_pDock->m_pTab3ShowPointsB->setChecked(true);
    EXPECT_FALSE(three->IsVisible()); // no row reads yet
    // Only row 1 gets three numbers. Row 0 is still empty and row 2 holds an "x", so the marker
    // shows the one point (1, 2, 3) and not a row read in part.
    for (int c = 0; c < 3; ++c)
        m_pDock->m_pThreePointE[1][c]->setText(QString::number(c + 1));
    m_pDock->m_pThreePointE[2][0]->setText("x");
    emit m_pDock->m_pThreePointE[1][2]->editingFinished();
    EXPECT_EQ(three->GetPoints(), QVector<DVector3D>{(DVector3D{1.0, 2.0, 3.0})});
    EXPECT_TRUE(three->IsVisible());
    // The button of this tab is still on, so it is the closing of the dock that hides the marker.
    m_pDock->m_pCloseB->click();
    EXPECT_FALSE(three->IsVisible());
}
