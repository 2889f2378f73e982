// The solver dock in the real main window: "Solver..." of a new Kelvo
// simulation shows it at the right on its first page, its page buttons
// drawn and its Close button centred however wide the dock is made.
#include "support/gui/CModuleWindowFixture.h"

#include "modules/kelvo/CKelvoModule.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QToolBox>

namespace
{
// Opens the solver dock the way a user does and measures it as laid out on screen. The two checks
// are static and take only the dock, so the test runs them once at the dock's first width and
// again after widening it. They use ASSERT inside void helpers, which leaves only the helper,
// hence the ASSERT_NO_FATAL_FAILURE around each call.
class KelvoSolverDockWindowTest : public CModuleWindowFixture
{
protected:
    // Null when the simulation or the menu entry is missing, so the caller needs a single
    // assertion before it uses the dock.
    CKelvoSolverDataDock *ShowSolverDock()
    {
        if (!NewSimulation("Kelvo"))
            return nullptr;
        QAction *solver = ShownMenuAction("Solver...");
        if (!solver)
            return nullptr;
        solver->trigger();
        QCoreApplication::processEvents();
        return FindModule<CKelvoModule>(CKelvoModule::kType)->GetSolverDock();
    }

    // The dock drawn as shown: each page button lies inside it and shows
    // more than one colour (its title and icon).
    static void ExpectPageButtonsDrawn(CKelvoSolverDataDock *dock)
    {
        const QImage shot = dock->grab().toImage();
        // This is the object name Qt itself gives to the page buttons of a QToolBox.
        const QList<QAbstractButton *> buttons = dock->findChildren<QAbstractButton *>("qt_toolbox_toolboxbutton");
        ASSERT_EQ(buttons.size(), 11);
        for (QAbstractButton *button : buttons) {
            SCOPED_TRACE(button->text().toStdString());
            ASSERT_TRUE(button->isVisible());
            // mapTo brings the button into the dock's coordinates, which are also the picture's
            // pixels at a device pixel ratio of 1. The containment check has to come before the
            // loop, as pixel() must not be asked for a point outside the image.
            const QRect area(button->mapTo(dock, QPoint(0, 0)), button->size());
            ASSERT_TRUE(shot.rect().contains(area));
            QSet<QRgb> colours;
            // Every second pixel in both directions is enough to find a title or icon: a button of
            // 200 by 30 gives 100 * 15 = 1500 samples. QRect's bottom and right still belong to
            // the rectangle, hence <=.
            for (int y = area.top(); y <= area.bottom(); y += 2)
                for (int x = area.left(); x <= area.right(); x += 2)
                    colours.insert(shot.pixel(x, y));
            EXPECT_GT(colours.size(), 1);
        }
    }

    static void ExpectCloseCentred(CKelvoSolverDataDock *dock)
    {
        auto *close = dock->findChild<QAbstractButton *>("m_pCloseB");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->isVisible());
        QWidget *contents = dock->widget();
        const int centre = close->mapTo(contents, close->rect().center()).x();
        // Comparing doubled values avoids halving an odd width, and 3 allows the centre to be 1.5
        // pixels off. A button 80 wide at x = 110 in contents 300 wide is exactly centred, yet its
        // integer centre is 110 + 39 = 149, and 2 * 149 - 300 = -2.
        EXPECT_LE(std::abs(2 * centre - contents->width()), 3) << centre << " in " << contents->width();
        auto *toolBox = dock->findChild<QToolBox *>("m_pToolBox");
        EXPECT_GE(close->mapTo(contents, QPoint(0, 0)).y(), toolBox->geometry().bottom());
    }
};

TEST_F(KelvoSolverDockWindowTest, SolverShowsTheDockAtTheRightOnFlowCondition)
{
    CKelvoSolverDataDock *dock = ShowSolverDock();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());
    EXPECT_FALSE(dock->isFloating());
    EXPECT_EQ(m_Window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), "Solver");
    auto *toolBox = dock->findChild<QToolBox *>("m_pToolBox");
    ASSERT_NE(toolBox, nullptr);
    EXPECT_EQ(toolBox->currentWidget()->objectName(), "m_pFlowConditionPage");
    EXPECT_TRUE(toolBox->currentWidget()->isVisible());
    ASSERT_NO_FATAL_FAILURE(ExpectPageButtonsDrawn(dock));
    ASSERT_NO_FATAL_FAILURE(ExpectCloseCentred(dock));

    const int narrow = dock->width();
    m_Window->resizeDocks({dock}, {narrow + 250}, Qt::Horizontal);
    QCoreApplication::processEvents();
    // The layout may grant less than the 250 pixels asked for; the second round of checks needs
    // only a dock that did become wider.
    ASSERT_GT(dock->width(), narrow);
    ASSERT_NO_FATAL_FAILURE(ExpectPageButtonsDrawn(dock));
    ASSERT_NO_FATAL_FAILURE(ExpectCloseCentred(dock));

    QTest::mouseClick(dock->findChild<QAbstractButton *>("m_pCloseB"), Qt::LeftButton);
    EXPECT_FALSE(dock->isVisible());
}
} // namespace
