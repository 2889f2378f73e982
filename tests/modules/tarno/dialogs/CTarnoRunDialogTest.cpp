// The Tarno run dialog: its own form and solver-path chooser, the continue
// question reaching the Tarno simulation, and settings kept on cancel.
#include "modules/tarno/dialogs/CTarnoRunDialog.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Runs the dialog on a real simulation in the simulation manager, with a recording main window and
// scripted prompts around it. Open builds a dialog and gives it the simulation by id; the tests
// then click widgets found by object name and read the results from the recorded prompts and from
// the simulation. The "Run." settings live in the simulation and not in the dialog, so a test can
// set them, open a new dialog and check them after it closes.
class CTarnoRunDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.isValid());
        // The same view that the simulation is added to below.
        m_Window.m_nActiveViewId = 1;
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        m_pSimulation = new CTarnoSimulation();
        m_nSimulationId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, 1);
    }
    void TearDown() override
    {
        // The dialog goes first, so it does not outlast the simulation whose id it holds.
        m_pDialog.reset();
        ResetSimulationManager();
    }

    QString Path(const QString &name) const { return QDir(m_Folder.path()).filePath(name); }
    QString MakeFile(const QString &name) const
    {
        // Creates the parent folders too, so a nested name such as "run/save/slab_restart.dat"
        // works. The file itself stays empty.
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return Path(name);
    }
    void Open()
    {
        // Replaces and deletes an earlier dialog, so widget pointers taken from that one must not
        // be used afterwards.
        m_pDialog = std::make_unique<CTarnoRunDialog>();
        m_pDialog->SetSimulation(m_nSimulationId);
    }
    template <class T> T *Widget(const char *name) const
    {
        T *widget = m_pDialog->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QStringList Boxes() const
    {
        // Lists every prompt recorded so far in the test, so comparing the whole list also shows
        // that no other box came up.
        QStringList boxes;
        for (const CScriptedPromptService::SPrompt &prompt : m_Prompts.Prompts())
            boxes.append(prompt.kind + " " + prompt.title + ": " + prompt.text);
        return boxes;
    }

    QTemporaryDir m_Folder;
    CRecordingMainWindow m_Window;
    CScriptedPromptService m_Prompts;
    CTarnoSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
    // Declared last and therefore destroyed first, before the prompts and the window it works
    // with.
    std::unique_ptr<CTarnoRunDialog> m_pDialog;
};
} // namespace

TEST_F(CTarnoRunDialogTest, TheSolverChooserIsTheTarnoOneAndNeedsServersForARemoteRun)
{
    Open();
    EXPECT_EQ(m_pDialog->objectName(), "CTarnoRunDialog");
    EXPECT_EQ(m_pDialog->windowTitle(), "Start Run");
    EXPECT_EQ(m_pDialog->size(), QSize(752, 658));
    Widget<QComboBox>("m_pServerCB")->setCurrentIndex(1);
    Widget<QPushButton>("m_pSolverPathB")->click();
    EXPECT_EQ(Boxes(), QStringList{"critical Remote Server: Please first select the remote server(s)"});

    // Local: the chooser's caption; a cancelled choice keeps the path.
    Widget<QComboBox>("m_pServerCB")->setCurrentIndex(0);
    // Set on the simulation directly, so a new dialog is opened afterwards to work from it.
    m_pSimulation->SetString("Run.SolverPath", "/opt/tarno", QString());
    Open();
    // An empty list stands for a cancelled file dialog.
    m_Prompts.Answer(QStringList());
    Widget<QPushButton>("m_pSolverPathB")->click();
    EXPECT_EQ(m_Prompts.Prompts().last().kind, "open");
    EXPECT_EQ(m_Prompts.Prompts().last().text, "Select Tarno Solver Path");
    EXPECT_EQ(m_pSimulation->GetString("Run.SolverPath", QString()), "/opt/tarno");
    // Only a path: no such file is created, and the choice is still stored and shown.
    m_Prompts.Answer(QStringList{Path("tarno")});
    Widget<QPushButton>("m_pSolverPathB")->click();
    EXPECT_EQ(m_pSimulation->GetString("Run.SolverPath", QString()), Path("tarno"));
    EXPECT_EQ(Widget<QLineEdit>("m_pSolverPathE")->text(), Path("tarno"));
}

TEST_F(CTarnoRunDialogTest, CancelKeepsTheChangedProcessCount)
{
    Open();
    Widget<QSpinBox>("m_pProcessCountE")->setValue(3);
    Widget<QPushButton>("m_pCancelB")->click();
    EXPECT_EQ(m_pDialog->result(), QDialog::Rejected);
    // The default passed here is 1, so 3 can only come from a stored value.
    EXPECT_EQ(m_pSimulation->GetInt("Run.ProcessCount", 1), 3);
}

TEST_F(CTarnoRunDialogTest, TheContinueAnswerReachesTheTarnoSimulation)
{
    // The block's name matches the start of the restart file's name, "slab" and slab_restart.dat,
    // and that file lies in the "save" folder of the working directory.
    const qint64 id = m_pSimulation->CreateItem(CKelvoSimulation::BlockItemType, -1, false, -1, -1, 0);
    m_pSimulation->FindItem(id, -1)->SetName("slab", 0);
    ASSERT_TRUE(QDir().mkpath(Path("run")));
    MakeFile("run/save/slab_restart.dat");
    m_pSimulation->SetString("Run.WorkingDirectory", Path("run"), QString());
    m_pSimulation->SetString("Run.SolverPath", MakeFile("tarno"), QString());
    const struct {
        int answer;
        bool continued;
    } cases[] = {{0, true}, {1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // Starts from the opposite value, so a dialog that passed nothing on would fail. For
        // answer 0 the flag goes from false to true, for answer 1 from true to false.
        m_pSimulation->SetContinueRun(!c.continued);
        Open();
        m_Prompts.Answer(c.answer);
        Widget<QPushButton>("m_pStartB")->click();
        EXPECT_EQ(m_pDialog->result(), QDialog::Accepted);
        // The answers are positions in this list: 0 continues and 1 restarts.
        EXPECT_EQ(m_Prompts.Prompts().last().options, (QStringList{"Continue Simulation", "Restart Simulation"}));
        EXPECT_EQ(m_pSimulation->IsContinueRun(), c.continued);
    }
}
