/*
 * Presents one list of variable ids in three forms: the ids, their names and their icons. Names
 * and icons each walk the id list anew, so row i stands for the same variable in all three as long
 * as the registered variables do not change between the calls.
 */
#include "analysis/forces/FilterVariables.h"

#include "analysis/framework/filters/CDataFilter.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/NameLists.h"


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
        // An id without a registered variable still gets an icon, with location 1, so the rows
        // stay aligned.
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
