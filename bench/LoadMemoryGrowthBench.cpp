// What the loads of a file's items add to a process like the application's,
// resident, address space (which an address-space limit, ulimit -v,
// bounds) and handed out by the heap, settled and at their peak, beside
// the estimate the load asks its memory budget for before it allocates.
// Each run is a child made for it (bench/GestureChildProcess.h), whose
// input was written by another child; it calls the program's own load of
// the file and keeps what it gives:
// - BM_TextLines/N: CTextLines::ReadFile of N lines of 40 characters, per
//   line.
// - BM_DashedTable/N and BM_LogItem/N: ReadDashedTableFile of a Kelvo
//   solver log of N rows of five columns (its titles framed by dash lines),
//   and CLogItem::ReadLogFile of a Frisa one, per row.
// - BM_StarCdVertices/N: LoadStarCdAsciiGrid of a vertex file of N records
//   numbered 1, 2, 3 ..., per vertex; BM_StarCdNumbers/N and
//   BM_StarCdShuffledNumbers/N: CStarCdAsciiReader::CheckRecords of one
//   numbered 2, 4, 6 ... or in shuffled order, which keeps the numbers, per
//   record.
// - BM_ChunkUndo<filters>/N: CHdf5ChunkCheck::Read of an HDF5 data set of N
//   doubles in one chunk stored through the filters (none, deflate,
//   shuffle and deflate, deflate twice, fletcher32, shuffle), into an array
//   held before, per byte of the chunk.
// - BM_Plot3dBlock/N and BM_Plot3dSingleBlock/N: a PLOT3D data set of one
//   block of N vertices and its q file (double precision, or single)
//   opened as the data-set dialog opens it, then its grid and five q
//   variables fetched as the views draw and colour it, per vertex.
// - BM_CgnsStructured/N and BM_CgnsStructuredSingle/N: "Analyze" of a
//   folder holding a structured CGNS zone of N vertices (coordinates of
//   RealDouble, or RealSingle) with a vertex field, then its grid and field
//   fetched, per vertex.
// - BM_CgnsUnstructuredField/N: the same of an unstructured zone of N
//   vertices along a line, with one tetrahedron, per vertex.
// - BM_CgnsHistory/N: ReadCgnsConvergenceHistories of a base whose
//   GlobalConvergenceHistory holds one array of N doubles, per value.
// - BM_CgnsMixedRoles/N: ReadSectionRoles of a MIXED section of N
//   tetrahedra, per entry of its element data.
// Each size's growth less the size's below, over the items added, gives
// the per-item figure that fixed costs leave out. MORVA_BENCH_SIZES sets
// the counts (default 1000, 10000, 100000, 1000000; the chunks of 2^18,
// 2^21 and 2^24 values); with MORVA_BENCH_DATA the inputs are kept there.
// Run by hand: build with -DMORVA_BENCH=ON, then
// build-bench/bench/bench_LoadMemoryGrowthBench.
#include "data/grid/CGridStarCDASCII.h"
#include "data/grid/CGridDoublePrecision.h"
#include "data/memory/CMemoryBudget.h"
#include "data/solution/CSolutionSinglePrecision.h"
#include "data/grid/TGridStorage.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/file/CHdf5ChunkCheck.h"
#include "io/cgns/history/SCgnsConvergenceHistory.h"
#include "io/cgns/zones/CgnsSectionRoles.h"
#include "io/solver_output/SDashedTable.h"
#include "io/starcd/CStarCdAsciiReader.h"
#include "io/text/CTextLines.h"
#include "modules/cgns/CCgnsModule.h"
#include "modules/frisa/model/log/CLogItem.h"
#include "support/io/CPlot3DWriter.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "ChildProcess.h"
#include "MemoryGrowth.h"
#include "Plot3dDataSetLoad.h"
#include "SimulationDataFetch.h"
#include "SolverLogFile.h"
#include "WindowBenchRuns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cgnslib.h>
#include <hdf5.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
CBenchDataDir &Data()
{
    static CBenchDataDir data;
    return data;
}

// The lines of the call made in a child after `prepare` (outside the
// measure), or an "error ..." line when either fails.
bool MeasureInChild(benchmark::State &state, const std::function<bool()> &prepare, const std::function<bool()> &call,
                    QStringList &lines)
{
    return LinesOfChild(
        state,
        [&] {
            EnsureBenchApplication();
            if (!prepare())
                return QStringList{QStringLiteral("error the load could not be prepared")};
            bool loaded = false;
            QStringList measured = MeasureCall(QStringLiteral("loaded"), [&] { loaded = call(); });
            if (!loaded)
                measured.append(QStringLiteral("error the load failed"));
            return measured;
        },
        lines);
}

// The growth per item of the load of the count, over the count below.
void ReportLoad(benchmark::State &state, const QString &name, const QStringList &lines, qint64 count,
                qint64 below, const QString &what, double estimate)
{
    Report(state, QStringLiteral("%1 %2").arg(name).arg(count), QStringLiteral("%1 %2").arg(name).arg(below), lines,
           QStringLiteral("loaded"), double(count), double(below), what, estimate);
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

qint64 LineCount(const QString &path)
{
    QFile file(path);
    qint64 lines = 0;
    for (bool open = file.open(QIODevice::ReadOnly); open && !file.atEnd(); file.readLine())
        ++lines;
    return lines;
}

// A block of about the vertices: n x n x m, at least 2 x 2 x 2.
IVector3D BlockDims(qint64 vertices)
{
    const qint64 side = std::max<qint64>(2, qint64(std::cbrt(double(vertices))));
    return {side, side, std::max<qint64>(2, vertices / (side * side))};
}

qint64 Count(const IVector3D &dims)
{
    return dims.i * dims.j * dims.k;
}

void BM_TextLines(benchmark::State &state)
{
    const qint64 count = state.range(0);
    const QString path = Written(Data().filePath(QStringLiteral("lines-%1.txt").arg(count)), [&](const QString &to) {
        return WriteBytes(to, QByteArray(39, 'x').append('\n').repeated(int(count)));
    });
    QStringList lines;
    if (path.isEmpty() || !MeasureInChild(
                              state, [] { return true; },
                              [&] { return (new CTextLines)->ReadFile(path); }, lines))
        return;
    // The file's bytes and the end of each line.
    ReportLoad(state, QStringLiteral("text lines"), lines, count, count / 10, QStringLiteral("line"),
               40.0 + double(CTextLines::kBytesPerSizedReadLine));
}

// A solver log's table of the rows, read by the load given; per row
// against the text's bytes and line ends and the table's values.
void RunTable(benchmark::State &state, bool framed, const std::function<bool(const QString &)> &load)
{
    const qint64 rows = state.range(0);
    const QString path = Written(
        Data().filePath(QStringLiteral("%1-%2.log").arg(framed ? "dashed" : "frisa").arg(rows)),
        [&](const QString &to) {
            WriteSolverLogFile(to, int(rows), framed);
            return QFileInfo::exists(to);
        });
    QStringList lines;
    if (path.isEmpty() || !MeasureInChild(state, [] { return true; }, [&] { return load(path); }, lines))
        return;
    const double bytes = double(QFileInfo(path).size());
    const double ends = double(LineCount(path));
    std::printf("%s: %.0f bytes, %.0f lines\n", path.toLocal8Bit().constData(), bytes, ends);
    const double text = (bytes + double(CTextLines::kBytesPerSizedReadLine) * ends) / double(rows);
    ReportLoad(state, framed ? QStringLiteral("dashed table rows") : QStringLiteral("Frisa log rows"), lines, rows,
               rows / 10, QStringLiteral("row"), text + 5 * double(sizeof(double)));
}

void BM_DashedTable(benchmark::State &state)
{
    RunTable(state, true, [](const QString &path) {
        QString reason;
        return (new SDashedTable(ReadDashedTableFile(path, &reason)))->valid;
    });
}

void BM_LogItem(benchmark::State &state)
{
    RunTable(state, false, [](const QString &path) {
        auto *log = new CLogItem;
        log->SetFileName(path);
        return log->ReadLogFile() && log->GetHistoryRowCount() > 0;
    });
}

QByteArray VertexRecord(qint64 number, double x, double y, double z)
{
    QByteArray record = QByteArray::number(number).rightJustified(9, ' ') + QByteArray(6, ' ');
    for (const double value : {x, y, z})
        record += QByteArray::number(value, 'E', 9).rightJustified(16, ' ');
    return record + "\n";
}

enum class ENumbering
{
    InOrder,
    Gaps,
    Shuffled,
};

// A vertex file of the records, numbered 1, 2, 3 ..., 2, 4, 6 ... or in
// shuffled order; empty when it could not be written.
QString StarCdFile(qint64 count, ENumbering numbering)
{
    static const char *const kNames[] = {"in-order", "gaps", "shuffled"};
    return Written(
        Data().filePath(QStringLiteral("starcd-%1-%2.vrt").arg(count).arg(kNames[int(numbering)])),
        [&](const QString &to) {
            QFile file(to);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            for (qint64 n = 0; n < count; ++n) {
                // 48271 shares no factor with a power of ten: each number once.
                const qint64 number = numbering == ENumbering::Shuffled ? (n * 48271) % count + 1
                                      : numbering == ENumbering::Gaps   ? 2 * (n + 1)
                                                                        : n + 1;
                file.write(VertexRecord(number, 0.001 * double(n), 1.0, -2.0));
            }
            return true;
        });
}

// The load of a file numbered in order, as the grid's load makes it; per
// vertex.
void BM_StarCdVertices(benchmark::State &state)
{
    const qint64 count = state.range(0);
    const QString path = StarCdFile(count, ENumbering::InOrder);
    QStringList lines;
    CGridStarCDASCII *grid = nullptr;
    if (path.isEmpty() || !MeasureInChild(
                              state,
                              [&] {
                                  grid = new CGridStarCDASCII;
                                  grid->Init(path, 0, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
                                  return true;
                              },
                              [&] { return LoadStarCdAsciiGrid(*grid) == LoadStateLoaded; }, lines))
        return;
    ReportLoad(state, QStringLiteral("STAR-CD vertices"), lines, count, count / 10, QStringLiteral("vertex"),
               double(CGridStarCDASCII::kBytesPerNode));
}

// The check of the records of a file numbered with gaps or shuffled, which
// keeps their numbers; per record.
void RunStarCdNumbers(benchmark::State &state, ENumbering numbering)
{
    const qint64 count = state.range(0);
    const QString path = StarCdFile(count, numbering);
    QStringList lines;
    auto *reader = new CStarCdAsciiReader;
    if (path.isEmpty() || !MeasureInChild(
                              state, [&] { return reader->Open(path); }, [&] { return reader->CheckRecords(); },
                              lines))
        return;
    const bool shuffled = numbering == ENumbering::Shuffled;
    ReportLoad(state, shuffled ? QStringLiteral("STAR-CD shuffled numbers") : QStringLiteral("STAR-CD numbers"),
               lines, count, count / 10, QStringLiteral("record"),
               double(CStarCdAsciiReader::kBytesPerNumber +
                      (shuffled ? CStarCdAsciiReader::kBytesPerSortedNumber : 0)));
}

enum EChunkFilters
{
    kRaw = 0,
    kDeflate = 1,
    kShuffleDeflate = 2,
    kDeflateTwice = 3,
    kFletcher = 4,
    kShuffle = 5,
};

// An HDF5 file of one data set "values" of the doubles (seven distinct
// ones, which deflate well) in one chunk through the filters.
bool WriteChunk(const QString &path, qint64 count, int filters)
{
    const hid_t file = H5Fcreate(QFile::encodeName(path).constData(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
    const hsize_t dims[1] = {hsize_t(count)};
    const hid_t space = H5Screate_simple(1, dims, nullptr);
    const hid_t creation = H5Pcreate(H5P_DATASET_CREATE);
    H5Pset_chunk(creation, 1, dims);
    if (filters == kShuffleDeflate || filters == kShuffle)
        H5Pset_shuffle(creation);
    if (filters == kDeflate || filters == kShuffleDeflate || filters == kDeflateTwice)
        H5Pset_deflate(creation, 6);
    if (filters == kDeflateTwice)
        H5Pset_deflate(creation, 6);
    if (filters == kFletcher)
        H5Pset_fletcher32(creation);
    std::vector<double> values(static_cast<size_t>(count));
    for (size_t n = 0; n < values.size(); ++n)
        values[n] = double(n % 7);
    const hid_t set = H5Dcreate2(file, "values", H5T_IEEE_F64LE, space, H5P_DEFAULT, creation, H5P_DEFAULT);
    const bool ok = set >= 0 && H5Dwrite(set, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) >= 0;
    H5Dclose(set);
    H5Pclose(creation);
    H5Sclose(space);
    return H5Fclose(file) >= 0 && ok;
}

void RunChunk(benchmark::State &state, int filters)
{
    const qint64 count = state.range(0);
    const QString path = Written(Data().filePath(QStringLiteral("chunk-%1-%2.h5").arg(count).arg(filters)),
                                 [&](const QString &to) { return WriteChunk(to, count, filters); });
    QStringList lines;
    hid_t set = -1;
    CHdf5ChunkCheck::SBox box;
    if (path.isEmpty() || !MeasureInChild(
                              state,
                              [&] {
                                  const hid_t file =
                                      H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDONLY, H5P_DEFAULT);
                                  set = file >= 0 ? H5Dopen2(file, "values", H5P_DEFAULT) : -1;
                                  // The values' array, held and touched before.
                                  auto *values = new double[size_t(count)];
                                  std::memset(values, 1, size_t(count) * sizeof(double));
                                  box.rank = 1;
                                  box.count[0] = hsize_t(count);
                                  box.memory = H5T_NATIVE_DOUBLE;
                                  box.values = values;
                                  return set >= 0;
                              },
                              [&] { return CHdf5ChunkCheck::Read(set, box, false).isEmpty(); }, lines))
        return;
    const bool shuffled = filters == kShuffleDeflate || filters == kShuffle;
    const int deflates = filters == kDeflateTwice ? 2 : filters == kDeflate || filters == kShuffleDeflate ? 1 : 0;
    ReportLoad(state, QStringLiteral("chunk of filters %1").arg(filters), lines, count * 8, count * 8 / 8,
               QStringLiteral("chunk byte"),
               double(CHdf5ChunkCheck::UndoBytesPerChunkByte(filters != kRaw, shuffled, deflates, true)));
}

// A PLOT3D grid of one block of about the vertices (a block of n x n x m)
// and its q file, opened as the data-set dialog opens it: its grid
// fetched, or the grid fetched first and then its five q variables; per
// vertex.
void RunPlot3d(benchmark::State &state, bool doublePrecision, bool values)
{
    const qint64 asked = state.range(0);
    const IVector3D dims = BlockDims(asked);
    const qint64 count = Count(dims);
    const QString stem = Data().filePath(QStringLiteral("plot3d-%1-%2").arg(asked).arg(doublePrecision ? 8 : 4));
    const QString grid = Written(stem + QStringLiteral(".x"), [&](const QString &to) {
        CPlot3DWriter::SOptions options;
        options.doublePrecision = doublePrecision;
        options.multiGrid = false;
        return CPlot3DWriter::WriteFile(to, options, {CPlot3DWriter::Lattice(dims, 0.0)});
    });
    const QString q = Written(stem + QStringLiteral(".q"), [&](const QString &to) {
        CPlot3DWriter::SOptions options;
        options.kind = CPlot3DWriter::KindQ;
        options.doublePrecision = doublePrecision;
        options.multiGrid = false;
        return CPlot3DWriter::WriteFile(to, options, CPlot3DWriter::MakeBlocks({dims}, options));
    });
    const QStringList names{"R", "RU", "RV", "RW", "RE"};
    qint64 simulation = -1;
    const auto open = [&] {
        simulation = OpenPlot3dDataSet(1, grid, q, {0})->GetSimulationId();
        return FetchSimulationData(simulation, {});
    };
    QStringList lines;
    if (grid.isEmpty() || q.isEmpty() ||
        !MeasureInChild(
            state, [&] { return !values || open(); },
            [&] { return values ? FetchSimulationData(simulation, names) : open(); }, lines))
        return;
    const double width = doublePrecision ? double(sizeof(double)) : double(sizeof(float));
    ReportLoad(state, QStringLiteral("PLOT3D %1-byte %2").arg(width).arg(values ? "q values" : "vertices"), lines,
               count, Count(BlockDims(asked / 10)), QStringLiteral("vertex"), (values ? 5 : 3) * width);
}

// A CGNS zone of the vertices with a vertex field "Pressure": structured
// (n x n x m), its coordinates of the type, or unstructured along a line
// with one tetrahedron.
bool WriteCgnsZone(const QString &path, qint64 vertices, bool structured, CGNS_ENUMT(DataType_t) type)
{
    const IVector3D dims = BlockDims(vertices);
    const qint64 side = dims.i;
    const qint64 layers = dims.k;
    const qint64 written = structured ? Count(dims) : vertices;
    int file = -1;
    int zone = 0;
    cgsize_t structuredSize[9] = {cgsize_t(side), cgsize_t(side), cgsize_t(layers), cgsize_t(side - 1),
                                  cgsize_t(side - 1), cgsize_t(layers - 1), 0, 0, 0};
    cgsize_t unstructuredSize[3] = {cgsize_t(vertices), 1, 0};
    int base = 0;
    bool ok = cg_open(QFile::encodeName(path).constData(), CG_MODE_WRITE, &file) == CG_OK &&
              cg_base_write(file, "Base", 3, 3, &base) == CG_OK &&
              cg_zone_write(file, base, "Zone", structured ? structuredSize : unstructuredSize,
                            structured ? CGNS_ENUMV(Structured) : CGNS_ENUMV(Unstructured), &zone) == CG_OK;
    std::vector<double> values(static_cast<size_t>(written));
    std::vector<float> narrow(static_cast<size_t>(written));
    const char *axes[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    for (int a = 0; ok && a < 3; ++a) {
        for (size_t v = 0; v < values.size(); ++v) {
            const qint64 at[3] = {qint64(v) % side, qint64(v) / side % side, qint64(v) / (side * side)};
            values[v] = structured ? double(at[a]) : a == 0 ? 0.001 * double(v) : double(v % 7) * a;
            narrow[v] = float(values[v]);
        }
        int index = 0;
        ok = cg_coord_write(file, base, zone, type, axes[a],
                            type == CGNS_ENUMV(RealSingle) ? static_cast<void *>(narrow.data())
                                                           : static_cast<void *>(values.data()),
                            &index) == CG_OK;
    }
    const cgsize_t tetrahedron[4] = {1, 2, 3, 4};
    int section = 0;
    int solution = 0;
    int field = 0;
    for (size_t v = 0; v < values.size(); ++v)
        values[v] = 1.0 + 0.25 * double(v);
    ok = ok &&
         (structured || cg_section_write(file, base, zone, "Cells", CGNS_ENUMV(TETRA_4), 1, 1, 0, tetrahedron,
                                         &section) == CG_OK) &&
         cg_sol_write(file, base, zone, "FlowSolution", CGNS_ENUMV(Vertex), &solution) == CG_OK &&
         cg_field_write(file, base, zone, solution, CGNS_ENUMV(RealDouble), "Pressure", values.data(), &field) ==
             CG_OK;
    return cg_close(file) == CG_OK && ok;
}

// "Analyze" of the folder of the zone, its grid fetched, or the grid
// fetched first and then its field; per vertex.
void RunCgnsZone(benchmark::State &state, bool structured, CGNS_ENUMT(DataType_t) type, bool field)
{
    const qint64 asked = state.range(0);
    const QString name = QStringLiteral("%1 %2 vertices")
                             .arg(structured ? "structured" : "unstructured")
                             .arg(type == CGNS_ENUMV(RealSingle) ? "RealSingle" : "RealDouble");
    const QString folder = Data().filePath(QStringLiteral("cgns-%1").arg(name).replace(QLatin1Char(' '), '-') +
                                           QStringLiteral("-%1").arg(asked));
    const QString path = Written(folder + QStringLiteral("/zone.cgns"),
                                 [&](const QString &to) { return WriteCgnsZone(to, asked, structured, type); });
    const qint64 count = structured ? Count(BlockDims(asked)) : asked;
    const qint64 below = structured ? Count(BlockDims(asked / 10)) : asked / 10;
    qint64 simulation = -1;
    const auto analyze = [&] {
        static CRecordedAnswers answers;
        simulation = (new CCgnsModule)->AnalyzeResults(folder, 1);
        return simulation != -1 && FetchSimulationData(simulation, {});
    };
    QStringList lines;
    if (path.isEmpty() ||
        !MeasureInChild(
            state, [&] { return !field || analyze(); },
            [&] { return field ? FetchSimulationData(simulation, {"Pressure"}) : analyze(); }, lines))
        return;
    // A structured field is read whole into doubles, then mapped to the
    // storage's singles.
    const double fieldBytes =
        structured ? double(sizeof(double) + CSolutionSinglePrecision::kBytesPerValue) : double(sizeof(double));
    ReportLoad(state, name + (field ? QStringLiteral(", field") : QString()), lines, count, below,
               QStringLiteral("vertex"), field ? fieldBytes : double(CGridDoublePrecision::kBytesPerNode));
}

// A zone of tetrahedra on four vertices in one MIXED section; its element
// data, a type code and four node numbers an element, read for the roles
// of its elements.
void BM_CgnsMixedRoles(benchmark::State &state)
{
    const qint64 elements = state.range(0);
    const QString name = QStringLiteral("mixed-%1.cgns").arg(elements);
    const QString path = Written(Data().filePath(name), [&](const QString &to) {
        int file = -1;
        int base = 0;
        int zone = 0;
        int section = 0;
        int index = 0;
        cgsize_t size[3] = {4, cgsize_t(elements), 0};
        const double coordinates[4] = {0, 1, 0, 0};
        std::vector<cgsize_t> data;
        std::vector<cgsize_t> offsets{0};
        for (qint64 e = 0; e < elements; ++e) {
            data.insert(data.end(), {cgsize_t(CGNS_ENUMV(TETRA_4)), 1, 2, 3, 4});
            offsets.push_back(cgsize_t(data.size()));
        }
        bool ok = cg_open(QFile::encodeName(to).constData(), CG_MODE_WRITE, &file) == CG_OK &&
                  cg_base_write(file, "Base", 3, 3, &base) == CG_OK &&
                  cg_zone_write(file, base, "Zone", size, CGNS_ENUMV(Unstructured), &zone) == CG_OK;
        for (const char *axis : {"CoordinateX", "CoordinateY", "CoordinateZ"})
            ok = ok && cg_coord_write(file, base, zone, CGNS_ENUMV(RealDouble), axis, coordinates, &index) == CG_OK;
        ok = ok && cg_poly_section_write(file, base, zone, "Cells", CGNS_ENUMV(MIXED), 1, cgsize_t(elements), 0,
                                         data.data(), offsets.data(), &section) == CG_OK;
        return cg_close(file) == CG_OK && ok;
    });
    QStringList lines;
    auto *file = new CCgnsFile;
    if (path.isEmpty() || !MeasureInChild(
                              state, [&] { return file->Open(path); },
                              [&] {
                                  auto *roles = new SCgnsSectionRoles;
                                  return ReadSectionRoles(*file, 1, 1, 1, *roles, CMemoryBudget()) &&
                                         roles->cells == elements;
                              },
                              lines))
        return;
    ReportLoad(state, QStringLiteral("MIXED element entries"), lines, 5 * elements, 5 * elements / 10,
               QStringLiteral("entry"), double(sizeof(qint64)));
}

void BM_CgnsHistory(benchmark::State &state)
{
    const qint64 values = state.range(0);
    const QString name = QStringLiteral("history-%1.cgns").arg(values);
    const QString path = Written(Data().filePath(name), [&](const QString &to) {
        int file = -1;
        int base = 0;
        const std::vector<double> residual(static_cast<size_t>(values), 0.5);
        const cgsize_t size[1] = {cgsize_t(values)};
        bool ok = cg_open(QFile::encodeName(to).constData(), CG_MODE_WRITE, &file) == CG_OK &&
                  cg_base_write(file, "Base", 3, 3, &base) == CG_OK && cg_goto(file, base, "end") == CG_OK &&
                  cg_convergence_write(int(values), "") == CG_OK &&
                  cg_goto(file, base, "ConvergenceHistory_t", 1, "end") == CG_OK &&
                  cg_array_write("Residual", CGNS_ENUMV(RealDouble), 1, size, residual.data()) == CG_OK;
        return cg_close(file) == CG_OK && ok;
    });
    QStringList lines;
    auto *file = new CCgnsFile;
    if (path.isEmpty() || !MeasureInChild(
                              state, [&] { return file->Open(path); },
                              [&] {
                                  auto *histories = new QVector<SCgnsConvergenceHistory>(
                                      ReadCgnsConvergenceHistories(*file, path));
                                  return histories->size() == 1 && histories->at(0).rowCount == values;
                              },
                              lines))
        return;
    ReportLoad(state, QStringLiteral("history values"), lines, values, values / 10, QStringLiteral("value"),
               double(SCgnsConvergenceHistory::kBytesPerValue));
}

} // namespace

int main(int argc, char **argv)
{
    using State = benchmark::State;
    const QVector<qint64> sizes = BenchCounts("MORVA_BENCH_SIZES", {1000, 10000, 100000, 1000000});
    const std::pair<const char *, std::function<void(State &)>> loads[] = {
        {"BM_TextLines", &BM_TextLines},
        {"BM_DashedTable", &BM_DashedTable},
        {"BM_LogItem", &BM_LogItem},
        {"BM_StarCdVertices", &BM_StarCdVertices},
        {"BM_StarCdNumbers", [](State &state) { RunStarCdNumbers(state, ENumbering::Gaps); }},
        {"BM_StarCdShuffledNumbers", [](State &state) { RunStarCdNumbers(state, ENumbering::Shuffled); }},
        {"BM_Plot3dGrid", [](State &state) { RunPlot3d(state, true, false); }},
        {"BM_Plot3dSingleGrid", [](State &state) { RunPlot3d(state, false, false); }},
        {"BM_Plot3dQ", [](State &state) { RunPlot3d(state, true, true); }},
        {"BM_Plot3dSingleQ", [](State &state) { RunPlot3d(state, false, true); }},
        {"BM_CgnsStructuredGrid", [](State &state) { RunCgnsZone(state, true, CGNS_ENUMV(RealDouble), false); }},
        {"BM_CgnsStructuredSingleGrid",
         [](State &state) { RunCgnsZone(state, true, CGNS_ENUMV(RealSingle), false); }},
        {"BM_CgnsStructuredField", [](State &state) { RunCgnsZone(state, true, CGNS_ENUMV(RealDouble), true); }},
        {"BM_CgnsUnstructuredField",
         [](State &state) { RunCgnsZone(state, false, CGNS_ENUMV(RealDouble), true); }},
        {"BM_CgnsMixedRoles", &BM_CgnsMixedRoles},
        {"BM_CgnsHistory", &BM_CgnsHistory},
    };
    for (const qint64 count : sizes) {
        for (const auto &[name, run] : loads)
            RegisterOneRun(name, count, run);
    }
    const std::pair<const char *, int> chunks[] = {
        {"BM_ChunkUndoRaw", kRaw},
        {"BM_ChunkUndoDeflate", kDeflate},
        {"BM_ChunkUndoShuffleDeflate", kShuffleDeflate},
        {"BM_ChunkUndoDeflateTwice", kDeflateTwice},
        {"BM_ChunkUndoFletcher", kFletcher},
        {"BM_ChunkUndoShuffle", kShuffle},
    };
    for (const qint64 values : BenchCounts("MORVA_BENCH_CHUNKS", {1 << 18, 1 << 21, 1 << 24})) {
        for (const auto &[name, filters] : chunks)
            RegisterOneRun(name, values, [filters = filters](State &state) { RunChunk(state, filters); });
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
