#include "data/grid/CGridDoublePrecision.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/detection/SolutionFileDetection.h"
#include "io/detection/SolutionTypeCodes.h"
#include "io/gridio/CSolutionIO.h"
#include "support/io/CBufferSolutionTarget.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/io/Plot3DTestOptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A two-block data set as a solver writes it: a grid file and a q file with
// record markers, read the way the data module does: storages created from
// the grid file's block list load their nodes on first access, and each q
// variable of each block is read on its own.
TEST(Plot3DDataSetTest, TwoBlockGridAndQFileLoadEndToEnd)
{
    CPlot3DTestDir files;
    const std::vector<IVector3D> dims{{4, 3, 2}, {3, 5, 2}};
    const CPlot3DWriter::SOptions gridOptions = Plot3DGridOptions(2);
    const QString gridPath =
        files.Write(QStringLiteral("wing.x"), gridOptions, CPlot3DWriter::MakeBlocks(dims, gridOptions));
    const CPlot3DWriter::SOptions qOptions = Plot3DSolutionOptions(49);
    const QString qPath = files.Write(QStringLiteral("wing.q"), qOptions, CPlot3DWriter::MakeBlocks(dims, qOptions));

    ASSERT_EQ(DetectGridFileType(gridPath, true, false), 2u);
    ASSERT_EQ(ReadGridDimensions(gridPath), dims);
    ASSERT_TRUE(IsSolutionCodeSetA(DetectSolutionFileType(qPath)));
    ASSERT_EQ(ReadSolutionDimensions(qPath), dims);
    ASSERT_EQ(GetSolutionVariableCount(qPath), 5);

    for (qint64 b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        const IVector3D block = dims[static_cast<size_t>(b)];
        auto grid = std::make_unique<CGridDoublePrecision>();
        grid->Init(gridPath, b, block, IVector3D{1, 1, 1}, true);
        const qint64 last = block.i * block.j * block.k - 1;
        EXPECT_EQ(grid->GetNodeAt(block.i, block.j, block.k),
                  DVector3D({CPlot3DWriter::Value(b, 0, last), CPlot3DWriter::Value(b, 1, last),
                             CPlot3DWriter::Value(b, 2, last)}));
        EXPECT_EQ(grid->GetLoadedBytes(), (last + 1) * 24);

        double header[4] = {};
        ASSERT_TRUE(ReadQFileHeader(qPath, b, header));
        EXPECT_EQ(header[0], CPlot3DWriter::QHeader(b)[0]);
        for (qint64 s = 0; s < 5; ++s) {
            CBufferSolutionTarget values(1, block);
            CSolutionIO reader;
            ASSERT_EQ(reader.LoadPlot3DSolution(qPath, b, s, values), 0);
            EXPECT_EQ(values.Value(0), CPlot3DWriter::Value(b, s, 0));
            EXPECT_EQ(values.Value(last), CPlot3DWriter::Value(b, s, last));
        }
    }
}

} // namespace
