// PLOT3D files: type detection as a grid and as a solution, then the grid
// blocks and the solution variables the detected layout gives.
#include "CFuzzInputDir.h"
#include "FuzzEnvironment.h"

#include "data/grid/CGrid.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/SolutionFileDetection.h"
#include "io/gridio/CSolutionIO.h"
#include "support/data/GridBuilders.h"
#include "support/io/CBufferSolutionTarget.h"

#include <algorithm>
#include <vector>

namespace {

// Blocks and variables read at most, and the largest block read, so that
// one input stays quick; detection itself sees every block.
constexpr size_t kMaxBlocks = 3;
constexpr qint64 kMaxVariables = 6;
constexpr qint64 kMaxPoints = 1 << 20;

bool Readable(const IVector3D &dims)
{
    return dims.i > 0 && dims.j > 0 && dims.k > 0 && dims.i * dims.j * dims.k <= kMaxPoints;
}

void ReadGrid(const QString &path)
{
    if (DetectGridFileType(path, true, true) == 0)
        return;
    const std::vector<IVector3D> dims = ReadGridDimensions(path);
    GetGridDimensions(path, 0);
    for (size_t b = 0; b < dims.size() && b < kMaxBlocks; ++b) {
        if (!Readable(dims[b]))
            continue;
        for (bool doublePrecision : {false, true}) {
            std::unique_ptr<CGrid> grid = MakeFileStorage(doublePrecision, path, qint64(b), dims[b]);
            grid->Load();
        }
    }
}

void ReadSolution(const QString &path)
{
    if (DetectSolutionFileType(path) == 0)
        return;
    const std::vector<IVector3D> dims = ReadSolutionDimensions(path);
    ReadSolutionBlocks(path);
    const qint64 variables = std::min(GetSolutionVariableCount(path), kMaxVariables);
    for (size_t b = 0; b < dims.size() && b < kMaxBlocks; ++b) {
        double header[4];
        ReadQFileHeader(path, qint64(b), header);
        if (!Readable(dims[b]))
            continue;
        for (qint64 v = 0; v < variables; ++v) {
            for (qint32 precision : {0, 1}) {
                CBufferSolutionTarget target(precision, dims[b]);
                CSolutionIO reader;
                reader.LoadPlot3DSolution(path, qint64(b), v, target);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CFuzzInputDir dir;
    const QByteArray bytes = FuzzBytes(data, size);
    ReadGrid(dir.Write(QStringLiteral("input.x"), bytes));
    ReadSolution(dir.Write(QStringLiteral("input.q"), bytes));
    return 0;
}
