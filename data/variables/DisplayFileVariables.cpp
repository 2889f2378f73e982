#include "data/variables/DisplayFileVariables.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/CustomVariableLists.h"

#include <QJsonObject>

namespace
{
bool HasName(qint64 simulationId, const QString &name)
{
    for (qint32 location = 0; location <= 2; ++location) {
        if (CVariableManager::Instance()->FindByName(simulationId, name, location) != -1)
            return true;
    }
    return false;
}
} // namespace

QJsonArray DisplayFileVariables(qint64 simulationId)
{
    const SCustomVariableLists lists = SimulationCustomVariables(simulationId);
    QJsonArray kept;
    for (int i = 0; i < lists.Names.size(); ++i) {
        kept.append(QJsonObject{{"name", lists.Names.at(i)},
                                {"formula", lists.Formulas.value(i)},
                                {"location", lists.Positions.value(i).toInt()},
                                {"uses", QJsonArray::fromStringList(lists.UsedVariables.value(i))}});
    }
    return kept;
}

QStringList MakeDisplayFileVariables(const QJsonArray &kept, const QStringList &used, qint64 simulationId)
{
    SCustomVariableLists lists;
    for (const QJsonValue &value : kept) {
        const QJsonObject entry = value.toObject();
        const QJsonValue name = entry.value("name");
        const QJsonValue formula = entry.value("formula");
        const QJsonValue location = entry.value("location");
        if (!name.isString() || name.toString().isEmpty() || !formula.isString() || !location.isDouble())
            continue;
        QStringList uses;
        for (const QJsonValue &input : entry.value("uses").toArray()) {
            if (input.isString())
                uses.append(input.toString());
        }
        lists.Ids.append(QString());
        lists.Names.append(name.toString());
        lists.Formulas.append(formula.toString());
        lists.Positions.append(QString::number(location.toInt(-1)));
        lists.UsedVariables.append(uses);
    }
    if (!lists.Names.isEmpty())
        RestoreCustomVariables(lists, simulationId);
    QStringList missing;
    for (const QString &name : used) {
        if (!name.isEmpty() && !missing.contains(name) && !HasName(simulationId, name))
            missing.append(name);
    }
    return missing;
}
