// A streamline selectable in the running main window's view: seeds as lit
// spheres and lines coloured by a field read from the PLOT3D files the test
// writes.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/view/CGLViewFixture.h"
#include "view/drawables/points/CPointCloudDrawable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
class StreamlineMainWindowTest : public CGLViewFixture
{
protected:
    // The module is registered once for the suite, before a test adds a block of its type, and is
    // taken out again after the last test.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
};

bool IsSeedColour(const QColor &c)
{
    // Compares the channels with each other, so that the shaded parts of a lit sphere still count.
    // (200, 40, 10) passes, as 200 > 100, and so does the darker (70, 20, 10), while (200, 100,
    // 10) fails, as 200 < 220.
    return c.red() > 2 * c.green() + 20 && c.blue() < 40 && c.red() > 60;
}

int CountPixels(const QImage &image, const std::function<bool(const QColor &)> &test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y));
    return count;
}
} // namespace

TEST_F(StreamlineMainWindowTest, SeedsAndLinesColouredByTheFilesFieldAppearInTheMainWindowsView)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(320, 240);
    window->show();
    auto *view = window->findChild<COpenGLDrawer *>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    {
        // Declared inside the block, so the scene is gone before the window that shows it.
        CDerivedDataScene scene;
        const qint64 s = scene.AddVariable("s", [](const DVector3D &p) { return 10.0 + p.x; });
        // The points run from x = -1.5 to 1.5, so the field s runs from 8.5 to 11.5, which sets
        // the limits checked on the value range below.
        scene.AddBlock(1, {4, 3, 3}, Lattice(1.0, DVector3D::Set(-1.5, -1, -1)));
        scene.Simulation()->Add(TestModule::kBlockType, 1)->SetDimensions({4, 3, 3});

        auto streamlines = std::make_unique<CStreamlineSelectable>(1, scene.SimulationId(),
                                                                   CMainWindow::kFirstViewId, -1, true);
        streamlines->SetSphereScales(8.0, 1.0);
        streamlines->AddSeeds({DVector3D::Set(0, 0.8, 0)});
        StreamlinePolyline line;
        for (int i = 0; i < 3; ++i)
            line.append(SStreamlinePoint{DVector3D::Set(-1.0 + i, 0, 0), 1, 16 + i});
        // The line's points lie at x = -1, 0 and 1. With 4 points along x and 12 in a layer, index
        // 16 is 0 + 4 * 1 + 12 * 1, the cell (0, 1, 1) from x = -1.5 to -0.5, and 17 and 18 are
        // the next two along x.
        streamlines->SetStreamlines({line});
        CMultiLineDrawable *lines = streamlines->GetStreamlineDrawable();
        lines->SetScalarVariable(s);
        lines->SetLineThickness(3.0);
        CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
        ASSERT_TRUE(WaitUntil([&window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));

        QImage image = view->grabFramebuffer();
        // The seed lies above the line, in the upper part of the view.
        const QRect above(0, 0, image.width(), image.height() / 2 - 6);
        EXPECT_GT(CountPixels(image.copy(above), IsSeedColour), 20);
        // Coloured by the field: saturated, unlike the gray line over the background.
        const auto coloured = [](const QColor &c) {
            // Gray has nearly equal channels: (200, 200, 190) differs by 10 and fails, (30, 180,
            // 60) differs by 150 and passes.
            return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
        };
        EXPECT_GT(CountPixels(image.copy(0, image.height() / 2 - 3, image.width(), 6), coloured), 20);
        const std::pair<double, double> range = lines->GetValueRangeRaw();
        EXPECT_GT(range.first, 8.4);
        EXPECT_LT(range.second, 11.6);
        EXPECT_LT(range.first, range.second);

        // Seeds hidden: no sphere is left.
        streamlines->SetShowSeeds(false);
        image = view->grabFramebuffer();
        EXPECT_EQ(CountPixels(image.copy(above), IsSeedColour), 0);
        // The streamline goes while the view's context is current and the scene and the window
        // still exist, so its GL objects can be freed.
        view->makeCurrent();
        streamlines.reset();
    }
}
