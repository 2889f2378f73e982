/*
 * Declares the overrides by which the general unstructured-solver module becomes the Tarno one.
 * Commands on a simulation receive it, or its id, as an argument, so the module holds no current
 * simulation. What differs from call to call therefore lives in the simulation, and the module's
 * one data member is a dock.
 */
#pragma once

#include "core/modules/CUnstructuredSolverModule.h"

class CTarnoSolverDataDock;

// The module of the Tarno heat-conduction and ablation solver ("Tarno",
// type 3): the bases' unstructured and run commands over Tarno simulations.
// A set-up simulation (mode 0) offers no coordinate surfaces.
class CTarnoModule : public CUnstructuredSolverModule
{
    Q_OBJECT

public:
    static constexpr qint32 kType = 3;

    CTarnoModule();
    // Returns a new module on each call and keeps no pointer to it, so its lifetime is in the
    // caller's hands.
    static IModuleInterface *Create();

    ISimulation *NewSimulationObject() override;
    void SetSimulationMode(ISimulation *simulation, qint32 mode) override;
    // Null or a simulation of another type reads as NewSimulationMode(), while SetSimulationMode
    // ignores it.
    qint32 GetSimulationMode(const ISimulation *simulation) const override;
    void LoadVocabulary() override;
    void CreateDataDocks() override;
    void CreateExtremePoint(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void CreateCoordinateSurface(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void CreateISOSurface(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void CreateStreamline(ISimulation *simulation, qint64 viewId, bool interactive) override;
    void ImportCgns(ISimulation *simulation) override;
    bool AnalyzeSources(ISimulation *simulation) override;
    void RefreshSimulation(ISimulation *simulation) override;
    void SelectSourceFiles(ISimulation *simulation) override;
    bool OpenCgnsInput(ISimulation *simulation) override;
    void AdjustActionsForSimulation(ISimulation *simulation) override;

    QString GetInstructionFileName() const override { return QStringLiteral("tarno.ins"); }
    bool ExecRunDialog(qint64 simulationId) override;
    void ShowSolverDock(qint64 simulationId) override;
    void ImportStarCD(ISimulation *simulation) override;
    bool ExportInputFile(ISimulation *simulation, const QString &path) override;
    bool RefusesInputFile(const ISimulation *simulation) const override;
    bool StartRun(ISimulation *simulation) override;

private:
    // Null until CreateDataDocks has run; until then ShowSolverDock does nothing.
    CTarnoSolverDataDock *m_pSolverDock = nullptr;
};
