#pragma once

#include "CTestSimulation.h"

#include "core/modules/CUnstructuredModule.h"
#include "core/modules/CUnstructuredSolverModule.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>

// An unstructured module for the tests, over either module base, with test
// simulations of its own module type. Every module step is recorded as text
// ("ImportCgns 3", "CreateISOSurface 3 1 1"); the create steps and the CGNS
// import add a
// block item so that their edit brackets have something to record, and the
// analyse and reload steps answer and add times as scripted. Display files
// its simulations write are recorded too ("SaveDisplayFile 1").
template <typename Base>
class TTestUnstructuredModule : public Base
{
public:
    static constexpr qint32 kType = 52;
    static constexpr const char *kName = "TestUnstructured";

    explicit TTestUnstructuredModule(qint32 type = kType,
                                     const QString &name = QString::fromLatin1(kName))
        : Base(type, name)
    {
    }

    ISimulation *NewSimulationObject() override
    {
        m_pLastCreated = new CTestSimulation();
        m_pLastCreated->SetModuleType(this->GetType());
        m_pLastCreated->m_RefusedDisplayStates = m_RefusedDisplayStates;
        m_pLastCreated->m_pFileLog = &m_Calls;
        m_bLastCreatedDestroyed = false;
        m_pLastCreated->m_pDestroyed = &m_bLastCreatedDestroyed;
        return m_pLastCreated;
    }
    void SetSimulationMode(ISimulation *simulation, qint32 mode) override
    {
        static_cast<CTestSimulation *>(simulation)->m_nModuleMode = mode;
    }
    qint32 GetSimulationMode(const ISimulation *simulation) const override
    {
        return static_cast<const CTestSimulation *>(simulation)->m_nModuleMode;
    }
    void LoadVocabulary() override { m_Calls.append("LoadVocabulary"); }
    void CreateDataDocks() override { m_Calls.append("CreateDataDocks"); }
    void CreateCoordinateSurface(ISimulation *simulation, qint64 viewId,
                                 bool registerObject) override
    {
        CreateObject("CreateCoordinateSurface", simulation, viewId, registerObject);
    }
    void CreateISOSurface(ISimulation *simulation, qint64 viewId, bool registerObject) override
    {
        CreateObject("CreateISOSurface", simulation, viewId, registerObject);
    }
    void CreateExtremePoint(ISimulation *simulation, qint64 viewId,
                            bool registerObject) override
    {
        CreateObject("CreateExtremePoint", simulation, viewId, registerObject);
    }
    void CreateStreamline(ISimulation *simulation, qint64 viewId, bool registerObject) override
    {
        CreateObject("CreateStreamline", simulation, viewId, registerObject);
    }
    void ImportCgns(ISimulation *simulation) override
    {
        Record("ImportCgns", simulation);
        static_cast<CTestSimulation *>(simulation)->Add(TestModule::kBlockType);
    }
    bool AnalyzeSources(ISimulation *simulation) override
    {
        Record("AnalyzeSources", simulation);
        AddTimes(simulation);
        return m_bAnalyzeSourcesResult;
    }
    void RefreshSimulation(ISimulation *simulation) override
    {
        Record("RefreshSimulation", simulation);
        AddTimes(simulation);
    }
    void SelectSourceFiles(ISimulation *simulation) override
    {
        Record("SelectSourceFiles", simulation);
        AddTimes(simulation);
    }
    bool OpenCgnsInput(ISimulation *simulation) override
    {
        Record("OpenCgnsInput", simulation);
        return m_bOpenCgnsInputResult;
    }
    void CreateActions() override
    {
        m_Calls.append("CreateActions");
        Base::CreateActions();
    }
    void CreateMenus() override
    {
        m_Calls.append("CreateMenus");
        Base::CreateMenus();
    }
    void CreateToolBars() override
    {
        m_Calls.append("CreateToolBars");
        Base::CreateToolBars();
    }
    void FinishUi() override
    {
        m_Calls.append("FinishUi");
        Base::FinishUi();
    }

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
    void ImportStlGeometry(ISimulation *simulation, qint64 itemType, qint64 viewId) override
    {
        Record(QString("ImportStlGeometry %1").arg(itemType), simulation, viewId);
    }

private:
    void Record(const QString &step, const ISimulation *simulation, qint64 viewId = -2,
                int registerObject = -1)
    {
        const qint64 simulationId = simulation ? simulation->GetSimulationId() : -1;
        QString call = QString("%1 %2").arg(step).arg(simulationId);
        if (viewId != -2)
            call += QString(" %1").arg(viewId);
        if (registerObject != -1)
            call += QString(" %1").arg(registerObject);
        m_Calls.append(call);
    }
    void AddTimes(ISimulation *simulation)
    {
        for (int n = 0; n < m_nTimesToAdd; ++n) {
            const int next = simulation->GetTimeCount() + 1;
            simulation->AddTime(next, next);
        }
    }
    // Records the create step and adds a block for it.
    void CreateObject(const char *step, ISimulation *simulation, qint64 viewId,
                      bool registerObject)
    {
        Record(step, simulation, viewId, registerObject);
        static_cast<CTestSimulation *>(simulation)->Add(TestModule::kBlockType);
    }
};

using CTestUnstructuredModule = TTestUnstructuredModule<CUnstructuredModule>;
