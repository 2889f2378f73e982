// The display state records and display files of the Frisa simulation.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/display/CDisplayFile.h"
#include "modules/frisa/model/simulation/CFrisaDisplayState.h"
#include "selection/display/CViewDisplayJson.h"

namespace
{
CDisplayFile::SHooks Hooks(CFrisaSimulation &simulation, qint64 viewId)
{
    CDisplayFile::SHooks hooks;
    // Display files come back in through ApplyDisplayJson, so a file and a JSON object passed
    // directly are handled alike. The simulation is captured by reference, so the hooks must not
    // outlive it.
    hooks.apply = [&simulation, viewId](const QJsonObject &display, double version) {
        return simulation.ApplyDisplayJson(display, viewId, version);
    };
    return hooks;
}
} // namespace

QByteArray CFrisaSimulation::SaveDisplayState(qint64 viewId) const
{
    return CFrisaDisplayState::Save(*this, viewId);
}

bool CFrisaSimulation::RestoreDisplayState(const QByteArray &state, qint64 viewId, double time)
{
    return CFrisaDisplayState::Apply(*this, state, viewId, time);
}

QJsonObject CFrisaSimulation::ExportDisplayJson(qint64 viewId) const
{
    // Export takes its masks and ApplyDisplayJson its kinds from CFrisaDisplayState, so a kind
    // added there has to be considered for both directions.
    return CViewDisplayJson::Export(*this, viewId, CFrisaDisplayState::Masks());
}

bool CFrisaSimulation::ApplyDisplayJson(const QJsonObject &display, qint64 viewId, double version)
{
    return CViewDisplayJson::ApplySelectables(*this, display, viewId, version,
                                              CFrisaDisplayState::Kinds(*this, viewId));
}

bool CFrisaSimulation::SaveDisplayFile(qint64 viewId)
{
    // A nonzero batch flag stops this save before m_DisplayWrites is touched. SaveDisplayFileAs
    // has no such test and writes to the path it is given.
    if (m_nBatchFlag != 0)
        return false;
    return !m_DisplayWrites.Save(*this, viewId, Hooks(*this, viewId)).isEmpty();
}

void CFrisaSimulation::NoteDisplayShown(qint64 viewId)
{
    // Uses the same m_DisplayWrites member as the two save methods, so what is noted here and what
    // they write go through one object.
    m_DisplayWrites.NoteShown(*this, viewId, Hooks(*this, viewId));
}

bool CFrisaSimulation::WritesDisplayFile() const
{
    return m_nBatchFlag == 0 && CDisplayFile::Writes(*this);
}

bool CFrisaSimulation::SaveDisplayFileAs(qint64 viewId, const QString &path)
{
    return m_DisplayWrites.SaveAs(*this, viewId, path, Hooks(*this, viewId));
}

bool CFrisaSimulation::LoadDisplayFile(const QString &path, qint64 viewId)
{
    return CDisplayFile::Load(*this, path, viewId, Hooks(*this, viewId));
}

bool CFrisaSimulation::ChooseDisplayFile(qint64 viewId)
{
    return CDisplayFile::Choose(*this, viewId, Hooks(*this, viewId));
}
