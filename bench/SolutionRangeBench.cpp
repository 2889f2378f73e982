// The value range of a 200 x 200 x 200 block: the stored solution's own
// scan of its array (the baseline), then derived solutions over the same
// stored values: the time blend of two of them, the formula "<A>" and a
// formula of a few steps, each scanned through the structured range scan,
// in nodes per second (items_per_second).
#include "data/solution/CSolutionDoublePrecision.h"
#include "data/solution/derived/CSolutionVariable.h"
#include "data/solution/wrappers/CInterpSolution.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/IVariable.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr qint64 kNodes = 200;
constexpr qint64 kSimulation = 1;
const IVector3D kDims{kNodes, kNodes, kNodes};

// A stored block of smooth values; made once and kept for the process.
CSolution *StoredBlock(double phase)
{
    auto *solution = new CSolutionDoublePrecision();
    solution->Init(QString(), 0, 0, kDims, IVector3D{1, 1, 1});
    solution->AllocateValues(kNodes * kNodes * kNodes);
    double *values = solution->GetValueArray();
    qint64 n = 0;
    for (qint64 k = 0; k < kNodes; ++k)
        for (qint64 j = 0; j < kNodes; ++j)
            for (qint64 i = 0; i < kNodes; ++i)
                values[n++] = std::sin(0.05 * i + phase) * j + 0.01 * k * k;
    return solution;
}

CSolution *First()
{
    static CSolution *solution = StoredBlock(0.0);
    return solution;
}

CSolution *Second()
{
    static CSolution *solution = StoredBlock(1.0);
    return solution;
}

void Run(benchmark::State &state, CSolution *solution)
{
    for (auto _ : state) {
        solution->ComputeValueRange();
        benchmark::DoNotOptimize(solution->GetValueRange(0, false));
    }
    state.SetItemsProcessed(state.iterations() * kNodes * kNodes * kNodes);
}

void BM_StoredRange(benchmark::State &state)
{
    Run(state, First());
}
BENCHMARK(BM_StoredRange)->Unit(benchmark::kMillisecond);

void BM_BlendRange(benchmark::State &state)
{
    // The blend owns its parts; both live as long as the process.
    static CSolution *blend = new CInterpSolution(First(), Second(), 0.25);
    Run(state, blend);
}
BENCHMARK(BM_BlendRange)->Unit(benchmark::kMillisecond);

// The field "A" the formulas read, registered once.
qint64 FieldA()
{
    static const qint64 id = [] {
        auto *field = new IVariable(kSimulation, true);
        field->SetName(QStringLiteral("A"));
        field->SetDataLocation(1);
        return field->GetId();
    }();
    return id;
}

// A formula over the first block, built once and kept for the process.
CSolution *FormulaOfFirst(const QString &name, const QString &text)
{
    auto *variable = new CExpressionVariable(kSimulation, true);
    variable->SetName(name);
    variable->SetUsedVariables({FieldA()});
    variable->SetFormula(text, false, false);
    return new CSolutionVariable({First()}, variable->GetId(), kSimulation, 0, -1.0, {});
}

void BM_FormulaRange(benchmark::State &state)
{
    static CSolution *formula = FormulaOfFirst(QStringLiteral("Same"), QStringLiteral("<A>"));
    Run(state, formula);
}
BENCHMARK(BM_FormulaRange)->Unit(benchmark::kMillisecond);

void BM_FormulaStepsRange(benchmark::State &state)
{
    static CSolution *formula = FormulaOfFirst(QStringLiteral("Steps"), QStringLiteral("sqrt(<A>^2 + 1) / 2 - <A>"));
    Run(state, formula);
}
BENCHMARK(BM_FormulaStepsRange)->Unit(benchmark::kMillisecond);

} // namespace
