// A Tarno run in the real window: "CGNS..." imports a two-zone grid, "Start
// Run..." (the run dialog filled and Start pressed) runs the stand-in solver
// in its working directory, "Stop Run" with "Stop Run (save data)" asks it
// to stop through tarno.ins; "Analyze...", "Tarno" on the run folder reads
// the echo file's plot frames and log back, and the pane shows the wall
// faces at the second time, set to be coloured by T. The set-up simulation
// shares the view and its grid, its grey walls lying on the coloured ones;
// once its tab is closed the walls show the colormap.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/playback/CTimeDock.h"
#include "gui/widgets/CTabBar.h"
#include "gui/widgets/CTabWidget.h"
#include "selection/CSelectableManager.h"
#include "view/drawables/IDrawable.h"
#include "core/items/ISelectable.h"
#include "data/variables/CVariableManager.h"
#include "modules/tarno/dialogs/CTarnoRunDialog.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CTextTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/modules/kelvo/shared/RunDialogGestures.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

namespace
{
using Writer = CUnstructuredCgnsWriter;
const QString kStandin = QStringLiteral(MORVA_TEST_SOURCE_DIR "/support/remote/standin_solver.sh");

class TarnoRunWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        // The user fills the folders in the run dialog and presses Start.
        m_PreviousOpener = CTarnoRunDialog::SetOpener(
            [this](CTarnoRunDialog &dialog) { return FillFoldersAndStart(dialog, m_Run, kStandin); });
    }
    void TearDown() override
    {
        CTarnoRunDialog::SetOpener(m_PreviousOpener);
        CModuleWindowFixture::TearDown();
    }

    QStringList ItemNames(const ISimulation &simulation, qint64 type) const
    {
        QStringList names;
        for (const CItem *item : simulation.GetItemList(type))
            names.append(item->GetName(0));
        return names;
    }

    CTextTestDir m_Dir;
    QString m_Run;
    CTarnoRunDialog::Opener m_PreviousOpener;
};
} // namespace

TEST_F(TarnoRunWindowTest, AnImportedGridRunsStopsOnRequestAndItsFolderIsAnalysedAndColouredByT)
{
    // The grid, and the frames the solver leaves in its plot folder.
    const auto zones = [](bool withField) {
        auto hot = Writer::FlowZone("slab", {"hot_wall", "side"});
        auto cold = Writer::FlowZone("tile", {"Wall_back", "far"}, DVector3D{1.5, 0, 0});
        if (withField) {
            // Temperatures that vary from node to node.
            hot = Writer::WithField(hot, "T", 2);
            cold = Writer::WithField(cold, "T", 2);
            for (auto *zone : {&hot, &cold}) {
                std::vector<double> &values = zone->solutions.back().fields.back().values;
                for (size_t n = 0; n < values.size(); ++n)
                    values[n] = 300.0 + 100.0 * double(n);
            }
        }
        std::vector<CCgnsWriter::SZone> both;
        both.push_back(hot);
        both.push_back(cold);
        return both;
    };
    ASSERT_FALSE(m_Dir.MakeFolder("grid").isEmpty());
    ASSERT_TRUE(Writer::WriteZones(m_Dir.Path("grid/plate.cgns"), zones(false)));
    ASSERT_FALSE(m_Dir.MakeFolder("frames").isEmpty());
    for (const char *frame : {"t1", "t2"}) {
        ASSERT_TRUE(Writer::WriteZones(m_Dir.Path(QString("frames/run.%1.cgns").arg(frame)), zones(true)));
        ASSERT_FALSE(
            m_Dir.Write(QString("frames/run.%1.fvlayout").arg(frame), QString("run.%1.cgns\n").arg(frame).toUtf8())
                .isEmpty());
    }
    m_Run = m_Dir.MakeFolder("wd");
    ASSERT_FALSE(m_Dir
                     .Write("wd/log/tarno.echo", "--plot\n -prefix ./plot/run\n"
                                                 "--bc\n -name hot_wall\n -type wall_temperature\n"
                                                 "--log\n -prefix log/convergence.dat\n")
                     .isEmpty());
    ASSERT_FALSE(m_Dir
                     .Write("wd/log/convergence.dat", "# -----  ------------\n# Iter   Residual\n"
                                                      "# -----  ------------\n      1  0.5\n      2  0.25\n")
                     .isEmpty());
    const QStringList steps = {"args:args.txt", "need:inputfile", "copy:" + m_Dir.Path("frames/run.*"), "out:step 1\\n",
                               "stop:tarno.ins"};
    ASSERT_FALSE(m_Dir.Write("wd/standin.steps", steps.join('\n').toUtf8() + "\n").isEmpty());

    // The grid imported into a new Tarno simulation.
    CScriptedPromptService prompts;
    ISimulation *setup = NewSimulation("Tarno");
    ASSERT_NE(setup, nullptr);
    const qint64 setupId = setup->GetSimulationId();
    QAction *import = ShownMenuAction("CGNS...");
    ASSERT_NE(import, nullptr);
    prompts.Answer(m_Dir.Path("grid/plate.cgns"));
    import->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(setup->GetName(), "plate-Tarno");
    EXPECT_EQ(ItemNames(*setup, CKelvoSimulation::BlockItemType), (QStringList{"slab", "tile"}));

    // The run, stopped with its data saved.
    QAction *start = ShownMenuAction("Start Run...");
    ASSERT_NE(start, nullptr);
    start->trigger();
    ASSERT_TRUE(
        WaitUntil([&] { return CSimulationManager::Instance()->GetProcessOutput(setupId).contains("step 1"); }));
    EXPECT_EQ(CTextTestDir::Read(m_Run + "/args.txt"), "1\n--f inputfile\n");
    EXPECT_TRUE(QFileInfo(m_Run + "/inputfile").isFile());
    EXPECT_FALSE(QFileInfo::exists(m_Run + "/machinefile"));
    QAction *stop = ShownMenuAction("Stop Run");
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(stop->isEnabled());
    prompts.Answer(1);
    stop->trigger();
    EXPECT_EQ(prompts.Prompts().last().options,
              (QStringList{"Kill Run (without saving data)", "Stop Run (save data)"}));
    EXPECT_EQ(CTextTestDir::Read(m_Run + "/tarno.ins"), "stop\n");
    ASSERT_TRUE(WaitUntil([&] { return !setup->HasProcess(); }));

    // The run folder read back: a fixed grid.
    prompts.Answer(m_Run);
    prompts.Answer(int(QMessageBox::No));
    QAction *analyze = FindToolButtonEntry(*m_Window, "Analyze...", "Tarno");
    ASSERT_NE(analyze, nullptr);
    analyze->trigger();
    QCoreApplication::processEvents();
    ISimulation *analysed = ActiveSimulation();
    ASSERT_NE(analysed, nullptr);
    ASSERT_NE(analysed->GetSimulationId(), setupId);
    EXPECT_EQ(analysed->GetName(), "wd-Tarno");
    EXPECT_EQ(ItemNames(*analysed, CKelvoSimulation::BlockItemType), (QStringList{"slab", "tile"}));
    EXPECT_EQ(ItemNames(*analysed, CKelvoSimulation::LogItemType), QStringList{"convergence"});
    ASSERT_EQ(analysed->GetTimeCount(), 2);
    EXPECT_EQ(analysed->GetTimeAt(1.0), 1.0);
    EXPECT_EQ(analysed->GetTimeAt(2.0), 2.0);

    // The wall faces at time 2, then set to be coloured by T.
    auto *time = m_Window->findChild<CTimeDock *>();
    ASSERT_NE(time, nullptr);
    time->m_pForwardB->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationTime(m_nViewId, analysed->GetSimulationId(), true), 2.0);
    EXPECT_GT(ScenePixels(), 0);
    ASSERT_NO_FATAL_FAILURE(ColourEverythingBy("T"));
    // The visible faces are the walls, and they take T.
    const qint64 temperature = CVariableManager::Instance()->FindByName(analysed->GetSimulationId(), "T", 1);
    ASSERT_NE(temperature, -1);
    int walls = 0;
    for (ISelectable *face :
         CSelectableManager::Instance()->GetSelectablesByMask(m_nViewId, analysed->GetSimulationId(), 2, false)) {
        for (IDrawable *drawable : face->GetDrawables(false)) {
            if (!drawable->IsVisible())
                continue;
            ++walls;
            EXPECT_EQ(drawable->GetActiveScalarVariable(), temperature);
            EXPECT_FALSE(drawable->GetGeometricColor());
        }
    }
    EXPECT_EQ(walls, 2);
    EXPECT_GT(ScenePixels(), 0);

    // The set-up simulation's tab closed: the analysed walls alone, in colour.
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    const int setupTab = tabs->GetTabBar()->m_SimulationIds.indexOf(setupId);
    ASSERT_NE(setupTab, -1);
    // Its data is not saved: Yes, then "Close" for the display file.
    prompts.Answer(int(QMessageBox::Yes));
    prompts.Answer(1);
    emit tabs->tabCloseRequested(setupTab);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.Prompts().last().title, "Close Simulation");
    ASSERT_EQ(CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId),
              QVector<qint64>{analysed->GetSimulationId()});
    EXPECT_GT(MapColours(SceneImage()).size(), 1);
}
