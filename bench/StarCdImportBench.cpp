// Kelvo's STAR-CD import ("STAR CD..." of the module) of a deck whose RDEF
// lines name 10^4 or 10^5 distinct regions, each line given twice, beside a
// vertex file of three vertices and a boundary file of one face. Each
// iteration imports the deck into a new Kelvo simulation; the counter gives
// the boundary conditions made.
// Run by hand: build with -DMORVA_BENCH=ON, then
// build/bench/bench_StarCdImportBench.

#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"

#include "CBenchDataDir.h"
#include "ChildProcess.h"
#include "CRecordedAnswers.h"
#include "CurvedBlockPoints.h"
#include "PageFaults.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace
{
// The recorded answers, choosing the deck in the file chooser.
class CDeckAnswers : public CRecordedAnswers
{
public:
    explicit CDeckAnswers(const QString &deck) : m_Deck(deck) {}

protected:
    QStringList ShowFileDialog(FileDialogKind, QWidget *, const QString &, const QString &,
                               const QString &) override
    {
        return {m_Deck};
    }

private:
    QString m_Deck;
};

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray VertexRecord(int number, double x, double y)
{
    QByteArray record = QByteArray::number(number).rightJustified(9, ' ') + QByteArray(6, ' ');
    for (const double value : {x, y, 0.0})
        record += QByteArray::number(value, 'E', 9).rightJustified(16, ' ');
    return record + "\n";
}

void BM_StarCdImportOfManyRegions(benchmark::State &state)
{
    CurvedBlock::EnsureApplication();
    const CBenchDataDir data;
    const int regions = int(state.range(0));
    const QString path = data.filePath(QStringLiteral("deck.inp"));
    // Written by a child, so that the deck's text never enters this heap.
    const bool written = RunInChildProcess([&data, &path, regions] {
        QByteArray deck;
        for (int pass = 0; pass < 2; ++pass) {
            for (int r = 0; r < regions; ++r)
                deck += "RDEF," + QByteArray::number(r + 1) + ",WALL,region" + QByteArray::number(r) + "\n";
        }
        return WriteFile(path, deck) &&
               WriteFile(data.filePath(QStringLiteral("deck.vrt")),
                         VertexRecord(1, 0, 0) + VertexRecord(2, 1, 0) + VertexRecord(3, 0, 1)) &&
               WriteFile(data.filePath(QStringLiteral("deck.bnd")), "1 1 2 3 3 1 region0\n");
    });
    if (!written) {
        state.SkipWithError("the deck was not written");
        return;
    }
    CDeckAnswers answers(path);
    qint64 made = 0;
    qint64 faults = 0;
    for (auto _ : state) {
        auto *simulation = new CKelvoSimulation();
        const qint64 id = CSimulationManager::Instance()->AddSimulation(simulation, 1);
        const qint64 faultsBefore = MinorPageFaults();
        const bool imported = simulation->ImportStarCD();
        faults = MinorPageFaults() - faultsBefore;
        state.PauseTiming();
        const QVector<CItem *> blocks = simulation->GetItemList(CKelvoSimulation::BlockItemType);
        made = blocks.size() == 1 ? dynamic_cast<CUnsBlock *>(blocks.first())->GetBCIds().size() : 0;
        CSimulationManager::Instance()->DiscardSimulation(id);
        state.ResumeTiming();
        if (!imported || made != regions) {
            state.SkipWithError("the deck was not imported whole");
            break;
        }
    }
    if (!answers.TakeBoxes().isEmpty())
        state.SkipWithError("a message was shown");
    state.counters["conditions"] = double(made);
    state.counters["faults"] = double(faults);
}
BENCHMARK(BM_StarCdImportOfManyRegions)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
} // namespace
