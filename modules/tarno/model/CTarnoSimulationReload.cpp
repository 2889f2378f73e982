// A run's results read again: the frames written since the last load, or
// the whole simulation rebuilt with what the user made on it kept.
#include "modules/tarno/model/CTarnoSimulation.h"

#include "data/variables/CVariableManager.h"
#include "foundation/IPromptService.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/solver_output/CgnsResultSeries.h"
#include "io/solver_output/SSolverEcho.h"
#include "modules/kelvo/shared/model/HalfWrittenFrames.h"
#include "modules/kelvo/shared/model/ReadableCgnsOrTellWhy.h"
#include "modules/tarno/model/TarnoRunEcho.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace
{
// Where a simulation's results lie: the plot directory of its echo file
// (with the echoed walls and logs), else its "Directory".
struct SResultPlace {
    QString folder;
    // Why the results cannot be read; empty when they can.
    QString refusal;
    bool echoed = false;
    SSolverEcho echo;
    KelvoWallMap walls;
};

SResultPlace FindResultPlace(const CTarnoSimulation &simulation, bool acceptFile)
{
    SResultPlace place;
    const QString echoFile = simulation.GetString(QLatin1String(CTarnoSimulation::kEchoFileKey), QString());
    if (!echoFile.isEmpty()) {
        if (!ParseSolverEcho(place.echo, echoFile)) {
            place.refusal = QStringLiteral("Failed to parse echo file: %1").arg(echoFile);
            return place;
        }
        const QString plot = place.echo.GetPlotDirectory();
        if (plot.isEmpty() || !QFileInfo(plot).isDir()) {
            place.refusal = QStringLiteral("Plot directory not found. Echo plot prefix: '%1', resolved to: '%2'")
                                .arg(place.echo.plotPrefix, plot);
            return place;
        }
        if (!TarnoRunEcho::IsInside(plot, TarnoRunEcho::RunFolder(place.echo))) {
            place.refusal = QStringLiteral("The plot directory '%1' of the echo file lies outside the run folder '%2'.")
                                .arg(plot, TarnoRunEcho::RunFolder(place.echo));
            return place;
        }
        for (const SSolverEchoBoundary &boundary : place.echo.boundaryConditions)
            place.walls.insert(boundary.name, boundary.wall);
        place.echo = TarnoRunEcho::LogsInsideRunFolder(place.echo);
        place.echoed = true;
        place.folder = plot;
        return place;
    }
    QString folder = simulation.GetDirectory();
    if (folder.isEmpty()) {
        place.refusal = QStringLiteral("The simulation has no result folder.");
        return place;
    }
    if (acceptFile && QFileInfo(folder).isFile())
        folder = QFileInfo(folder).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        place.refusal = QFileInfo::exists(folder)
                            ? QStringLiteral("'%1' is a file, not a result folder.").arg(folder)
                            : QStringLiteral("The result folder '%1' does not exist.").arg(folder);
        return place;
    }
    place.folder = QFileInfo(folder).absoluteFilePath();
    return place;
}

// The CGNS files a layout frame lists; a frame that does not open is shown.
QStringList ReadLayoutFrame(const QString &layout)
{
    QString error;
    const QStringList files = ReadFvlayout(layout, &error);
    if (!error.isEmpty())
        IPromptService::Instance().Critical(nullptr, FvlayoutReadErrorTitle(), error);
    return files;
}

qint64 FrameOfLayout(const QString &layout)
{
    return LayoutFrameNumber(QFileInfo(layout).fileName());
}

// The newest of the files; of equal times the first by name ignoring case.
QString NewestFile(QStringList files)
{
    std::sort(files.begin(), files.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return *std::max_element(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).lastModified() < QFileInfo(b).lastModified();
    });
}

// The file a rebuild makes the blocks of, and what it is read from: the
// file itself, or the first layout frame that lists files; none when the
// folder holds nothing a rebuild loads.
struct SGridSource {
    QString file;
    QString source;
};

SGridSource RebuildGridSource(const QString &folder)
{
    const QStringList layouts = CTarnoSimulation::LayoutFrames(folder);
    for (const QString &layout : layouts) {
        const QStringList files = ReadFvlayout(layout);
        if (!files.isEmpty())
            return {files.first(), layout};
    }
    if (!layouts.isEmpty())
        return {};
    if (const KelvoFrameMap series = FindCgnsTimeSeries(folder, 1); !series.isEmpty())
        return {series.first(), series.first()};
    const QStringList results = FindFlowSolutionFiles(folder);
    if (results.isEmpty())
        return {};
    const QString newest = NewestFile(results);
    return {newest, newest};
}
} // namespace

QString CTarnoSimulation::ReloadRefusal() const
{
    const SResultPlace place = FindResultPlace(*this, true);
    if (!place.refusal.isEmpty())
        return place.refusal;
    const SGridSource grid = RebuildGridSource(place.folder);
    if (grid.file.isEmpty())
        return QStringLiteral("Nothing to reload: '%1' holds no layout frames and no CGNS files with Flow Solution.")
            .arg(place.folder);
    // A grid damaged since the analysis is refused before the simulation
    // is taken down.
    const QString unreadable = CgnsImportRefusal(grid.file, grid.source);
    if (!unreadable.isEmpty())
        return QStringLiteral("Could not read '%1' - %2.").arg(QFileInfo(grid.file).fileName(), unreadable);
    return QString();
}

bool CTarnoSimulation::LoadNewTimeSteps()
{
    const SResultPlace place = FindResultPlace(*this, false);
    if (!place.refusal.isEmpty()) {
        IPromptService::Instance().Warning(nullptr, QStringLiteral("Reload"), place.refusal);
        return false;
    }
    QDir::setCurrent(place.folder);
    const qint64 last = qint64(std::trunc(GetTimeRange().second));
    const QStringList layouts = LayoutFrames(place.folder);
    return AddFramesAfter(last, layouts, layouts.isEmpty() ? FindCgnsTimeSeries(place.folder, 1) : KelvoFrameMap(),
                          ReadLayoutFrame);
}

bool CTarnoSimulation::ReloadResults()
{
    const SResultPlace place = FindResultPlace(*this, true);
    if (!place.refusal.isEmpty())
        return false;
    const QString &folder = place.folder;
    QDir::setCurrent(folder);
    const bool moving = IsMovingGrid();
    bool built = false;
    const QStringList layouts = LayoutFrames(folder);
    if (!layouts.isEmpty()) {
        QSet<QString> names;
        for (const QString &layout : layouts) {
            const QStringList files = ReadLayoutFrame(layout);
            const qint64 frame = FrameOfLayout(layout);
            // A later frame the solver left half written is no time step.
            if (built && !files.isEmpty() && !TakeFrameOrTellWhy(GetSimulationId(), frame, files))
                continue;
            AddTime(double(frame), frame);
            if (files.isEmpty())
                continue;
            // The first frame's zones become the blocks, their BC names read
            // from its files; a later frame's files are let go once read.
            if (!built) {
                for (const QString &file : files)
                    ReadCgnsZones(file, names);
                BuildBlocksFromGridFile(files.first(), layout, names, place.walls);
            } else if (moving) {
                RegisterFrameGrids(files.first(), frame);
            }
            AddTimeStepSolutions(files, layout, frame);
            for (const QString &file : built ? files : QStringList())
                CCgnsOpenScope::Release(file);
            built = true;
        }
    } else if (const KelvoFrameMap series = FindCgnsTimeSeries(folder, 1); !series.isEmpty()) {
        BuildBlocksFromGridFile(series.first(), series.first(), {}, place.walls);
        for (auto frame = series.begin(); frame != series.end(); ++frame) {
            if (frame != series.begin() && !TakeFrameOrTellWhy(GetSimulationId(), frame.key(), {frame.value()}))
                continue;
            AddTime(double(frame.key()), frame.key());
            if (moving && frame != series.begin())
                RegisterFrameGrids(frame.value(), frame.key());
            AddTimeStepSolutions({frame.value()}, frame.value(), frame.key());
        }
        built = true;
    } else if (const QStringList results = FindFlowSolutionFiles(folder); !results.isEmpty()) {
        const QString newest = NewestFile(results);
        BuildBlocksFromGridFile(newest, newest, {}, place.walls);
        AddTimeStepSolutions({newest}, newest, 0);
        built = true;
    }
    if (!built)
        return false;
    SetFirstTimeForViews();
    if (place.echoed)
        AddEchoLogItems(place.echo);
    return true;
}

bool CTarnoSimulation::Refresh()
{
    const QString refusal = ReloadRefusal();
    if (!refusal.isEmpty()) {
        IPromptService::Instance().Warning(nullptr, QStringLiteral("Reload"), refusal);
        return false;
    }
    const SKeptPostProcessing kept = TearDownForRefresh();
    ReloadResults();
    bool result = AnalyzeSources(true, false);
    CVariableManager::Instance()->PruneUnusedPrimary(GetSimulationId());
    RestoreKeptAnalysis(kept);
    if (result)
        result = RestoreKeptDisplays(kept);
    return result;
}
