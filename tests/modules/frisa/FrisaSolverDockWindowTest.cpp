// The solver dock in the real main window: "Solver..." of a new Frisa
// simulation shows it at the right with its pages; a PLOT3D tab made active
// closes it, and the Frisa tab made active again binds the hidden dock.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAction>
#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QToolBox>

namespace
{
class FrisaSolverDockWindowTest : public CModuleWindowFixture
{
protected:
    // The distinct colours of the widget's grab, which a blank dock lacks.
    static int Colours(QWidget &widget)
    {
        const QImage image = widget.grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        }
        return colours.size();
    }

    QTemporaryDir m_Folder;
    CPlot3DWindowScene m_Scene;
};

TEST_F(FrisaSolverDockWindowTest, SolverShowsTheDockAtTheRightAndAPlot3DTabClosesIt)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    auto *dock = m_Window->findChild<CSolverDataDock *>();
    ASSERT_NE(dock, nullptr);
    EXPECT_FALSE(dock->isVisible());

    QAction *solver = ShownMenuPath(*m_Window, {"Simulation", "Solver..."});
    ASSERT_NE(solver, nullptr);
    ASSERT_TRUE(solver->isEnabled());
    solver->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));
    EXPECT_EQ(m_Window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    EXPECT_FALSE(dock->isFloating());
    EXPECT_EQ(dock->windowTitle(), "Solver");
    EXPECT_EQ(dock->GetSimulationId(), simulation->GetSimulationId());

    // Each page opened in turn draws its widgets.
    auto *pages = dock->findChild<QToolBox *>("m_pToolBox");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 13);
    EXPECT_TRUE(pages->isEnabled());
    for (int n = 0; n < pages->count(); ++n) {
        pages->setCurrentIndex(n);
        QCoreApplication::processEvents();
        EXPECT_TRUE(pages->widget(n)->isVisible()) << n;
        EXPECT_GT(Colours(*dock), 8) << n;
    }
    const QString grabbed = m_Folder.filePath("solver-dock.png");
    EXPECT_TRUE(dock->grab().save(grabbed));

    // A PLOT3D simulation's tab made active closes the dock.
    ASSERT_TRUE(m_Scene.WriteWing(m_Folder.path()));
    CScriptedPromptService prompts;
    ASSERT_TRUE(m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts));
    const ISimulation *plot3d = ActiveSimulation();
    ASSERT_NE(plot3d, nullptr);
    ASSERT_NE(plot3d->GetSimulationId(), simulation->GetSimulationId());
    EXPECT_TRUE(WaitUntil([&] { return !dock->isVisible(); }));
    EXPECT_FALSE(dock->IsAvailable());

    // The Frisa tab again: the hidden dock is bound to it, still closed.
    MakeActive(simulation->GetSimulationId());
    QCoreApplication::processEvents();
    EXPECT_TRUE(dock->IsAvailable());
    EXPECT_EQ(dock->GetSimulationId(), simulation->GetSimulationId());
    EXPECT_FALSE(dock->isVisible());
}
} // namespace
