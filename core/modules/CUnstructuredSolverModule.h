#pragma once

#include "core/modules/CUnstructuredModule.h"

#include <QProcess>
#include <QStringList>

// An unstructured module that runs an external solver: the solver dock, the
// run dialog and start, stopping a run (killed at once, or asked to save
// its data and finish through the instruction file in its run directory,
// on this machine or on a remote server), the STAR-CD import, the export of
// the solver's input file and the log-file category.
class CUnstructuredSolverModule : public CUnstructuredModule
{
    Q_OBJECT

public:
    CUnstructuredSolverModule(qint32 type, const QString &name);

    void UpdateActions(qint64 viewId, qint64 simulationId) override;
    QVector<qint64> GetItemTypes(qint64 simulationId) const override;
    QList<QAction *> GetCategoryActionsFor(qint64 simulationId) const override;
    QString GetItemTypeName(qint64 itemType) const override;
    QAction *GetLogFilesAction() const override { return m_pLogFilesAction; }

    // The instruction file's name inside the run directory.
    virtual QString GetInstructionFileName() const = 0;
    // Shows the run dialog; true when accepted.
    virtual bool ExecRunDialog(qint64 simulationId) = 0;
    virtual void ShowSolverDock(qint64 simulationId) = 0;
    virtual void ImportStarCD(ISimulation *simulation) = 0;
    virtual bool ExportInputFile(ISimulation *simulation, const QString &path) = 0;
    // Whether the simulation's input file is refused, its reason shown; the
    // export asks for no file name then.
    virtual bool RefusesInputFile(const ISimulation *simulation) const;
    // Starts the simulation's solver process; success.
    virtual bool StartRun(ISimulation *simulation) = 0;
    virtual qint64 GetLogFileCategory() const { return 32; }
    virtual qint64 GetLogItemType() const { return 1; }

public slots:
    void SlotSolver();
    void SlotStartRun();
    void SlotStopRun();
    // Writes the lines, each ended by a line feed, as the instruction file
    // of the active simulation's running solver.
    void SlotInstructRun(const QStringList &lines);
    void SlotImportStarCD();
    void SlotExportInputFile();
    void SlotSimulationProcessStateChanged(qint64 nSimulationId, QProcess::ProcessState eState);

protected:
    void CreateActions() override;
    void CreateMenus() override;
    void CreateToolBars() override;
    void FinishUi() override;

private:
    // The own active simulation when it has a running solver, else null.
    ISimulation *GetActiveRunningSimulation() const;
    void ShowRunState(bool running);
    void WriteLocalInstructionFile(const QString &path, const QByteArray &content);
    void WriteRemoteInstructionFile(qint64 serverId, const QString &path,
                                    const QByteArray &content);

    QAction *m_pSolverAction = nullptr;
    QAction *m_pStartRunAction = nullptr;
    QAction *m_pStopRunAction = nullptr;
    QAction *m_pLogFilesAction = nullptr;
    QAction *m_pImportStarCDAction = nullptr;
    QAction *m_pExportInputFileAction = nullptr;
};
