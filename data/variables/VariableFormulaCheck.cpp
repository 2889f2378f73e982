/*
 * Compiles a formula on trial and copies the outcome, including errors, shape and gradient
 * sources, into a plain result structure.
 */
#include "data/variables/VariableFormulaCheck.h"

#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaParser.h"
#include "data/variables/CExpressionNames.h"

bool CompileVariableFormula(const QString &text, const ReferenceNameTable &table, bool simulationCompare,
                            bool timeCompare, SFormulaCheck &check)
{
    // The same input list serves the compile and the index lookup below, so its order must not
    // change in between.
    const QVector<SVariableInput> inputs = ScanFormulaReferences(text, table, simulationCompare, timeCompare);
    CFieldExpr formula;
    const CExpressionNames names(table, inputs, simulationCompare, timeCompare);
    const bool compiled = FormulaCompile(formula, text, &names);

    // Drops what an earlier check left; the fields are then filled whether or not the compile
    // succeeded.
    check = SFormulaCheck();
    check.errorPosition = formula.GetErrorPosition();
    check.errorToken = formula.GetErrorToken();
    check.errorMessage = formula.GetErrorMessage();
    check.errorDetail = formula.GetErrorDetail();
    check.shape = formula.GetResultShape();
    check.usesGradients = formula.HasGradientSources();
    for (const SFieldExprGradientSource &source : formula.GetGradientSources()) {
        // A source index outside the inputs becomes -1, so the list keeps one entry per gradient
        // source.
        const bool inside = source.inputIndex >= 0 && source.inputIndex < inputs.size();
        check.gradientSourceIds.append(inside ? qint64(inputs.at(source.inputIndex).id) : -1);
    }
    check.firstInputId = inputs.isEmpty() ? -1 : qint64(inputs.first().id);
    return compiled;
}
