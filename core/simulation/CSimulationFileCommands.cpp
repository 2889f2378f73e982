/*
 * Saves a simulation to its file and opens one from it, moving the pack, the display state and the
 * camera between CSimulationFile, the simulation and the active viewer. Saving sets the new path
 * before it asks the simulation for its record and puts the old one back on failure. Opening reads
 * and checks the file before a simulation is created, adds that to the manager and then loads it
 * under a CSimulationLoad; a failure from there on discards it again.
 */
#include "core/simulation/CSimulationFileCommands.h"

#include "core/simulation/CSimulationFile.h"
#include "core/simulation/CSimulationLoad.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/FieldMarks.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/UnstoredValues.h"
#include "core/simulation/runs/ShareWithOSGroup.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "foundation/geometry/SViewCamera.h"

namespace
{
const char *const kOpenTitle = "Open Simulation";
const char *const kSaveTitle = "Save Simulation";
const char *const kOpenFailedText = "Failed to open the selected file";

// Ends an open before any simulation exists: tells the user, sets the result if the caller wants
// one and returns the -1 that Open passes on.
qint64 Refuse(const QString &text, CSimulationFileCommands::OpenResult_e *result)
{
    IPromptService::Instance().Critical(nullptr, kOpenTitle, text);
    if (result)
        *result = CSimulationFileCommands::OpenResult_e::Refused;
    return -1;
}
} // namespace

QString CSimulationFileCommands::NotASimulationText(const SFormat &format)
{
    return QStringLiteral("The selected file is not a valid %1 simulation").arg(format.kindName);
}

bool CSimulationFileCommands::Save(ISimulation &simulation, const QString &path, const SFormat &format,
                                   qint64 viewId)
{
    SSimulationFileContents contents;
    contents.moduleName = format.moduleName;
    contents.version = format.version;
    contents.subVersion = format.subVersion;
    // The record is written for the file it goes to: paths kept relative
    // to the simulation file are made against that file's folder.
    const QString previousPath = simulation.GetFilePath();
    simulation.SetFilePath(path);
    contents.simulationPack = simulation.Save();
    contents.displayState = simulation.SaveDisplayState(viewId);

    SViewCamera camera;
    DVector3D rotationPoint;
    if (!CWidgetManager::Instance()->GetActiveViewerCamera(camera, rotationPoint)) {
        // The defaults are set before the view state is read, so that a simulation without one
        // still writes a defined camera and rotation point.
        camera.Reset();
        rotationPoint = DVector3D();
        if (!simulation.GetViewState().isEmpty())
            SViewCamera::ReadViewState(simulation.GetViewState(), camera, rotationPoint);
    }
    contents.camera = camera.Write();
    contents.rotationPoint = rotationPoint;

    QString error;
    switch (CSimulationFile::Write(path, contents, &error)) {
    case CSimulationFile::Status_e::Ok:
        break;
    case CSimulationFile::Status_e::OpenFailed:
        // The new path was set to make the record, so a failed save has to put the old one back,
        // or the simulation would name a file it was not saved to.
        simulation.SetFilePath(previousPath);
        IPromptService::Instance().Critical(nullptr, kSaveTitle, kOpenFailedText);
        return false;
    default:
        simulation.SetFilePath(previousPath);
        IPromptService::Instance().Critical(
            nullptr, kSaveTitle, QString("Failed to write the selected file; it was left as it was.\n%1").arg(error));
        return false;
    }
    // The very bytes that went to the file become the saved references; a second Save() could
    // differ from them.
    simulation.SetSavedData(contents.simulationPack);
    simulation.SetSavedDisplay(contents.displayState);
    ShareWithOSGroup(path, simulation.GetOSGroup());
    // The docks' marked texts are no values: the file has the stored ones,
    // also of fields no input file takes.
    const QVector<SUnstoredValue> unstored = FieldMarks::All(simulation.GetSimulationId(), false);
    // Only a warning: the file is in place by now, so the save still returns true.
    if (!unstored.isEmpty())
        IPromptService::Instance().Warning(nullptr, kSaveTitle, SavedDespiteUnstoredText(unstored, path));
    return true;
}

qint64 CSimulationFileCommands::Open(const QString &path, const SFormat &format, qint64 viewId, qint64 activeViewId,
                                     const std::function<ISimulation *()> &create, OpenResult_e *result, bool batch)
{
    SSimulationFileContents contents;
    switch (CSimulationFile::Read(path, contents)) {
    case CSimulationFile::Status_e::Ok:
        break;
    case CSimulationFile::Status_e::OpenFailed:
        return Refuse(kOpenFailedText, result);
    default:
        return Refuse(NotASimulationText(format), result);
    }
    // A well-formed file of another module ends here, with the same text as a damaged one.
    if (contents.moduleName != format.moduleName)
        return Refuse(NotASimulationText(format), result);

    // With viewId -1 the simulation goes into activeViewId. With viewId 3 it is added to view 3,
    // its pack is loaded, and the file's camera is only kept as its view state.
    const bool intoActiveView = viewId == -1;
    const qint64 targetViewId = intoActiveView ? activeViewId : viewId;
    // Runs only for a file that was read and names this module. The manager owns the result from
    // AddSimulation on and deletes it when its last view is closed.
    ISimulation *created = create();
    created->SetFilePath(path);
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 simulationId = simulations->AddSimulation(created, targetViewId);

    CSimulationLoad load(simulationId);
    // Events processed meanwhile may have closed it.
    ISimulation *simulation = simulations->FindSimulation(simulationId);
    const bool loaded = simulation && simulation->Load(contents.simulationPack, contents.version);
    // A pack that failed counts as shown, so that the two failures can be told apart: loaded false
    // gives NotLoaded, loaded true with shown false gives DisplayNotLoaded. Testing loaded first
    // also keeps a null simulation from being used.
    const bool shown = !loaded || !intoActiveView || batch ||
                       simulation->RestoreDisplayState(contents.displayState, targetViewId, contents.subVersion);
    if (!loaded || !shown) {
        load.ResumeViews();
        // Discarded without the display file a close would write.
        simulations->DiscardSimulation(simulationId);
        if (result)
            *result = shown ? OpenResult_e::NotLoaded : OpenResult_e::DisplayNotLoaded;
        return -1;
    }
    // What the load changed is not in the file yet.
    simulation->SetSavedData(load.IsFileChanged() ? QByteArray() : simulation->Save());
    // Taken from the simulation as it now stands, because the file's display state was not applied
    // when opening into a given view or in batch use.
    simulation->SetSavedDisplay(simulation->SaveDisplayState(targetViewId));

    SViewCamera camera;
    if (!contents.camera.isEmpty())
        camera.Read(contents.camera);
    load.ResumeViews();
    if (intoActiveView && CWidgetManager::Instance()->Find(CWidgetManager::MainWindowType)) {
        CWidgetManager::Instance()->SetActiveViewerCamera(camera, contents.rotationPoint);
        simulation->RedrawAllViews();
    }
    // Done for each kind of opening, so that Save can fall back on this camera when no viewer is
    // active.
    simulation->SetViewState(SViewCamera::WriteViewState(contents.camera, contents.rotationPoint));
    if (intoActiveView)
        simulation->NoteDisplayShown(targetViewId);
    if (result)
        *result = OpenResult_e::Opened;
    return simulationId;
}
