// A simulation rebuilt from its sources with what the user made on it kept,
// and the state before put back when that fails.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/variables/CVariableManager.h"
#include "foundation/ShortenedList.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "io/solver_output/CgnsResultSeries.h"
#include "io/solver_output/SSolverEcho.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/shared/model/ReadableCgnsOrTellWhy.h"
#include "selection/CSelectableManager.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace
{
// kStateVersion accompanies the kept filter, analysis and display states, kPackVersion the bytes
// that Save() produced. Mixing them up would make a loader read its data under the wrong version.
constexpr double kStateVersion = 1.7;
constexpr double kPackVersion = 2.9;

void Tell(const QString &text)
{
    // noquote keeps qWarning from putting the text in quotes and escaping it.
    qWarning().noquote() << text;
    CWidgetManager::Instance()->ShowStatusMessage(text);
}

// The source's CGNS files that are missing, or the source itself when it names none.
QStringList MissingFiles(const QString &source)
{
    // An empty result means the source is usable. A layout naming a.cgns and b.cgns yields just
    // b.cgns when that one is gone; a source that does not exist yields itself.
    const QStringList files = QFileInfo::exists(source) ? FindCgnsResultFiles(source) : QStringList();
    if (files.isEmpty())
        return {source};
    QStringList missing;
    for (const QString &file : files) {
        if (!QFileInfo::exists(file))
            missing.append(file);
    }
    return missing;
}

QString MissingList(QStringList missing)
{
    // Several sources can name the same file. Repeats go before the list is shortened, so they do
    // not take the place of other names.
    missing.removeDuplicates();
    return ShortenedList(missing, QStringLiteral(", "));
}
} // namespace

QString CKelvoSimulation::ResultFolder(const QString &folder)
{
    // The given folder is the fallback at each step: no echo file, one that cannot be parsed, or
    // one without a plot directory.
    const QString echoFile = FindSolverEchoFile(folder);
    SSolverEcho echo;
    if (echoFile.isEmpty() || !ParseSolverEcho(echo, echoFile))
        return folder;
    const QString plot = echo.GetPlotDirectory();
    return plot.isEmpty() ? folder : plot;
}

bool CKelvoSimulation::CheckRefreshSources(QString &reason)
{
    // Called by Refresh before anything is deleted, so a false result leaves the items and views
    // as they were. It tries structural sources, then the saved selection, then the directory, the
    // same precedence that ReloadSources follows; change both together or the check will cover a
    // different source from the one loaded. The reason is set only when the result is false.
    const QStringList structural = GetStringList(QStringLiteral("StructuralSourceFiles"), {});
    if (structural.isEmpty()) {
        KelvoFrameMap sources;
        QStringList missing;
        // A false return means the saved selection itself cannot be read; files that are merely
        // absent arrive in the missing list instead.
        if (!ReadSelectedSources(&missing, sources)) {
            reason = QStringLiteral("Refresh skipped because the saved CGNS selection is invalid.");
            return false;
        }
        // Nothing found and nothing missing means there is no selection to honour, so the
        // existence of the simulation's directory decides.
        if (sources.isEmpty() && missing.isEmpty()) {
            if (QFileInfo::exists(GetDirectory()))
                return true;
            reason =
                QStringLiteral("Refresh skipped because the simulation source is unavailable: %1").arg(GetDirectory());
            return false;
        }
        // A source that was found may still name CGNS files that are gone.
        for (const QString &source : sources)
            missing.append(MissingFiles(source));
        if (missing.isEmpty())
            return true;
        reason = QStringLiteral("Refresh skipped because selected CGNS sources are unavailable: %1")
                     .arg(MissingList(missing));
        return false;
    }
    // These lists run parallel to the structural one by index and may be shorter. value() gives an
    // empty string past the end, and a null pointer below when there is no points item.
    const QStringList relative = GetStringList(QStringLiteral("StructuralSourceRelativeFiles"), {});
    const CItem *points = GetItemList(StructuralPointsItemType).value(0);
    const QStringList modes = points ? points->GetStringList(QStringLiteral("ModeFileList"), {}) : QStringList();
    const QStringList relativeModes =
        points ? points->GetStringList(QStringLiteral("RelativeModeFileList"), {}) : QStringList();
    QStringList missing;
    for (int n = 0; n < structural.size(); ++n) {
        QString path = structural.at(n);
        // With three structural files and two relative entries, the third takes its entry from the
        // points item's list. An entry that is present but empty does not fall back.
        const QString entry = n < relative.size() ? relative.at(n) : relativeModes.value(n);
        const QString beside = ResolveBesideSimulationFile(entry);
        // The stored path comes first, then the one found beside the simulation file, then the
        // mode file. If none exists, the path left over is the one reported missing.
        if (!QFileInfo::exists(path) && !beside.isEmpty())
            path = beside;
        if (!QFileInfo::exists(path) && n < modes.size() && QFileInfo::exists(modes.at(n)))
            path = modes.at(n);
        missing.append(MissingFiles(path));
    }
    if (missing.isEmpty())
        return true;
    reason =
        QStringLiteral("Refresh skipped because structural CGNS sources are unavailable: %1").arg(MissingList(missing));
    return false;
}

bool CKelvoSimulation::ReloadSources()
{
    // The first kind of source present decides alone: a failed structural reload does not go on to
    // try the selection or the directory.
    if (!GetStringList(QStringLiteral("StructuralSourceFiles"), {}).isEmpty())
        return RestoreStructuralSources(false);
    if (!GetStringList(QStringLiteral("SelectedSourceFiles"), {}).isEmpty())
        return RestoreSelectedSources();
    QString folder = GetDirectory();
    if (folder.isEmpty())
        return false;
    // The stored directory may really be the path of a file, in which case the folder holding it
    // is used.
    if (QFileInfo(folder).isFile())
        folder = QFileInfo(folder).absolutePath();
    if (!QFileInfo(folder).isDir())
        return false;
    // This changes the working directory of the whole process, so relative paths resolve against
    // this folder from here on.
    QDir::setCurrent(folder);
    // A run folder holds its results in the plot directory its echo file names.
    const QString echoFile = FindSolverEchoFile(folder);
    if (!echoFile.isEmpty())
        return AnalyzeEchoFile(echoFile);
    return ReloadDirectory(folder);
}

bool CKelvoSimulation::ReloadDirectory(const QString &folder)
{
    const QDir dir(folder);
    // The listing is unsorted, so a layout's position says nothing about time; its frame number is
    // taken from the file name further down.
    const QStringList layouts = dir.entryList({QStringLiteral("*.fvlayout")}, QDir::Files, QDir::Unsorted);
    // Without layouts, a CGNS time series is tried first, and a single solution file only if there
    // is no series.
    if (layouts.isEmpty()) {
        const KelvoFrameMap series = FindCgnsTimeSeries(folder);
        if (!series.isEmpty() && IsStructuralSource(series.first()))
            return LoadCgnsSources(series, false, {});
        if (!series.isEmpty()) {
            if (!ReadableCgnsOrTellWhy(series.first(), series.first()))
                return false;
            // Zone items are made once, from the first file of the series; the other frames only
            // add a time and their solutions to them.
            CreateZoneItems(series.first(), series.first(), {}, {});
            for (auto frame = series.begin(); frame != series.end(); ++frame) {
                // The frame key serves as both time value and time code, so frame 200 becomes time
                // 200.0 with code 200.
                AddTime(double(frame.key()), frame.key());
                RegisterFrameSolutions({frame.value()}, frame.value(), frame.key());
            }
            SetFirstTimeForViews();
            return true;
        }
        const QStringList candidates = FindFlowSolutionFiles(folder);
        // max_element returns the end of an empty list, so this test must stay ahead of the
        // dereference below.
        if (candidates.isEmpty())
            return false;
        // The newest file; the first found of equal times.
        const QString newest =
            *std::max_element(candidates.begin(), candidates.end(), [](const QString &a, const QString &b) {
                return QFileInfo(a).lastModified() < QFileInfo(b).lastModified();
            });
        if (IsStructuralSource(newest))
            return LoadCgnsSources({{0, newest}}, false, {});
        if (!ReadableCgnsOrTellWhy(newest, newest))
            return false;
        CreateZoneItems(newest, newest, {}, {});
        // A lone solution is registered as frame 0.
        RegisterFrameSolutions({newest}, newest, 0);
        SetFirstTimeForViews();
        return true;
    }
    QStringList paths;
    for (const QString &layout : layouts)
        paths.append(dir.absoluteFilePath(layout));
    // The first layout decides for the whole folder whether the structural import is used.
    if (IsStructuralSource(paths.first()))
        return ImportStructuralFvlayouts(paths, {});
    bool itemsMade = false;
    for (const QString &layout : paths) {
        const qint64 frame = LayoutFrameNumber(QFileInfo(layout).fileName());
        // The time is added before the layout is read, so a layout that names no files still has
        // its time step, just without solutions.
        AddTime(double(frame), frame);
        const QStringList files = ReadFvlayout(layout);
        if (files.isEmpty())
            continue;
        // The first layout that names files supplies the zone items. Testing the loop position
        // instead would fail when the first layout is empty.
        if (!itemsMade) {
            // A grid damaged since the last load puts the simulation back.
            if (!ReadableCgnsOrTellWhy(files.first(), layout))
                return false;
            CreateZoneItems(files.first(), layout, {}, {});
        }
        itemsMade = true;
        RegisterFrameSolutions(files, layout, frame);
    }
    if (GetTimeCount() > 0)
        SetFirstTimeForViews();
    return true;
}

QMap<QString, SPointMarkerStyle> CKelvoSimulation::SaveStructuralPointDisplays() const
{
    // Styles are keyed by zone name because a refresh deletes the items and builds new ones, so
    // pointers to the old ones cannot be used. If two items share a zone name, the later one's
    // style is kept.
    QMap<QString, SPointMarkerStyle> styles;
    for (const CItem *item : GetItemList(StructuralPointsItemType)) {
        const auto *points = dynamic_cast<const CAeroPointsItem *>(item);
        if (points && !points->GetZoneName().isEmpty())
            styles[points->GetZoneName()].ReadFrom(*points);
    }
    return styles;
}

void CKelvoSimulation::RestoreStructuralPointDisplays(const QMap<QString, SPointMarkerStyle> &styles)
{
    for (CItem *item : GetItemList(StructuralPointsItemType)) {
        auto *points = dynamic_cast<CAeroPointsItem *>(item);
        // The contains test keeps zones that are new since the save untouched; value() would
        // otherwise hand them a default style.
        if (points && styles.contains(points->GetZoneName()))
            styles.value(points->GetZoneName()).ApplyTo(*points);
    }
}

CKelvoSimulation::SKeptPostProcessing CKelvoSimulation::TearDownForRefresh()
{
    const qint64 simulationId = GetSimulationId();
    SKeptPostProcessing kept;
    // Display, filter and analysis states are collected before anything is removed, since
    // afterwards there would be nothing left to read them from. views and displays stay parallel:
    // displays[n] belongs to views[n].
    kept.views = CSimulationManager::Instance()->GetViewIds(simulationId);
    for (const qint64 viewId : kept.views)
        kept.displays.append(SaveDisplayState(viewId));
    kept.filters = CDataFilterManager::Instance()->SaveState();
    kept.analysis = CAnalyzeItemManager::Instance()->SaveState();
    CSelectableManager *selectables = CSelectableManager::Instance();
    for (const qint64 viewId : kept.views) {
        for (const qint64 mask : {4, 8, 16}) {
            for (ISelectable *selectable : selectables->GetSelectablesByMask(viewId, simulationId, mask, false))
                selectables->RemoveSelectable(selectable, true);
        }
    }
    // The imported STL geometry is no result: it stays, and the kept
    // displays find it again.
    QVector<qint64> types;
    // Types are gathered first and deleted in a second loop, so the item list is not changed while
    // it is being walked.
    for (const CItem *item : GetItemList(-1)) {
        if (item->GetItemType() != GeometryItemType && !types.contains(item->GetItemType()))
            types.append(item->GetItemType());
    }
    for (const qint64 type : std::as_const(types))
        DeleteItemsOfType(type);
    ClearTimes();
    return kept;
}

void CKelvoSimulation::RestoreKeptAnalysis(const SKeptPostProcessing &kept)
{
    // Both callers come here after their AnalyzeSources step, and filters go back before the
    // analysis items.
    const QVector<qint64> views = CSimulationManager::Instance()->GetViewIdList();
    CDataFilterManager::Instance()->RestoreState(kept.filters, views, views, kStateVersion);
    CAnalyzeItemManager::Instance()->RestoreState(kept.analysis, kStateVersion);
}

bool CKelvoSimulation::RestoreKeptDisplays(const SKeptPostProcessing &kept)
{
    // Stops at the first view that fails, because Refresh then rolls back anyway.
    // RestoreRefreshSnapshot has its own loop that carries on.
    for (int n = 0; n < kept.views.size() && n < kept.displays.size(); ++n) {
        if (!RestoreDisplayState(kept.displays.at(n), kept.views.at(n), kStateVersion))
            return false;
    }
    return true;
}

bool CKelvoSimulation::Refresh()
{
    QString reason;
    // A failure here needs no rollback, as nothing has been torn down yet.
    if (!CheckRefreshSources(reason)) {
        Tell(reason);
        return false;
    }
    // The snapshot has to be filled before TearDownForRefresh, which deletes items and clears the
    // times. From the teardown on, every failure goes through ReportRefreshFailure with it.
    SRefreshSnapshot snapshot;
    snapshot.pack = Save();
    snapshot.loadedSources = m_LoadedSources;
    // Time positions are counted from 1: three steps are read at 1.0, 2.0 and 3.0.
    for (int n = 0; n < GetTimeCount(); ++n)
        snapshot.times.append({GetTimeAt(n + 1.0), qint64(GetTimeCodeAt(n + 1.0))});
    const QMap<QString, SPointMarkerStyle> pointDisplays = SaveStructuralPointDisplays();
    snapshot.kept = TearDownForRefresh();

    if (!ReloadSources()) {
        ReportRefreshFailure(snapshot, QStringLiteral("Refresh could not reload the simulation sources."));
        return false;
    }
    // The new point items exist once the sources are reloaded, and they get their styles back
    // before AnalyzeSources rebuilds the views.
    RestoreStructuralPointDisplays(pointDisplays);
    if (!AnalyzeSources(true, false)) {
        ReportRefreshFailure(snapshot, QStringLiteral("Refresh could not rebuild the simulation views."));
        return false;
    }
    CVariableManager::Instance()->PruneUnusedPrimary(GetSimulationId());
    RestoreKeptAnalysis(snapshot.kept);
    // The displays come last, once items, views, filters and analysis are in place again.
    if (!RestoreKeptDisplays(snapshot.kept)) {
        ReportRefreshFailure(snapshot, QStringLiteral("Refresh could not restore the saved display."));
        return false;
    }
    return true;
}

bool CKelvoSimulation::RestoreRefreshSnapshot(const SRefreshSnapshot &snapshot)
{
    // Clears whatever the broken refresh had built so far, which would otherwise mix with the
    // restored items. Unlike the teardown, this does not spare the imported geometry.
    DeleteItemsOfType(-1);
    ClearTimes();
    CByteArrayReadStream streamReader(snapshot.pack);
    CCheckedStreamReader in(streamReader.Stream());
    QByteArray simulationBytes;
    QByteArray solverBytes;
    // The pack holds the simulation's bytes followed by the solver's, and they must be read in
    // that order. A short or damaged pack stops the chain and leaves the solver settings alone.
    const bool loaded = in.ReadByteArray(simulationBytes) && in.ReadByteArray(solverBytes) &&
                        ISimulation::Load(simulationBytes, kPackVersion);
    if (loaded) {
        m_Solver.Load(solverBytes, kPackVersion);
        // Set after Load, so the solver carries this simulation's id whatever the loaded bytes
        // contained.
        m_Solver.SetInt(QStringLiteral("#SimulationId"), GetSimulationId(), -1);
    }
    // A saved map that cannot be loaded again is not restored.
    bool sourcesBack = true;
    if (!snapshot.loadedSources.isEmpty()) {
        QStringList missing;
        for (const QString &source : snapshot.loadedSources)
            missing.append(MissingFiles(source));
        // One missing file is enough to skip the load, and the restore then counts as partial.
        sourcesBack = missing.isEmpty() && LoadCgnsSources(snapshot.loadedSources, true, {});
    }
    // The times were cleared above. If loading has brought them back, adding the saved ones would
    // double them.
    if (GetTimeCount() == 0) {
        for (const auto &time : snapshot.times)
            AddTime(time.first, time.second);
    }
    // Without loaded items there is nothing to analyse, but the steps after it still run, to bring
    // back as much as possible.
    const bool analysed = loaded && AnalyzeSources(false, false);
    RestoreKeptAnalysis(snapshot.kept);
    bool displayed = true;
    const SKeptPostProcessing &kept = snapshot.kept;
    // The restore call stands before "&& displayed" on purpose: the other way round, one failed
    // view would keep the later ones from being restored.
    for (int n = 0; n < kept.views.size() && n < kept.displays.size(); ++n)
        displayed = RestoreDisplayState(kept.displays.at(n), kept.views.at(n), kStateVersion) && displayed;
    RedrawAllViews();
    return loaded && sourcesBack && analysed && displayed;
}

void CKelvoSimulation::ReportRefreshFailure(const SRefreshSnapshot &snapshot, const QString &message)
{
    // The restore runs before the message, because its result decides whether the user reads of a
    // full or a partial return to the previous state.
    const bool restored = RestoreRefreshSnapshot(snapshot);
    Tell(restored ? QStringLiteral("%1 The previous simulation state was restored.").arg(message)
                  : QStringLiteral("%1 The previous simulation state was only partially restored.").arg(message));
}
