/*
 * Wraps the modal variable picker and the lookup of a variable's name, with -1 standing for no
 * variable.
 */
#include "gui/docks/ScalarVariableChoice.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "gui/variables/CVariableDialog.h"

bool ChooseScalarVariable(qint64 simulationId, qint64 &variableId)
{
    CVariableDialog dialog;
    dialog.SetValueKindFilter(0);
    dialog.SetSimulation(simulationId);
    dialog.SetBrowseMode(false);
    // Cancelling returns before the assignment, so the caller's id keeps its old value.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    variableId = dialog.GetSelectedId();
    return true;
}

QString VariableNameOf(qint64 variableId)
{
    const IVariable *variable = variableId == -1 ? nullptr : CVariableManager::Instance()->FindVariable(variableId);
    return variable ? variable->GetName() : QString();
}
