// The Mirror toolbar of the running main window draws a mirrored copy of
// the simulation in its pane.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/commands/CMirrorCommands.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CGLViewFixture.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QLineEdit>
#include <QWindow>

namespace
{
constexpr qint64 kView = CMainWindow::kFirstViewId;

class MirrorDisplayMainWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
};

// The runs of columns of the row that show the colour.
QVector<QPair<int, int>> Runs(const QImage &image, int row, const QColor &colour)
{
    // Each pair holds the first and last column of a run, both inclusive, from left to right.
    // Matching columns 3, 4, 5 and 9 give (3, 5) and (9, 9). The colour must match exactly, so a
    // blended edge pixel ends a run.
    QVector<QPair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, row) != colour)
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}
} // namespace

// The block covers x from 2.5 to 3.5. Mirrored at x = 2, its copy covers 0.5 to 1.5, which leaves
// a gap from 1.5 to 2.5 around the plane.
TEST_F(MirrorDisplayMainWindowTest, ABlockBeyondTheMirrorPlaneShowsItsCopyOnTheOtherSide)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(900, 700);
    window->show();
    COpenGLDrawer *view = window->GetActiveViewer()->m_pDrawer;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();
    const qint64 simulationId = OpenTestSimulation(kView);
    CSimulationManager::Instance()->SetActiveSimulation(kView, simulationId);
    // The slot is called directly, after the manager has the new active simulation and before any
    // mirror command is used.
    window->SlotActiveSimulationChanged();
    CTestDrawable block(kView, simulationId);
    block.SetMesh(STestMesh::Rectangle(2.5, -0.5, 3.5, 0.5));
    QStringList log;
    block.m_pLog = &log;
    block.m_Name = "block";
    // The selectable the view fits to.
    CDrawableSelectable selectable(simulationId, kView, {&block});

    const SMirrorCommandWidgets &mirror = window->GetMirrorCommands()->Widgets();
    const struct
    {
        const char *step;
        std::function<void()> act;
        // How many separate runs of the block's colour the middle row must show after the step.
        int runs;
    } steps[] = {
        {"alone", [] {}, 1},
        {"mirrored at 2",
         [&] {
             mirror.mirror.at(0)->trigger();
             mirror.offsets.at(0)->setText("2");
             // Setting the text from code does not emit this signal, so it is emitted by hand, as
             // pressing Enter in the field would do.
             emit mirror.offsets.at(0)->returnPressed();
         },
         2},
    };
    // The steps build on one another in the same window: the first shows the block unmirrored, so
    // the second run can come only from the mirror command.
    for (const auto &step : steps) {
        step.act();
        // Fitted again after each step, because the copy widens what the view has to hold.
        window->FitViews(kView);
        log.clear();
        CWidgetManager::Instance()->UpdateViews(kView, false, false);
        ASSERT_TRUE(WaitUntil([&log] { return log.contains("block:draw"); })) << step.step;
        const QImage image = view->grabFramebuffer();
        const QVector<QPair<int, int>> runs = Runs(image, image.height() / 2, block.m_ShadeColor);
        ASSERT_EQ(runs.size(), step.runs) << step.step;
        // With the plane in the middle, columns c and width - 1 - c are mirror images. In an image
        // 600 wide, a first run ending at 240 pairs with a second starting at 359, together 599;
        // three pixels are allowed for rounding.
        if (step.runs == 2) {
            // The copy lies across the plane, which the fit puts at the middle.
            EXPECT_NEAR(runs.at(0).first + runs.at(1).second, image.width() - 1, 3);
            EXPECT_NEAR(runs.at(0).second + runs.at(1).first, image.width() - 1, 3);
            // The middle pixel lies in the gap between block and copy.
            EXPECT_NE(image.pixelColor(image.width() / 2, image.height() / 2), block.m_ShadeColor);
        }
    }
    view->makeCurrent();
}
