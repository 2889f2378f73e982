// Tarno runs that fail, in the real window: the stand-in solver, started
// through "Start Run..." and the run dialog, writes its plot frames and
// convergence log and then dies; the run ends, the terminal shows how, and
// "Analyze...", "Tarno" on the run folder reads back what was written. "Stop
// Run" with "Kill Run (without saving data)" ends the solver and the helper
// it started.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "modules/tarno/dialogs/CTarnoRunDialog.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CTextTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/remote/SolverProcessTree.h"
#include "support/remote/SolverRunFaults.h"
#include "support/remote/StandinSolver.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{
using Writer = CUnstructuredCgnsWriter;

const QByteArray kLogRows = "# -----  ------------\n# Iter   Residual\n"
                            "# -----  ------------\n      1  0.5\n      2  0.25\n";

class TarnoRunFaultsWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        m_WorkingFolder = QDir::currentPath();
        m_Run = m_Dir.MakeFolder("wd");
        m_PreviousOpener = CTarnoRunDialog::SetOpener([this](CTarnoRunDialog &dialog) {
            for (const auto &field : {std::make_pair("m_pWorkingDirectoryE", m_Run),
                                      std::make_pair("m_pSolverPathE", StandinSolver::Script())}) {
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

    CTextTestDir m_Dir;
    QString m_Run;
    QString m_WorkingFolder;
    CTarnoRunDialog::Opener m_PreviousOpener;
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
    prompts.Answer(m_Run);
    prompts.Answer(int(QMessageBox::No));
    QAction *analyze = FindToolButtonEntry(*m_Window, "Analyze...", "Tarno");
    ASSERT_NE(analyze, nullptr);
    analyze->trigger();
    QCoreApplication::processEvents();
    ISimulation *analysed = ActiveSimulation();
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
