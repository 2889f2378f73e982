/*
 * Turns the result of a formula check into one message, or an empty text if nothing stands in the
 * way. Compile errors come first, since the other results matter just for a formula that compiled;
 * then a tensor result, then the conditions on gradients.
 */
#include "gui/variables/FormulaCheckMessage.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "data/variables/VariableFormulaCheck.h"

namespace {

const IVariable *Find(qint64 id)
{
    return id == -1 ? nullptr : CVariableManager::Instance()->FindVariable(id);
}

QString GradientMessage(const SFormulaCheck &check, qint64 simulationId)
{
    // The order of the checks decides which reason the user reads. The first input comes first
    // because it sets where the result lives, then the solver, then each source of a gradient in
    // turn. Location 2 is cell data and 0 a constant.
    const IVariable *first = Find(check.firstInputId);
    if (first && first->GetDataLocation() == 2)
        return QStringLiteral("grad/div/curl need vertex data - this variable would be cell-centred, because its "
                              "first term '%1' is. Lead the formula with vertex data.")
            .arg(first->GetName());
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    // A simulation that is not found does not count as lacking support; the check goes on with the
    // sources.
    if (simulation && !simulation->SupportsDerivedVariables())
        return QStringLiteral("grad/div/curl are not available for this solver.");
    for (qint64 id : check.gradientSourceIds) {
        const IVariable *source = Find(id);
        if (!source)
            continue;
        if (source->GetDataLocation() == 2)
            return QStringLiteral("grad/div/curl need vertex data - '%1' is cell-centred.").arg(source->GetName());
        if (source->GetDataLocation() == 0)
            return QStringLiteral("'%1' is a constant, so its gradient is zero everywhere.").arg(source->GetName());
        // Value kind 1 alone is not enough for a vector: it must also be a vector variable, one
        // with stored components to differentiate.
        if (source->GetValueKind() == 1 && !source->IsVectorVariable())
            return QStringLiteral("grad/div/curl need a vector built from scalar components - '%1' is computed, so "
                                  "its components are not stored fields. Differentiate the components instead.")
                .arg(source->GetName());
    }
    return QString();
}

// The compiler's detail as a sentence after its message: "A number ... is
// missing after '(', at the end of the formula."
QString DetailSentence(QString detail)
{
    // An empty detail stays empty, so that no stray blank and full stop follow the message.
    if (detail.isEmpty())
        return detail;
    detail[0] = detail.at(0).toUpper();
    return QStringLiteral(" %1.").arg(detail);
}

} // namespace

QString FormulaCheckMessage(bool compiled, const SFormulaCheck &check, qint64 simulationId)
{
    if (!compiled) {
        const QString detail = DetailSentence(check.errorDetail);
        if (check.errorToken.isEmpty())
            return QStringLiteral("%1.%2").arg(check.errorMessage, detail);
        return QStringLiteral("%1 - at '%2', position %3.%4")
            .arg(check.errorMessage, check.errorToken)
            .arg(check.errorPosition + 1)
            .arg(detail);
    }
    // This comes before the gradients, so a formula with gradients that ends in a tensor gets this
    // advice first.
    if (check.shape == 2)
        return QStringLiteral("The result is a tensor. Reduce it to a scalar or a vector - for example with norm(), "
                              "trace(), q() or lambda2().");
    if (check.usesGradients)
        return GradientMessage(check, simulationId);
    return QString();
}
