#pragma once

// A generated Frisa set-up of the benchmarks: zones of 33 x 33 x 17 nodes
// with six BCs each (walls, farfields with two parameters, symmetries), a
// body per ten zones holding them, a phantom per ten zones of every shape in
// turn killing in those zones, and outputs over index ranges of the zones
// and BC types of the bodies beside a log per body.
#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/phantoms/CPhantom.h"
#include "modules/frisa/model/phantoms/CRegionPhantom.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QStringList>
#include <QVector>

namespace FrisaBenchCase
{
constexpr int kZonesPerBody = 10;
const IVector3D kDims{33, 33, 17};

constexpr int kBlocksPerGridFile = 100;

// The grid file of the zone: one of kBlocksPerGridFile blocks each.
inline QString GridFile(const QString &folder, int zone)
{
    return QStringLiteral("%1/block %2.x").arg(folder).arg(zone / kBlocksPerGridFile);
}

inline CZone *AddZone(CFrisaSimulation &simulation, int n, const QString &gridFolder)
{
    const qint64 id = simulation.CreateItem(CZone::kItemType, -1, false, -1, -1, 0);
    auto *zone = dynamic_cast<CZone *>(simulation.FindItem(id, -1));
    zone->SetName(QStringLiteral("Zone%1").arg(n), 0);
    zone->SetDimensions(kDims);
    zone->SetGridAbsoluteFileName(GridFile(gridFolder, n));
    zone->SetGridFileIndex(n % kBlocksPerGridFile);
    for (qint32 face = 0; face < 6; ++face) {
        const qint32 type = face < 2 ? 0 : face < 4 ? 1 : 2;
        const qint64 bc = zone->AddBC(face, type, false);
        if (type == 1) {
            zone->SetDouble(QStringLiteral("BC.%1.Parameter.Pressure").arg(bc), 101325.0, 999999.0);
            zone->SetDouble(QStringLiteral("BC.%1.Parameter.Temperature").arg(bc), 288.15, 999999.0);
        }
    }
    return zone;
}

inline void AddOutputs(CFrisaSimulation &simulation, const QVector<qint64> &zoneIds, const QVector<qint64> &bodyIds)
{
    CSolver &solver = simulation.GetSolver();
    for (int group = 0; group * kZonesPerBody < zoneIds.size(); ++group) {
        const qint64 position = solver.AddOutputFile(true);
        solver.SetOutputName(position, QStringLiteral("surface%1").arg(group));
        SetOutputParameterList(solver, position, {QStringLiteral("xyzb"), QStringLiteral("p"), QStringLiteral("cp")});
        for (int n = 0; n < kZonesPerBody && group * kZonesPerBody + n < zoneIds.size(); ++n) {
            const qint64 entry = n == 0 ? 0 : solver.AddOutputData(position);
            solver.SetOutputDataScopeId(position, entry, zoneIds[group * kZonesPerBody + n]);
            solver.SetOutputDataType(position, entry, 2);
            const qint64 id = GetOutputId(solver, position);
            const qint64 entryId = solver.GetOutputDataId(position, entry);
            solver.SetIVector3D(QStringLiteral("Output.%1.Data.%2.IJKMin").arg(id).arg(entryId), IVector3D{1, 1, 1},
                                IVector3D{});
            solver.SetIVector3D(QStringLiteral("Output.%1.Data.%2.IJKMax").arg(id).arg(entryId),
                                IVector3D{kDims.i, kDims.j, 1}, IVector3D{});
        }
        const qint64 walls = solver.AddOutputData(position);
        solver.SetOutputDataScopeId(position, walls, bodyIds.value(group, -1));
        solver.SetOutputDataType(position, walls, 1);
        solver.SetOutputDataBCType(position, walls, 0);
    }
    for (const qint64 bodyId : bodyIds) {
        const qint64 position = AddLogEntry(solver);
        const qint64 id = GetLogId(solver, position);
        solver.SetString(QStringLiteral("Log.%1.Name").arg(id), QStringLiteral("forces%1").arg(bodyId), QString());
        SetLogParameterList(solver, position, {QStringLiteral("CL"), QStringLiteral("CD"), QStringLiteral("CM")});
        solver.SetIntList(QStringLiteral("Log.%1.ScopeIdList").arg(id), {bodyId}, {});
    }
}

// The set-up of the zones in the simulation, which the simulation manager
// holds already; the zones' grids in the folder.
inline void Build(CFrisaSimulation &simulation, int zones, const QString &gridFolder)
{
    QVector<qint64> zoneIds;
    QVector<qint64> bodyIds;
    CBody *body = nullptr;
    for (int n = 0; n < zones; ++n) {
        const qint64 zoneId = AddZone(simulation, n, gridFolder)->GetId();
        zoneIds.append(zoneId);
        const int group = n / kZonesPerBody;
        if (n % kZonesPerBody == 0) {
            const qint64 bodyId = simulation.CreateItem(CBody::kItemType, -1, false, -1, -1, 0);
            body = dynamic_cast<CBody *>(simulation.FindItem(bodyId, -1));
            body->SetName(QStringLiteral("Body%1").arg(group), 0);
            bodyIds.append(bodyId);

            const int shape = group % CPhantom::ShapeCount;
            const qint64 phantomId = simulation.CreateItem(CPhantom::kItemType, shape, false, -1, -1, 0);
            auto *phantom = dynamic_cast<CPhantom *>(simulation.FindItem(phantomId, -1));
            phantom->SetName(QStringLiteral("Phantom%1").arg(group), 0);
            if (auto *region = dynamic_cast<CRegionPhantom *>(phantom)) {
                region->SetStart(DVector3D{-1.0, -1.0, -1.0});
                region->SetEnd(DVector3D{1.0, 1.0, 1.0});
            }
        }
        body->AddChild(zoneId, false);
    }
    // Each phantom kills in the zones of its group.
    int group = 0;
    for (CItem *item : simulation.GetItemList(CPhantom::kItemType)) {
        auto *phantom = dynamic_cast<CPhantom *>(item);
        for (int n = group * kZonesPerBody; n < (group + 1) * kZonesPerBody && n < zoneIds.size(); ++n)
            phantom->AddSubject(0, zoneIds[n]);
        ++group;
    }
    AddOutputs(simulation, zoneIds, bodyIds);
}
} // namespace FrisaBenchCase
