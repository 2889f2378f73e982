// The items the Kelvo simulation makes from the zones of a CGNS file, and
// the check of saved boundary names against them.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "data/grid/GridSectionFaces.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/task/CReadProgress.h"
#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/model/points/CommonTrailingNameParts.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/kelvo/shared/model/ShowAnalyzeError.h"

#include <QFileInfo>
#include <QScopedValueRollback>

#include <algorithm>
#include <optional>

namespace
{
const IVector3D kWhole{1, 1, 1};

// Given to a boundary that is a wall neither by the user's choice nor by its name and has no type
// from the file, and to one the user marked as no wall.
constexpr qint64 kNoType = 4;
} // namespace

qint64 CKelvoSimulation::BCTypeOfKind(ECgnsBoundaryKind kind) const
{
    switch (kind) {
    case ECgnsBoundaryKind::Wall:
        return 0;
    case ECgnsBoundaryKind::Farfield:
        return 1;
    case ECgnsBoundaryKind::Symmetry:
        return 2;
    case ECgnsBoundaryKind::Untyped:
        break;
    }
    // Says that the file gives no type. AddBlockBCs never stores this value but replaces it by 0
    // or kNoType.
    return -1;
}

namespace
{
QStringList SortedNames(const QSet<QString> &names)
{
    // The order of a QSet is not fixed and can differ between runs. Sorting makes a block get its
    // boundaries in the same order each time.
    QStringList sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
} // namespace

// Gives a block its boundary conditions. The user's choice comes first, then the kind in the file,
// then the name. An untyped "Lower_Wall" gets 0 and an untyped "inlet" 4; a boundary typed as
// symmetry gets 2, unless walls lists it, which makes it 0 or 4.
void CKelvoSimulation::AddBlockBCs(qint64 blockId, const QSet<QString> &names, const KelvoWallMap &walls,
                                   const QMap<QString, ECgnsBoundaryKind> &kinds)
{
    auto *block = dynamic_cast<CUnsBlock *>(FindItem(blockId, -1));
    if (!block)
        return;
    QVector<QPair<QString, qint64>> conditions;
    for (const QString &name : SortedNames(names)) {
        qint64 type = BCTypeOfKind(kinds.value(name, ECgnsBoundaryKind::Untyped));
        if (!walls.isEmpty() && walls.contains(name))
            type = walls.value(name) ? 0 : kNoType;
        else if (type < 0)
            type = name.contains(QStringLiteral("WALL"), Qt::CaseInsensitive) ? 0 : kNoType;
        conditions.append({name, type});
    }
    // The order counts: the conditions must exist before their selectables are made, and
    // ApplyBCVisibility then works on those selectables by the ids returned here.
    const QVector<qint64> bcIds = block->AddBCs(conditions);
    block->CreateSelectables(-1);
    ApplyBCVisibility(bcIds, blockId);
}

void CKelvoSimulation::TellElementNotes(const QString &cgnsFile, const SCgnsFileBoundaries &boundaries)
{
    CSimulationManager *manager = CSimulationManager::Instance();
    // The list holds pairs one after the other, the keeper of the faces first. Four names give two
    // lines; a name left without a partner is passed over.
    for (int pair = 0; pair + 1 < boundaries.overlap.size(); pair += 2)
        manager->AppendProcessOutputLine(GetSimulationId(),
                                         QStringLiteral("Boundary conditions %1 and %2 of %3 name the same faces; %1 "
                                                        "keeps them.")
                                             .arg(boundaries.overlap.at(pair), boundaries.overlap.at(pair + 1),
                                                  cgnsFile));
    if (!boundaries.faceless.isEmpty())
        manager->AppendProcessOutputLine(GetSimulationId(),
                                         QStringLiteral("Boundary conditions of %1 that name no face are left out: %2.")
                                             .arg(cgnsFile, ShortenedList(boundaries.faceless, QStringLiteral(", "))));
    if (boundaries.cornersOnly)
        manager->AppendProcessOutputLine(GetSimulationId(),
                                         QStringLiteral("The higher-order elements of %1 are read by their corners; "
                                                        "their mid-side nodes are not used.")
                                             .arg(cgnsFile));
}

void CKelvoSimulation::TellUnplacedBoundaries() const
{
    // The grids are read as the views read them, once each (the views then
    // find them read); the zones of one file of several blocks share one
    // open of it, whose nodes are kept meanwhile.
    const QVector<CItem *> blocks = GetItemList(BlockItemType);
    // Empty for a single block, which has nothing to share. Once filled, it stays until the method
    // returns, so it spans all reads in the loop.
    std::optional<CCgnsOpenScope> openOnce;
    if (blocks.size() > 1)
        openOnce.emplace();
    QStringList lines;
    for (const CItem *item : blocks) {
        const auto *block = dynamic_cast<const CUnsBlock *>(item);
        const QString grid = block ? block->GetGridFile() : QString();
        // Blocks without a grid file on disk, or with a grid of another type, are passed over in
        // silence, as there are no names to compare with.
        if (grid.isEmpty() || !QFileInfo::exists(grid) ||
            DetectGridFileType(grid, false, true) != GridCodeUnstructuredCgns)
            continue;
        // The handle gives up the grid at the end of each pass, also when the pass is cut short by
        // continue.
        TDisposeHandle<IGrid> read(CGridManager::Instance().getGrid(GetSimulationId(), block->GetId(), -1, -1.0));
        if (!read)
            continue;
        // A name is placed as the faces are drawn: a boundary of today's
        // reading, else a face section.
        QStringList unplaced;
        // Shared by the lookups of one block, and new for the next block because the faces belong
        // to one grid.
        std::shared_ptr<const GridBoundaryFaces> gathered;
        for (const qint64 bcId : block->GetBCIds()) {
            const QString name = block->GetString(QStringLiteral("BC.%1.Name").arg(bcId), QString());
            if (!FindBoundaryPatch(*read.Get(), name, gathered))
                unplaced.append(QStringLiteral("'%1'").arg(name));
        }
        if (!unplaced.isEmpty())
            lines.append(QStringLiteral("Block \"%1\": the grid %2 has no boundary or face section named %3.")
                             .arg(block->GetDisplayName(), grid, unplaced.join(QStringLiteral(", "))));
    }
    // All blocks go into one message, so a file with many zones does not raise a dialog for each.
    if (!lines.isEmpty())
        IPromptService::Instance().Warning(
            nullptr, QStringLiteral("Boundary Conditions"),
            QStringLiteral("%1\nThese boundary conditions keep their settings but show no faces.")
                .arg(lines.join(QLatin1Char('\n'))));
}

// Makes one block for each flow zone, or a single block for a file with at most one zone, and
// returns item ids with their sub ids. The caller compares the size of the map with the number of
// flow zones.
QMap<qint64, qint64> CKelvoSimulation::CreateZoneItems(const QString &cgnsFile, const QString &sourcePath,
                                                       const QSet<QString> &bcNames, const KelvoWallMap &walls)
{
    const QMap<int, QString> zoneNames = ReadCgnsZoneNames(cgnsFile);
    const QSet<int> structural = ReadCgnsPointsOnlyZones(cgnsFile);
    QMap<qint64, qint64> blocks;
    // A file with nothing but points gives no block. The empty map is a valid answer and not an
    // error.
    if (zoneNames.size() == 1 && structural.contains(zoneNames.firstKey()))
        return blocks;
    // A cancel while the blocks are made takes them away again once the
    // block being made is whole, so that the simulation is as it was.
    try {
        if (zoneNames.size() > 1) {
            // Every zone's boundaries in one pass over the file.
            SCgnsFileBoundaries whole;
            const QMap<int, SCgnsFileBoundaries> zoneBoundaries = ReadCgnsZoneBoundaryMap(cgnsFile, &whole);
            for (auto zone = zoneNames.begin(); zone != zoneNames.end(); ++zone) {
                if (structural.contains(zone.key()))
                    continue;
                // The names come from this zone alone. The bcNames of the whole file would give
                // the block boundaries that belong to its neighbours.
                const QMap<QString, ECgnsBoundaryKind> kinds = zoneBoundaries.value(zone.key()).kinds;
                QSet<QString> names;
                for (auto kind = kinds.begin(); kind != kinds.end(); ++kind)
                    names.insert(kind.key());
                const qint64 blockId = CreateZoneBlock(sourcePath, zone.key(), zone.value());
                const CItem *block = FindItem(blockId, -1);
                // A block that could not be made is left out of the map, which the caller notices
                // by the count.
                if (!block)
                    continue;
                // Entered before the boundaries are added, so that a cancel from here on takes
                // this block away as well.
                blocks.insert(blockId, block->GetSubId());
                AddBlockBCs(blockId, names, walls, kinds);
                StopIfCancelled(blocks);
            }
            TellElementNotes(cgnsFile, whole);
            return blocks;
        }
        QSet<QString> names = bcNames;
        if (names.isEmpty())
            ReadCgnsZones(cgnsFile, names);
        const SCgnsFileBoundaries boundaries = ReadCgnsFileBoundaries(cgnsFile);
        const qint64 blockId = CreateFileBlock(sourcePath);
        auto *block = dynamic_cast<CUnsBlock *>(FindItem(blockId, -1));
        if (!block)
            return blocks;
        if (zoneNames.size() == 1)
            block->SetGridZoneName(zoneNames.first());
        // Sub id 0 marks a block that stands for the file as a whole. ZoneNameOfBlock finds its
        // zone by there being only one.
        blocks.insert(blockId, 0);
        AddBlockBCs(blockId, names, walls, boundaries.kinds);
        StopIfCancelled(blocks);
        TellElementNotes(cgnsFile, boundaries);
        return blocks;
    } catch (const CReadProgress::SCancelled &) {
        // Covers a cancel raised inside the calls above. When StopIfCancelled has already removed
        // the blocks, the map is empty and nothing is deleted twice. The exception goes on, so the
        // caller learns of the cancel.
        RemoveBlocks(blocks);
        throw;
    }
}

void CKelvoSimulation::StopIfCancelled(QMap<qint64, qint64> &blocks)
{
    // The window paints and takes the user's Cancel.
    CReadProgress::Continue();
    if (!CReadProgress::Stopping())
        return;
    RemoveBlocks(blocks);
    // Emptied before Step, so that the handler in CreateZoneItems has nothing left to remove if
    // Step throws.
    blocks.clear();
    CReadProgress::Step();
}

void CKelvoSimulation::RemoveBlocks(const QMap<qint64, qint64> &blocks)
{
    QVector<QPair<qint64, qint64>> made;
    made.reserve(blocks.size());
    for (auto block = blocks.begin(); block != blocks.end(); ++block)
        made.append({block.key(), block.value()});
    // The settings stay as they were: no setting names the blocks yet.
    const QScopedValueRollback<bool> keep(m_bKeepItemSettings, true);
    // Runs while m_bKeepItemSettings is true; the rollback object puts the former value back on
    // return, also after an exception.
    DeleteItems(made);
}

// Makes the block for a file taken as a whole and returns its id, or -1 if the item could not be
// made.
qint64 CKelvoSimulation::CreateFileBlock(const QString &sourcePath)
{
    const qint64 blockId = CreateItem(BlockItemType, -1, false, -1, -1, 0);
    CItem *block = FindItem(blockId, -1);
    if (blockId == -1 || !block)
        return -1;
    block->SetGridAbsoluteFileName(sourcePath);
    // baseName stops at the first dot, so wing.v2.cgns gives a block named "wing".
    block->SetName(QFileInfo(sourcePath).baseName(), 0);
    if (auto *unstructured = dynamic_cast<CUnsBlock *>(block))
        unstructured->RecordGridSize();
    // A block is made for a missing file too, but no grid is registered for it.
    if (QFileInfo::exists(sourcePath))
        CGridManager::Instance().AddUnstructuredGrid(GetSimulationId(), blockId, 0, sourcePath, kWhole, kWhole, -1.0);
    return blockId;
}

// Like CreateFileBlock, but for one zone, whose number becomes the sub id and whose name is kept
// with the block.
qint64 CKelvoSimulation::CreateZoneBlock(const QString &sourcePath, qint64 zoneIndex, const QString &zoneName)
{
    const qint64 blockId = CreateItem(BlockItemType, -1, false, -1, -1, 0);
    CItem *block = FindItem(blockId, -1);
    if (blockId == -1 || !block)
        return -1;
    block->SetGridAbsoluteFileName(sourcePath);
    // A zone without a name still gets one that can be told apart: zone 3 of wing.cgns becomes
    // "wing_Zone3".
    block->SetName(zoneName.isEmpty()
                       ? QStringLiteral("%1_Zone%2").arg(QFileInfo(sourcePath).baseName()).arg(zoneIndex)
                       : zoneName,
                   0);
    // LoadCgnsSources later uses this number to find the zone's name in the first frame.
    block->SetSubId(zoneIndex);
    if (auto *unstructured = dynamic_cast<CUnsBlock *>(block)) {
        unstructured->SetGridZoneName(zoneName);
        unstructured->RecordGridSize();
    }
    if (QFileInfo::exists(sourcePath))
        CGridManager::Instance().AddUnstructuredGridZone(GetSimulationId(), blockId, zoneIndex, sourcePath, zoneIndex,
                                                         kWhole, kWhole, -1.0);
    return blockId;
}

void CKelvoSimulation::ApplyBCVisibility(const QVector<qint64> &bcIds, qint64 blockId)
{
    const auto *block = dynamic_cast<const CUnsBlock *>(FindItem(blockId, -1));
    if (!block)
        return;
    // Asked after the conditions were added, since they decide the answer, and once for the whole
    // block.
    const bool walls = block->HasWallBC();
    const QHash<qint64, QVector<ISelectable *>> faces = block->GetBCSelectablesById(-1);
    for (const qint64 bcId : bcIds) {
        // The window paints; a cancel waits until the block is whole.
        CReadProgress::Continue();
        // A boundary without faces gives an empty list here and is passed over.
        for (ISelectable *face : faces.value(bcId)) {
            if (!block->ShowsBCFaces(bcId, walls))
                face->SetVisible(false, false);
            else
                ApplyItemDimensionality(face);
        }
    }
}

// Makes a points item for each zone that holds points only and puts it under the flow block whose
// name shares the most trailing parts with it. Returns the number made, or -1 when coordinates
// cannot be read.
qint64 CKelvoSimulation::CreateStructuralItems(const std::vector<SCgnsZoneInfo> &zones,
                                               const QMap<qint64, qint64> &itemMap, const QStringList &modeFiles)
{
    // Turns the map round, from zone number to block id, so that a zone can be led back to its
    // block.
    QMap<qint64, qint64> blockOfZone;
    for (auto item = itemMap.begin(); item != itemMap.end(); ++item)
        blockOfZone.insert(item.value(), item.key());
    QMap<qint64, QString> flowZones;
    for (const SCgnsZoneInfo &zone : zones) {
        // A flow zone without a block is no candidate, since there would be no parent to attach
        // the points to.
        if (!zone.pointsOnly && blockOfZone.contains(zone.zone))
            flowZones.insert(zone.zone, zone.name);
    }
    qint64 count = 0;
    for (const SCgnsZoneInfo &zone : zones) {
        if (!zone.pointsOnly)
            continue;
        QStringList best;
        qint64 pairedItem = -1;
        QString pairedName;
        bool tie = false;
        for (auto flow = flowZones.begin(); flow != flowZones.end(); ++flow) {
            const QStringList common = CommonTrailingNameParts(zone.name, flow.value());
            if (common.isEmpty())
                continue;
            // A longer match replaces the best one and clears an earlier tie; an equal one marks a
            // tie. Matches of 1, 2 and 2 parts end in a tie, matches of 2, 2 and 3 pair with the
            // third zone.
            if (common.size() > best.size()) {
                best = common;
                pairedItem = blockOfZone.value(flow.key());
                pairedName = flow.value();
                tie = false;
            } else if (common.size() == best.size()) {
                tie = true;
            }
        }
        // Two equally good partners leave the points unpaired rather than attached to whichever
        // came first. The item then goes by its full zone name.
        if (tie) {
            best.clear();
            pairedItem = -1;
            pairedName.clear();
        }
        const qint64 itemId = CreateItem(StructuralPointsItemType, -1, false, -1, -1, 0);
        auto *points = dynamic_cast<CAeroPointsItem *>(FindItem(itemId, -1));
        if (itemId == -1 || !points)
            continue;
        points->SetName(best.isEmpty() ? zone.name : best.join(QLatin1Char('-')), 0);
        points->SetString(QStringLiteral("ZoneName"), zone.name, QString());
        points->SetString(QStringLiteral("PairedZoneName"), pairedName, QString());
        points->SetInt(QStringLiteral("BaseIndex"), zone.base, 1);
        points->SetInt(QStringLiteral("ZoneIndex"), zone.zone, -1);
        points->SetSubId(zone.zone);
        if (CItem *parent = FindItem(pairedItem, -1))
            parent->AddChild(itemId, false);
        points->SetStringList(QStringLiteral("ModeFileList"), modeFiles, {});
        // LoadModeFiles takes no arguments, so the zone and the file list must be set on the item
        // before this call.
        if (!points->LoadModeFiles()) {
            ShowAnalyzeError(QStringLiteral("Cannot read structural coordinates for %1.").arg(zone.name));
            return -1;
        }
        // Made after the coordinates are in, so an item whose files do not read gets no
        // selectables here.
        points->CreateSelectables(-1);
        ++count;
    }
    return count;
}
