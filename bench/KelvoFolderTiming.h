#pragma once

#include "core/simulation/CSimulationManager.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/ReadAnalyzed.h"

#include "CgnsFileTiming.h"
#include "PageFaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

// One Kelvo simulation's read of a folder holding the CGNS file
// "flow.cgns": its AnalyzeFolder (`analyze`; with the progress of
// Analyze..., which paints past a second, when `progress`) or its import of
// the file as "CGNS..." makes it (ImportCgnsFile in an open scope). The
// caches are emptied first and the simulation discarded after; the seconds
// it took, -1 when it failed or made no block, and the minor page faults it
// took into `faults` when given.
inline double TimeKelvoFolderRead(const QString &folder, bool analyze, bool progress = true, qint64 *faults = nullptr)
{
    ForgetCgnsCaches();
    auto *simulation = new CKelvoSimulation();
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 id = simulations->AddSimulation(simulation, -1);
    const qint64 before = MinorPageFaults();
    QElapsedTimer timer;
    timer.start();
    bool done = false;
    if (analyze && progress) {
        done = ReadAnalyzed(folder, [&] { return simulation->AnalyzeFolder(folder, false); });
    } else if (analyze) {
        done = simulation->AnalyzeFolder(folder, false);
    } else {
        // The file opened once for the checks and the import.
        const CCgnsOpenScope openOnce;
        done = simulation->ImportCgnsFile(folder + "/flow.cgns");
    }
    const double seconds = timer.nsecsElapsed() * 1e-9;
    if (faults)
        *faults = MinorPageFaults() - before;
    const bool block = !simulation->GetItemList(CKelvoSimulation::BlockItemType).isEmpty();
    simulations->DiscardSimulation(id);
    QCoreApplication::processEvents();
    return done && block ? seconds : -1.0;
}
