// Colours and legends of a PLOT3D data set in the running main window: the
// legend's range after display-type changes, the colours of a reopened
// simulation, and the legend reached through the view's context menu and
// the colormap dialogs.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "gui/docks/CISOSurfaceDataDock.h"
#include "gui/docks/CommonDocks.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTabWidget.h"
#include "gui/widgets/CTreeWidget.h"
#include "gui/variables/CVariableDialog.h"
#include "modules/ModuleTable.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "support/WaitUntil.h"
#include "support/gui/WindowGestures.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/OpenPlot3DCase.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/ViewInput.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QTabWidget>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <cstdlib>
#include <functional>
#include <memory>

namespace
{
// The block of the density written to the grid and q files, as a lattice of
// unit cells.
bool WriteDensityBlock(const QString &grid, const QString &q, const IVector3D &dims,
                       const std::function<double(qint64, qint64, qint64)> &density)
{
    CPlot3DWriter::SOptions gridOptions;
    CPlot3DWriter::SOptions qOptions;
    qOptions.kind = CPlot3DWriter::KindQ;
    return CPlot3DWriter::WriteFile(grid, gridOptions, {CPlot3DWriter::Lattice(dims, 0.0)}) &&
           CPlot3DWriter::WriteFile(q, qOptions, {CPlot3DWriter::DensityBlock(dims, density)});
}

// One 5 x 4 x 3 block whose density is 1 + 0.01 i on the block's edges and
// rises inside each face and further inside the block, so that the faces
// span more than the edges (1.01 to 1.83) and the nodes inside more than the
// faces (up to 2.43).
bool WriteBumpBlock(const QString &grid, const QString &q)
{
    const IVector3D dims{5, 4, 3};
    const auto bump = [](qint64 n, qint64 size) { return double((n - 1) * (size - n)); };
    return WriteDensityBlock(grid, q, dims, [&](qint64 i, qint64 j, qint64 k) {
        const double bi = bump(i, dims.i), bj = bump(j, dims.j), bk = bump(k, dims.k);
        return 1.0 + 0.01 * double(i) + 0.1 * (bi * bj + bj * bk + bi * bk);
    });
}

// The density at node (i, j, k) of a 7 x 4 x 3 block like the comb's back:
// lowest (0.2) at the node (4, 2, 2) inside it, 0.201 at the lowest of its
// faces, highest (0.241) at its corners.
double CombDensity(qint64 i, qint64 j, qint64 k)
{
    return 0.2 + 0.01 * double(std::abs(i - 4)) + 0.005 * double(std::abs(j - 2)) + 0.001 * double(std::abs(k - 2));
}

class Plot3DLegendMainWindowTest : public CGLViewFixture
{
protected:
    // The registry the item panel finds the modules in.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), ModuleTable()); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_Root.isValid());
        m_Grid = QDir(m_Root.path()).filePath("bump.x");
        m_Q = QDir(m_Root.path()).filePath("bump.q");
        ASSERT_TRUE(WriteBumpBlock(m_Grid, m_Q));
        m_Window = std::make_unique<CMainWindow>(&GetModuleRegistry());
        m_Window->resize(900, 700);
        m_Window->show();
        m_pPane = m_Window->findChild<COglViewer *>();
        ASSERT_NE(m_pPane, nullptr);
        COpenGLDrawer *view = m_pPane->m_pDrawer;
        ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
        m_nViewId = view->m_nViewId;
    }

    void TearDown() override
    {
        if (m_pPane)
            m_pPane->m_pDrawer->makeCurrent();
        m_Window.reset();
        ResetSimulationManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        CGLViewFixture::TearDown();
    }

    CPlot3DSimulation *Shown() const
    {
        return dynamic_cast<CPlot3DSimulation *>(CSimulationManager::Instance()->FindViewSimulation(m_nViewId));
    }

    // The entry of the window's menus, else its command, that shows the caption.
    QAction *MenuAction(const QString &text) const
    {
        QAction *action = FindWindowCommand(*m_Window, text);
        if (!action)
            ADD_FAILURE() << qPrintable(text);
        return action;
    }

    // The block's main selectable.
    CSelectable *Block() const
    {
        CPlot3DSimulation *simulation = Shown();
        if (!simulation || simulation->GetItemList(0).isEmpty())
            return nullptr;
        return dynamic_cast<CSelectable *>(simulation->GetItemList(0).first()->GetMainSelectable(m_nViewId));
    }

    // The item panel of the shown simulation.
    CItemPanel *Panel() const
    {
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        return tabs ? qobject_cast<CItemPanel *>(tabs->currentWidget()) : nullptr;
    }

    // The block's main selectable, selected through its entry in the item panel.
    // The window made that size, the case opened, its block selected in the
    // item panel, shaded and coloured by R; null when a step failed.
    CSelectable *OpenBlockShadedByR(const QSize &size)
    {
        m_Window->resize(size);
        COpenGLDrawer *view = m_pPane->m_pDrawer;
        if (!WaitUntil([view] { return view->width() > 400; }) || !OpenPlot3DCase(*m_Window, m_Grid, m_Q))
            return nullptr;
        CSelectable *block = SelectBlockInPanel();
        if (block) {
            MenuAction("Shaded")->trigger();
            EnterScalar("R");
        }
        return block;
    }
    CSelectable *SelectBlockInPanel()
    {
        CSelectable *block = Block();
        CItemPanel *panel = Panel();
        QTreeWidgetItem *entry = panel && block ? panel->FindCategoryEntry(block) : nullptr;
        if (!entry)
            return nullptr;
        entry->setSelected(true);
        return block;
    }

    // A click of the button at the point of the view, after the pointer
    // moved there over a painted frame.
    void ClickView(const QPoint &point, Qt::MouseButton button)
    {
        COpenGLDrawer *view = m_pPane->m_pDrawer;
        view->grabFramebuffer();
        SendMouse(view, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
        QCoreApplication::processEvents();
        SendMouse(view, QEvent::MouseButtonPress, point, button, button);
        SendMouse(view, QEvent::MouseButtonRelease, point, button, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    QPoint ViewCentre() const { return m_pPane->m_pDrawer->rect().center(); }

    // Types the name into the Analyze tool bar's scalar field.
    void EnterScalar(const QString &name)
    {
        QLineEdit *field = m_Window->GetVariableCommands()->Widgets().scalarField;
        ASSERT_NE(field, nullptr);
        field->setText(name);
        emit field->editingFinished();
    }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    QTemporaryDir m_Root;
    QString m_Grid;
    QString m_Q;
    std::unique_ptr<CMainWindow> m_Window;
    COglViewer *m_pPane = nullptr;
    qint64 m_nViewId = -1;
};
} // namespace

TEST_F(Plot3DLegendMainWindowTest, TheLegendsRangeIsTheBlocksWhateverItIsDrawnAs)
{
    ASSERT_TRUE(OpenPlot3DCase(*m_Window, m_Grid, m_Q));
    CSelectable *block = SelectBlockInPanel();
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->IsSelected());
    MenuAction("Outline")->trigger();
    EnterScalar("R");
    CAnnotationColormap *legend = block->GetAnnotationColormap();
    ASSERT_NE(legend, nullptr);
    const auto legendRange = [legend] {
        IDrawable *drawable = CDrawableManager::Instance()->FindById(legend->GetDrawableId());
        return drawable ? drawable->GetColormapRange() : std::make_pair(0.0, 0.0);
    };
    const auto blockRange = [block] { return CSelectableManager::GetLocalValueRange({block}, true); };
    // The edges reach 1.05, the faces' middles 1.83, the nodes inside 2.43:
    // the range is the block's whatever is drawn, the variable's coloured by
    // the block first as its outline included.
    for (const char *type : {"Outline", "Shaded", "Wireframe", "Outline", "Contour", "Shaded & Wireframe", "Nodes",
                             "Outline"}) {
        MenuAction(type)->trigger();
        EXPECT_NEAR(blockRange().first, 1.01, 1e-9) << type;
        EXPECT_NEAR(blockRange().second, 2.43, 1e-9) << type;
        EXPECT_EQ(legendRange(), blockRange()) << type;
    }

    // A range the user typed stays through a change of display type.
    QLineEdit *field = nullptr;
    MenuAction("Colormap")->trigger();
    CColormapDialog *dialog = m_Window->GetVariableCommands()->GetColormapDialog();
    ASSERT_NE(dialog, nullptr);
    field = dialog->Form().m_pMaxE;
    field->setText("1.5");
    emit field->editingFinished();
    QTest::mouseClick(dialog->Form().m_pOKB, Qt::LeftButton);
    MenuAction("Shaded")->trigger();
    EXPECT_EQ(legendRange(), std::make_pair(1.01, 1.5));
}

// A comb-like block shaded by R: its legend, the Colormap dialog's Min and
// Max and the ISO dock's range are one, the variable's over all the block's
// nodes (0.2 to 0.241), not over its faces (0.201 up), shaded or outlined.
TEST_F(Plot3DLegendMainWindowTest, TheBlocksRangeIsItsNodesAsTheIsoDockShowsIt)
{
    const QString folder = QDir(m_Root.path()).filePath("comb");
    ASSERT_TRUE(QDir().mkpath(folder));
    m_Grid = QDir(folder).filePath("comb.x");
    m_Q = QDir(folder).filePath("comb.q");
    ASSERT_TRUE(WriteDensityBlock(m_Grid, m_Q, {7, 4, 3}, CombDensity));
    std::pair<double, double> nodes{1e300, -1e300};
    for (qint64 k = 1; k <= 3; ++k)
        for (qint64 j = 1; j <= 4; ++j)
            for (qint64 i = 1; i <= 7; ++i)
                nodes = {std::min(nodes.first, CombDensity(i, j, k)), std::max(nodes.second, CombDensity(i, j, k))};
    CSelectable *block = OpenBlockShadedByR({1250, 900});
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(nodes, std::make_pair(0.2, CombDensity(1, 4, 1)));

    for (const char *type : {"Shaded", "Outline"}) {
        SCOPED_TRACE(type);
        MenuAction(type)->trigger();
        MenuAction("Colormap")->trigger();
        CColormapDialog *dialog = m_Window->GetVariableCommands()->GetColormapDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_NEAR(dialog->Form().m_pMinE->text().toDouble(), nodes.first, 1e-12);
        EXPECT_NEAR(dialog->Form().m_pMaxE->text().toDouble(), nodes.second, 1e-12);
        QTest::mouseClick(dialog->Form().m_pCancelB, Qt::LeftButton);
        const CAnnotationColormap *legend = block->GetAnnotationColormap();
        IDrawable *drawable = legend ? CDrawableManager::Instance()->FindById(legend->GetDrawableId()) : nullptr;
        ASSERT_NE(drawable, nullptr);
        EXPECT_NEAR(drawable->GetColormapRange().first, nodes.first, 1e-12);
        EXPECT_NEAR(drawable->GetColormapRange().second, nodes.second, 1e-12);
    }

    // The ISO dock of R tells the same range.
    QAction *create = FindToolBarAction(*m_Window, "Create ISO surface");
    ASSERT_NE(create, nullptr);
    create->trigger();
    QCoreApplication::processEvents();
    auto *dock = qobject_cast<CISOSurfaceDataDock *>(m_Window->GetCommonDock(CommonDock_e::ISOSurface));
    ASSERT_TRUE(dock && dock->isVisible());
    {
        TModalDialogDriver<CVariableDialog> driver([](CVariableDialog *variables) {
            if (ClickVariableRow(*variables, "R"))
                QTest::mouseClick(variables->findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
        });
        QTest::mouseClick(dock->findChild<QPushButton *>("m_pVariableB"), Qt::LeftButton);
        ASSERT_TRUE(driver.Driven());
    }
    EXPECT_NEAR(dock->findChild<QLineEdit *>("m_pValueMinE")->text().toDouble(), nodes.first, 1e-6);
    EXPECT_NEAR(dock->findChild<QLineEdit *>("m_pValueMaxE")->text().toDouble(), nodes.second, 1e-6);
    m_pPane->m_pDrawer->makeCurrent();
}

TEST_F(Plot3DLegendMainWindowTest, AReopenedSimulationComesBackWithItsScalarColours)
{
    ASSERT_TRUE(OpenPlot3DCase(*m_Window, m_Grid, m_Q));
    CSelectable *block = SelectBlockInPanel();
    ASSERT_NE(block, nullptr);
    MenuAction("Shaded")->trigger();
    EnterScalar("R");
    const std::pair<double, double> range = CSelectableManager::GetLocalValueRange({block}, true);
    ASSERT_NEAR(range.second, 2.43, 1e-9);

    CScriptedPromptService prompts;
    const QString casePath = QDir(m_Root.path()).filePath("case");
    prompts.Answer(QStringList{casePath});
    MenuAction("Save As...")->trigger();
    const QString morva = casePath + ".morva";
    ASSERT_TRUE(QFileInfo::exists(morva));
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    prompts.Answer(1);
    emit tabs->tabCloseRequested(0);
    ASSERT_EQ(Shown(), nullptr);
    ASSERT_EQ(QDir(m_Root.path()).entryList({"*~analyze.disp"}, QDir::Files).size(), 1);

    // Opened with the display file the close wrote.
    prompts.Answer(QStringList{morva});
    prompts.Answer(0);
    MenuAction("Open...")->trigger();
    CPlot3DSimulation *opened = Shown();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(prompts.Titles().last(), "Select Display File");
    CSelectable *reopened = Block();
    ASSERT_NE(reopened, nullptr);
    const qint64 density = CVariableManager::Instance()->FindByName(opened->GetSimulationId(), "R", 1);
    ASSERT_NE(density, -1);
    for (IDrawable *drawable : reopened->GetDrawables(false)) {
        EXPECT_EQ(drawable->GetScalarVariable(), density) << drawable->GetId();
        EXPECT_EQ(drawable->GetColormapRange(), range) << drawable->GetId();
        EXPECT_FALSE(drawable->GetGeometricColor()) << drawable->GetId();
    }
    // What the event loop does before the user sees the view.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const QImage image = m_pPane->m_pDrawer->grabFramebuffer();

    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    // More than the background and one flat shade of the block.
    EXPECT_GT(colours.size(), 20);
}

TEST_F(Plot3DLegendMainWindowTest, TheLegendIsReachedThroughTheViewsContextMenuAndTheColormapDialog)
{
    ASSERT_TRUE(OpenPlot3DCase(*m_Window, m_Grid, m_Q));
    CSelectable *block = SelectBlockInPanel();
    ASSERT_NE(block, nullptr);
    MenuAction("Shaded")->trigger();
    EnterScalar("R");
    CAnnotationColormap *legend = block->GetAnnotationColormap();
    ASSERT_NE(legend, nullptr);
    ASSERT_FALSE(legend->IsVisible());

    // A right-click beside the block keeps the selection; the menu's entry
    // shows the legend, a second time hides it.
    const QPoint beside(8, 8);
    for (const bool visible : {true, false}) {
        bool offered = false;
        // Chooses the entry once the menu is up.
        std::function<void()> choose = [&offered, &choose] {
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!popup) {
                QTimer::singleShot(10, choose);
                return;
            }
            for (QAction *action : popup->actions()) {
                if (action->text() == "Show / Hide Legend") {
                    offered = true;
                    popup->close();
                    action->trigger();
                    return;
                }
            }
            popup->close();
        };
        QTimer::singleShot(0, choose);
        ClickView(beside, Qt::RightButton);
        EXPECT_TRUE(offered);
        EXPECT_TRUE(block->IsSelected()) << visible;
        EXPECT_EQ(legend->IsVisible(), visible);
        EXPECT_TRUE(Panel()->FindCategoryEntry(block)->isSelected()) << visible;
    }

    // The colormap dialog edits that legend on its Legend tab.
    MenuAction("Colormap")->trigger();
    CColormapDialog *dialog = m_Window->GetVariableCommands()->GetColormapDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Form().m_pLegendTab->isEnabled());
    EXPECT_EQ(dialog->GetLegend(), legend);
    dialog->ShowLegendTab();
    QTest::mouseClick(dialog->Form().m_pShowLegendCB, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    EXPECT_TRUE(legend->IsVisible());
    QTest::mouseClick(dialog->Form().m_pOKB, Qt::LeftButton);
    EXPECT_TRUE(legend->IsVisible());
    EXPECT_TRUE(block->IsSelected());
}

// The legends of the block and of a cut plane through it, each shown with
// "Show / Hide Legend": the second does not cover the first in the view.
TEST_F(Plot3DLegendMainWindowTest, TwoShownLegendsEachHaveTheirOwnPlace)
{
    // Room for two legends side by side.
    COpenGLDrawer *view = m_pPane->m_pDrawer;
    CSelectable *block = OpenBlockShadedByR({1250, 900});
    ASSERT_NE(block, nullptr);
    QAction *toggle = MenuAction("Show / Hide Legend");
    ASSERT_NE(toggle, nullptr);
    toggle->trigger();
    CAnnotationColormap *blockLegend = block->GetAnnotationColormap();
    ASSERT_TRUE(blockLegend && blockLegend->IsVisible());
    view->grabFramebuffer();
    const QRect blockRect = blockLegend->GetRect();
    ASSERT_FALSE(blockRect.isEmpty());

    // The cut plane is made selected; its legend starts where the block's is.
    QAction *cut = FindToolBarAction(*m_Window, "Create coordinate surface");
    ASSERT_NE(cut, nullptr);
    cut->trigger();
    const QVector<ISelectable *> planes =
        CSelectableManager::Instance()->GetSelectablesByMask(m_nViewId, Shown()->GetSimulationId(), 2, false);
    ASSERT_EQ(planes.size(), 1);
    auto *plane = dynamic_cast<CSelectable *>(planes.first());
    ASSERT_NE(plane, nullptr);
    ASSERT_TRUE(plane->IsSelected());
    EnterScalar("R");
    CAnnotationColormap *planeLegend = plane->GetAnnotationColormap();
    ASSERT_NE(planeLegend, nullptr);
    EXPECT_EQ(planeLegend->GetPosition(), blockLegend->GetPosition());
    toggle->trigger();
    ASSERT_TRUE(planeLegend->IsVisible());
    CWidgetManager::Instance()->UpdateViews(m_nViewId, true, false);
    QCoreApplication::processEvents();
    view->grabFramebuffer();
    EXPECT_FALSE(planeLegend->GetRect().isEmpty());
    EXPECT_FALSE(planeLegend->GetRect().intersects(blockLegend->GetRect()))
        << planeLegend->GetRect().x() << "," << planeLegend->GetRect().y();
    // The block's legend stays where it was; both lie inside the view.
    EXPECT_EQ(blockLegend->GetRect(), blockRect);
    EXPECT_TRUE(view->rect().contains(planeLegend->GetRect()));

    // Once placed, a legend stays where the user drags it, and the one it
    // is dropped on makes way.
    const QPoint from = planeLegend->GetRect().center();
    const QPoint to = from + (blockRect.topLeft() - planeLegend->GetRect().topLeft());
    SendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    for (int paint = 0; paint < 2; ++paint) {
        CWidgetManager::Instance()->UpdateViews(m_nViewId, true, false);
        view->grabFramebuffer();
        EXPECT_EQ(planeLegend->GetRect().topLeft(), blockRect.topLeft());
        EXPECT_FALSE(planeLegend->GetRect().intersects(blockLegend->GetRect()));
    }
    m_pPane->m_pDrawer->makeCurrent();
}

// "Shaded & Wireframe" draws the grid lines over the shaded faces of a
// block that is not selected, seen at an angle.
// A pane made narrow after its legend was placed shows the legend whole:
// it comes inside rather than being cut at the right edge.
TEST_F(Plot3DLegendMainWindowTest, ALegendStaysWholeInAPaneMadeNarrow)
{
    COpenGLDrawer *view = m_pPane->m_pDrawer;
    CSelectable *block = OpenBlockShadedByR({1250, 900});
    ASSERT_NE(block, nullptr);
    MenuAction("Show / Hide Legend")->trigger();
    CAnnotationColormap *legend = block->GetAnnotationColormap();
    ASSERT_TRUE(legend && legend->IsVisible());
    // Placed at the right of the wide view.
    view->grabFramebuffer();
    legend->SetPosition(QPoint(view->width() - legend->GetRect().width() - 20, 45));
    view->grabFramebuffer();
    ASSERT_TRUE(view->rect().contains(legend->GetRect()));

    m_Window->resize(640, 900);
    ASSERT_TRUE(WaitUntil([view] { return view->width() < 400; }));
    view->grabFramebuffer();
    EXPECT_TRUE(view->rect().contains(legend->GetRect()))
        << legend->GetRect().x() << ".." << legend->GetRect().right() << " of " << view->width();
    m_pPane->m_pDrawer->makeCurrent();
}

TEST_F(Plot3DLegendMainWindowTest, ShadedAndWireframeDrawsTheGridLinesOverTheFaces)
{
    ASSERT_TRUE(OpenPlot3DCase(*m_Window, m_Grid, m_Q));
    COpenGLDrawer *view = m_pPane->m_pDrawer;
    view->RotateAroundScreenAxis(0, 35.0);
    view->RotateAroundScreenAxis(1, 40.0);
    const auto drawn = [&](const char *type) {
        EXPECT_NE(SelectBlockInPanel(), nullptr);
        MenuAction(type)->trigger();
        MenuAction("Deselect All")->trigger();
        QCoreApplication::processEvents();
        CWidgetManager::Instance()->UpdateViews(m_nViewId, true, false);
        return view->grabFramebuffer();
    };
    const QImage shaded = drawn("Shaded");
    const QImage both = drawn("Shaded & Wireframe");
    const QRgb background = shaded.pixel(0, 0);
    // The lines inside the block's outline: pixels that are face in the
    // shaded picture and another colour over the same face.
    int lines = 0;
    for (int y = 0; y < both.height(); ++y)
        for (int x = 0; x < both.width(); ++x)
            lines += shaded.pixel(x, y) != background && both.pixel(x, y) != shaded.pixel(x, y);
    EXPECT_GT(lines, 1000);
}

// The block legends of two simulations shown in one view, each shown with
// "Show / Hide Legend": the second does not cover the first.
TEST_F(Plot3DLegendMainWindowTest, TheBlockLegendsOfTwoSimulationsEachHaveTheirOwnPlace)
{
    m_Window->resize(1250, 900);
    COpenGLDrawer *view = m_pPane->m_pDrawer;
    ASSERT_TRUE(WaitUntil([view] { return view->width() > 400; }));
    const QString other = QDir(m_Root.path()).filePath("other");
    ASSERT_TRUE(QDir().mkpath(other));
    const QString grid = QDir(other).filePath("bump.x");
    const QString q = QDir(other).filePath("bump.q");
    ASSERT_TRUE(WriteBumpBlock(grid, q));
    QAction *toggle = MenuAction("Show / Hide Legend");
    ASSERT_NE(toggle, nullptr);
    QVector<CAnnotationColormap *> legends;
    QVector<qint64> simulations;
    for (const QPair<QString, QString> &files : {qMakePair(m_Grid, m_Q), qMakePair(grid, q)}) {
        ASSERT_TRUE(OpenPlot3DCase(*m_Window, files.first, files.second));
        simulations.append(Shown()->GetSimulationId());
        CSelectable *block = SelectBlockInPanel();
        ASSERT_NE(block, nullptr);
        MenuAction("Shaded")->trigger();
        EnterScalar("R");
        toggle->trigger();
        CAnnotationColormap *legend = block->GetAnnotationColormap();
        ASSERT_TRUE(legend && legend->IsVisible());
        legends.append(legend);
        CWidgetManager::Instance()->UpdateViews(m_nViewId, true, false);
        QCoreApplication::processEvents();
        view->grabFramebuffer();
    }
    ASSERT_NE(simulations[0], simulations[1]);
    EXPECT_FALSE(legends[0]->GetRect().isEmpty());
    EXPECT_FALSE(legends[1]->GetRect().isEmpty());
    EXPECT_FALSE(legends[0]->GetRect().intersects(legends[1]->GetRect()))
        << legends[1]->GetRect().x() << "," << legends[1]->GetRect().y();
    EXPECT_TRUE(view->rect().contains(legends[1]->GetRect()));
}
