#pragma once

#include "core/modules/CUnstructuredModule.h"

// The module of unstructured CGNS simulations ("CGNS Unstructured", type
// 8): the unstructured commands with the Kelvo vocabulary, block and
// boundary docks and import steps, and a Convergence History category (bit
// 32) for simulations that have histories. Its simulations come only from
// the CGNS module's analysis.
class CCgnsUnstructModule : public CUnstructuredModule
{
    Q_OBJECT

public:
    static constexpr qint32 kType = 8;
    static constexpr qint64 kConvergenceCategory = 32;

    CCgnsUnstructModule();
    static IModuleInterface *Create();

    bool CanCreateSimulation() const override { return false; }
    bool CanSave(qint64) const override { return false; }
    bool CanSaveAs(qint64) const override { return false; }
    bool CanOpen() const override { return false; }
    bool CanAnalyze() const override { return false; }
    QVector<qint64> GetItemTypes(qint64 simulationId) const override;
    QList<QAction *> GetCategoryActionsFor(qint64 simulationId) const override;
    bool HasConvergenceHistories(qint64 simulationId) const;
    QAction *GetConvergenceHistoryAction() const { return m_pConvergenceAction; }

    ISimulation *NewSimulationObject() override;
    void SetSimulationMode(ISimulation *simulation, qint32 mode) override;
    qint32 GetSimulationMode(const ISimulation *simulation) const override;
    void LoadVocabulary() override;
    void CreateDataDocks() override;
    void CreateCoordinateSurface(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void CreateISOSurface(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void CreateExtremePoint(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void CreateStreamline(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void ImportCgns(ISimulation *simulation) override;
    bool AnalyzeSources(ISimulation *simulation) override;
    // The Kelvo refresh, then the histories of the folder again and each
    // seeded streamline traced anew.
    void RefreshSimulation(ISimulation *simulation) override;
    void SelectSourceFiles(ISimulation *simulation) override;
    // The Kelvo CGNS input without the echo case.
    bool OpenCgnsInput(ISimulation *simulation) override;

protected:
    void FinishUi() override;

private:
    QAction *m_pConvergenceAction = nullptr;
};
