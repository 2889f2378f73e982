// The import browser, the analysis of result folders and of a run's echo
// file, and the solver's log items.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "data/managers/CGridManager.h"
#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/solver_output/CgnsResultSeries.h"
#include "io/solver_output/SSolverEcho.h"
#include "io/text/ForeignPaths.h"
#include "modules/kelvo/model/blocks/BCNameLengths.h"
#include "modules/kelvo/model/sources/KelvoFileFamilies.h"
#include "modules/kelvo/model/sources/KelvoImportBrowser.h"
#include "modules/kelvo/shared/model/CKelvoLogItem.h"
#include "modules/kelvo/shared/model/CWorkingDirectoryGuard.h"
#include "modules/kelvo/shared/model/HalfWrittenFrames.h"
#include "modules/kelvo/shared/model/ReadAnalyzed.h"
#include "modules/kelvo/shared/model/ReadableCgnsOrTellWhy.h"
#include "modules/kelvo/shared/model/ShowAnalyzeError.h"

#include <QDir>
#include <QFileInfo>

namespace
{
// Turns a result folder or a browser selection into blocks, time steps, solutions and log items of
// the simulation. OpenCgnsInput asks for the source and runs the rest inside ReadAnalyzed.
// AnalyzeFolder tries the echo file, fvlayout files, mode files and plain CGNS files in that
// order, while ImportSourceSelection starts from frames already chosen. The echo path also hands
// the wall settings of the boundary conditions to the blocks and adds the log items last, once the
// results are in. A false result means cancelled or refused, and callers pass it on unchanged.
const IVector3D kWhole{1, 1, 1};
// Both callers store the folder before anything in it is read, so a folder whose analysis fails is
// still offered next time.
void RememberFolder(const QString &folder)
{
    CPreferences &preferences = CPreferences::Instance();
    preferences.SetRecentDirectory(folder);
    preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
}

// Gives bare names in no promised order, and an empty list for a folder that does not exist. Qt
// matches the filter without regard to case, so RUN.CGNS counts for *.cgns.
QStringList FilesOf(const QString &folder, const QString &filter)
{
    return QDir(folder).entryList({filter}, QDir::Files, QDir::Unsorted);
}

QStringList AbsolutePaths(const QString &folder, const QStringList &names)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString &name : names)
        paths.append(dir.absoluteFilePath(name));
    return paths;
}
} // namespace

// A remembered folder that has since been removed gives an empty string, so the dialogs are not
// pointed at a path that no longer exists.
QString CKelvoSimulation::RecentFolder()
{
    const QString recent = CPreferences::Instance().GetRecentDirectory();
    return !recent.isEmpty() && QFileInfo(recent).isDir() ? recent : QString();
}

// The module type decides how the source is asked for: the import browser for kSimulationType, a
// plain folder dialog otherwise. A cancelled dialog returns false without a message, just as a
// failed import returns false.
bool CKelvoSimulation::OpenCgnsInput(bool offerEchoCase)
{
    if (GetModuleType() == kSimulationType) {
        SKelvoSourceSelection selection;
        if (!RunKelvoImportBrowser(RecentFolder(), offerEchoCase, selection))
            return false;
        // Only a selection without case text is imported from its chosen frames. With case text
        // the frames are ignored and the whole folder is analyzed, the echo file included if
        // offerEchoCase is set.
        return ReadAnalyzed(selection.folder, [&] {
            return selection.caseText.isEmpty() ? ImportSourceSelection(selection)
                                                : AnalyzeFolder(selection.folder, offerEchoCase);
        });
    }
    const QString folder = IPromptService::Instance().GetExistingDirectory(
        nullptr, QStringLiteral("Select Fvlayout root files folder"), RecentFolder());
    if (folder.isEmpty())
        return false;
    return ReadAnalyzed(folder, [&] { return AnalyzeFolder(folder, offerEchoCase); });
}

// Routes a selection by its first frame: structural points first, then layout files, one CGNS
// file, or a CGNS series. The kind of the first frame stands for the whole selection.
bool CKelvoSimulation::ImportSourceSelection(const SKelvoSourceSelection &selection)
{
    const CCgnsOpenScope openOnce;
    if (selection.frames.isEmpty())
        return ShowAnalyzeError(QStringLiteral("No CGNS input selected."));
    RememberFolder(selection.folder);
    SetDirectory(selection.folder);
    SetName(QFileInfo(selection.folder).fileName() + QStringLiteral("-Kelvo"));
    const QString first = selection.frames.first();
    // The tool tip shows the family pattern where there is one, otherwise the first frame's file
    // name without its folder.
    const QString label = selection.familyPattern.isEmpty() ? QFileInfo(first).fileName() : selection.familyPattern;
    SetToolTip(QStringLiteral("%1\nInput: %2").arg(selection.folder, label));
    SetString(QStringLiteral("CgnsSelectedFamily"), selection.familyPattern, QString());
    // This test has to come before the suffix test, because a layout file can be a structural
    // source too. Structural sources are loaded without the question about a moving grid.
    if (IsStructuralSource(first))
        return LoadCgnsSources(selection.frames, false, {});
    bool moving = false;
    bool imported = false;
    // Compared without case, so a file ending in .FVLAYOUT takes this branch as well.
    if (QFileInfo(first).suffix().compare(QLatin1String("fvlayout"), Qt::CaseInsensitive) == 0) {
        // A single layout counts as moving and raises no question. The choice is passed on as 1 or
        // 0, never -1, so ImportFvlayoutSeries does not ask a second time.
        moving = selection.frames.size() < 2 || AskMovingGrid(MovingGridQuestion(GridQuestion_e::Selection));
        imported = ImportFvlayoutSeries(selection.frames, moving ? 1 : 0);
    } else if (selection.frames.size() == 1) {
        imported = ImportSingleCgns(first, {});
    } else {
        moving = AskMovingGrid(MovingGridQuestion(GridQuestion_e::Selection));
        imported = ImportCgnsSeries(selection.frames, moving, {});
    }
    // The sources are stored with the answer about the grid, and only after a successful import,
    // so a refused selection is not recorded here.
    if (imported)
        SaveSelectedSources(selection.frames, moving);
    return imported;
}

// Tries the kinds of input from the most to the least specific and takes the first that is
// present. The choice is final: if that import fails, the later kinds are not tried.
bool CKelvoSimulation::AnalyzeFolder(const QString &folder, bool useEcho)
{
    // The probes of each file share one open of it.
    const CCgnsOpenScope openOnce;
    RememberFolder(folder);
    QDir::setCurrent(folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return ShowAnalyzeError(QStringLiteral("Failed to open folder"));
    SetName(QFileInfo(folder).fileName() + NameSuffix());
    SetToolTip(folder);
    SetDirectory(folder);
    // An echo file that is found settles the outcome. If it cannot be parsed or its plot directory
    // is refused, the folder's own files are not used instead.
    if (useEcho) {
        const QString echoFile = FindSolverEchoFile(folder);
        if (!echoFile.isEmpty())
            return AnalyzeEchoFile(echoFile);
    }
    const QStringList layouts = FilesOf(folder, QStringLiteral("*.fvlayout"));
    if (!layouts.isEmpty())
        return AnalyzeFvlayoutFolder(folder, AbsolutePaths(folder, layouts));
    const KelvoFrameMap modes = FindModeFiles(folder);
    if (!modes.isEmpty()) {
        // Mode files are loaded only when the folder holds no other CGNS files. Three mode files
        // among three *.cgns files load; three among four are refused, since the fourth may belong
        // to another input.
        if (modes.size() == FilesOf(folder, QStringLiteral("*.cgns")).size())
            return LoadCgnsSources(modes, false, {});
        return ShowAnalyzeError(
            QStringLiteral("This folder contains multiple inputs. Select one file family in the import browser."));
    }
    return AnalyzeCgnsFolder(folder);
}

// An empty layoutFiles makes the method search the folder itself; a list that is passed in saves
// that second search.
bool CKelvoSimulation::AnalyzeFvlayoutFolder(const QString &folder, const QStringList &layoutFiles)
{
    const QStringList layouts =
        layoutFiles.isEmpty() ? AbsolutePaths(folder, FilesOf(folder, QStringLiteral("*.fvlayout"))) : layoutFiles;
    KelvoFrameMap frames;
    // NumberLayoutFiles has already told the user why the numbering failed, so no message is added
    // here.
    if (!NumberLayoutFiles(layouts, frames))
        return false;
    // The choice -1 leaves the moving grid question to the importer, which asks it only for more
    // than one frame.
    return ImportFvlayoutSeries(frames, -1);
}

// One candidate is imported as it is; several must form a time series, since nothing else tells
// which of them is meant.
bool CKelvoSimulation::AnalyzeCgnsFolder(const QString &folder)
{
    // None, one or more: the two first tell; the count is named on refusal.
    const QStringList candidates = FindFlowSolutionFiles(folder, 2);
    if (candidates.isEmpty()) {
        // Files that do not read are named with their reasons.
        const QStringList unreadable = UnreadableCgnsFiles(folder);
        // Both texts go in with one arg call, so a percent sign in the folder name is not taken
        // for the place of the second text.
        return ShowAnalyzeError(
            QStringLiteral("Failed to analyze simulation. No fvlayout files found and no CGNS files "
                           "with non-empty Flow Solution in '%1'%2")
                .arg(folder, unreadable.isEmpty() ? QString()
                                                  : QStringLiteral("; these CGNS files cannot be read:\n") +
                                                        ShortenedList(unreadable, QStringLiteral("\n"))));
    }
    // A lone file becomes frame 0, whatever number its name may carry.
    if (candidates.size() == 1) {
        if (IsStructuralSource(candidates.first()))
            return LoadCgnsSources({{0, candidates.first()}}, false, {});
        return ImportSingleCgns(candidates.first(), {});
    }
    const KelvoFrameMap series = FindCgnsTimeSeries(folder);
    // The count is filled in before the folder. A folder name holding something like %2 therefore
    // comes last and is not replaced itself.
    if (series.isEmpty())
        return ShowAnalyzeError(QStringLiteral("Failed to analyze simulation. No fvlayout files found and multiple "
                                               "CGNS files (%1) with Flow Solution exist in '%2'. Cannot determine "
                                               "which to use.")
                                    .arg(FindFlowSolutionFiles(folder).size())
                                    .arg(folder));
    return ImportCgnsSeries(series, AskMovingGrid(MovingGridQuestion(GridQuestion_e::Folder)), {});
}

// Takes the results from the plot directory the echo names, not from the folder the echo was found
// in. All checks on that directory come before any item is made. Inside it the choice is as for a
// folder: layouts first, then one CGNS file, then a series.
bool CKelvoSimulation::AnalyzeEchoFile(const QString &echoFile)
{
    SSolverEcho echo;
    if (!ParseSolverEcho(echo, echoFile))
        return ShowAnalyzeError(QStringLiteral("Failed to parse echo file: %1").arg(echoFile));
    const QString plotDirectory = echo.GetPlotDirectory();
    if (plotDirectory.isEmpty() || !QFileInfo(plotDirectory).isDir())
        return ShowAnalyzeError(QStringLiteral("Plot directory not found. Echo plot prefix: '%1', resolved to: '%2'")
                                    .arg(echo.plotPrefix, plotDirectory));
    // What an echo names is listed only within its run folder.
    if (!LiesInsideFolder(plotDirectory, echo.GetRunFolder()))
        return ShowAnalyzeError(
            QStringLiteral("The plot directory '%1' of the echo file lies outside the run folder '%2'.")
                .arg(plotDirectory, echo.GetRunFolder()));
    const CWorkingDirectoryGuard workingDirectory;
    QDir::setCurrent(plotDirectory);
    // Boundary conditions are keyed by name. If the echo lists a name twice, the later wall value
    // replaces the earlier one.
    KelvoWallMap walls;
    for (const SSolverEchoBoundary &boundary : echo.boundaryConditions)
        walls.insert(boundary.name, boundary.wall);

    const QStringList layouts = FilesOf(plotDirectory, QStringLiteral("*.fvlayout"));
    if (layouts.isEmpty()) {
        const QStringList candidates = FindFlowSolutionFiles(plotDirectory, 2);
        if (candidates.isEmpty())
            return ShowAnalyzeError(QStringLiteral("Failed to analyze simulation. No CGNS files with Flow Solution "
                                                   "found in plot directory '%1'")
                                        .arg(plotDirectory));
        if (candidates.size() == 1) {
            const QString path = candidates.first();
            if (IsStructuralSource(path)) {
                if (!LoadCgnsSources({{0, path}}, false, walls))
                    return false;
            } else {
                if (!ReadableCgnsOrTellWhy(path, path))
                    return false;
                CreateZoneItems(path, path, {}, walls);
                RegisterFrameSolutions({path}, path, 0);
            }
        } else {
            // Returns directly because ImportEchoSeries adds the log items itself; going on to the
            // common end would add them twice.
            return ImportEchoSeries(plotDirectory, echo, walls);
        }
    } else if (IsStructuralSource(QDir(plotDirectory).absoluteFilePath(layouts.first()))) {
        // The first layout listed decides for all of them whether they are read as structural
        // points.
        if (!ImportStructuralFvlayouts(AbsolutePaths(plotDirectory, layouts), walls))
            return false;
    } else if (!ImportEchoLayouts(AbsolutePaths(plotDirectory, layouts), walls)) {
        return false;
    }
    // Reached by a single CGNS file and by both kinds of layouts. The log items come last, so an
    // import refused above leaves none behind.
    SetFirstTimeForViews();
    AddEchoLogItems(echo);
    return true;
}

// Handles a plot directory with more than one candidate file. Files that form no time series are
// refused before the user is asked about the grid.
bool CKelvoSimulation::ImportEchoSeries(const QString &plotDirectory, const SSolverEcho &echo,
                                        const KelvoWallMap &walls)
{
    const KelvoFrameMap series = FindCgnsTimeSeries(plotDirectory);
    if (series.isEmpty())
        return ShowAnalyzeError(QStringLiteral("Failed to analyze simulation. Multiple CGNS files (%1) with "
                                               "Flow Solution exist in '%2'. Cannot determine which to use.")
                                    .arg(FindFlowSolutionFiles(plotDirectory).size())
                                    .arg(plotDirectory));
    const bool moving = AskMovingGrid(MovingGridQuestion(GridQuestion_e::Simulation));
    // The series' log items are added too (the solver writes them for a
    // transient run as well).
    if (!ImportCgnsSeries(series, moving, walls))
        return false;
    AddEchoLogItems(echo);
    return true;
}

// One layout is taken as moving without a question; from two on the user decides. Blocks are
// required, so a first layout without readable zones ends the import.
bool CKelvoSimulation::ImportEchoLayouts(const QStringList &layouts, const KelvoWallMap &walls)
{
    const bool moving = layouts.size() < 2 || AskMovingGrid(MovingGridQuestion(GridQuestion_e::Simulation));
    return LoadLayoutFrames(layouts, walls, moving, true);
}

// The first layout makes the blocks, and each later one adds its solutions to them, with a grid of
// its own only if the grid moves. Frames added before a failure are not taken back here.
bool CKelvoSimulation::LoadLayoutFrames(const QStringList &layouts, const KelvoWallMap &walls, bool moving,
                                        bool requireBlocks)
{
    QSet<QString> names;
    QMap<qint64, qint64> blocks;
    CGridManager &grids = CGridManager::Instance();
    SetMovingGrid(moving);
    for (int n = 0; n < layouts.size(); ++n) {
        const QString &layout = layouts[n];
        QString error;
        // An error is shown at once but does not stop the loop by itself. If the layout still
        // gives files, they are used; only an empty list ends the import.
        const QStringList files = ReadFvlayout(layout, &error);
        if (!error.isEmpty())
            IPromptService::Instance().Critical(nullptr, FvlayoutReadErrorTitle(), error);
        // The frame number comes from the layout, not from the loop index, and serves as the time
        // as well: frame 250 is placed at time 250.0. Skipped frames therefore do not shift the
        // later ones.
        const qint64 frame = LayoutFrameNumber(layout);
        // A later frame the solver left half written is no time step.
        if (n > 0 && !files.isEmpty() && !TakeFrameOrTellWhy(GetSimulationId(), frame, files))
            continue;
        AddTime(double(frame), frame);
        // A layout that did not open has been named already; the messages
        // are those of the layout series import.
        if (files.isEmpty())
            return error.isEmpty() ? ShowAnalyzeError(QStringLiteral("No CGNS files referenced by %1").arg(layout))
                                   : false;
        // The first frame's zones become the blocks: its BC names are read
        // and checked, those of the later frames, the same grid, are not.
        if (n == 0) {
            if (!ReadableCgnsOrTellWhy(files.first(), layout))
                return false;
            // The names are gathered from all files of the layout, although the blocks are made
            // from the first file only.
            for (const QString &file : files)
                ReadCgnsZones(file, names);
            if (!CheckBCNameLengths(names))
                return false;
            blocks = CreateZoneItems(files.first(), layout, names, walls);
            // Without requireBlocks an empty result passes this check, and RegisterFrameSolutions
            // decides below whether there is a block to attach fields to.
            if (blocks.isEmpty() && requireBlocks)
                return ShowAnalyzeError(QStringLiteral("No readable unstructured zones in %1").arg(files.first()));
        } else if (moving) {
            // Only the first file of a layout supplies the grid. With a static grid nothing is
            // added, and the grid of the first frame remains the only one.
            for (auto block = blocks.begin(); block != blocks.end(); ++block)
                grids.AddUnstructuredGridZone(GetSimulationId(), block.key(), block.value(), files.first(),
                                              block.value(), kWhole, kWhole, double(frame));
        }
        if (!RegisterFrameSolutions(files, layout, frame))
            return false;
        // A later frame is read no more here.
        for (const QString &file : n > 0 ? files : QStringList())
            CCgnsOpenScope::Release(file);
    }
    return true;
}

// The path of a log may name one file or be the beginning of several file names. A path that
// exists as a file wins, and its longer namesakes are then not searched for.
void CKelvoSimulation::AddEchoLogItems(const SSolverEcho &echo)
{
    // A log prefix that leads out of the run folder lists nothing there.
    for (const SSolverEchoLog &log : echo.WithLogsInsideRunFolder().logs) {
        if (log.path.isEmpty())
            continue;
        const QFileInfo file(log.path);
        if (file.isFile()) {
            AddLogItem(log.name.isEmpty() ? file.baseName() : log.name, log.path);
            continue;
        }
        // No such file, so the last part of the path is a prefix. For logs/run the folder logs is
        // searched, and run.1.log and run_forces.dat both match. A path that ends in a slash has
        // an empty last part and matches every file there but the echo. Unnamed logs take
        // completeBaseName, which keeps run.1 and run.2 apart where baseName would give run for
        // both.
        const QDir folder = file.absoluteDir();
        if (!folder.exists())
            continue;
        // Made absolute because the entries are compared by absolute path; a relative echo path
        // would never be equal to one.
        const QString echoFile = QFileInfo(echo.echoFile).absoluteFilePath();
        for (const QFileInfo &entry : folder.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            // The echo file beside the logs is none of them.
            if (entry.fileName().startsWith(file.fileName()) && entry.absoluteFilePath() != echoFile)
                AddLogItem(log.name.isEmpty() ? entry.completeBaseName() : log.name, entry.absoluteFilePath());
        }
    }
}

// Returns the id of the new item, or -1 if none was made or its log was refused.
qint64 CKelvoSimulation::AddLogItem(const QString &name, const QString &file)
{
    const qint64 itemId = CreateItem(LogItemType, -1, false, -1, -1, 0);
    auto *item = dynamic_cast<CKelvoLogItem *>(FindItem(itemId, -1));
    if (itemId == -1 || !item)
        return -1;
    item->SetName(name, 0);
    // LoadLogFile is not given the path, so the strings must be on the item before it is called.
    item->SetString(QStringLiteral("LogName"), name, QString());
    item->SetString(QStringLiteral("FileName"), file, QString());
    // A refused log is no item; the user hears which and why.
    if (QString reason; !item->LoadLogFile(&reason) && !reason.isEmpty()) {
        // Only a failure that gives a reason removes the item. A load that fails without one keeps
        // its item and goes on below.
        DeleteItem(itemId, item->GetSubId());
        IPromptService::Instance().Critical(nullptr, QStringLiteral("Read File"), reason);
        return -1;
    }
    item->CreateSelectables(-1);
    return itemId;
}
