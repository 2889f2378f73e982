// The saved source selections of the Kelvo simulation: writing them, reading
// them back with moved paths repaired, and loading them again.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/startup/CWidgetManager.h"
#include "foundation/ShortenedList.h"
#include "io/solver_output/CgnsResultSeries.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/shared/model/ShowAnalyzeError.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>

namespace
{
const QString kSelectedFiles = QStringLiteral("SelectedSourceFiles");
const QString kSelectedTimes = QStringLiteral("SelectedSourceTimes");
const QString kSelectedRelative = QStringLiteral("SelectedSourceRelativeFiles");
const QString kSelectedMoving = QStringLiteral("SelectedSourceMovingGrid");
const QString kStructuralFiles = QStringLiteral("StructuralSourceFiles");
const QString kStructuralTimes = QStringLiteral("StructuralSourceTimes");
const QString kStructuralRelative = QStringLiteral("StructuralSourceRelativeFiles");

// The time code of the text, new to the map; false otherwise.
bool ReadTimeCode(const QString &text, const KelvoFrameMap &frames, qint64 &code)
{
    bool ok = false;
    code = text.toLongLong(&ok, 10);
    // Text such as "1.5" does not convert and is refused. A repeated code is refused too, as
    // inserting it would replace the file already stored for that time.
    return ok && !frames.contains(code);
}

void ReportUnavailable(const QString &text)
{
    qWarning().noquote() << text;
    CWidgetManager::Instance()->ShowStatusMessage(text);
}

// Every CGNS file behind the source exists.
bool IsAvailable(const QString &source)
{
    if (!QFileInfo::exists(source))
        return false;
    // The empty list is tested apart because all_of is true for an empty range, which would pass a
    // source with no result file behind it.
    const QStringList files = FindCgnsResultFiles(source);
    return !files.isEmpty() &&
           std::all_of(files.begin(), files.end(), [](const QString &file) { return QFileInfo::exists(file); });
}
} // namespace

// Stores the selection as parallel lists in ascending time order: entry n of the files, times and
// relative paths belongs to the same source. With 0 for a.cgns and 10 for b.cgns, the times are
// "0" and "10" and the files follow in that order. ReadSelectedSources relies on this match.
void CKelvoSimulation::SaveSelectedSources(const KelvoFrameMap &sources, bool movingGrid)
{
    QStringList times;
    QStringList relative;
    for (auto source = sources.begin(); source != sources.end(); ++source) {
        times.append(QString::number(source.key()));
        relative.append(RelativeToSimulationFile(source.value()));
    }
    SetStringList(kSelectedFiles, sources.values(), {});
    SetStringList(kSelectedTimes, times, {});
    SetStringList(kSelectedRelative, relative, {});
    SetBool(kSelectedMoving, movingGrid, true);
}

// Gives back the saved selection by time code. No saved files is a success with an empty map;
// false means that the lists do not fit together or a time code is bad, and then the map stays
// empty. A file that cannot be found is no failure: it is put in missingFiles, which may be null,
// and stays in the map.
bool CKelvoSimulation::ReadSelectedSources(QStringList *missingFiles, QMap<qint64, QString> &sources)
{
    sources.clear();
    const QStringList files = GetStringList(kSelectedFiles, {});
    if (files.isEmpty())
        return true;
    const QStringList times = GetStringList(kSelectedTimes, {});
    const QStringList relative = GetStringList(kSelectedRelative, {});
    // The times must match the files one to one. The relative list may be shorter, since value(n)
    // gives an empty text past its end.
    if (times.size() != files.size())
        return false;
    KelvoFrameMap frames;
    QStringList repaired;
    QStringList missing;
    for (int n = 0; n < files.size(); ++n) {
        qint64 code = 0;
        if (!ReadTimeCode(times[n], frames, code))
            return false;
        QString path = files[n];
        // The saved absolute path wins while it exists. Otherwise the place relative to the
        // simulation file is tried, which finds data moved together with it. If both fail, the old
        // path is kept, so that the message names the file the user chose.
        if (!QFileInfo::exists(path)) {
            const QString resolved = ResolveBesideSimulationFile(relative.value(n));
            if (!resolved.isEmpty())
                path = resolved;
        }
        if (!QFileInfo::exists(path))
            missing.append(path);
        frames.insert(code, path);
        repaired.append(path);
    }
    // Written after the whole list has been read, so a refused selection leaves the settings as
    // they were.
    SetStringList(kSelectedFiles, repaired, {});
    // The directory moves along with the data when the saved one is gone. The list has at least
    // one entry here, because an empty one returned above.
    if (!QFileInfo::exists(GetDirectory()))
        SetDirectory(QFileInfo(repaired.first()).absolutePath());
    if (missingFiles)
        missingFiles->append(missing);
    sources = frames;
    return true;
}

// Loads the saved selection again through the importer that fits it. An empty selection returns
// false like a failure, but without a message, as nothing was loaded.
bool CKelvoSimulation::RestoreSelectedSources()
{
    QStringList missing;
    KelvoFrameMap sources;
    if (!ReadSelectedSources(&missing, sources))
        return ShowAnalyzeError(QStringLiteral("Invalid saved CGNS source selection."));
    // One missing file stops the whole load, so a series is never loaded with gaps. The user is
    // told in the status line, not by a dialog.
    if (!missing.isEmpty()) {
        ReportUnavailable(QStringLiteral("Selected CGNS sources are unavailable: %1")
                              .arg(ShortenedList(missing, QStringLiteral(", "))));
        return false;
    }
    if (sources.isEmpty())
        return false;
    const bool movingGrid = GetBool(kSelectedMoving, true);
    const QString first = sources.first();
    // The suffix of the earliest source decides for the whole selection. The moving grid flag goes
    // to both series importers; a single CGNS file is loaded without it.
    if (QFileInfo(first).suffix().compare(QStringLiteral("fvlayout"), Qt::CaseInsensitive) == 0)
        return ImportFvlayoutSeries(sources, movingGrid ? 1 : 0);
    if (sources.size() == 1)
        return ImportSingleCgns(first, {});
    return ImportCgnsSeries(sources, movingGrid, {});
}

// Finds the saved structural sources and loads them. With reuseItems the blocks and points of an
// opened record are kept and get their data again; without it LoadCgnsSources makes new items. No
// saved list is a success with nothing to do.
bool CKelvoSimulation::RestoreStructuralSources(bool reuseItems)
{
    const QStringList files = GetStringList(kStructuralFiles, {});
    if (files.isEmpty())
        return true;
    const QStringList times = GetStringList(kStructuralTimes, {});
    const QStringList relative = GetStringList(kStructuralRelative, {});
    const QVector<CItem *> pointItems = GetItemList(StructuralPointsItemType);
    // The first points item holds file lists of its own, which serve below as a second place to
    // look. Without such an item both lists are empty.
    const CItem *firstPoints = pointItems.value(0);
    const QStringList modeFiles =
        firstPoints ? firstPoints->GetStringList(QStringLiteral("ModeFileList"), {}) : QStringList();
    const QStringList relativeModes =
        firstPoints ? firstPoints->GetStringList(QStringLiteral("RelativeModeFileList"), {}) : QStringList();
    if (times.size() != files.size())
        return ShowAnalyzeError(QStringLiteral("Invalid saved structural source list."));
    KelvoFrameMap sources;
    QStringList missing;
    for (int n = 0; n < files.size(); ++n) {
        qint64 code = 0;
        if (!ReadTimeCode(times[n], sources, code))
            return ShowAnalyzeError(QStringLiteral("Invalid saved structural source times."));
        QString path = files[n];
        if (!QFileInfo::exists(path)) {
            // Places are tried in order: this simulation's relative entry, or the points item's
            // entry where the list is too short, and then the points item's absolute path. With
            // one relative entry for two files, file 1 takes relativeModes[1]. An entry that is
            // present but does not resolve goes straight on to the absolute path.
            const QString entry = n < relative.size() ? relative[n] : relativeModes.value(n);
            const QString resolved = ResolveBesideSimulationFile(entry);
            if (!resolved.isEmpty())
                path = resolved;
            else if (n < modeFiles.size() && QFileInfo::exists(modeFiles[n]))
                path = modeFiles[n];
        }
        if (!IsAvailable(path))
            missing.append(path);
        sources.insert(code, path);
    }
    if (reuseItems) {
        // Missing data does not refuse a record being opened: the items and their settings are
        // still of use, so the call succeeds with the grids marked and a message shown.
        if (!missing.isEmpty()) {
            ReportUnavailable(QStringLiteral("Structural CGNS sources are unavailable (%1). The saved items were "
                                             "opened without grid or solution data.")
                                  .arg(ShortenedList(missing, QStringLiteral(", "))));
            m_LoadedSources = sources;
            m_BlockIds = GetItemIdList(BlockItemType);
            // The message covers the blocks' grids, which are those sources.
            for (CItem *block : GetItemList(BlockItemType))
                block->SetGridStatus(-1);
            return true;
        }
        // Both the sources and the block ids must match what was remembered, so a block added or
        // removed since then makes the load run again.
        if (sources == m_LoadedSources && GetItemIdList(BlockItemType) == m_BlockIds)
            return true;
    }
    KelvoWallMap walls;
    for (const QString &name : GetStringList(QStringLiteral("StructuralSourceNonWallBCs"), {}))
        walls.insert(name, false);
    // Walls are entered after the other names, so a name found in both lists ends up as a wall.
    for (const QString &name : GetStringList(QStringLiteral("StructuralSourceWallBCs"), {}))
        walls.insert(name, true);
    return LoadCgnsSources(sources, reuseItems, walls);
}
