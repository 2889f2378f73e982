#include "analysis/forces/FilterVariables.h"

#include "analysis/framework/CDataFilter.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/NameLists.h"

#include <QDataStream>

QVector<qint64> FilterVariableIds(const CDataFilter &filter)
{
    return CVariableManager::Instance()->CollectSimulationVariables(filter.SimulationId, false);
}

QStringList FilterVariableNames(const CDataFilter &filter)
{
    QStringList names;
    for (qint64 id : FilterVariableIds(filter))
        names.append(VariableName(id));
    return names;
}

QList<QIcon> FilterVariableIcons(const CDataFilter &filter)
{
    QList<QIcon> icons;
    for (qint64 id : FilterVariableIds(filter)) {
        const IVariable *variable = id == -1 ? nullptr : CVariableManager::Instance()->FindVariable(id);
        icons.append(DataLocationIcon(variable ? variable->GetDataLocation() : 1));
    }
    return icons;
}

QString VariableName(qint64 variableId)
{
    const IVariable *variable = variableId == -1 ? nullptr : CVariableManager::Instance()->FindVariable(variableId);
    return variable ? variable->GetName() : QString();
}

QByteArray EncodeVariableDataId(qint64 variableId)
{
    const IVariable *variable = variableId < 0 ? nullptr : CVariableManager::Instance()->FindVariable(variableId);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << variableId << (variable ? variable->GetSignature() : QByteArray());
    return bytes;
}

qint64 DecodeVariableDataId(const QByteArray &bytes)
{
    QDataStream in(bytes);
    qint64 id = -1;
    QByteArray signature;
    in >> id >> signature;
    if (in.status() != QDataStream::Ok)
        return -1;
    return id >= 0 ? CVariableManager::Instance()->FindBySignature(signature) : id;
}
