/*
 * Analyzes a folder of CGNS results and shows it as a new simulation. AnalyzeResults settles the
 * folder, drops the data loaded before, probes the first CGNS file and sends the work to the
 * structured or the unstructured path. Both paths add their simulation to the manager first and
 * fill it afterwards, so a failure or a cancel has to discard it again. They hand back its id, or
 * -1, and only a valid id goes on to naming, drawing and fitting the views.
 */
#include "modules/cgns/CCgnsModule.h"

#include "core/display/CDisplayFileWrites.h"
#include "core/modules/CModuleRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationLoad.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/DistinctSimulationName.h"
#include "core/startup/CWidgetManager.h"
#include "data/task/CReadProgress.h"
#include "foundation/IPromptService.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/cgns/file/CgnsFileProbe.h"
#include "io/cgns/zones/CCgnsRefusedFields.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "io/cgns/structured/StructuredCgnsScan.h"
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"
#include "modules/structured/model/CCgnsStructSimulation.h"
#include "modules/structured/model/StructuredCgnsBlockCheck.h"
#include "modules/structured/model/StructuredCgnsLoad.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <functional>

namespace
{

const QString kStructuredTitle = QStringLiteral("CGNS (Structured)");
constexpr qint32 kAnalysisMode = 2;

IPromptService &Prompts()
{
    return IPromptService::Instance();
}

// Looks only at the folder itself, not below it. One match is enough to send the folder down the
// unstructured path without a probe.
bool IsLayoutFolder(const QString &folder)
{
    return !QDir(folder).entryList({QStringLiteral("*.fvlayout")}, QDir::Files).isEmpty();
}

bool AskMovingGrid()
{
    const bool moving =
        Prompts().Question(nullptr, QStringLiteral("Transient Simulation"),
                           QStringLiteral("This folder contains a transient simulation with multiple time "
                                          "steps.\n\nDoes this simulation use a moving grid?\n\nSelect 'Yes' if "
                                          "the mesh changes at each time step.\nSelect 'No' if only the solution "
                                          "evolves (static grid) - this will be faster."),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    CReadProgress::Restart();
    return moving;
}

// The load of the simulation by `read`; a cancelled one takes the
// simulation away, also when the cancel came while work that may not stop
// held it.
bool LoadOrDiscard(qint64 simulationId, CSimulationLoad &load, const std::function<bool()> &read)
{
    // A plain failure returns false and leaves the discarding to the caller; only a cancel is
    // cleaned up here, before the exception goes on.
    try {
        const bool loaded = read();
        // Inside the try on purpose: a cancel that arrived during the read is thrown from this
        // step, while the simulation can still be discarded.
        if (loaded)
            CReadProgress::Step();
        return loaded;
    } catch (const CReadProgress::SCancelled &) {
        load.ResumeViews();
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        throw;
    }
}

// The structured simulation of the file in the view; -1 when the scan
// refuses it or the load fails.
qint64 AnalyzeStructured(const QString &file, qint64 viewId)
{
    // The scan comes before any simulation exists, so a refused file leaves nothing to discard.
    const SCgnsStructuredScan scan = ScanStructuredCgnsFile(file);
    if (!scan.error.isEmpty()) {
        // A check the user cancelled ends the read.
        CReadProgress::Step();
        Prompts().Critical(nullptr, kStructuredTitle, scan.error);
        return -1;
    }
    // The fields the scan left out are told with its warning.
    CCgnsRefusedFields::Tell(kStructuredTitle, scan.warning);
    // The question is put only for a transient file; a steady one counts as not moving without
    // asking.
    const bool moving = scan.transient && AskMovingGrid();
    auto *simulation = new CCgnsStructSimulation();
    simulation->LoadConvergenceHistories(file);
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 simulationId = simulations->AddSimulation(simulation, viewId);
    CSimulationLoad load(simulationId);
    // The blocks' grids are read before a view shows one, so that a zone
    // that does not read refuses the file instead of leaving its block
    // empty.
    QString unread;
    // unread remains empty when the load itself fails, so the message further down appears only
    // for a block whose grid did not read.
    const bool loaded = LoadOrDiscard(simulationId, load, [&] {
        if (!LoadStructuredCgnsData(*simulation, scan, moving))
            return false;
        unread = UnreadStructuredCgnsBlock(*simulation);
        return unread.isEmpty();
    });
    load.ResumeViews();
    if (!loaded) {
        // Discarded before the step below, which may throw on a cancel; in the other order the
        // simulation would stay behind in the manager.
        simulations->DiscardSimulation(simulationId);
        // A grid a cancel stopped is no fault of the file.
        CReadProgress::Step();
        if (!unread.isEmpty())
            Prompts().Critical(nullptr, kStructuredTitle,
                               QStringLiteral("Could not read '%1' - %2.").arg(QFileInfo(file).fileName(), unread));
        return -1;
    }
    return simulationId;
}

// Works on the folder rather than on one file, and gives no message of its own when the import
// fails.
qint64 AnalyzeUnstructured(const QString &folder, qint64 viewId)
{
    auto *simulation = new CCgnsUnstructSimulation();
    simulation->SetSimulationMode(kAnalysisMode);
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 simulationId = simulations->AddSimulation(simulation, viewId);
    CSimulationLoad load(simulationId);
    const bool imported = LoadOrDiscard(simulationId, load, [&] {
        if (!simulation->AnalyzeFolder(folder, false))
            return false;
        // The reference state is read once the folder is analyzed and is set before the sources
        // are.
        simulation->SetReferenceState(simulation->ReadReferenceState(folder));
        if (!simulation->AnalyzeSources(true, true))
            return false;
        simulation->LoadConvergenceHistories(folder);
        // Follows the loading of the histories, since the items are to match what was just loaded.
        simulation->SyncConvergenceItems();
        return true;
    });
    load.ResumeViews();
    if (!imported) {
        simulations->DiscardSimulation(simulationId);
        return -1;
    }
    return simulationId;
}

} // namespace

CCgnsModule::CCgnsModule() : CModuleInterface(kType, QStringLiteral("CGNS")) {}

IModuleInterface *CCgnsModule::Create()
{
    return new CCgnsModule();
}

// An empty path asks the user for the folder, and a viewId of -1 stands for the active view. The
// result is the id of the new simulation, or -1 when nothing was loaded.
qint64 CCgnsModule::AnalyzeResults(const QString &path, qint64 viewId)
{
    QString folder = path;
    if (folder.isEmpty()) {
        QString recent = CPreferences::Instance().GetString(QStringLiteral("IO.RecentDirectory"), QString());
        // A remembered folder that is gone or is no folder is not offered as the starting point.
        if (!QFileInfo(recent).isDir())
            recent.clear();
        folder = Prompts().GetExistingDirectory(nullptr, QStringLiteral("Analyze CGNS Folder"), recent);
        if (folder.isEmpty())
            return -1;
    }
    // Only reached once a folder is settled: closing the folder dialog returns earlier and keeps
    // the data already loaded.
    ReleaseLoadedData();
    ClearCgnsMetadataCache();
    // Each file is opened once for the whole Analyze.
    const CCgnsOpenScope openOnce;
    // Lives to the end of the function, so it spans the read as well as the last Tell after it.
    const CCgnsRefusedFields refusedFields;
    const QString file = FindFirstCgnsFile(folder);
    const qint64 targetView = viewId == -1 ? GetActiveViewId() : viewId;
    // Stays false for a layout folder or one without a CGNS file; neither is probed, and both go
    // to AnalyzeUnstructured.
    bool structured = false;
    // Assigned only when one of the two analyses returns, so a cancel thrown out of them leaves -1
    // here.
    qint64 simulationId = -1;
    const QString what = QStringLiteral("'%1'").arg(QFileInfo(file.isEmpty() ? folder : file).fileName());
    CReadProgress::Read(QStringLiteral("CGNS"), what, [&] {
        if (!IsLayoutFolder(folder) && !file.isEmpty()) {
            // The one open of the file tells the kind and the refusal, and
            // keeps what the reads that follow ask.
            const SCgnsFileProbe probe = ProbeCgnsFile(file);
            if (!probe.readable) {
                // A check the user cancelled ends the read.
                CReadProgress::Step();
                // typed selects the wording: with it set the file merely could not be read,
                // without it even the kind of grid is unknown.
                const QString text = probe.typed ? QStringLiteral("Could not read '%1' - %2.")
                                                 : QStringLiteral("Could not determine whether '%1' is structured "
                                                                  "or unstructured - %2.");
                Prompts().Critical(nullptr, QStringLiteral("CGNS"),
                                   text.arg(QFileInfo(file).fileName(), probe.refusal));
                return false;
            }
            structured = probe.structured;
        }
        simulationId = structured ? AnalyzeStructured(file, targetView) : AnalyzeUnstructured(folder, targetView);
        return simulationId != -1;
    });
    if (simulationId == -1)
        return -1;
    CCgnsRefusedFields::Tell(structured ? kStructuredTitle : QStringLiteral("CGNS"));
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    // The name needs the id, so it can be set only after the simulation was added.
    simulation->SetName(DistinctSimulationName(QStringLiteral("CGNS"), file.isEmpty() ? folder : file, simulationId));
    simulation->RedrawAllViews();
    CWidgetManager *widgets = CWidgetManager::Instance();
    // The widgets are told of the change here only when the simulation has more than one time.
    if (simulation->GetTimeCount() > 1)
        widgets->ActiveSimulationChanged();
    if (structured)
        simulation->ChooseDisplayFile(targetView);
    // Fitting comes after the display file is chosen.
    widgets->FitSimulationViews(simulationId);
    CDisplayFileWrites::NoteAnalysisShown(*simulation);
    return simulationId;
}
