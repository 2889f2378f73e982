// The ellipse and ellipsoid docks: the semi-axis, angle and span boxes with
// their steps and ranges, which dock a double-click opens, and the fraction
// edits of the ellipsoid.
#include "modules/frisa/docks/phantoms/CEllipseDataDock.h"
#include "modules/frisa/docks/phantoms/CEllipsoidDataDock.h"

#include "modules/frisa/model/phantoms/CEllipsePhantom.h"
#include "modules/frisa/model/phantoms/CEllipsoidPhantom.h"
#include "support/modules/frisa/TPhantomDockFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace
{
// Puts an ellipse or an ellipsoid into a simulation, shows it in its dock and compares what the
// box shows, what the phantom stores and how many undo steps were made. Widgets are found by
// object name, so a renamed one breaks these checks at run time and not at compile time. The base
// fixture supplies one dock; the ellipsoid's dock stands beside it, which lets one table of cases
// run the same steps on both.
class CEllipseDataDockTest : public TPhantomDockFixture<CEllipseDataDock>
{
protected:
    CEllipsoidDataDock m_Ellipsoid;
};

TEST_F(CEllipseDataDockTest, OneUpArrowOnTheSemiAxisIsOneStepAndATenthOfItTheNextStep)
{
    auto *ellipse = AddItem<CEllipsePhantom>("E");
    auto *ellipsoid = AddItem<CEllipsoidPhantom>("S");
    ellipse->SetB(0.5);
    ellipsoid->SetB(0.5);
    const struct {
        const char *name;
        CDockWidget *dock;
        CPhantom *item;
    } cases[] = {{"ellipse", &m_Dock, ellipse}, {"ellipsoid", &m_Ellipsoid, ellipsoid}};
    for (const auto &c : cases) {
        Open(*c.dock, c.item);
        auto *box = c.dock->findChild<QDoubleSpinBox *>("m_pBE");
        EXPECT_DOUBLE_EQ(box->singleStep(), 0.05) << c.name;
        const int before = Undos();
        box->stepUp();
        EXPECT_DOUBLE_EQ(c.item->GetB(), 0.55) << c.name;
        EXPECT_EQ(Undos(), before + 1) << c.name;
        // The step follows the new value at once: a tenth of 0.5 is 0.05, and after the arrow a
        // tenth of 0.55 is 0.055.
        EXPECT_DOUBLE_EQ(box->singleStep(), 0.055) << c.name;
        // The second signal of the change finds it stored.
        emit box->editingFinished();
        EXPECT_EQ(Undos(), before + 1) << c.name;
    }
}

// Going from 2 to -2 keeps the step at 0.2; Qt ignores a negative single step, so a tenth of -2
// could not replace it. The 0 stands last because the arrow after the loop needs the step it
// leaves.
TEST_F(CEllipseDataDockTest, TheSpanStepIsATenthOfTheSpanAndKeptForANegativeOne)
{
    auto *ellipse = AddItem<CEllipsePhantom>("E");
    Open(ellipse);
    QDoubleSpinBox &span = Box("m_pSpanE");
    const struct {
        double span;
        double step;
    } steps[] = {{2.0, 0.2}, {-2.0, 0.2}, {0.0, 0.0}};
    for (const auto &s : steps) {
        span.setValue(s.span);
        EXPECT_EQ(ellipse->GetSpan(), s.span);
        EXPECT_DOUBLE_EQ(span.singleStep(), s.step) << s.span;
    }
    // With the step 0 the arrows no longer move it.
    span.stepUp();
    EXPECT_EQ(ellipse->GetSpan(), 0.0);
}

// A QDoubleSpinBox cuts a value to its range and starts with 0 to 99.99, so the dock has to widen
// the ranges before it fills the boxes for the first time. Otherwise 500 would show as 99.99 and
// -2 as 0.
TEST_F(CEllipseDataDockTest, ALargeSemiAxisAndANegativeSpanShowUnchangedOnTheFirstItemShown)
{
    auto *ellipse = AddItem<CEllipsePhantom>("E");
    ellipse->SetB(500.0);
    ellipse->SetSpan(-2.0);
    Open(ellipse);
    EXPECT_EQ(Box("m_pBE").value(), 500.0);
    EXPECT_EQ(Box("m_pSpanE").value(), -2.0);
    emit Box("m_pBE").editingFinished();
    emit Box("m_pSpanE").editingFinished();
    // Setting values on the phantom itself makes no undo step, so 0 here shows that neither
    // finished edit stored anything.
    EXPECT_EQ(Undos(), 0);
}

TEST_F(CEllipseDataDockTest, TheAngleStopsAtItsLimits)
{
    auto *ellipse = AddItem<CEllipsePhantom>("E");
    Open(ellipse);
    QDoubleSpinBox &angle = Box("m_pAngleE");
    for (double limit : {360.0, -360.0}) {
        // Twice the limit is out of range, so 720 is cut to 360 and -720 to -360; the arrow after
        // it must not wrap around to the other end.
        angle.setValue(limit * 2.0);
        EXPECT_EQ(ellipse->GetAngleDeg(), limit);
        if (limit > 0)
            angle.stepUp();
        else
            angle.stepDown();
        EXPECT_EQ(ellipse->GetAngleDeg(), limit);
    }
}

// The boxes round what they show, so finishing an untouched edit must not write the rounded number
// over the finer one in the phantom.
TEST_F(CEllipseDataDockTest, AValueWithMoreDecimalsThanShownIsNotStoredAgainUnchanged)
{
    auto *ellipse = AddItem<CEllipsePhantom>("E");
    ellipse->SetB(0.123456789);
    ellipse->SetSpan(1.0000004);
    ellipse->SetAngleDeg(10.0000001);
    Open(ellipse);
    for (const char *box : {"m_pBE", "m_pSpanE", "m_pAngleE"})
        emit Box(box).editingFinished();
    EXPECT_EQ(Undos(), 0);
    EXPECT_EQ(ellipse->GetB(), 0.123456789);
}

TEST_F(CEllipseDataDockTest, ADoubleClickOpensOnlyTheDockOfItsShape)
{
    auto *ellipse = AddItem<CEllipsePhantom>("E");
    auto *ellipsoid = AddItem<CEllipsoidPhantom>("S");
    const struct {
        const char *name;
        CPhantom *item;
        CDockWidget *opens;
        CDockWidget *stays;
    } cases[] = {{"ellipse", ellipse, &m_Dock, &m_Ellipsoid}, {"ellipsoid", ellipsoid, &m_Ellipsoid, &m_Dock}};
    for (const auto &c : cases) {
        // Both docks start hidden, as the one opened by the previous case would still be visible
        // and spoil the check of the dock that stays shut.
        m_Dock.hide();
        m_Ellipsoid.hide();
        QSignalSpy opened(c.opens, &CDockWidget::SignalCloseExcept);
        QSignalSpy stayed(c.stays, &CDockWidget::SignalCloseExcept);
        Open(*c.opens, c.item);
        Open(*c.stays, c.item);
        EXPECT_EQ(opened.count(), 1) << c.name;
        EXPECT_EQ(stayed.count(), 0) << c.name;
        EXPECT_FALSE(c.stays->isVisible()) << c.name;
        EXPECT_TRUE(c.opens->isVisible()) << c.name;
        EXPECT_EQ(c.opens->windowTitle(), QStringLiteral("Phantom: %1").arg(c.item->GetName(0))) << c.name;
    }
}

TEST_F(CEllipseDataDockTest, OnlyTheEllipsoidKeepsItsFractionsOpenWithoutInitialParameters)
{
    auto *ellipse = AddItem<CEllipsePhantom>("E");
    auto *ellipsoid = AddItem<CEllipsoidPhantom>("S");
    const struct {
        const char *name;
        CDockWidget *dock;
        CPhantom *item;
        bool fractionsOpen;
    } cases[] = {{"ellipse", &m_Dock, ellipse, false}, {"ellipsoid", &m_Ellipsoid, ellipsoid, true}};
    for (const auto &c : cases) {
        Open(*c.dock, c.item);
        ASSERT_FALSE(c.dock->findChild<QCheckBox *>("m_pInitialParameterCB")->isChecked());
        EXPECT_FALSE(c.dock->findChild<QLineEdit *>("m_pUE")->isEnabled()) << c.name;
        for (const char *name : {"m_pGasFractionE", "m_pVaporFractionE"})
            EXPECT_EQ(c.dock->findChild<QLineEdit *>(name)->isEnabled(), c.fractionsOpen) << c.name << name;
    }
    auto *gas = m_Ellipsoid.findChild<QLineEdit *>("m_pGasFractionE");
    auto *vapor = m_Ellipsoid.findChild<QLineEdit *>("m_pVaporFractionE");
    // setText() does not emit editingFinished(), so the signal that makes the dock store the text
    // is sent by hand.
    gas->setText("12");
    emit gas->editingFinished();
    vapor->setText("3.5");
    emit vapor->editingFinished();
    EXPECT_EQ(ellipsoid->GetParameter("GasFraction"), 12.0);
    EXPECT_EQ(ellipsoid->GetParameter("VaporFraction"), 3.5);
    // The fallback false lets this hold for a key that was never stored as well as for a stored
    // false.
    EXPECT_FALSE(ellipsoid->GetBool("IsShape", false));
}

TEST_F(CEllipseDataDockTest, AxisEndsAreTypedOrPickedInOneStepEach)
{
    auto *ellipse = AddItem<CEllipsePhantom>("E");
    Open(ellipse);
    EXPECT_EQ(Edit("m_pA1E").text(), "0 0 0");
    EXPECT_EQ(Edit("m_pA2E").text(), "1 0 0");
    Type("m_pA2E", "2, 0, 0");
    EXPECT_TRUE(ellipse->GetA2().Equals(DVector3D{2, 0, 0}));
    EXPECT_EQ(Undos(), 1);
    Type("m_pA2E", "2 0 0");
    EXPECT_EQ(Undos(), 1);
    // A1 equal to A2 is stored like any other point.
    Child<QPushButton>("m_pA1B").click();
    // The click makes the dock wait for a point; the one that arrives is stored and shown in one
    // undo step and ends the wait.
    m_Dock.ReceivePoint(DVector3D{2, 0, 0}, IVector3D{});
    EXPECT_TRUE(ellipse->GetA1().Equals(DVector3D{2, 0, 0}));
    EXPECT_EQ(Edit("m_pA1E").text(), "2 0 0");
    EXPECT_FALSE(m_Dock.IsPickPending());
    EXPECT_EQ(Undos(), 2);
}
} // namespace
