// Filling a custom table's widget with 100 000 samples of 5 columns and
// selecting half of them, beside a plain QTableWidget filled with the same
// numbers in the same run.
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/tables/CTableItem.h"
#include "analysis/framework/tables/CTableItemWidget.h"
#include "gui/widgets/CTableWidget.h"

#include "BenchApplication.h"

#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>

namespace
{
const int kRows = 100000;
const int kColumns = 5;

double Number(int row, int column)
{
    return row * 0.001 + column;
}

// Five data columns of known numbers.
class CBenchFilter : public CDataFilter
{
public:
    CBenchFilter() : CDataFilter(6, -1, true)
    {
        SampleCount = kRows;
        UpdateSampleStatus(-1, false);
    }
    void UpdateSampleStatus(qint64 limit, bool emitChanges) override { ApplySampleStatus(limit, emitChanges); }
    QVector<qint64> ColumnIds() const override { return {0, 1, 2, 3, 4, TypeColumn}; }
    QString ColumnTitle(qint64 id) const override { return QString("c%1").arg(id); }
    QIcon ColumnIcon(qint64) const override { return QIcon(); }
    QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const override
    {
        QVector<double> values;
        values.reserve(last - first + 1);
        for (int i = first; i <= last; ++i)
            if (!visibleOnly || IsSampleVisible(i))
                values.append(Value(i, id));
        return values;
    }
    double Value(int sample, qint64 id) const override { return Number(sample, int(id)); }
    QByteArray EncodeDataId(qint64) const override { return {}; }
    qint64 DecodeDataId(const QByteArray &) const override { return -1; }
};

void BM_CustomTableFillAndSelect(benchmark::State &state)
{
    EnsureBenchApplication();
    auto *filter = new CBenchFilter();
    // A use of its own keeps the filter when each table goes.
    filter->AddUse();
    QVector<qint64> half;
    for (int i = 0; i < kRows; i += 2)
        half.append(i);
    for (auto _ : state) {
        auto *table = new CTableItem(true);
        CDataSource source(table->ItemId, filter->FilterId);
        source.SetColumnData({0, 1, 2, 3, 4}, 0);
        table->AddDataSource(source);
        auto *widget = static_cast<CTableItemWidget *>(table->Widget(0));
        table->RefreshWidgetOnce(0);
        filter->SetSelectedSamples(half, -1);
        if (widget->Table()->rowCount() != kRows)
            state.SkipWithError("the table lacks rows");
        state.PauseTiming();
        filter->SetSelectedSamples({}, -1);
        CAnalyzeItemManager::Instance()->DeleteAnalyzeItem(table->ItemId);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    CDataFilterManager::Instance()->DeleteDataFilter(filter->FilterId);
}

// The baseline: the same numbers as text cells of a plain table.
void BM_PlainTableWidgetFill(benchmark::State &state)
{
    EnsureBenchApplication();
    for (auto _ : state) {
        auto *table = new QTableWidget(kRows, kColumns + 1);
        table->setUpdatesEnabled(false);
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                table->setItem(r, c + 1, new QTableWidgetItem(QString::number(Number(r, c), 'g', 6)));
        table->setUpdatesEnabled(true);
        benchmark::DoNotOptimize(table->rowCount());
        // Taking the table down is left out, as for the custom table.
        state.PauseTiming();
        delete table;
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_PlainTableWidgetFill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CustomTableFillAndSelect)->Unit(benchmark::kMillisecond)->UseRealTime();
