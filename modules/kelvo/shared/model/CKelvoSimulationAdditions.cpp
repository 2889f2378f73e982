// Frames a solver wrote since the last load, and the grid imports that set
// a run up: a CGNS grid file and a STAR-CD input deck.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/DistinctSimulationName.h"
#include "data/managers/CGridManager.h"
#include "data/task/CReadProgress.h"
#include "foundation/IPromptService.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/solver_output/CgnsResultSeries.h"
#include "io/starcd/CStarCdAsciiReader.h"
#include "modules/kelvo/model/sources/KelvoFileFamilies.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/kelvo/shared/model/HalfWrittenFrames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace
{
// Serves as both IVector3D arguments of each grid registration below.
const IVector3D kWhole{1, 1, 1};
// The type of a STAR-CD region's boundary condition.
constexpr qint64 kStarCdBCType = 4;

// The vertex file of a deck: its folder and complete base name, ".vrt".
QString StarCdVertexFile(const QString &deckPath)
{
    // Only the last suffix is replaced: "duct.v2.inp" in /runs leads to "/runs/duct.v2.vrt".
    const QFileInfo deck(deckPath);
    return QStringLiteral("%1/%2.vrt").arg(deck.absolutePath(), deck.completeBaseName());
}

bool IsLayout(const QString &path)
{
    // The suffix is compared without its dot and in any case, so "A.FVLAYOUT" counts as a layout
    // too.
    return QFileInfo(path).suffix().compare(QLatin1String("fvlayout"), Qt::CaseInsensitive) == 0;
}
} // namespace

bool CKelvoSimulation::LoadAdditionalTransientData()
{
    // The saved lists are asked before the folder: a structural selection ends the search, an
    // ordinary one is extended by its own family, and only a simulation with neither list is
    // searched by directory.
    if (!GetStringList(QStringLiteral("StructuralSourceFiles"), {}).isEmpty())
        return false;
    if (!GetStringList(QStringLiteral("SelectedSourceFiles"), {}).isEmpty())
        return LoadAdditionalFamilyFrames();
    // A run folder's new frames lie in the plot directory of its echo file.
    const QString directory = ResultFolder(GetDirectory());
    if (directory.isEmpty() || !QFileInfo(directory).isDir())
        return false;
    // The layout names listed below are bare file names, which ReadFvlayout can resolve only
    // against the working directory. The change stays in force after the return.
    QDir::setCurrent(directory);
    // New frames are added with their number as their time, so the last time doubles as the last
    // frame number: 120.0 gives 120, and only frames from 121 on are taken.
    const qint64 last = qint64(std::trunc(GetTimeRange().second));
    const QStringList layouts = QDir(directory).entryList({QStringLiteral("*.fvlayout")}, QDir::Files, QDir::Unsorted);
    return AddFramesAfter(last, layouts, layouts.isEmpty() ? FindCgnsTimeSeries(directory) : KelvoFrameMap(),
                          [](const QString &layout) { return ReadFvlayout(layout); });
}

bool CKelvoSimulation::AddFramesAfter(qint64 last, const QStringList &layouts, const KelvoFrameMap &series,
                                      const LayoutReader &readLayout)
{
    const bool moving = IsMovingGrid();
    bool added = false;
    // A frame the solver is still writing ends the new ones: the next load
    // takes it and those after it.
    if (layouts.isEmpty()) {
        // upperBound gives the first key greater than the last frame: with keys 10, 20, 30, 40 and
        // last 30 the loop starts at 40.
        for (auto frame = series.upperBound(last); frame != series.end(); ++frame) {
            // Stopping matters, as the next load looks only beyond the last time: were 40 passed
            // over and 50 added, 40 would never be looked at again.
            if (!TakeFrameOrTellWhy(GetSimulationId(), frame.key(), {frame.value()}))
                break;
            AddTime(double(frame.key()), frame.key());
            if (moving)
                RegisterFrameGrids(frame.value(), frame.key());
            RegisterFrameSolutions({frame.value()}, frame.value(), frame.key());
            added = true;
        }
        return added;
    }
    QStringList inOrder = layouts;
    // Sorted by number, since text order puts "run_100" before "run_20". The loop relies on rising
    // numbers: its break must leave out later frames only.
    std::sort(inOrder.begin(), inOrder.end(), [](const QString &a, const QString &b) {
        return LayoutFrameNumber(QFileInfo(a).fileName()) < LayoutFrameNumber(QFileInfo(b).fileName());
    });
    for (const QString &layout : inOrder) {
        const qint64 frame = LayoutFrameNumber(QFileInfo(layout).fileName());
        if (frame <= last)
            continue;
        const QStringList files = readLayout(layout);
        if (files.isEmpty())
            continue;
        if (!TakeFrameOrTellWhy(GetSimulationId(), frame, files))
            break;
        AddTime(double(frame), frame);
        if (moving)
            RegisterFrameGrids(files.first(), frame);
        // The call stands left of the "or" so that it runs for each frame; the other way round,
        // the first success would short-circuit it and later frames would get no fields.
        added = RegisterFrameSolutions(files, layout, frame) || added;
    }
    return added;
}

void CKelvoSimulation::RegisterFrameGrids(const QString &file, qint64 frame)
{
    CGridManager &grids = CGridManager::Instance();
    // The sub id goes in twice, as part of the block's identity and as the zone to read: the block
    // with sub id 3 takes zone 3 of the file. The time is the frame number, matching the AddTime
    // calls.
    for (const CItem *block : GetItemList(BlockItemType))
        grids.AddUnstructuredGridZone(GetSimulationId(), block->GetId(), block->GetSubId(), file, block->GetSubId(),
                                      kWhole, kWhole, double(frame));
}

bool CKelvoSimulation::LoadAdditionalFamilyFrames()
{
    const QString family = GetString(QStringLiteral("CgnsSelectedFamily"), QString());
    if (family.isEmpty())
        return false;
    KelvoFrameMap loaded;
    // The emptiness check also guards loaded.first() further down, which needs at least one entry.
    if (!ReadSelectedSources(nullptr, loaded) || loaded.isEmpty())
        return false;
    const QString directory = GetDirectory();
    const QDir dir(directory);
    if (directory.isEmpty() || !dir.exists())
        return false;
    const QStringList names =
        dir.entryList({QStringLiteral("*.cgns"), QStringLiteral("*.fvlayout")}, QDir::Files, QDir::Name);
    // CGNS files listed by a layout are parts of that layout's frame and must not count as frames
    // of their own. If "r_5.fvlayout" lists "r_5_p0.cgns", only the layout stays a candidate.
    // Paths are made absolute and cleaned on both sides, so that different spellings of one file
    // compare equal.
    QSet<QString> covered;
    for (const QString &name : names) {
        if (!IsLayout(name))
            continue;
        for (const QString &file : ReadFvlayout(dir.absoluteFilePath(name)))
            covered.insert(QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
    }
    QStringList candidates;
    for (const QString &name : names) {
        if (!covered.contains(QDir::cleanPath(dir.absoluteFilePath(name))))
            candidates.append(name);
    }
    KelvoFrameMap added;
    for (const SFileFamily &group : GroupNumberedFiles(candidates)) {
        // The group is recognised by its pattern, which has to equal the stored family exactly; a
        // group with an error is passed over.
        if (group.pattern != family || !group.error.isEmpty())
            continue;
        for (const SFamilyFrame &frame : group.frames) {
            // Frames are compared by number with those loaded, not with the last time, so gaps are
            // filled as well: with 10 and 30 loaded, a new 20 is added. The map then hands the new
            // frames on in rising order.
            if (!loaded.contains(frame.frame))
                added.insert(frame.frame, dir.absoluteFilePath(frame.file));
        }
        break;
    }
    if (added.isEmpty())
        return false;
    // The first loaded source decides for all new frames whether they are read as layouts or as
    // single CGNS files.
    const bool layoutSeries = IsLayout(loaded.first());
    const bool moving = GetBool(QStringLiteral("SelectedSourceMovingGrid"), true);
    for (auto frame = added.begin(); frame != added.end(); ++frame) {
        const QStringList files = layoutSeries ? ReadFvlayout(frame.value()) : QStringList{frame.value()};
        if (files.isEmpty())
            return false;
        AddTime(double(frame.key()), frame.key());
        if (!layoutSeries && moving)
            RegisterFrameGrids(frame.value(), frame.key());
        if (!RegisterFrameSolutions(files, frame.value(), frame.key()))
            return false;
        loaded.insert(frame.key(), frame.value());
    }
    // The whole map is stored, old and new frames together, so the next call finds these numbers
    // in the selection and does not add them again.
    SaveSelectedSources(loaded, moving);
    return true;
}

bool CKelvoSimulation::ImportCgns()
{
    const QString path =
        IPromptService::Instance().GetOpenFileName(nullptr, QStringLiteral("Select CGNS File"), RecentFolder(),
                                                   QStringLiteral("CGNS Files (*.cgns);;All Files (*)"));
    if (path.isEmpty())
        return false;
    // The file is opened once for the checks and the import.
    const CCgnsOpenScope openOnce;
    return CReadProgress::Read(QStringLiteral("Import CGNS Files Error"),
                               QStringLiteral("'%1'").arg(QFileInfo(path).fileName()),
                               [&] { return ImportCgnsFile(path); });
}

bool CKelvoSimulation::ImportCgnsFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        IPromptService::Instance().Critical(nullptr, QStringLiteral("Import CGNS Files Error"),
                                            QStringLiteral("The selected file does not exist or is invalid."));
        return false;
    }
    // A refused file changes nothing.
    if (!CheckCgnsBCNames(path))
        return false;
    // Saved before the blocks are made, so the folder is remembered even when the read is
    // cancelled.
    CPreferences &preferences = CPreferences::Instance();
    preferences.SetRecentDirectory(file.absolutePath());
    preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    // Named after its blocks are made, so that a cancelled read leaves it
    // as it was.
    CreateZoneItems(path, path, {}, {});
    // Only the last suffix goes: "wing.fine.cgns" gives "wing.fine" plus the suffix of the module.
    // The name has to be set before NameApart, which works on the simulation's current name.
    SetName(file.completeBaseName() + NameSuffix());
    // Told apart from another open simulation of that name ("flow-Kelvo 2");
    // its own name does not count, so the file imported again keeps it.
    NameApart(*this);
    SetToolTip(file.absoluteFilePath());
    SetDirectory(file.absoluteFilePath());
    RedrawAllViews();
    return true;
}

bool CKelvoSimulation::ImportStarCD()
{
    const QString deck =
        IPromptService::Instance().GetOpenFileName(nullptr, QStringLiteral("Select Star CD file"), QString(),
                                                   QStringLiteral("Star CD File (*.inp);; All Files (*)"));
    if (deck.isEmpty())
        return false;
    QFile file(deck);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        IPromptService::Instance().Critical(nullptr, QStringLiteral("Import PLOX"),
                                            QStringLiteral("Failed to open the selected file"));
        return false;
    }
    QStringList regions;
    QSet<QString> seen;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // Only lines that begin with "RDEF" in capitals at the first column count; an indented one
        // is skipped.
        const QString line = in.readLine();
        if (!line.startsWith(QLatin1String("RDEF")))
            continue;
        const int comma = line.lastIndexOf(QLatin1Char(','));
        // The region's name is what follows the last comma, taken as it stands:
        // "RDEF,2,WALL,inlet" gives "inlet". A line without a comma is used whole.
        const QString region = comma < 0 ? line : line.mid(comma + 1);
        // The set answers whether a name was met, while the list keeps the order of first
        // appearance, so a region named twice gives one boundary condition.
        if (!seen.contains(region)) {
            seen.insert(region);
            regions.append(region);
        }
    }
    // A deck without regions, or whose vertex file is there but cannot be
    // read, would give a block that shows nothing and an input file without
    // its boundaries. A missing vertex file is left to the grid issues.
    // A grid that shows nothing, or less than its boundary file names, is
    // made all the same, with the reason told.
    const QString vertexFile = StarCdVertexFile(deck);
    SStarCdInspection inspection;
    // With regions but no vertex file neither branch runs: refusal and warning stay empty and the
    // block is still made.
    if (regions.isEmpty())
        inspection.refusal = QStringLiteral("The deck %1 defines no region (it holds no RDEF line)").arg(deck);
    else if (QFileInfo::exists(vertexFile))
        inspection = CStarCdAsciiReader::Inspect(vertexFile);
    // Refused before any item is created, so there is nothing to undo.
    if (!inspection.refusal.isEmpty()) {
        IPromptService::Instance().Critical(
            nullptr, QStringLiteral("Import PLOX"),
            QStringLiteral("Failed to import the selected file\n\n%1").arg(inspection.refusal));
        return false;
    }
    const qint64 blockId = CreateStarCdBlock(deck);
    auto *block = dynamic_cast<CUnsBlock *>(FindItem(blockId, -1));
    if (!block)
        return false;
    // CreateStarCdBlock makes the item without selectables; they are created here, once the
    // boundary conditions they are to cover exist.
    block->AddBCs(regions, kStarCdBCType);
    block->CreateSelectables(-1);
    if (!inspection.warning.isEmpty())
        IPromptService::Instance().Warning(nullptr, QStringLiteral("Import PLOX"), inspection.warning);
    return true;
}

qint64 CKelvoSimulation::CreateStarCdBlock(const QString &deckPath)
{
    const qint64 blockId = CreateItem(BlockItemType, -1, false, -1, -1, 0);
    CItem *block = FindItem(blockId, -1);
    if (blockId == -1 || !block)
        return -1;
    const QFileInfo deck(deckPath);
    const QString vertexFile = StarCdVertexFile(deckPath);
    // The path is recorded whether or not the file exists, so the block knows which grid it lacks;
    // only the registration below depends on the file.
    block->SetGridAbsoluteFileName(vertexFile);
    // baseName cuts at the first dot, unlike the vertex file's name: the deck "duct.v2.inp" gives
    // a block "duct" over "duct.v2.vrt".
    block->SetName(deck.baseName(), 0);
    // Time -1 keeps this grid apart from the grids of single frames, which RegisterFrameGrids
    // registers under their frame number.
    if (QFileInfo::exists(vertexFile))
        CGridManager::Instance().AddUnstructuredGrid(GetSimulationId(), blockId, block->GetSubId(), vertexFile, kWhole,
                                                     kWhole, -1.0);
    return blockId;
}
