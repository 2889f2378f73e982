/*
 * Drives a real main window with a test module and checks what it does with simulations: opening
 * files, reporting those it cannot open, saving display files on close, and switching the modules'
 * interfaces. Each test gets a new window, settings and folder, while the module registry is
 * filled once for the whole suite. The module and the simulations record the calls that reach
 * them, and a scripted prompt service stands in for the user, so the tests read the outcome from
 * those records.
 */
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"

#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The window is a member, so it is already built when SetUp runs. SetUp then clears the module's
// records, because the module outlives the single test.
class MainWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        ASSERT_TRUE(m_Directory.isValid());
        Module()->m_bCanOpen = true;
        Module()->m_Opened.clear();
    }
    void TearDown() override
    {
        // The window goes first: its destructor closes the simulations through the manager, which
        // is reset only afterwards.
        m_Window.reset();
        ResetSimulationManager();
    }

    static CTestModule *Module()
    {
        return static_cast<CTestModule *>(FindModuleByName(GetModuleRegistry(), "TestModule"));
    }
    static CSimulationManager *Simulations() { return CSimulationManager::Instance(); }

    // A file that starts with the module name, as every simulation file does.
    QString WriteSimulationFile(const QString &fileName, const QString &moduleName)
    {
        const QString path = m_Directory.filePath(fileName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        QDataStream stream(&file);
        // QDataStream writes the name with its length in front, so a reader can take it back
        // without knowing the rest. The file is closed when the QFile goes out of scope, before
        // the caller opens it by the returned path.
        stream << moduleName << 1.0 << 1.0;
        return path;
    }

    // The window stores its recent files and layout there.
    CTemporarySettings m_Settings;
    QTemporaryDir m_Directory;
    // Declared after the settings on purpose: members are built in order of declaration, so the
    // temporary settings are in place before the window is made, and they are destroyed after it.
    std::unique_ptr<CMainWindow> m_Window = std::make_unique<CMainWindow>();
};
} // namespace

TEST_F(MainWindowTest, ConstructionInitialisesTheModulesAndRegistersTheWindow)
{
    EXPECT_EQ(CWidgetManager::Instance()->Find(1), m_Window.get());
    EXPECT_EQ(Module()->m_nCreateUiCount, 1);
    EXPECT_EQ(m_Window->GetActiveViewId(), CMainWindow::kFirstViewId);
    // An id of -1 asks for the active view; a result of -1 means that it has no simulation.
    EXPECT_EQ(m_Window->GetSimulationIdOfView(-1), -1);
}

TEST_F(MainWindowTest, DestroyingTheWindowClosesEverySimulationAndUnregistersIt)
{
    // The flags live outside the simulations, as the simulations no longer exist when the flags
    // are read. The second simulation is in view 4, so closing only the active view's would fail.
    bool destroyed[2] = {false, false};
    CTestSimulation *simulations[2] = {nullptr, nullptr};
    OpenTestSimulation(1, &simulations[0]);
    OpenTestSimulation(4, &simulations[1]);
    simulations[0]->m_pDestroyed = &destroyed[0];
    simulations[1]->m_pDestroyed = &destroyed[1];
    m_Window.reset();
    EXPECT_TRUE(destroyed[0]);
    EXPECT_TRUE(destroyed[1]);
    EXPECT_EQ(CWidgetManager::Instance()->Find(1), nullptr);
    EXPECT_TRUE(Simulations()->GetViewIdList().isEmpty());
}

TEST_F(MainWindowTest, OpeningAFileMakesItsSimulationActiveInTheActiveView)
{
    const QString path = WriteSimulationFile("wing.morva", "TestModule");
    m_Window->SlotOpenSimulation(path);
    ASSERT_EQ(Module()->m_Opened, QStringList{path});
    const qint64 id = m_Window->GetSimulationIdOfView(-1);
    EXPECT_NE(id, -1);
    // Asked of the manager by the real view id, to show that the window and the manager agree on
    // the simulation.
    EXPECT_EQ(Simulations()->GetSimulationIdsOfView(CMainWindow::kFirstViewId),
              QVector<qint64>{id});
}

TEST_F(MainWindowTest, AFileNoModuleOpensLeavesTheWindowWithoutSimulationAndSaysWhy)
{
    struct Case
    {
        const char *name;
        QString moduleName;
        bool canOpen;
        QString reason;
    };
    // The first two cases fail because no module has exactly that name, compared with case. The
    // third finds the module, which then declines to open files and so gets another message.
    const Case cases[] = {
        {"unknown module", "Nope", true, "is a simulation file of the module \"Nope\", which is not available here."},
        {"name differs in case", "testmodule", true,
         "is a simulation file of the module \"testmodule\", which is not available here."},
        {"module does not open files", "TestModule", false,
         "is a simulation file of the TestModule module, which opens no simulation files."},
    };
    for (const Case &c : cases) {
        Module()->m_bCanOpen = c.canOpen;
        Module()->m_Opened.clear();
        CScriptedPromptService prompts;
        const QString path = WriteSimulationFile("run.morva", c.moduleName);
        m_Window->SlotOpenSimulation(path);
        EXPECT_TRUE(Module()->m_Opened.isEmpty()) << c.name;
        EXPECT_TRUE(Simulations()->GetSimulationIds().isEmpty()) << c.name;
        // One prompt and no more: a failed opening must not be reported twice. The service is made
        // anew for each case, so the count starts at 0.
        ASSERT_EQ(prompts.Prompts().size(), 1) << c.name;
        EXPECT_EQ(prompts.Prompts().first().kind, "critical") << c.name;
        EXPECT_EQ(prompts.Prompts().first().title, "Open Simulation") << c.name;
        EXPECT_EQ(prompts.Prompts().first().text, path + " " + c.reason) << c.name;
    }
}

TEST_F(MainWindowTest, AFileThatCannotBeReadIsReported)
{
    CScriptedPromptService prompts;
    m_Window->SlotOpenSimulation(m_Directory.filePath("missing.morva"));
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().kind, "critical");
    EXPECT_EQ(prompts.Prompts().first().title, "Open Simulation");
    EXPECT_EQ(prompts.Prompts().first().text, "Failed to open the selected file");

    // A file too short for a module name is no simulation file.
    QFile empty(m_Directory.filePath("empty.morva"));
    // Opening for writing creates the file with no bytes, so reading a module name from it fails,
    // although the file itself opens.
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    m_Window->SlotOpenSimulation(empty.fileName());
    // The same service is still in place, so the report of the missing file counts as the first of
    // the two.
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts().last().title, "Open Simulation");
    EXPECT_EQ(prompts.Prompts().last().text, empty.fileName() + " is not a MORVA simulation file.");
    EXPECT_TRUE(Module()->m_Opened.isEmpty());
}

TEST_F(MainWindowTest, ClosingTheWindowAsksFirstAndThenWritesTheDisplayFiles)
{
    CTestSimulation *simulation = nullptr;
    OpenTestSimulation(1, &simulation);
    const QString target = m_Directory.filePath("kept.disp");
    // The window has to be shown, or the check that it is still visible after a cancelled close
    // would say nothing.
    m_Window->show();

    CScriptedPromptService prompts;
    // An invalid QVariant is the answer of a cancelled prompt. close() then returns false and
    // nothing may have been saved.
    prompts.Answer(QVariant()); // Cancel
    EXPECT_FALSE(m_Window->close());
    EXPECT_TRUE(m_Window->isVisible());
    EXPECT_TRUE(simulation->m_SavedDisplayFileViews.isEmpty());

    // Answers are used up in order: the first picks the button by its index, the second names the
    // files for the dialog that follows.
    prompts.Answer(0); // Save As...
    prompts.Answer(QStringList{target});
    EXPECT_TRUE(m_Window->close());
    EXPECT_EQ(simulation->m_SavedDisplayFileViews, QVector<qint64>{1});
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(MainWindowTest, TheActiveSimulationsModuleShowsItsInterfaceAndTheOthersHideTheirs)
{
    // Building the window may already have reached the module, so its records are cleared before
    // counting.
    Module()->m_UiShownFor.clear();
    Module()->m_nHideUiCount = 0;
    m_Window->SlotActiveSimulationChanged();
    EXPECT_TRUE(Module()->m_UiShownFor.isEmpty());
    // Without an active simulation the module is told to hide its interface. Once its simulation
    // is active it is shown, and the hide count must stay at 1.
    EXPECT_EQ(Module()->m_nHideUiCount, 1);

    const qint64 id = OpenTestSimulation(CMainWindow::kFirstViewId);
    Simulations()->SetActiveSimulation(CMainWindow::kFirstViewId, id);
    m_Window->SlotActiveSimulationChanged();
    EXPECT_EQ(Module()->m_UiShownFor, QVector<qint64>{id});
    EXPECT_EQ(Module()->m_nHideUiCount, 1);
}
