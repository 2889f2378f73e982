#pragma once

#include "support/remote/CSolverRunFaultsFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/remote/StandinSolver.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

// An unstructured solver's runs that fail: the user types the run folder
// and the stand-in solver into Dialog, the module's run dialog, and presses
// Start; the solver takes its steps from "standin.steps" there. A module's
// test makes the set-up, writes the echo file, results and LogText, and
// analyses the folder.
template <class Dialog> class TUnstructuredRunFaultsFixture : public CSolverRunFaultsFixture
{
protected:
    void SetUp() override
    {
        CSolverRunFaultsFixture::SetUp();
        m_PreviousOpener = Dialog::SetOpener([this](Dialog &dialog) { return TypeFoldersAndStart(dialog); });
    }
    void TearDown() override
    {
        Dialog::SetOpener(m_PreviousOpener);
        CSolverRunFaultsFixture::TearDown();
    }

    // A new simulation of the module, ready to run; null on failure.
    virtual ISimulation *NewSetup(CScriptedPromptService &prompts) = 0;

    // The solver's log: two rows done, a third cut short when it dies
    // inside a line.
    static QByteArray LogText(bool halfLine)
    {
        return QByteArray("# -----  ------------\n# Iter   Residual\n# -----  ------------\n"
                          "      1  0.5\n      2  0.25\n") +
               (halfLine ? "      3" : "");
    }

    ISimulation *StartRun(CScriptedPromptService &prompts, const QStringList &steps) override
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

    // The one grid block, and the log with the two rows the solver finished.
    void ExpectWhatWasWritten(const ISimulation &analysed) override
    {
        EXPECT_EQ(analysed.GetItemList(CKelvoSimulation::BlockItemType).size(), 1);
        const QVector<CItem *> logs = analysed.GetItemList(CKelvoSimulation::LogItemType);
        ASSERT_EQ(logs.size(), 1);
        EXPECT_EQ(logs[0]->GetHistoryColumnNames(), (QStringList{"Iter", "Residual"}));
        EXPECT_EQ(logs[0]->GetHistoryRowCount(), 2);
        EXPECT_TRUE(logs[0]->IsHistoryColumnEnabled(1));
    }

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

    typename Dialog::Opener m_PreviousOpener;
};
