/*
 * Looks for the name and location before creating anything, so repeated reads share one variable
 * and its id.
 */
#include "data/variables/FileVariables.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

qint64 FindOrCreateFileVariable(qint64 simulationId, const QString &name, qint32 dataLocation, bool blanking,
                                bool listed)
{
    const qint64 found = CVariableManager::Instance()->FindByName(simulationId, name, dataLocation);
    if (found != -1)
        return found;
    // The flags are set on a new variable only, so a later call with other flags changes nothing.
    auto *variable = new IVariable(simulationId, true);
    variable->SetName(name);
    variable->SetDataLocation(dataLocation);
    variable->SetBlanking(blanking);
    variable->SetUserDefined(false);
    variable->SetPrimary(true);
    variable->SetListed(listed);
    return variable->GetId();
}
