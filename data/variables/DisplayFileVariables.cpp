/*
 * Saves a simulation's formula variables as JSON objects and makes them again from such objects.
 * Reading turns the usable objects into the parallel lists that RestoreCustomVariables takes, then
 * asks the registry by name what exists. The result is judged from that and not from the ids
 * created, so a variable that was there before counts as present. Names still lacking get one line
 * each with a reason.
 */
#include "data/variables/DisplayFileVariables.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CustomVariableLists.h"
#include "foundation/ShortenedList.h"

#include <QJsonObject>

namespace
{
bool HasName(qint64 simulationId, const QString &name)
{
    return CVariableManager::Instance()->FindByNameAtAnyLocation(simulationId, name) != -1;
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
        // Without a name, a formula text and a numeric location there is nothing to make or to
        // report, so the entry is skipped silently.
        if (!name.isString() || name.toString().isEmpty() || !formula.isString() || !location.isDouble())
            continue;
        QStringList uses;
        for (const QJsonValue &input : entry.value("uses").toArray()) {
            if (input.isString())
                uses.append(input.toString());
        }
        // The id list must be as long as the others, because the shortest list sets the number of
        // entries.
        lists.Ids.append(QString());
        lists.Names.append(name.toString());
        lists.Formulas.append(formula.toString());
        // A location that is not a whole number, such as 1.5, turns into -1, which the restore
        // passes over. The entry still gets its line below.
        lists.Positions.append(QString::number(location.toInt(-1)));
        lists.UsedVariables.append(uses);
    }
    QStringList circular;
    if (!lists.Names.isEmpty())
        RestoreCustomVariables(lists, simulationId, &circular);
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    const QString simulationName = simulation ? simulation->GetName() : QString();
    QStringList unmade;
    QStringList named;
    for (int i = 0; i < lists.Names.size(); ++i) {
        const QString &name = lists.Names.at(i);
        // A name kept for two locations is reported once, and not at all if it exists at either.
        if (named.contains(name) || HasName(simulationId, name))
            continue;
        named.append(name);
        QStringList absent;
        for (const QString &input : lists.UsedVariables.at(i)) {
            if (!HasName(simulationId, input) && !absent.contains(input))
                absent.append(input);
        }
        QString reason;
        // The circle is tested first, because its members were not made and would otherwise be
        // reported as merely absent from each other's inputs.
        if (circular.contains(name))
            reason = QStringLiteral("its formula and those of the file use each other in a circle");
        else if (!absent.isEmpty())
            reason = QStringLiteral("it uses %1, which %2 does not have")
                         .arg(ShortenedList(absent, QStringLiteral(", ")), simulationName);
        else
            reason = QStringLiteral("its formula does not compile there");
        unmade.append(QStringLiteral("%1 (%2): %3").arg(name, lists.Formulas.at(i), reason));
    }
    // Names already reported above are passed over, so a kept variable that could not be made is
    // not also said to have no formula.
    for (const QString &name : used) {
        if (!name.isEmpty() && !named.contains(name) && !HasName(simulationId, name)) {
            named.append(name);
            unmade.append(QStringLiteral("%1: the file holds no formula for it").arg(name));
        }
    }
    return unmade;
}
