// The ISO dock's Current field on a block whose R ends at a value the dock
// shows rounded to six digits, in the real main window: a typed value clamped
// to that end is one step, and focus leaving the field as it shows it (a click
// into Minimum, the Edit menu opened) or Return pressed in it stores nothing,
// so that Edit > Undo chosen from the opened menu takes the typed value back
// and Redo brings it. A changed text and Return is one step.
#include "support/view/CPlot3DCaseWindowFixture.h"

#include "core/simulation/ISimulation.h"
#include "gui/docks/CISOSurfaceDataDock.h"
#include "gui/docks/CommonDocks.h"
#include "gui/variables/CVariableDialog.h"
#include "gui/widgets/CLineEdit.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace
{
constexpr qint64 kIsoSurfaceMask = 4;

class Plot3DIsoShownValueWindowTest : public CPlot3DCaseWindowFixture
{
protected:
    // One 6 x 3 x 4 block over x 0 to 16.5 whose R rises along x from 0.2 to
    // 0.710419123, shown as "0.710419".
    bool WriteCase() override
    {
        return m_Scene.WriteSlab(
            m_Folder.path(), 0.0, 1.0, [](double x) { return 0.2 + 0.510419123 * x / 16.5; },
            [](double) { return 1.0; });
    }

    CISOSurfaceSelectable *Iso() const
    {
        const QVector<ISelectable *> made =
            CSelectableManager::Instance()->GetSelectablesByMask(m_nViewId, m_nSimulationId, kIsoSurfaceMask, false);
        return made.isEmpty() ? nullptr : dynamic_cast<CISOSurfaceSelectable *>(made.last());
    }

    // An ISO surface made through Create > ISO Surface and given R in the
    // dock's variable dialog: the dock, else null.
    CISOSurfaceDataDock *IsoOfR()
    {
        if (!ChooseShownMenuPath(*m_Window, {"Create", "ISO Surface"}))
            return nullptr;
        auto *dock = qobject_cast<CISOSurfaceDataDock *>(m_Window->GetCommonDock(CommonDock_e::ISOSurface));
        if (!dock || !dock->isVisible())
            return nullptr;
        TModalDialogDriver<CVariableDialog> driver([](CVariableDialog *dialog) {
            if (ClickVariableRow(*dialog, "R"))
                QTest::mouseClick(dialog->findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
        });
        QTest::mouseClick(dock->m_pVariableB, Qt::LeftButton);
        return driver.Driven() && Iso() ? dock : nullptr;
    }
};

// How focus leaves, or Return finishes, the field as it shows its value.
enum class Leave_e { ClickMinimumAndBack, Return };

class Plot3DIsoShownValueLeaveTest : public Plot3DIsoShownValueWindowTest,
                                     public ::testing::WithParamInterface<Leave_e>
{
};

TEST_P(Plot3DIsoShownValueLeaveTest, LeavingTheShownValueAfterATypedOneStoresNothingAndUndoTakesTheValueBack)
{
    if (IsSkipped())
        return;
    QApplication::setActiveWindow(m_Window.get());
    CISOSurfaceDataDock *dock = IsoOfR();
    ASSERT_NE(dock, nullptr);
    const double placed = Iso()->GetIsoValue();
    const QString maximum = dock->m_pValueMaxE->text();
    EXPECT_EQ(maximum, "0.710419");
    const int steps = m_pSimulation->GetUndoCount();

    TypeIntoField(*dock->m_pValueCurE, "5");
    ASSERT_NE(Iso(), nullptr);
    const double held = Iso()->GetIsoValue();
    EXPECT_NEAR(held, 0.710419123, 1e-6);
    EXPECT_EQ(dock->m_pValueCurE->text(), maximum);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
    ASSERT_TRUE(dock->m_pValueCurE->hasFocus());

    // Nothing stored.
    if (GetParam() == Leave_e::ClickMinimumAndBack) {
        QTest::mouseClick(dock->m_pValueMinE, Qt::LeftButton);
        EXPECT_FALSE(dock->m_pValueCurE->hasFocus());
        QTest::mouseClick(dock->m_pValueCurE, Qt::LeftButton);
    } else {
        QTest::keyClick(dock->m_pValueCurE, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(dock->m_pValueCurE->hasFocus());
    EXPECT_EQ(Iso()->GetIsoValue(), held);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);

    // Edit > Undo from the opened menu goes back past the typed value.
    ASSERT_TRUE(ClickMenuBarEntry(*m_Window, "Edit", "Undo"));
    ASSERT_NE(Iso(), nullptr);
    EXPECT_EQ(Iso()->GetIsoValue(), placed);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
    QAction *redo = ShownMenuPath(*m_Window, {"Edit", "Redo"});
    ASSERT_NE(redo, nullptr);
    EXPECT_TRUE(redo->isEnabled());
    ASSERT_TRUE(ClickMenuBarEntry(*m_Window, "Edit", "Redo"));
    ASSERT_NE(Iso(), nullptr);
    EXPECT_EQ(Iso()->GetIsoValue(), held);
    EXPECT_EQ(dock->m_pValueCurE->text(), maximum);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);

    // A changed text and Return store it, one step; Return again nothing.
    dock->m_pValueCurE->setFocus();
    QTest::keyClick(dock->m_pValueCurE, Qt::Key_End);
    QTest::keyClick(dock->m_pValueCurE, Qt::Key_Backspace);
    QTest::keyClick(dock->m_pValueCurE, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(Iso()->GetIsoValue(), 0.71041);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 2);
    QTest::keyClick(dock->m_pValueCurE, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 2);
    ASSERT_TRUE(ClickMenuBarEntry(*m_Window, "Edit", "Undo"));
    EXPECT_EQ(Iso()->GetIsoValue(), held);
}

INSTANTIATE_TEST_SUITE_P(Gestures, Plot3DIsoShownValueLeaveTest,
                         ::testing::Values(Leave_e::ClickMinimumAndBack, Leave_e::Return),
                         [](const ::testing::TestParamInfo<Leave_e> &info) {
                             return info.param == Leave_e::Return ? "Return" : "ClickMinimumAndBack";
                         });

} // namespace
