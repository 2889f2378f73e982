// Undo and redo of one edit that added 1,000 or 10,000 items, each with a
// selectable in one view, alone or beside as many items that stay (the undo
// deletes the items and their selectables, the redo loads them again and
// rebuilds the selectables), or that deleted as many items in front of the
// staying ones. Linear work shows
// as the same time per item at both sizes (the 1,000-item run is the
// baseline of the 10,000-item one; BM_UndoRedoTenfoldItems times both in
// turn and prints their ratio). Alone, the sizes between and beyond show
// where the cost per item steps up as the items outgrow the caches.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_UndoManyItemsBench.

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "selection/CSelectableManager.h"

#include "BenchApplication.h"
#include "PageFaults.h"

#include <QApplication>
#include <QEvent>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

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
    // As the event loop does: the others too, which also drops the entries
    // delivered from the list of posted events (a call for one type keeps
    // them, and every later call walks them).
    QCoreApplication::sendPostedEvents();
}

// What the single undo step of a case did.
enum class EEdit
{
    // Added the items after the staying ones.
    AddItems,
    // Deleted the items, which came before the staying ones.
    DeleteFirstItems,
};

// One simulation whose single undo step added or deleted the items, each
// with a selectable in the view, beside items that stay through the undo.
class CManyItemsCase
{
public:
    explicit CManyItemsCase(qint64 items, qint64 staying = 0, EEdit edit = EEdit::AddItems)
        : m_nShown(edit == EEdit::AddItems ? items + staying : staying)
    {
        // Opening a simulation makes its item panel, a widget.
        EnsureBenchApplication();
        CSelectableManager::Instance();
        m_pSimulation = new CBenchSimulation();
        m_nSimulationId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, kViewId);
        const bool adding = edit == EEdit::AddItems;
        const qint64 before = adding ? staying : items + staying;
        for (qint64 n = 0; n < before; ++n)
            m_pSimulation->CreateItem(kItemType, -1, true, -1, -1, 0);
        m_pSimulation->BeginEdit();
        for (qint64 n = 0; n < items; ++n) {
            if (adding)
                m_pSimulation->CreateItem(kItemType, -1, true, -1, -1, 0);
            else
                m_pSimulation->DeleteItem(items - n, -1);
        }
        m_pSimulation->EndEdit(false);
        DeleteRemovedSelectables();
    }
    ~CManyItemsCase()
    {
        CSimulationManager::Instance()->DiscardSimulation(m_nSimulationId);
        DeleteRemovedSelectables();
    }

    // Empty when sound, else what went wrong.
    const char *Check() const
    {
        if (m_pSimulation->GetUndoCount() != 1)
            return "the edit left no undo step";
        if (CSelectableManager::Instance()->GetSelectableList(kViewId, m_nSimulationId).size() != m_nShown)
            return "the redo did not rebuild every selectable";
        return "";
    }
    // Each step ends with the deletions it queued, as a turn of the loop.
    bool Undo()
    {
        const bool done = m_pSimulation->Undo();
        DeleteRemovedSelectables();
        return done;
    }
    bool Redo()
    {
        const bool done = m_pSimulation->Redo();
        DeleteRemovedSelectables();
        return done;
    }
    bool UndoRedo() { return Undo() && Redo(); }

private:
    // Selectables in the view after the edit.
    qint64 m_nShown;
    CBenchSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
};

// Undo and redo of the added items; seconds per added item.
void TimeUndoRedo(benchmark::State &state, qint64 items, qint64 staying, EEdit edit = EEdit::AddItems)
{
    CManyItemsCase bench(items, staying, edit);
    if (*bench.Check())
        state.SkipWithError(bench.Check());
    const CPageFaultCount faults;
    for (auto _ : state) {
        if (!bench.UndoRedo())
            state.SkipWithError("undo or redo failed");
    }
    faults.Report(state);
    if (*bench.Check())
        state.SkipWithError(bench.Check());
    state.counters["seconds_per_item"] = benchmark::Counter(
        double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_UndoRedoManyItems(benchmark::State &state)
{
    TimeUndoRedo(state, state.range(0), 0);
}

// The same beside as many items that stay through the undo, which must
// forget the deleted ones.
void BM_UndoRedoManyItemsBesideAsManyStaying(benchmark::State &state)
{
    TimeUndoRedo(state, state.range(0), state.range(0));
}

// The undo brings back items deleted from before as many that stay, and the
// redo deletes them again: every change lies in front of the staying items.
void BM_UndoRedoManyItemsDeletedBeforeAsManyStaying(benchmark::State &state)
{
    TimeUndoRedo(state, state.range(0), state.range(0), EEdit::DeleteFirstItems);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double MillisecondsOf(bool (CManyItemsCase::*step)(), CManyItemsCase *bench, benchmark::State &state)
{
    const auto start = std::chrono::steady_clock::now();
    if (!(bench->*step)())
        state.SkipWithError("undo or redo failed");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The times of one size: undo, redo and both; the minor page faults of
// both, over all timed steps.
struct SStepTimes
{
    std::vector<double> undo;
    std::vector<double> redo;
    std::vector<double> both;
    qint64 faults = 0;
};

// 1,000 and 10,000 items side by side: each iteration times one undo and
// redo of each, so that both see the same load; the counters give the
// median of each and the ratios of the medians (10 for linear cost), of
// both steps and of the undo and the redo alone. The argument is the number
// of untimed undos and redos of a case just before its timed one: with
// none, each case starts from the caches the other left behind. "faults" is
// the minor page faults of one undo and redo of 10,000 items, "faults_1k"
// of 1,000.
void BM_UndoRedoTenfoldItems(benchmark::State &state)
{
    const int warmUps = int(state.range(0));
    CManyItemsCase small(1000);
    CManyItemsCase large(10000);
    SStepTimes smallMs;
    SStepTimes largeMs;
    for (auto _ : state) {
        double total = 0.0;
        for (auto [bench, times] : {std::make_pair(&small, &smallMs), std::make_pair(&large, &largeMs)}) {
            for (int n = 0; n < warmUps; ++n) {
                if (!bench->UndoRedo())
                    state.SkipWithError("undo or redo failed");
            }
            const qint64 faults = MinorPageFaults();
            const double undo = MillisecondsOf(&CManyItemsCase::Undo, bench, state);
            const double redo = MillisecondsOf(&CManyItemsCase::Redo, bench, state);
            times->faults += MinorPageFaults() - faults;
            times->undo.push_back(undo);
            times->redo.push_back(redo);
            times->both.push_back(undo + redo);
            total += undo + redo;
        }
        state.SetIterationTime(total / 1000.0);
    }
    for (const CManyItemsCase *bench : {&small, &large}) {
        if (*bench->Check())
            state.SkipWithError(bench->Check());
    }
    const auto ratio = [](const std::vector<double> &large, const std::vector<double> &small) {
        return Median(small) > 0.0 ? Median(large) / Median(small) : 0.0;
    };
    state.counters["ms_1k"] = Median(smallMs.both);
    state.counters["ms_10k"] = Median(largeMs.both);
    state.counters["ratio"] = ratio(largeMs.both, smallMs.both);
    state.counters["ratio_undo"] = ratio(largeMs.undo, smallMs.undo);
    state.counters["ratio_redo"] = ratio(largeMs.redo, smallMs.redo);
    // Faults of an undo and redo: of 10,000 items as the row's figure, of 1,000 beside.
    const double calls = std::max<double>(1.0, double(largeMs.both.size()));
    state.counters["faults"] = double(largeMs.faults) / calls;
    state.counters["faults_1k"] = double(smallMs.faults) / calls;
}

} // namespace

BENCHMARK(BM_UndoRedoManyItems)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_UndoRedoManyItemsBesideAsManyStaying)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_UndoRedoManyItemsDeletedBeforeAsManyStaying)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_UndoRedoTenfoldItems)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
