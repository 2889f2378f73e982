// Kelvo and Tarno runs on the test's sshd whose connection breaks mid-run
// (the server goes down, stops answering with the connection left open, or
// has its connections cut): the run stays, the terminal's output and a
// "Connection Lost" box say the connection was lost and which process goes
// on on the server, and a stop while the server is down is refused with its
// reason. Once the server serves again the run reconnects by itself, its
// output goes on where it stopped and the stop kills the solver there.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/tarno/model/CTarnoSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "remote/CProcess.h"
#include "remote/ssh/CSshConnection.h"
#include "support/WaitUntil.h"
#include "support/gui/InputExportSteps.h"
#include "support/io/CTextTestDir.h"
#include "support/modules/kelvo/shared/TRemoteRunScene.h"
#include "support/remote/ServerDrops.h"

#include <QDir>
#include <QFile>

#include <signal.h>

namespace
{
template <class Simulation> class RemoteRunDropTest : public TRemoteRunScene<Simulation>
{
protected:
    // The run folder with the stand-in's steps: need the input file, then
    // the steps given.
    void SetRun(const QStringList &steps)
    {
        const QString run = this->Path("run");
        ASSERT_TRUE(QDir().mkpath(run));
        QFile file(run + "/standin.steps");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringList{"need:inputfile"} + steps).join('\n').toUtf8() + "\n");
        this->m_pSimulation->SetString("Run.WorkingDirectory", run, QString());
        this->m_pSimulation->SetString("Run.SolverPath", MORVA_TEST_SOURCE_DIR "/support/remote/standin_solver.sh",
                                       QString());
    }
    QStringList Output() const { return CSimulationManager::Instance()->GetProcessOutput(this->m_nSimulationId); }
    bool RunEnds() const
    {
        return WaitUntil([this] { return !this->m_pSimulation->HasProcess(); });
    }
};

using Simulations = ::testing::Types<CKelvoSimulation, CTarnoSimulation>;
TYPED_TEST_SUITE(RemoteRunDropTest, Simulations);
} // namespace

TYPED_TEST(RemoteRunDropTest, TheConnectionBreaksMidRunAndTheRunIsReachedAgain)
{
    CTestSshServer &server = this->Server();
    if (!server.IsRunning())
        GTEST_SKIP() << server.SkipReason().toStdString();
    // A silent server is asked for an answer after a second.
    CSshConnection::SetKeepAliveSeconds(1);
    CProcess::SetReconnectMilliseconds(300);
    this->SetServers({"loopback"}, {2});
    const QString lost = LostConnectionText(server);
    for (const SServerDrop &c : ServerDrops()) {
        SCOPED_TRACE(c.name);
        int boxes = this->Boxes().size();
        this->SetRun({"pid:pid.txt", "out:iteration 1\\n", "wait:go", "out:iteration 2\\n", "wait:never"});
        QFile::remove(this->Path("run/pid.txt"));
        QFile::remove(this->Path("run/go"));
        ASSERT_TRUE(this->m_pSimulation->StartRun());
        // The simulation has no block, as the start says.
        EXPECT_EQ(this->Boxes().mid(boxes), QStringList{"Start Run: " + NoBlockRunNote(this->Path("run"))});
        boxes = this->Boxes().size();
        ASSERT_TRUE(WaitUntil([this] { return this->Output().contains("iteration 1"); }));
        ASSERT_TRUE(WaitUntil([this] { return !CTextTestDir::Read(this->Path("run/pid.txt")).trimmed().isEmpty(); }));
        const QString pid = QString::fromUtf8(CTextTestDir::Read(this->Path("run/pid.txt"))).trimmed();

        c.drop(server);
        ASSERT_TRUE(WaitUntil([this] { return this->Output().size() >= 4; })) << this->Output().join('\n').toStdString();
        EXPECT_TRUE(this->m_pSimulation->HasProcess());
        const QStringList output = this->Output();
        EXPECT_EQ(output.mid(0, 2), (QStringList{"pid " + pid, "iteration 1"}));
        EXPECT_TRUE(output.at(2).startsWith(lost + c.reason)) << output.at(2).toStdString();
        EXPECT_TRUE(output.at(3).startsWith("The solver goes on on the server (process " + pid + ")"))
            << output.at(3).toStdString();
        EXPECT_EQ(this->Boxes().mid(boxes),
                  QStringList{"Connection Lost: The connection to the server of the run was lost. " + output.at(3)});
        EXPECT_EQ(::kill(pid_t(pid.toLongLong()), 0), 0);

        if (c.refusedMeanwhile) {
            this->m_pSimulation->StopProcess();
            EXPECT_TRUE(this->m_pSimulation->HasProcess());
            ASSERT_EQ(this->Boxes().size(), boxes + 2);
            EXPECT_TRUE(this->Boxes().last().startsWith("Stop Run: The run could not be stopped"))
                << this->Boxes().last().toStdString();
            EXPECT_EQ(::kill(pid_t(pid.toLongLong()), 0), 0);
        }

        ASSERT_TRUE(c.recover(server));
        const QString reconnected = "Reconnected to the run on the server (process " + pid + ")";
        ASSERT_TRUE(WaitUntil([&] { return this->Output().contains(reconnected); }))
            << this->Output().join('\n').toStdString();
        QFile go(this->Path("run/go"));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        ASSERT_TRUE(WaitUntil([this] { return this->Output().last() == "iteration 2"; }))
            << this->Output().join('\n').toStdString();
        EXPECT_EQ(this->Output().count("iteration 1"), 1);
        const int shown = this->Boxes().size();
        this->m_pSimulation->StopProcess();
        EXPECT_FALSE(this->m_pSimulation->HasProcess());
        EXPECT_TRUE(WaitUntil([&] { return ::kill(pid_t(pid.toLongLong()), 0) != 0; }));
        EXPECT_EQ(this->Boxes().size(), shown) << this->Boxes().join('\n').toStdString();
    }
}
