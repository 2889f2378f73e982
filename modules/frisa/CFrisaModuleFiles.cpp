// The Frisa module's simulation files: save, open, restart records, the
// analysis of a run directory, reloading its results, and merging the
// items of another file.
#include "modules/frisa/CFrisaModule.h"

#include "core/display/CDisplayFileWrites.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/RestartDataHead.h"
#include "core/modules/ReloadSimulationResults.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationFile.h"
#include "core/simulation/CSimulationFileCommands.h"
#include "core/simulation/CSimulationLoad.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/DistinctSimulationName.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "foundation/geometry/STransformMatrix.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/simulation/FrisaSimulationMaker.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QDir>
#include <QFileInfo>

namespace
{
const char *const kOpenTitle = "Open Simulation";
const char *const kImportTitle = "Import Simulation Items";
const char *const kNotFrisaText = "The selected file is not a valid Frisa simulation";
// Written after a successful analysis and read as the starting folder of the next directory
// dialog.
const QString kRecentDirectory = QStringLiteral("IO.RecentDirectory");

CSimulationManager *Simulations()
{
    return CSimulationManager::Instance();
}

// Save and open share this format; its name is the one ImportSimulationItems demands of a file.
CSimulationFileCommands::SFormat FrisaFileFormat()
{
    CSimulationFileCommands::SFormat format;
    format.moduleName = QStringLiteral("Frisa");
    return format;
}

// A Frisa simulation's restart record: what it was opened from.
struct SRestartRecord {
    // The simulation file, used when analysisKind is 0.
    QString path;
    // The run directory, used when analysisKind is not 0.
    QString directory;
    // 0 stands for a simulation opened from a file; AnalyzeResults sets 2.
    qint64 analysisKind = 0;
};

// False for empty bytes, another module's or damaged ones.
bool ReadRestartRecord(const QByteArray &restartData, qint32 moduleType, SRestartRecord &record)
{
    if (restartData.isEmpty())
        return false;
    CByteArrayReadStream streamReader(restartData);
    CCheckedStreamReader in(streamReader.Stream());
    qint64 type = -1;
    // The fields are read in a fixed order: type, path, directory, kind. The chain stops at the
    // first failure, so a false result can leave the record partly filled and callers must not use
    // it then.
    return in.Read(type) && type == moduleType && in.Read(record.path) && in.Read(record.directory) &&
           in.Read(record.analysisKind);
}

// The ids of the simulation's zones.
QVector<qint64> ZoneIds(const ISimulation &simulation)
{
    // ImportSimulationItems takes these before a merge to tell the old zones from the new ones.
    QVector<qint64> ids;
    for (const CItem *item : simulation.GetItemList(CZone::kItemType))
        ids.append(item->GetId());
    return ids;
}
} // namespace

// The counterpart of CanReload: of the module's own simulations, those set up can be saved and the
// others reloaded.
bool CFrisaModule::CanSave(qint64 simulationId) const
{
    const CFrisaSimulation *simulation = FindOwnSimulation(simulationId);
    return simulation && simulation->IsSetUp();
}

// False for a simulation that is not this module's, one that is not set up, or a save that fails.
bool CFrisaModule::SaveSimulation(const QString &path, qint64 simulationId)
{
    CFrisaSimulation *simulation = FindOwnSimulation(simulationId);
    return simulation && simulation->IsSetUp() &&
           CSimulationFileCommands::Save(*simulation, path, FrisaFileFormat(), GetActiveViewId());
}

qint64 CFrisaModule::OpenSimulation(const QString &path, qint64 viewId)
{
    return OpenSimulationFile(path, viewId, 0, QString());
}

// Shared by the interactive opening, with flag 0 and no group, and the batch operations, with flag
// 1. Open reports the outcome through result, separately from the id, and the two kinds of load
// failure are shown to the user here.
qint64 CFrisaModule::OpenSimulationFile(const QString &path, qint64 viewId, qint64 batchFlag, const QString &group)
{
    CSimulationFileCommands::OpenResult_e result = CSimulationFileCommands::OpenResult_e::Opened;
    const qint64 simulationId = CSimulationFileCommands::Open(
        path, FrisaFileFormat(), viewId, GetActiveViewId(),
        [batchFlag, group] {
            // Called by Open when it needs the simulation to load into.
            CFrisaSimulation *created = MakeFrisaSimulation();
            // Kind 0 says that the simulation comes from a file and not from a run directory.
            created->SetAnalysisKind(0);
            created->SetBatchFlag(batchFlag);
            created->SetSaveOnClose(false);
            created->SetOSGroup(group);
            return created;
        },
        &result, batchFlag == 1);
    // Other outcomes get no message here. The id is returned as Open gave it, whatever the result.
    if (result == CSimulationFileCommands::OpenResult_e::NotLoaded)
        IPromptService::Instance().Critical(nullptr, kOpenTitle, kNotFrisaText);
    else if (result == CSimulationFileCommands::OpenResult_e::DisplayNotLoaded)
        IPromptService::Instance().Critical(nullptr, kOpenTitle,
                                            "Failed to load the saved display settings. The simulation file may be "
                                            "incomplete or incompatible.");
    return simulationId;
}

qint64 CFrisaModule::RestoreSimulation(const QByteArray &restartData, qint64 viewId)
{
    SRestartRecord record;
    if (!ReadRestartRecord(restartData, GetType(), record))
        return -1;
    // An analysed run is read again from its directory; anything else is opened from its file.
    return record.analysisKind != 0 ? AnalyzeResults(record.directory, viewId) : OpenSimulation(record.path, viewId);
}

QString CFrisaModule::RestoreRefusal(const QByteArray &restartData) const
{
    SRestartRecord record;
    // An empty text means no refusal. Unreadable bytes get one too, as RestoreSimulation answers
    // those with -1, and so does an analysed run, which does not depend on a saved file.
    if (!ReadRestartRecord(restartData, GetType(), record) || record.analysisKind != 0)
        return QString();
    return UnsavedRestartRefusal(record.path);
}

// Creates a simulation for the run directory, adds it to the manager and then fills it. From there
// on the id is what counts, because the simulation can vanish while it loads. Returns -1 when the
// dialog is cancelled or the analysis fails.
qint64 CFrisaModule::AnalyzeResults(const QString &directory, qint64 viewId)
{
    CPreferences &preferences = CPreferences::Instance();
    QString recent = preferences.GetString(kRecentDirectory, QString());
    // A remembered folder that no longer exists is dropped, so the dialog is not sent there.
    if (!recent.isEmpty() && !QFileInfo(recent).isDir())
        recent.clear();
    // A given directory skips the dialog, as for batch operation 5 and a restart.
    const QString chosen = directory.isEmpty() ? IPromptService::Instance().GetExistingDirectory(
                                                     nullptr, QStringLiteral("Select FRISA solution directory"), recent)
                                               : directory;
    if (chosen.isEmpty())
        return -1;
    // Waits until a directory is chosen, so cancelling the dialog leaves the loaded data alone.
    ReleaseLoadedData();
    CFrisaSimulation *created = MakeFrisaSimulation();
    created->SetAnalysisKind(2);
    created->SetString(QStringLiteral("Directory"), chosen, QString());
    // The directory /runs/run gives the name "run-Frisa".
    created->SetName(QStringLiteral("%1-Frisa").arg(QDir(chosen).dirName()));
    // A second analysis of the folder is told apart from the first: "run-Frisa 2".
    NameApart(*created);
    created->SetToolTip(chosen);
    // A view of -1 stands for the active one.
    const qint64 simulationId = Simulations()->AddSimulation(created, viewId == -1 ? GetActiveViewId() : viewId);

    CSimulationLoad load(simulationId);
    // Events processed meanwhile may have closed it.
    CFrisaSimulation *simulation = FindOwnSimulation(simulationId);
    const bool analysed = simulation && simulation->AnalyzeRunDirectory(true);
    // Done before the result is looked at, so the views resume after a failure too.
    load.ResumeViews();
    // A failure includes the simulation having been closed meanwhile; then there is nothing left
    // to discard.
    if (!analysed) {
        // Discarded without the display file a close would write.
        if (Simulations()->FindSimulation(simulationId))
            Simulations()->DiscardSimulation(simulationId);
        return -1;
    }
    simulation->RedrawAllViews();
    CWidgetManager::Instance()->ReloadDisplayFiles(simulationId);
    CDisplayFileWrites::NoteAnalysisShown(*simulation);
    // Reached only after a successful analysis, so a folder that could not be read does not become
    // the recent one.
    preferences.SetString(kRecentDirectory, chosen, QString());
    preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    return simulationId;
}

bool CFrisaModule::CanReload(qint64 simulationId) const
{
    const CFrisaSimulation *simulation = FindOwnSimulation(simulationId);
    return simulation && !simulation->IsSetUp();
}

bool CFrisaModule::Reload(qint64 simulationId)
{
    if (!CanReload(simulationId))
        return false;
    // The first function looks the simulation up by id whenever it is asked, so no pointer has to
    // be kept across the reload; the second decides how much is read.
    return ReloadSimulationResults(
        simulationId, [this](qint64 id) -> ISimulation * { return FindOwnSimulation(id); },
        [](ISimulation &simulation, bool additionalOnly) {
            // The cast holds because the lookup function above returns this module's own
            // simulations.
            auto &frisa = static_cast<CFrisaSimulation &>(simulation);
            if (additionalOnly) {
                // The shorter way reads the log and then the solution directory, handing over the
                // end of the time range: 120 for a range from 0 to 120.
                frisa.ReadGlobalLog(QString());
                frisa.ReadSolutionDirectory(QString(), frisa.GetTimeRange().second);
            } else {
                frisa.ReloadResults();
            }
        });
}

// Checks the file completely before touching the simulation, then merges its items within one edit
// and moves the new zones by the transform. Failures are reported by a prompt, since nothing is
// returned.
void CFrisaModule::ImportSimulationItems(qint64 simulationId, const QString &path, bool withDisplay,
                                         const DMatrix4x4 &transform)
{
    CFrisaSimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation)
        return;
    SSimulationFileContents contents;
    switch (CSimulationFile::Read(path, contents)) {
    case CSimulationFile::Status_e::Ok:
        break;
    case CSimulationFile::Status_e::OpenFailed:
        IPromptService::Instance().Critical(nullptr, kImportTitle, "Failed to open the selected file");
        return;
    default:
        IPromptService::Instance().Critical(nullptr, kImportTitle, kNotFrisaText);
        return;
    }
    // A file of another module can be read without error, so its module name has to be compared as
    // well.
    if (contents.moduleName != QLatin1String("Frisa")) {
        IPromptService::Instance().Critical(nullptr, kImportTitle, kNotFrisaText);
        return;
    }

    const QString filePath = simulation->GetFilePath();
    // Taken before the edit and the merge, so a failure halfway can be undone as a whole.
    const QByteArray snapshot = simulation->SaveUndoState();
    const QVector<qint64> zonesBefore = ZoneIds(*simulation);
    simulation->BeginEdit();
    // Relative grid names of the file resolve against the file.
    simulation->SetFilePath(path);
    bool loaded = false;
    {
        CSimulationLoad load(simulationId);
        // The items are merged first because the display state belongs to them; if the merge
        // fails, the display is not tried.
        loaded = simulation->MergeStream(contents.simulationPack, contents.version) &&
                 (!withDisplay ||
                  simulation->RestoreDisplayState(contents.displayState, GetActiveViewId(), contents.subVersion));
    }
    // Put back after success and failure alike, or the simulation would take the imported file for
    // its own.
    simulation->SetFilePath(filePath);
    if (!loaded) {
        simulation->EndEdit(true);
        simulation->RestoreUndoState(snapshot);
        simulation->RedrawAllViews();
        IPromptService::Instance().Critical(nullptr, kImportTitle,
                                            "Failed to load the simulation items or their saved display settings.");
        return;
    }
    // An identity matrix would move nothing, so the zones are left untouched.
    if (!transform.IsIdentity()) {
        const STransformMatrix record = STransformMatrix::FromMatrix(transform);
        for (CItem *zone : simulation->GetItemList(CZone::kItemType)) {
            // With zones 1 and 2 before and 1, 2 and 5 after the merge, only 5 is moved; the old
            // ones keep their place.
            if (!zonesBefore.contains(zone->GetId()))
                zone->GridChanged(record, true);
        }
    }
    simulation->EndEdit(false);
    if (withDisplay)
        simulation->RedrawAllViews();
}
