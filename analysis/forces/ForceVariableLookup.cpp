/*
 * Looks up by name the variables that a force or flux filter starts with. Both results have a
 * fixed length and order, because a missing variable is stored as -1 instead of being left out;
 * ForceRequest later reads the force ids by position.
 */
#include "analysis/forces/ForceVariableLookup.h"

#include "data/variables/CVariableManager.h"

#include <QString>
#include <QStringList>

namespace
{
constexpr qint32 kVertexData = 1;
constexpr qint32 kCellData = 2;
} // namespace

QVector<qint64> ForceVariableIds(qint64 simulationId)
{
    CVariableManager *variables = CVariableManager::Instance();
    QVector<qint64> ids;
    for (const char *candidate : {"P,P[Q]", "U", "V", "W", "T,T[Q]", "nf"}) {
        qint64 id = -1;
        // The name outranks the location: for pressure the order is cell "P", node "P", cell
        // "P[Q]", node "P[Q]", and the first hit ends the search.
        for (const QString &name : QString(candidate).split(',')) {
            const qint64 cell = variables->FindByName(simulationId, name, kCellData);
            id = cell != -1 || name == "nf" ? cell : variables->FindByName(simulationId, name, kVertexData);
            if (id != -1)
                break;
        }
        ids.append(id);
    }
    return ids;
}

QVector<qint64> FluxVariableIds(qint64 simulationId)
{
    CVariableManager *variables = CVariableManager::Instance();
    QVector<qint64> ids;
    for (const char *name : {"R", "U", "V", "W"}) {
        const qint64 node = variables->FindByName(simulationId, name, kVertexData);
        ids.append(node != -1 ? node : variables->FindByName(simulationId, name, kCellData));
    }
    return ids;
}
