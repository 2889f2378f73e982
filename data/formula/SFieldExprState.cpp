/*
 * Evaluates a compiled formula for one node at a time on a private copy of its registers.
 * FormulaBind copies the initial registers and notes the formula's serial. Each evaluation then
 * checks that serial, fetches the gradients, runs the steps in list order and reads the result
 * from the registers. Nothing resets the registers between runs, so an input the caller does not
 * rewrite is not restored to its initial value.
 */
#include "data/formula/SFieldExprState.h"

#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaSteps.h"

#include <algorithm>
#include <utility>

namespace {

// The register file of one node.
struct SNodeRegisters {
    // Borrowed from the state's vector; a new bind may leave it dangling.
    double *r;

    const double *In(int reg) const { return r + reg; }
    double *Out(int reg) const { return r + reg; }
    static constexpr int Count() { return 1; }
};

// Fetches the gradients and runs the steps of a ready state.
void Run(SFieldExprState &state, IFieldExprGradientSource *gradients, std::int64_t node)
{
    const CFieldExpr &formula = *state.formula;
    const SNodeRegisters registers{state.registers.data()};
    // Gradients go in first, because the steps may read their registers.
    FormulaSteps::FetchGradients(formula, registers, gradients, node);
    for (const SFieldExprNode &step : formula.GetNodes())
        FormulaSteps::Run(step, registers);
}

} // namespace

void FormulaBind(SFieldExprState &state, std::shared_ptr<const CFieldExpr> formula)
{
    state.formula = std::move(formula);
    if (!state.formula || !state.formula->IsCompiled()) {
        state.registers.clear();
        state.boundSerial = -1;
        return;
    }
    state.registers = state.formula->GetInitialRegisters();
    state.boundSerial = state.formula->GetSerial();
}

bool FormulaIsReady(const SFieldExprState &state)
{
    // A recompiled formula has another serial, so registers copied from the earlier compilation
    // are not run against the new steps.
    return state.formula && state.formula->IsCompiled() && state.formula->GetSerial() == state.boundSerial;
}

void FormulaEvaluate(SFieldExprState &state, IFieldExprGradientSource *gradients, std::int64_t node)
{
    if (FormulaIsReady(state))
        Run(state, gradients, node);
}

double FormulaEvaluateScalar(SFieldExprState &state, IFieldExprGradientSource *gradients, std::int64_t node)
{
    if (!FormulaIsReady(state))
        return FormulaSteps::NaN();
    Run(state, gradients, node);
    double result;
    FormulaSteps::ScalarResults(*state.formula, SNodeRegisters{state.registers.data()}, &result);
    return result;
}

void FormulaEvaluateVector(SFieldExprState &state, IFieldExprGradientSource *gradients, std::int64_t node,
                           double out[3])
{
    if (!FormulaIsReady(state)) {
        std::fill(out, out + 3, FormulaSteps::NaN());
        return;
    }
    Run(state, gradients, node);
    FormulaSteps::VectorResults(*state.formula, SNodeRegisters{state.registers.data()}, out);
}
