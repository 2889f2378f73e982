// The stored form and the display state of the structured simulation.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "core/simulation/CStateSaveScope.h"
#include "data/variables/SavedSimulationVariables.h"
#include "foundation/IPromptService.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/CInlineByteArray.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DDisplayState.h"
#include "modules/structured/model/Plot3DFileSets.h"
#include "modules/structured/model/SPlot3DDataSetFiles.h"

#include <QDataStream>
#include <QFileInfo>
#include <QPair>
#include <QSet>
#include <QVector>

void CPlot3DSimulation::WriteContents(QDataStream &out) const
{
    {
        CInlineByteArray record(out);
        ISimulation::WriteContents(out);
    }
    // The variables the user made on the data set follow; files written
    // before they were kept end with the record above.
    WriteSimulationVariables(out, GetSimulationId());
}

bool CPlot3DSimulation::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream streamReader(bytes);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader in(stream);
    QByteArray inner;
    if (!in.ReadByteArray(inner))
        return false;
    SCustomVariableLists variables;
    if (!ReadSimulationVariables(in, variables))
        return false;
    if (!ISimulation::Load(inner, version))
        return false;
    UpdateViewSelectables(-1, -1);
    const QString directory = QStringLiteral("Directory");
    if (GetString(directory, QString()).isEmpty() && !GetGridFile().isEmpty())
        SetString(directory, QFileInfo(GetGridFile()).absolutePath(), QString());
    // The data first, so that a display file chosen later finds its blocks
    // with their grids. Function files are not read again on this path.
    SetFunctionFileList({});
    if (!ModifyDataFiles())
        return false;
    RestoreSimulationVariables(variables, *this, version);
    return true;
}

bool CPlot3DSimulation::ModifyDataFiles()
{
    CPlot3DDialog dialog;
    dialog.SetSingleFiles(GetGridFile(), GetGridFileIndexList(), GetQFile(), GetFunctionFileList(),
                          GetFunctionVariableNameLists(), IsReadTransient());
    if (RefuseUnreadableFileSets(dialog))
        return false;
    return LoadDataSet(dialog.GetGridFileSet(), dialog.GetQFileSet(), dialog.GetFunctionFileSets(),
                       dialog.IsReadTransient(), false);
}

bool CPlot3DSimulation::RefuseUnreadableFileSets(const CPlot3DDialog &dialog) const
{
    // A named grid or q file that no longer reads is refused with its
    // reason, before anything of the data set changes.
    QString refusal;
    for (const CDataPack &set : dialog.GetGridFileSets())
        refusal = refusal.isEmpty() ? FileSetRefusal(set, FileSetRole_e::Grid) : refusal;
    for (const CDataPack &set : dialog.GetQFileSets())
        refusal = refusal.isEmpty() ? FileSetRefusal(set, FileSetRole_e::Q) : refusal;
    if (refusal.isEmpty())
        return false;
    IPromptService::Instance().Critical(
        nullptr, QStringLiteral("Data Files"),
        QStringLiteral("The data files of %1 cannot be loaded.\n\n%2").arg(GetName(), refusal));
    return true;
}

QByteArray CPlot3DSimulation::SaveDisplayState(qint64 viewId) const
{
    return CPlot3DDisplayState::Save(*this, viewId);
}

bool CPlot3DSimulation::RestoreDisplayState(const QByteArray &state, qint64 viewId, double time)
{
    return CPlot3DDisplayState::Apply(*this, state, viewId, time, false);
}

bool CPlot3DSimulation::RestoreDisplayStateNow(const QByteArray &state, qint64 viewId, const QByteArray &now)
{
    return CPlot3DDisplayState::Apply(*this, state, viewId, -1.0, true, now);
}

QByteArray CPlot3DSimulation::SaveUndoItemState() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const QVector<CItem *> blocks = GetItemList(CBlock::kItemType);
    out << qint64(blocks.size());
    for (const CItem *block : blocks) {
        CStateSaveScope::Look();
        out << block->GetId() << block->GetTransform() << block->Save();
    }
    SPlot3DDataSetFiles::Of(*this).Write(out);
    return bytes;
}

bool CPlot3DSimulation::RestoreUndoItemState(const QByteArray &state)
{
    CByteArrayReadStream streamReader(state);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader in(stream);
    qint64 count = 0;
    // Each entry takes an id, sixteen doubles and a record of 4 bytes or more.
    if (!in.Read(count) || count < 0 || count > state.size() / (8 * 17 + 4))
        return false;
    struct SKept
    {
        qint64 id = -1;
        DMatrix4x4 transform;
        QByteArray record;
    };
    QVector<SKept> kept;
    kept.resize(int(count));
    QSet<qint64> keptIds;
    for (SKept &entry : kept) {
        stream >> entry.id >> entry.transform;
        if (stream.status() != QDataStream::Ok || !in.ReadByteArray(entry.record))
            return false;
        keptIds.insert(entry.id);
    }
    SPlot3DDataSetFiles files;
    if (!files.Read(in))
        return false;
    bool changed = false;
    for (const CItem *block : GetItemList(CBlock::kItemType)) {
        if (!keptIds.contains(block->GetId())) {
            RetireBlock(block->GetId());
            changed = true;
        }
    }
    for (const SKept &entry : kept) {
        CItem *block = FindItem(entry.id, -1);
        if (!block && RestoreRetiredBlock(entry.id, entry.record)) {
            changed = true;
            block = FindItem(entry.id, -1);
        }
        if (!block || block->GetItemType() != CBlock::kItemType || block->GetTransform() == entry.transform)
            continue;
        block->GridChanged(STransformMatrix::FromMatrix(entry.transform), false);
        changed = true;
    }
    // After the blocks, so that blocks brought back keep their ids; the
    // loader keeps blocks of unchanged sizes and registers the kept files.
    if (UndoReloadsDataSet() && !files.gridFile.isEmpty() && files != SPlot3DDataSetFiles::Of(*this)) {
        CPlot3DDialog dialog;
        files.Fill(dialog);
        if (RefuseUnreadableFileSets(dialog))
            return false;
        LoadDialogFileSets(dialog, files.readTransient);
        changed = true;
    }
    if (changed)
        RedrawAllViews();
    return true;
}
