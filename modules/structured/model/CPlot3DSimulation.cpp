#include "modules/structured/model/CPlot3DSimulation.h"

#include "modules/structured/model/CBlock.h"

namespace {

const QString kFreeStreamMach = QStringLiteral("FreeStreamMach");
constexpr double kNotSet = 999999.0;

bool IsMachNumber(double mach)
{
    return mach > 0.0 && mach < 100.0;
}

} // namespace

CPlot3DSimulation::CPlot3DSimulation(qint64 simulationType) : ISimulation(simulationType)
{
    SetName(QStringLiteral("Plot3D"));
}

QByteArray CPlot3DSimulation::SaveDisplayState(qint64) const
{
    return QByteArray();
}

bool CPlot3DSimulation::RestoreDisplayState(const QByteArray &, qint64, double)
{
    return false;
}

QJsonObject CPlot3DSimulation::ExportDisplayJson(qint64) const
{
    return QJsonObject();
}

bool CPlot3DSimulation::SaveDisplayFile(qint64)
{
    return false;
}

qint64 CPlot3DSimulation::CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index,
                                     qint64 itemId, qint64 subId)
{
    if (itemType != CBlock::kItemType)
        return -1;
    auto *block = new CBlock();
    block->SetAuxValue(auxValue);
    return AdoptItem(block, index, itemId == -1 ? NextItemId() : itemId, subId, createSelectables);
}

double CPlot3DSimulation::GetFreeStreamVelocity() const
{
    const double mach = GetFreeStreamMach();
    return IsMachNumber(mach) ? mach : 1.0;
}

bool CPlot3DSimulation::UsesAssumedFreeStream() const
{
    return !IsMachNumber(GetFreeStreamMach());
}

double CPlot3DSimulation::GetFreeStreamMach() const
{
    return GetDouble(kFreeStreamMach, kNotSet);
}

void CPlot3DSimulation::SetFreeStreamMach(double mach)
{
    SetDouble(kFreeStreamMach, mach, kNotSet);
}

qint64 CPlot3DSimulation::GetBlockIdByFileIndex(qint64 index) const
{
    for (const CItem *item : GetItemList(CBlock::kItemType)) {
        if (const auto *block = dynamic_cast<const CBlock *>(item); block && block->GetFileIndex() == index)
            return block->GetId();
    }
    return -1;
}
