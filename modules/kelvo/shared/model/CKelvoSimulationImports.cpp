// The imports of ordinary result selections: one CGNS file, a CGNS time
// series, a series of layout frames, and layout files of structural points.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/items/CItem.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/task/CReadProgress.h"
#include "foundation/IPromptService.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/cgns/unstructured/CgnsFieldQueries.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/solver_output/CgnsResultSeries.h"
#include "modules/kelvo/model/blocks/BCNameLengths.h"
#include "modules/kelvo/shared/model/HalfWrittenFrames.h"
#include "modules/kelvo/shared/model/ReadableCgnsOrTellWhy.h"
#include "modules/kelvo/shared/model/ShowAnalyzeError.h"

#include <QFileInfo>
#include <QHash>
#include <QPair>

namespace
{
// Imports ordinary results: a single CGNS file, a CGNS series or a series of layouts; structural
// points are passed on to LoadCgnsSources. The importers follow one order: the first frame is
// checked, its zones become the blocks, and then each frame's fields are attached to those blocks
// by RegisterFrameSolutions. Blocks must therefore exist before any solution is registered. Later
// frames add a grid only when the grid moves. The first view time is set once all frames are in.
const IVector3D kWhole{1, 1, 1};
constexpr qint32 kNodes = 1;
// Gives back the result of the message, so a caller can report and refuse in one return.
bool NoBlockMade(const QString &file)
{
    return ShowAnalyzeError(QStringLiteral("No readable unstructured zones in %1").arg(file));
}
} // namespace

// One zone of points only, in any file behind the source, is enough, and the search stops there.
// The source may be a CGNS file or a layout. For module types other than 2 no file is opened at
// all.
bool CKelvoSimulation::IsStructuralSource(const QString &source) const
{
    if (GetModuleType() != 2)
        return false;
    for (const QString &file : FindCgnsResultFiles(source)) {
        for (const SCgnsZoneInfo &zone : ReadCgnsZoneInfos(file)) {
            if (zone.pointsOnly)
                return true;
        }
    }
    return false;
}

// The frames are valid only if this returns true; the message has then not been shown. An empty
// list that fails is reported with an empty folder name.
bool CKelvoSimulation::NumberLayoutFiles(const QStringList &layoutFiles, KelvoFrameMap &frames) const
{
    if (NumberLayoutFrames(layoutFiles, frames))
        return true;
    const QString folder = layoutFiles.isEmpty() ? QString() : QFileInfo(layoutFiles.first()).absolutePath();
    return ShowAnalyzeError(
        QStringLiteral("Cannot determine unique frame numbers for the fvlayout files in '%1'.").arg(folder));
}

// The subject changes only the opening sentence; the question and the meaning of Yes and No stay
// the same for all callers.
QString CKelvoSimulation::MovingGridQuestion(GridQuestion_e subject)
{
    const char *first = subject == GridQuestion_e::Folder
                            ? "This folder contains a transient simulation with multiple time steps."
                        : subject == GridQuestion_e::Selection ? "This selection contains multiple time steps."
                                                               : "This simulation contains multiple time steps.";
    return QString::fromLatin1(first) +
           QStringLiteral("\n\nDoes this simulation use a moving grid?\n\nSelect 'Yes' if the mesh changes at each "
                          "time step.\nSelect 'No' if only the solution evolves (static grid) - this will be faster.");
}

// Any answer other than Yes means a static grid, and No is also the preselected button.
bool CKelvoSimulation::AskMovingGrid(const QString &text) const
{
    const bool moving = IPromptService::Instance().Question(nullptr, QStringLiteral("Transient Simulation"), text,
                                                            QMessageBox::Yes | QMessageBox::No,
                                                            QMessageBox::No) == QMessageBox::Yes;
    CReadProgress::Restart();
    return moving;
}

// Attaches the fields of one frame to the blocks that exist already. It first pairs blocks with
// zones, then gathers the fields of all pairs into one list, and registers them only at the end.
// The zones and fields are read from the first file alone, though the whole file list is passed on
// with each solution. Returns false for an empty list, silently, and with a message if no block
// matches or a zone cannot be read.
bool CKelvoSimulation::RegisterFrameSolutions(const QStringList &files, const QString &label, qint64 frame)
{
    if (files.isEmpty())
        return false;
    const QString file = files.first();
    const QMap<int, QString> zoneNames = ReadCgnsZoneNames(file);
    QVector<QPair<qint64, qint64>> pairs;
    const QVector<qint64> blockIds = GetItemIdList(BlockItemType);
    // With one zone name or none there is nothing to tell apart: the first block is paired with
    // zone number 0, and further blocks get no fields.
    if (zoneNames.size() <= 1) {
        if (!blockIds.isEmpty())
            pairs.append({blockIds.first(), 0});
    } else {
        for (const qint64 id : blockIds) {
            const CItem *block = FindItem(id, -1);
            // With several zones the sub-id of a block is its zone number. Blocks whose zone this
            // file lacks are passed over, so a frame with fewer zones still registers the rest.
            if (block && block->GetSubId() > 0 && zoneNames.contains(int(block->GetSubId())))
                pairs.append({id, block->GetSubId()});
        }
    }
    if (pairs.isEmpty())
        return ShowAnalyzeError(QStringLiteral("No CFD fields could be registered for %1.").arg(label));
    // The fields (name and location) in the order first seen over the
    // blocks, and for each the blocks that hold it, in block order.
    std::vector<SCgnsFieldInfo> frameFields;
    QHash<QPair<QString, qint32>, int> positions;
    // Position and holders run in parallel with frameFields. If block 0 has X, Y, Z and P, and
    // block 1 has X, Y, Z and T, then P is at position 3 with holders {0}, T at 4 with {1}, and X
    // at 0 with {0, 1}.
    QVector<QVector<int>> holders;
    for (int n = 0; n < pairs.size(); ++n) {
        // The coordinates are entered first, as nodal fields, so they can be used as variables
        // like those from the file and take positions 0 to 2.
        std::vector<SCgnsFieldInfo> fields{{QStringLiteral("X"), kNodes, 0},
                                           {QStringLiteral("Y"), kNodes, 0},
                                           {QStringLiteral("Z"), kNodes, 0}};
        const CCgnsReadRefusal noted;
        if (!ReadZoneFieldInfos(file, int(pairs[n].second), fields))
            return ShowAnalyzeError(
                QStringLiteral("The fields of '%1' cannot be read: %2.").arg(file, noted.Reason()));
        for (const SCgnsFieldInfo &field : fields) {
            // The location belongs to the key: a pressure at the nodes and one at another location
            // are two fields.
            const QPair<QString, qint32> key{field.name, field.location};
            const auto known = positions.constFind(key);
            // The position is copied out before the insert below, which may make the iterator
            // invalid. A new field gets the current size as its position, which no known field can
            // have.
            const int position = known == positions.constEnd() ? int(frameFields.size()) : *known;
            if (position == int(frameFields.size())) {
                positions.insert(key, position);
                frameFields.push_back(field);
                holders.append(QVector<int>());
            }
            // A block that names a field twice holds it once.
            if (holders[position].isEmpty() || holders[position].last() != n)
                holders[position].append(n);
        }
    }
    // Nothing is registered until all zones have been read, so an unreadable zone does not leave
    // this frame with half its fields.
    CSolutionManager &solutions = CSolutionManager::Instance();
    for (int position = 0; position < int(frameFields.size()); ++position) {
        const SCgnsFieldInfo &field = frameFields[size_t(position)];
        // Looked up once per field, so all blocks that hold it share one variable.
        const qint64 variableId = FindOrCreateFieldVariable(field.name, field.location);
        for (const int n : holders[position])
            solutions.AddUnstructuredSolution(GetSimulationId(), pairs[n].first, variableId, files, label,
                                              pairs[n].second, position, double(frame), kWhole, kWhole, QString());
    }
    return true;
}

bool CKelvoSimulation::CheckCgnsBCNames(const QString &path) const
{
    // A file that cannot be read is refused with its reason before anything
    // is made of it.
    if (!ReadableCgnsOrTellWhy(path, path))
        return false;
    const QMap<int, QString> zoneNames = ReadCgnsZoneNames(path);
    // Without zone names the whole file is checked in one go. Otherwise each zone gets a fresh
    // set, and the first zone that fails ends the check.
    if (zoneNames.isEmpty()) {
        QSet<QString> names;
        ReadCgnsZones(path, names);
        return CheckBCNameLengths(names);
    }
    for (auto zone = zoneNames.begin(); zone != zoneNames.end(); ++zone) {
        QSet<QString> names;
        ReadCgnsSections(path, zone.key(), names);
        if (!CheckBCNameLengths(names))
            return false;
    }
    return true;
}

// All checks come before CreateZoneItems, so a file without a flow solution or with refused BC
// names leaves no blocks behind. The file is registered as frame 0, and the first view time is set
// only once its fields are there.
bool CKelvoSimulation::ImportSingleCgns(const QString &path, const KelvoWallMap &walls)
{
    if (!QFileInfo::exists(path) || !HasFlowSolution(path))
        return ShowAnalyzeError(QStringLiteral("The selected CGNS file has no readable Flow Solution: %1").arg(path));
    if (!CheckCgnsBCNames(path))
        return false;
    if (CreateZoneItems(path, path, {}, walls).isEmpty())
        return NoBlockMade(path);
    if (!RegisterFrameSolutions({path}, path, 0))
        return false;
    SetFirstTimeForViews();
    return true;
}

// The frame with the smallest number supplies the blocks and the first grid. Frame numbers are
// used as times, so gaps between them are kept.
bool CKelvoSimulation::ImportCgnsSeries(const KelvoFrameMap &frames, bool movingGrid, const KelvoWallMap &walls)
{
    if (frames.isEmpty())
        return false;
    const QString gridFile = frames.first();
    // Structural points are loaded as a static grid, whatever movingGrid says.
    if (IsStructuralSource(gridFile))
        return LoadCgnsSources(frames, false, walls);
    if (!ReadableCgnsOrTellWhy(gridFile, gridFile))
        return false;
    // Set only after the first file has proved readable, so a series refused before this keeps the
    // earlier settings.
    SetSeries(true);
    SetMovingGrid(movingGrid);
    const QMap<int, QString> zoneNames = ReadCgnsZoneNames(gridFile);
    if (zoneNames.isEmpty()) {
        QSet<QString> names;
        ReadCgnsZones(gridFile, names);
        if (!CheckBCNameLengths(names))
            return false;
    }
    const QMap<qint64, qint64> blocks = CreateZoneItems(gridFile, gridFile, {}, walls);
    if (blocks.isEmpty())
        return NoBlockMade(gridFile);
    // With no zone name or just one, later grids are added for the file as a whole; from two zones
    // on, each block names its own zone.
    const bool wholeFile = zoneNames.size() < 2;
    CGridManager &grids = CGridManager::Instance();
    // The loop adds times for later frames only, so the first is added here. It is not tested for
    // being half written, because the blocks have already been made from it.
    AddTime(double(frames.firstKey()), frames.firstKey());
    for (auto frame = frames.begin(); frame != frames.end(); ++frame) {
        const bool later = frame != frames.begin();
        if (later) {
            // A frame the solver left half written is no time step.
            if (!TakeFrameOrTellWhy(GetSimulationId(), frame.key(), {frame.value()})) {
                // A skipped frame is released too, since the test may have opened it.
                CCgnsOpenScope::Release(frame.value());
                continue;
            }
            AddTime(double(frame.key()), frame.key());
            // For a static grid the loop starts at the end and runs no times, so only solutions
            // are added for this frame.
            for (auto block = movingGrid ? blocks.begin() : blocks.end(); block != blocks.end(); ++block) {
                if (wholeFile)
                    grids.AddUnstructuredGrid(GetSimulationId(), block.key(), block.value(), frame.value(), kWhole,
                                              kWhole, double(frame.key()));
                else
                    grids.AddUnstructuredGridZone(GetSimulationId(), block.key(), block.value(), frame.value(),
                                                  block.value(), kWhole, kWhole, double(frame.key()));
            }
        }
        RegisterFrameSolutions({frame.value()}, frame.value(), frame.key());
        // A later frame is read no more here.
        if (later)
            CCgnsOpenScope::Release(frame.value());
    }
    SetFirstTimeForViews();
    return true;
}

// The choice is 0 for a static grid, -1 to ask the user, and any other value for a moving one. The
// first frame's layout makes the blocks, later ones add to them.
bool CKelvoSimulation::ImportFvlayoutSeries(const KelvoFrameMap &frames, int movingGridChoice)
{
    if (frames.isEmpty())
        return false;
    // Structural layouts leave before the grid question, as they are loaded with a static grid.
    if (IsStructuralSource(frames.first()))
        return ImportStructuralFvlayouts(frames.values(), {});
    // For -1 this starts as true, and only several frames lead to the question. A single frame
    // with -1 therefore counts as moving, just as it does for a selection.
    bool movingGrid = movingGridChoice != 0;
    if (movingGridChoice == -1 && frames.size() > 1)
        movingGrid = AskMovingGrid(MovingGridQuestion(GridQuestion_e::Folder));
    SetMovingGrid(movingGrid);
    QSet<QString> names;
    QMap<qint64, qint64> blocks;
    CGridManager &grids = CGridManager::Instance();
    for (auto frame = frames.begin(); frame != frames.end(); ++frame) {
        QString error;
        const QStringList files = ReadFvlayout(frame.value(), &error);
        if (!error.isEmpty())
            IPromptService::Instance().Critical(nullptr, FvlayoutReadErrorTitle(), error);
        // The first frame is exempt, as the blocks depend on it. An empty file list is left to the
        // check below, which ends the import instead of skipping the frame.
        if (frame != frames.begin() && !files.isEmpty() && !TakeFrameOrTellWhy(GetSimulationId(), frame.key(), files))
            continue;
        AddTime(double(frame.key()), frame.key());
        if (files.isEmpty())
            return error.isEmpty() ? ShowAnalyzeError(QStringLiteral("No CGNS files referenced by %1").arg(frame.value()))
                                   : false;
        // The first frame's zones become the blocks: its BC names are read
        // and checked, those of the later frames, the same grid, are not.
        const bool first = frame == frames.begin();
        if (first) {
            // The names of all files of the layout go into one set, which is checked and then
            // handed to CreateZoneItems; the blocks themselves come from the first file.
            for (const QString &file : files)
                ReadCgnsZones(file, names);
            if (!CheckBCNameLengths(names) || !ReadableCgnsOrTellWhy(files.first(), frame.value()))
                return false;
            blocks = CreateZoneItems(files.first(), frame.value(), names, {});
            if (blocks.isEmpty())
                return NoBlockMade(files.first());
        } else if (movingGrid) {
            // Each block gets the grid of its own zone at this frame's time, read from the first
            // file of the layout.
            for (auto block = blocks.begin(); block != blocks.end(); ++block)
                grids.AddUnstructuredGridZone(GetSimulationId(), block.key(), block.value(), files.first(),
                                              block.value(), kWhole, kWhole, double(frame.key()));
        }
        // A frame whose fields cannot be registered ends the whole import; the frames before it
        // stay as they were added.
        if (!RegisterFrameSolutions(files, frame.value(), frame.key()))
            return false;
        // A later frame is read no more here.
        for (const QString &file : first ? QStringList() : files)
            CCgnsOpenScope::Release(file);
    }
    SetFirstTimeForViews();
    return true;
}

// Takes plain paths and numbers them anew, so that the echo analysis, which has no frame map, can
// use it as well. Layouts without unique frame numbers are refused before anything is loaded.
bool CKelvoSimulation::ImportStructuralFvlayouts(const QStringList &layoutFiles, const KelvoWallMap &walls)
{
    KelvoFrameMap frames;
    if (!NumberLayoutFiles(layoutFiles, frames))
        return false;
    return LoadCgnsSources(frames, false, walls);
}
