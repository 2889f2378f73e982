// A double click on a colour legend in the running main window's view opens
// the colormap dialog on its legend tab, with the legend's objects selected.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/IVariable.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/LegendDoubleClick.h"
#include "support/view/ViewInput.h"
#include "view/annotations/CAnnotationColormap.h"

#include <QPushButton>
#include <QTabWidget>

namespace
{
// The test module is registered once for the whole suite and unregistered after it, so the
// registry is left without it for suites that run later in the same process.
class LegendEditorWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
};

// What the callback recorded while the dialog was open. A tab of -1 with an empty list means the
// callback never ran, so a dialog that fails to open cannot pass for one opened on tab 1.
struct SDialogSeen
{
    int tab = -1;
    QVector<bool> selected;
};

// Double-clicks the point and, once the modal dialog is up, notes its tab and
// the selection, then presses OK.
SDialogSeen DoubleClickAndAccept(QWidget *view, const QPoint &point, const QVector<CSelectable *> &objects)
{
    SDialogSeen seen;
    // The lambda fills a local by reference, which works because the dialog is handled before this
    // call returns. The flags are appended in the order of the objects passed in, so index 0
    // answers for the first one.
    DoubleClickLegendAndAccept(view, point, [&](CColormapDialog &dialog) {
        seen.tab = dialog.Form().m_pTabWidget->currentIndex();
        for (CSelectable *object : objects)
            seen.selected.append(object->IsSelected());
    });
    return seen;
}
} // namespace

TEST_F(LegendEditorWindowTest, ADoubleClickOnALegendEditsItsObjects)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(480, 400);
    window->show();
    auto *view = window->findChild<COpenGLDrawer *>();
    ASSERT_NE(view, nullptr);
    // The view needs a valid GL context and a laid out viewport before anything is rendered or
    // clicked, and both may arrive only after show() has returned.
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    const qint64 viewId = CMainWindow::kFirstViewId;
    const qint64 simulationId = OpenTestSimulation(viewId);
    auto *pressure = new IVariable(simulationId, true);
    pressure->SetName("Pressure");

    std::vector<std::unique_ptr<CTestDrawable>> drawables;
    std::vector<std::unique_ptr<CDrawableSelectable>> objects;
    for (int i = 0; i < 2; ++i) {
        drawables.push_back(std::make_unique<CTestDrawable>(viewId, simulationId, pressure->GetId()));
        drawables.back()->m_bOwnLegend = true;
        drawables.back()->SetGeometricColor(false);
        // The first mesh gets -0.5 and 0.0 as its first and third arguments, the second one 0.5
        // and 1.0, so the two rectangles stay apart.
        drawables.back()->SetMesh(STestMesh::Rectangle(-0.5 + i, -0.5, 0.0 + i, 0.5));
        objects.push_back(std::make_unique<CDrawableSelectable>(simulationId, viewId,
                                                               QVector<IDrawable *>{drawables.back().get()}));
        drawables.back()->SetSelectable(objects.back().get());
        objects.back()->SetSupportAnnotationColormap(true);
    }
    const QVector<CSelectable *> both{objects[0].get(), objects[1].get()};
    CAnnotationColormap *legend = drawables[0]->GetAnnotationColormap();
    legend->SetVisible(true);
    legend->SetColorbarSize(QSize(20, 80));
    legend->SetPosition(QPoint(20, 20));
    // Only the other object starts out selected. The expected {true, false} therefore proves that
    // the double click replaces the selection instead of adding to it.
    objects[1]->SetSelected(true);

    // The legend as the view painted it.
    Render(view);
    const SDialogSeen own = DoubleClickAndAccept(view, legend->GetColorbarRect().center(), both);
    EXPECT_EQ(own.tab, 1);
    EXPECT_EQ(own.selected, (QVector<bool>{true, false}));
    // The selection is checked again after OK, since it has to outlast the dialog.
    EXPECT_TRUE(objects[0]->IsSelected());
    EXPECT_FALSE(objects[1]->IsSelected());

    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    auto *shared = dynamic_cast<CAnnotationColormap *>(simulation->GetColormapAnnotation(viewId, true));
    ASSERT_NE(shared, nullptr);
    legend->SetVisible(false);
    shared->SetVisible(true);
    // The shared legend is tied to the second drawable only, yet both objects are expected to be
    // selected: the selection follows the legend's scope, not the drawable it shows.
    shared->SetDrawableId(drawables[1]->GetId());
    shared->SetColorbarSize(QSize(20, 80));
    shared->SetPosition(QPoint(200, 20));
    // The first round left only this object selected. Clearing it means that {true, true} can come
    // only from the second double click.
    objects[0]->SetSelected(false);
    Render(view);
    const SDialogSeen whole = DoubleClickAndAccept(view, shared->GetColorbarRect().center(), both);
    EXPECT_EQ(whole.tab, 1);
    EXPECT_EQ(whole.selected, (QVector<bool>{true, true}));
    // The whole view was selected: the dialog edited the simulation's legend.
    EXPECT_EQ(shared->GetTitle(), "Pressure");
    EXPECT_FALSE(shared->IsSubTitleVisible());
    // The selectables go before the drawables they point to, and the variables are reset once no
    // drawable that was given the variable's id is left. The window, as the first local, is
    // destroyed last, with the context made current here.
    objects.clear();
    drawables.clear();
    ResetVariableManager();
    view->makeCurrent();
}
