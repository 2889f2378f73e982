// Show / Hide Legend with every selectable of the wing selected, in the
// running main window: blocks that tell the same legend (one
// variable over one range) show one legend.
#include "gui/mainwindow/CMainWindow.h"

#include "gui/commands/CVariableCommands.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/gui/ChooseCommand.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>

namespace
{
class LegendCountMainWindowTest : public CPlot3DWindowFixture
{
protected:
    bool Choose(const QString &text) const { return ChooseCommand(*m_Window, text); }
};
} // namespace

TEST_F(LegendCountMainWindowTest, SelectablesTellingTheSameLegendShowItOnce)
{
    CPlot3DSimulation *wing = OpenWingShadedBy("R");
    ASSERT_NE(wing, nullptr);
    ASSERT_TRUE(Choose("Set Global Range"));
    ASSERT_TRUE(Choose("Show / Hide Legend"));
    ASSERT_TRUE(Choose("Deselect All"));
    QCoreApplication::processEvents();

    // The legend of each selectable drawn is switched on; the view shows one.
    int switchedOn = 0;
    for (IDrawable *drawable : CDrawableManager::Instance()->GetDrawables(m_pView->m_nViewId, wing->GetSimulationId())) {
        const CAnnotationColormap *legend = drawable->GetExistingAnnotationColormap();
        switchedOn += legend && legend->IsVisible();
    }
    EXPECT_GE(switchedOn, 2);
    Render(m_pView);
    EXPECT_EQ(m_pView->GetShownLegends().size(), 1);
    m_pView->makeCurrent();
}
