// Tarno runs that fail, in the real window: the stand-in solver writes the
// echo file, the convergence log and two frames into the run folder and
// dies; "Analyze...", "Tarno" on the folder reads them back. "Kill Run", or
// closing the running simulation, ends the solver and the helper it started.
#include "support/modules/kelvo/shared/TUnstructuredRunFaultsFixture.h"

#include "modules/tarno/dialogs/CTarnoRunDialog.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace
{
using Writer = CUnstructuredCgnsWriter;

std::vector<CCgnsWriter::SZone> Slab(bool withField)
{
    const CCgnsWriter::SZone slab = Writer::FlowZone("slab", {"hot_wall", "side"});
    return {withField ? Writer::WithField(slab, "T", 2) : slab};
}

class TarnoRunFaultsWindowTest : public TUnstructuredRunFaultsFixture<CTarnoRunDialog>
{
protected:
    // A Tarno simulation with the slab imported through "CGNS...".
    ISimulation *NewSetup(CScriptedPromptService &prompts) override
    {
        if (m_Dir.MakeFolder("grid").isEmpty() || !Writer::WriteZones(m_Dir.Path("grid/slab.cgns"), Slab(false)))
            return nullptr;
        ISimulation *setup = NewSimulation("Tarno");
        QAction *import = ShownMenuAction("CGNS...");
        if (!setup || !import)
            return nullptr;
        prompts.Answer(m_Dir.Path("grid/slab.cgns"));
        import->trigger();
        QCoreApplication::processEvents();
        return setup;
    }

    void WriteSolverOutput(bool halfLine) override
    {
        ASSERT_FALSE(m_Dir
                         .Write("written/log/tarno.echo", "--plot\n -prefix ./plot/run\n"
                                                          "--bc\n -name hot_wall\n -type wall_temperature\n"
                                                          "--log\n -prefix log/convergence.dat\n")
                         .isEmpty());
        ASSERT_FALSE(m_Dir.Write("written/log/convergence.dat", LogText(halfLine)).isEmpty());
        ASSERT_FALSE(m_Dir.MakeFolder("written/plot").isEmpty());
        for (const char *frame : {"t1", "t2"}) {
            ASSERT_TRUE(Writer::WriteZones(m_Dir.Path(QString("written/plot/run.%1.cgns").arg(frame)), Slab(true)));
            ASSERT_FALSE(m_Dir
                             .Write(QString("written/plot/run.%1.fvlayout").arg(frame),
                                    QString("run.%1.cgns\n").arg(frame).toUtf8())
                             .isEmpty());
        }
    }

    // The run folder, its grid taken as fixed.
    ISimulation *AnalyzeRun(CScriptedPromptService &prompts) override
    {
        prompts.Answer(m_Run);
        prompts.Answer(int(QMessageBox::No));
        return AnalyzeThrough("Tarno");
    }
};

class TarnoDyingRunWindowTest : public TarnoRunFaultsWindowTest, public ::testing::WithParamInterface<SSolverRunFault>
{
};
} // namespace

TEST_P(TarnoDyingRunWindowTest, TheRunEndsShowsHowAndWhatItWroteIsAnalysed)
{
    ExpectRunDiesAndIsAnalysed(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Faults, TarnoDyingRunWindowTest, ::testing::ValuesIn(SolverRunFaults()),
                         [](const auto &info) { return SolverRunFaultName(info.param); });

TEST_F(TarnoRunFaultsWindowTest, KillRunEndsTheSolverAndTheHelperItStarted)
{
    ExpectKillEndsTheProcessTree();
}

TEST_F(TarnoRunFaultsWindowTest, ClosingTheRunningSimulationEndsTheSolverAndTheHelperItStarted)
{
    ExpectClosingEndsTheProcessTree();
}
