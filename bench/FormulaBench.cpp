// Evaluates "sqrt(<U>^2+<V>^2+<W>^2)/<A>" over 10 million nodes, on one
// thread and on all cores, node by node and by rows of 1000 nodes, beside
// the same expression written in C++. Figures are nodes per second
// (items_per_second).
#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaParser.h"
#include "data/formula/IFieldExprNames.h"
#include "data/formula/SFieldExprRowState.h"
#include "data/formula/SFieldExprState.h"
#include "foundation/UsableThreadCount.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace {

const std::int64_t kNodeCount = 10000000;

// Resolves a reference to its position in the list, or -1 when it is not there. The names are held
// without the angle brackets of the formula text. The position decides where the evaluators put an
// input's values: entry n uses the slots 3n to 3n + 2.
class CScalarNames : public IFieldExprNames {
public:
    explicit CScalarNames(QStringList names) : m_names(std::move(names)) {}
    int GetCount() const override { return m_names.size(); }
    int Resolve(const QString &reference, int &shape) const override
    {
        shape = 0;
        return m_names.indexOf(reference);
    }

private:
    QStringList m_names;
};

// Inputs and output for all benchmarks, five arrays of 80 MB each. Every benchmark overwrites the
// same out array.
struct SFields {
    std::vector<double> u, v, w, a, out;

    SFields()
        : u(kNodeCount), v(kNodeCount), w(kNodeCount), a(kNodeCount), out(kNodeCount)
    {
        // U rises from 1 towards 2, V falls from 2 towards 1, W cycles from 0.5 to 1.499 and A
        // from 1 to 7, so the divisor is never zero. Node 0 gives sqrt(1 + 4 + 0.25) / 1, about
        // 2.291.
        for (std::int64_t i = 0; i < kNodeCount; ++i) {
            u[i] = 1.0 + 1e-7 * double(i);
            v[i] = 2.0 - 1e-7 * double(i);
            w[i] = 0.5 + double(i % 1000) * 1e-3;
            a[i] = 1.0 + double(i % 7);
        }
    }

    // Filled on the first call, which each benchmark makes before its timed loop.
    static SFields &Instance()
    {
        static SFields fields;
        return fields;
    }
};

// Compiled once and then shared read-only by all threads; each evaluation binds its own state to
// it.
std::shared_ptr<const CFieldExpr> CompiledFormula()
{
    static const std::shared_ptr<const CFieldExpr> formula = [] {
        // This order fixes the input slots: U 0 to 2, V 3 to 5, W 6 to 8, A 9 to 11. EvaluateRange
        // and EvaluateRows fill them by hand and must change with it. The list is gone once the
        // lambda returns, so it serves the compilation only.
        const CScalarNames names({"U", "V", "W", "A"});
        auto expr = std::make_shared<CFieldExpr>();
        FormulaCompile(*expr, QStringLiteral("sqrt(<U>^2+<V>^2+<W>^2)/<A>"), &names);
        return expr;
    }();
    return formula;
}

// The state is local to the call, so threads running this at once share only the constant formula
// and write separate parts of out.
void EvaluateRange(const std::shared_ptr<const CFieldExpr> &formula, SFields &f, std::int64_t begin, std::int64_t end)
{
    SFieldExprState state;
    FormulaBind(state, formula);
    // Taken after FormulaBind, which prepares the state for this formula.
    double *r = state.registers.data();
    for (std::int64_t i = begin; i < end; ++i) {
        // Each scalar is written to all three slots of its input.
        r[0] = r[1] = r[2] = f.u[i];
        r[3] = r[4] = r[5] = f.v[i];
        r[6] = r[7] = r[8] = f.w[i];
        r[9] = r[10] = r[11] = f.a[i];
        f.out[i] = FormulaEvaluateScalar(state, nullptr, i);
    }
}

// Rows as a range scan fetches them: each input's row, then the formula.
void EvaluateRows(const std::shared_ptr<const CFieldExpr> &formula, SFields &f, std::int64_t begin, std::int64_t end)
{
    const std::int64_t kRow = 1000;
    SFieldExprRowState state;
    FormulaBindRows(state, formula);
    for (std::int64_t first = begin; first < end; first += kRow) {
        // The last row may be shorter: a range of 3 333 334 nodes makes 3333 full rows and one of
        // 334.
        const std::int64_t n = std::min(kRow, end - first);
        const double *u = f.u.data() + first, *v = f.v.data() + first, *w = f.w.data() + first;
        const double *a = f.a.data() + first;
        // The same layout as the registers in EvaluateRange, but with pointers to rows. The three
        // slots of an input point at the same memory, so nothing is copied.
        const double *inputs[12] = {u, u, u, v, v, v, w, w, w, a, a, a};
        FormulaEvaluateScalarRows(state, nullptr, first, n, inputs, f.out.data() + first);
    }
}

// The baseline, with std::pow standing for the formula's ^ so that both compute the same
// expression.
void NativeRange(SFields &f, std::int64_t begin, std::int64_t end)
{
    for (std::int64_t i = begin; i < end; ++i)
        f.out[i] = std::sqrt(std::pow(f.u[i], 2) + std::pow(f.v[i], 2) + std::pow(f.w[i], 2)) / f.a[i];
}

template <typename Range>
void OnAllCores(Range range)
{
    const std::int64_t threadCount = UsableThreadCount();
    // Rounded up so that no node is left over. With 24 threads a chunk is 416 667 nodes, and the
    // last thread stops at the node count with 416 659.
    const std::int64_t chunk = (kNodeCount + threadCount - 1) / threadCount;
    std::vector<std::thread> threads;
    for (std::int64_t t = 0; t < threadCount; ++t) {
        const std::int64_t begin = t * chunk;
        const std::int64_t end = std::min(kNodeCount, begin + chunk);
        // Captures by value, because begin and end belong to this loop pass and the thread may run
        // after it has ended.
        threads.emplace_back([=] { range(begin, end); });
    }
    // All threads must be joined before returning: the callers' lambdas refer to their local
    // variables, and destroying a joinable std::thread ends the program. Starting and joining are
    // part of the measured time.
    for (std::thread &thread : threads)
        thread.join();
}

void BM_NativeSingleThread(benchmark::State &state)
{
    SFields &f = SFields::Instance();
    for (auto _ : state) {
        NativeRange(f, 0, kNodeCount);
        benchmark::DoNotOptimize(f.out.data());
    }
    // The total of nodes over all iterations, from which the library derives items_per_second.
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

void BM_FormulaSingleThread(benchmark::State &state)
{
    SFields &f = SFields::Instance();
    const auto formula = CompiledFormula();
    for (auto _ : state) {
        // The state is bound inside the timed call, but only once per pass over all nodes, so its
        // cost is spread over 10 million evaluations.
        EvaluateRange(formula, f, 0, kNodeCount);
        benchmark::DoNotOptimize(f.out.data());
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

void BM_FormulaRowsSingleThread(benchmark::State &state)
{
    SFields &f = SFields::Instance();
    const auto formula = CompiledFormula();
    for (auto _ : state) {
        EvaluateRows(formula, f, 0, kNodeCount);
        benchmark::DoNotOptimize(f.out.data());
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

void BM_NativeAllCores(benchmark::State &state)
{
    SFields &f = SFields::Instance();
    for (auto _ : state) {
        OnAllCores([&f](std::int64_t begin, std::int64_t end) { NativeRange(f, begin, end); });
        benchmark::DoNotOptimize(f.out.data());
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
    state.counters["threads"] = UsableThreadCount();
}

void BM_FormulaAllCores(benchmark::State &state)
{
    SFields &f = SFields::Instance();
    const auto formula = CompiledFormula();
    for (auto _ : state) {
        OnAllCores([&](std::int64_t begin, std::int64_t end) { EvaluateRange(formula, f, begin, end); });
        benchmark::DoNotOptimize(f.out.data());
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
    state.counters["threads"] = UsableThreadCount();
}

void BM_FormulaRowsAllCores(benchmark::State &state)
{
    SFields &f = SFields::Instance();
    const auto formula = CompiledFormula();
    for (auto _ : state) {
        OnAllCores([&](std::int64_t begin, std::int64_t end) { EvaluateRows(formula, f, begin, end); });
        benchmark::DoNotOptimize(f.out.data());
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
    state.counters["threads"] = UsableThreadCount();
}

} // namespace

// Real time is used throughout because the work of the all-cores runs happens on other threads,
// which the calling thread's CPU time would miss; the single-thread rates then compare directly.
BENCHMARK(BM_NativeSingleThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FormulaSingleThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FormulaRowsSingleThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NativeAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FormulaAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FormulaRowsAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
