#pragma once

#include "core/modules/CUnstructuredSolverModule.h"

class CKelvoSimulation;
class CKelvoSolverDataDock;

// The module of the Kelvo unstructured flow solver ("Kelvo", type 2): the
// bases' unstructured commands and run commands over Kelvo simulations,
// with the Kelvo vocabulary, the four Kelvo docks and a ninth item
// category, Structural Points (bit 256), shown for simulations that hold
// structural-points items.
class CKelvoModule : public CUnstructuredSolverModule
{
    Q_OBJECT

public:
    static constexpr qint32 kType = 2;
    static constexpr qint64 kStructuralPointsCategory = 256;

    CKelvoModule();
    static IModuleInterface *Create();

    QVector<qint64> GetItemTypes(qint64 simulationId) const override;
    QList<QAction *> GetCategoryActionsFor(qint64 simulationId) const override;
    // Whether the simulation is one of this module's and holds
    // structural-points items.
    bool HasStructuralPoints(qint64 simulationId) const;

    ISimulation *NewSimulationObject() override;
    void SetSimulationMode(ISimulation *simulation, qint32 mode) override;
    qint32 GetSimulationMode(const ISimulation *simulation) const override;
    // The help text, then the component table.
    void LoadVocabulary() override;
    void CreateDataDocks() override;
    void CreateCoordinateSurface(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void CreateISOSurface(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void CreateExtremePoint(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void CreateStreamline(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void ImportCgns(ISimulation *simulation) override;
    bool AnalyzeSources(ISimulation *simulation) override;
    void RefreshSimulation(ISimulation *simulation) override;
    void SelectSourceFiles(ISimulation *simulation) override;
    bool OpenCgnsInput(ISimulation *simulation) override;

    QString GetInstructionFileName() const override { return QStringLiteral("kelvo.ins"); }
    bool ExecRunDialog(qint64 simulationId) override;
    // Shows the solver dock, which then binds to the simulation.
    void ShowSolverDock(qint64 simulationId) override;
    void ImportStarCD(ISimulation *simulation) override;
    bool ExportInputFile(ISimulation *simulation, const QString &path) override;
    bool RefusesInputFile(const ISimulation *simulation) const override;
    bool StartRun(ISimulation *simulation) override;

    CKelvoSolverDataDock *GetSolverDock() const { return m_pSolverDock; }
    QAction *GetStructuralPointsAction() const { return m_pStructuralPointsAction; }

protected:
    // The bases' steps, then the Structural Points category.
    void FinishUi() override;

private:
    void AddStructuralPointsCategory();

    QAction *m_pStructuralPointsAction = nullptr;
    CKelvoSolverDataDock *m_pSolverDock = nullptr;
};
