#pragma once

#include "TTestUnstructuredModule.h"

#include <QStringList>

// A solver module for the tests whose run is the program given (the stand-in
// solver), started in the run directory; its instruction file is
// "test.ins". The run dialog answers as scripted; every solver step is
// recorded beside the module steps.
class CTestSolverModule : public TTestUnstructuredModule<CUnstructuredSolverModule>
{
public:
    static constexpr qint32 kSolverType = 54;
    static constexpr const char *kSolverName = "TestSolver";

    CTestSolverModule();

    QString GetInstructionFileName() const override { return QStringLiteral("test.ins"); }
    bool ExecRunDialog(qint64 simulationId) override;
    void ShowSolverDock(qint64 simulationId) override;
    void ImportStarCD(ISimulation *simulation) override;
    bool ExportInputFile(ISimulation *simulation, const QString &path) override;
    // Starts the program through the simulation's process, on the first
    // server the simulation's run settings name, else on this machine.
    bool StartRun(ISimulation *simulation) override;

    bool m_bRunDialogAccepted = true;
    QString m_RunDirectory;
    QString m_RunProgram;
    QStringList m_RunArguments;
};
