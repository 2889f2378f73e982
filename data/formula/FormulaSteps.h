#pragma once

#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaFunctionTables.h"
#include "data/formula/IFieldExprGradientSource.h"
#include "data/gradients/SymmetricEigen3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The steps of a compiled formula over a run of nodes, for one node and for
// rows of nodes alike. A register file type gives In(reg), the row a
// register is read from, Out(reg), the row it is written to, and Count(),
// the nodes of the run; node p of a row is at [p]. Every node goes through
// the same operations in the same order however long the run is, so a row
// evaluation gives the bits of a node-by-node one.
namespace FormulaSteps {

inline double NaN()
{
    return std::numeric_limits<double>::quiet_NaN();
}

// Symmetric and antisymmetric parts of a tensor.
inline void SplitTensor(const double *A, double *S, double *W)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            S[3 * i + j] = (A[3 * i + j] + A[3 * j + i]) / 2.0;
            W[3 * i + j] = (A[3 * i + j] - A[3 * j + i]) / 2.0;
        }
}

inline void MultiplyTensors(const double *A, const double *B, double *out)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[3 * i + j] = A[3 * i] * B[j] + A[3 * i + 1] * B[3 + j] + A[3 * i + 2] * B[6 + j];
}

inline double SumOfSquares(const double *values, int count)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += values[i] * values[i];
    return sum;
}

inline void Eigenvalues(const double *A, double *out)
{
    double S[9], W[9];
    SplitTensor(A, S, W);
    if (!SymmetricEigenvalues3(S, out))
        std::fill(out, out + 3, NaN());
}

inline double QCriterion(const double *A)
{
    double S[9], W[9];
    SplitTensor(A, S, W);
    return (SumOfSquares(W, 9) - SumOfSquares(S, 9)) / 2.0;
}

inline double Lambda2(const double *A)
{
    double S[9], W[9], SS[9], WW[9], M[9], eigenvalues[3];
    SplitTensor(A, S, W);
    MultiplyTensors(S, S, SS);
    MultiplyTensors(W, W, WW);
    for (int i = 0; i < 9; ++i)
        M[i] = SS[i] + WW[i];
    return SymmetricEigenvalues3(M, eigenvalues) ? eigenvalues[1] : NaN();
}

inline double CosAngle(const double *A, const double *B)
{
    const double a = std::sqrt(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]);
    const double b = std::sqrt(B[0] * B[0] + B[1] * B[1] + B[2] * B[2]);
    if (a < 1e-30 || b < 1e-30)
        return 0.0;
    return (A[0] * B[0] + A[1] * B[1] + A[2] * B[2]) / (a * b);
}

inline double Magnitude(double x, double y, double z)
{
    return std::sqrt(x * x + y * y + z * z);
}

// The row of the built-in sqrt, whose rows are taken two values at a time.
inline int SqrtRow()
{
    static const int row = FindBuiltinFunction("sqrt");
    return row;
}

// Square roots are correctly rounded however many are taken at once.
inline void SquareRoots(const double *in, double *out, int count)
{
    int p = 0;
#if defined(__SSE2__)
    for (; p + 2 <= count; p += 2)
        _mm_storeu_pd(out + p, _mm_sqrt_pd(_mm_loadu_pd(in + p)));
#endif
    for (; p < count; ++p)
        out[p] = std::sqrt(in[p]);
}

// The `count` components of node p from register `first` on.
template <typename Registers>
void Gather(const Registers &r, int first, int count, int p, double *out)
{
    for (int c = 0; c < count; ++c)
        out[c] = r.In(first + c)[p];
}

template <typename Registers>
void Scatter(const Registers &r, int first, int count, int p, const double *values)
{
    for (int c = 0; c < count; ++c)
        r.Out(first + c)[p] = values[c];
}

// out = f(A, B) per component of the output, B's first component only
// when `scalarB`.
template <typename Registers, typename F>
void Componentwise(const SFieldExprNode &node, const Registers &r, bool scalarB, F f)
{
    const int count = r.Count();
    for (int i = 0; i < node.componentCount; ++i) {
        const double *A = r.In(node.inputA + i);
        const double *B = node.inputB >= 0 ? r.In(node.inputB + (scalarB ? 0 : i)) : A;
        double *out = r.Out(node.output + i);
        for (int p = 0; p < count; ++p)
            out[p] = f(A[p], B[p]);
    }
}

// A scalar of the operands' first components.
template <typename Registers, typename F>
void ScalarOf(const SFieldExprNode &node, const Registers &r, F f)
{
    const int count = r.Count();
    const double *A = r.In(node.inputA);
    const double *B = node.inputB >= 0 ? r.In(node.inputB) : A;
    double *out = r.Out(node.output);
    for (int p = 0; p < count; ++p)
        out[p] = f(A[p], B[p]);
}

// Output component c of a tensor or vector operation that reads its
// operands' components through f(A, B, c, p) with A(k) the row of A's k-th
// component.
template <typename Registers, typename F>
void ByComponent(const SFieldExprNode &node, const Registers &r, int components, F f)
{
    const int count = r.Count();
    const auto A = [&](int k) { return r.In(node.inputA + k); };
    const auto B = [&](int k) { return r.In(node.inputB + k); };
    for (int c = 0; c < components; ++c) {
        double *out = r.Out(node.output + c);
        for (int p = 0; p < count; ++p)
            out[p] = f(A, B, c, p);
    }
}

// Gathers the operands node by node for the steps with many-component
// arithmetic: f(a, b, out) with a, b and out as in the node layout.
template <int kA, int kB, int kOut, typename Registers, typename F>
void PerNode(const SFieldExprNode &node, const Registers &r, F f)
{
    const int count = r.Count();
    for (int p = 0; p < count; ++p) {
        double a[kA], b[kB > 0 ? kB : 1], out[kOut];
        Gather(r, node.inputA, kA, p, a);
        if (kB > 0)
            Gather(r, node.inputB, kB, p, b);
        f(a, b, out);
        Scatter(r, node.output, kOut, p, out);
    }
}

template <typename Registers>
void Run(const SFieldExprNode &node, const Registers &r)
{
    switch (node.opcode) {
    case 0:
        Componentwise(node, r, false, [](double a, double b) { return a + b; });
        break;
    case 1:
        Componentwise(node, r, false, [](double a, double b) { return a - b; });
        break;
    case 2:
        Componentwise(node, r, false, [](double a, double) { return -a; });
        break;
    case 3:
        Componentwise(node, r, true, [](double a, double b) { return a * b; });
        break;
    case 4:
        Componentwise(node, r, true, [](double a, double b) { return a / b; });
        break;
    case 5:
        ScalarOf(node, r, [](double a, double b) { return std::fmod(a, b); });
        break;
    case 6: {
        // Squares are the common case; the product is the correctly rounded pow.
        const double *B = r.In(node.inputB);
        if (std::all_of(B, B + r.Count(), [](double b) { return b == 2.0; }))
            ScalarOf(node, r, [](double a, double) { return a * a; });
        else
            ScalarOf(node, r, [](double a, double b) { return b == 2.0 ? a * a : std::pow(a, b); });
        break;
    }
    case 7:
        if (node.extra == SqrtRow())
            SquareRoots(r.In(node.inputA), r.Out(node.output), r.Count());
        else
            ScalarOf(node, r, [unary = BuiltinFunctionTable[node.extra].unary](double a, double) { return unary(a); });
        break;
    case 8: {
        double (*const binary)(double, double) = BuiltinFunctionTable[node.extra].binary;
        ScalarOf(node, r, binary);
        break;
    }
    case 9:
        ByComponent(node, r, 1, [](auto A, auto, int, int p) { return Magnitude(A(0)[p], A(1)[p], A(2)[p]); });
        break;
    case 10:
        ByComponent(node, r, 1, [](auto A, auto B, int, int p) {
            return A(0)[p] * B(0)[p] + A(1)[p] * B(1)[p] + A(2)[p] * B(2)[p];
        });
        break;
    case 11:
        PerNode<3, 3, 3>(node, r, [](const double *A, const double *B, double *out) {
            out[0] = A[1] * B[2] - A[2] * B[1];
            out[1] = A[2] * B[0] - A[0] * B[2];
            out[2] = A[0] * B[1] - A[1] * B[0];
        });
        break;
    case 12:
        ByComponent(node, r, 9, [](auto A, auto B, int c, int p) { return A(c / 3)[p] * B(c % 3)[p]; });
        break;
    case 13: {
        const int count = r.Count();
        const double *rows[3] = {r.In(node.inputA), r.In(node.inputB), r.In(node.inputC)};
        for (int c = 0; c < 3; ++c) {
            double *out = r.Out(node.output + c);
            for (int p = 0; p < count; ++p)
                out[p] = rows[c][p];
        }
        break;
    }
    case 14:
        ByComponent(node, r, 1, [&node](auto A, auto, int, int p) { return A(node.extra)[p]; });
        break;
    case 15:
        ByComponent(node, r, 1, [](auto A, auto, int, int p) { return A(0)[p] + A(4)[p] + A(8)[p]; });
        break;
    case 16:
        PerNode<9, 0, 1>(node, r, [](const double *A, const double *, double *out) {
            out[0] = A[0] * (A[4] * A[8] - A[5] * A[7]) - A[1] * (A[3] * A[8] - A[5] * A[6])
                     + A[2] * (A[3] * A[7] - A[4] * A[6]);
        });
        break;
    case 17:
        PerNode<9, 0, 1>(node, r,
                         [](const double *A, const double *, double *out) { out[0] = std::sqrt(SumOfSquares(A, 9)); });
        break;
    case 18:
        ByComponent(node, r, 9, [](auto A, auto, int c, int p) { return A(3 * (c % 3) + c / 3)[p]; });
        break;
    case 19:
        ByComponent(node, r, 9, [](auto A, auto, int c, int p) {
            return (A(c)[p] + A(3 * (c % 3) + c / 3)[p]) / 2.0;
        });
        break;
    case 20:
        ByComponent(node, r, 9, [](auto A, auto, int c, int p) {
            return (A(c)[p] - A(3 * (c % 3) + c / 3)[p]) / 2.0;
        });
        break;
    case 21:
        PerNode<9, 0, 3>(node, r, [](const double *A, const double *, double *out) { Eigenvalues(A, out); });
        break;
    case 22:
        PerNode<9, 0, 1>(node, r, [](const double *A, const double *, double *out) { out[0] = QCriterion(A); });
        break;
    case 23:
        PerNode<9, 0, 1>(node, r, [](const double *A, const double *, double *out) { out[0] = Lambda2(A); });
        break;
    case 24:
        PerNode<9, 0, 3>(node, r, [](const double *A, const double *, double *out) {
            out[0] = A[7] - A[5];
            out[1] = A[2] - A[6];
            out[2] = A[3] - A[1];
        });
        break;
    case 25:
        PerNode<3, 3, 1>(node, r, [](const double *A, const double *B, double *out) { out[0] = CosAngle(A, B); });
        break;
    case 26:
        ByComponent(node, r, 3, [](auto A, auto B, int i, int p) {
            return A(3 * i)[p] * B(0)[p] + A(3 * i + 1)[p] * B(1)[p] + A(3 * i + 2)[p] * B(2)[p];
        });
        break;
    case 27:
        ByComponent(node, r, 3, [](auto A, auto B, int j, int p) {
            return A(0)[p] * B(j)[p] + A(1)[p] * B(3 + j)[p] + A(2)[p] * B(6 + j)[p];
        });
        break;
    case 28:
        PerNode<9, 9, 9>(node, r, [](const double *A, const double *B, double *out) { MultiplyTensors(A, B, out); });
        break;
    default:
        break;
    }
}

// Writes the gradients of the run's nodes (node p is firstNode + p), node
// by node and source by source; without a source every gradient is NaN.
template <typename Registers>
void FetchGradients(const CFieldExpr &formula, const Registers &r, IFieldExprGradientSource *gradients,
                    std::int64_t firstNode)
{
    const auto &sources = formula.GetGradientSources();
    const auto &registers = formula.GetGradientRegisters();
    const int count = r.Count();
    for (int p = 0; p < count; ++p)
        for (size_t k = 0; k < sources.size(); ++k) {
            const int components = sources[k].shape == FieldExprVector ? 9 : 3;
            double gradient[9];
            if (gradients)
                gradients->GetGradientAt(int(k), firstNode + p, gradient);
            else
                std::fill(gradient, gradient + components, NaN());
            Scatter(r, registers[k], components, p, gradient);
        }
}

// The result of each node as a scalar: a vector gives its magnitude, a
// tensor NaN.
template <typename Registers>
void ScalarResults(const CFieldExpr &formula, const Registers &r, double *out)
{
    const int count = r.Count();
    const int result = formula.GetResultRegister();
    switch (formula.GetResultShape()) {
    case FieldExprScalar:
        std::copy_n(r.In(result), count, out);
        break;
    case FieldExprVector: {
        const double *x = r.In(result), *y = r.In(result + 1), *z = r.In(result + 2);
        for (int p = 0; p < count; ++p)
            out[p] = Magnitude(x[p], y[p], z[p]);
        break;
    }
    default:
        std::fill_n(out, count, NaN());
        break;
    }
}

// The result of each node as a vector, x, y, z per node: a scalar v gives
// (v, v, v), a tensor NaN three times.
template <typename Registers>
void VectorResults(const CFieldExpr &formula, const Registers &r, double *out)
{
    const int count = r.Count();
    const int result = formula.GetResultRegister();
    const int shape = formula.GetResultShape();
    if (shape != FieldExprScalar && shape != FieldExprVector) {
        std::fill_n(out, 3 * count, NaN());
        return;
    }
    const double *rows[3] = {r.In(result), r.In(result + (shape == FieldExprVector ? 1 : 0)),
                             r.In(result + (shape == FieldExprVector ? 2 : 0))};
    for (int p = 0; p < count; ++p)
        for (int c = 0; c < 3; ++c)
            out[3 * p + c] = rows[c][p];
}

} // namespace FormulaSteps
