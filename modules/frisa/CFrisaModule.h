#pragma once

#include "core/modules/CModuleInterface.h"

#include <QList>
#include <QObject>


class CFrisaSimulation;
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
    // Create: Body, Formation, Integrator: the new item opened, one undo
    // step; a new body holds the selected zones.
    void SlotCreateBody();
    void SlotCreateFormation();
    void SlotCreateIntegrator();
    // Create: Force Overlap: between the two selected faces, one undo step.
    void SlotCreateForceOverlap();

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
    void ConnectItemCreateActions();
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
};
