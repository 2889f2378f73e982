// Show / Hide Legend with every selectable of a data set selected, in the
// running main window: blocks that tell the same legend (one
// variable over one range) show one legend, and legends of more blocks than
// one row holds keep to the view's edges.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/commands/CVariableCommands.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/ChooseCommand.h"
#include "support/WaitUntil.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CCgnsWriter.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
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

namespace
{
// The name of the field that block b is coloured by.
QString FieldOf(int b)
{
    return QString("Field%1").arg(b + 1);
}

// Blocks of a CGNS file side by side, each with a field of every block's
// name, so that each block coloured by its own field has its own legend.
bool WriteRowOfBlocks(const QString &path, int count)
{
    std::vector<CCgnsWriter::SZone> zones;
    for (int z = 0; z < count; ++z) {
        CCgnsWriter::SZone zone = CCgnsWriter::Lattice({4, 3, 2}, DVector3D{3.0 * z, 0.0, 0.0});
        std::vector<CCgnsWriter::SField> fields;
        for (int f = 0; f < count; ++f) {
            std::vector<double> values(zone.nodes.size());
            for (size_t n = 0; n < values.size(); ++n)
                values[n] = 100.0 * f + double(n);
            fields.push_back({FieldOf(f).toUtf8(), values});
        }
        zone.solutions = {CCgnsWriter::MakeSolution("FlowSolution", 2, fields)};
        zones.push_back(CCgnsWriter::Named(zone, "Zone"));
    }
    return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase(zones)});
}

class CgnsLegendRowsMainWindowTest : public CPlot3DWindowFixture
{
protected:
    bool Choose(const QString &text) const { return ChooseCommand(*m_Window, text); }
};
} // namespace

// More block legends than one row along the view's top holds: the further
// ones stay along the view's edges, clear of the fitted model's middle and
// of each other.
TEST_F(CgnsLegendRowsMainWindowTest, LegendsPastTheFirstRowStayClearOfTheModelsMiddle)
{
    constexpr int kBlocks = 8;
    // Room for a row of some legends beside the model's middle.
    m_Window->resize(1250, 900);
    COpenGLDrawer *view = m_pView;
    ASSERT_TRUE(WaitUntil([view] { return view->width() > 800; }));
    const QString folder = QDir(m_Root.path()).filePath("row");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteRowOfBlocks(folder + "/row.cgns", kBlocks));
    CScriptedPromptService prompts;
    QAction *analyze = FindToolButtonEntry(*m_Window, "Analyze...", "CGNS");
    ASSERT_NE(analyze, nullptr);
    prompts.Answer(QStringList{folder});
    analyze->trigger();
    QCoreApplication::processEvents();
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId);
    ASSERT_NE(simulation, nullptr);
    ASSERT_EQ(simulation->GetItemList(0).size(), kBlocks);

    ASSERT_TRUE(Choose("Select All"));
    ASSERT_TRUE(Choose("Shaded"));
    QLineEdit *field = m_Window->GetVariableCommands()->Widgets().scalarField;
    ASSERT_NE(field, nullptr);
    // Each block coloured by its own field, its legend shown.
    for (int b = 0; b < kBlocks; ++b) {
        ASSERT_TRUE(Choose("Deselect All"));
        ISelectable *block = simulation->GetItemList(0)[b]->GetMainSelectable(m_pView->m_nViewId);
        ASSERT_NE(block, nullptr);
        block->SetSelected(true);
        field->setText(FieldOf(b));
        emit field->editingFinished();
        ASSERT_TRUE(Choose("Show / Hide Legend"));
    }
    ASSERT_TRUE(Choose("Deselect All"));
    ASSERT_TRUE(Choose("Zoom To Fit"));
    const QImage frame = Render(m_pView);

    QVector<QRect> legends;
    for (const CAnnotation *legend : m_pView->GetShownLegends())
        legends.append(legend->GetRect());
    ASSERT_EQ(legends.size(), kBlocks);
    // Enough legends that one row along the top cannot hold them all.
    int rowWidth = 0;
    for (const QRect &rect : legends)
        rowWidth += rect.width();
    ASSERT_GT(rowWidth, m_pView->width());

    // The model's middle, where the fitted blocks are drawn.
    const QPoint middle = m_pView->ProjectToWidget(DVector3D{1.5 * kBlocks, 1.0, 0.5});
    ASSERT_TRUE(m_pView->rect().contains(middle));
    ASSERT_NE(frame.pixelColor(middle), kBackground);
    for (int a = 0; a < legends.size(); ++a) {
        SCOPED_TRACE(QString("legend at %1,%2").arg(legends[a].x()).arg(legends[a].y()).toStdString());
        EXPECT_FALSE(legends[a].contains(middle));
        EXPECT_TRUE(m_pView->rect().contains(legends[a]));
        for (int b = a + 1; b < legends.size(); ++b)
            EXPECT_FALSE(legends[a].intersects(legends[b]));
    }
    m_pView->makeCurrent();
}
