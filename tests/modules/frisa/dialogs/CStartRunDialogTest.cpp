// The start dialog of a Frisa run: what it checks before storing, the
// restart choice and the settings it stores without an undo step.
#include "modules/frisa/dialogs/CStartRunDialog.h"

#include "support/modules/frisa/CFrisaRunFixture.h"
#include "support/remote/StandinSolver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace
{
class CStartRunDialogTest : public CFrisaRunFixture
{
protected:
    void SetUp() override
    {
        CFrisaRunFixture::SetUp();
        m_pSimulation = NewSimulation();
        ASSERT_NE(m_pSimulation, nullptr);
        m_pSimulation->SetString("Run.SolverPath", StandinSolver::Script(), QString());
        // Saved only after the solver path is set, so the path is part of the saved data and any
        // later difference from that data comes from the test itself.
        ASSERT_TRUE(m_Module.SaveSimulation(Path("case.morva"), m_pSimulation->GetSimulationId()));
    }

    // An empty .load file in the restart folder is enough for the dialog to offer continuing. The
    // function returns void because a failing ASSERT returns from the function it stands in, which
    // also means that the calling test goes on after such a failure.
    void WriteRestart() const
    {
        ASSERT_TRUE(QDir(m_Folder.path()).mkpath("restart"));
        QFile load(Path("restart/x.load"));
        ASSERT_TRUE(load.open(QIODevice::WriteOnly));
    }

    // The marker tells a key that is missing from one that holds an empty text, which a default of
    // QString() could not do.
    QString Stored(const char *key) const { return m_pSimulation->GetString(QLatin1String(key), "<absent>"); }

    CFrisaSimulation *m_pSimulation = nullptr;
};

// The dialog is never shown, so result() still has its initial value, Rejected, as long as
// accept() refuses. The prompt tells which check refused.
TEST_F(CStartRunDialogTest, RefusalsKeepTheDialogOpenWithTheReasonAndStoreNothing)
{
    // The file really exists, so the third case can only be refused for the blank in its path and
    // not for a missing solver.
    ASSERT_TRUE(QDir(m_Folder.path()).mkpath("with blank"));
    QFile blankSolver(Path("with blank/frisa"));
    ASSERT_TRUE(blankSolver.open(QIODevice::WriteOnly));
    blankSolver.close();
    // The first three rows fail on the solver. The last one has a valid solver, so that the check
    // of the working directory is reached.
    const struct {
        QString solver;
        QString folder;
        QString title;
        QString text;
    } cases[] = {
        {Path("missing"), QString(), "Invalid Solver", "Please select the desired solver to run"},
        {QString(), QString(), "Invalid Solver", "Please select the desired solver to run"},
        {Path("with blank/frisa"), QString(), "Invalid Path",
         "The entered FRISA solver path should not contain any spaces"},
        {StandinSolver::Script(), Path("nowhere"), "Invalid Directory",
         "The working directory " + Path("nowhere") + " does not exist"},
    };
    // The prompt script and the dialog are new for each row, so exactly one title is expected. The
    // script is not passed to the dialog, it only has to be alive while accept() asks.
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        CStartRunDialog dialog;
        dialog.SetSimulation(m_pSimulation->GetSimulationId());
        dialog.m_pSolverPathE->setText(c.solver);
        dialog.m_pWorkingDirectoryE->setText(c.folder);
        // Differs from the stored count of 1, so a dialog that stored its fields before finishing
        // the checks would be caught by the last expectation.
        dialog.m_pBoardCountE->setValue(5);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.title.toStdString();
        EXPECT_EQ(prompts.Titles(), QStringList{c.title});
        EXPECT_EQ(prompts.Prompts().value(0).text, c.text);
        EXPECT_EQ(Stored("Run.SolverPath"), StandinSolver::Script());
        EXPECT_EQ(Stored("Run.WorkingDirectory"), "<absent>");
        EXPECT_EQ(m_pSimulation->GetBoardCount(), 1);
    }
}

TEST_F(CStartRunDialogTest, RestartDataOffersToContinueAndAClosedMenuStoresNothing)
{
    WriteRestart();
    // An invalid QVariant stands for a closed menu, 0 and 1 for the entry chosen. The closed menu
    // has to be the first row: the rows share one simulation, and an accepted row stores the
    // working directory that this row expects to be absent.
    const struct {
        QVariant choice;
        bool accepted;
        bool continued;
    } cases[] = {
        {QVariant(), false, false},
        {0, true, true},
        {1, true, false},
    };
    for (const auto &c : cases) {
        // Starts from the opposite of the expected flag, so a dialog that leaves the flag alone
        // fails. For the answer 0 it is false before and must be true after.
        m_pSimulation->SetContinueRun(!c.continued);
        CScriptedPromptService prompts;
        prompts.Answer(c.choice);
        CStartRunDialog dialog;
        dialog.SetSimulation(m_pSimulation->GetSimulationId());
        // Typed in so that there is a value to look for afterwards. An untouched field leaves the
        // key absent even when the dialog is accepted.
        dialog.m_pWorkingDirectoryE->setText(m_Folder.path());
        dialog.accept();
        ASSERT_EQ(prompts.Kinds(), QStringList{"menu"});
        EXPECT_EQ(prompts.Prompts().first().options, (QStringList{"Continue Simulation", "Restart Simulation"}));
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(Stored("Run.WorkingDirectory"), c.accepted ? m_Folder.path() : QStringLiteral("<absent>"));
        if (c.accepted) {
            EXPECT_EQ(m_pSimulation->IsContinueRun(), c.continued);
        }
    }
}

TEST_F(CStartRunDialogTest, WithoutLoadFilesTheRunStartsAfreshWithoutAsking)
{
    // The folder exists but holds no .load file, so the folder alone must not bring up the
    // question.
    ASSERT_TRUE(QDir(m_Folder.path()).mkpath("restart"));
    // Set beforehand, because the dialog has to clear a flag left from an earlier run and not just
    // leave the default.
    m_pSimulation->SetContinueRun(true);
    CScriptedPromptService prompts;
    CStartRunDialog dialog;
    dialog.SetSimulation(m_pSimulation->GetSimulationId());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    EXPECT_FALSE(m_pSimulation->IsContinueRun());
}

TEST_F(CStartRunDialogTest, StartStoresTheRunKeysWithoutAnUndoStep)
{
    m_pSimulation->SetCropMaximumPoints(5000);
    CScriptedPromptService prompts;
    // Read after the direct change above, so the comparison at the end covers only what the dialog
    // does.
    const int steps = m_pSimulation->GetUndoCount();
    CStartRunDialog dialog;
    dialog.SetSimulation(m_pSimulation->GetSimulationId());
    EXPECT_EQ(dialog.m_pSimPointsE->text(), "0");
    // isHidden() reports the field's own state. isVisible() would be false in both places, as the
    // dialog itself is never shown.
    EXPECT_TRUE(dialog.m_pCropSizeE->isHidden());
    dialog.m_pCropMethodCB->setCurrentIndex(1);
    EXPECT_FALSE(dialog.m_pCropSizeE->isHidden());
    // Zero is displayed as a word and is stored by removing the key: the 5000 set above is gone
    // afterwards, and reading with the default -1 gives -1.
    dialog.m_pCropSizeE->setValue(0);
    EXPECT_EQ(dialog.m_pCropSizeE->text(), "Unlimited");
    dialog.m_pBoardCountE->setValue(2);
    dialog.m_pCoresPerBoardE->setValue(6);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_pSimulation->GetInt("Run.CropMaximumPoints", -1), -1);
    EXPECT_EQ(m_pSimulation->GetCropMethod(), 1);
    EXPECT_EQ(m_pSimulation->GetBoardCount(), 2);
    EXPECT_EQ(m_pSimulation->GetCorePerBoardCount(), 6);
    EXPECT_EQ(Stored("Run.WorkingDirectory"), "<absent>");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
    // The settings are in the simulation but not yet in its file, so the current data differs from
    // the last saved data although no undo step was added.
    EXPECT_NE(m_pSimulation->Save(), m_pSimulation->GetSavedData());

    // With another method the maximum points stay as they were.
    m_pSimulation->SetCropMaximumPoints(700);
    // A second dialog on the same simulation must load what the first one stored.
    CStartRunDialog again;
    again.SetSimulation(m_pSimulation->GetSimulationId());
    EXPECT_EQ(again.m_pCropMethodCB->currentIndex(), 1);
    EXPECT_EQ(again.m_pBoardCountE->value(), 2);
    again.m_pCropMethodCB->setCurrentIndex(2);
    // This value must be ignored, because with method 2 the crop size is not stored and the 700
    // stays.
    again.m_pCropSizeE->setValue(9);
    again.accept();
    EXPECT_EQ(m_pSimulation->GetCropMaximumPoints(), 700);
    // The one script served both dialogs, so this covers both starts.
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}
TEST_F(CStartRunDialogTest, TheBrowseButtonsFillTheirFieldsUnlessCancelled)
{
    // The rows come in pairs for each button, first with an answer and then cancelled, for which
    // the invalid QVariant stands.
    const struct {
        const char *button;
        QVariant answer;
        QString kind;
        QString title;
        QString shown;
    } cases[] = {
        {"m_pSolverPathB", QStringList{"/opt/frisa"}, "open", "Select solver path", "/opt/frisa"},
        {"m_pSolverPathB", QVariant(), "open", "Select solver path", "kept"},
        {"m_pWorkingDirectoryB", QStringList{"/runs/a"}, "directory", "Select working directory", "/runs/a"},
        {"m_pWorkingDirectoryB", QVariant(), "directory", "Select working directory", "kept"},
    };
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        prompts.Answer(c.answer);
        CStartRunDialog dialog;
        QLineEdit *field =
            QLatin1String(c.button) == "m_pSolverPathB" ? dialog.m_pSolverPathE : dialog.m_pWorkingDirectoryE;
        // A text of its own shows that cancelling leaves the field alone and does not empty it.
        field->setText("kept");
        // The button is found by its object name. click() runs the connected slot before it
        // returns, so the prompt is already answered on the next line.
        dialog.findChild<QPushButton *>(QLatin1String(c.button))->click();
        ASSERT_EQ(prompts.Kinds(), QStringList{c.kind});
        EXPECT_EQ(prompts.Prompts().first().title, c.title);
        EXPECT_EQ(field->text(), c.shown);
    }
}
} // namespace
