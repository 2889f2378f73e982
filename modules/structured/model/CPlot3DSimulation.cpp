/*
 * Keeps the blocks and STL geometry items of a structured data set, along with the pack keys that
 * name its files. Items come in through CreateItem and leave through DeleteItem, which drops a
 * block's grids and solutions at once or, while m_bRetireDeletedBlocks is set, leaves them
 * registered so that RestoreRetiredBlock can bring the block back. That data sits in the singleton
 * managers under the simulation id and block id, so an id may be used again only after
 * ForgetRetiredBlock has cleared what is kept under it. Loading files and searching for points are
 * handed on to CPlot3DDataSetLoader and CBlockZoneSearch.
 */
#include "modules/structured/model/CPlot3DSimulation.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "selection/CDerivedObjectCreator.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "foundation/IPromptService.h"
#include "io/fieldview/FvbndFile.h"
#include "io/gridio/SaveItemGrids.h"
#include "io/stl/CStlGeometryItem.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CBlockZoneSearch.h"
#include "modules/structured/model/CPlot3DDataSetLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include <algorithm>

namespace {

const QString kFreeStreamMach = QStringLiteral("FreeStreamMach");
const QString kGridFile = QStringLiteral("GridFile");
const QString kGridFileList = QStringLiteral("GridFileList");
const QString kQFileList = QStringLiteral("QFileList");
const QString kFunctionFileList = QStringLiteral("FunctionFileList");
const QString kCountList = QStringLiteral("FunctionVariableCountList");
const QString kNameList = QStringLiteral("FunctionVariableNameList");
const QString kReadTransient = QStringLiteral("IsReadTransient");
// Lies outside the range IsMachNumber accepts, so a simulation without a stored Mach number falls
// back to the assumed free stream.
constexpr double kNotSet = 999999.0;
// Has to equal CPlot3DDisplayState::kGeometryItemType; the category below is repeated in the
// commands file, where it is also part of kItemMask (16 + 512 = 528).
constexpr qint64 kGeometryItemType = 1;
constexpr qint64 kGeometryCategory = 512;

// Both ends are excluded: 0.8 is taken, 0 and 100 are not. A NaN compares false and is refused as
// well.
bool IsMachNumber(double mach)
{
    return mach > 0.0 && mach < 100.0;
}

} // namespace

CPlot3DSimulation::CPlot3DSimulation(qint64 simulationType) : ISimulation(simulationType)
{
    SetName(QStringLiteral("Plot3D"));
}

qint64 CPlot3DSimulation::CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index,
                                     qint64 itemId, qint64 subId)
{
    CItem *item = nullptr;
    if (itemType == CBlock::kItemType) {
        item = new CBlock();
    } else if (itemType == kGeometryItemType) {
        item = new CStlGeometryItem();
        item->SetItemType(kGeometryItemType);
        item->SetCategory(kGeometryCategory);
    } else {
        return -1;
    }
    item->SetAuxValue(auxValue);
    // An id of -1 asks for a new one; RestoreRetiredBlock passes the id the block had before.
    const qint64 id = itemId == -1 ? NextItemId() : itemId;
    // A new item under a retired block's id must not find that block's data.
    ForgetRetiredBlock(id);
    const qint64 adopted = AdoptItem(item, index, id, subId, createSelectables);
    // Noted so that HasGeometryItems can ask this small set instead of walking all items.
    if (adopted != -1 && itemType == kGeometryItemType)
        m_GeometryItems.insert(adopted);
    return adopted;
}

// Stops at the first id whose item holds and erases the failing ids it passes. If it meets 3, 5
// and 8 in that order, with 3 deleted and 5 holding, it drops 3, returns true at 5 and does not
// look at 8. An erased id is asked about again only once it is inserted anew, so a block that is
// given boundary surfaces after losing them must be noted again. The set changes even though the
// method is const, so threads must not call it at the same time.
bool CPlot3DSimulation::AnyNotedItem(QSet<qint64> &ids, const std::function<bool(const CItem &)> &holds) const
{
    // Asked for each selectable a view lists: no walk over every item.
    for (auto at = ids.begin(); at != ids.end();) {
        if (const CItem *item = FindItem(*at, -1); item && holds(*item))
            return true;
        // erase gives the iterator after the removed id, which is why the loop header has no
        // increment.
        at = ids.erase(at);
    }
    return false;
}

bool CPlot3DSimulation::HasGeometryItems() const
{
    return AnyNotedItem(m_GeometryItems, [](const CItem &item) { return item.GetItemType() == kGeometryItemType; });
}

// A stored 0.5 gives 0.5, while 0, a negative number or kNotSet gives 1.0. UsesAssumedFreeStream
// makes the same test, so the two agree on when the velocity is assumed.
double CPlot3DSimulation::GetFreeStreamVelocity() const
{
    const double mach = GetFreeStreamMach();
    return IsMachNumber(mach) ? mach : 1.0;
}

bool CPlot3DSimulation::UsesAssumedFreeStream() const
{
    return !IsMachNumber(GetFreeStreamMach());
}

double CPlot3DSimulation::GetFreeStreamMach() const
{
    return GetDouble(kFreeStreamMach, kNotSet);
}

void CPlot3DSimulation::SetFreeStreamMach(double mach)
{
    SetDouble(kFreeStreamMach, mach, kNotSet);
}

qint64 CPlot3DSimulation::GetBlockIdByFileIndex(qint64 index) const
{
    for (const CItem *item : GetItemList(CBlock::kItemType)) {
        if (const auto *block = dynamic_cast<const CBlock *>(item); block && block->GetFileIndex() == index)
            return block->GetId();
    }
    return -1;
}

QHash<qint64, qint64> CPlot3DSimulation::GetBlockIdsByFileIndex() const
{
    QHash<qint64, qint64> ids;
    for (const CItem *item : GetItemList(CBlock::kItemType)) {
        // The first block of an index is kept, so that a lookup here gives the same id as
        // GetBlockIdByFileIndex, which returns at the first match.
        if (const auto *block = dynamic_cast<const CBlock *>(item); block && !ids.contains(block->GetFileIndex()))
            ids.insert(block->GetFileIndex(), block->GetId());
    }
    return ids;
}

bool CPlot3DSimulation::IsSelectionHighlighted() const
{
    const CPreferences &preferences = CPreferences::Instance();
    return preferences.Get(PreferenceKey::HighlightSelectInAnalyze) ||
           preferences.Get(PreferenceKey::HighlightSelectOutline);
}

QIcon CPlot3DSimulation::GetIcon() const
{
    return QIcon(QStringLiteral(":/Icons/analyze.png"));
}

// Settles the block's data while the item can still be found, then lets the base class delete it.
// Other item types and unknown ids go straight to the base class.
void CPlot3DSimulation::DeleteItem(qint64 itemId, qint64 subId)
{
    const CItem *item = FindItem(itemId, subId);
    if (item && item->GetItemType() == CBlock::kItemType) {
        if (m_bRetireDeletedBlocks) {
            m_RetiredBlocks.insert(itemId);
            // Looked up again because item is a pointer to const and this call changes the block.
            // It has to come before the base class deletes the block.
            if (auto *block = dynamic_cast<CBlock *>(FindItem(itemId, subId)))
                block->KeepDataOnDestroy();
        } else {
            CGridManager::Instance().RemoveGrids(GetSimulationId(), itemId, -1);
            CSolutionManager::Instance().RemoveSolutions(GetSimulationId(), itemId, -1);
        }
    }
    ISimulation::DeleteItem(itemId, subId);
}

void CPlot3DSimulation::DeleteAllItems()
{
    for (const qint64 id : GetItemIdList(-1))
        DeleteItem(id, -1);
    // Comes last so that blocks retired earlier, or retired by the loop above while the flag is
    // on, lose their data too.
    ForgetRetiredBlock(-1);
}

void CPlot3DSimulation::RetireBlock(qint64 itemId)
{
    // The former value is put back rather than false, so a call made while the flag is already on
    // leaves it on.
    const bool retire = m_bRetireDeletedBlocks;
    m_bRetireDeletedBlocks = true;
    DeleteItem(itemId, -1);
    m_bRetireDeletedBlocks = retire;
}

bool CPlot3DSimulation::RestoreRetiredBlock(qint64 itemId, const QByteArray &record)
{
    // The id leaves the retired set before CreateItem runs. If it were still there,
    // ForgetRetiredBlock inside CreateItem would remove the very grids and solutions the block is
    // to come back to.
    if (!m_RetiredBlocks.remove(itemId) || FindItem(itemId, -1))
        return false;
    // At its place among the items, which are in ascending id order.
    int index = 0;
    // Counts the smaller ids: among items 1, 2, 5 and 7, block 4 goes in at index 2, just before
    // 5.
    for (const qint64 id : GetItemIdList(-1))
        index += id < itemId ? 1 : 0;
    if (CreateItem(CBlock::kItemType, 0, false, index, itemId, 0) == -1)
        return false;
    CItem *block = FindItem(itemId, -1);
    if (!block || !block->Load(record, -1.0)) {
        // Going through DeleteItem means that, unless blocks are being retired, the data kept for
        // this id goes together with the block that could not be loaded.
        DeleteItem(itemId, -1);
        return false;
    }
    block->SetSimulationId(GetSimulationId());
    // Made only now, when the record is loaded and the simulation id set; CreateItem was told not
    // to make them for a block that was still empty.
    block->CreateSelectables(-1);
    return true;
}

void CPlot3DSimulation::ForgetRetiredBlock(qint64 itemId)
{
    // values() is a copy, so the loop may take ids out of the set while it runs.
    const QList<qint64> ids = itemId == -1 ? m_RetiredBlocks.values() : QList<qint64>{itemId};
    for (const qint64 id : ids) {
        // An id that is not retired is passed over, which lets CreateItem call this for every id
        // without touching the data of a living block.
        if (!m_RetiredBlocks.remove(id))
            continue;
        CGridManager::Instance().RemoveGrids(GetSimulationId(), id, -1);
        CSolutionManager::Instance().RemoveSolutions(GetSimulationId(), id, -1);
    }
}

qint64 CPlot3DSimulation::CreateBlockItem(const QString &gridFile, qint64 fileIndex, const IVector3D &dimensions)
{
    const qint64 id = CreateItem(CBlock::kItemType, -1, false, -1, -1, 0);
    auto *block = dynamic_cast<CBlock *>(FindItem(id, -1));
    if (!block)
        return -1;
    block->SetString(QStringLiteral("Grid.AbsoluteFileName"), gridFile, QString());
    block->SetFileIndex(fileIndex);
    block->SetDimensions(dimensions);
    block->SetDescription(QStringLiteral("(%1 x %2 x %3)").arg(dimensions.i).arg(dimensions.j).arg(dimensions.k));
    // With an empty path the block has its index, size and description, but no grid is registered
    // for it here.
    if (!gridFile.isEmpty())
        CGridManager::Instance().AddStructuredGrid(GetSimulationId(), id, block->GetSubId(), gridFile, fileIndex, -1.0,
                                                   dimensions, IVector3D{1, 1, 1});
    return id;
}

bool CPlot3DSimulation::HasBoundarySurfaces() const
{
    return AnyNotedItem(m_BoundaryBlocks, [](const CItem &item) {
        const auto *block = dynamic_cast<const CBlock *>(&item);
        return block && !block->GetBoundarySurfaces().isEmpty();
    });
}

QString CPlot3DSimulation::GetGridFile() const
{
    return GetString(kGridFile, QString());
}

QStringList CPlot3DSimulation::GetGridFileList() const
{
    return GetStringList(kGridFileList, {});
}

QVector<qint64> CPlot3DSimulation::GetGridFileIndexList() const
{
    return GetIntList(QStringLiteral("GridFileIndexList"), {});
}

QString CPlot3DSimulation::GetQFile() const
{
    return GetString(QStringLiteral("QFile"), QString());
}

QStringList CPlot3DSimulation::GetQFileList() const
{
    return GetStringList(kQFileList, {});
}

QStringList CPlot3DSimulation::GetFunctionFileList() const
{
    return GetStringList(kFunctionFileList, {});
}

bool CPlot3DSimulation::IsReadTransient() const
{
    // A data set that has not stored the key counts as transient.
    return GetBool(kReadTransient, true);
}

void CPlot3DSimulation::SetReadTransient(bool readTransient)
{
    SetBool(kReadTransient, readTransient, true);
}

void CPlot3DSimulation::SetGridFileList(const QStringList &files)
{
    SetStringList(kGridFileList, files, {});
}

void CPlot3DSimulation::SetQFileList(const QStringList &files)
{
    SetStringList(kQFileList, files, {});
}

void CPlot3DSimulation::SetFunctionFileList(const QStringList &files)
{
    SetStringList(kFunctionFileList, files, {});
}

QVector<QStringList> CPlot3DSimulation::GetFunctionVariableNameLists() const
{
    const QStringList flat = GetStringList(kNameList, {});
    QVector<QStringList> lists;
    int next = 0;
    for (const qint64 count : GetIntList(kCountList, {})) {
        QStringList names;
        // Counts {2, 1} over the flat list a, b, c give {a, b} and {c}. A zero or negative count
        // gives an empty list, and the upper bound keeps a damaged count from appending names
        // without end.
        for (qint64 n = 0; n < count && n < 100000; ++n)
            names.append(flat.value(next++));
        lists.append(names);
    }
    return lists;
}

// Counts and names belong together, since the reader can split the flat list only by the counts.
// An empty list still adds a count of 0, so later lists keep the position of their function file.
void CPlot3DSimulation::SetFunctionVariableNameLists(const QVector<QStringList> &names)
{
    QVector<qint64> counts;
    QStringList flat;
    for (const QStringList &list : names) {
        counts.append(list.size());
        flat += list;
    }
    SetIntList(kCountList, counts, {});
    SetStringList(kNameList, flat, {});
}

bool CPlot3DSimulation::LoadDataSet(const CDataPack &gridSet, const CDataPack &qSet,
                                    const QVector<CDataPack> &functionSets, bool readTransient, bool add)
{
    return CPlot3DDataSetLoader(*this).Load(gridSet, qSet, functionSets, readTransient, add);
}

CBlock *CPlot3DSimulation::LocatePoint(qint64 window, double x, double y, double z, CBlock *hint, qint64 &cell,
                                       double time) const
{
    // Sets up a search for this one point; for many points at one time, a run from MakeZoneSearch
    // fetches the block list only once.
    return CBlockZoneSearch(GetItemList(CBlock::kItemType), time).LocatePoint(window, x, y, z, hint, cell);
}

CItem *CPlot3DSimulation::LocatePointInZones(qint64 window, double x, double y, double z, CItem *currentZone,
                                             qint64 &cell, double time)
{
    // A zone that is null or not a block becomes a null hint.
    return LocatePoint(window, x, y, z, dynamic_cast<CBlock *>(currentZone), cell, time);
}

std::unique_ptr<IZoneSearchRun> CPlot3DSimulation::MakeZoneSearch(double time) const
{
    return std::make_unique<CBlockZoneSearch>(GetItemList(CBlock::kItemType), time);
}

void CPlot3DSimulation::CreateSurfaces(qint64 viewId)
{
    const qint64 defaultFace = CPreferences::Instance().Get(PreferenceKey::DefaultFace);
    CSelectableManager *selectables = CSelectableManager::Instance();
    // All kinds are fetched at once and sorted out in two passes, so the surfaces for whole blocks
    // come before those for single faces.
    const QVector<ISelectable *> selected = selectables->GetSelectedSelectables(viewId, GetSimulationId(), -1);
    QVector<QPair<qint64, qint64>> faces;
    for (const ISelectable *selectable : selected) {
        if (selectable->GetMask() == CBlock::kCategory)
            faces.append({selectable->GetItemId(), defaultFace});
    }
    for (const ISelectable *selectable : selected) {
        const auto *face = dynamic_cast<const CSurfaceSelectable *>(selectable);
        if (selectable->GetMask() == CBlock::kFaceMask && face) {
            const QPair<qint64, qint64> pair{selectable->GetItemId(), face->GetBlockFace()};
            // Also catches a face already covered by its block: with default face 2, selecting
            // block 3 and its face 2 gives one surface, not two.
            if (!faces.contains(pair))
                faces.append(pair);
        }
    }
    QVector<CDerivedObjectCreator::SFaceSurface> surfaces;
    for (const auto &pair : faces)
        surfaces.append({pair.first, qint32(pair.second), IVector3D{-1, -1, -1}, IVector3D{-1, -1, -1}});
    CDerivedObjectCreator::CreateFaceSurfaces(*this, viewId, 1, surfaces);
}

void CPlot3DSimulation::AttachBoundaryFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    QMap<qint64, IVector3D> dims;
    QMap<qint64, CBlock *> blocks;
    for (CItem *item : GetItemList(CBlock::kItemType)) {
        auto *block = dynamic_cast<CBlock *>(item);
        // A block with a negative file index cannot be named by a boundary file and is left out.
        // Of two blocks sharing an index, the first is used.
        if (block && block->GetFileIndex() >= 0 && !blocks.contains(block->GetFileIndex())) {
            blocks.insert(block->GetFileIndex(), block);
            dims.insert(block->GetFileIndex(), block->GetDimensions());
        }
    }
    QMap<CBlock *, QVector<BlockFaceBoundary>> added;
    for (const QString &path : paths) {
        FvbndFile file;
        if (!ReadFvbnd(file, path))
            continue;
        ResolveFvbndFaces(file, dims);
        for (const BlockFaceBoundary &boundary : file.boundaries) {
            // Grid numbers count from 1 and file indexes from 0, so grid 3 is the block with index
            // 2. Grid 0 would need index -1, which is not in the map, and is passed over.
            CBlock *block = blocks.value(boundary.grid - 1, nullptr);
            if (!boundary.resolved || !block)
                continue;
            // The list starts from the surfaces the block already has, because SetBoundarySurfaces
            // below is given the whole list and not just the additions.
            if (!added.contains(block))
                added.insert(block, block->GetBoundarySurfaces());
            added[block].append(boundary);
        }
    }
    // Runs after all files are read, so a block named in two files is set once with both sets of
    // boundaries.
    for (auto at = added.begin(); at != added.end(); ++at)
        at.key()->SetBoundarySurfaces(at.value());
}

bool CPlot3DSimulation::ExportPlot3D(qint64 viewId, const QString &path, bool fromSelection)
{
    QVector<qint64> ids;
    if (fromSelection) {
        for (const ISelectable *selectable :
             CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), CBlock::kCategory)) {
            // The id test writes a block once even if the selection lists it more than once.
            if (selectable->GetMask() == CBlock::kCategory && !ids.contains(selectable->GetItemId()))
                ids.append(selectable->GetItemId());
        }
    }
    if (ids.isEmpty())
        ids = GetItemIdList(CBlock::kItemType);
    if (ids.isEmpty())
        return false;
    QString target = path;
    if (target.isEmpty())
        target = IPromptService::Instance().GetSaveFileName(nullptr, QStringLiteral("Select grid file"),
                                                            QDir::currentPath(), QStringLiteral("All Files (*)"));
    if (target.isEmpty())
        return false;
    // "wing" becomes "wing.x", but "wing.v2" stays as it is because "v2" counts as a suffix.
    if (QFileInfo(target).suffix().isEmpty())
        target = QStringLiteral("%1.x").arg(target);
    return SaveItemGrids(GetSimulationId(), target, ids, 2, 0.0, true);
}
