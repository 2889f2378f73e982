#pragma once

#include "core/modules/CModuleInterface.h"

#include <QList>
#include <QObject>
#include <QProcess>


class CFrisaSimulation;
struct DMatrix4x4;
class CDockWidget;
class CSolverDataDock;
class QToolButton;

// The module of the Frisa chimera solver ("Frisa", type 0): the set-up of
// zones, bodies, phantoms and the other chimera items with the solver
// settings, and the analysis of a run. It contributes the "Create", "Tools"
// and "Simulation" menus, the "Create Toolbar" and "Run Toolbar", 20 item
// categories (bit 2^p at position p) and the module's data docks.
class CFrisaModule : public QObject, public CModuleInterface
{
    Q_OBJECT

public:
    static constexpr qint32 kType = 0;

    CFrisaModule();
    static IModuleInterface *Create();

    void CreateUi() override;
    void UpdateUi(qint64 simulationId) override;

    bool CanCreateSimulation() const override { return true; }
    // A new set-up simulation in the active view.
    qint64 CreateSimulation() override;

    void UpdateActions(qint64 viewId, qint64 simulationId) override;
    void FillContextMenu(QMenu *menu, qint64 simulationId) override;
    QList<QAction *> GetCategoryActionsFor(qint64 simulationId) const override;
    QVector<qint64> GetItemTypes(qint64 simulationId) const override;
    QString GetItemTypeName(qint64 itemType) const override;

    // The simulation with the id when it is one of this module's, else null.
    CFrisaSimulation *FindOwnSimulation(qint64 simulationId) const;
    // The solver dock among the module's widgets; null before CreateUi and
    // while no maker for it is installed.
    CSolverDataDock *GetSolverDock() const { return m_pSolverDock; }

public slots:
    // Create: Envelope: an envelope over each selected zone, one undo step.
    void SlotCreateEnvelope();
    // Create: Boundary Condition: BCs of the sending action's type on the
    // selected faces and zones, one undo step.
    void SlotCreateBC();
    // Import: Plot3D...: the chosen grid blocks become zones, one undo step.
    void SlotImportPlot3D();
    // Export: Input File...: the input file of the active simulation at the
    // path chosen in a save dialog, whole or split by the preference.
    void SlotExportInputFile();
    // The Create commands of the active view, each one undo step; a new
    // phantom, body, formation or integrator is opened in its dock, a new
    // vertex is not. Modify opens the selection in the docks.
    void SlotCreateSurface();
    void SlotCreateCoordinateSurface();
    void SlotCreateISOSurface();
    void SlotCreateStreamline();
    void SlotCreateVertex();
    void SlotCreateExtremePoint();
    void SlotCreateBody();
    void SlotCreateFormation();
    void SlotCreateIntegrator();
    void SlotCreateForceOverlap();
    void SlotCreatePhantom();
    void SlotModify();
    // Tools: Unify item data; Import: Simulation..., Global.log... and
    // Analyze Display...; Export: Plot3D... (the selected zones, else all)
    // and Simulation... (a grid file of every zone and a simulation file
    // naming it), each on the active simulation (CFrisaModuleCommands.cpp).
    void SlotUnifyData();
    // Binds the suggested force overlaps' dock to the active view and shows it.
    void SlotPossibleForceOverlap();
    void SlotImportSimulation();
    void SlotImportGlobalLog();
    void SlotImportAnalyzeDisp();
    void SlotExportPlot3D();
    void SlotExportSimulation();

    // Runs, simulation files, the preferences page and the batch operation
    // (CFrisaModuleRun.cpp, CFrisaModuleFiles.cpp, CFrisaModuleBatch.cpp).
    // Simulation: the solver dock, and the run of the active simulation
    // started, stopped and steered through its instruction file.
    void SlotSolver();
    void SlotStartRun();
    void SlotStopRun();
    void SlotInstructRun();
    void SlotInstructRun(const QStringList &lines);
    void SlotSimulationProcessStateChanged(qint64 simulationId, QProcess::ProcessState state);
    // Tools: Create Sweep Simulations...: the sweep dialog for the active
    // simulation; another module's or an analysed one is refused.
    void SlotSweepSimulation();

public:
    // Only set-up simulations are saved.
    bool CanSave(qint64 simulationId) const override;
    bool CanSaveAs(qint64 simulationId) const override { return CanSave(simulationId); }
    bool SaveSimulation(const QString &path, qint64 simulationId) override;
    bool CanOpen() const override { return true; }
    qint64 OpenSimulation(const QString &path, qint64 viewId) override;
    // Batch flag 1 skips the display state; the group is the simulation's
    // operating-system group.
    qint64 OpenSimulationFile(const QString &path, qint64 viewId, qint64 batchFlag, const QString &group);
    qint64 RestoreSimulation(const QByteArray &restartData, qint64 viewId) override;
    // A set-up simulation never saved has no file to reopen; results are
    // analysed again from their folder.
    QString RestoreRefusal(const QByteArray &restartData) const override;
    bool CanAnalyze() const override { return true; }
    // An empty directory is asked for.
    qint64 AnalyzeResults(const QString &directory, qint64 viewId) override;
    bool CanReload(qint64 simulationId) const override;
    bool Reload(qint64 simulationId) override;
    // Merges the items of another Frisa file as one undo step, the zones
    // it adds moved by the transform; a failure leaves the simulation as
    // it was and says so.
    void ImportSimulationItems(qint64 simulationId, const QString &path, bool withDisplay, const DMatrix4x4 &transform);
    bool HasPreferencesPage() const override { return true; }
    QWidget *CreatePreferencesPage(CDataPack &preferences) override;
    void ApplyPreferencesPage(CDataPack &preferences, QWidget *page) override;
    int RunBatch(QApplication *application, int argc, char **argv) override;

private:
    void ConnectRunActions();
    void ConnectCommandActions();
    // The batch operations that need no window of their own.
    int RunBatchOperation(int code, const QStringList &arguments);

private:
    // Category positions of the module; the bit of position p is 2^p.
    enum Category_e
    {
        Surfaces,
        CoordinateSurfaces,
        IsoSurfaces,
        Envelopes,
        BoundaryConditions,
        Phantoms,
        Faces,
        Zones,
        Bodies,
        Formations,
        ForceOverlap,
        Integrators,
        Vertex,
        ExtremePoint,
        Warnings,
        Errors,
        Interpolation,
        PolygonOverlap,
        LogFiles,
        Streamline,
        CategoryCount
    };
    // Create actions by role, in creation order.
    enum Create_e
    {
        CreateSurface,
        CreateCoordinateSurface,
        CreateIsoSurface,
        CreateStreamlines,
        CreateVertex,
        CreateExtremePoint,
        CreateEnvelope,
        CreateBody,
        CreateFormation,
        CreateIntegrator,
        CreateForceOverlap,
        CreateCount
    };
    enum Tool_e
    {
        ToolModify,
        ToolPossibleForceOverlap,
        ToolUnify,
        ToolInterpolation,
        ToolSweep,
        ToolCount
    };
    enum Run_e
    {
        RunSolver,
        RunStart,
        RunStop,
        RunInstructions,
        RunCount
    };

    void CreateActions();
    void ConnectCreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateCategories();
    void CreateDocks();
    // The create actions in the order of the Create menu and toolbar.
    QList<QAction *> CreateActionsInMenuOrder() const;
    QToolButton *MakePopupButton(const QString &toolTip, const QString &statusTip, const QString &icon,
                                 const QList<QAction *> &actions);

    QAction *m_CategoryActions[CategoryCount] = {};
    QAction *m_CreateActions[CreateCount] = {};
    QList<QAction *> m_PhantomActions;
    QList<QAction *> m_BCActions;
    QAction *m_ToolActions[ToolCount] = {};
    QAction *m_RunActions[RunCount] = {};
    QList<QAction *> m_FileImportActions;
    QList<QAction *> m_FileExportActions;
    QToolButton *m_pBCButton = nullptr;
    QToolButton *m_pPhantomButton = nullptr;
    // The toolbar entries that show the two buttons.
    QAction *m_pBCButtonAction = nullptr;
    QAction *m_pPhantomButtonAction = nullptr;
    QMenu *m_pBCMenu = nullptr;
    CSolverDataDock *m_pSolverDock = nullptr;
    CDockWidget *m_pPossibleForceOverlapDock = nullptr;
};
