#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CFieldExpr;
class IFieldExprGradientSource;

// The evaluation state of one compiled formula: a working copy of its
// register file. One thread uses a state at a time; any number of states
// may share one compiled formula.
struct SFieldExprState {
    std::shared_ptr<const CFieldExpr> formula;
    std::vector<double> registers;
    std::int64_t boundSerial = -1;
};

// Binds the state to the formula (null or not compiled: unbound, no
// registers) and copies the formula's initial registers.
void FormulaBind(SFieldExprState &state, std::shared_ptr<const CFieldExpr> formula);

// True when the bound formula is compiled and has not been recompiled since.
bool FormulaIsReady(const SFieldExprState &state);

// Runs the formula once for a node; does nothing when the state is not ready.
// Before each run the caller writes the node's inputs into the registers,
// input i at 3i..3i+2: a vector as x, y, z, a scalar as its value three times.
// Without a gradient source every gradient register holds NaN.
void FormulaEvaluate(SFieldExprState &state, IFieldExprGradientSource *gradients, std::int64_t node);

// The result as a scalar: a vector gives its magnitude; a tensor result or an
// unready state gives NaN.
double FormulaEvaluateScalar(SFieldExprState &state, IFieldExprGradientSource *gradients, std::int64_t node);

// The result as a vector: a scalar v gives (v, v, v); a tensor result or an
// unready state gives NaN three times.
void FormulaEvaluateVector(SFieldExprState &state, IFieldExprGradientSource *gradients, std::int64_t node,
                           double out[3]);
