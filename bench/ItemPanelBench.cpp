// The item panel following N selectables of one category of a module as they
// are made and deleted from the last back, as every undo and redo of N items
// makes and deletes them: linear work
// shows as the same time per selectable at 1,000 and 10,000.
// BM_ItemPanelTenfoldSelectables times both sizes in turn, so that both see
// the same load, and prints microseconds per selectable at each size beside
// their ratio (10 for linear cost). Arg 0 lists plain entries; arg 1 boundary
// entries, each in a group of its own name.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_ItemPanelBench.

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/panels/CItemPanel.h"
#include "selection/CSelectableManager.h"
#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/selection/CTestSelectable.h"

#include "BenchApplication.h"

#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
constexpr qint64 kCategory = 4;
constexpr qint64 kViewId = 1;

CTestModule *BenchModule()
{
    static CTestModule *module = [] {
        EnsureBenchApplication();
        RegisterModules(GetModuleRegistry(), {&CTestModule::Create});
        auto *found = dynamic_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), TestModule::kModuleType));
        found->m_ItemTypes = {kCategory};
        found->m_CategoryNames = {{kCategory, "Surfaces"}};
        found->m_nCheckedMask = -1;
        return found;
    }();
    return module;
}

// One simulation whose panel lists the selectables a round makes and deletes.
class CPanelCase
{
public:
    CPanelCase(qint64 count, bool grouped) : m_nCount(count)
    {
        CTestModule *module = BenchModule();
        module->m_BoundaryCategories.clear();
        if (grouped)
            module->m_BoundaryCategories = {kCategory};
        m_nSimulationId = CSimulationManager::Instance()->AddSimulation(new CTestSimulation(), kViewId);
        m_pPanel = qobject_cast<CItemPanel *>(CSimulationManager::Instance()->FindViewObject(kViewId, m_nSimulationId));
    }
    ~CPanelCase()
    {
        m_Selectables.clear();
        CSimulationManager::Instance()->DiscardSimulation(m_nSimulationId);
    }

    bool Round()
    {
        if (!m_pPanel)
            return false;
        for (qint64 n = 0; n < m_nCount; ++n) {
            auto selectable = std::make_unique<CTestSelectable>(kCategory, m_nSimulationId, kViewId, n + 1);
            selectable->SetColumnCount(1);
            selectable->SetColumnText(0, QString("patch %1").arg(n));
            CSelectableManager::Instance()->UpdateSelectable(selectable.get());
            m_Selectables.push_back(std::move(selectable));
        }
        const QTreeWidgetItem *heading = m_pPanel->FindHeading(kCategory);
        const bool listed = heading && heading->text(0) == QString("Surfaces (0 / %1)").arg(m_nCount);
        // From the last back, as an undo deletes them.
        while (!m_Selectables.empty())
            m_Selectables.pop_back();
        return listed && heading->childCount() == 0;
    }

private:
    qint64 m_nCount;
    qint64 m_nSimulationId = -1;
    CItemPanel *m_pPanel = nullptr;
    std::vector<std::unique_ptr<CTestSelectable>> m_Selectables;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_ItemPanelTenfoldSelectables(benchmark::State &state)
{
    const bool grouped = state.range(0) == 1;
    CPanelCase small(1000, grouped);
    CPanelCase large(10000, grouped);
    std::vector<double> smallUs;
    std::vector<double> largeUs;
    for (auto _ : state) {
        double total = 0.0;
        for (auto [bench, times, count] :
             {std::make_tuple(&small, &smallUs, 1000.0), std::make_tuple(&large, &largeUs, 10000.0)}) {
            const auto start = std::chrono::steady_clock::now();
            if (!bench->Round())
                state.SkipWithError("the panel did not list and drop every selectable");
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            times->push_back(seconds * 1e6 / count);
            total += seconds;
        }
        state.SetIterationTime(total);
    }
    state.counters["us_per_selectable_1k"] = Median(smallUs);
    state.counters["us_per_selectable_10k"] = Median(largeUs);
    state.counters["ratio_10k_1k"] = Median(smallUs) > 0.0 ? 10.0 * Median(largeUs) / Median(smallUs) : 0.0;
}
} // namespace

BENCHMARK(BM_ItemPanelTenfoldSelectables)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(3);
