#pragma once

#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "modules/kelvo/model/CKelvoSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"
#include "support/remote/SolverProcessTree.h"
#include "support/remote/SolverRunFaults.h"
#include "support/remote/StandinSolver.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

// An unstructured solver's runs that fail, in the real window: the user
// types the run folder "run" and the stand-in solver into Dialog, the run
// dialog, and presses Start; the solver writes what the module gives it and
// dies, or is killed through "Stop Run". A module's test says how its runs
// are set up, what its solver writes and how its run folder is analysed.
template <class Dialog> class TUnstructuredRunFaultsFixture : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        m_WorkingFolder = QDir::currentPath();
        m_Run = m_Dir.MakeFolder("run");
        m_PreviousOpener = Dialog::SetOpener([this](Dialog &dialog) { return TypeFoldersAndStart(dialog); });
    }
    void TearDown() override
    {
        Dialog::SetOpener(m_PreviousOpener);
        QDir::setCurrent(m_WorkingFolder);
        CModuleWindowFixture::TearDown();
    }

    // A new simulation of the module, ready to run; null on failure.
    virtual ISimulation *NewSetup(CScriptedPromptService &prompts) = 0;
    // Writes into the folder "written" what the solver leaves in its run
    // folder: results and the log whose file WrittenLog names, in the text
    // given.
    virtual void WriteSolverOutput(const QByteArray &log) = 0;
    // The run folder analysed; the simulation made, or null.
    virtual ISimulation *AnalyzeRun(CScriptedPromptService &prompts) = 0;

    // The solver's log: two rows done, a third cut short when it dies
    // inside a line.
    static QByteArray LogText(bool halfLine)
    {
        return QByteArray("# -----  ------------\n# Iter   Residual\n# -----  ------------\n"
                          "      1  0.5\n      2  0.25\n") +
               (halfLine ? "      3" : "");
    }

    QString Terminal() const { return m_Window->findChild<CTerminalDockWidget *>()->m_pTextBox->toPlainText(); }

    // The user starts a run of a new set-up that takes the steps.
    ISimulation *StartRun(CScriptedPromptService &prompts, const QStringList &steps)
    {
        if (m_Dir.Write("run/standin.steps", steps.join('\n').toUtf8() + "\n").isEmpty())
            return nullptr;
        ISimulation *setup = NewSetup(prompts);
        QAction *start = ShownMenuAction("Start Run...");
        if (!setup || !start)
            return nullptr;
        start->trigger();
        return setup;
    }

    // The solver dies after writing; the run ends, the terminal shows how,
    // and the analysis reads what was written: its one log with the rows
    // the solver finished, and its one grid block.
    void ExpectRunDiesAndIsAnalysed(const SSolverRunFault &fault)
    {
        WriteSolverOutput(LogText(fault.halfLine));
        CScriptedPromptService prompts;
        ISimulation *setup = StartRun(prompts, QStringList{"fill:" + m_Dir.Path("written")} + fault.steps);
        ASSERT_NE(setup, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return !setup->HasProcess(); }));

        EXPECT_FALSE(ShownMenuAction("Stop Run")->isEnabled());
        ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith(fault.exit); })) << Terminal().toStdString();
        const QStringList lines = Terminal().split('\n');
        EXPECT_EQ(lines.first(), "step 1");
        if (fault.halfLine) {
            EXPECT_TRUE(lines.contains(SolverRunFaultHalfLine())) << Terminal().toStdString();
        }

        ISimulation *analysed = AnalyzeRun(prompts);
        ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
        ASSERT_NE(analysed, setup);
        EXPECT_EQ(analysed->GetItemList(CKelvoSimulation::BlockItemType).size(), 1);
        const QVector<CItem *> logs = analysed->GetItemList(CKelvoSimulation::LogItemType);
        ASSERT_EQ(logs.size(), 1);
        EXPECT_EQ(logs[0]->GetHistoryColumnNames(), (QStringList{"Iter", "Residual"}));
        EXPECT_EQ(logs[0]->GetHistoryRowCount(), 2);
        EXPECT_TRUE(logs[0]->IsHistoryColumnEnabled(1));
    }

    // "Stop Run", "Kill Run (without saving data)" of a solver that started
    // a helper: neither is left, and the terminal shows the kill.
    void ExpectKillEndsTheProcessTree()
    {
        CScriptedPromptService prompts;
        ISimulation *setup =
            StartRun(prompts, {"child:child.pid", "pid:solver.pid", "out:step 1\\n", "wait:" + m_Dir.Path("never")});
        ASSERT_NE(setup, nullptr);
        qint64 child = -1;
        qint64 solver = -1;
        ASSERT_TRUE(WaitUntil([&] {
            child = SolverProcessTree::ReadPid(m_Run + "/child.pid");
            solver = SolverProcessTree::ReadPid(m_Run + "/solver.pid");
            return child != -1 && solver != -1 && Terminal().contains("step 1");
        })) << Terminal().toStdString();

        QAction *stop = ShownMenuAction("Stop Run");
        ASSERT_TRUE(stop->isEnabled());
        prompts.Answer(0);
        stop->trigger();
        EXPECT_EQ(prompts.Prompts().last().options.value(0), "Kill Run (without saving data)");
        ASSERT_TRUE(WaitUntil([&] { return !setup->HasProcess(); }));
        EXPECT_FALSE(stop->isEnabled());
        EXPECT_TRUE(WaitUntil([&] { return SolverProcessTree::IsGone(solver); }));
        EXPECT_TRUE(WaitUntil([&] { return SolverProcessTree::IsGone(child); }));
        EXPECT_TRUE(Terminal().endsWith("Solver ended by signal 9 (Killed)")) << Terminal().toStdString();
        SolverProcessTree::EndLeftover(child);
        SolverProcessTree::EndLeftover(solver);
    }

    CTextTestDir m_Dir;
    QString m_Run;

private:
    bool TypeFoldersAndStart(Dialog &dialog)
    {
        for (const auto &field : {std::make_pair("m_pWorkingDirectoryE", m_Run),
                                  std::make_pair("m_pSolverPathE", StandinSolver::Script())}) {
            auto *edit = dialog.template findChild<QLineEdit *>(field.first);
            if (!edit)
                return false;
            edit->setText(field.second);
            emit edit->editingFinished();
        }
        auto *start = dialog.template findChild<QPushButton *>("m_pStartB");
        if (!start)
            return false;
        start->click();
        return dialog.result() == QDialog::Accepted;
    }

    QString m_WorkingFolder;
    typename Dialog::Opener m_PreviousOpener;
};
