// Undo and redo of one edit that added 1,000 or 10,000 items, each with a
// selectable in one view: the undo deletes the items and their selectables,
// the redo loads them again and rebuilds the selectables. Linear work shows
// as the same time per item at both sizes (the 1,000-item run is the
// baseline of the 10,000-item one).
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_UndoManyItemsBench.

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "selection/CSelectableManager.h"

#include "BenchApplication.h"

#include <QApplication>
#include <QEvent>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kModuleType = 9001;
constexpr qint64 kItemType = 1;
constexpr qint64 kViewId = 1;

// Items of one plain type; Load rebuilds the selectables of every view, as
// the modules' simulations do.
class CBenchSimulation : public ISimulation
{
public:
    CBenchSimulation() : ISimulation(kModuleType) {}
    ~CBenchSimulation() override { DeleteAllItems(); }

    bool Load(const QByteArray &bytes, double version) override
    {
        if (!ISimulation::Load(bytes, version))
            return false;
        UpdateViewSelectables(-1, -1);
        return true;
    }
    QByteArray SaveDisplayState(qint64) const override { return QByteArray(); }
    bool RestoreDisplayState(const QByteArray &, qint64, double) override { return true; }
    QJsonObject ExportDisplayJson(qint64) const override { return QJsonObject(); }
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64) override { return true; }
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override
    {
        if (itemType != kItemType)
            return -1;
        auto *item = new CItem();
        item->SetItemType(kItemType);
        item->SetCategory(1);
        item->SetAuxValue(auxValue);
        return AdoptItem(item, index, itemId == -1 ? NextItemId() : itemId, subId, createSelectables);
    }
};

// Selectables removed by an undo are deleted at the next turn of the loop.
void DeleteRemovedSelectables()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_UndoRedoManyItems(benchmark::State &state)
{
    // Opening a simulation makes its item panel, a widget.
    EnsureBenchApplication();
    CSelectableManager::Instance();
    const qint64 items = state.range(0);
    auto *simulation = new CBenchSimulation();
    const qint64 simulationId = CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
    simulation->BeginEdit();
    for (qint64 n = 0; n < items; ++n)
        simulation->CreateItem(kItemType, -1, true, -1, -1, 0);
    simulation->EndEdit(false);
    if (simulation->GetUndoCount() != 1)
        state.SkipWithError("the edit left no undo step");
    for (auto _ : state) {
        if (!simulation->Undo() || !simulation->Redo())
            state.SkipWithError("undo or redo failed");
        DeleteRemovedSelectables();
    }
    if (CSelectableManager::Instance()->GetSelectableList(kViewId, simulationId).size() != items)
        state.SkipWithError("the redo did not rebuild every selectable");
    CSimulationManager::Instance()->DiscardSimulation(simulationId);
    DeleteRemovedSelectables();
    state.counters["seconds_per_item"] = benchmark::Counter(
        double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_UndoRedoManyItems)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
