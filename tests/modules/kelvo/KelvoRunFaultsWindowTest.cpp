// Kelvo runs that fail, in the real window: the stand-in solver writes the
// echo file, a frame and a residual log into the run folder and dies;
// "Analyze...", "Kelvo" on the folder reads them back. "Kill Run", or
// closing the running simulation, ends the solver and the helper it started.
#include "support/modules/kelvo/shared/TUnstructuredRunFaultsFixture.h"

#include "modules/kelvo/dialogs/CKelvoRunDialog.h"
#include "modules/kelvo/model/sources/KelvoImportBrowser.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/io/CUnstructuredCgnsWriter.h"


namespace
{
using Writer = CUnstructuredCgnsWriter;

class KelvoRunFaultsWindowTest : public TUnstructuredRunFaultsFixture<CKelvoRunDialog>
{
protected:
    void SetUp() override
    {
        TUnstructuredRunFaultsFixture::SetUp();
        // The user picks the run folder as a solver case.
        m_PreviousBrowser = SetKelvoImportBrowser([this](const QString &, bool, SKelvoSourceSelection &selection) {
            selection.folder = m_Run;
            selection.caseText = QDir::toNativeSeparators(m_Run);
            return true;
        });
    }
    void TearDown() override
    {
        SetKelvoImportBrowser(m_PreviousBrowser);
        TUnstructuredRunFaultsFixture::TearDown();
    }

    ISimulation *NewSetup(CScriptedPromptService &) override { return NewSimulation("Kelvo"); }

    void WriteSolverOutput(bool halfLine) override
    {
        ASSERT_FALSE(m_Dir
                         .Write("written/input/case.echo", "Kelvo 2.75\n--plot\n    -prefix ./plot/flow\n"
                                                           "--log\n    -prefix ./log/residual\n")
                         .isEmpty());
        ASSERT_FALSE(m_Dir.MakeFolder("written/plot").isEmpty());
        ASSERT_TRUE(Writer::WriteZones(m_Dir.Path("written/plot/flow.cgns"),
                                       {Writer::WithField(Writer::FlowZone("wing", {"skin", "far"}), "Density", 2)}));
        ASSERT_FALSE(m_Dir.Write("written/log/residual_1.dat", LogText(halfLine)).isEmpty());
    }

    ISimulation *AnalyzeRun(CScriptedPromptService &) override
    {
        return AnalyzeThrough("Kelvo");
    }

    KelvoImportBrowser m_PreviousBrowser;
};

class KelvoDyingRunWindowTest : public KelvoRunFaultsWindowTest, public ::testing::WithParamInterface<SSolverRunFault>
{
};
} // namespace

TEST_P(KelvoDyingRunWindowTest, TheRunEndsShowsHowAndWhatItWroteIsAnalysed)
{
    ExpectRunDiesAndIsAnalysed(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Faults, KelvoDyingRunWindowTest, ::testing::ValuesIn(SolverRunFaults()),
                         [](const auto &info) { return SolverRunFaultName(info.param); });

TEST_F(KelvoRunFaultsWindowTest, KillRunEndsTheSolverAndTheHelperItStarted)
{
    ExpectKillEndsTheProcessTree();
}

TEST_F(KelvoRunFaultsWindowTest, ClosingTheRunningSimulationEndsTheSolverAndTheHelperItStarted)
{
    ExpectClosingEndsTheProcessTree();
}
