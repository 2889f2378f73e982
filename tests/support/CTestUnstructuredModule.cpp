/*
 * Scripts the steps of a module for tests: results and the number of added times come from public
 * members, and what was called ends up in m_Calls. The create steps all go through CreateObject,
 * and every text with a simulation id is built by Record. Simulations handed in must be
 * CTestSimulation objects, because the casts here are unchecked.
 */
#include "CTestUnstructuredModule.h"

#include "CTestSimulation.h"

CTestUnstructuredModule::CTestUnstructuredModule(qint32 type, const QString &name)
    : CUnstructuredModule(type, name)
{
}

ISimulation *CTestUnstructuredModule::NewSimulationObject()
{
    m_pLastCreated = new CTestSimulation();
    m_pLastCreated->SetModuleType(GetType());
    m_pLastCreated->m_RefusedDisplayStates = m_RefusedDisplayStates;
    // The simulation gets pointers to this module's log and flag, so the module has to outlive it.
    m_pLastCreated->m_pFileLog = &m_Calls;
    // One flag serves every simulation made, so it is cleared for the new one. Nothing here resets
    // m_pLastCreated when that simulation goes, so look at the flag before following the pointer.
    m_bLastCreatedDestroyed = false;
    m_pLastCreated->m_pDestroyed = &m_bLastCreatedDestroyed;
    return m_pLastCreated;
}

void CTestUnstructuredModule::SetSimulationMode(ISimulation *simulation, qint32 mode)
{
    static_cast<CTestSimulation *>(simulation)->m_nModuleMode = mode;
}

qint32 CTestUnstructuredModule::GetSimulationMode(const ISimulation *simulation) const
{
    return static_cast<const CTestSimulation *>(simulation)->m_nModuleMode;
}

// The defaults -2 and -1 mean "not given" and leave their part out; a view id of -1 is still
// written. Simulation 3, view 1 and true give "CreateISOSurface 3 1 1", while an import gives
// "ImportCgns 3". A null simulation is written as -1.
void CTestUnstructuredModule::Record(const QString &step, const ISimulation *simulation,
                                     qint64 viewId, int registerObject)
{
    QString call = QString("%1 %2").arg(step).arg(simulation ? simulation->GetSimulationId() : -1);
    if (viewId != -2)
        call += QString(" %1").arg(viewId);
    if (registerObject != -1)
        call += QString(" %1").arg(registerObject);
    m_Calls.append(call);
}

// Values carry on from the times already there: with three present, the next is 4.0 with number 4.
// A count of 0 adds none.
void CTestUnstructuredModule::AddTimes(ISimulation *simulation)
{
    for (int n = 0; n < m_nTimesToAdd; ++n)
        simulation->AddTime(simulation->GetTimeCount() + 1.0, simulation->GetTimeCount() + 1);
}

void CTestUnstructuredModule::CreateCoordinateSurface(ISimulation *simulation, qint64 viewId,
                                   bool registerObject)
{
    CreateObject("CreateCoordinateSurface", simulation, viewId, registerObject);
}

void CTestUnstructuredModule::CreateISOSurface(ISimulation *simulation, qint64 viewId,
                                   bool registerObject)
{
    CreateObject("CreateISOSurface", simulation, viewId, registerObject);
}

void CTestUnstructuredModule::CreateExtremePoint(ISimulation *simulation, qint64 viewId,
                                   bool registerObject)
{
    CreateObject("CreateExtremePoint", simulation, viewId, registerObject);
}

void CTestUnstructuredModule::CreateStreamline(ISimulation *simulation, qint64 viewId,
                                   bool registerObject)
{
    CreateObject("CreateStreamline", simulation, viewId, registerObject);
}

void CTestUnstructuredModule::CreateObject(const char *step, ISimulation *simulation,
                                           qint64 viewId, bool registerObject)
{
    // The flag arrives as 0 or 1, never -1, so it is part of every create text.
    Record(step, simulation, viewId, registerObject);
    static_cast<CTestSimulation *>(simulation)->Add(TestModule::kBlockType);
}

void CTestUnstructuredModule::ImportCgns(ISimulation *simulation)
{
    Record("ImportCgns", simulation);
    static_cast<CTestSimulation *>(simulation)->Add(TestModule::kBlockType);
}

bool CTestUnstructuredModule::AnalyzeSources(ISimulation *simulation)
{
    Record("AnalyzeSources", simulation);
    // Times are added even when the scripted answer is false.
    AddTimes(simulation);
    return m_bAnalyzeSourcesResult;
}

void CTestUnstructuredModule::RefreshSimulation(ISimulation *simulation)
{
    Record("RefreshSimulation", simulation);
    AddTimes(simulation);
}

void CTestUnstructuredModule::SelectSourceFiles(ISimulation *simulation)
{
    Record("SelectSourceFiles", simulation);
    AddTimes(simulation);
}

bool CTestUnstructuredModule::OpenCgnsInput(ISimulation *simulation)
{
    Record("OpenCgnsInput", simulation);
    return m_bOpenCgnsInputResult;
}

void CTestUnstructuredModule::ImportStlGeometry(ISimulation *simulation, qint64 itemType,
                                                qint64 viewId)
{
    // The item type belongs to the step text and so precedes the simulation id: type 7, simulation
    // 3 and view 1 give "ImportStlGeometry 7 3 1".
    Record(QString("ImportStlGeometry %1").arg(itemType), simulation, viewId);
}
