// Writing the Kelvo and the Tarno input file of a generated set-up of 1,000
// boundary conditions (ten blocks of 100: walls, farfields and outlets with
// their flow or thermal values, symmetries; a log with a column per wall)
// through the export, beside its floor: the same bytes written with one
// write call into a fresh file. Both run in turn in every iteration; the
// counters give both times and their ratio, export over floor, and apart
// the floor with the data sync that the saved file makes before it
// replaces the old one. The file must equal the text the simulation writes into memory (the remote run's
// serial path) and the floor's copy; otherwise the benchmark fails.
// Run by hand: build with -DMORVA_BENCH=ON, then
// build/bench/bench_UnsInputFileBench.

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/SolverPackEntries.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"

#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "CurvedBlockPoints.h"
#include "OneWriteFile.h"

#include <QTextStream>

#include <benchmark/benchmark.h>

#include <functional>

namespace
{
constexpr int kBlocks = 10;
constexpr int kBCsPerBlock = 100;

QDateTime FixedClock()
{
    return QDateTime(QDate(2026, 12, 30), QTime(5, 0));
}

void SetParameter(CItem &block, qint64 bcId, const char *name, double value)
{
    block.SetDouble(QStringLiteral("BC.%1.Parameter.%2").arg(bcId).arg(QLatin1String(name)), value, CUnsBlock::kNotSet);
}

// Kelvo: 40 no-slip walls, 30 Riemann farfields with Mach and pressure, 20
// outlets with a mass flow, 10 symmetries per block; a log of the walls.
void BuildKelvo(CKelvoSimulation &simulation)
{
    QStringList columns;
    QVector<IVector3D> scopes;
    for (int b = 0; b < kBlocks; ++b) {
        const qint64 id = simulation.CreateItem(CUnsBlock::kItemType, -1, false, -1, -1, 0);
        auto *block = dynamic_cast<CUnsBlock *>(simulation.FindItem(id, -1));
        block->SetName(QStringLiteral("block%1").arg(b), 0);
        block->SetGridFile(QStringLiteral("/data/case/grids/block%1.cgns").arg(b));
        for (int n = 0; n < kBCsPerBlock; ++n) {
            const qint64 type = n < 40 ? 0 : n < 90 ? 1 : 2;
            const qint64 bc = block->AddBC(QStringLiteral("bc%1_%2").arg(b).arg(n), type, false);
            const QString prefix = QStringLiteral("BC.%1.").arg(bc);
            if (n < 40) {
                block->SetInt(prefix + QStringLiteral("BCSubType"), 3, 1);
                columns.append(QStringLiteral("force"));
                scopes.append(IVector3D::Set(1, id, bc));
            } else if (n < 70) {
                block->SetInt(prefix + QStringLiteral("BCSubType"), 5, 1);
                SetParameter(*block, bc, "Mach", 0.8);
                SetParameter(*block, bc, "Alpha", 2.5);
                SetParameter(*block, bc, "Pressure", 101325.0);
            } else if (n < 90) {
                block->SetInt(prefix + QStringLiteral("BCSubType"), 12, 1);
                SetParameter(*block, bc, "MassFlowRate", 12.5);
            }
        }
    }
    CKelvoSolver &solver = simulation.GetSolverSettings();
    const qint64 log = solver.AddLogEntry();
    solver.SetString(QStringLiteral("Log.%1.Name").arg(solver.GetLogId(log)), QStringLiteral("walls"), QString());
    solver.SetLogParameterList(log, columns);
    solver.SetLogScopeInfoList(log, scopes);
}

// Tarno: 40 walls at a temperature, 30 with a heat flux, 20 with a Robin
// condition, 10 symmetries per block; a log of every block.
void BuildTarno(CTarnoSimulation &simulation)
{
    QStringList columns;
    QVector<IVector3D> scopes;
    for (int b = 0; b < kBlocks; ++b) {
        const qint64 id = simulation.CreateItem(CUnsBlock::kItemType, -1, false, -1, -1, 0);
        auto *block = dynamic_cast<CTarnoUnsBlock *>(simulation.FindItem(id, -1));
        block->SetName(QStringLiteral("block%1").arg(b), 0);
        block->SetGridFile(QStringLiteral("/data/case/grids/block%1.vrt").arg(b));
        for (int n = 0; n < kBCsPerBlock; ++n) {
            const qint64 bc =
                block->AddBoundaryCondition(QStringLiteral("bc%1_%2").arg(b).arg(n), n < 90 ? 0 : 2, false);
            if (n < 40) {
                SetParameter(*block, bc, "Temperature", 300.0);
            } else if (n < 70) {
                SetParameter(*block, bc, "Qs", 15000.0);
                SetParameter(*block, bc, "TInf", 288.15);
            } else if (n < 90) {
                SetParameter(*block, bc, "Robin_A", 0.25);
                SetParameter(*block, bc, "Robin_G", 1.5);
            }
        }
        columns.append(QStringLiteral("T.max"));
        scopes.append(IVector3D::Set(0, id, 999999));
    }
    CTarnoSolver &solver = simulation.GetTarnoSolver();
    const qint64 log = AddLogEntry(solver);
    solver.SetString(QStringLiteral("Log.%1.Name").arg(GetLogId(solver, log)), QStringLiteral("blocks"), QString());
    SetLogParameterList(solver, log, columns);
    SetLogScopeInfoList(solver, log, scopes);
}

// Times the export against the one-call write of its bytes.
void TimeBesideOneWrite(benchmark::State &state, CKelvoSimulation &simulation, const CBenchDataDir &data)
{
    CRecordedAnswers answers;
    const QString path = data.filePath(QStringLiteral("input"));
    const QString floor = data.filePath(QStringLiteral("floor"));
    QByteArray serial;
    {
        QTextStream out(&serial, QIODevice::WriteOnly);
        if (!simulation.WriteInputFile(out)) {
            state.SkipWithError("the text was refused");
            return;
        }
    }
    if (!TimeBesideOneWrite(
            state, [&] { return simulation.ExportInputFile(path, false); }, floor, serial))
        return;
    if (FileBytes(path) != serial || FileBytes(floor) != serial)
        state.SkipWithError("the files differ");
    else if (!answers.TakeBoxes().isEmpty())
        state.SkipWithError("a message was shown");
}

template <typename Simulation> void TimeModule(benchmark::State &state, const std::function<void(Simulation &)> &build)
{
    CurvedBlock::EnsureApplication();
    CKelvoSimulation::SetInputFileClock(&FixedClock);
    CTarnoSimulation::SetInputFileClock(&FixedClock);
    const CBenchDataDir data;
    auto *simulation = new Simulation();
    const qint64 id = CSimulationManager::Instance()->AddSimulation(simulation, 1);
    build(*simulation);
    TimeBesideOneWrite(state, *simulation, data);
    CSimulationManager::Instance()->DiscardSimulation(id);
}

void BM_KelvoInputFileBesideOneWrite(benchmark::State &state)
{
    TimeModule<CKelvoSimulation>(state, &BuildKelvo);
}
BENCHMARK(BM_KelvoInputFileBesideOneWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TarnoInputFileBesideOneWrite(benchmark::State &state)
{
    TimeModule<CTarnoSimulation>(state, &BuildTarno);
}
BENCHMARK(BM_TarnoInputFileBesideOneWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
