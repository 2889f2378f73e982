#pragma once

#include "support/gui/CModuleWindowFixture.h"

#include "support/io/CTextTestDir.h"
#include "support/remote/SolverRunFaults.h"

#include <QString>
#include <QStringList>

class CScriptedPromptService;

// A solver module's runs that fail, in the real window: the stand-in solver
// runs in the folder "run", writes what the module's test gives it and
// dies, or is killed through "Stop Run". A module's test says how a run of
// it starts, what its solver writes and how the run folder is analysed.
class CSolverRunFaultsFixture : public CModuleWindowFixture
{
protected:
    void SetUp() override;

    // A new set-up of the module started with the stand-in solver taking the
    // steps; null on failure.
    virtual ISimulation *StartRun(CScriptedPromptService &prompts, const QStringList &steps) = 0;
    // Writes into the folder "written" what the solver leaves in its run
    // folder; its log's last row is cut short when it dies inside a line.
    virtual void WriteSolverOutput(bool halfLine) = 0;
    // The run folder analysed as a user does; the simulation made, or null.
    virtual ISimulation *AnalyzeRun(CScriptedPromptService &prompts) = 0;
    // The analysed simulation holds what the solver wrote: its log with
    // only the rows the solver finished.
    virtual void ExpectWhatWasWritten(const ISimulation &analysed) = 0;

    // The solver dies after writing; the run ends, the terminal shows how,
    // and the analysis reads what was written.
    void ExpectRunDiesAndIsAnalysed(const SSolverRunFault &fault);
    // "Stop Run", "Kill Run (without saving data)" of a solver that started
    // a helper: neither is left, and the terminal shows the kill.
    void ExpectKillEndsTheProcessTree();
    // The running set-up's tab closed, "Close" in the box that asks about
    // its display file: neither the solver nor its helper is left.
    void ExpectClosingEndsTheProcessTree();

    QString Terminal() const;

    CTextTestDir m_Dir;
    QString m_Run;

private:
    struct SProcessTree {
        ISimulation *setup = nullptr;
        qint64 solver = -1;
        qint64 child = -1;
    };
    // A run whose solver starts a helper, once both have written their ids
    // and the solver its first line.
    void StartProcessTree(CScriptedPromptService &prompts, SProcessTree &tree);
    void ExpectProcessTreeGone(const SProcessTree &tree);

};
