#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CFieldExpr;
class IFieldExprGradientSource;

// Nodes a row evaluation runs each step over at a time.
constexpr int kFormulaRowBlock = 128;

// The evaluation state of one compiled formula over rows of nodes: a row of
// kFormulaRowBlock values per register, each step run over a whole block of
// nodes before the next. Every node gets the bits the node-by-node
// evaluation (SFieldExprState.h) gives it. One thread uses a state at a
// time; any number of states may share one compiled formula.
struct SFieldExprRowState {
    std::shared_ptr<const CFieldExpr> formula;
    // Register r of block node p at r * kFormulaRowBlock + p.
    std::vector<double> buffer;
    // The row each register is read from: its buffer row, or an input row.
    std::vector<const double *> rows;
    std::int64_t boundSerial = -1;
};

// Binds the state to the formula (null or not compiled: unbound, no rows)
// with every row filled with its register's initial value.
void FormulaBindRows(SFieldExprRowState &state, std::shared_ptr<const CFieldExpr> formula);

// True when the bound formula is compiled and has not been recompiled since.
bool FormulaRowsAreReady(const SFieldExprRowState &state);

// Runs the formula for the `count` nodes firstNode, firstNode + 1, ... (any
// count; blocks are the state's business). inputs[3i + c] holds component c
// of input i for the count nodes, for every input of the formula: a vector
// as x, y, z, a scalar as one row given three times; a null row reads the
// register's initial value. The inputs are read, never written. The result
// as the node evaluation's scalar: count values into out, NaN throughout for
// an unready state.
void FormulaEvaluateScalarRows(SFieldExprRowState &state, IFieldExprGradientSource *gradients,
                               std::int64_t firstNode, std::int64_t count, const double *const *inputs, double *out);

// The same as vectors: x, y, z of each node into out (3 * count values).
void FormulaEvaluateVectorRows(SFieldExprRowState &state, IFieldExprGradientSource *gradients,
                               std::int64_t firstNode, std::int64_t count, const double *const *inputs, double *out);
