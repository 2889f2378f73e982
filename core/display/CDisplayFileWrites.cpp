/*
 * Remembers for each view what it last showed, so that an unchanged display is not written again.
 * A note pairs the simulation's display revision with the frame from CDisplayFile, and a view
 * counts as unchanged only when both match. Save passes that test to CDisplayFile as a callback,
 * then renews the note or marks it settled.
 */
#include "core/display/CDisplayFileWrites.h"

#include "core/simulation/CDisplayRevision.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"

QString CDisplayFileWrites::Save(ISimulation &simulation, qint64 viewId, const CDisplayFile::SHooks &hooks)
{
    const auto noted = m_Shown.constFind(viewId);
    CDisplayFile::Unchanged unchanged;
    bool found = false;
    if (noted != m_Shown.constEnd()) {
        const SShown shown = noted.value();
        // Captures the local flag and the simulation by reference, so the callback must not
        // outlive this call; the note is copied.
        unchanged = [&simulation, shown, &found](const QJsonObject &frame) {
            found = CDisplayRevision::Of(simulation) == shown.revision && frame == shown.frame;
            return found;
        };
        // The close's second write, as the window's close writes every
        // display file before it closes the simulations: the first settled it.
        QJsonObject frame;
        if (shown.settled && CDisplayFile::Frame(simulation, viewId, hooks, frame) && unchanged(frame))
            return simulation.GetDisplayFile();
    }
    const QString written = simulation.GetDisplayFile();
    const QString path = CDisplayFile::Save(simulation, viewId, hooks, unchanged);
    // The flag can be true only if a note existed, so the lookup adds no new entry.
    if (found) {
        // Found as noted, which it said: nothing more to say of it.
        m_Shown[viewId].settled = true;
    } else if (!path.isEmpty()) {
        NoteShown(simulation, viewId, hooks);
        const auto note = m_Shown.find(viewId);
        // NoteShown drops the note when the pane is gone, so it has to be looked up again.
        if (note != m_Shown.end())
            note->settled = path != written;
    }
    return path;
}

bool CDisplayFileWrites::SaveAs(const ISimulation &simulation, qint64 viewId, const QString &path,
                                const CDisplayFile::SHooks &hooks)
{
    if (!CDisplayFile::SaveAs(simulation, viewId, path, hooks))
        return false;
    // Noted only after a successful write; a failed one leaves the earlier note standing.
    NoteShown(simulation, viewId, hooks);
    return true;
}

void CDisplayFileWrites::NoteShown(const ISimulation &simulation, qint64 viewId, const CDisplayFile::SHooks &hooks)
{
    SShown shown;
    if (!CDisplayFile::Frame(simulation, viewId, hooks, shown.frame)) {
        // Without the view's pane nothing is known of what it shows.
        m_Shown.remove(viewId);
        return;
    }
    shown.revision = CDisplayRevision::Of(simulation);
    m_Shown.insert(viewId, shown);
}

void CDisplayFileWrites::NoteAnalysisShown(ISimulation &simulation)
{
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(simulation.GetSimulationId())) {
        // The id -1 stands for no single view, so it is passed over.
        if (viewId != -1)
            simulation.NoteDisplayShown(viewId);
    }
}
