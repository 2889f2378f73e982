#include "data/formula/SFieldExprState.h"

#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaFunctionTables.h"
#include "data/formula/IFieldExprGradientSource.h"
#include "data/gradients/SymmetricEigen3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Symmetric and antisymmetric parts of a tensor.
void SplitTensor(const double *A, double *S, double *W)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            S[3 * i + j] = (A[3 * i + j] + A[3 * j + i]) / 2.0;
            W[3 * i + j] = (A[3 * i + j] - A[3 * j + i]) / 2.0;
        }
}

void MultiplyTensors(const double *A, const double *B, double *out)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[3 * i + j] = A[3 * i] * B[j] + A[3 * i + 1] * B[3 + j] + A[3 * i + 2] * B[6 + j];
}

double SumOfSquares(const double *values, int count)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += values[i] * values[i];
    return sum;
}

void Eigenvalues(const double *A, double *out)
{
    double S[9], W[9];
    SplitTensor(A, S, W);
    if (!SymmetricEigenvalues3(S, out))
        std::fill(out, out + 3, kNaN);
}

double QCriterion(const double *A)
{
    double S[9], W[9];
    SplitTensor(A, S, W);
    return (SumOfSquares(W, 9) - SumOfSquares(S, 9)) / 2.0;
}

double Lambda2(const double *A)
{
    double S[9], W[9], SS[9], WW[9], M[9], eigenvalues[3];
    SplitTensor(A, S, W);
    MultiplyTensors(S, S, SS);
    MultiplyTensors(W, W, WW);
    for (int i = 0; i < 9; ++i)
        M[i] = SS[i] + WW[i];
    return SymmetricEigenvalues3(M, eigenvalues) ? eigenvalues[1] : kNaN;
}

double CosAngle(const double *A, const double *B)
{
    const double a = std::sqrt(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]);
    const double b = std::sqrt(B[0] * B[0] + B[1] * B[1] + B[2] * B[2]);
    if (a < 1e-30 || b < 1e-30)
        return 0.0;
    return (A[0] * B[0] + A[1] * B[1] + A[2] * B[2]) / (a * b);
}

void RunNode(const SFieldExprNode &node, double *r)
{
    const double *A = r + node.inputA;
    const double *B = node.inputB >= 0 ? r + node.inputB : nullptr;
    double *out = r + node.output;
    const int n = node.componentCount;
    switch (node.opcode) {
    case 0:
        for (int i = 0; i < n; ++i)
            out[i] = A[i] + B[i];
        break;
    case 1:
        for (int i = 0; i < n; ++i)
            out[i] = A[i] - B[i];
        break;
    case 2:
        for (int i = 0; i < n; ++i)
            out[i] = -A[i];
        break;
    case 3:
        for (int i = 0; i < n; ++i)
            out[i] = A[i] * B[0];
        break;
    case 4:
        for (int i = 0; i < n; ++i)
            out[i] = A[i] / B[0];
        break;
    case 5:
        out[0] = std::fmod(A[0], B[0]);
        break;
    case 6:
        // Squares are the common case; the product is the correctly rounded pow.
        out[0] = B[0] == 2.0 ? A[0] * A[0] : std::pow(A[0], B[0]);
        break;
    case 7:
        out[0] = BuiltinFunctionTable[node.extra].unary(A[0]);
        break;
    case 8:
        out[0] = BuiltinFunctionTable[node.extra].binary(A[0], B[0]);
        break;
    case 9:
        out[0] = std::sqrt(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]);
        break;
    case 10:
        out[0] = A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
        break;
    case 11: {
        const double x = A[1] * B[2] - A[2] * B[1];
        const double y = A[2] * B[0] - A[0] * B[2];
        const double z = A[0] * B[1] - A[1] * B[0];
        out[0] = x;
        out[1] = y;
        out[2] = z;
        break;
    }
    case 12:
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out[3 * i + j] = A[i] * B[j];
        break;
    case 13:
        out[0] = A[0];
        out[1] = B[0];
        out[2] = r[node.inputC];
        break;
    case 14:
        out[0] = A[node.extra];
        break;
    case 15:
        out[0] = A[0] + A[4] + A[8];
        break;
    case 16:
        out[0] = A[0] * (A[4] * A[8] - A[5] * A[7]) - A[1] * (A[3] * A[8] - A[5] * A[6])
                 + A[2] * (A[3] * A[7] - A[4] * A[6]);
        break;
    case 17:
        out[0] = std::sqrt(SumOfSquares(A, 9));
        break;
    case 18:
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out[3 * i + j] = A[3 * j + i];
        break;
    case 19:
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out[3 * i + j] = (A[3 * i + j] + A[3 * j + i]) / 2.0;
        break;
    case 20:
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out[3 * i + j] = (A[3 * i + j] - A[3 * j + i]) / 2.0;
        break;
    case 21:
        Eigenvalues(A, out);
        break;
    case 22:
        out[0] = QCriterion(A);
        break;
    case 23:
        out[0] = Lambda2(A);
        break;
    case 24:
        out[0] = A[7] - A[5];
        out[1] = A[2] - A[6];
        out[2] = A[3] - A[1];
        break;
    case 25:
        out[0] = CosAngle(A, B);
        break;
    case 26:
        for (int i = 0; i < 3; ++i)
            out[i] = A[3 * i] * B[0] + A[3 * i + 1] * B[1] + A[3 * i + 2] * B[2];
        break;
    case 27:
        for (int j = 0; j < 3; ++j)
            out[j] = A[0] * B[j] + A[1] * B[3 + j] + A[2] * B[6 + j];
        break;
    case 28:
        MultiplyTensors(A, B, out);
        break;
    default:
        break;
    }
}

// Fetches the gradients and runs the steps of a ready state.
void Run(SFieldExprState &state, IFieldExprGradientSource *gradients, std::int64_t node)
{
    const CFieldExpr &formula = *state.formula;
    double *r = state.registers.data();

    const auto &sources = formula.GetGradientSources();
    const auto &gradientRegisters = formula.GetGradientRegisters();
    for (size_t k = 0; k < sources.size(); ++k) {
        double *destination = r + gradientRegisters[k];
        if (gradients)
            gradients->GetGradientAt(int(k), node, destination);
        else
            std::fill(destination, destination + (sources[k].shape == FieldExprVector ? 9 : 3), kNaN);
    }
    for (const SFieldExprNode &step : formula.GetNodes())
        RunNode(step, r);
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
        return kNaN;
    Run(state, gradients, node);
    const double *result = state.registers.data() + state.formula->GetResultRegister();
    switch (state.formula->GetResultShape()) {
    case FieldExprScalar:
        return result[0];
    case FieldExprVector:
        return std::sqrt(result[0] * result[0] + result[1] * result[1] + result[2] * result[2]);
    default:
        return kNaN;
    }
}

void FormulaEvaluateVector(SFieldExprState &state, IFieldExprGradientSource *gradients, std::int64_t node,
                           double out[3])
{
    if (!FormulaIsReady(state)) {
        std::fill(out, out + 3, kNaN);
        return;
    }
    Run(state, gradients, node);
    const double *result = state.registers.data() + state.formula->GetResultRegister();
    switch (state.formula->GetResultShape()) {
    case FieldExprScalar:
        std::fill(out, out + 3, result[0]);
        break;
    case FieldExprVector:
        std::copy(result, result + 3, out);
        break;
    default:
        std::fill(out, out + 3, kNaN);
        break;
    }
}
