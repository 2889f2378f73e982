// A finished run read back: by the solver's echo file, the layout frames or
// the CGNS files of its folder.
#include "modules/tarno/model/CTarnoSimulation.h"

#include "core/preferences/CPreferences.h"
#include "foundation/IPromptService.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/solver_output/SSolverEcho.h"
#include "modules/kelvo/shared/model/CWorkingDirectoryGuard.h"
#include "modules/kelvo/shared/model/ReadAnalyzed.h"
#include "modules/kelvo/shared/model/ReadableCgnsOrTellWhy.h"
#include "modules/kelvo/shared/model/ShowAnalyzeError.h"
#include "modules/tarno/model/TarnoRunEcho.h"

#include <QDir>
#include <QFileInfo>

using namespace TarnoRunEcho;

QString CTarnoSimulation::DirectoryFolder() const
{
    const QString directory = GetDirectory();
    const QFileInfo info(directory);
    // With "runs/a/grid.cgns" an existing file, the result is the absolute path of "runs/a"; a
    // folder, or a path that does not exist, comes back unchanged.
    return !directory.isEmpty() && info.isFile() ? info.absolutePath() : directory;
}

QStringList CTarnoSimulation::LayoutFrames(const QString &folder)
{
    QStringList paths;
    if (folder.isEmpty())
        return paths;
    // The names are sorted as text, so "f10" comes before "f2" unless the numbers are padded with
    // zeros.
    for (const QFileInfo &file :
         QDir(folder).entryInfoList({QStringLiteral("*.fvlayout")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        paths.append(file.absoluteFilePath());
    return paths;
}

bool CTarnoSimulation::OpenCgnsInput()
{
    const QString folder = IPromptService::Instance().GetExistingDirectory(
        nullptr, QStringLiteral("Select Fvlayout root files folder"), RecentFolder());
    // A cancelled dialog gives an empty name and ends here, before the simulation changes.
    if (folder.isEmpty())
        return false;
    return ReadAnalyzed(folder, [&] { return AnalyzeResultFolder(folder); });
}

bool CTarnoSimulation::AnalyzeResultFolder(const QString &chosen)
{
    // The probes of each file share one open of it.
    const CCgnsOpenScope openOnce;
    // Made absolute before the working directory changes, since a relative path would afterwards
    // point elsewhere.
    const QString folder = QFileInfo(chosen).absoluteFilePath();
    CPreferences &preferences = CPreferences::Instance();
    preferences.SetRecentDirectory(folder);
    preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    // Changing the working directory is the last test, so it happens only for an existing folder;
    // the name, tool tip and directory are set only once it has succeeded.
    if (chosen.isEmpty() || !QFileInfo(folder).isDir() || !QDir::setCurrent(folder))
        return ShowAnalyzeError(QStringLiteral("Failed to open folder"));
    SetName(QFileInfo(folder).fileName() + NameSuffix());
    SetToolTip(folder);
    SetDirectory(folder);
    // Empty when none is found, and stored even then, so the path of an earlier analysis does not
    // remain.
    const QString echoFile = FindSolverEchoFile(folder);
    // A reload reads the results where this echo file says they lie.
    SetString(QLatin1String(kEchoFileKey), echoFile, QString());
    // An echo file that is found decides the outcome: if it cannot be used, the analysis fails and
    // does not go on to the layouts or CGNS files.
    if (!echoFile.isEmpty())
        return AnalyzeEchoFile(echoFile);
    if (!LayoutFrames(folder).isEmpty())
        return AnalyzeLayoutFolder(folder);
    return AnalyzeCgnsFolder(folder);
}

bool CTarnoSimulation::AnalyzeEchoFile(const QString &echoFile)
{
    SSolverEcho echo;
    if (!ParseSolverEcho(echo, echoFile))
        return ShowAnalyzeError(QStringLiteral("Failed to parse echo file: %1").arg(echoFile));
    const QString plotDirectory = echo.GetPlotDirectory();
    if (plotDirectory.isEmpty() || !QFileInfo(plotDirectory).isDir())
        return ShowAnalyzeError(QStringLiteral("Plot directory not found. Echo plot prefix: '%1', resolved to: '%2'")
                                    .arg(echo.plotPrefix, plotDirectory));
    // Tested before the working directory changes and before any block is built, so a refused echo
    // file leaves both alone.
    if (!IsInside(plotDirectory, RunFolder(echo)))
        return ShowAnalyzeError(
            QStringLiteral("The plot directory '%1' of the echo file lies outside the run folder '%2'.")
                .arg(plotDirectory, RunFolder(echo)));
    // Must exist before the directory is changed, to bring back the earlier one on every return
    // below.
    const CWorkingDirectoryGuard workingDirectory;
    QDir::setCurrent(plotDirectory);
    KelvoWallMap walls;
    for (const SSolverEchoBoundary &boundary : echo.boundaryConditions)
        walls.insert(boundary.name, boundary.wall);
    const SSolverEcho logs = LogsInsideRunFolder(echo);

    const QStringList layouts = LayoutFrames(plotDirectory);
    if (!layouts.isEmpty()) {
        // A single frame counts as moving without a question; from two frames on the user's answer
        // decides.
        const bool moving = layouts.size() < 2 || AskMovingGrid(MovingGridQuestion(GridQuestion_e::Simulation));
        if (!LoadLayoutFrames(layouts, walls, moving, true))
            return false;
    } else {
        // Without layouts, one result file is loaded below as a single time step, while two or
        // more go to the series import, whose result is returned directly.
        const QStringList results = FindFlowSolutionFiles(plotDirectory, 2);
        if (results.isEmpty())
            return ShowAnalyzeError(QStringLiteral("Failed to analyze simulation. No CGNS files with Flow Solution "
                                                   "found in plot directory '%1'")
                                        .arg(plotDirectory));
        // Its log items are the logs inside the run folder.
        if (results.size() > 1)
            return ImportEchoSeries(plotDirectory, logs, walls);
        // Checked before the blocks are built, so an unreadable file adds none.
        if (!ReadableCgnsOrTellWhy(results.first(), results.first()))
            return false;
        // The blocks come first, because the solutions of frame 0 belong to them. The same file
        // supplies both the grid and the fields.
        BuildBlocksFromGridFile(results.first(), results.first(), {}, walls);
        AddTimeStepSolutions({results.first()}, results.first(), 0);
    }
    // Reached after layouts or a single result file; the series import has already returned.
    SetFirstTimeForViews();
    AddEchoLogItems(logs);
    return true;
}

bool CTarnoSimulation::AnalyzeLayoutFolder(const QString &folder)
{
    // Opened here as well, since this method can be called without going through
    // AnalyzeResultFolder.
    const CCgnsOpenScope openOnce;
    const QStringList layouts = LayoutFrames(folder);
    const bool moving = layouts.size() < 2 || AskMovingGrid(MovingGridQuestion(GridQuestion_e::Folder));
    // There is no echo file on this path, so the wall map is empty.
    if (!LoadLayoutFrames(layouts, {}, moving, false))
        return false;
    SetFirstTimeForViews();
    return true;
}

bool CTarnoSimulation::AnalyzeSources(bool resetDisplay, bool chooseDisplayFile)
{
    const QString folder = DirectoryFolder();
    // Set before the base class runs, so that relative names resolve against this folder; with no
    // directory stored, the working directory stays as it is.
    if (!folder.isEmpty())
        QDir::setCurrent(folder);
    return CKelvoSimulation::AnalyzeSources(resetDisplay, chooseDisplayFile);
}
