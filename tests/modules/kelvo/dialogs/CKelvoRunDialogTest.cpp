// The run dialog: what it shows of the run keys, what each choice stores,
// the checks of Start and the question about saved results, and a grid
// uploaded to the working directory over the test's own sshd.
#include "modules/kelvo/dialogs/CKelvoRunDialog.h"

#include "analysis/framework/docks/CCustomDataWidget.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/remote/CSshTestFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace
{
// The tests drive the run dialog on a simulation registered with the manager and check both its
// widgets and the Run keys it stores. Open builds a dialog for that simulation, Type and Widget
// reach its fields by object name, and Start clicks the start button under a scripted prompt
// service whose prompts Boxes then lists. The keys live in the simulation and outlast a dialog, so
// tests set them before Open and read them back afterwards. Boxes needs a Script or Start before
// it, and answers have to be in m_Answers before Start.
class CKelvoRunDialogTest : public CSshTestFixture
{
protected:
    void SetUp() override
    {
        CSshTestFixture::SetUp();
        m_Window.m_nActiveViewId = 1;
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        m_pSimulation = new CKelvoSimulation();
        m_nSimulationId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, 1);
    }
    void TearDown() override
    {
        // The dialog works on the simulation, so it goes first, then the simulations, and the base
        // fixture last, the reverse of SetUp.
        m_pDialog.reset();
        ResetSimulationManager();
        CSshTestFixture::TearDown();
    }

    // Returns null after recording a failure, because the ASSERT macros can't be used in a
    // function that returns a value. Callers that use the block check it themselves.
    CItem *AddBlock(const QString &name, const QString &gridFile)
    {
        const qint64 id = m_pSimulation->CreateItem(CKelvoSimulation::BlockItemType, -1, false, -1, -1, 0);
        CItem *block = m_pSimulation->FindItem(id, -1);
        EXPECT_NE(block, nullptr);
        if (!block)
            return nullptr;
        block->SetName(name, 0);
        // This is the path the grid table shows in its local column and the upload reads from.
        block->SetString("Grid.AbsoluteFileName", gridFile, QString());
        return block;
    }
    QString Path(const QString &name) const { return QDir(m_Local.path()).absoluteFilePath(name); }
    QString MakeFolder(const QString &name) const
    {
        EXPECT_TRUE(QDir().mkpath(Path(name)));
        return Path(name);
    }
    QString MakeFile(const QString &name) const
    {
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return Path(name);
    }
    void Open()
    {
        m_pDialog.reset(new CKelvoRunDialog());
        m_pDialog->SetSimulation(m_nSimulationId);
    }
    // The failure carries the object name, so a renamed widget can be told from the log.
    template <class T> T *Widget(const char *name) const
    {
        T *widget = m_pDialog->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Type(const char *edit, const QString &text)
    {
        auto *field = Widget<QLineEdit>(edit);
        field->setText(text);
        // setText doesn't emit editingFinished, so the signal is sent by hand, as leaving the
        // field would. The typed text is in the simulation after this.
        emit field->editingFinished();
    }
    // A fresh script, the one before uninstalled first.
    void Script()
    {
        m_Prompts.reset();
        // Assigning without the reset above would construct the new service while the old one
        // still existed.
        m_Prompts = std::make_unique<CScriptedPromptService>();
    }
    // The answers are queued before the click, because the prompts come up while the click is
    // being handled. True means that the dialog accepted; a refused start leaves the result at
    // Rejected.
    bool Start()
    {
        Script();
        for (const QVariant &answer : m_Answers)
            m_Prompts->Answer(answer);
        Widget<QPushButton>("m_pStartB")->click();
        return m_pDialog->result() == QDialog::Accepted;
    }
    // A menu is listed by its options and a message by title and text, for example "Working
    // Directory: Please set a valid working directory". Comparing the whole list also catches a
    // prompt too many.
    QStringList Boxes() const
    {
        QStringList boxes;
        for (const CScriptedPromptService::SPrompt &prompt : m_Prompts->Prompts())
            boxes.append(prompt.kind == "menu" ? "menu: " + prompt.options.join(", ")
                                               : prompt.title + ": " + prompt.text);
        return boxes;
    }

    CRecordingMainWindow m_Window;
    CKelvoSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
    std::unique_ptr<CKelvoRunDialog> m_pDialog;
    std::unique_ptr<CScriptedPromptService> m_Prompts;
    // Kept from one Start to the next, so a test that expects no question has to clear it.
    QVariantList m_Answers;
};

TEST_F(CKelvoRunDialogTest, AFreshSimulationShowsTheDefaultsAndCancelStoresNothing)
{
    Open();
    EXPECT_EQ(Widget<QComboBox>("m_pParallelMethodCB")->currentText(), "MPI");
    EXPECT_EQ(Widget<QSpinBox>("m_pProcessCountE")->value(), 1);
    EXPECT_EQ(Widget<QSpinBox>("m_pThreadE")->value(), 1);
    EXPECT_EQ(Widget<QComboBox>("m_pPerformanceBalanceCB")->currentText(), "Balanced");
    EXPECT_EQ(Widget<QComboBox>("m_pServerCB")->currentText(), "Local");
    // The count in brackets is the sum of the remote process counts, 0 while no server is set.
    EXPECT_EQ(Widget<QComboBox>("m_pServerCB")->itemText(1), "Remote (0 processes)");
    // The dialog is never shown, so isVisible would be false for every child. isHidden tells
    // whether the widget itself was hidden.
    EXPECT_TRUE(Widget<QLabel>("m_pThreadT")->isHidden());
    EXPECT_FALSE(Widget<QSpinBox>("m_pProcessCountE")->isHidden());
    EXPECT_FALSE(Widget<QPushButton>("m_pServerB")->isEnabled());
    EXPECT_TRUE(Widget<QTableWidget>("m_pLocalRemoteGridTable")->isHidden());
    EXPECT_EQ(m_pDialog->windowTitle(), "Start Run");
    Widget<QPushButton>("m_pCancelB")->click();
    EXPECT_EQ(m_pDialog->result(), QDialog::Rejected);
    // Neither opening nor cancelling may write the displayed defaults back as keys.
    EXPECT_TRUE(m_pSimulation->GetChildNames("Run").isEmpty());
}

TEST_F(CKelvoRunDialogTest, EachChoiceIsStoredAsItIsMade)
{
    Open();
    Widget<QSpinBox>("m_pProcessCountE")->setValue(6);
    Widget<QComboBox>("m_pPerformanceBalanceCB")->setCurrentIndex(2);
    Widget<QComboBox>("m_pServerCB")->setCurrentIndex(1);
    // The leading blank is deliberate: the path has to come back from the key and from the second
    // dialog untrimmed.
    Type("m_pWorkingDirectoryE", " /data/run");
    // The fallback 1 differs from the expected 6, so a key that was never stored fails here.
    EXPECT_EQ(m_pSimulation->GetInt("Run.ProcessCount", 1), 6);
    EXPECT_EQ(m_pSimulation->GetInt("Run.PerformanceBalance", 1), 2);
    EXPECT_TRUE(m_pSimulation->GetBool("Run.IsRemoteServer", false));
    EXPECT_EQ(m_pSimulation->GetString("Run.WorkingDirectory", QString()), " /data/run");
    EXPECT_TRUE(Widget<QSpinBox>("m_pProcessCountE")->isHidden());
    EXPECT_TRUE(Widget<QPushButton>("m_pServerB")->isEnabled());
    EXPECT_FALSE(Widget<QTableWidget>("m_pLocalRemoteGridTable")->isHidden());
    Widget<QComboBox>("m_pServerCB")->setCurrentIndex(0);
    EXPECT_FALSE(Widget<QSpinBox>("m_pProcessCountE")->isHidden());
    // Going remote and back only hides the local process count; its value stays 6.
    EXPECT_EQ(m_pSimulation->GetInt("Run.ProcessCount", 1), 6);

    // A second dialog shows what the first stored.
    Open();
    EXPECT_EQ(Widget<QSpinBox>("m_pProcessCountE")->value(), 6);
    EXPECT_EQ(Widget<QLineEdit>("m_pWorkingDirectoryE")->text(), " /data/run");
}

TEST_F(CKelvoRunDialogTest, StartReportsTheFirstMissingSettingAndStaysOpen)
{
    const QString run = MakeFolder("run");
    const QString solver = MakeFile("solver");
    const qint64 configured = AddKeyFileServer("a");
    // Each case names the one box expected. The first leaves directory and solver both empty and
    // expects only the directory's message, which fixes the order of the checks. The id configured
    // + 100 belongs to no server, so its 4 processes don't count and the total is 0.
    const struct {
        const char *name;
        bool remote;
        QVector<qint64> ids;
        QVector<qint64> counts;
        QString directory;
        QString solver;
        QString box;
    } cases[] = {
        {"empty directory before the solver",
         false,
         {},
         {},
         "",
         "",
         "Working Directory: Please set a valid working directory"},
        {"missing directory",
         false,
         {},
         {},
         Path("gone"),
         solver,
         "Working Directory: The working directory " + Path("gone") + " does not exist"},
        {"missing solver", false, {}, {}, run, Path("gone"), "Solver Path: Please set a valid solver path"},
        {"no servers", true, {}, {}, run, solver, "Invalid Servers: Please set the remote server(s)"},
        {"only removed servers",
         true,
         {configured + 100},
         {4},
         run,
         solver,
         "Invalid Process: Please set a valid process count"},
        {"configured server without processes",
         true,
         {configured},
         {0},
         run,
         solver,
         "Invalid Process: Please set a valid process count"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The simulation is shared by all cases, so each one sets all three keys again, also when
        // they are empty.
        m_pSimulation->SetBool("Run.IsRemoteServer", c.remote, false);
        m_pSimulation->SetIntList("Run.RemoteServerIdList", c.ids, {});
        m_pSimulation->SetIntList("Run.RemoteServerProcessCountList", c.counts, {});
        Open();
        Type("m_pWorkingDirectoryE", c.directory);
        Type("m_pSolverPathE", c.solver);
        EXPECT_FALSE(Start());
        // Exactly one box: Start stops at the first failed check instead of reporting the rest.
        EXPECT_EQ(Boxes(), QStringList{c.box});
    }
}

TEST_F(CKelvoRunDialogTest, SavedResultsOfTheFirstBlockAskWhetherToContinue)
{
    const QString run = MakeFolder("run");
    // The file name begins with the block's name, wing, which is how the saved results are matched
    // to it.
    MakeFile("run/save/wing_1.sav");
    AddBlock("wing", Path("wing.cgns"));
    m_pSimulation->SetString("Run.WorkingDirectory", run, QString());
    m_pSimulation->SetString("Run.SolverPath", MakeFile("solver"), QString());
    // The answer is the index of the menu option, 0 to continue and 1 to restart; an invalid
    // QVariant stands for a dismissed menu, which leaves the dialog open.
    const struct {
        QVariant answer;
        bool accepted;
        bool continued;
    } cases[] = {{QVariant(), false, true}, {1, true, false}, {0, true, true}};
    // The cases build on each other through this flag. Dismissing must leave it true, restarting
    // turns it false, and continuing has to turn it back to true, so their order matters.
    m_pSimulation->SetContinueRun(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.toString().toStdString());
        m_Answers = {c.answer};
        Open();
        EXPECT_EQ(Start(), c.accepted);
        EXPECT_EQ(Boxes(), QStringList{"menu: Continue Simulation, Restart Simulation"});
        EXPECT_EQ(m_pSimulation->IsContinueRun(), c.continued);
    }

    // Results of another block start afresh without asking.
    QFile::rename(Path("run/save/wing_1.sav"), Path("run/save/tail_1.sav"));
    m_Answers.clear();
    Open();
    EXPECT_TRUE(Start());
    EXPECT_TRUE(Boxes().isEmpty());
    // The last case left the flag true, so false here means that Start cleared it without a
    // question.
    EXPECT_FALSE(m_pSimulation->IsContinueRun());
}

TEST_F(CKelvoRunDialogTest, RemoteProcessesCountTheConfiguredServersOnly)
{
    const qint64 a = AddKeyFileServer("a");
    m_pSimulation->SetIntList("Run.RemoteServerIdList", {a, a + 100}, {});
    // Ids and counts pair up by position: 4 processes go with the configured server and 3 with an
    // id that has none, so the label says 4 and not 7.
    m_pSimulation->SetIntList("Run.RemoteServerProcessCountList", {4, 3}, {});
    Open();
    EXPECT_EQ(Widget<QComboBox>("m_pServerCB")->itemText(1), "Remote (4 processes)");
}

TEST_F(CKelvoRunDialogTest, UploadingAGridMakesTheGridsFolderAndStoresTheRemotePath)
{
    MORVA_REQUIRE_SSHD();
    const QString grid = MakeFile("local/wing.cgns");
    // The server runs on the test's own machine, so the remote working directory is a local folder
    // and the uploaded file can be checked with QFileInfo.
    const QString working = MakeFolder("wd");
    CItem *block = AddBlock("wing", grid);
    ASSERT_NE(block, nullptr);
    m_pSimulation->SetBool("Run.IsRemoteServer", true, false);
    m_pSimulation->SetIntList("Run.RemoteServerIdList", {AddKeyFileServer("server")}, {});
    m_pSimulation->SetIntList("Run.RemoteServerProcessCountList", {2}, {});
    Open();
    // The upload button is clicked directly and not through Start, so the prompt service has to be
    // installed here.
    Script();
    auto *table = Widget<QTableWidget>("m_pLocalRemoteGridTable");
    auto *local = qobject_cast<CCustomDataWidget *>(table->cellWidget(0, 0));
    auto *remote = qobject_cast<CCustomDataWidget *>(table->cellWidget(0, 1));
    ASSERT_TRUE(local && remote);
    EXPECT_EQ(local->LineEdits().first()->text(), grid);
    // Until a remote path is stored, the remote field only suggests the local one as its
    // placeholder.
    EXPECT_EQ(remote->LineEdits().first()->placeholderText(), grid);

    // Without a working directory the upload is refused.
    local->PushButtons().first()->click();
    EXPECT_EQ(Boxes(), QStringList{"Working Directory: Please set the simulation working directory"});

    Type("m_pWorkingDirectoryE", working);
    // A new script drops the refusal recorded above, so an empty list afterwards speaks for the
    // second click alone.
    Script();
    local->PushButtons().first()->click();
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('\n').toStdString();
    // The test created only wd, so the grids folder must come from the upload.
    EXPECT_TRUE(QFileInfo(working + "/grids").isDir());
    EXPECT_TRUE(QFileInfo::exists(working + "/grids/wing.cgns"));
    // The remote path is the working directory, then grids, then the bare file name; the local
    // folder of the grid is not carried over. The same path must reach the block's key and the
    // open table.
    EXPECT_EQ(block->GetString("Grid.RemoteFileName", QString()), working + "/grids/wing.cgns");
    EXPECT_EQ(remote->LineEdits().first()->text(), working + "/grids/wing.cgns");
}

TEST_F(CKelvoRunDialogTest, AnUnreachableServerIsReportedByTheUpload)
{
    CItem *block = AddBlock("wing", MakeFile("wing.cgns"));
    ASSERT_NE(block, nullptr);
    m_pSimulation->SetBool("Run.IsRemoteServer", true, false);
    m_pSimulation->SetIntList("Run.RemoteServerIdList", {AddKeyFileServer("closed", 1)}, {});
    m_pSimulation->SetIntList("Run.RemoteServerProcessCountList", {2}, {});
    Open();
    Type("m_pWorkingDirectoryE", MakeFolder("wd"));
    Script();
    auto *local = qobject_cast<CCustomDataWidget *>(Widget<QTableWidget>("m_pLocalRemoteGridTable")->cellWidget(0, 0));
    ASSERT_NE(local, nullptr);
    local->PushButtons().first()->click();
    // The connection's own report, then the dialog's, as Start gives it.
    ASSERT_EQ(Boxes().size(), 2);
    // Only the start is compared, as the rest is the connection's own wording.
    EXPECT_TRUE(Boxes().first().startsWith("Connection Failed: "));
    EXPECT_EQ(Boxes().last(), "Connection: Failed to connect to remote server");
    // A failed upload must leave the key unset, or the block would point to a remote grid that was
    // never written.
    EXPECT_TRUE(block->GetString("Grid.RemoteFileName", QString()).isEmpty());
}
} // namespace
