/*
 * Loads a structured CGNS file into the simulation and registers its fields as solutions of the
 * blocks. ModifyDataFiles settles on a file, scans it and loads the scan, then tells what the
 * views lost. RegisterCgnsSolutions gives each field one solution index shared by the blocks, and
 * m_FieldSolutions remembers what was registered so that the next load can remove what has gone.
 * Blocks are matched through their file index, so they have to exist before boundary conditions or
 * solutions are given.
 */
#include "modules/structured/model/CCgnsStructSimulation.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/structured/StructuredCgnsGrid.h"
#include "io/cgns/structured/StructuredCgnsScan.h"
#include "io/cgns/zones/CCgnsRefusedFields.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/StructuredCgnsLoad.h"
#include "selection/display/CUnshownVariables.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace
{

constexpr qint32 kVertex = 1;
// Solution indices 0 to 2 are the coordinates in the structured CGNS reader.
constexpr qint64 kFirstFieldIndex = 3;
const QString kTitle = QStringLiteral("CGNS (Structured)");

// What the load took from the views: the variables the file no longer
// gives what they colour or make.
QString UnshownText(const QString &file, const CUnshownVariables &before)
{
    const CUnshownVariables::SUnshown unshown = before.Since();
    if (unshown.IsEmpty())
        return QString();
    return QStringLiteral("The file %1 no longer gives values of %2.\n%3\nEach keeps its variable and is coloured by it "
                          "again once a refresh brings its values back.")
        .arg(file, ShortenedList(unshown.variables, QStringLiteral(", ")), unshown.Text());
}

// Five conserved quantities get short names, so Density becomes R; a field without an entry, such
// as Pressure, keeps its own name.
QString VariableNameOf(const QString &field)
{
    static const QHash<QString, QString> names{{"Density", "R"},
                                               {"MomentumX", "RU"},
                                               {"MomentumY", "RV"},
                                               {"MomentumZ", "RW"},
                                               {"EnergyStagnationDensity", "RE"}};
    return names.value(field, field);
}

} // namespace

CCgnsStructSimulation::CCgnsStructSimulation()
    : TCgnsSimulation<CPlot3DSimulation>(kSimulationType, kConvergenceItemType, kConvergenceCategory)
{
    SetName(QStringLiteral("CGNS"));
}

SCgnsReferenceState CCgnsStructSimulation::ReadReferenceState(const QString &path) const
{
    return GetCgnsReferenceState(path);
}

QVector<SCgnsConvergenceHistory> CCgnsStructSimulation::ReadConvergenceHistories(const QString &path,
                                                                                QStringList *refusals) const
{
    return GetCgnsConvergenceHistories(path, refusals);
}

// Hides the iso-surfaces and extreme points whose serial is not in serialsBefore and leaves the
// visibility of the others alone. Old and new selectables alike drop their drawables, which may
// still show the earlier data.
void CCgnsStructSimulation::RefreshSelectablesAfterLoad(const QSet<qint64> &serialsBefore)
{
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
        const QVector<ISelectable *> selectables =
            registry->GetSelectablesByMask(viewId, GetSimulationId(), -1, false);
        for (ISelectable *selectable : selectables) {
            if (!selectable)
                continue;
            const qint64 mask = selectable->GetMask();
            if ((mask == kIsoSurfaceMask || mask == kExtremePointMask) &&
                !serialsBefore.contains(selectable->GetSerial()))
                selectable->SetVisible(false, false);
            selectable->InvalidateDrawables();
        }
    }
}

// Gives each block the surfaces the file holds for its index and reports the conditions that could
// not become surfaces. Only blocks without surfaces take part, so a reload does not overwrite
// conditions already there.
void CCgnsStructSimulation::LoadBoundaryConditions(const QString &path, const SStructuredCgnsConditions &conditions)
{
    const QHash<qint64, qint64> blockIds = GetBlockIdsByFileIndex();
    // A block that keeps the conditions of an earlier load takes none now.
    const auto takingBlock = [this, &blockIds](qint64 fileIndex) -> CBlock * {
        // No block for the index, an item of another type and a block that already has surfaces
        // all end as null, which both the report and the assignment skip.
        const qint64 blockId = blockIds.value(fileIndex, -1);
        auto *block = blockId == -1 ? nullptr : dynamic_cast<CBlock *>(FindItem(blockId, -1));
        return block && block->GetBoundarySurfaces().isEmpty() ? block : nullptr;
    };
    const auto tell = [&](const QMap<qint64, SOffFaceConditions> &conditionsLeft, const QString &why) {
        for (auto left = conditionsLeft.constBegin(); left != conditionsLeft.constEnd(); ++left) {
            if (takingBlock(left.key()))
                CSimulationManager::Instance()->AppendProcessOutputLine(
                    GetSimulationId(), QStringLiteral("Boundary conditions of %1 of %2 %3 are left out: %4.")
                                           .arg(left->zone, path, why,
                                                ShortenedList(left->names, QStringLiteral(", "))));
        }
    };
    // The reports come before the assignment: once a block has its surfaces, takingBlock gives
    // null for it and its left-out conditions would go untold.
    tell(conditions.offFace, QStringLiteral("that lie on no face of the zone"));
    tell(conditions.scattered, QStringLiteral("whose point lists fill no index range of the zone"));
    for (auto at = conditions.byBlock.constBegin(); at != conditions.byBlock.constEnd(); ++at) {
        if (CBlock *block = takingBlock(at.key()))
            block->SetBoundarySurfaces(at.value());
    }
}

// Returns false when the user cancels the file choice, when the scan fails or when the load itself
// does; in the first two cases nothing has been loaded.
bool CCgnsStructSimulation::ModifyDataFiles()
{
    QString file = GetString(QStringLiteral("GridFile"), QString());
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        QString folder = GetString(QStringLiteral("Directory"), QString());
        if (folder.isEmpty() && !file.isEmpty())
            folder = QFileInfo(file).absolutePath();
        file = IPromptService::Instance().GetOpenFileName(nullptr, QStringLiteral("Select CGNS File"), folder,
                                                          QStringLiteral("CGNS Files (*.cgns);;All Files (*)"));
        if (file.isEmpty())
            return false;
    }
    const CCgnsRefusedFields refusedFields;
    const SCgnsStructuredScan scan = ScanStructuredCgnsFile(file);
    if (!scan.error.isEmpty()) {
        IPromptService::Instance().Critical(nullptr, kTitle, scan.error);
        return false;
    }
    // Taken before the load, because Since and RestoreNamed work against what the views showed at
    // this point.
    const CUnshownVariables unshown(GetSimulationId());
    const bool loaded = LoadStructuredCgnsData(*this, scan, m_bMovingGrid);
    // A field the file gives again colours what it coloured.
    unshown.RestoreNamed();
    // One warning: the scan's, the fields left out for their storage, and
    // what the views cannot show since.
    CCgnsRefusedFields::Tell(kTitle, scan.warning, UnshownText(scan.file, unshown));
    return loaded;
}

void CCgnsStructSimulation::RegisterCgnsSolutions(const QStringList &files, const QVector<qint64> &codes,
                                                  const QVector<IVector3D> &blockDims)
{
    // files[j] and codes[j] belong together, so lists of unequal length register nothing.
    if (files.isEmpty() || files.size() != codes.size())
        return;
    std::vector<QStringList> zoneFields;
    {
        // The field names come from the first file alone, and the indices made from them are used
        // for the other files too.
        CCgnsFile file;
        if (!file.Open(files.first().trimmed()))
            return;
        zoneFields = ReadStructuredBlockFieldNames(file);
    }
    // Solution s of a block is field s - 3 of the names of every block.
    const QStringList names = DistinctFieldNames(zoneFields);
    QSet<QPair<qint64, qint64>> registered;
    // With no field left, the empty set makes the call below remove each solution registered
    // earlier.
    if (names.isEmpty()) {
        RemoveFieldSolutionsBut(registered);
        return;
    }
    CVariableManager *variables = CVariableManager::Instance();
    const qint64 simulationId = GetSimulationId();
    // Zones beyond the given dimensions are passed over, as blockDims[z] would lie outside the
    // vector.
    const int blocks = int(std::min(zoneFields.size(), size_t(blockDims.size())));
    const QHash<qint64, qint64> blockIds = GetBlockIdsByFileIndex();
    QHash<QString, int> positions;
    for (int i = 0; i < names.size(); ++i)
        positions.insert(names[i], i);
    for (int z = 0; z < blocks; ++z) {
        const qint64 blockId = blockIds.value(z, -1);
        // A zone skipped here adds no pair to registered, so solutions its block had from an
        // earlier load are removed at the end.
        if (blockId == -1 || zoneFields[z].isEmpty())
            continue;
        // The block's fields in the order of the names.
        QVector<int> held;
        held.reserve(zoneFields[z].size());
        for (const QString &field : zoneFields[z]) {
            if (const auto at = positions.constFind(field); at != positions.constEnd())
                held.append(*at);
        }
        // With names Density, MomentumX and Pressure, a block listing Pressure and Density gets
        // held 2, 0, sorted to 0, 2, and so solution indices 3 and 5; index 4 stays unused for it.
        // A field listed twice is registered once.
        std::sort(held.begin(), held.end());
        held.erase(std::unique(held.begin(), held.end()), held.end());
        for (const int i : held) {
            const QString name = VariableNameOf(names[i]);
            // A variable of that name at kVertex is reused, so blocks and reloads share one id.
            qint64 variableId = variables->FindByName(simulationId, name, kVertex);
            if (variableId == -1) {
                auto *variable = new IVariable(simulationId, true);
                variable->SetName(name);
                variable->SetDataLocation(kVertex);
                variable->SetUserDefined(false);
                variable->SetPrimary(true);
                variableId = variable->GetId();
            }
            registered.insert({blockId, variableId});
            for (int j = 0; j < files.size(); ++j)
                CSolutionManager::Instance().AddStructuredSolution(simulationId, blockId, variableId, files[j], z,
                                                                   i + kFirstFieldIndex, double(codes[j]), blockDims[z],
                                                                   IVector3D{1, 1, 1}, false);
        }
    }
    // A field left out now must not read another field's values through the
    // solution index it had.
    RemoveFieldSolutionsBut(registered);
    CreateConservativeDerivedVariables(QString());
    CSimulationManager::Instance()->SlotSimulationTransientChanged(simulationId);
    KeepStructuredCgnsSolutionBlocks(files.first(), blockDims);
}

// Removes the solutions of the last registration that are not in kept, then remembers kept for the
// next one. If the last held (7, 1) and (7, 2) and kept holds only (7, 1), the solutions of block
// 7 for variable 2 go.
void CCgnsStructSimulation::RemoveFieldSolutionsBut(const QSet<QPair<qint64, qint64>> &kept)
{
    for (const QPair<qint64, qint64> &solution : m_FieldSolutions) {
        if (!kept.contains(solution))
            CSolutionManager::Instance().RemoveSolutions(GetSimulationId(), solution.first, solution.second);
    }
    m_FieldSolutions = kept;
}
