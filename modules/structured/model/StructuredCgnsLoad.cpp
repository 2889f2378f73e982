/*
 * Fills a structured CGNS simulation from the result of a scan. The load first decides whether the
 * grid moves, then prepares the data-set pack and the simulation's own keys, and runs LoadDataSet.
 * Solutions, boundary conditions and the refresh of selectables follow only when that succeeded. A
 * transient series on a static grid loads one grid file and gets its times added afterwards.
 */
#include "modules/structured/model/StructuredCgnsLoad.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/DistinctSimulationName.h"
#include "io/cgns/structured/StructuredCgnsScan.h"
#include "modules/structured/model/CCgnsStructSimulation.h"

#include <QSet>

namespace
{

constexpr double kNotSet = 999999.0;

// Zero-based indices: a count of 3 gives 0, 1, 2, and a count of 0 gives an empty list.
QVector<qint64> BlockIndices(int count)
{
    QVector<qint64> indices;
    for (int b = 0; b < count; ++b)
        indices.append(b);
    return indices;
}

// Gathers the serials over the simulation's views in a set, so one that occurs in several views
// counts once.
QSet<qint64> SerialsShown(const CCgnsStructSimulation &simulation)
{
    QSet<qint64> serials;
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    const qint64 simulationId = simulation.GetSimulationId();
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(simulationId)) {
        for (ISelectable *selectable : registry->GetSelectablesByMask(viewId, simulationId, -1, false)) {
            if (selectable)
                serials.insert(selectable->GetSerial());
        }
    }
    return serials;
}

// The series' times on a static grid; views without a time show the first.
void AddSeriesTimes(CCgnsStructSimulation &simulation, const QVector<qint64> &codes)
{
    for (const qint64 code : codes)
        simulation.AddTime(double(code), code);
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 simulationId = simulation.GetSimulationId();
    const double first = simulation.GetTimeAt(0);
    for (const qint64 viewId : simulations->GetViewIds(simulationId)) {
        // Only a view whose time reads -1.0 is moved to the first time; a view that already has
        // another time keeps it.
        if (simulations->GetSimulationTime(viewId, simulationId, true) == -1.0)
            simulations->SetSimulationTime(viewId, simulationId, first);
    }
    simulations->SlotSimulationTransientChanged(simulationId);
}

} // namespace

bool LoadStructuredCgnsData(CCgnsStructSimulation &simulation, const SCgnsStructuredScan &scan, bool movingGrid)
{
    if (!scan.error.isEmpty())
        return false;
    // Both are needed: a scan that is not transient stays static even when the caller asks for a
    // moving grid.
    const bool moving = scan.transient && movingGrid;
    simulation.SetMovingGrid(moving);

    CDataPack dataSet;
    dataSet.CopyFrom(scan.dataSet);
    dataSet.SetBool(QStringLiteral("IsTransient"), moving, true);
    // For a transient series of three files, a moving grid lists all three with their time codes;
    // a static one lists just the scanned file with the single code -1.
    dataSet.SetStringList(QStringLiteral("TransientFileList"), moving ? scan.seriesFiles : QStringList{scan.file}, {});
    dataSet.SetIntList(QStringLiteral("TransientTimeCodeList"), moving ? scan.seriesTimeCodes : QVector<qint64>{-1},
                       {});
    for (const QString &file : scan.seriesFiles)
        MarkStructuredCgnsFile(file);

    simulation.SetString(QStringLiteral("GridFile"), scan.file, QString());
    simulation.SetGridFileList({scan.file});
    simulation.SetIntList(QStringLiteral("GridFileIndexList"), BlockIndices(scan.blockDims.size()), {});
    simulation.SetReferenceState(simulation.ReadReferenceState(scan.file));
    const SCgnsReferenceState &state = simulation.GetReferenceState();
    if (state.Has(SCgnsReferenceState::AngleOfAttack))
        simulation.SetDouble(QStringLiteral("AngleOfAttack"), state.Get(SCgnsReferenceState::AngleOfAttack), kNotSet);
    // A structured CGNS data set has no separate solution files.
    CDataPack noFiles;
    noFiles.SetBool(QStringLiteral("IsValid"), false, true);
    simulation.LoadConvergenceHistories(scan.file);

    // Taken before LoadDataSet, so that the refresh after the load can be told which selectables
    // were there earlier.
    const QSet<qint64> serialsBefore = SerialsShown(simulation);
    const bool loaded = simulation.LoadDataSet(dataSet, noFiles, {}, moving, false);
    if (loaded) {
        // A moving grid has already passed its time codes in the data-set pack, so only a static
        // one adds them here.
        if (scan.transient && !moving)
            AddSeriesTimes(simulation, scan.seriesTimeCodes);
        simulation.RegisterCgnsSolutions(scan.seriesFiles, scan.seriesTimeCodes, scan.blockDims);
        simulation.LoadBoundaryConditions(scan.file, scan.conditions);
        simulation.RefreshSelectablesAfterLoad(serialsBefore);
        simulation.SyncConvergenceItems();
    }
    // The name is set whether or not the data set loaded.
    simulation.SetName(DistinctSimulationName(QStringLiteral("CGNS"), scan.file, simulation.GetSimulationId()));
    return loaded;
}
