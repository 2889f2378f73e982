// The stored form and the display state of the structured simulation.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "foundation/IPromptService.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/CInlineByteArray.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/model/CPlot3DDisplayState.h"
#include "modules/structured/model/Plot3DFileSets.h"

#include <QDataStream>
#include <QFileInfo>

void CPlot3DSimulation::WriteContents(QDataStream &out) const
{
    CInlineByteArray record(out);
    ISimulation::WriteContents(out);
}

bool CPlot3DSimulation::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream streamReader(bytes);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader in(stream);
    QByteArray inner;
    if (!in.ReadByteArray(inner) || !ISimulation::Load(inner, version))
        return false;
    UpdateViewSelectables(-1, -1);
    const QString directory = QStringLiteral("Directory");
    if (GetString(directory, QString()).isEmpty() && !GetGridFile().isEmpty())
        SetString(directory, QFileInfo(GetGridFile()).absolutePath(), QString());
    // The data first, so that a display file chosen next finds its blocks
    // with their grids. Function files are not read again on this path.
    SetFunctionFileList({});
    if (!ModifyDataFiles())
        return false;
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
        if (ChooseDisplayFile(viewId))
            break;
    }
    return true;
}

bool CPlot3DSimulation::ModifyDataFiles()
{
    CPlot3DDialog dialog;
    dialog.SetSingleFiles(GetGridFile(), GetGridFileIndexList(), GetQFile(), GetFunctionFileList(),
                          GetFunctionVariableNameLists(), IsReadTransient());
    // A named grid or q file that no longer reads is refused with its
    // reason, before anything of the data set changes.
    QString refusal;
    for (const CDataPack &set : dialog.GetGridFileSets())
        refusal = refusal.isEmpty() ? FileSetRefusal(set, FileSetRole_e::Grid) : refusal;
    for (const CDataPack &set : dialog.GetQFileSets())
        refusal = refusal.isEmpty() ? FileSetRefusal(set, FileSetRole_e::Q) : refusal;
    if (!refusal.isEmpty()) {
        IPromptService::Instance().Critical(
            nullptr, QStringLiteral("Data Files"),
            QStringLiteral("The data files of %1 cannot be loaded.\n\n%2").arg(GetName(), refusal));
        return false;
    }
    return LoadDataSet(dialog.GetGridFileSet(), dialog.GetQFileSet(), dialog.GetFunctionFileSets(),
                       dialog.IsReadTransient(), false);
}

QByteArray CPlot3DSimulation::SaveDisplayState(qint64 viewId) const
{
    return CPlot3DDisplayState::Save(*this, viewId);
}

bool CPlot3DSimulation::RestoreDisplayState(const QByteArray &state, qint64 viewId, double time)
{
    return CPlot3DDisplayState::Apply(*this, state, viewId, time, false);
}

bool CPlot3DSimulation::RestoreDisplayStateNow(const QByteArray &state, qint64 viewId)
{
    return CPlot3DDisplayState::Apply(*this, state, viewId, -1.0, true);
}
