// A Frisa run in the real main window, as a user makes one: the stand-in
// solver chosen on the "Frisa" preferences page, a new simulation with the
// two wing blocks imported, saved, started, steered and stopped.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "gui/preferences/CPreferencesDialog.h"
#include "gui/widgets/CLineEdit.h"
#include "modules/frisa/dialogs/CInstructionDialog.h"
#include "modules/frisa/dialogs/CStartRunDialog.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/remote/StandinSolver.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>

namespace
{
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of an input file but the one with the minute it was written.
QList<QByteArray> WithoutCreationTime(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QByteArray &line) { return line.startsWith("#\t Created on "); }),
                lines.end());
    return lines;
}

class FrisaRunWindowTest : public CModuleWindowFixture
{
protected:
    void TearDown() override
    {
        CStartRunDialog::SetOpener({});
        CInstructionDialog::SetOpener({});
        CModuleWindowFixture::TearDown();
    }

    QString Path(const QString &name) const { return QDir(m_Folder.path()).filePath(name); }

    // The shown entry at the end of the captions from the menu bar down.
    QAction *Entry(const QStringList &path) const
    {
        return ShownMenuPath(*m_Window, path);
    }

    // "Preferences..." with the Frisa page's executable and split choice
    // set as a user types them, then OK.
    bool SetFrisaPreferences(const QString &executable, bool split)
    {
        QAction *preferences = ShownMenuAction("Preferences...");
        if (!preferences)
            return false;
        TModalDialogDriver<CPreferencesDialog> driver([&](CPreferencesDialog *dialog) {
            auto *list = dialog->findChild<QListWidget *>("m_pListWidget");
            const QList<QListWidgetItem *> pages = list->findItems("Frisa", Qt::MatchExactly);
            ASSERT_EQ(pages.size(), 1);
            list->setCurrentItem(pages.first());
            dialog->findChild<QLineEdit *>("m_pFrisaE")->setText(executable);
            dialog->findChild<QCheckBox *>("m_pSeperateInputCB")->setChecked(split);
            dialog->findChild<QPushButton *>("m_pOKB")->click();
        });
        preferences->trigger();
        return driver.Driven();
    }

    QStringList TerminalLines() const
    {
        auto *terminal = dynamic_cast<CTerminalDockWidget *>(m_Window->GetCommonDock(CommonDock_e::Terminal));
        return terminal ? terminal->m_pTextBox->toPlainText().split('\n', Qt::SkipEmptyParts) : QStringList();
    }

    static bool SameImage(const QIcon &icon, const QString &path)
    {
        return icon.pixmap(16, 16).toImage() == QIcon(path).pixmap(16, 16).toImage();
    }

    QTemporaryDir m_Folder;
};

TEST_F(FrisaRunWindowTest, ASavedSetUpRunsTheChosenSolverWhichTakesInstructionsAndStopsWithItsRestart)
{
    ASSERT_TRUE(m_Folder.isValid());
    ASSERT_TRUE(SetFrisaPreferences(StandinSolver::Script(), false));
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->GetString("Run.SolverPath", QString()), StandinSolver::Script());

    // Import > Plot3D..., both blocks of the wing.
    CPlot3DWindowScene scene;
    ASSERT_TRUE(scene.WriteWing(m_Folder.path()));
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{scene.grid});
    prompts.Answer(QVariantMap{{QStringLiteral("rows"), QVariantList{0, 1}}});
    Entry({"File", "Import", "Plot3D..."})->trigger();
    ASSERT_EQ(simulation->GetItemList(CZone::kItemType).size(), 2);

    // Save As... into the folder, then the steps the stand-in takes there.
    prompts.Answer(QStringList{Path("case")});
    ShownMenuAction("Save As...")->trigger();
    ASSERT_EQ(simulation->GetFilePath(), Path("case.morva"));
    {
        QFile steps(Path("standin_steps"));
        ASSERT_TRUE(steps.open(QIODevice::WriteOnly));
        steps.write("out:iteration 1\\n\nstop:frisa.ins\n");
    }
    // The input file as the user exports it, whole by the page's choice.
    prompts.Answer(QStringList{Path("expected_input")});
    Entry({"File", "Export", "Input File..."})->trigger();
    ASSERT_TRUE(QFileInfo::exists(Path("expected_input")));

    QAction *start = ShownMenuAction("Start Run...");
    ASSERT_NE(start, nullptr);
    int startDialogs = 0;
    CStartRunDialog::SetOpener([&startDialogs](CStartRunDialog &dialog) {
        ++startDialogs;
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    const int promptsBefore = prompts.Prompts().size();
    start->trigger();
    ASSERT_EQ(startDialogs, 1);
    EXPECT_EQ(prompts.Prompts().size(), promptsBefore);
    for (const char *folder : {"restart", "backup"})
        EXPECT_TRUE(QFileInfo(Path(folder)).isDir()) << folder;
    EXPECT_EQ(WithoutCreationTime(ReadBytes(Path("input_file"))),
              WithoutCreationTime(ReadBytes(Path("expected_input"))));
    EXPECT_TRUE(ReadBytes(Path("input_file")).startsWith('#'));
    ASSERT_TRUE(WaitUntil([this] { return TerminalLines().contains("iteration 1"); }))
        << TerminalLines().join('|').toStdString();
    EXPECT_TRUE(SameImage(start->icon(), ":/Icons/running.png"));

    // Run Instructions... with a CFL of 0: marked, refused, nothing written.
    {
        CScriptedPromptService refusal;
        bool marked = false;
        CInstructionDialog::SetOpener([&marked](CInstructionDialog &dialog) {
            dialog.m_pCFLCB->setChecked(true);
            dialog.m_pCFLE->setText("0");
            marked = !dialog.m_pCFLE->IsValid();
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
        ShownMenuAction("Run Instructions...")->trigger();
        EXPECT_TRUE(marked);
        EXPECT_EQ(refusal.Titles(), QStringList{"Invalid Data"});
        // The request, then the row and the rule.
        EXPECT_EQ(refusal.Prompts().value(0).text.toStdString(),
                  "Please enter a valid CFL value. The field \"CFL\" holds \"0\", which must be above 0.");
        EXPECT_FALSE(QFileInfo::exists(Path("frisa.ins")));
    }

    // Run Instructions...: 500 iterations.
    CInstructionDialog::SetOpener([](CInstructionDialog &dialog) {
        dialog.m_pIterationsCB->setChecked(true);
        dialog.m_pIterationsE->setValue(500);
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    ShownMenuAction("Run Instructions...")->trigger();
    EXPECT_EQ(ReadBytes(Path("frisa.ins")), "iters 500\n");
    EXPECT_TRUE(simulation->HasProcess());

    // Stop Run > Stop Run (save restart).
    prompts.Answer(1);
    ShownMenuAction("Stop Run")->trigger();
    EXPECT_EQ(prompts.Prompts().last().kind, "menu");
    EXPECT_EQ(ReadBytes(Path("frisa.ins")), "stop\n");
    ASSERT_TRUE(WaitUntil([simulation] { return !simulation->HasProcess(); }));
    ASSERT_TRUE(WaitUntil([this] { return TerminalLines().contains("saved data"); }));
    EXPECT_TRUE(SameImage(start->icon(), ":/Icons/start.ico"));
    EXPECT_FALSE(ShownMenuAction("Stop Run")->isEnabled());
}
} // namespace
