/*
 * Stores, loads and fills a simulation whose solver settings live in one data pack beside the
 * items. WriteContents and Load must agree on the order: the items' record, the settings, then the
 * variables. The pack also carries the simulation's id, so each path that changes the id or
 * replaces the pack writes it there again.
 */
#include "modules/tarno/model/CTarnoSimulation.h"

#include "data/variables/SavedSimulationVariables.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/CInlineByteArray.h"
#include "gui/dialogs/CIssuesDialog.h"
#include "io/stl/CStlGeometryItem.h"
#include "modules/tarno/model/CTarnoLogItem.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"

#include <QDataStream>

namespace
{
constexpr qint64 kGeometryCategory = 128;
const QString kSimulationIdKey = QStringLiteral("#SimulationId");

// The caller owns the new item; null for an unknown type becomes -1 in CreateItem. The STL item
// class is not specific to this simulation, so its type and category are set here.
CItem *MakeTarnoItem(qint64 itemType)
{
    switch (itemType) {
    case CKelvoSimulation::BlockItemType:
        return new CTarnoUnsBlock();
    case CKelvoSimulation::LogItemType:
        return new CTarnoLogItem();
    case CKelvoSimulation::GeometryItemType: {
        auto *item = new CStlGeometryItem();
        item->SetItemType(CKelvoSimulation::GeometryItemType);
        item->SetCategory(kGeometryCategory);
        return item;
    }
    default:
        return nullptr;
    }
}
} // namespace

CTarnoSimulation::CTarnoSimulation() : CKelvoSimulation(kModuleType)
{
    AddDefaultSolverEntries(m_Solver);
    SetName(QStringLiteral("Tarno"));
}

void CTarnoSimulation::SetSimulationId(qint64 id)
{
    CKelvoSimulation::SetSimulationId(id);
    m_Solver.SetInt(kSimulationIdKey, id, -1);
}

void CTarnoSimulation::WriteContents(QDataStream &out) const
{
    {
        // The block ends the inline record before the settings follow, so that Load can read it
        // back as one byte array.
        CInlineByteArray record(out);
        ISimulation::WriteContents(out);
    }
    out << m_Solver.Save();
    // The user's variables last: files written before they were kept end
    // with the settings.
    WriteSimulationVariables(out, GetSimulationId());
}

bool CTarnoSimulation::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream streamReader(bytes);
    CCheckedStreamReader in(streamReader.Stream());
    QByteArray simulationBytes;
    QByteArray solverBytes;
    SCustomVariableLists variables;
    if (!in.ReadByteArray(simulationBytes) || !in.ReadByteArray(solverBytes) ||
        !ReadSimulationVariables(in, variables))
        return false;
    // Settings that do not read refuse the record before anything changes.
    CDataPack probe;
    // The probe comes first in the condition: unreadable settings stop the load before the items
    // are touched.
    if (!probe.Load(solverBytes, version) || !ISimulation::Load(simulationBytes, version))
        return false;
    m_Solver.Load(solverBytes, version);
    // The loaded pack may bring the id it was saved with, say 4, while this simulation is now 7;
    // lookups through the settings need the 7.
    m_Solver.SetInt(kSimulationIdKey, GetSimulationId(), -1);
    SettleGridIssues(GetSimulationId(), true);
    TellUnplacedBoundaries();
    RestoreSimulationVariables(variables, *this, version);
    UpdateViewSelectables(-1, -1);
    return true;
}

qint64 CTarnoSimulation::CreateItem(qint64 itemType, qint64, bool createSelectables, int index, qint64 itemId,
                                    qint64 subId)
{
    CItem *item = MakeTarnoItem(itemType);
    if (!item)
        return -1;
    // An id of -1 takes the next one; any other is kept as given.
    return AdoptItem(item, index, itemId == -1 ? NextItemId() : itemId, subId, createSelectables);
}

void CTarnoSimulation::RemoveItemSettings(qint64 itemId)
{
    RemoveItemScopes(m_Solver, itemId);
}

qint64 CTarnoSimulation::BCTypeOfKind(ECgnsBoundaryKind kind) const
{
    // Walls give type 0 and symmetries 2; -1 stands for no type.
    if (kind == ECgnsBoundaryKind::Wall)
        return 0;
    return kind == ECgnsBoundaryKind::Symmetry ? 2 : -1;
}
