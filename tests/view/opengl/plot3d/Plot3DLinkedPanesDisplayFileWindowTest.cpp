// A display file chosen at the open restores its camera in every pane that
// shows the view and in the panes linked to it, in the running main window.
#include "gui/mainwindow/CMainWindow.h"

#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "support/view/ViewInput.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QMap>
#include <QMenu>
#include <QToolButton>

namespace
{
class Plot3DLinkedPanesDisplayFileWindowTest : public CPlot3DWindowFixture
{
protected:
    bool Analyze(CScriptedPromptService &prompts, const QVariant &offer = QVariant())
    {
        return m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts, {offer});
    }
    static void Wheel(COglViewer &pane, int sign, int turns)
    {
        for (int n = 0; n < turns; ++n)
            SendWheel(pane.m_pDrawer, pane.m_pDrawer->rect().center(), sign);
        QCoreApplication::processEvents();
    }
    static double WindowWidth(const COglViewer &pane) { return pane.m_pDrawer->GetWindow().Width(); }
    // The wing written and analysed; the pane it shows in, else null.
    COglViewer *AnalyzeWing(CScriptedPromptService &prompts)
    {
        return m_Scene.WriteWing(m_Root.path()) && Analyze(prompts) ? m_Window->GetActiveViewer() : nullptr;
    }
    // "Split horizontally" > Instance of the pane; the pane it made, else null.
    COglViewer *SplitInstance(COglViewer &pane) const
    {
        const QList<COglViewer *> before = m_Window->findChildren<COglViewer *>();
        auto *split = pane.findChild<QToolButton *>("m_pSplitHB");
        for (QAction *action : split ? split->menu()->actions() : QList<QAction *>()) {
            if (action->text() == "Instance")
                action->trigger();
        }
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
        for (COglViewer *made : m_Window->findChildren<COglViewer *>()) {
            if (!before.contains(made))
                return made;
        }
        return nullptr;
    }
};
} // namespace

TEST_F(Plot3DLinkedPanesDisplayFileWindowTest, BothPanesOfTheViewTakeTheSavedCamera)
{
    CScriptedPromptService prompts;
    COglViewer *first = AnalyzeWing(prompts);
    ASSERT_NE(first, nullptr);
    COglViewer *second = SplitInstance(*first);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(m_Window->findChildren<COglViewer *>().size(), 2);
    ASSERT_TRUE(first->m_bLinked && second->m_bLinked);

    Wheel(*first, 1, 3);
    const double saved = WindowWidth(*first);
    ASSERT_EQ(CloseActiveTab(), QStringList{"Close Simulation"});
    // Another camera in both before the open.
    Wheel(*first, -1, 6);
    ASSERT_GT(WindowWidth(*second), saved * 1.2);

    CScriptedPromptService again;
    ASSERT_TRUE(Analyze(again, 0)); // the display file just written
    QCoreApplication::processEvents();
    EXPECT_NEAR(WindowWidth(*first), saved, saved * 0.02);
    EXPECT_NEAR(WindowWidth(*second), saved, saved * 0.02);
    m_pView->makeCurrent();
}

// Three linked panes of two widths, the second split again: once the display
// file is chosen at the next analysis the pane it was taken from shows its
// camera, and each narrower pane the whole width of the scene that pane
// shows, about as much as it showed before the close, not the wide pane's
// height cut to its own width.
TEST_F(Plot3DLinkedPanesDisplayFileWindowTest, EachPaneOfTheViewShowsWhatItShowedBeforeTheClose)
{
    CScriptedPromptService prompts;
    COglViewer *first = AnalyzeWing(prompts);
    ASSERT_NE(first, nullptr);
    COglViewer *source = first;
    for (int n = 0; n < 2; ++n) {
        source = SplitInstance(*source);
        ASSERT_NE(source, nullptr);
    }
    const QList<COglViewer *> panes = m_Window->findChildren<COglViewer *>();
    ASSERT_EQ(panes.size(), 3);
    ASSERT_LT(source->width(), first->width() * 0.7);
    Wheel(*first, 1, 2);
    QMap<COglViewer *, double> shown;
    for (COglViewer *pane : panes)
        shown.insert(pane, WindowWidth(*pane));
    ASSERT_EQ(CloseActiveTab(), QStringList{"Close Simulation"});
    Wheel(*first, -1, 6);

    CScriptedPromptService again;
    ASSERT_TRUE(Analyze(again, 0)); // the display file just written
    QCoreApplication::processEvents();
    EXPECT_NEAR(WindowWidth(*first), shown.value(first), shown.value(first) * 0.02);
    for (COglViewer *pane : panes) {
        EXPECT_GE(WindowWidth(*pane), WindowWidth(*first) * 0.999) << pane->m_nViewIndex;
        EXPECT_GE(WindowWidth(*pane), shown.value(pane) * 0.95) << pane->m_nViewIndex << " of width " << pane->width();
    }
    m_pView->makeCurrent();
}
