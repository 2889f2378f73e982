// The loader of CGNS sources with structural zones and the display set up
// after a load.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "modules/kelvo/model/blocks/BCNameLengths.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/model/sources/CCgnsFrameScan.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/kelvo/shared/model/ShowAnalyzeError.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace
{
const IVector3D kWhole{1, 1, 1};
constexpr qint32 kNodes = 1;

// The name of the first frame's zone that the block stands for.
QString ZoneNameOfBlock(const CCgnsFrameScan::SFrame &first, qint64 subId)
{
    // A block made for one zone carries that zone's number as its sub id. The name found here is
    // what links the block to the same zone in later frames.
    for (const SCgnsZoneInfo &zone : first.zones) {
        if (zone.zone == subId)
            return zone.name;
    }
    // A block made for a whole file has sub id 0, which need not match a zone number. With one
    // zone in the frame there is no doubt which one is meant; with several the name stays empty.
    return first.zones.size() == 1 ? first.zones.firstKey() : QString();
}

QStringList TimeTexts(const KelvoFrameMap &sources)
{
    QStringList texts;
    for (const qint64 code : sources.keys())
        texts.append(QString::number(code));
    return texts;
}
} // namespace

// Lets a simulation and its data be moved together. For a simulation in /p, /p/data/a.cgns becomes
// data/a.cgns and /q/a.cgns becomes ../q/a.cgns. A simulation without a file path has no folder to
// start from, so the path comes back unchanged.
QString CKelvoSimulation::RelativeToSimulationFile(const QString &path) const
{
    const QString filePath = GetFilePath();
    if (filePath.isEmpty() || path.isEmpty())
        return path;
    return QFileInfo(filePath).absoluteDir().relativeFilePath(path);
}

// The reverse of RelativeToSimulationFile, with a check on disk: a text that is not empty always
// names something that existed at the time of the call, so callers need to test for empty only.
QString CKelvoSimulation::ResolveBesideSimulationFile(const QString &relative) const
{
    const QString filePath = GetFilePath();
    if (filePath.isEmpty() || relative.isEmpty())
        return QString();
    // An absolute entry passes through absoluteFilePath unchanged, so paths stored before the
    // simulation had a file still resolve. cleanPath folds the parent steps: /p/../q/a.cgns
    // becomes /q/a.cgns.
    const QString resolved = QDir::cleanPath(QFileInfo(filePath).absoluteDir().absoluteFilePath(relative));
    return QFileInfo::exists(resolved) ? resolved : QString();
}

void CKelvoSimulation::SetFirstTimeForViews()
{
    if (GetTimeCount() <= 0)
        return;
    CSimulationManager *simulations = CSimulationManager::Instance();
    for (const qint64 viewId : simulations->GetViewIds(GetSimulationId())) {
        // A view that already has a time for this simulation keeps it, so a reload does not throw
        // the user back to the start.
        if (viewId != -1 && simulations->GetSimulationTime(viewId, GetSimulationId(), true) == -1.0)
            simulations->SetSimulationTime(viewId, GetSimulationId(), GetTimeAt(1.0));
    }
}

qint64 CKelvoSimulation::FindOrCreateFieldVariable(const QString &name, qint32 location)
{
    // Name and location together identify a variable: a field stored at nodes in one zone and
    // elsewhere in another becomes two variables. The loader asks once per block and frame, and
    // later frames get the id made for the first.
    const qint64 found = CVariableManager::Instance()->FindByName(GetSimulationId(), name, location);
    if (found != -1)
        return found;
    auto *variable = new IVariable(GetSimulationId(), true);
    variable->SetName(name);
    variable->SetDataLocation(location);
    variable->SetUserDefined(false);
    variable->SetPrimary(true);
    return variable->GetId();
}

// Loads one source per time code. The files are scanned, blocks are made or reused, times are
// added, structural points are set up, and then a grid and its fields are registered for each pair
// of frame and block. The source lists and the remembered state are written last, so they describe
// a load that went through.
bool CKelvoSimulation::LoadCgnsSources(const KelvoFrameMap &sources, bool reuseItems, const KelvoWallMap &walls)
{
    if (sources.isEmpty()) {
        qWarning().noquote() << "Cannot import an empty CGNS source selection.";
        return false;
    }
    CCgnsFrameScan scan;
    // Scanned before anything is changed: an unreadable source leaves the items and times as they
    // were.
    if (!scan.Scan(sources))
        return ShowAnalyzeError(scan.GetError());
    const QMap<qint64, CCgnsFrameScan::SFrame> &frames = scan.GetFrames();
    // The first frame is the model for all: its zones decide which blocks exist, and later frames
    // are matched to it by zone name.
    const CCgnsFrameScan::SFrame &first = frames.first();

    // Maps a block's item id to its sub id, which is its zone number in the first frame.
    QMap<qint64, qint64> itemMap;
    if (reuseItems) {
        for (const CItem *block : GetItemList(BlockItemType))
            itemMap.insert(block->GetId(), block->GetSubId());
    } else {
        // Boundary names are gathered from all files of the first frame and their lengths checked
        // while no block exists yet, so a refusal here leaves nothing to take away.
        QSet<QString> bcNames;
        for (const QString &file : first.files)
            ReadCgnsZones(file, bcNames);
        if (!CheckBCNameLengths(bcNames))
            return false;
        itemMap = CreateZoneItems(first.files.first(), first.source, bcNames, walls);
        // Zones that hold points only get no block. A file with 3 zones, one of them points only,
        // must give 2 blocks; another number means that a zone was lost.
        qint64 flowZones = 0;
        for (const SCgnsZoneInfo &zone : first.zones)
            flowZones += zone.pointsOnly ? 0 : 1;
        if (flowZones != itemMap.size())
            return ShowAnalyzeError(QStringLiteral("Not all CFD mesh zones could be created."));
    }

    SetSeries(sources.size() > 1);
    // The time code serves as the time value too, so code 10 becomes time 10.0. The grids and
    // solutions below are registered under the same value.
    for (const qint64 code : sources.keys())
        AddTime(double(code), code);

    if (!reuseItems) {
        const QList<SCgnsZoneInfo> zoneList = first.zones.values();
        // A negative result means that the reading of points failed and has been reported. Zero is
        // fine: the file then has no structural zone.
        if (CreateStructuralItems(std::vector<SCgnsZoneInfo>(zoneList.begin(), zoneList.end()), itemMap,
                                  sources.values()) < 0)
            return false;
    } else {
        // Points are kept in memory only: the reused items read theirs again
        // from the sources as found now.
        for (CItem *item : GetItemList(StructuralPointsItemType)) {
            if (auto *points = dynamic_cast<CAeroPointsItem *>(item)) {
                points->SetStringList(QStringLiteral("ModeFileList"), sources.values(), {});
                points->LoadModeFiles();
            }
        }
    }

    CGridManager &grids = CGridManager::Instance();
    CSolutionManager &solutions = CSolutionManager::Instance();
    for (auto frame = frames.begin(); frame != frames.end(); ++frame) {
        const double time = double(frame.key());
        for (auto item = itemMap.begin(); item != itemMap.end(); ++item) {
            const QString zoneName = ZoneNameOfBlock(first, item.value());
            // Looked up by name because a zone's number may differ between files. If a zone is
            // number 2 in the first frame and 3 in this one, the block keeps sub id 2 and its grid
            // is read from zone 3.
            const SCgnsZoneInfo zone = frame->zones.value(zoneName);
            grids.AddUnstructuredGridZone(GetSimulationId(), item.key(), item.value(), frame->source, zone.zone, kWhole,
                                          kWhole, time);
            // The coordinates are offered as node variables like the fields of the file, and come
            // first in the list.
            std::vector<SCgnsFieldInfo> fields{{QStringLiteral("X"), kNodes, 0},
                                               {QStringLiteral("Y"), kNodes, 0},
                                               {QStringLiteral("Z"), kNodes, 0}};
            const std::vector<SCgnsFieldInfo> own = frame->fields.value(zoneName);
            fields.insert(fields.end(), own.begin(), own.end());
            for (const SCgnsFieldInfo &field : fields) {
                const qint64 variableId = FindOrCreateFieldVariable(field.name, field.location);
                solutions.AddUnstructuredSolution(GetSimulationId(), item.key(), variableId, frame->files,
                                                  frame->source, zone.zone, field.solution, time, kWhole, kWhole,
                                                  zoneName);
            }
        }
    }

    // The three lists saved below all follow the ascending time codes, so entry n of each belongs
    // to one source. RestoreStructuralSources refuses a times list of another length.
    QStringList relative;
    for (const QString &source : sources)
        relative.append(RelativeToSimulationFile(source));
    SetStringList(QStringLiteral("StructuralSourceFiles"), sources.values(), {});
    SetStringList(QStringLiteral("StructuralSourceTimes"), TimeTexts(sources), {});
    SetStringList(QStringLiteral("StructuralSourceRelativeFiles"), relative, {});
    // A reload keeps the saved wall lists, since that is where RestoreStructuralSources took them
    // from. They are written only when new blocks were made with the user's choice.
    if (!reuseItems) {
        QStringList wallNames;
        QStringList otherNames;
        for (auto wall = walls.begin(); wall != walls.end(); ++wall)
            (wall.value() ? wallNames : otherNames).append(wall.key());
        SetStringList(QStringLiteral("StructuralSourceWallBCs"), wallNames, {});
        SetStringList(QStringLiteral("StructuralSourceNonWallBCs"), otherNames, {});
    }
    // RestoreStructuralSources compares against this pair to tell whether a load is needed.
    m_LoadedSources = sources;
    m_BlockIds = GetItemIdList(BlockItemType);
    // Comes after the times have been added, as it does nothing while the simulation has none.
    SetFirstTimeForViews();
    return true;
}

// Sets what the views show after a load. With resetDisplay the display starts afresh; without it
// the visibility of the structural parts is carried over and some kinds of selectable keep theirs.
bool CKelvoSimulation::AnalyzeSources(bool rebuildVariables, bool resetDisplay)
{
    const QString directory = GetDirectory();
    // The current directory belongs to the whole process, so this changes how relative paths
    // resolve everywhere in the program.
    if (!directory.isEmpty())
        QDir::setCurrent(directory);
    if (rebuildVariables) {
        CreateConservativeDerivedVariables(QString());
        CreatePrimitiveDerivedVariables();
    }
    UpdateViewSelectables(-1, -1);
    CSelectableManager *manager = CSelectableManager::Instance();
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
        if (viewId == -1)
            continue;
        // Collected before the loop changes any visibility and put back after it. A reset passes
        // an empty map instead.
        const QMap<QString, bool> structuralVisibility =
            resetDisplay ? QMap<QString, bool>() : CollectStructuralVisibility(viewId);
        // Remembers the answer of HasWallBC for each block, since a block can have many boundary
        // selectables that need it.
        QHash<const CUnsBlock *, bool> blockHasWall;
        for (ISelectable *selectable : manager->GetSelectableList(viewId, GetSimulationId())) {
            const qint64 mask = selectable->GetMask();
            // These are left wholly alone, including their display type. Mask 64 is handled only
            // on a reset.
            if (mask == 32 || mask == CAeroPointsItem::kCategory || (mask == 64 && !resetDisplay))
                continue;
            selectable->SetDisplayType(2, false);
            if (auto *own = dynamic_cast<CSelectable *>(selectable))
                own->SetDrawContours(false, false);
            if (mask == CUnsBlock::kBCMask) {
                const auto *face = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
                const auto *block = dynamic_cast<const CUnsBlock *>(FindItem(selectable->GetItemId(), -1));
                if (block && !blockHasWall.contains(block))
                    blockHasWall.insert(block, block->HasWallBC());
                // Whether faces show depends on their own boundary and on whether the block has a
                // wall at all. A selectable whose face or block cannot be found is hidden.
                const bool wall = face && block && block->ShowsBCFaces(face->GetBCIndex(), blockHasWall.value(block));
                selectable->SetVisible(wall, false);
                if (wall)
                    ApplyItemDimensionality(selectable);
            } else if (mask == 4 || mask == 8 || mask == 16) {
                if (resetDisplay)
                    selectable->SetVisible(false, false);
            } else {
                selectable->SetVisible(false, false);
            }
        }
        // The main selectables of the structural points get display type 1 with or without a
        // reset.
        for (const CItem *item : GetItemList(StructuralPointsItemType)) {
            if (ISelectable *main = item->GetMainSelectable(viewId))
                main->SetDisplayType(1, false);
        }
        ApplyStructuralVisibility(structuralVisibility, viewId);
        if (resetDisplay)
            ChooseDisplayFile(viewId);
    }
    return true;
}
