/*
 * Builds or extends a structured data set from descriptions of its grid, Q and function files.
 * Load resolves each set to parallel lists of files and time codes, clears or retimes what a
 * replacement leaves behind, creates or reuses the blocks and then registers every file's
 * components on each of them. The simulation's keys are stored after that, because the old grid
 * file is still needed to compare block dimensions. Views stay suspended while blocks and
 * registrations change, and a replacement saves the filter and analysis states first and restores
 * them near the end.
 */
#include "modules/structured/model/CPlot3DDataSetLoader.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/FileVariables.h"
#include "data/variables/IVariable.h"
#include "foundation/CDebugLog.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/detection/SolutionFileDetection.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "modules/structured/model/Plot3DFileSets.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>

namespace {

constexpr qint32 kVertex = 1;
constexpr double kNotSet = 999999.0;
constexpr double kAnalysisStateVersion = 1.7;
const IVector3D kOrigin{1, 1, 1};

// One function set resolved for loading. Files and codes run in parallel, while the variable count
// is taken once from the set's FileName and applied to each file of a series. The names may be
// fewer than the variables; Load makes up the missing ones.
struct SFunctionFiles
{
    QStringList files;
    QVector<qint64> codes;
    qint64 variableCount = 0;
    QStringList names;
};

} // namespace

// A set whose series is wanted but empty falls through to the plain file list. On either path the
// two result lists have equal length, which the loops in Load rely on when they index codes by
// file position.
CPlot3DDataSetLoader::SFiles CPlot3DDataSetLoader::FilesOf(const CDataPack &set, bool readTransient,
                                                           bool useNameList)
{
    SFiles result;
    if (readTransient && set.GetBool(QStringLiteral("IsTransient"), true)) {
        const QStringList series = set.GetStringList(QStringLiteral("TransientFileList"), {});
        const QVector<qint64> codes = set.GetIntList(QStringLiteral("TransientTimeCodeList"), {});
        if (!series.isEmpty()) {
            if (codes.size() < series.size())
                DebugLog(QStringLiteral("PLOT3D series of %1 has %2 files but %3 time codes; the rest is skipped")
                             .arg(set.GetString(QStringLiteral("FileName"), QString()))
                             .arg(series.size())
                             .arg(codes.size()));
            // Stopping at the shorter list keeps files and codes paired: three files with the
            // codes 10 and 20 give two pairs.
            for (int n = 0; n < series.size() && n < codes.size(); ++n) {
                result.files.append(series[n]);
                result.codes.append(codes[n]);
            }
            return result;
        }
    }
    const QStringList names = useNameList ? set.GetStringList(QStringLiteral("FileNameList"), {}) : QStringList();
    result.files = names.isEmpty() ? QStringList{set.GetString(QStringLiteral("FileName"), QString())} : names;
    // Empty names go before the codes are sized, so a set without a file gives two empty lists and
    // its loops in Load do nothing.
    result.files.removeAll(QString());
    result.codes = QVector<qint64>(result.files.size(), -1);
    return result;
}

qint64 CPlot3DDataSetLoader::FindOrCreateVariable(const QString &name, bool blanking) const
{
    return FindOrCreateFileVariable(m_Simulation.GetSimulationId(), name, kVertex, blanking);
}

void CPlot3DDataSetLoader::ReadQHeader(const QString &path)
{
    // The first value is used as the free-stream Mach number and the second as the angle of
    // attack; the other two are not used here. When the header cannot be read, the simulation
    // keeps the values it has.
    double values[4] = {0.0, 0.0, 0.0, 0.0};
    if (!ReadQFileHeader(path, 0, values))
        return;
    // The header gives degrees; "AngleOfAttack" is kept in radians, as the
    // structured CGNS reference state gives it.
    if (std::isfinite(values[1]))
        m_Simulation.SetDouble(QStringLiteral("AngleOfAttack"), values[1] * M_PI / 180.0, kNotSet);
    // The Mach number must be positive, while an angle of zero or below is accepted above. A
    // header with Mach 0 therefore leaves the earlier Mach number in place.
    if (std::isfinite(values[0]) && values[0] > 0.0)
        m_Simulation.SetFreeStreamMach(values[0]);
}

bool CPlot3DDataSetLoader::Load(const CDataPack &gridSet, const CDataPack &qSet,
                                const QVector<CDataPack> &functionSets, bool readTransient, bool add)
{
    const qint64 simulationId = m_Simulation.GetSimulationId();
    const QVector<qint64> indices = gridSet.GetIntList(QStringLiteral("FileIndexList"), {});
    const QVector<IVector3D> dims = GetFileSetDims(gridSet);
    const SFiles grids = FilesOf(gridSet, readTransient, true);
    const quint32 gridType = DetectGridFileType(gridSet.GetString(QStringLiteral("FileName"), QString()), true, true);

    const QString qName = qSet.GetString(QStringLiteral("FileName"), QString());
    const bool qValid = qSet.GetBool(QStringLiteral("IsValid"), true) && !qName.isEmpty();
    const quint32 qType = qValid ? DetectSolutionFileType(qName) : 0;
    // Decides between five and four Q components. Without a valid Q set the type is 0, which is
    // outside the range, but then there are no Q files to register either.
    const bool threeDQ = qType >= 49 && qType <= 80;
    const SFiles qs = qValid ? FilesOf(qSet, readTransient, true) : SFiles();
    if (!qs.files.isEmpty())
        ReadQHeader(qs.files.first());

    // Grid files are listed here as well because their coordinates are registered as solutions, so
    // retiming the solutions has to cover them. Files and codes must be joined in the same order.
    SFiles all{qs.files + grids.files, qs.codes + grids.codes};
    QVector<SFunctionFiles> functions;
    for (const CDataPack &set : functionSets) {
        const SFiles files = FilesOf(set, readTransient, false);
        const QString name = set.GetString(QStringLiteral("FileName"), QString());
        functions.append({files.files, files.codes, GetSolutionVariableCount(name),
                          set.GetStringList(QStringLiteral("VariableNameList"), {})});
        all.files += files.files;
        all.codes += files.codes;
    }
    // A name's position is the component index it is registered with, so the order matters and the
    // blanking variable has to stay fourth.
    QStringList gridNames{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    // Only PLOT3D grid files carry iblank; a structured CGNS grid has none.
    if (m_Simulation.GetModuleType() != 7 && gridType != GridCodeStructuredCgns)
        gridNames.append(QStringLiteral("Hole"));
    // The position is again the component index: "RE" is component 4 with five names and component
    // 3 with four.
    const QStringList qNames = threeDQ ? QStringList{"R", "RU", "RV", "RW", "RE"} : QStringList{"R", "RU", "RV", "RE"};

    const std::vector<IVector3D> oldDims = ReadGridDimensions(m_Simulation.GetGridFile());
    // The counts are compared before std::equal, which would otherwise read past the end of a
    // shorter new list. The order of the blocks counts too: the same sizes in another order are a
    // difference. Without an earlier grid file the result is false.
    const bool sameDims = !m_Simulation.GetGridFile().isEmpty() && int(oldDims.size()) == dims.size() &&
                          std::equal(oldDims.begin(), oldDims.end(), dims.begin());

    // A new data set keeps the data filters and analysis items.
    QByteArray filterState;
    QByteArray itemState;
    if (!add) {
        filterState = CDataFilterManager::Instance()->SaveState();
        itemState = CAnalyzeItemManager::Instance()->SaveState();
    }

    CSimulationViewsSuspension views(simulationId);
    CGridManager &gridManager = CGridManager::Instance();
    CSolutionManager &solutionManager = CSolutionManager::Instance();
    if (!add) {
        // The times come back only through the AddTime calls in the block loop, so the files that
        // are kept have to pass through it as well.
        m_Simulation.ClearTimes();
        if (!sameDims)
            m_Simulation.DeleteAllItems();
        const QSet<qint64> kept(indices.begin(), indices.end());
        for (CItem *item : m_Simulation.GetItemList(CBlock::kItemType)) {
            const qint64 index = item->GetInt(QStringLiteral("Grid.FileIndex"), -1);
            if (!kept.contains(index))
                m_Simulation.DeleteItem(item->GetId(), item->GetSubId());
        }
        // The block loop skips files that a kept block already has, so their times are brought to
        // the new codes here.
        QVector<double> gridTimes, allTimes;
        for (qint64 code : grids.codes)
            gridTimes.append(double(code));
        for (qint64 code : all.codes)
            allTimes.append(double(code));
        gridManager.RetimeGrids(simulationId, grids.files, gridTimes);
        solutionManager.RetimeSolutions(simulationId, all.files, allTimes);
    }

    // The first remaining block stands for all existing ones: its file names decide what the loop
    // below skips. They are read after the deletions and do not matter for blocks created in this
    // call.
    QStringList loadedGrids, loadedSolutions;
    const QVector<CItem *> blocks = m_Simulation.GetItemList(CBlock::kItemType);
    if (!blocks.isEmpty()) {
        loadedGrids = gridManager.GetGridFileNames(simulationId, blocks.first()->GetId());
        loadedSolutions = solutionManager.GetSolutionFileNames(simulationId, blocks.first()->GetId());
    }
    // Added blocks are numbered after the existing ones. With blocks 0 to 4 present the base is 5,
    // so file index 2 becomes block index 7 and is named "Block 8".
    qint64 base = 0;
    if (add) {
        for (const CItem *block : blocks)
            base = std::max(base, block->GetInt(QStringLiteral("Grid.FileIndex"), -1) + 1);
    }

    // In add mode the map stays empty and every index makes a new block, even when an existing
    // block has the same file index.
    QHash<qint64, qint64> blockIds = add ? QHash<qint64, qint64>() : m_Simulation.GetBlockIdsByFileIndex();
    for (qint64 index : indices) {
        if (index < 0 || index >= dims.size()) {
            DebugLog(QStringLiteral("PLOT3D block index %1 is outside the %2 blocks of %3; skipped")
                         .arg(index)
                         .arg(dims.size())
                         .arg(gridSet.GetString(QStringLiteral("FileName"), QString())));
            continue;
        }
        const IVector3D size = dims[int(index)];
        qint64 blockId = add ? -1 : blockIds.value(index, -1);
        const bool created = blockId == -1;
        if (created) {
            blockId = m_Simulation.CreateBlockItem(QString(), base + index, size);
            // Recorded so that an index listed twice finds this block the second time instead of
            // creating another.
            if (!add && !blockIds.contains(index))
                blockIds.insert(index, blockId);
            if (CItem *item = m_Simulation.FindItem(blockId, -1))
                item->SetName(QStringLiteral("Block %1").arg(base + index + 1), 0);
        }
        for (int p = 0; p < grids.files.size(); ++p) {
            const QString &file = grids.files[p];
            const double time = double(grids.codes[p]);
            // Comes before the skip below, because a file that is already registered must still
            // put its time into the cleared list.
            m_Simulation.AddTime(time, grids.codes[p]);
            if (!created && loadedGrids.contains(file))
                continue;
            // The registration takes the plain index, not the one with the base added, since it
            // names the block's place inside its own file.
            gridManager.AddStructuredGrid(simulationId, blockId, 0, file, index, time, size, kOrigin);
            // The coordinates become solutions of the grid file too. The index k reaches 3 only
            // when "Hole" was appended, and only that variable is requested as a blanking one.
            for (int k = 0; k < gridNames.size(); ++k)
                solutionManager.AddStructuredSolution(simulationId, blockId, FindOrCreateVariable(gridNames[k], k == 3),
                                                      file, index, k, time, size, kOrigin, false);
        }
        for (int p = 0; p < qs.files.size(); ++p) {
            const double time = double(qs.codes[p]);
            m_Simulation.AddTime(time, qs.codes[p]);
            if (!created && loadedSolutions.contains(qs.files[p]))
                continue;
            for (int k = 0; k < qNames.size(); ++k)
                solutionManager.AddStructuredSolution(simulationId, blockId, FindOrCreateVariable(qNames[k], false),
                                                      qs.files[p], index, k, time, size, kOrigin, false);
        }
        for (int s = 0; s < functions.size(); ++s) {
            const SFunctionFiles &function = functions[s];
            for (int p = 0; p < function.files.size(); ++p) {
                const double time = double(function.codes[p]);
                m_Simulation.AddTime(time, function.codes[p]);
                if (!created && loadedSolutions.contains(function.files[p]))
                    continue;
                for (qint64 k = 0; k < function.variableCount; ++k) {
                    // Missing and empty names are replaced by one-based numbers: the third
                    // variable of the second function set becomes "F2.3".
                    const QString name = k < function.names.size() && !function.names[int(k)].isEmpty()
                                             ? function.names[int(k)]
                                             : QStringLiteral("F%1.%2").arg(s + 1).arg(k + 1);
                    solutionManager.AddStructuredSolution(simulationId, blockId, FindOrCreateVariable(name, false),
                                                          function.files[p], index, k, time, size, kOrigin, false);
                }
            }
        }
    }

    StoreKeys(gridSet, qSet, functionSets, grids, qs, readTransient, add);
    m_Simulation.CreateConservativeDerivedVariables(QString());

    CSimulationManager *simulations = CSimulationManager::Instance();
    // Stays at -1 when no times were added, for example when no block was selected.
    const double first = m_Simulation.GetTimeCount() > 0 ? m_Simulation.GetTimeAt(1.0) : -1.0;
    for (qint64 viewId : simulations->GetViewIds(simulationId)) {
        // Only a view whose time is still -1 is moved to the first time; the others keep the time
        // they show.
        if (simulations->GetSimulationTime(viewId, simulationId, false) == -1.0)
            simulations->SetSimulationTime(viewId, simulationId, first);
    }
    for (CItem *item : m_Simulation.GetItemList(CBlock::kItemType))
        item->CreateSelectables(-1);
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    // Selectables that were kept may hold drawables made from the earlier data, so each view's are
    // invalidated before the views resume. The mask -1 has every bit set.
    for (qint64 viewId : simulations->GetViewIds(simulationId)) {
        for (ISelectable *selectable : registry->GetSelectablesByMask(viewId, simulationId, -1, false))
            selectable->InvalidateDrawables();
    }
    views.Resume();
    // Runs after the registrations, so variables the new files use again are already tied to their
    // solutions.
    CVariableManager::Instance()->PruneUnusedPrimary(simulationId);
    if (!add) {
        const QVector<qint64> views = simulations->GetViewIdList();
        // The state was saved earlier in this same call, so the same view ids are passed for both
        // lists.
        CDataFilterManager::Instance()->RestoreState(filterState, views, views, kAnalysisStateVersion);
        CAnalyzeItemManager::Instance()->RestoreState(itemState, kAnalysisStateVersion);
    }
    simulations->SlotSimulationTransientChanged(simulationId);
    return true;
}

void CPlot3DDataSetLoader::StoreKeys(const CDataPack &gridSet, const CDataPack &qSet,
                                     const QVector<CDataPack> &functionSets, const SFiles &grids, const SFiles &qs,
                                     bool readTransient, bool add)
{
    // Adding only extends the grid and Q file lists; the main grid file, its index list and the
    // function keys go on describing the data set that was loaded first.
    if (add) {
        m_Simulation.SetGridFileList(m_Simulation.GetGridFileList() + grids.files);
        m_Simulation.SetQFileList(m_Simulation.GetQFileList() + qs.files);
        return;
    }
    const QString gridFile = gridSet.GetString(QStringLiteral("FileName"), QString());
    m_Simulation.SetReadTransient(readTransient);
    m_Simulation.SetString(QStringLiteral("GridFile"), gridFile, QString());
    m_Simulation.SetGridFileList(grids.files);
    // A directory that is already set is kept, so only the first named grid file determines it.
    if (m_Simulation.GetString(QStringLiteral("Directory"), QString()).isEmpty() && !gridFile.isEmpty())
        m_Simulation.SetString(QStringLiteral("Directory"), QFileInfo(gridFile).absolutePath(), QString());
    const QVector<qint64> indices = gridSet.GetIntList(QStringLiteral("FileIndexList"), {});
    m_Simulation.SetIntList(QStringLiteral("GridFileIndexList"), indices, {});
    m_Simulation.SetString(QStringLiteral("QFile"), qSet.GetString(QStringLiteral("FileName"), QString()), QString());
    m_Simulation.SetQFileList(qs.files);
    QStringList functionFiles;
    QVector<QStringList> names;
    // Both lists get one entry per set, even for an empty file name, so that equal positions
    // belong together.
    for (const CDataPack &set : functionSets) {
        functionFiles.append(set.GetString(QStringLiteral("FileName"), QString()));
        names.append(set.GetStringList(QStringLiteral("VariableNameList"), {}));
    }
    m_Simulation.SetFunctionFileList(functionFiles);
    m_Simulation.SetFunctionVariableNameLists(names);
}
