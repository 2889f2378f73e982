// The zone dock in the real main window: a zone of an imported two-block
// grid opens on a double-click in "Simulations' Items", takes the second
// block through "Change zones' grid...", a manual chimera mode and no
// cutting bodies; the exported input file says so until three Edit > Undo
// steps give the zone its first block back, in the file and in the pane.
// The pane draws the zone's new grid, and a formatted grid is refused with
// its reason.
#include "support/gui/CModuleWindowFixture.h"

#include "gui/panels/CItemPanel.h"
#include "modules/frisa/docks/zones/CZoneDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CPlot3DWriter.h"
#include "support/modules/frisa/FrisaWindowSteps.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

namespace
{
class FrisaZoneDockWindowTest : public CModuleWindowFixture
{
protected:
    // The geometry lines of "File" > "Export" > "Input File...".
    QStringList ExportedLines(const QString &name)
    {
        CScriptedPromptService prompts;
        const QString path = QDir(m_Folder.path()).filePath(name);
        prompts.Answer(QStringList{path});
        EXPECT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"File", "Export", "Input File..."})));
        EXPECT_EQ(prompts.Kinds(), (QStringList{"save", "information"}));
        return FileLines(path + "_geometry");
    }
    // The line of the zone's grid block, or empty.
    static QString GridLine(const QStringList &lines)
    {
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("-zone newp3d ")))
                return line;
        }
        return QString();
    }

    // "Tools" > "Change zones' grid..." of the dock with the file; the
    // prompts asked.
    QStringList ChangeGrid(CZoneDataDock &dock, const QString &grid, CScriptedPromptService &prompts)
    {
        auto *toolBox = dock.findChild<QToolBox *>("m_pToolBox");
        auto *changeGrid = dock.findChild<QPushButton *>("m_pChangeGridB");
        EXPECT_TRUE(toolBox && changeGrid);
        if (!toolBox || !changeGrid)
            return {};
        toolBox->setCurrentIndex(9);
        prompts.Answer(QStringList{grid});
        QTest::mouseClick(changeGrid, Qt::LeftButton);
        QCoreApplication::processEvents();
        return prompts.Kinds();
    }

    QTemporaryDir m_Folder;
};

TEST_F(FrisaZoneDockWindowTest, TheSecondBlockAManualModeAndNoCuttingReachTheInputFileUntilUndo)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QString grid = QDir(m_Folder.path()).filePath("blocks.x");
    ASSERT_TRUE(
        CPlot3DWriter::WriteFile(grid, CPlot3DWriter::SOptions{},
                                 {CPlot3DWriter::Lattice({3, 3, 2}, 0.0), CPlot3DWriter::Lattice({5, 4, 2}, 6.0)}));

    // "File" > "Import" > "Plot3D...", the first block only.
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{grid});
        prompts.Answer(QVariantMap{{QStringLiteral("rows"), QVariantList{0}}});
        ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"File", "Import", "Plot3D..."})));
    }
    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(zones.size(), 1);
    CItem *zone = zones.first();
    const QString name = zone->GetName(0);
    const QString blockOne = GridLine(ExportedLines("before"));
    ASSERT_TRUE(blockOne.startsWith("-zone newp3d " + grid + " 1 ")) << blockOne.toStdString();
    const QImage drawnBefore = SceneImage();

    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    auto *dock = m_Window->findChild<CZoneDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, zone->GetMainSelectable(m_nViewId)));
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));
    EXPECT_EQ(dock->windowTitle(), "Zone: " + zone->GetDisplayName());
    const int undoSteps = simulation->GetUndoCount();
    const QImage drawnWithDock = SceneImage();

    // "Tools" > "Change zones' grid...", the grid file, its second block.
    auto *toolBox = dock->findChild<QToolBox *>("m_pToolBox");
    ASSERT_NE(toolBox, nullptr);
    toolBox->setCurrentIndex(9);
    auto *changeGrid = dock->findChild<QPushButton *>("m_pChangeGridB");
    ASSERT_NE(changeGrid, nullptr);
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{grid});
        prompts.Answer(1);
        QTest::mouseClick(changeGrid, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.Kinds(), (QStringList{"open", "list"}));
    }
    zone = simulation->GetItemList(CZone::kItemType).value(0);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->GetDescription(), "(5 x 4 x 2)");
    EXPECT_GT(ChangedPixels(drawnWithDock, SceneImage()), 0);

    // "Chimera" > "Chimera Mode" "Manual"; "Excluded Cutting Bodies" >
    // "Cut By Bodies" "No".
    toolBox->setCurrentIndex(2);
    auto *mode = dock->findChild<QComboBox *>("m_pChimeraModeCB");
    ASSERT_NE(mode, nullptr);
    mode->setCurrentText("Manual");
    toolBox->setCurrentIndex(3);
    auto *cut = dock->findChild<QComboBox *>("m_pCutByBodiesCB");
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->currentText(), "Yes");
    cut->setFocus();
    QTest::keyClick(cut, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(cut->currentText(), "No");
    EXPECT_EQ(simulation->GetUndoCount(), undoSteps + 3);

    const QStringList changed = ExportedLines("changed");
    EXPECT_EQ(GridLine(changed), "-zone newp3d " + grid + " 2 " + name);
    EXPECT_TRUE(changed.contains("-zone chimera manual"));
    EXPECT_TRUE(changed.contains("-zone chimera do.not.cut.me.with all.bodies"));

    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(TriggerEntry(WindowAction(*m_Window, "Undo"))) << step;
    const QStringList undone = ExportedLines("undone");
    EXPECT_EQ(GridLine(undone), blockOne);
    EXPECT_FALSE(undone.contains("-zone chimera manual"));
    CloseDockByButton(dock);
    EXPECT_EQ(ChangedPixels(drawnBefore, SceneImage()), 0);
}
} // namespace

namespace
{
TEST_F(FrisaZoneDockWindowTest, TheZonesNewGridIsDrawnAndAFormattedGridIsRefused)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QDir folder(m_Folder.path());
    const QString small = folder.filePath("small.x");
    const QString large = folder.filePath("large.x");
    const QString text = folder.filePath("text.x");
    ASSERT_TRUE(CPlot3DWriter::WriteFile(small, CPlot3DWriter::SOptions{}, {CPlot3DWriter::Lattice({3, 3, 2}, 0.0)}));
    ASSERT_TRUE(CPlot3DWriter::WriteFile(large, CPlot3DWriter::SOptions{}, {CPlot3DWriter::Lattice({5, 5, 2}, 0.0)}));
    CPlot3DWriter::SOptions formatted;
    formatted.formatted = true;
    ASSERT_TRUE(CPlot3DWriter::WriteFile(text, formatted, {CPlot3DWriter::Lattice({4, 4, 2}, 0.0)}));
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{small});
        prompts.Answer(QVariantMap{{QStringLiteral("rows"), QVariantList{0}}});
        ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"File", "Import", "Plot3D..."})));
    }
    ASSERT_EQ(simulation->GetItemList(CZone::kItemType).size(), 1);
    CItem *zone = simulation->GetItemList(CZone::kItemType).first();
    const QImage smallDrawn = SceneImage();
    ASSERT_GT(ScenePixels(), 0);

    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    auto *dock = m_Window->findChild<CZoneDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, zone->GetMainSelectable(m_nViewId)));
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));

    // A text grid the reader cannot load: refused with the reason, the zone
    // keeps its grid.
    {
        CScriptedPromptService prompts;
        ASSERT_EQ(ChangeGrid(*dock, text, prompts), (QStringList{"open", "critical"}));
        EXPECT_EQ(prompts.Prompts().at(1).title, "Grid File Error");
        EXPECT_EQ(prompts.Prompts().at(1).text,
                  "The selected file is not valid grid file\n\nFormatted PLOT3D grid files cannot be loaded: " + text);
    }
    EXPECT_EQ(zone->GetDescription(), "(3 x 3 x 2)");

    // A grid of one block is taken without the block dialog, and drawn.
    {
        CScriptedPromptService prompts;
        EXPECT_EQ(ChangeGrid(*dock, large, prompts), QStringList{"open"});
    }
    zone = simulation->GetItemList(CZone::kItemType).value(0);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->GetDescription(), "(5 x 5 x 2)");
    CloseDockByButton(dock);
    EXPECT_GT(ScenePixels(), 0);
    EXPECT_GT(ChangedPixels(smallDrawn, SceneImage()), 0);

    // Undo draws the first grid again.
    ASSERT_TRUE(TriggerEntry(WindowAction(*m_Window, "Undo")));
    EXPECT_EQ(ChangedPixels(smallDrawn, SceneImage()), 0);
}
} // namespace
