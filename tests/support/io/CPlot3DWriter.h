#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

// One block of a PLOT3D file to write: arrays of ni * nj * nk values each
// (grid files: x, y and for 3-D z; q files: the four or five flow
// variables; function files: any number).
struct SPlot3DTestBlock
{
    IVector3D dims{1, 1, 1};
    std::vector<std::vector<double>> arrays;
    std::vector<qint32> iblank;
    std::array<double, 4> qHeader{{0.0, 0.0, 0.0, 0.0}};
};

// Writes PLOT3D grid, q and function files in every layout users bring:
// either byte order, 4- or 8-byte integers, single or double precision,
// no record markers or markers of 4 or 8 bytes, single or multi grid, 2-D
// or 3-D, with or without iblank, or as text.
class CPlot3DWriter
{
public:
    enum Kind_e
    {
        KindGrid,
        KindQ,
        KindFunction,
    };

    struct SOptions
    {
        Kind_e kind = KindGrid;
        bool threeD = true;
        bool doublePrecision = true;
        bool multiGrid = true;
        bool iblank = false;
        int markerSize = 0;
        int intSize = 4;
        bool swapBytes = false;
        bool formatted = false;
    };

    static QByteArray Write(const SOptions &options, const std::vector<SPlot3DTestBlock> &blocks);
    static bool WriteFile(const QString &path, const QByteArray &bytes);
    static bool WriteFile(const QString &path, const SOptions &options, const std::vector<SPlot3DTestBlock> &blocks);

    // Blocks of the given dimensions whose values are Value(block, array,
    // point); arrays per block as the kind needs (function files: the
    // given count). iblank is filled with IblankValue.
    static std::vector<SPlot3DTestBlock> MakeBlocks(const std::vector<IVector3D> &dims, const SOptions &options,
                                                    int functionArrays = 2);
    static double Value(qint64 block, qint64 array, qint64 point);
    // A grid block of unit cells: node (i, j, k) at (i + xShift, j, k).
    static SPlot3DTestBlock Lattice(const IVector3D &dims, double xShift);
    // A q block whose density at node (i, j, k), counted from 1, is the
    // function's and whose four other variables are 1.
    static SPlot3DTestBlock DensityBlock(const IVector3D &dims,
                                         const std::function<double(qint64, qint64, qint64)> &density);
    // A grid block of nodes spaced evenly from the low corner to the high one.
    static SPlot3DTestBlock Box(const IVector3D &dims, const DVector3D &low, const DVector3D &high);
    static qint32 IblankValue(qint64 block, qint64 point);
    static std::array<double, 4> QHeader(qint64 block);
    // Arrays per point the kind holds for the options.
    static int ArrayCount(const SOptions &options, int functionArrays);
};
