#include "core/display/CDisplayFileWrites.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"

QString CDisplayFileWrites::Save(ISimulation &simulation, qint64 viewId, const CDisplayFile::SHooks &hooks)
{
    const QString path = CDisplayFile::Save(simulation, viewId, hooks, m_Shown.value(viewId));
    if (!path.isEmpty())
        NoteShown(simulation, viewId, hooks);
    return path;
}

bool CDisplayFileWrites::SaveAs(const ISimulation &simulation, qint64 viewId, const QString &path,
                                const CDisplayFile::SHooks &hooks)
{
    if (!CDisplayFile::SaveAs(simulation, viewId, path, hooks))
        return false;
    NoteShown(simulation, viewId, hooks);
    return true;
}

void CDisplayFileWrites::NoteShown(const ISimulation &simulation, qint64 viewId, const CDisplayFile::SHooks &hooks)
{
    m_Shown.insert(viewId, CDisplayFile::Shown(simulation, viewId, hooks));
}

void CDisplayFileWrites::NoteAnalysisShown(ISimulation &simulation)
{
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(simulation.GetSimulationId())) {
        if (viewId != -1)
            simulation.NoteDisplayShown(viewId);
    }
}
