// An STL file read into a geometry item appears in the main window's view,
// and the item's display object brings its drawable's settings back.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "io/stl/CStlGeometryItem.h"
#include "selection/selectables/CSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/CStlTestSimulation.h"
#include "support/core/CTestModule.h"
#include "support/io/CStlTestFiles.h"
#include "support/view/CGLViewFixture.h"

#include <QTemporaryDir>

namespace
{
class StlMainWindowTest : public CGLViewFixture
{
protected:
    // The registry is shared by the whole test program. The module is registered once for the
    // suite, so that its item types can be added, and removed after the last test.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    static QColor Centre(COpenGLDrawer *view)
    {
        // Grabbing renders the view anew, so each call sees current settings. The middle is taken
        // from the image and not the widget, whose size differs on scaled displays.
        const QImage image = view->grabFramebuffer();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
};

TEST_F(StlMainWindowTest, AnStlFileIsShownAndItsDisplaySettingsComeBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("body.stl"));
    // A unit cube moved by -0.5 on each axis is centred on the origin, which puts it under the
    // middle pixel.
    ASSERT_TRUE(CStlTestFiles::Write(path, CStlTestFiles::Binary(CStlTestFiles::Cube(1.0, {-0.5, -0.5, -0.5}))));

    auto window = std::make_unique<CMainWindow>();
    window->resize(320, 240);
    window->show();
    auto *view = window->findChild<COpenGLDrawer *>();
    ASSERT_NE(view, nullptr);
    // The context and viewport exist only after the event loop has shown the window.
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));

    const qint64 viewId = CMainWindow::kFirstViewId;
    auto *simulation = new CStlTestSimulation();
    CSimulationManager::Instance()->AddSimulation(simulation, viewId);
    auto *item = dynamic_cast<CStlGeometryItem *>(simulation->Add(TestModule::kStlType));
    ASSERT_NE(item, nullptr);
    item->SetStlFile(path);
    item->UpdateGridFileNames();
    ASSERT_FALSE(item->IsMissing());
    // Six faces of two triangles each.
    EXPECT_EQ(item->GetMesh().GetTriangleCount(), 12);
    item->CreateSelectables(viewId);
    auto *selectable = dynamic_cast<CSelectable *>(item->GetMainSelectable(viewId));
    ASSERT_NE(selectable, nullptr);

    selectable->SetDisplayType(2, false);
    selectable->SetShadeColor(QColor(255, 0, 0), false);
    CWidgetManager::Instance()->UpdateViews(viewId, true, false);
    ASSERT_TRUE(WaitUntil([view] { return Centre(view) != kBackground; }));
    QColor centre = Centre(view);
    // Shading alters the exact colour, so the tests on pixels compare channels.
    EXPECT_GT(centre.red(), centre.green());
    // Saved while the colour is red. The switch to green that follows makes the restored state
    // distinguishable from the current one.
    const QJsonObject saved = item->SaveDisplayJson(viewId);

    selectable->SetShadeColor(QColor(0, 255, 0), false);
    selectable->InvalidateDrawables();
    CWidgetManager::Instance()->UpdateViews(viewId, true, false);
    ASSERT_TRUE(WaitUntil([view] { return Centre(view).green() > Centre(view).red(); }));

    EXPECT_TRUE(item->RestoreDisplayJson(saved, viewId, 1.7));
    selectable->InvalidateDrawables();
    CWidgetManager::Instance()->UpdateViews(viewId, true, false);
    ASSERT_TRUE(WaitUntil([view] { return Centre(view).red() > Centre(view).green(); }));
    // The stored setting, unlike the pixel, is not shaded and has to match exactly.
    EXPECT_EQ(selectable->GetShadeColor(), QColor(255, 0, 0));
    // Leaves the view's context current for the window's destruction at the end of the scope.
    view->makeCurrent();
}
} // namespace
