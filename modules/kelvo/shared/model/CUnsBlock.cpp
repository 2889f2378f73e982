/*
 * Keeps one unstructured grid block in step with three outside stores: its own settings, the grid
 * manager that holds the loaded mesh, and the registry of selectables that show its boundary
 * conditions. Settings are plain key paths such as "BC.3.BCType", so a condition exists as a
 * numbered child of "BC" and the other methods find it through GetBCIds. A replacement grid passes
 * through GridFileRefusal, which judges the file, and TakeGridFile, which stores it and reports a
 * changed mesh. UpdateGridFileNames turns the stored names into a registered grid, and the counts
 * and transforms rely on that registration. Face selectables are matched to conditions by id, so
 * code that adds conditions must also deal with faces already registered under those ids.
 */
#include "modules/kelvo/shared/model/CUnsBlock.h"

#include "core/items/GridBlockStream.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/IMemoryItem.h"
#include "data/memory/TDisposeHandle.h"
#include "data/task/CReadProgress.h"
#include "foundation/ShortenedList.h"
#include "foundation/geometry/STransformMatrix.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/solver_output/CgnsResultSeries.h"
#include "modules/kelvo/shared/model/CUnsBlockDisplay.h"
#include "selection/selectables/CKelvoBCSelectable.h"
#include "selection/selectables/CSelectable.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace
{
const QString kGridFile = QStringLiteral("Grid.AbsoluteFileName");
const QString kZoneName = QStringLiteral("Grid.ZoneName");
const QString kBC = QStringLiteral("BC");
const QString kScale = QStringLiteral("Grid.Scale");
// Both counts are stored against a default of -1, which means that no size is known yet; the
// comparison in TakeGridFile and the late recording in UpdateGridFileNames test for a negative
// vertex count.
const QString kZoneVertices = QStringLiteral("Grid.ZoneVertices");
const QString kZoneCells = QStringLiteral("Grid.ZoneCells");
constexpr qint64 kUnstructuredGrid = 2;
const IVector3D kWhole{1, 1, 1};
} // namespace

CUnsBlock::CUnsBlock()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
    SetGridType(kUnstructuredGrid);
    SetName(QStringLiteral("NONAME"), 0);
}

CUnsBlock::~CUnsBlock()
{
    // The base part of the item still exists while this body runs, so its ids can still be read to
    // release what the two managers hold for the block. Grids go by sub-id, whereas solutions are
    // removed with -1 in that place.
    CGridManager::Instance().RemoveGrids(GetSimulationId(), GetId(), GetSubId());
    CSolutionManager::Instance().RemoveSolutions(GetSimulationId(), GetId(), -1);
}

void CUnsBlock::SetGridScale(double scale)
{
    SetDouble(kScale, scale, kNotSet);
}

// A block without a scale returns 999999, so a caller has to compare with kNotSet before using the
// result as a factor.
double CUnsBlock::GetGridScale() const
{
    return GetDouble(kScale, kNotSet);
}

void CUnsBlock::SetBCType(qint64 bcId, qint64 bcType)
{
    SetInt(QStringLiteral("BC.%1.BCType").arg(bcId), bcType, 0);
    // View -1 covers the faces in every view of the simulation, so the new type reaches them all
    // in one call.
    for (ISelectable *face : GetBCSelectables(-1, bcId))
        ISelectableRegistry::Instance()->UpdateSelectable(face);
}

qint64 CUnsBlock::GetBCIsDistance(qint64 bcId) const
{
    return GetInt(QStringLiteral("BC.%1.IsDistance").arg(bcId), 2);
}

QString CUnsBlock::GetGridFile() const
{
    return GetString(kGridFile, QString());
}

void CUnsBlock::SetGridFile(const QString &path)
{
    SetString(kGridFile, path, QString());
}

QString CUnsBlock::GetGridZoneName() const
{
    return GetString(kZoneName, QString());
}

void CUnsBlock::SetGridZoneName(const QString &name)
{
    SetString(kZoneName, name, QString());
}

QSet<QString> CUnsBlock::BoundaryNamesIn(const QString &grid) const
{
    // Zone 0 stands for the whole file here, unlike in ReadZoneSize, where a block without a
    // sub-id falls back to zone 1.
    const int zone = GetSubId() > 0 ? int(GetSubId()) : 0;
    QSet<QString> names;
    for (const QString &file : FindCgnsResultFiles(grid)) {
        const SCgnsFileBoundaries boundaries = ReadCgnsFileBoundaries(file, zone);
        // Names come from two places, the keys of the boundary kinds and the face sections; the
        // set merges a name found in both or in several files.
        for (auto kind = boundaries.kinds.begin(); kind != boundaries.kinds.end(); ++kind)
            names.insert(kind.key());
        names.unite(boundaries.faceSections);
    }
    return names;
}

// Changes nothing in the block, so it can be asked before TakeGridFile. The result is empty when
// the file is accepted, otherwise a sentence to show the user.
QString CUnsBlock::GridFileRefusal(const QString &file) const
{
    const QMap<int, QString> zones = ReadCgnsZoneNames(file);
    const QString zoneName = GetGridZoneName();
    QString fault;
    // The zone tests run from specific to general and the first that fits gives the reason. With
    // sub-id 3 and a file of zones 1 and 2, the missing number is reported; if zone 3 exists under
    // another name, the name is. A block of the whole file needs its zone name, when known,
    // somewhere in the file.
    if (GetSubId() > 0 && !zones.contains(int(GetSubId())))
        fault = QStringLiteral("it has no zone %1").arg(GetSubId());
    else if (GetSubId() > 0 && !zoneName.isEmpty() && zones.value(int(GetSubId())) != zoneName)
        fault = QStringLiteral("its zone %1 is \"%2\", not \"%3\"")
                    .arg(GetSubId())
                    .arg(zones.value(int(GetSubId())), zoneName);
    else if (zones.isEmpty())
        fault = QStringLiteral("it holds no zone");
    else if (GetSubId() <= 0 && !zoneName.isEmpty() && !zones.values().contains(zoneName))
        fault = QStringLiteral("it has no zone \"%1\"").arg(zoneName);
    // The boundary names are read after the zone has passed, since they would mean nothing for a
    // wrong zone and reading them opens the files again.
    if (fault.isEmpty()) {
        QStringList conditions;
        for (const qint64 bcId : GetBCIds())
            conditions.append(GetString(QStringLiteral("BC.%1.Name").arg(bcId), QString()));
        // A block without conditions has nothing to match, so the file is not read for names and
        // is accepted.
        const QSet<QString> known = conditions.isEmpty() ? QSet<QString>() : BoundaryNamesIn(file);
        // One shared name is enough. Conditions "inlet" and "wall" accept a file that names "wall"
        // and "outlet"; the unmatched "inlet" does not refuse it.
        const bool holdsOne = std::any_of(conditions.cbegin(), conditions.cend(),
                                          [&known](const QString &name) { return known.contains(name); });
        if (!conditions.isEmpty() && !holdsOne)
            fault = QStringLiteral("it holds none of its boundary conditions (%1)")
                        .arg(ShortenedList(conditions, QStringLiteral(", ")));
    }
    return fault.isEmpty() ? QString()
                           : QStringLiteral("%1 is not the grid of block \"%2\": %3").arg(file, GetName(0), fault);
}

// Returns a notice when the mesh differs, and an empty string when it matches or cannot be
// compared. The file is taken in each case.
QString CUnsBlock::TakeGridFile(const QString &file)
{
    // A case saved before the size was kept, whose grid was missing when it
    // opened, has none to compare with.
    const qint64 vertices = GetInt(kZoneVertices, -1);
    // The old counts have to be read before anything below runs, because they are overwritten with
    // those of the new file before the comparison.
    const qint64 cells = GetInt(kZoneCells, -1);
    SetGridFile(file);
    // The status is reset before the lookup, which sets it to 0 when no usable grid is found. In
    // the reverse order that 0 would be lost.
    SetGridStatus(-1);
    UpdateGridFileNames();
    qint64 taken[2] = {-1, -1};
    // When the file does not tell its size, the counts stored earlier stay as they are.
    if (!ReadZoneSize(file, taken[0], taken[1]))
        return QString();
    // Stored before the comparison, so that the next file is measured against this mesh and the
    // same difference is not reported twice.
    SetInt(kZoneVertices, taken[0], -1);
    SetInt(kZoneCells, taken[1], -1);
    // Both counts must agree to count as the same mesh: 1000 vertices and 900 cells against 1000
    // and 950 gives the notice.
    if (vertices < 0 || (vertices == taken[0] && cells == taken[1]))
        return QString();
    // Picks singular or plural for each count by itself, as in "8 vertices and 1 cell".
    const auto size = [](qint64 vertexCount, qint64 cellCount) {
        return QStringLiteral("%1 %2 and %3 %4")
            .arg(vertexCount)
            .arg(vertexCount == 1 ? QStringLiteral("vertex") : QStringLiteral("vertices"))
            .arg(cellCount)
            .arg(cellCount == 1 ? QStringLiteral("cell") : QStringLiteral("cells"));
    };
    // All four texts go into one arg call, which replaces the markers in a single pass, so a "%1"
    // inside a file or block name is not taken for a marker.
    return QStringLiteral("%1 holds another mesh for block \"%2\": its zone has %3, where the block's grid had %4. "
                          "The block now stands on this mesh and keeps its boundary conditions by name.")
        .arg(file, GetName(0), size(taken[0], taken[1]), size(vertices, cells));
}

// The outputs are written on success alone, so callers set them to -1 beforehand and can rely on
// that after a failure.
bool CUnsBlock::ReadZoneSize(const QString &file, qint64 &vertices, qint64 &cells) const
{
    if (file.isEmpty() || !QFileInfo::exists(file) || DetectGridFileType(file, false, true) != GridCodeUnstructuredCgns)
        return false;
    // The zone a grid of the block reads: its own, the first for a block of
    // the whole file.
    const int zone = GetSubId() > 0 ? int(std::min<qint64>(GetSubId(), std::numeric_limits<int>::max())) : 1;
    SCgnsZoneCounts counts;
    const QStringList files = FindCgnsResultFiles(file);
    if (files.isEmpty() || ReadSeriesZoneCounts(files, 1, zone, counts) != LoadStateLoaded)
        return false;
    vertices = counts.vertices;
    cells = counts.cells;
    return true;
}

void CUnsBlock::RecordGridSize()
{
    qint64 vertices = -1;
    qint64 cells = -1;
    if (!ReadZoneSize(GetGridFile(), vertices, cells))
        return;
    SetInt(kZoneVertices, vertices, -1);
    SetInt(kZoneCells, cells, -1);
}

QVector<qint64> CUnsBlock::GetBCIds() const
{
    return GetChildIds(kBC);
}

bool CUnsBlock::HasWallBC() const
{
    const QVector<qint64> ids = GetBCIds();
    // A condition without a stored type reads as 0 and therefore counts as a wall.
    return std::any_of(ids.begin(), ids.end(),
                       [this](qint64 id) { return GetInt(QStringLiteral("BC.%1.BCType").arg(id), 0) == 0; });
}

bool CUnsBlock::ShowsBCFaces(qint64 bcId, bool blockHasWall) const
{
    // The caller passes in the result of HasWallBC, so a loop over the conditions can work it out
    // once. With types 0 and 5 the faces of type 0 are shown; with 5 and 7 both are.
    return !blockHasWall || GetInt(QStringLiteral("BC.%1.BCType").arg(bcId), 0) == 0;
}

qint64 CUnsBlock::AddBC(const QString &name, qint64 bcType, bool createSelectables)
{
    // The name goes in as a list of one, so the list is not empty and the id returned is that of
    // the new condition.
    const qint64 bcId = AddBCs(QStringList{name}, bcType);
    if (createSelectables)
        CreateBCSelectables(-1, bcId);
    return bcId;
}

QVector<qint64> CUnsBlock::AddBCs(const QVector<QPair<QString, qint64>> &conditions)
{
    const QVector<qint64> ids = GetBCIds();
    // Numbering goes on from the last id and gaps are not filled: after ids 1, 2 and 5, two new
    // conditions become 6 and 7.
    qint64 bcId = ids.isEmpty() ? 1 : ids.last() + 1;
    QVector<qint64> added;
    added.reserve(conditions.size());
    for (const auto &condition : conditions) {
        // The window of a read paints; a cancel waits until all are added.
        CReadProgress::Continue();
        const QString prefix = QStringLiteral("BC.%1.").arg(bcId);
        SetString(prefix + QStringLiteral("Name"), condition.first, QString());
        SetInt(prefix + QStringLiteral("BCType"), condition.second, 0);
        // Stored against a default it never equals, so that an unnamed wall
        // keeps its child and its id.
        SetInt(prefix + QStringLiteral("BCSubType"), 1, 0);
        added.append(bcId++);
    }
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    // The registry is searched once for the whole batch rather than once per condition. Faces left
    // under a reused id would otherwise show up as faces of the new condition.
    const QHash<qint64, QVector<ISelectable *>> faces = GetBCSelectablesById(-1);
    for (const qint64 id : added) {
        for (ISelectable *stale : faces.value(id))
            registry->RemoveSelectable(stale, true);
    }
    return added;
}

qint64 CUnsBlock::AddBCs(const QStringList &names, qint64 bcType)
{
    // Nothing is added for an empty list; the result is the id the next condition would get. The
    // test also guards the call of first() below, which needs at least one element.
    if (names.isEmpty()) {
        const QVector<qint64> ids = GetBCIds();
        return ids.isEmpty() ? 1 : ids.last() + 1;
    }
    QVector<QPair<QString, qint64>> conditions;
    conditions.reserve(names.size());
    for (const QString &name : names)
        conditions.append({name, bcType});
    return AddBCs(conditions).first();
}

QVector<ISelectable *> CUnsBlock::GetBCSelectables(qint64 viewId, qint64 bcId) const
{
    QVector<ISelectable *> faces;
    for (ISelectable *selectable :
         ISelectableRegistry::Instance()->GetItemSelectables(viewId, GetSimulationId(), GetId(), kBCMask)) {
        // The registry filters by item and mask; selectables of another class under that mask fail
        // the cast and are passed over.
        const auto *face = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
        if (face && face->GetBCIndex() == bcId)
            faces.append(selectable);
    }
    return faces;
}

QHash<qint64, QVector<ISelectable *>> CUnsBlock::GetBCSelectablesById(qint64 viewId) const
{
    // A condition without faces has no entry, so look ids up with value(), which gives an empty
    // list for them.
    QHash<qint64, QVector<ISelectable *>> faces;
    for (ISelectable *selectable :
         ISelectableRegistry::Instance()->GetItemSelectables(viewId, GetSimulationId(), GetId(), kBCMask)) {
        if (const auto *face = dynamic_cast<const CUnstructuredBCSelectable *>(selectable))
            faces[face->GetBCIndex()].append(selectable);
    }
    return faces;
}

void CUnsBlock::CreateBCSelectables(qint64 viewId, qint64 bcId)
{
    if (viewId == -1) {
        for (const qint64 view : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
            // Skipping -1 in the list of views keeps this call from recursing without end.
            if (view != -1)
                CreateBCSelectables(view, bcId);
        }
        return;
    }
    const QVector<ISelectable *> faces = GetBCSelectables(viewId, bcId);
    // Calling this again for the same condition reuses its first face and just sets the parent, so
    // no second face is made.
    ISelectable *face = faces.isEmpty() ? NewBCSelectable(viewId, bcId) : faces.first();
    if (ISelectable *main = GetMainSelectable(viewId))
        face->SetParent(main, true);
}

ISelectable *CUnsBlock::NewBCSelectable(qint64 viewId, qint64 bcId) const
{
    return new CKelvoBCSelectable(kBCMask, GetSimulationId(), viewId, GetId(), bcId, true);
}

void CUnsBlock::CreateSelectables(qint64 viewId)
{
    // For view -1 the base comes back here for each view.
    CItem::CreateSelectables(viewId);
    if (viewId == -1)
        return;
    // The cast gives null when the view has no main selectable or one of another class; the three
    // abilities are then left alone.
    if (auto *main = dynamic_cast<CSelectable *>(GetMainSelectable(viewId))) {
        main->SetCanCalculatePlaneIntersection(true);
        main->SetCanCalculateScalarExtreme(true);
        main->SetCanCalculateISOSurface(true);
    }
    const QVector<qint64> bcIds = GetBCIds();
    const QSet<qint64> kept(bcIds.cbegin(), bcIds.cend());
    // The first face of each condition, as CreateBCSelectables takes it.
    QHash<qint64, ISelectable *> faces;
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    // One pass sorts the existing faces. With conditions 1 and 2 and faces for 1 and 4, the face
    // of 4 is removed, that of 1 is kept, and the loop below makes one for 2.
    for (ISelectable *selectable : registry->GetItemSelectables(viewId, GetSimulationId(), GetId(), kBCMask)) {
        const auto *face = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
        if (!face)
            continue;
        if (!kept.contains(face->GetBCIndex()))
            registry->RemoveSelectable(selectable, true);
        else if (!faces.contains(face->GetBCIndex()))
            faces.insert(face->GetBCIndex(), selectable);
    }
    ISelectable *main = GetMainSelectable(viewId);
    for (const qint64 bcId : bcIds) {
        // The window of a read paints; a cancel waits until all are made.
        CReadProgress::Continue();
        ISelectable *face = faces.value(bcId, nullptr);
        if (!face)
            face = NewBCSelectable(viewId, bcId);
        // Kept faces are attached again as well as new ones, so that all of them hang under the
        // view's present main selectable.
        if (main)
            face->SetParent(main, true);
    }
}

void CUnsBlock::GridChanged(const STransformMatrix &transform, bool compose)
{
    // The product is stored first because the next line places the grids by reading it back
    // through GetTransform. The base class receives the change as it came, not the product,
    // together with the compose flag.
    SetTransform(compose ? transform.matrix.Multiply(GetTransform()) : transform.matrix);
    CGridManager::Instance().SetItemTransform(GetSimulationId(), GetId(), STransformMatrix::FromMatrix(GetTransform()));
    CItem::GridChanged(transform, compose);
}

QByteArray CUnsBlock::SaveDisplayRecord(qint64 viewId) const
{
    return CUnsBlockDisplay::SaveRecord(*this, viewId);
}

bool CUnsBlock::RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version)
{
    return CUnsBlockDisplay::RestoreRecord(*this, record, viewId, version);
}

QJsonObject CUnsBlock::SaveDisplayJson(qint64 viewId) const
{
    return CUnsBlockDisplay::SaveJson(*this, viewId);
}

bool CUnsBlock::RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version)
{
    return CUnsBlockDisplay::RestoreJson(*this, json, viewId, version);
}

bool CUnsBlock::UnifyFrom(const CItem *source)
{
    if (!source)
        return false;
    // These are the same two values GetUnifyData writes; a value added to one method belongs in
    // the other too.
    SetChild(QStringLiteral("1D"), source->GetChild(QStringLiteral("1D")));
    SetName(source->GetName(0), 0);
    return true;
}

QByteArray CUnsBlock::GetUnifyData() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << GetChild(QStringLiteral("1D")).Save() << GetName(0);
    return bytes;
}

void CUnsBlock::WriteContents(QDataStream &out) const
{
    // Load reads this stream back through the matching function, so the two formats have to change
    // together.
    WriteGridBlockContents(*this, out);
}

bool CUnsBlock::Load(const QByteArray &bytes, double version)
{
    return LoadGridBlockContents(*this, bytes, version);
}

void CUnsBlock::ShowTransform() const
{
    CGridManager::Instance().SetItemTransform(GetSimulationId(), GetId(), STransformMatrix::FromMatrix(GetTransform()));
}

void CUnsBlock::UpdateGridFileNames()
{
    CGridManager &grids = CGridManager::Instance();
    // A grid already registered under these ids ends the work: names and status stay untouched and
    // the grid is just placed again.
    if (TDisposeHandle<IGrid>(grids.getGrid(GetSimulationId(), GetId(), GetSubId(), -1.0))) {
        ShowTransform();
        return;
    }
    QString absolute = GetGridFile();
    const QString relative = GetString(QStringLiteral("Grid.RelativeFileName"), QString());
    const ISimulation *simulation = FindSimulation();
    const QString simulationFile = simulation ? simulation->GetFilePath() : QString();
    const QDir folder = QFileInfo(simulationFile).absoluteDir();
    QString newRelative = relative;
    bool absoluteChanged = false;
    // A grid found by its absolute name refreshes the relative one: with the simulation in
    // /work/run, /work/mesh/a.cgns becomes ../mesh/a.cgns. If both folders later move to /data,
    // the absolute name fails and the relative one leads to the file in /data/mesh.
    if (!absolute.isEmpty() && QFileInfo::exists(absolute)) {
        if (!simulationFile.isEmpty())
            newRelative = folder.relativeFilePath(absolute);
    } else {
        absolute = relative.isEmpty() ? QString() : folder.absoluteFilePath(relative);
        absoluteChanged = true;
    }
    // Tested before any name is written, so a grid that is missing for now keeps its stored names
    // and can be found on a later call.
    if (absolute.isEmpty() || !QFileInfo::exists(absolute) || DetectGridFileType(absolute, false, true) == 0) {
        SetGridStatus(0);
        return;
    }
    if (absoluteChanged)
        SetGridAbsoluteFileName(absolute);
    else if (newRelative != relative)
        SetGridRelativeFileName(newRelative);
    // A block with a sub-id registers that zone of the file, using the sub-id as zone number too;
    // a block without one registers the file as a whole.
    if (GetSubId() > 0)
        grids.AddUnstructuredGridZone(GetSimulationId(), GetId(), GetSubId(), absolute, GetSubId(), kWhole, kWhole,
                                      -1.0);
    else
        grids.AddUnstructuredGrid(GetSimulationId(), GetId(), GetSubId(), absolute, kWhole, kWhole, -1.0);
    // A case saved before the size was kept takes it from the grid found.
    if (GetInt(kZoneVertices, -1) < 0)
        RecordGridSize();
    // Comes after the registration, so that the grid just added is placed by the block's stored
    // transform.
    ShowTransform();
}

qint64 CUnsBlock::GridCount(bool cells) const
{
    // Asks with -1 in place of the sub-id, and gives 0 while no grid is registered, so a count of
    // 0 may just mean that the grid was not found.
    TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(GetSimulationId(), GetId(), -1, -1.0));
    if (!grid)
        return 0;
    return cells ? grid->GetCellCount() : grid->GetNodeCount();
}

qint64 CUnsBlock::GetNodeCount() const
{
    return GridCount(false);
}

qint64 CUnsBlock::GetCellCount() const
{
    return GridCount(true);
}
