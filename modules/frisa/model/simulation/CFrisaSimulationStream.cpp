// The stored form of the Frisa simulation.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/items/CItem.h"
#include "data/variables/SavedSimulationVariables.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/CInlineByteArray.h"
#include "gui/dialogs/CIssuesDialog.h"

#include <QDataStream>

void CFrisaSimulation::WriteContents(QDataStream &out) const
{
    if (!IsSetUp())
        return;
    {
        CInlineByteArray record(out);
        ISimulation::WriteContents(out);
    }
    out << m_Solver.Save();
    // The user's variables last: files written before they were kept end
    // with the settings.
    WriteSimulationVariables(out, GetSimulationId());
}

bool CFrisaSimulation::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream streamReader(bytes);
    CCheckedStreamReader in(streamReader.Stream());
    QByteArray simulationBytes;
    QByteArray solverBytes;
    SCustomVariableLists variables;
    if (!in.ReadByteArray(simulationBytes) || !in.ReadByteArray(solverBytes) ||
        !ReadSimulationVariables(in, variables))
        return false;
    const bool merging = GetMode() != 0;
    if (!merging) {
        // A solver pack that does not read refuses the whole form.
        CDataPack probe;
        if (!probe.Load(solverBytes, version))
            return false;
    }
    // Changes nothing when the pack or an item does not load.
    if (!ISimulation::Load(simulationBytes, version))
        return false;
    if (!merging) {
        // A newer version reads what it can; that is no refusal.
        m_Solver.Load(solverBytes, version);
        m_Solver.SetSimulationId(GetSimulationId());
    }
    // A batch run has nobody to settle them with: the issues stay marked.
    if (m_nBatchFlag != 1)
        SettleGridIssues(GetSimulationId(), false);
    for (CItem *item : GetItemList(-1))
        item->ApplyDimensions();
    m_Solver.ClampOutputRanges(-1);
    RestoreSimulationVariables(variables, *this, version);
    UpdateViewSelectables(-1, -1);
    return true;
}
