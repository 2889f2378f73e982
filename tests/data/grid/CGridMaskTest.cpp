/*
 * Checks a grid mask, which stands for a block of a file and answers with empty values until
 * CreateStorage makes a real grid for it. The type of that grid follows from what the file holds
 * together with the structured flag given to Init; a combination that doesn't fit leaves the mask
 * without one. Once there is storage, nodes, cells and boundary lists are answered from it, while
 * the mask keeps its own dims and grid kind. The fixture writes small files into a directory it
 * owns, and the tests go through Init, SetId, CreateStorage and then the queries.
 */
#include "data/grid/CGridCGNS.h"
#include "data/grid/CGridDoublePrecision.h"
#include "data/grid/CGridMask.h"
#include "data/grid/CGridSinglePrecision.h"
#include "data/grid/CGridStarCDASCII.h"
#include "support/io/CCgnsTestFile.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

// The helpers are public because the lambdas in the storage table call them through a GridMaskTest
// reference; from a test's derived class, protected members could not be reached that way.
class GridMaskTest : public ::testing::Test
{
public:
    QString Plot3D(const QString &name, bool doublePrecision)
    {
        CPlot3DWriter::SOptions options;
        options.doublePrecision = doublePrecision;
        // The same options go to the block maker and to the writer, so the coordinates and the
        // file agree on the precision.
        return m_dir.Write(name, options, CPlot3DWriter::MakeBlocks({IVector3D{2, 2, 2}}, options));
    }
    QString StructuredCgns(const QString &name)
    {
        const QString path = m_dir.Path(name);
        // The path is returned even if writing fails; the failed expectation then marks the test.
        EXPECT_TRUE(CCgnsTestFile::Write(path, {{CCgnsTestFile::Structured}}));
        return path;
    }
    QString UnstructuredCgns(const QString &name,
                             const CUnstructuredCgnsWriter::SZone &zone = CUnstructuredCgnsWriter::Hexahedron())
    {
        const QString path = m_dir.Path(name);
        EXPECT_TRUE(CUnstructuredCgnsWriter::Write(path, zone));
        return path;
    }
    // Ten 64-character vertex records.
    QString StarCd(const QString &name)
    {
        QByteArray bytes;
        // A record is 15 characters of vertex number, three coordinates of 16 and the line end: 15
        // + 48 + 1 = 64. All ten vertices lie at the origin, as the tests that use the file look
        // at counts and types.
        for (int n = 1; n <= 10; ++n)
            bytes += QByteArray::number(n).leftJustified(15, ' ') +
                     QByteArray("0.0").rightJustified(16, ' ').repeated(3) + "\n";
        return m_dir.WriteBytes(name, bytes);
    }
    // With the boundary file beside it: faces of B, A, B, one node out of range.
    QString StarCdWithBoundaries(const QString &base)
    {
        // The file shares the base name of the vertex file, which is how the two are found
        // together. The second face repeats its last node, as a triangle does, and the third names
        // vertex 11 although there are only ten.
        m_dir.WriteBytes(base + QStringLiteral(".bnd"), "1 1 2 3 4 0 B\n"
                                                        "2 5 6 7 7 0 A\n"
                                                        "3 2 3 4 11 0 B\n");
        return StarCd(base + QStringLiteral(".vrt"));
    }
    QString Unrecognised(const QString &name) { return m_dir.WriteBytes(name, QByteArray("seven b")); }

    static std::unique_ptr<CGridMask> MaskOver(const QString &path, bool structured, qint64 id = 7)
    {
        auto mask = std::make_unique<CGridMask>();
        // Structured masks start at block index 0 and unstructured ones at 1. The dims are 2 x 2 x
        // 2 in both cases, whatever the file holds.
        mask->Init(path, structured ? 0 : 1, IVector3D{2, 2, 2}, IVector3D{1, 1, 1}, structured);
        mask->SetId(id);
        return mask;
    }

private:
    CPlot3DTestDir m_dir;
};

TEST_F(GridMaskTest, WithoutStorageItAnswersNothing)
{
    auto mask = MaskOver(Unrecognised(QStringLiteral("never.x")), true);
    EXPECT_FALSE(mask->HasStorage());
    EXPECT_EQ(mask->GetMemoryId(), -1);
    // The mask was given dims of 2 x 2 x 2, yet it counts no nodes and treats no index as inside
    // as long as nothing stores them.
    EXPECT_EQ(mask->GetNodeCount(), 0);
    EXPECT_EQ(mask->GetCellCount(), 0);
    // With no storage the mask returns itself, never null, so callers can use the result without a
    // check.
    EXPECT_EQ(mask->GetDataGrid(), mask.get());
    EXPECT_EQ(mask->GetRootGrid(), mask.get());
    EXPECT_FALSE(mask->IsPlanar());
    EXPECT_FALSE(mask->IsNodeValid(1, 1, 1));
    EXPECT_FALSE(mask->IsIndexInside(1, 1, 1));
    EXPECT_FALSE(mask->AllocateNodes(8));
    EXPECT_EQ(mask->GetNode(0), DVector3D{});
    // The calls that fill a vector leave it untouched when there is no node, unlike GetNode, which
    // returns a zero vector. The nonzero start value makes the difference visible.
    DVector3D out{4, 5, 6};
    mask->GetNodeInto2(0, out);
    mask->GetNodeAtInto(1, 1, 1, out);
    EXPECT_EQ(out, (DVector3D{4, 5, 6}));
    EXPECT_EQ(mask->GetCoordinateArray(0), nullptr);
    EXPECT_EQ(mask->GetFloatCoordinates(0), nullptr);
    EXPECT_TRUE(mask->GetPartList().empty());
    EXPECT_TRUE(mask->GetBoundaryNames(1).isEmpty());
}

// One row of the storage table: how to write the file, how the mask is initialised, and what mask
// and storage report afterwards.
struct SStorageCase
{
    const char *name;
    std::function<QString(GridMaskTest &)> file;
    bool structured;
    // Null when no storage is made.
    const std::type_info *storage;
    // Mask and storage can differ here: for the unstructured types the mask reports 0 while its
    // storage reports 1.
    qint32 maskPrecision;
    qint32 dataPrecision;
    qint32 dataKind;
};

TEST_F(GridMaskTest, StorageFollowsTheFileType)
{
    const SStorageCase cases[] = {
        {"double PLOT3D", [](GridMaskTest &t) { return t.Plot3D(QStringLiteral("double.x"), true); }, true,
         &typeid(CGridDoublePrecision), 1, 1, 0},
        {"single PLOT3D", [](GridMaskTest &t) { return t.Plot3D(QStringLiteral("single.x"), false); }, true,
         &typeid(CGridSinglePrecision), 0, 0, 0},
        {"structured CGNS", [](GridMaskTest &t) { return t.StructuredCgns(QStringLiteral("blocks.cgns")); }, true,
         &typeid(CGridDoublePrecision), 1, 1, 0},
        // Refused rather than read as a block of zeros.
        {"unrecognised, structured", [](GridMaskTest &t) { return t.Unrecognised(QStringLiteral("odd.x")); }, true,
         nullptr, 0, 0, 0},
        {"unstructured CGNS, structured", [](GridMaskTest &t) { return t.UnstructuredCgns(QStringLiteral("u.cgns")); },
         true, nullptr, 0, 0, 0},
        {"unstructured CGNS", [](GridMaskTest &t) { return t.UnstructuredCgns(QStringLiteral("zone.cgns")); }, false,
         &typeid(CGridCGNS), 0, 1, 2},
        {"STAR-CD", [](GridMaskTest &t) { return t.StarCd(QStringLiteral("mesh.vrt")); }, false,
         &typeid(CGridStarCDASCII), 0, 1, 2},
        {"PLOT3D, unstructured", [](GridMaskTest &t) { return t.Plot3D(QStringLiteral("blocks.x"), true); }, false,
         nullptr, 0, 0, 0},
        {"unrecognised, unstructured", [](GridMaskTest &t) { return t.Unrecognised(QStringLiteral("odd.bin")); },
         false, nullptr, 0, 0, 0},
    };
    for (const SStorageCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto mask = MaskOver(c.file(*this), c.structured);
        mask->CreateStorage();
        // HasStorage turns true even when the file is refused and no grid is made. To learn
        // whether there is a separate grid, compare GetDataGrid with the mask, as the next lines
        // do.
        EXPECT_TRUE(mask->HasStorage());
        EXPECT_EQ(mask->GetPrecision(), c.maskPrecision);
        EXPECT_EQ(mask->GetGridKind(), 0);
        IGrid *data = mask->GetDataGrid();
        if (!c.storage) {
            EXPECT_EQ(data, mask.get());
            EXPECT_EQ(mask->GetMemoryId(), -1);
            EXPECT_TRUE(mask->GetPartList().empty());
            // The remaining checks compare against the expected type and need a row that names
            // one.
            continue;
        }
        ASSERT_NE(data, mask.get());
        // Applied to the object rather than the pointer, typeid gives the dynamic type, and it
        // must be exactly the named class; a class derived from it would fail.
        EXPECT_EQ(typeid(*data), *c.storage);
        EXPECT_EQ(data->GetPrecision(), c.dataPrecision);
        EXPECT_EQ(data->GetGridKind(), c.dataKind);
        EXPECT_EQ(mask->GetRootGrid(), data);
    }
}

TEST_F(GridMaskTest, StorageIsMadeOnceWithTheMasksPlace)
{
    const QString path = UnstructuredCgns(QStringLiteral("zone.cgns"));
    auto mask = MaskOver(path, false, 41);
    mask->CreateStorage();
    IGrid *storage = mask->GetDataGrid();
    // A second call must keep the first grid, since pointers handed out earlier would otherwise no
    // longer be the mask's storage.
    mask->CreateStorage();
    EXPECT_EQ(mask->GetDataGrid(), storage);

    // Id, file name, block index and origin are passed on from the mask, so the storage can find
    // its place in the file without it. The id 41 differs from the helper's default of 7, so a
    // fixed value would show.
    EXPECT_EQ(storage->GetId(), 41);
    EXPECT_EQ(storage->GetFileName(), path);
    EXPECT_EQ(storage->GetBlockIndex(), 1);
    EXPECT_EQ(storage->GetOrigin(), (IVector3D{1, 1, 1}));
    // The mask has no memory id of its own: it forwards the storage's, which is reached here from
    // the IGrid pointer through CMemoryItem. Before there is storage it is -1.
    EXPECT_EQ(mask->GetMemoryId(), dynamic_cast<CMemoryItem *>(storage)->GetMemoryId());
    EXPECT_NE(mask->GetMemoryId(), -1);
    EXPECT_EQ(mask->GetPartList(), std::vector<IGrid *>{storage});
}

TEST_F(GridMaskTest, UnstructuredCgnsMaskReadsNodesAndCells)
{
    const CUnstructuredCgnsWriter::SZone zone = CUnstructuredCgnsWriter::Hexahedron();
    auto mask = MaskOver(UnstructuredCgns(QStringLiteral("hexahedron.cgns"), zone), false);
    mask->CreateStorage();
    ASSERT_EQ(mask->GetNodeCount(), 8);
    EXPECT_EQ(mask->GetCellCount(), 1);
    // Node numbers are linear and zero-based, in the order of the zone's node list.
    for (qint64 n = 0; n < 8; ++n)
        EXPECT_EQ(mask->GetNode(n), zone.nodes[static_cast<size_t>(n)]);
    // The mask keeps its own dims; the storage has the zone's.
    EXPECT_EQ(mask->GetNodeDims(), (IVector3D{2, 2, 2}));
    EXPECT_EQ(mask->GetDataGrid()->GetNodeDims(), (IVector3D{8, 1, 1}));
    auto *cells = dynamic_cast<CUnstructuredGrid *>(mask->GetDataGrid());
    ASSERT_NE(cells, nullptr);
    std::vector<qint64> nodes;
    // Returns the number of nodes and fills the vector with zero-based node numbers, which can be
    // passed to GetNode directly.
    EXPECT_EQ(cells->GetElementNodes(0, nodes), 8);
    EXPECT_EQ(nodes, (std::vector<qint64>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(cells->GetElementType(0), 7);
    EXPECT_EQ(mask->GetCoordinateArray(2)[7], 1.0);
}

TEST_F(GridMaskTest, BoundaryListsAreTheStorages)
{
    auto mask = MaskOver(UnstructuredCgns(QStringLiteral("mixed.cgns"), CUnstructuredCgnsWriter::MixedSections()),
                         false);
    mask->CreateStorage();
    EXPECT_TRUE(mask->GetBoundaryNames(0).isEmpty());
    EXPECT_EQ(mask->GetBoundaryNames(1).size(), 3);
    // Compares addresses, not contents: the mask hands out the storage's own list by reference
    // instead of a copy.
    EXPECT_EQ(&mask->GetBoundaryFaces(0), &mask->GetDataGrid()->GetBoundaryFaces(0));
}

TEST_F(GridMaskTest, StarCdMaskKeepsBoundaryNamesInFileOrder)
{
    auto mask = MaskOver(StarCdWithBoundaries(QStringLiteral("mesh")), false);
    mask->CreateStorage();
    ASSERT_EQ(mask->GetNodeCount(), 10);
    EXPECT_EQ(mask->GetCellCount(), 0);
    // Names appear once each, in the order in which the file first uses them, not sorted: B comes
    // before A.
    EXPECT_EQ(mask->GetBoundaryNames(1), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    // Faces are grouped by name and vertex numbers become zero-based, so 1 2 3 4 turns into 0 1 2
    // 3. In the third record vertex 11 would become 10, beyond the last node 9, and is dropped,
    // leaving 1 2 3. The repeated node of A's face is kept.
    const std::vector<GridBoundaryFaces> expected = {{{0, 1, 2, 3}, {1, 2, 3}}, {{4, 5, 6, 6}}};
    EXPECT_EQ(mask->GetBoundaryFaces(1), expected);
}

// Lets the handler below report the grid it was given, as its lambda captures nothing.
IGrid *g_disposed = nullptr;

TEST_F(GridMaskTest, DisposeHandsTheStorageBack)
{
    // The handler is static and so shared by all grids; the previous one is kept and put back at
    // the end, or later tests would dispose into this recorder.
    const CGrid::DisposeHandler previous = CGrid::SetDisposeHandler([](IGrid *grid) { g_disposed = grid; });
    auto mask = MaskOver(Plot3D(QStringLiteral("block.x"), true), true);
    mask->Dispose();
    // Without storage there is nothing to hand over, so the handler isn't called, and the mask can
    // still create its storage afterwards.
    EXPECT_EQ(g_disposed, nullptr);
    mask->CreateStorage();
    mask->Dispose();
    // The handler receives the storage, not the mask. It only records the pointer here, so the
    // grid can still be compared after Dispose.
    EXPECT_EQ(g_disposed, mask->GetDataGrid());
    CGrid::SetDisposeHandler(previous);
    g_disposed = nullptr;
}

} // namespace
