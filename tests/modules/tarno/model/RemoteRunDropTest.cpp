// Kelvo and Tarno runs on the test's sshd whose server goes down mid-run,
// or stops answering with the connection left open: the run ends with the
// reason in the terminal's output and a "Connection Failed" box, a start
// while the server is down is refused with the connection message, and
// once the server is back the next run goes through.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/tarno/model/CTarnoSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "remote/ssh/CSshConnection.h"
#include "support/WaitUntil.h"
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

TYPED_TEST(RemoteRunDropTest, TheServerGoesAwayMidRunAndTheNextRunStartsOnceItIsBack)
{
    CTestSshServer &server = this->Server();
    if (!server.IsRunning())
        GTEST_SKIP() << server.SkipReason().toStdString();
    // A silent server is asked for an answer after a second.
    CSshConnection::SetKeepAliveSeconds(1);
    this->SetServers({"loopback"}, {2});
    const QString lost = LostConnectionText(server);
    for (const SServerDrop &c : ServerDrops()) {
        SCOPED_TRACE(c.name);
        const int boxes = this->Boxes().size();
        this->SetRun({"pid:pid.txt", "out:iteration 1\\n", "wait:never"});
        QFile::remove(this->Path("run/pid.txt"));
        ASSERT_TRUE(this->m_pSimulation->StartRun());
        ASSERT_TRUE(WaitUntil([this] { return this->Output().contains("iteration 1"); }));
        ASSERT_TRUE(WaitUntil([this] { return !CTextTestDir::Read(this->Path("run/pid.txt")).trimmed().isEmpty(); }));

        c.drop(server);
        ASSERT_TRUE(this->RunEnds());
        const QStringList output = this->Output();
        ASSERT_EQ(output.size(), 3) << output.join('\n').toStdString();
        EXPECT_EQ(output.at(1), "iteration 1");
        EXPECT_TRUE(output.at(2).startsWith(lost + c.reason)) << output.at(2).toStdString();
        EXPECT_EQ(this->Boxes().mid(boxes), QStringList{"Connection Failed: " + output.at(2)});
        // The solver is left to the server; the test ends it.
        EXPECT_EQ(::kill(pid_t(CTextTestDir::Read(this->Path("run/pid.txt")).trimmed().toLongLong()), SIGKILL), 0);

        if (c.refusedMeanwhile) {
            EXPECT_FALSE(this->m_pSimulation->StartRun());
            ASSERT_EQ(this->Boxes().size(), boxes + 3);
            EXPECT_TRUE(this->Boxes().at(boxes + 1).startsWith("Connection Failed: "))
                << this->Boxes().at(boxes + 1).toStdString();
            EXPECT_EQ(this->Boxes().at(boxes + 2), "Connection: Failed to connect to remote server");
            EXPECT_FALSE(this->m_pSimulation->HasProcess());
        }

        ASSERT_TRUE(c.recover(server));
        const int shown = this->Boxes().size();
        this->SetRun({"out:next run\\n"});
        ASSERT_TRUE(this->m_pSimulation->StartRun());
        ASSERT_TRUE(this->RunEnds());
        EXPECT_EQ(this->Output().value(1), "next run");
        EXPECT_EQ(this->Boxes().size(), shown) << this->Boxes().join('\n').toStdString();
    }
}
