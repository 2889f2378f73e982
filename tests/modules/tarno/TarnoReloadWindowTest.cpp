// A Tarno run read again in the real window: frames 1 to 10 are analysed
// through "Analyze...", "Tarno", the view is moved on in time and given a
// coordinate surface; after the solver wrote frames 11 and 12, the item
// panel's reload button offers its menu: "Load additional transient data"
// adds them and the view keeps its time, "Reload all simulations' data"
// rebuilds the simulation with its coordinate surface, and a folder emptied
// since, or a grid damaged since, is refused with the reason and the
// simulation left as it was; a new frame still being written waits for the
// next load. The
// rebuild keeps the imported STL geometry, and the moving-grid answer of the
// analysis is kept in the simulation file.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "gui/playback/CTimeDock.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "selection/CSelectableManager.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/ReloadGestures.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CDamagedCgnsZones.h"
#include "support/io/CTextTestDir.h"
#include "support/io/CStlTestFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/data/CScriptedTaskProgress.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{
using Writer = CUnstructuredCgnsWriter;

class TarnoReloadWindowTest : public CModuleWindowFixture
{
protected:

    // The solver's result files "plate.t<n>.cgns" of the frames.
    void WriteFrames(int first, int last)
    {
        for (int frame = first; frame <= last; ++frame)
            ASSERT_TRUE(
                Writer::WriteZones(m_Dir.Path(QString("run/plate.t%1.cgns").arg(frame)),
                                   {Writer::WithField(Writer::FlowZone("plate", {"Wall_top", "farfield"}), "T", 2)}));
    }

    double ViewTime(const ISimulation &simulation) const
    {
        return CSimulationManager::Instance()->GetSimulationTime(m_nViewId, simulation.GetSimulationId(), true);
    }

    int CoordinateSurfaces(const ISimulation &simulation) const
    {
        return CSelectableManager::Instance()
            ->GetSelectablesByMask(m_nViewId, simulation.GetSimulationId(), 4, false)
            .size();
    }

    // The reload button of the simulation's item panel, with the menu entry
    // chosen; what was shown after the menu.
    QVector<CScriptedPromptService::SPrompt> Reload(CScriptedPromptService &prompts, const ISimulation &simulation,
                                                    int choice)
    {
        const int shown = prompts.Prompts().size();
        prompts.Answer(choice);
        EXPECT_TRUE(ClickReloadButton(*m_Window, m_nViewId, simulation.GetSimulationId()));
        if (prompts.Prompts().size() <= shown)
            return {};
        EXPECT_EQ(prompts.Prompts().at(shown).options,
                  (QStringList{"Load additional transient data", "Reload all simulations' data"}));
        return prompts.Prompts().mid(shown + 1);
    }

    // "Analyze...", "Tarno" on the folder, the moving-grid question answered.
    ISimulation *Analyze(const QString &run, QMessageBox::StandardButton moving)
    {
        CScriptedPromptService prompts;
        prompts.Answer(run);
        prompts.Answer(int(moving));
        return AnalyzeThrough("Tarno");
    }

    QString Terminal() const
    {
        auto *terminal = dynamic_cast<CTerminalDockWidget *>(m_Window->GetCommonDock(CommonDock_e::Terminal));
        return terminal ? terminal->m_pTextBox->toPlainText() : QString();
    }

    CTextTestDir m_Dir;
};
} // namespace

TEST_F(TarnoReloadWindowTest, ARebuildKeepsTheImportedStlGeometry)
{
    const QString run = m_Dir.MakeFolder("run");
    WriteFrames(1, 3);
    ISimulation *analysed = Analyze(run, QMessageBox::No);
    ASSERT_NE(analysed, nullptr);
    const QString stl = m_Dir.Path("wing.stl");
    ASSERT_TRUE(CStlTestFiles::Write(stl, CStlTestFiles::Binary(CStlTestFiles::Cube(2.0))));
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{stl});
        CScriptedProgressScope progress;
        QAction *import = ShownMenuAction("STL Geometry...");
        ASSERT_NE(import, nullptr);
        import->trigger();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(analysed->GetItemList(CKelvoSimulation::GeometryItemType).size(), 1);
    const qint64 geometryId = analysed->GetItemList(CKelvoSimulation::GeometryItemType).first()->GetId();

    CScriptedPromptService prompts;
    EXPECT_TRUE(Reload(prompts, *analysed, 1).isEmpty());
    ASSERT_EQ(ActiveSimulation(), analysed);
    EXPECT_EQ(SimulationTimes(*analysed), (QVector<double>{1, 2, 3}));
    EXPECT_EQ(analysed->GetItemList(CKelvoSimulation::BlockItemType).size(), 1);
    const QVector<CItem *> geometry = analysed->GetItemList(CKelvoSimulation::GeometryItemType);
    ASSERT_EQ(geometry.size(), 1);
    EXPECT_EQ(geometry.first()->GetId(), geometryId);
    EXPECT_NE(geometry.first()->GetMainSelectable(m_nViewId), nullptr);
}

TEST_F(TarnoReloadWindowTest, TheMovingGridAnswerIsKeptInTheSimulationFile)
{
    const QString run = m_Dir.MakeFolder("run");
    WriteFrames(1, 2);
    auto *analysed = dynamic_cast<CKelvoSimulation *>(Analyze(run, QMessageBox::Yes));
    ASSERT_NE(analysed, nullptr);
    EXPECT_TRUE(analysed->IsMovingGrid());

    CScriptedPromptService prompts;
    const QString casePath = m_Dir.Path("case");
    prompts.Answer(QStringList{casePath});
    QAction *saveAs = ShownMenuAction("Save As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    QCoreApplication::processEvents();
    Discard(analysed->GetSimulationId());
    auto *opened = dynamic_cast<CKelvoSimulation *>(OpenThroughMenu(prompts, casePath + ".morva"));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsMovingGrid());
}

TEST_F(TarnoReloadWindowTest, NewFramesJoinTheAnalysedRunAndARebuildKeepsItsCoordinateSurface)
{
    const QString run = m_Dir.MakeFolder("run");
    WriteFrames(1, 10);

    // The run read back with a fixed grid.
    CScriptedPromptService prompts;
    prompts.Answer(run);
    prompts.Answer(int(QMessageBox::No));
    QAction *analyze = FindToolButtonEntry(*m_Window, "Analyze...", "Tarno");
    ASSERT_NE(analyze, nullptr);
    analyze->trigger();
    QCoreApplication::processEvents();
    ISimulation *analysed = ActiveSimulation();
    ASSERT_NE(analysed, nullptr);
    ASSERT_EQ(analysed->GetName(), "run-Tarno");
    ASSERT_EQ(SimulationTimes(*analysed), (QVector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    auto *time = m_Window->findChild<CTimeDock *>();
    ASSERT_NE(time, nullptr);
    time->m_pForwardB->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(ViewTime(*analysed), 2.0);
    QAction *surface = ShownMenuAction("Coordinate Surface");
    ASSERT_NE(surface, nullptr);
    surface->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(CoordinateSurfaces(*analysed), 1);

    // The solver goes on: frames 11 and 12 are added, the view stays at 2.
    WriteFrames(11, 12);
    EXPECT_TRUE(Reload(prompts, *analysed, 0).isEmpty());
    ASSERT_EQ(ActiveSimulation(), analysed);
    EXPECT_EQ(SimulationTimes(*analysed), (QVector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(ViewTime(*analysed), 2.0);
    EXPECT_GT(ScenePixels(), 0);

    // Everything again: the same frames, blocks and coordinate surface.
    EXPECT_TRUE(Reload(prompts, *analysed, 1).isEmpty());
    ASSERT_EQ(ActiveSimulation(), analysed);
    EXPECT_EQ(SimulationTimes(*analysed), (QVector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(ViewTime(*analysed), 2.0);
    EXPECT_EQ(analysed->GetItemList(CKelvoSimulation::BlockItemType).size(), 1);
    EXPECT_EQ(CoordinateSurfaces(*analysed), 1);
    EXPECT_GT(ScenePixels(), 0);

    // The frames deleted: the rebuild is refused and nothing goes.
    for (const QString &name : QDir(run).entryList({"*.cgns"}, QDir::Files))
        ASSERT_TRUE(QFile::remove(QDir(run).filePath(name)));
    const QVector<CScriptedPromptService::SPrompt> refusal = Reload(prompts, *analysed, 1);
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_EQ(refusal.first().kind, "warning");
    EXPECT_EQ(refusal.first().title, "Reload");
    EXPECT_EQ(refusal.first().text,
              QString("Nothing to reload: '%1' holds no layout frames and no CGNS files with Flow Solution.").arg(run));
    EXPECT_EQ(SimulationTimes(*analysed).size(), 12);
    EXPECT_EQ(analysed->GetItemList(CKelvoSimulation::BlockItemType).size(), 1);
    EXPECT_EQ(CoordinateSurfaces(*analysed), 1);
}

TEST_F(TarnoReloadWindowTest, AGridDamagedSinceTheAnalysisIsRefusedWithItsReasonAndNothingGoes)
{
    const QString run = m_Dir.MakeFolder("run");
    WriteFrames(1, 3);
    ISimulation *analysed = Analyze(run, QMessageBox::No);
    ASSERT_NE(analysed, nullptr);
    ASSERT_EQ(analysed->GetItemList(CKelvoSimulation::BlockItemType).size(), 1);

    // The solver rewrites the first frame, which the blocks are made of,
    // and leaves its zone damaged.
    const CDamagedCgnsZones::SDamaged damaged = CDamagedCgnsZones::Zones().front();
    ASSERT_TRUE(QFile::remove(QDir(run).filePath("plate.t1.cgns")));
    ASSERT_TRUE(damaged.write(QDir(run).filePath("plate.t1.cgns")));
    CScriptedPromptService prompts;
    const QVector<CScriptedPromptService::SPrompt> refusal = Reload(prompts, *analysed, 1);
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_EQ(refusal.first().kind, "warning");
    EXPECT_EQ(refusal.first().title, "Reload");
    EXPECT_TRUE(refusal.first().text.startsWith("Could not read 'plate.t1.cgns' - zone 'Box' cannot be read: "))
        << refusal.first().text.toStdString();
    EXPECT_TRUE(refusal.first().text.contains(damaged.reason)) << refusal.first().text.toStdString();
    EXPECT_EQ(SimulationTimes(*analysed), (QVector<double>{1, 2, 3}));
    EXPECT_EQ(analysed->GetItemList(CKelvoSimulation::BlockItemType).size(), 1);
    EXPECT_GT(ScenePixels(), 0);
}

TEST_F(TarnoReloadWindowTest, ANewFrameStillBeingWrittenIsLeftForTheNextLoad)
{
    const QString run = m_Dir.MakeFolder("run");
    WriteFrames(1, 3);
    ISimulation *analysed = Analyze(run, QMessageBox::No);
    ASSERT_NE(analysed, nullptr);

    // The solver has written frame 4 and is writing frame 5.
    WriteFrames(4, 5);
    const QString fifth = QDir(run).filePath("plate.t5.cgns");
    QFile partial(fifth);
    ASSERT_TRUE(partial.resize(partial.size() / 3));
    CScriptedPromptService prompts;
    EXPECT_TRUE(Reload(prompts, *analysed, 0).isEmpty());
    EXPECT_EQ(SimulationTimes(*analysed), (QVector<double>{1, 2, 3, 4}));
    EXPECT_TRUE(Terminal().contains(QString("Time step 5 is left out, half written: %1").arg(fifth)))
        << Terminal().toStdString();
    // A rebuild leaves it out too.
    EXPECT_TRUE(Reload(prompts, *analysed, 1).isEmpty());
    EXPECT_EQ(SimulationTimes(*analysed), (QVector<double>{1, 2, 3, 4}));
    EXPECT_EQ(analysed->GetItemList(CKelvoSimulation::BlockItemType).size(), 1);

    // Frames 5 and 6 written whole: the next load takes both.
    ASSERT_TRUE(QFile::remove(fifth));
    WriteFrames(5, 6);
    EXPECT_TRUE(Reload(prompts, *analysed, 0).isEmpty());
    EXPECT_EQ(SimulationTimes(*analysed), (QVector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_GT(ScenePixels(), 0);
}
