// Show / Hide Legend with every selectable of a data set selected, in the
// running main window: blocks that tell the same legend (one
// variable over one range) show one legend, whatever is drawn of them, none
// once they are hidden, and legends of more blocks than one row holds keep
// to the view's edges.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/ChooseCommand.h"
#include "support/WaitUntil.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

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
// Two blocks side by side, 5 x 5 x 3 nodes each, whose density is 1 along
// every edge and rises to 17 in the middle of the faces across K: an
// outline's edges alone tell 1 to 1, the blocks 1 to 17.
bool WriteBumps(CPlot3DWindowScene &scene, const QString &root)
{
    scene.grid = QDir(root).filePath("bumps.x");
    scene.q = QDir(root).filePath("bumps.q");
    std::vector<SPlot3DTestBlock> nodes{CPlot3DWriter::Lattice({5, 5, 3}, 0.0), CPlot3DWriter::Lattice({5, 5, 3}, 6.0)};
    std::vector<SPlot3DTestBlock> flows;
    for (const SPlot3DTestBlock &block : nodes) {
        SPlot3DTestBlock flow;
        flow.dims = block.dims;
        flow.arrays.assign(5, {});
        flow.qHeader = {{0.5, 2.5, 1.0e6, 0.0}};
        for (size_t n = 0; n < block.arrays[0].size(); ++n) {
            const double i = block.arrays[0][n] - block.arrays[0][0];
            const double j = block.arrays[1][n];
            flow.arrays[0].push_back(1.0 + i * (4.0 - i) * j * (4.0 - j));
            for (size_t a = 1; a < 5; ++a)
                flow.arrays[a].push_back(1.0);
        }
        flows.push_back(flow);
    }
    CPlot3DWriter::SOptions gridOptions;
    CPlot3DWriter::SOptions qOptions;
    qOptions.kind = CPlot3DWriter::KindQ;
    return CPlot3DWriter::WriteFile(scene.grid, gridOptions, nodes) &&
           CPlot3DWriter::WriteFile(scene.q, qOptions, flows);
}

class LegendShownMainWindowTest : public CPlot3DWindowFixture
{
protected:
    void SetUp() override
    {
        CPlot3DWindowFixture::SetUp();
        if (SetUpStopped())
            return;
        ASSERT_TRUE(WriteBumps(m_Scene, m_Root.path()));
        CScriptedPromptService prompts;
        ASSERT_TRUE(m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts));
        m_pSimulation = CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId);
        ASSERT_NE(m_pSimulation, nullptr);
        // Both blocks shaded by the density, their legends shown: the view
        // shows the one legend they tell.
        ASSERT_TRUE(ChooseCommand(*m_Window, "Select All"));
        ASSERT_TRUE(ChooseCommand(*m_Window, "Shaded"));
        QLineEdit *field = m_Window->GetVariableCommands()->Widgets().scalarField;
        ASSERT_NE(field, nullptr);
        field->setText("R");
        emit field->editingFinished();
        ASSERT_TRUE(ChooseCommand(*m_Window, "Show / Hide Legend"));
        ASSERT_EQ(ShownLegends(), 1);
    }

    CSelectable *Block(int b) const
    {
        return dynamic_cast<CSelectable *>(m_pSimulation->GetItemList(0).value(b)->GetMainSelectable(m_pView->m_nViewId));
    }
    // The blocks picked, alone, and the command chosen.
    void Apply(const QVector<ISelectable *> &blocks, const QString &command)
    {
        CSelectableManager::Instance()->SetSelection(m_pView->m_nViewId, m_pSimulation->GetSimulationId(), blocks);
        ASSERT_TRUE(ChooseCommand(*m_Window, command));
    }
    // The legends the view draws, with nothing selected.
    int ShownLegends()
    {
        EXPECT_TRUE(ChooseCommand(*m_Window, "Deselect All"));
        QCoreApplication::processEvents();
        Render(m_pView);
        return m_pView->GetShownLegends().size();
    }

    ISimulation *m_pSimulation = nullptr;
};
} // namespace

TEST_F(LegendShownMainWindowTest, AnOutlinedBlockKeepsTheBlocksRangeAndTheSharedLegend)
{
    if (SetUpStopped())
        return;
    const std::pair<double, double> blocks{1.0, 17.0};
    ASSERT_EQ(Block(0)->GetColormapValueRange(false), blocks);
    Apply({Block(0)}, "Outline");
    EXPECT_EQ(Block(0)->GetColormapValueRange(true), blocks);
    EXPECT_EQ(Block(0)->GetColormapValueRange(false), blocks);
    EXPECT_EQ(ShownLegends(), 1);
    m_pView->makeCurrent();
}

TEST_F(LegendShownMainWindowTest, ALegendGoesWithTheLastShownBlockThatTellsIt)
{
    if (SetUpStopped())
        return;
    Apply({Block(0), Block(1)}, "Hide");
    EXPECT_EQ(ShownLegends(), 0);
    Apply({Block(1)}, "Show");
    EXPECT_EQ(ShownLegends(), 1);
    Apply({Block(0), Block(1)}, "Hide");
    EXPECT_EQ(ShownLegends(), 0);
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

    // A row of the blocks written and analysed through "Analyze..." >
    // "CGNS" in a window wide enough for a row of some legends, every block
    // shaded, each coloured by its own field; then the legend of each is
    // switched, when asked. The simulation, else null.
    ISimulation *AnalyzeRow(int blocks, bool switchLegends)
    {
        m_Window->resize(1250, 900);
        COpenGLDrawer *view = m_pView;
        const QString folder = QDir(m_Root.path()).filePath("row");
        if (!WaitUntil([view] { return view->width() > 800; }) || !QDir().mkpath(folder) ||
            !WriteRowOfBlocks(folder + "/row.cgns", blocks))
            return nullptr;
        CScriptedPromptService prompts;
        QAction *analyze = FindToolButtonEntry(*m_Window, "Analyze...", "CGNS");
        if (!analyze)
            return nullptr;
        prompts.Answer(QStringList{folder});
        analyze->trigger();
        QCoreApplication::processEvents();
        ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId);
        QLineEdit *field = m_Window->GetVariableCommands()->Widgets().scalarField;
        if (!simulation || simulation->GetItemList(0).size() != blocks || !field || !Choose("Select All") ||
            !Choose("Shaded"))
            return nullptr;
        for (int b = 0; b < blocks; ++b) {
            Choose("Deselect All");
            simulation->GetItemList(0)[b]->GetMainSelectable(m_pView->m_nViewId)->SetSelected(true);
            field->setText(FieldOf(b));
            emit field->editingFinished();
            if (switchLegends && !Choose("Show / Hide Legend"))
                return nullptr;
        }
        return simulation;
    }
};
} // namespace

// More block legends than one row along the view's top holds: the further
// ones stay along the view's edges, clear of the fitted model's middle and
// of each other.
TEST_F(CgnsLegendRowsMainWindowTest, LegendsPastTheFirstRowStayClearOfTheModelsMiddle)
{
    constexpr int kBlocks = 8;
    ASSERT_NE(AnalyzeRow(kBlocks, true), nullptr);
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

// Each block coloured by its own field, then everything selected and "Show
// Legend" checked in the Colormap dialog: one legend per field, each titled
// by its field, none for "various variables".
TEST_F(CgnsLegendRowsMainWindowTest, ShowLegendOverBlocksOfFourFieldsShowsALegendPerField)
{
    ASSERT_NE(AnalyzeRow(4, false), nullptr);
    ASSERT_TRUE(Choose("Select All"));
    ASSERT_TRUE(Choose("Colormap"));
    CColormapDialog *dialog = m_Window->GetVariableCommands()->GetColormapDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Form().m_pTabWidget->setCurrentWidget(dialog->Form().m_pLegendTab);
    QGroupBox *show = dialog->Form().m_pShowLegendCB;
    ASSERT_TRUE(show->isEnabled() && show->isVisible());
    QStyleOptionGroupBox option;
    option.initFrom(show);
    option.subControls = QStyle::SC_GroupBoxCheckBox;
    option.features = QStyleOptionFrame::None;
    option.text = show->title();
    const QRect box = show->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, show);
    QTest::mouseClick(show, Qt::LeftButton, Qt::NoModifier, box.center());
    ASSERT_TRUE(show->isChecked());
    QTest::mouseClick(dialog->Form().m_pOKB, Qt::LeftButton);
    ASSERT_TRUE(Choose("Deselect All"));
    Render(m_pView);

    QStringList titles;
    for (const CAnnotation *shown : m_pView->GetShownLegends()) {
        const auto *legend = dynamic_cast<const CAnnotationColormap *>(shown);
        ASSERT_NE(legend, nullptr);
        titles.append(legend->ToldContent().split(QChar(0)).value(1));
    }
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Field1", "Field2", "Field3", "Field4"}));
    m_pView->makeCurrent();
}
