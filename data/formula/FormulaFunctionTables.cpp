/*
 * Holds the three name tables of the formula language and the scalar functions behind the built-in
 * one. A lookup returns a row number, which the parser then uses to index the same table. For
 * built-ins that row also goes into the compiled step, so it stands for the function from then on.
 * The tables are constant and the functions keep no state.
 */
#include "data/formula/FormulaFunctionTables.h"

#include "data/formula/CFieldExpr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();
const std::uint32_t kMaxCount = 4294967295u;

// Factorial and binomial coefficient in unsigned 32-bit integers: NaN for
// arguments outside their domain, +infinity once the result does not fit.
double Factorial(double x)
{
    // NaN fails every comparison, so it needs its own test; without it NaN would slip through to
    // the integer cast below.
    if (std::isnan(x) || x < 0.0)
        return kNaN;
    // This has to come before the cast: converting a double beyond the 32-bit range to an unsigned
    // integer is undefined. A fraction is cut off, so fac(3.7) is 3! = 6.
    if (x > kMaxCount)
        return kInfinity;
    const std::uint32_t n = static_cast<std::uint32_t>(x);
    std::uint32_t p = 1;
    for (std::uint64_t i = 1; i <= n; ++i) {
        // Testing by division keeps the product from wrapping round. 12! = 479001600 still fits;
        // at i = 13 the quotient is 8, so 13! gives infinity.
        if (i > kMaxCount / p)
            return kInfinity;
        p *= static_cast<std::uint32_t>(i);
    }
    return p;
}

double Combinations(double n, double r)
{
    if (std::isnan(n) || std::isnan(r) || n < 0.0 || r < 0.0 || n < r)
        return kNaN;
    if (n > kMaxCount || r > kMaxCount)
        return kInfinity;
    const std::uint32_t N = static_cast<std::uint32_t>(n);
    std::uint32_t R = static_cast<std::uint32_t>(r);
    // C(N, R) equals C(N, N - R), so the smaller of the two keeps the loop short: C(30, 28) takes
    // 2 rounds.
    if (R > N / 2)
        R = N - R;
    std::uint32_t p = 1;
    for (std::uint32_t i = 1; i <= R; ++i) {
        const std::uint32_t factor = N - R + i;
        if (p > kMaxCount / factor)
            return kInfinity;
        // The division leaves no remainder, since p is C(N - R + i, i) after round i. For C(5, 2)
        // p goes 1, 4 * 1 / 1 = 4, 4 * 5 / 2 = 10. Dividing before multiplying would lose that.
        p = p * factor / i;
    }
    return p;
}

double Permutations(double n, double r)
{
    // The product is formed in double, so it may exceed 32 bits: npr(5, 2) is 10 * 2 = 20. NaN
    // from either factor carries through.
    return Combinations(n, r) * Factorial(r);
}

double Abs(double x) { return std::fabs(x); }
double Acos(double x) { return std::acos(x); }
double Asin(double x) { return std::asin(x); }
double Atan(double x) { return std::atan(x); }
double Atan2(double y, double x) { return std::atan2(y, x); }
double Ceil(double x) { return std::ceil(x); }
double Cos(double x) { return std::cos(x); }
double Cosh(double x) { return std::cosh(x); }
double Exp(double x) { return std::exp(x); }
double Floor(double x) { return std::floor(x); }
double Ln(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }
double Max(double a, double b) { return a > b ? a : b; }
double Min(double a, double b) { return a < b ? a : b; }
double Pow(double a, double b) { return std::pow(a, b); }
double Round(double x) { return std::round(x); }
double Sin(double x) { return std::sin(x); }
double Sinh(double x) { return std::sinh(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Tan(double x) { return std::tan(x); }
double Tanh(double x) { return std::tanh(x); }

template <typename Row, int Count>
int FindRow(const Row (&table)[Count], std::string_view name)
{
    const Row *end = table + Count;
    // The search finds the first row not below the name, which may be a different name or the end,
    // hence the equality test after it. A row out of byte order can make names impossible to find.
    const Row *row = std::lower_bound(table, end, name,
                                      [](const Row &entry, std::string_view key) { return entry.name < key; });
    return (row != end && row->name == name) ? int(row - table) : -1;
}

} // namespace

// Arity decides which column is used: the constant for 0, unary for 1, binary for 2. If the
// declared count exceeded the rows, empty names would follow at the end and break the sort order.
const SBuiltinFunction BuiltinFunctionTable[kBuiltinFunctionCount] = {
    {"abs", 1, 0.0, Abs, nullptr},
    {"acos", 1, 0.0, Acos, nullptr},
    {"asin", 1, 0.0, Asin, nullptr},
    {"atan", 1, 0.0, Atan, nullptr},
    {"atan2", 2, 0.0, nullptr, Atan2},
    {"ceil", 1, 0.0, Ceil, nullptr},
    {"cos", 1, 0.0, Cos, nullptr},
    {"cosh", 1, 0.0, Cosh, nullptr},
    {"e", 0, 2.718281828459045, nullptr, nullptr},
    {"exp", 1, 0.0, Exp, nullptr},
    {"fac", 1, 0.0, Factorial, nullptr},
    {"floor", 1, 0.0, Floor, nullptr},
    {"ln", 1, 0.0, Ln, nullptr},
    {"log", 1, 0.0, Log10, nullptr},
    {"log10", 1, 0.0, Log10, nullptr},
    {"max", 2, 0.0, nullptr, Max},
    {"min", 2, 0.0, nullptr, Min},
    {"ncr", 2, 0.0, nullptr, Combinations},
    {"npr", 2, 0.0, nullptr, Permutations},
    {"pi", 0, 3.141592653589793, nullptr, nullptr},
    {"pow", 2, 0.0, nullptr, Pow},
    {"round", 1, 0.0, Round, nullptr},
    {"sin", 1, 0.0, Sin, nullptr},
    {"sinh", 1, 0.0, Sinh, nullptr},
    {"sqrt", 1, 0.0, Sqrt, nullptr},
    {"tan", 1, 0.0, Tan, nullptr},
    {"tanh", 1, 0.0, Tanh, nullptr},
};

// An unused argument shape of 0 equals FieldExprScalar, so only the arity tells how many count. x,
// y and z share opcode 14; the parser picks the component from the name.
const SShapeFunction ShapeFunctionTable[kShapeFunctionCount] = {
    {"cosangle", 2, 25, {FieldExprVector, FieldExprVector, 0}, FieldExprScalar, 1},
    {"cross", 2, 11, {FieldExprVector, FieldExprVector, 0}, FieldExprVector, 1},
    {"det", 1, 16, {FieldExprTensor, 0, 0}, FieldExprScalar, 3},
    {"dot", 2, 10, {FieldExprVector, FieldExprVector, 0}, FieldExprScalar, 1},
    {"eig", 1, 21, {FieldExprTensor, 0, 0}, FieldExprVector, 3},
    {"lambda2", 1, 23, {FieldExprTensor, 0, 0}, FieldExprScalar, 2},
    {"mag", 1, 9, {FieldExprVector, 0, 0}, FieldExprScalar, 1},
    {"norm", 1, 17, {FieldExprTensor, 0, 0}, FieldExprScalar, 3},
    {"outer", 2, 12, {FieldExprVector, FieldExprVector, 0}, FieldExprTensor, 1},
    {"q", 1, 22, {FieldExprTensor, 0, 0}, FieldExprScalar, 2},
    {"skew", 1, 20, {FieldExprTensor, 0, 0}, FieldExprTensor, 3},
    {"sym", 1, 19, {FieldExprTensor, 0, 0}, FieldExprTensor, 3},
    {"trace", 1, 15, {FieldExprTensor, 0, 0}, FieldExprScalar, 3},
    {"transpose", 1, 18, {FieldExprTensor, 0, 0}, FieldExprTensor, 3},
    {"vec", 3, 13, {FieldExprScalar, FieldExprScalar, FieldExprScalar}, FieldExprVector, 1},
    {"vort", 1, 24, {FieldExprTensor, 0, 0}, FieldExprVector, 2},
    {"x", 1, 14, {FieldExprVector, 0, 0}, FieldExprScalar, 1},
    {"y", 1, 14, {FieldExprVector, 0, 0}, FieldExprScalar, 1},
    {"z", 1, 14, {FieldExprVector, 0, 0}, FieldExprScalar, 1},
};

const SDifferentialFunction DifferentialFunctionTable[kDifferentialFunctionCount] = {
    {"curl", FormulaCurl},
    {"div", FormulaDiv},
    {"grad", FormulaGrad},
};

int FindBuiltinFunction(std::string_view name)
{
    return FindRow(BuiltinFunctionTable, name);
}

int FindShapeFunction(std::string_view name)
{
    return FindRow(ShapeFunctionTable, name);
}

int FindDifferentialFunction(std::string_view name)
{
    return FindRow(DifferentialFunctionTable, name);
}
