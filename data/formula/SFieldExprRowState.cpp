/*
 * Evaluates a compiled formula over many nodes, block by block, with one row of values per
 * register. FormulaBindRows must come first: it sizes the buffer and fills it with the initial
 * register values. The two evaluate functions then check that the binding still holds and pass
 * each block through gradients, steps and result conversion. An evaluation repoints and overwrites
 * the rows in the state, so a state serves one evaluation at a time.
 */
#include "data/formula/SFieldExprRowState.h"

#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaSteps.h"

#include <algorithm>
#include <utility>

namespace {

// The register file of a block of nodes.
struct SRowRegisters {
    const double *const *rows;
    double *buffer;
    int count;

    // Reads go through the row pointers, which may lead into the caller's input arrays, while
    // writes go only to the buffer.
    const double *In(int reg) const { return rows[reg]; }
    // The stride is the full block size even when the last block holds fewer nodes.
    double *Out(int reg) const { return buffer + std::size_t(reg) * kFormulaRowBlock; }
    int Count() const { return count; }
};

// Runs every block of the rows; result(registers, start) takes each
// block's results.
template <typename Result>
void RunBlocks(SFieldExprRowState &state, IFieldExprGradientSource *gradients, std::int64_t firstNode,
               std::int64_t count, const double *const *inputs, Result result)
{
    const CFieldExpr &formula = *state.formula;
    // Inputs occupy the first registers, three for each input whatever its shape, so `inputs` must
    // hold that many pointers. A null one falls back to the register's own row in the buffer.
    const int inputRegisters = 3 * formula.GetInputCount();
    for (std::int64_t start = 0; start < count; start += kFormulaRowBlock) {
        const int n = int(std::min<std::int64_t>(kFormulaRowBlock, count - start));
        for (int reg = 0; reg < inputRegisters; ++reg)
            state.rows[std::size_t(reg)] = inputs[reg] ? inputs[reg] + start
                                                       : state.buffer.data() + std::size_t(reg) * kFormulaRowBlock;
        const SRowRegisters registers{state.rows.data(), state.buffer.data(), n};
        // Gradients come before the steps, which may read them, and the results are taken before
        // the next block overwrites the rows.
        FormulaSteps::FetchGradients(formula, registers, gradients, firstNode + start);
        for (const SFieldExprNode &step : formula.GetNodes())
            FormulaSteps::Run(step, registers);
        result(registers, start);
    }
}

} // namespace

void FormulaBindRows(SFieldExprRowState &state, std::shared_ptr<const CFieldExpr> formula)
{
    state.formula = std::move(formula);
    state.buffer.clear();
    state.rows.clear();
    if (!state.formula || !state.formula->IsCompiled()) {
        state.boundSerial = -1;
        return;
    }
    const std::vector<double> &initial = state.formula->GetInitialRegisters();
    // The buffer gets its final size before pointers into it are stored, as a later resize could
    // move it.
    state.buffer.resize(initial.size() * kFormulaRowBlock);
    state.rows.resize(initial.size());
    for (std::size_t reg = 0; reg < initial.size(); ++reg) {
        double *row = state.buffer.data() + reg * kFormulaRowBlock;
        // Filled once per binding, not per block: a row that nothing writes to keeps its initial
        // value throughout.
        std::fill_n(row, kFormulaRowBlock, initial[reg]);
        state.rows[reg] = row;
    }
    state.boundSerial = state.formula->GetSerial();
}

bool FormulaRowsAreReady(const SFieldExprRowState &state)
{
    // A serial other than the bound one means the rows were laid out for a different state of the
    // formula, so it must be bound again.
    return state.formula && state.formula->IsCompiled() && state.formula->GetSerial() == state.boundSerial;
}

void FormulaEvaluateScalarRows(SFieldExprRowState &state, IFieldExprGradientSource *gradients,
                               std::int64_t firstNode, std::int64_t count, const double *const *inputs, double *out)
{
    if (!FormulaRowsAreReady(state)) {
        // Without a valid binding the output is still written, as NaN; a negative count writes
        // nothing.
        std::fill_n(out, std::max<std::int64_t>(0, count), FormulaSteps::NaN());
        return;
    }
    RunBlocks(state, gradients, firstNode, count, inputs, [&](const SRowRegisters &registers, std::int64_t start) {
        FormulaSteps::ScalarResults(*state.formula, registers, out + start);
    });
}

void FormulaEvaluateVectorRows(SFieldExprRowState &state, IFieldExprGradientSource *gradients,
                               std::int64_t firstNode, std::int64_t count, const double *const *inputs, double *out)
{
    if (!FormulaRowsAreReady(state)) {
        std::fill_n(out, 3 * std::max<std::int64_t>(0, count), FormulaSteps::NaN());
        return;
    }
    RunBlocks(state, gradients, firstNode, count, inputs, [&](const SRowRegisters &registers, std::int64_t start) {
        // Three doubles per node, so the block that starts at node 10 would write from out[30] on.
        FormulaSteps::VectorResults(*state.formula, registers, out + 3 * start);
    });
}
