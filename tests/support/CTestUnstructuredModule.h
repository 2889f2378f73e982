#pragma once

#include "core/CUnstructuredModule.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>

class CTestSimulation;

// An unstructured module for the tests over test simulations of its own
// module type. Every module step is recorded as text ("ImportCgns 3",
// "CreateISOSurface 3 1 1"); the create steps and the CGNS import add a
// block item so that their edit brackets have something to record, and the
// analyse and reload steps answer and add times as scripted. Display files
// its simulations write are recorded too ("SaveDisplayFile 1").
class CTestUnstructuredModule : public CUnstructuredModule
{
    Q_OBJECT

public:
    static constexpr qint32 kType = 52;
    static constexpr const char *kName = "TestUnstructured";

    explicit CTestUnstructuredModule(qint32 type = kType,
                                     const QString &name = QString::fromLatin1(kName));

    ISimulation *NewSimulationObject() override;
    void SetSimulationMode(ISimulation *simulation, qint32 mode) override;
    qint32 GetSimulationMode(const ISimulation *simulation) const override;
    void LoadVocabulary() override { m_Calls.append("LoadVocabulary"); }
    void CreateDataDocks() override { m_Calls.append("CreateDataDocks"); }
    void CreateCoordinateSurface(ISimulation *simulation, qint64 viewId,
                                 bool registerObject) override;
    void CreateISOSurface(ISimulation *simulation, qint64 viewId, bool registerObject) override;
    void CreateExtremePoint(ISimulation *simulation, qint64 viewId,
                            bool registerObject) override;
    void CreateStreamline(ISimulation *simulation, qint64 viewId, bool registerObject) override;
    void ImportCgns(ISimulation *simulation) override;
    bool AnalyzeSources(ISimulation *simulation) override;
    void RefreshSimulation(ISimulation *simulation) override;
    void SelectSourceFiles(ISimulation *simulation) override;
    bool OpenCgnsInput(ISimulation *simulation) override;
    void CreateActions() override { m_Calls.append("CreateActions"); }
    void CreateMenus() override { m_Calls.append("CreateMenus"); }
    void CreateToolBars() override { m_Calls.append("CreateToolBars"); }
    void FinishUi() override { m_Calls.append("FinishUi"); }

    // The simulation the last NewSimulationObject made.
    CTestSimulation *m_pLastCreated = nullptr;
    QStringList m_Calls;
    bool m_bOpenCgnsInputResult = true;
    bool m_bAnalyzeSourcesResult = true;
    // Times the analyse, refresh and select steps add to the simulation.
    int m_nTimesToAdd = 0;
    // Display states the simulations it makes refuse to restore.
    QSet<QByteArray> m_RefusedDisplayStates;
    // Set when the simulation made last is destroyed.
    bool m_bLastCreatedDestroyed = false;

protected:
    void ImportStlGeometry(ISimulation *simulation, qint64 itemType, qint64 viewId) override;

private:
    void Record(const QString &step, const ISimulation *simulation, qint64 viewId = -2,
                int registerObject = -1);
    void AddTimes(ISimulation *simulation);
    // Records the create step and adds a block for it.
    void CreateObject(const char *step, ISimulation *simulation, qint64 viewId,
                      bool registerObject);
};
