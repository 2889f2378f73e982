// A Tarno run in the real window: "CGNS..." imports a two-zone grid, "Start
// Run..." (the run dialog filled and Start pressed) runs the stand-in solver
// in its working directory, "Stop Run" with "Stop Run (save data)" asks it
// to stop through tarno.ins; "Analyze...", "Tarno" on the run folder reads
// the echo file's plot frames and log back, and the pane shows the wall
// faces at the second time, set to be coloured by T. Runs that die end with
// their exit in the terminal and leave what they wrote to be analysed; "Kill
// Run (without saving data)" ends the solver and the helper it started.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/playback/CTimeDock.h"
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
#include "support/remote/SolverProcessTree.h"
#include "support/remote/SolverRunFaults.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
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
        m_WorkingFolder = QDir::currentPath();
        // The user fills the folders in the run dialog and presses Start.
        m_PreviousOpener = CTarnoRunDialog::SetOpener([this](CTarnoRunDialog &dialog) {
            for (const auto &field :
                 {std::make_pair("m_pWorkingDirectoryE", m_Run), std::make_pair("m_pSolverPathE", kStandin)}) {
                auto *edit = dialog.findChild<QLineEdit *>(field.first);
                edit->setText(field.second);
                emit edit->editingFinished();
            }
            dialog.findChild<QPushButton *>("m_pStartB")->click();
            return dialog.result() == QDialog::Accepted;
        });
    }
    void TearDown() override
    {
        CTarnoRunDialog::SetOpener(m_PreviousOpener);
        QDir::setCurrent(m_WorkingFolder);
        CModuleWindowFixture::TearDown();
    }

    QStringList ItemNames(const ISimulation &simulation, qint64 type) const
    {
        QStringList names;
        for (const CItem *item : simulation.GetItemList(type))
            names.append(item->GetName(0));
        return names;
    }

    // "Analyze...", "Tarno" on the run folder, its grid taken as fixed; the
    // simulation it makes, or null without the entry.
    ISimulation *AnalyzeRun(CScriptedPromptService &prompts)
    {
        QAction *analyze = FindToolButtonEntry(*m_Window, "Analyze...", "Tarno");
        EXPECT_NE(analyze, nullptr);
        if (!analyze)
            return nullptr;
        prompts.Answer(m_Run);
        prompts.Answer(int(QMessageBox::No));
        analyze->trigger();
        QCoreApplication::processEvents();
        return ActiveSimulation();
    }

    CTextTestDir m_Dir;
    QString m_Run;
    QString m_WorkingFolder;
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
    ISimulation *analysed = AnalyzeRun(prompts);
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
    QAction *selectAll = ShownMenuAction("Select All");
    ASSERT_NE(selectAll, nullptr);
    selectAll->trigger();
    QCoreApplication::processEvents();
    QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
    ASSERT_NE(scalar, nullptr);
    ASSERT_TRUE(scalar->isEnabled());
    scalar->setText("T");
    emit scalar->editingFinished();
    ShownMenuAction("Shaded")->trigger();
    ShownMenuAction("Scalar")->trigger();
    ShownMenuAction("Deselect All")->trigger();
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
}

namespace
{
const QByteArray kLogRows = "# -----  ------------\n# Iter   Residual\n"
                            "# -----  ------------\n      1  0.5\n      2  0.25\n";

class TarnoRunFaultsWindowTest : public TarnoRunWindowTest
{
protected:
    void SetUp() override
    {
        TarnoRunWindowTest::SetUp();
        m_Run = m_Dir.MakeFolder("wd");
    }

    static std::vector<CCgnsWriter::SZone> Zones(bool withField)
    {
        std::vector<CCgnsWriter::SZone> zones;
        auto slab = Writer::FlowZone("slab", {"hot_wall", "side"});
        zones.push_back(withField ? Writer::WithField(slab, "T", 2) : slab);
        return zones;
    }

    // A Tarno simulation with the slab imported, run with the steps.
    ISimulation *StartRun(CScriptedPromptService &prompts, const QStringList &steps)
    {
        if (m_Dir.MakeFolder("grid").isEmpty() || !Writer::WriteZones(m_Dir.Path("grid/slab.cgns"), Zones(false)) ||
            m_Dir.Write("wd/standin.steps", steps.join('\n').toUtf8() + "\n").isEmpty())
            return nullptr;
        ISimulation *setup = NewSimulation("Tarno");
        QAction *import = ShownMenuAction("CGNS...");
        if (!setup || !import)
            return nullptr;
        prompts.Answer(m_Dir.Path("grid/slab.cgns"));
        import->trigger();
        QCoreApplication::processEvents();
        ShownMenuAction("Start Run...")->trigger();
        return setup;
    }

    QString Terminal() const { return m_Window->findChild<CTerminalDockWidget *>()->m_pTextBox->toPlainText(); }
};

class TarnoDyingRunWindowTest : public TarnoRunFaultsWindowTest, public ::testing::WithParamInterface<SSolverRunFault>
{
};
} // namespace

TEST_P(TarnoDyingRunWindowTest, TheRunEndsShowsHowAndWhatItWroteIsAnalysed)
{
    const SSolverRunFault &fault = GetParam();
    // What the solver writes before it dies: its echo file, its log (the
    // last row half written when it dies inside a line) and two frames.
    ASSERT_FALSE(m_Dir
                     .Write("written/log/tarno.echo", "--plot\n -prefix ./plot/run\n"
                                                      "--bc\n -name hot_wall\n -type wall_temperature\n"
                                                      "--log\n -prefix log/convergence.dat\n")
                     .isEmpty());
    ASSERT_FALSE(m_Dir.Write("written/log/convergence.dat", kLogRows + (fault.halfLine ? "      3" : "")).isEmpty());
    ASSERT_FALSE(m_Dir.MakeFolder("frames").isEmpty());
    for (const char *frame : {"t1", "t2"}) {
        ASSERT_TRUE(Writer::WriteZones(m_Dir.Path(QString("frames/run.%1.cgns").arg(frame)), Zones(true)));
        ASSERT_FALSE(
            m_Dir.Write(QString("frames/run.%1.fvlayout").arg(frame), QString("run.%1.cgns\n").arg(frame).toUtf8())
                .isEmpty());
    }
    CScriptedPromptService prompts;
    ISimulation *setup = StartRun(
        prompts, QStringList{"fill:" + m_Dir.Path("written"), "copy:" + m_Dir.Path("frames/run.*")} + fault.steps);
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !setup->HasProcess(); }));

    // The run state is over and the terminal ends with the exit.
    EXPECT_FALSE(ShownMenuAction("Stop Run")->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith(fault.exit); })) << Terminal().toStdString();
    const QStringList lines = Terminal().split('\n');
    EXPECT_EQ(lines.first(), "step 1");
    if (fault.halfLine) {
        EXPECT_TRUE(lines.contains(SolverRunFaultHalfLine())) << Terminal().toStdString();
    }

    // The folder as the solver left it.
    ISimulation *analysed = AnalyzeRun(prompts);
    ASSERT_NE(analysed, nullptr);
    ASSERT_NE(analysed, setup);
    EXPECT_EQ(analysed->GetTimeCount(), 2);
    const QVector<CItem *> logs = analysed->GetItemList(CKelvoSimulation::LogItemType);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0]->GetHistoryColumnNames(), (QStringList{"Iter", "Residual"}));
    // The rows the solver finished; the one it was writing is left out.
    EXPECT_EQ(logs[0]->GetHistoryRowCount(), 2);
    EXPECT_TRUE(logs[0]->IsHistoryColumnEnabled(1));
}

INSTANTIATE_TEST_SUITE_P(Faults, TarnoDyingRunWindowTest, ::testing::ValuesIn(SolverRunFaults()),
                         [](const auto &info) { return SolverRunFaultName(info.param); });

TEST_F(TarnoRunFaultsWindowTest, KillRunEndsTheSolverAndTheHelperItStarted)
{
    CScriptedPromptService prompts;
    ISimulation *setup =
        StartRun(prompts, {"child:child.pid", "pid:solver.pid", "out:step 1\\n", "wait:" + m_Dir.Path("never")});
    ASSERT_NE(setup, nullptr);
    qint64 child = -1;
    qint64 solver = -1;
    ASSERT_TRUE(WaitUntil([&] {
        child = SolverProcessTree::ReadPid(m_Run + "/child.pid");
        solver = SolverProcessTree::ReadPid(m_Run + "/solver.pid");
        return child != -1 && solver != -1 && Terminal().contains("step 1");
    })) << Terminal().toStdString();

    QAction *stop = ShownMenuAction("Stop Run");
    ASSERT_TRUE(stop->isEnabled());
    prompts.Answer(0);
    stop->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !setup->HasProcess(); }));
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(WaitUntil([&] { return SolverProcessTree::IsGone(solver); }));
    EXPECT_TRUE(WaitUntil([&] { return SolverProcessTree::IsGone(child); }));
    EXPECT_TRUE(Terminal().endsWith("Solver ended by signal 9 (Killed)")) << Terminal().toStdString();
    SolverProcessTree::EndLeftover(child);
    SolverProcessTree::EndLeftover(solver);
}
