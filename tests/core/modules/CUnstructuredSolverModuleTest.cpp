#include "core/modules/CUnstructuredSolverModule.h"
#include "core/remote/RemoteConnectionFactory.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "remote/CProcess.h"

#include "support/WaitUntil.h"
#include "support/core/CTestSimulation.h"
#include "support/core/CTestSolverModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/core/TModuleTestFixture.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"
#include "support/remote/CFakeRemoteConnection.h"
#include "support/remote/StandinSolver.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const char *const kKill = "Kill Run (without saving data)";
const char *const kStop = "Stop Run (save data)";

// Turns actions into comparable strings, with "-" for a separator, so that one comparison covers
// the content and the order of a menu or toolbar.
QStringList Texts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts.append(action->isSeparator() ? QString("-") : action->text());
    return texts;
}

// Gives the first action whose text matches exactly, or nullptr when there is none.
QAction *FindAction(const QList<QAction *> &actions, const QString &text)
{
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// QIcon has no equality operator, so both icons are rendered at 16 by 16 and compared pixel by
// pixel.
bool ShowsIcon(const QAction *action, const char *path)
{
    return action->icon().pixmap(16, 16).toImage() == QIcon(path).pixmap(16, 16).toImage();
}

// A main window showing view 1 and the solver test module, whose runs are
// the stand-in solver in a run directory of their own.
class UnstructuredSolverModuleTest : public TModuleTestFixture<CTestSolverModule>
{
protected:
    void SetUp() override
    {
        TModuleTestFixture::SetUp();
        m_RunDirectory = m_Dir.MakeFolder("run");
        m_Module.m_RunDirectory = m_RunDirectory;
        m_Module.m_RunProgram = StandinSolver::Program();
        m_Module.m_RunArguments =
            StandinSolver::Arguments({"stop:" + InstructionFile(), "exit:3"});
    }

    // The path is built from m_RunDirectory, so it is valid once SetUp has made that folder.
    QString InstructionFile() const { return m_RunDirectory + "/test.ins"; }

    // A simulation whose stand-in solver runs until it is told to stop.
    CTestSimulation *StartedSimulation()
    {
        CTestSimulation *simulation = NewActiveSimulation();
        m_Module.SlotStartRun();
        EXPECT_TRUE(simulation->HasProcess());
        // Starting returns before the process is necessarily up. Waiting for Running here lets
        // callers stop or instruct the solver straight away.
        EXPECT_TRUE(WaitUntil([&] {
            return simulation->GetProcess()->GetState() == QProcess::Running;
        }));
        return simulation;
    }

    // Searches all descendants of the main window, so it finds an action whichever menu or toolbar
    // holds it. The result is nullptr when no text matches.
    QAction *Action(const QString &text) const
    {
        return FindAction(m_Window.findChildren<QAction *>(), text);
    }

    QString m_RunDirectory;
};

// Installs a maker of fake connections to a server rooted in a folder for
// the lifetime of the object.
class CInstalledFakeServer
{
public:
    // The maker captures this and hands the address of m_bLastDropped to the connections it makes.
    // The object must therefore stay in place and outlive them.
    CInstalledFakeServer(const QString &root, qint64 serverId)
    {
        m_Previous = InstallRemoteConnectionMaker([this, root, serverId] {
            auto connection = std::make_unique<CFakeRemoteConnection>(root);
            connection->m_ReachableServers = {serverId};
            connection->m_pDestroyed = &m_bLastDropped;
            // Cleared for every new connection, so a later true means that the latest connection
            // was destroyed, not an earlier one.
            m_bLastDropped = false;
            ++m_nMade;
            return std::unique_ptr<IRemoteConnection>(std::move(connection));
        });
    }
    // Puts back the maker that was active before, so that objects of this class can follow one
    // another and later tests don't call into a dead one.
    ~CInstalledFakeServer() { InstallRemoteConnectionMaker(m_Previous); }

    // Counts the connections made, which shows whether a command connects once or repeatedly.
    int m_nMade = 0;
    bool m_bLastDropped = false;

private:
    RemoteConnectionMaker m_Previous;
};
} // namespace

TEST_F(UnstructuredSolverModuleTest, TheRunActionsJoinTheModulesMenusAndLists)
{
    QMenu *simulationMenu = nullptr;
    for (QMenu *menu : m_Module.GetMenus()) {
        if (menu->title() == "Simulation")
            simulationMenu = menu;
    }
    // The loop leaves nullptr when no menu has the title, and the next check dereferences the
    // pointer, so the test has to end here.
    ASSERT_NE(simulationMenu, nullptr);
    EXPECT_EQ(Texts(simulationMenu->actions()),
              (QStringList{"Solver...", "-", "Start Run...", "Stop Run"}));
    QToolBar *runToolBar = nullptr;
    for (QToolBar *toolBar : m_Module.GetToolBars()) {
        if (toolBar->windowTitle() == "Run Toolbar")
            runToolBar = toolBar;
    }
    ASSERT_NE(runToolBar, nullptr);
    // The toolbar lists the two run actions in the reverse order of the menu.
    EXPECT_EQ(Texts(runToolBar->actions()), (QStringList{"Stop Run", "Start Run..."}));
    EXPECT_EQ(Texts(m_Module.GetImportActions()),
              (QStringList{"STAR CD...", "CGNS...", "Analyze Display...", "STL Geometry..."}));
    EXPECT_EQ(Texts(m_Module.GetExportActions()), QStringList{"Input File..."});
    EXPECT_EQ(Action("Start Run...")->toolTip(), "Start Run...");

    // The log files action sits at index 5, and its category value 32 is 1 << 5.
    QAction *log = m_Module.GetCategoryActions().at(5);
    EXPECT_EQ(log, m_Module.GetLogFilesAction());
    EXPECT_EQ(log->text(), "Log Files");
    EXPECT_TRUE(log->isCheckable());
    EXPECT_TRUE(log->isChecked());
    EXPECT_EQ(m_Module.GetCategoryName(32), "Log Files");
    EXPECT_TRUE(ShowsIcon(log, ":/Icons/log.png"));
}

TEST_F(UnstructuredSolverModuleTest, LogFilesAreACategoryOfOwnSimulationsOnly)
{
    CTestSimulation *own = NewActiveSimulation();
    const qint64 foreignId = OpenTestSimulation(1);
    // The log files value 32 comes last, after 64, so the list is not in numerical order.
    EXPECT_EQ(m_Module.GetItemTypes(own->GetSimulationId()),
              (QVector<qint64>{1, 2, 4, 8, 16, 64, 32}));
    // All seven categories are checked: 1 + 2 + 4 + 8 + 16 + 64 + 32 = 127.
    EXPECT_EQ(m_Module.GetCheckedCategoryMask(own->GetSimulationId()), 127);
    // Geometry items add the category 128, which goes in before the log files and leaves them
    // last.
    own->m_bHasGeometryItems = true;
    EXPECT_EQ(m_Module.GetItemTypes(own->GetSimulationId()),
              (QVector<qint64>{1, 2, 4, 8, 16, 64, 128, 32}));
    EXPECT_EQ(m_Module.GetCategoryActionsFor(own->GetSimulationId()).last(),
              m_Module.GetLogFilesAction());
    m_Module.GetLogFilesAction()->setChecked(false);
    // With 128 present the full mask is 255, and unchecking the log files takes away 32, which
    // leaves 223.
    EXPECT_EQ(m_Module.GetCheckedCategoryMask(own->GetSimulationId()), 223);

    // For a simulation of another module the answer is empty, not a default set of categories.
    EXPECT_TRUE(m_Module.GetItemTypes(foreignId).isEmpty());
    EXPECT_TRUE(m_Module.GetCategoryActionsFor(foreignId).isEmpty());

    // These arguments are item type numbers, not the category values above: a log is 1 here, while
    // the log files category is 32. An unlisted number gives "Unknown" instead of failing.
    EXPECT_EQ(m_Module.GetItemTypeName(1), "Log");
    EXPECT_EQ(m_Module.GetItemTypeName(0), "Block");
    EXPECT_EQ(m_Module.GetItemTypeName(7), "Unknown");
}

TEST_F(UnstructuredSolverModuleTest, StopRunSavingDataWritesStopIntoTheRunDirectory)
{
    CTestSimulation *simulation = StartedSimulation();
    // The id is kept because the output is read through the manager after the simulation has lost
    // its process.
    const qint64 id = simulation->GetSimulationId();
    EXPECT_TRUE(m_Window.m_Calls.contains("SlotTerminalRun"));

    CScriptedPromptService prompts;
    // Answers are indexes into the menu options, so 1 picks the stop that saves data and 0 picks
    // the kill.
    prompts.Answer(1);
    m_Module.SlotStopRun();

    ASSERT_EQ(prompts.Kinds(), QStringList{"menu"});
    EXPECT_EQ(prompts.Prompts().first().options, (QStringList{kKill, kStop}));
    EXPECT_EQ(CTextTestDir::Read(InstructionFile()), QByteArray("stop\n"));
    // The stand-in saves its data and finishes on its own.
    ASSERT_TRUE(WaitUntil([&] { return !simulation->HasProcess(); }));
    // The output is awaited separately, since its last part need not have arrived when the process
    // is gone.
    ASSERT_TRUE(WaitUntil([&] {
        return CSimulationManager::Instance()->GetProcessOutput(id).contains("saved data");
    }));
    // The instruction file stays after the run, and no other file is left beside it.
    EXPECT_EQ(QDir(m_RunDirectory).entryList(QDir::Files), QStringList{"test.ins"});
}

TEST_F(UnstructuredSolverModuleTest, KillRunEndsTheSolverWithoutAnInstructionFile)
{
    CTestSimulation *simulation = StartedSimulation();
    const qint64 id = simulation->GetSimulationId();
    CScriptedPromptService prompts;
    prompts.Answer(0);
    m_Module.SlotStopRun();
    ASSERT_TRUE(WaitUntil([&] { return !simulation->HasProcess(); }));
    EXPECT_FALSE(QFile::exists(InstructionFile()));
    // A solver that had been told to stop would have printed this text, so its absence tells a
    // kill from an orderly stop.
    EXPECT_FALSE(CSimulationManager::Instance()->GetProcessOutput(id).contains("saved data"));
}

TEST_F(UnstructuredSolverModuleTest, AStopMenuThatOutlivesTheRunDoesNothing)
{
    struct Case
    {
        const char *name;
        int choice;
    };
    // Both choices are tried, because each of them acts on a process that is already gone when the
    // menu returns.
    const Case cases[] = {{"stop", 1}, {"kill", 0}};
    for (const Case &c : cases) {
        CTestSimulation *simulation = StartedSimulation();
        CScriptedPromptService prompts;
        // The callback runs while the prompt is open, before the scripted answer reaches
        // SlotStopRun. The slot has thus seen a process before the menu and must look again after
        // it.
        prompts.SetOnPrompt([&](const CScriptedPromptService::SPrompt &) {
            // The run ends while the menu is open.
            simulation->GetProcess()->Kill();
            EXPECT_TRUE(WaitUntil([&] { return !simulation->HasProcess(); })) << c.name;
        });
        prompts.Answer(c.choice);
        m_Module.SlotStopRun();
        EXPECT_EQ(prompts.Kinds(), QStringList{"menu"}) << c.name;
        EXPECT_FALSE(QFile::exists(InstructionFile())) << c.name;
        // Closes this round's simulation before the next round starts another one.
        CSimulationManager::Instance()->CloseSimulationInView(simulation->GetSimulationId(), 1);
    }
}

TEST_F(UnstructuredSolverModuleTest, StopRunAsksNothingWithoutARunOrAChoice)
{
    NewActiveSimulation();
    m_Module.SlotStopRun(); // no run: the test main's guard fails any prompt

    // This second simulation becomes the active one, so the slot now finds a run and does open its
    // menu.
    CTestSimulation *running = StartedSimulation();
    CScriptedPromptService prompts; // the menu closes without a choice
    m_Module.SlotStopRun();
    EXPECT_EQ(prompts.Kinds(), QStringList{"menu"});
    // Closing the menu without a choice must not be taken for index 0, which would kill the run.
    EXPECT_TRUE(running->HasProcess());
    EXPECT_FALSE(QFile::exists(InstructionFile()));
}

TEST_F(UnstructuredSolverModuleTest, AnInstructionFileThatCannotBeWrittenIsReportedAndTheRunGoesOn)
{
    CTestSimulation *simulation = StartedSimulation();
    struct Case
    {
        const char *name;
        QString directory;
        QString text;
    };
    const QString missing = m_Dir.Path("missing");
    // The expected texts show that the path is the process's working directory followed by
    // "/test.ins". An empty directory therefore gives "/test.ins", directly below the root.
    const Case cases[] = {
        {"missing run directory", missing,
         "Failed to open instruction file for writing (" + missing + "/test.ins)"},
        {"no run directory", QString(),
         "Failed to open instruction file for writing (/test.ins)"},
    };
    for (const Case &c : cases) {
        // Changing the directory on the live process redirects the instruction file while the
        // solver goes on running.
        simulation->GetProcess()->SetWorkingDirectory(c.directory);
        CScriptedPromptService prompts;
        m_Module.SlotInstructRun({"stop"});
        ASSERT_EQ(prompts.Prompts().size(), 1) << c.name;
        EXPECT_EQ(prompts.Prompts().first().kind, "critical") << c.name;
        EXPECT_EQ(prompts.Prompts().first().title, "Error") << c.name;
        EXPECT_EQ(prompts.Prompts().first().text, c.text) << c.name;
        EXPECT_TRUE(simulation->HasProcess()) << c.name;
    }
    // The case with the empty directory must not have left a file in the root folder.
    EXPECT_FALSE(QFile::exists("/test.ins"));
}

TEST_F(UnstructuredSolverModuleTest, InstructionsAreLinesEachEndedByALineFeed)
{
    StartedSimulation();
    m_Module.SlotInstructRun({"cfl 2.0", "iterations 100"});
    EXPECT_EQ(CTextTestDir::Read(InstructionFile()), QByteArray("cfl 2.0\niterations 100\n"));
    // An empty list must leave the earlier file as it is, neither truncated nor removed.
    m_Module.SlotInstructRun({}); // nothing to say
    EXPECT_EQ(CTextTestDir::Read(InstructionFile()), QByteArray("cfl 2.0\niterations 100\n"));
}

TEST_F(UnstructuredSolverModuleTest, ARemoteRunGetsItsInstructionFileUploaded)
{
    CTestSimulation *simulation = StartedSimulation();
    simulation->GetProcess()->SetServerId(7);
    const QString serverRoot = m_Dir.MakeFolder("server");
    // The fake server places absolute paths below its root, so the run directory has to exist
    // there as well or the upload is refused.
    ASSERT_TRUE(QDir().mkpath(serverRoot + m_RunDirectory));

    CInstalledFakeServer server(serverRoot, 7);
    m_Module.SlotInstructRun({"stop"});
    EXPECT_EQ(server.m_nMade, 1);
    // The connection is already destroyed when the slot returns, so the module doesn't hold on to
    // it.
    EXPECT_TRUE(server.m_bLastDropped);
    EXPECT_EQ(CTextTestDir::Read(serverRoot + InstructionFile()), QByteArray("stop\n"));
    // Nothing is written on this machine for a remote run.
    EXPECT_FALSE(QFile::exists(InstructionFile()));
}

TEST_F(UnstructuredSolverModuleTest, RemoteFailuresAreReportedAndTheRunGoesOn)
{
    CTestSimulation *simulation = StartedSimulation();
    const QString serverRoot = m_Dir.MakeFolder("server"); // without the run directory
    struct Case
    {
        const char *name;
        bool serverInstalled;
        qint64 serverId;
        QString text;
    };
    // The cases fail at successive stages: without the fake server, with server 8 while the fake
    // reaches 7, and with server 7 reached but no run directory below its root.
    const Case cases[] = {
        {"no way to connect", false, 7, "Failed to connect to remote server"},
        {"server unreachable", true, 8, "Failed to connect to remote server"},
        {"upload refused", true, 7, "Failed to create remote file " + InstructionFile()},
    };
    for (const Case &c : cases) {
        simulation->GetProcess()->SetServerId(c.serverId);
        // Declared inside the loop so that the previous maker is back before the next case begins.
        std::unique_ptr<CInstalledFakeServer> server;
        if (c.serverInstalled)
            server = std::make_unique<CInstalledFakeServer>(serverRoot, 7);
        CScriptedPromptService prompts;
        m_Module.SlotInstructRun({"stop"});
        ASSERT_EQ(prompts.Prompts().size(), 1) << c.name;
        EXPECT_EQ(prompts.Prompts().first().title, "Connection") << c.name;
        EXPECT_EQ(prompts.Prompts().first().text, c.text) << c.name;
        EXPECT_TRUE(simulation->HasProcess()) << c.name;
        // The flag starts as false, so true proves that a connection was made and then released on
        // the failure path too.
        if (server) {
            EXPECT_TRUE(server->m_bLastDropped) << c.name;
        }
    }
}

TEST_F(UnstructuredSolverModuleTest, StartRunAsksTheRunDialogAndShowsTheOutput)
{
    CTestSimulation *simulation = NewActiveSimulation();
    const QString id = QString::number(simulation->GetSimulationId());
    m_Module.m_bRunDialogAccepted = false;
    m_Module.SlotStartRun();
    // The dialog is asked first, and a refusal ends the command before StartRun is recorded.
    EXPECT_EQ(m_Module.m_Calls, QStringList{"ExecRunDialog " + id});
    EXPECT_FALSE(simulation->HasProcess());
    EXPECT_FALSE(m_Window.m_Calls.contains("SlotTerminalRun"));

    m_Module.m_bRunDialogAccepted = true;
    m_Module.m_Calls.clear();
    m_Module.SlotStartRun();
    EXPECT_EQ(m_Module.m_Calls, (QStringList{"ExecRunDialog " + id, "StartRun " + id}));
    EXPECT_TRUE(m_Window.m_Calls.contains("SlotTerminalRun"));

    // A simulation that already runs is left alone.
    m_Module.m_Calls.clear();
    m_Module.SlotStartRun();
    EXPECT_TRUE(m_Module.m_Calls.isEmpty());
}

TEST_F(UnstructuredSolverModuleTest, TheRunActionsFollowTheActiveSimulationsProcess)
{
    CTestSimulation *simulation = NewActiveSimulation();
    const qint64 id = simulation->GetSimulationId();
    QAction *start = Action("Start Run...");
    QAction *stop = Action("Stop Run");
    ASSERT_TRUE(start && stop);

    m_Module.UpdateActions(1, id);
    EXPECT_TRUE(ShowsIcon(start, ":/Icons/start.ico"));
    EXPECT_FALSE(stop->isEnabled());
    for (const char *text : {"STAR CD...", "Input File...", "Solver...", "Start Run..."})
        EXPECT_TRUE(Action(text)->isEnabled()) << text;

    m_Module.SlotStartRun();
    ASSERT_TRUE(WaitUntil([&] { return simulation->GetProcess()->GetState() == QProcess::Running; }));
    EXPECT_TRUE(ShowsIcon(start, ":/Icons/running.png"));
    EXPECT_TRUE(stop->isEnabled());

    // Another simulation's run changes nothing.
    const qint64 otherId = OpenTestSimulation(1);
    // The state is reported by hand for a simulation that isn't the active one. Without a check of
    // the id, NotRunning would disable Stop Run during the active run.
    m_Module.SlotSimulationProcessStateChanged(otherId, QProcess::NotRunning);
    EXPECT_TRUE(ShowsIcon(start, ":/Icons/running.png"));
    EXPECT_TRUE(stop->isEnabled());

    simulation->StopProcess();
    ASSERT_TRUE(WaitUntil([&] { return !simulation->HasProcess(); }));
    // No UpdateActions call comes before this, so the end of the process must itself have reset
    // the actions.
    EXPECT_TRUE(ShowsIcon(start, ":/Icons/start.ico"));
    EXPECT_FALSE(stop->isEnabled());

    // A full refresh has to agree with the state that the process change left behind.
    m_Module.UpdateActions(1, id);
    EXPECT_FALSE(stop->isEnabled());
}

TEST_F(UnstructuredSolverModuleTest, SolverStarCdAndInputFileCommandsReachTheModule)
{
    CTestSimulation *simulation = NewActiveSimulation();
    const QString id = QString::number(simulation->GetSimulationId());
    m_Module.SlotSolver();
    m_Module.SlotImportStarCD();
    // The two commands together leave exactly one undo step.
    EXPECT_EQ(simulation->GetUndoCount(), 1);

    // The flag is set through a static function, so its value could otherwise depend on what ran
    // earlier in the same program.
    IPromptService::SetFirstFileDialogPending(false);
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{m_Dir.Path("input.txt")});
        // Answers are used in order: the first save gets a path and the second a null value, which
        // counts as cancelled.
        prompts.Answer(QVariant()); // cancelled
        m_Module.SlotExportInputFile();
        m_Module.SlotExportInputFile();
        ASSERT_EQ(prompts.Kinds(), (QStringList{"save", "save"}));
        EXPECT_EQ(prompts.Prompts().first().title, "Save Input File");
        EXPECT_EQ(prompts.Prompts().first().filter, "All Files (*)");
        EXPECT_EQ(prompts.Prompts().first().directory, QString());
    }
    // Two dialogs were shown but one export is recorded, so the cancelled one didn't reach the
    // module.
    EXPECT_EQ(m_Module.m_Calls,
              (QStringList{"ShowSolverDock " + id, "ImportStarCD " + id,
                           "ExportInputFile " + id + " " + m_Dir.Path("input.txt")}));
}
