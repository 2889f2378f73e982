// Frisa runs that fail, in the real window: a saved set-up of the wing is
// started through "Start Run..." with the stand-in solver and the run folder
// typed into the run dialog; the solver writes its global log and a result
// step and dies. The run ends, the terminal shows how, and "Analyze...",
// "Frisa" on the folder reads back what was written. "Stop Run" with "Kill
// Run (without saving data)", or closing the running simulation, ends the
// solver and the helper it started.
#include "support/remote/CSolverRunFaultsFixture.h"

#include "modules/frisa/dialogs/CStartRunDialog.h"
#include "modules/frisa/model/log/CLogItem.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CFrisaRunWriter.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/remote/StandinSolver.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace
{
class FrisaRunFaultsWindowTest : public CSolverRunFaultsFixture
{
protected:
    void SetUp() override
    {
        CSolverRunFaultsFixture::SetUp();
        // The user types the solver and the run folder, then presses Start.
        CStartRunDialog::SetOpener([this](CStartRunDialog &dialog) {
            dialog.m_pSolverPathE->setText(StandinSolver::Script());
            dialog.m_pWorkingDirectoryE->setText(m_Run);
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
    }
    void TearDown() override
    {
        CStartRunDialog::SetOpener({});
        CSolverRunFaultsFixture::TearDown();
    }

    // The wing imported into a new Frisa simulation, saved as "case", run;
    // the solver takes its steps from "standin_steps" in its folder.
    ISimulation *StartRun(CScriptedPromptService &prompts, const QStringList &steps) override
    {
        auto *setup = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
        CPlot3DWindowScene scene;
        if (!setup || ImportWingZones(*m_Window, scene, m_Dir.Root(), *setup).size() != 2)
            return nullptr;
        prompts.Answer(QStringList{m_Dir.Path("case")});
        if (!TriggerEntry(ShownMenuAction("Save As...")) ||
            m_Dir.Write("run/standin_steps", steps.join('\n').toUtf8() + '\n').isEmpty())
            return nullptr;
        return TriggerEntry(ShownMenuAction("Start Run...")) ? setup : nullptr;
    }

    // The global log of zone "z1" with its residual table, and the result
    // of step 100.
    void WriteSolverOutput(bool halfLine) override
    {
        const QString written = m_Dir.MakeFolder("written");
        const std::vector<IVector3D> blocks{{3, 3, 3}};
        ASSERT_TRUE(CFrisaRunWriter::WriteGrid(written + "/grid.x", blocks));
        CFrisaRunWriter run;
        run.Zone("z1", {3, 3, 3}, m_Run + "/grid.x", 1).Line("# Kmin; i=1,3; noslip");
        run.Section("###### Out ######",
                    {"# p3d:flow; node; do; a; b; whole; start:end:100", "# zone: z1; i=1,3; j=1,3; k=1,3",
                     "# log: global; per.step", "# items: default@global"});
        ASSERT_TRUE(CFrisaRunWriter::WriteLog(
            written + "/global.log",
            {run.Run() + CFrisaRunWriter::LogTable({"ITER", "RESID"}, {{1, 0.5}, {2, 0.25}})}));
        if (halfLine) {
            QFile log(written + "/global.log");
            ASSERT_TRUE(log.open(QIODevice::Append));
            ASSERT_EQ(log.write("           3"), 12);
        }
        ASSERT_TRUE(CFrisaRunWriter::WriteGrid(written + "/flow-100.xyzb", blocks));
        ASSERT_TRUE(CFrisaRunWriter::WriteSolution(written + "/flow-100.q", blocks));
    }

    ISimulation *AnalyzeRun(CScriptedPromptService &prompts) override
    {
        prompts.Answer(QStringList{m_Run});
        return TriggerEntry(FindToolButtonEntry(*m_Window, "Analyze...", "Frisa")) ? ActiveSimulation() : nullptr;
    }

    // The zone, step 100 and the log rows the solver finished.
    void ExpectWhatWasWritten(const ISimulation &analysed) override
    {
        EXPECT_EQ(analysed.GetItemList(CZone::kItemType).size(), 1);
        ASSERT_EQ(analysed.GetTimeCount(), 1);
        EXPECT_EQ(analysed.GetTimeAt(1), 100.0);
        const QVector<CItem *> logs = analysed.GetItemList(CLogItem::kItemType);
        ASSERT_EQ(logs.size(), 1);
        EXPECT_EQ(logs[0]->GetHistoryColumnNames(), (QStringList{"ITER", "RESID"}));
        EXPECT_EQ(logs[0]->GetHistoryRowCount(), 2);
        EXPECT_TRUE(logs[0]->IsHistoryColumnEnabled(1));
    }
};

class FrisaDyingRunWindowTest : public FrisaRunFaultsWindowTest, public ::testing::WithParamInterface<SSolverRunFault>
{
};
} // namespace

TEST_P(FrisaDyingRunWindowTest, TheRunEndsShowsHowAndWhatItWroteIsAnalysed)
{
    ExpectRunDiesAndIsAnalysed(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Faults, FrisaDyingRunWindowTest, ::testing::ValuesIn(SolverRunFaults()),
                         [](const auto &info) { return SolverRunFaultName(info.param); });

TEST_F(FrisaRunFaultsWindowTest, KillRunEndsTheSolverAndTheHelperItStarted)
{
    ExpectKillEndsTheProcessTree();
}

TEST_F(FrisaRunFaultsWindowTest, ClosingTheRunningSimulationEndsTheSolverAndTheHelperItStarted)
{
    ExpectClosingEndsTheProcessTree();
}
