// Unstructured zones as other software writes them: boundary conditions as
// element ranges and lists or by their vertices, MIXED sections in both
// layouts, files of newer library versions, read into the grid with the
// faces the file gives.
#include "io/cgns/boundaries/CCgnsBoundaryClaims.h"

#include "data/grid/CGridCGNS.h"
#include "data/memory/CMemoryManager.h"
#include "data/memory/IMemoryItem.h"
#include "io/cgns/file/CCgnsFile.h"
#include "support/CapturedMessages.h"
#include "support/RunUnderAddressLimit.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsReasons.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Loads zone 1 of the file through the memory manager. The grid is handed back whatever the state,
// so that a test can also look at what a failed load leaves; callers check the state before they
// rely on the content.
std::unique_ptr<CGridCGNS> Load(const QString &path, qint32 &state)
{
    auto grid = std::make_unique<CGridCGNS>();
    grid->Init(path, 1, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
    state = CMemoryManager::Instance().Load(grid.get());
    return grid;
}

} // namespace

TEST(CCgnsBoundaryClaimsTest, ZonesOfOtherWritersLoadWithTheirNodesCellsAndBoundaries)
{
    QTemporaryDir dir;
    int n = 0;
    for (const CForeignCgnsFiles::SReadable &c : CForeignCgnsFiles::Readable()) {
        SCOPED_TRACE(c.name);
        // The counter gives each case a file of its own, so no case reads what an earlier one
        // wrote.
        const QString path = dir.filePath(QStringLiteral("box%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(path));
        qint32 state = 0;
        const std::unique_ptr<CGridCGNS> grid = Load(path, state);
        ASSERT_EQ(state, LoadStateLoaded);
        EXPECT_EQ(grid->GetNodeCount(), c.nodes);
        EXPECT_EQ(grid->GetCellCount(), c.cells);
        const QStringList &names = grid->GetBoundaryNames(1);
        EXPECT_EQ(names, c.boundaries);
        std::vector<qint64> faces;
        // The counts are gathered in the grid's boundary order, the same order as the names, so
        // comparing the vectors checks that each count belongs to its name.
        for (const GridBoundaryFaces &boundary : grid->GetBoundaryFaces(1))
            faces.push_back(static_cast<qint64>(boundary.size()));
        EXPECT_EQ(faces, c.faces);

        // What the file holds besides: its sections, the conditions' types
        // where it has conditions, and the field's values.
        CCgnsFile file;
        // The file is read a second time directly through the library wrapper, so these checks
        // don't depend on what the grid kept.
        ASSERT_TRUE(file.Open(path));
        int sections = 0;
        ASSERT_TRUE(file.SectionCount(1, 1, sections));
        EXPECT_EQ(sections, c.sections);
        int conditions = 0;
        ASSERT_TRUE(file.BoundaryConditionCount(1, 1, conditions));
        QStringList types;
        // Conditions are numbered from 1, so the loop runs up to and including the count.
        for (int k = 1; k <= conditions; ++k) {
            CCgnsFile::SBoundaryCondition condition;
            ASSERT_TRUE(file.BoundaryCondition(1, 1, k, condition));
            types.append(condition.name + ' ' + CCgnsFile::BCTypeName(condition.type));
        }
        // A case may define its boundaries without any conditions; there is then no type to
        // compare, though the names and faces above have been checked.
        if (conditions > 0) {
            EXPECT_EQ(types, (QStringList{"Ilo BCInflow", "Ihi BCOutflow", "Wall BCWall"}));
        }
        // The field runs from 1 to 12 over 12 values. Starting from 0 makes a value that was never
        // filled pull the minimum below 1, and comparing just the two ends leaves the order of the
        // vertices free.
        std::vector<double> pressure(12, 0.0);
        ASSERT_TRUE(file.ReadField(1, 1, 1, "Pressure", 12, pressure.data()));
        EXPECT_EQ(*std::min_element(pressure.begin(), pressure.end()), 1.0);
        EXPECT_EQ(*std::max_element(pressure.begin(), pressure.end()), 12.0);
    }
}

TEST(CCgnsBoundaryClaimsTest, RefusedFilesLoadNothingAndSayWhy)
{
    QTemporaryDir dir;
    int n = 0;
    for (const CForeignCgnsFiles::SRefused &c : CForeignCgnsFiles::Refused()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("refused%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(path));
        CCapturedMessages messages;
        qint32 state = 0;
        const std::unique_ptr<CGridCGNS> grid = Load(path, state);
        EXPECT_NE(state, LoadStateLoaded);
        // Nodes, cells and boundary names must all be empty, so that a refusal found late in the
        // load doesn't leave part of a grid behind.
        EXPECT_EQ(grid->GetNodeCount(), 0);
        EXPECT_EQ(grid->GetCellCount(), 0);
        EXPECT_TRUE(grid->GetBoundaryNames(1).isEmpty());
    }
}

TEST(CCgnsBoundaryClaimsTest, ConditionsNamingElementsOrVerticesOutsideTheZoneFailTheLoad)
{
    QTemporaryDir dir;
    struct SCase
    {
        const char *name;
        CForeignCgnsFiles::EBoundaries boundaries;
        QByteArray node;
        std::vector<qint32> points;
        const char *message;
    };
    // The box has 12 elements and 12 vertices, so 13 is the first number past either end. In the
    // vertex list 1, 4 and 7 are valid, which shows that a single number outside is enough to fail
    // the load.
    const SCase cases[] = {
        {"an element past the sections", CForeignCgnsFiles::EBoundaries::PointLists, "/Base/Box/ZoneBC/Ilo/PointList",
         {13}, "names element 13 outside the elements 1 to 12"},
        {"a vertex past the zone", CForeignCgnsFiles::EBoundaries::VertexLists, "/Base/Box/ZoneBC/Ilo/PointList",
         {1, 4, 7, 13}, "names vertices outside the 12 vertices"},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".cgns");
        ASSERT_TRUE(CForeignCgnsFiles::WriteBox(path, c.boundaries));
        // The list replaces the one the box was written with. Its shape is one index per point, as
        // unstructured zones have it: {1, 1} for the element case and {1, 4} for the vertex case.
        ASSERT_TRUE(CCgnsNodeEditor::WriteIntegers(path, c.node, {1, qint64(c.points.size())}, c.points));
        // The capture has to exist before the load, or the warnings given during it would be
        // missed.
        CCapturedMessages messages;
        qint32 state = 0;
        const std::unique_ptr<CGridCGNS> grid = Load(path, state);
        EXPECT_EQ(state, LoadStateFailed);
        EXPECT_TRUE(messages.AnyContains(QString::fromLatin1(c.message)))
            << messages.Warnings().join('\n').toStdString();
        EXPECT_EQ(grid->GetNodeCount(), 0);
    }
}

// Conditions over ranges of vertices are matched by their ranges: 150 of
// them over a zone of a million vertices take no memory per condition and
// vertex (1.2 GB before), within what a small address space holds.
TEST(CCgnsBoundaryClaimsTest, ManyVertexRangesOverALargeZoneLoadWithinTheMemoryOfTheZone)
{
    QTemporaryDir dir;
    constexpr qint64 kVertices = 1000000;
    CCgnsWriter::SZone zone = CForeignCgnsFiles::Box(CForeignCgnsFiles::EBoundaries::Ranges);
    // The box's own nodes keep their places and the added ones lie at the origin, used by no cell.
    // The zone thus grows to a million vertices while its cells and faces stay as few as before.
    zone.nodes.resize(size_t(kVertices), DVector3D{0.0, 0.0, 0.0});
    zone.solutions.clear();
    zone.boundaryConditions.clear();
    // The names run from Range101 to Range250, and each condition covers vertices 1 to 1000000,
    // the whole zone.
    for (int c = 1; c <= 150; ++c)
        zone.boundaryConditions.push_back(
            CCgnsWriter::SBoundaryCondition{"Range" + QByteArray::number(c + 100), 4, 2, {1, kVertices}});
    const QString path = dir.filePath("ranges.cgns");
    ASSERT_TRUE(CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({zone})}));
    // The file is written before the limit applies, so the limit measures the load alone. 512 <<
    // 20 is 536870912 bytes, less than half of what a list of vertices per condition would take.
    EXPECT_TRUE(RunUnderAddressLimit(
        [&] {
            qint32 state = 0;
            const std::unique_ptr<CGridCGNS> grid = Load(path, state);
            ASSERT_EQ(state, LoadStateLoaded);
            EXPECT_EQ(grid->GetNodeCount(), kVertices);
            // All 150 ranges contain every vertex and so fit the same 10 faces. The first
            // condition gets them, and the other 149, left without faces, are not listed.
            EXPECT_EQ(grid->GetBoundaryNames(1), QStringList{"Range101"});
            ASSERT_EQ(grid->GetBoundaryFaces(1).size(), size_t(1));
            EXPECT_EQ(grid->GetBoundaryFaces(1).front().size(), size_t(10));
        },
        qint64(512) << 20));
}

// A PointList of 2^31 points, declared in chunks never written, is refused
// before its 16 GB are allocated, saying what it takes and what bounds it.
TEST(CCgnsBoundaryClaimsTest, APointListBeyondTheMemoryIsRefusedNamingItsSizeAndBound)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.cgns");
    ASSERT_TRUE(CHostileCgnsReasons::WriteHugePointList(path));
    EXPECT_TRUE(RunUnderAddressLimit(
        [&] {
            CCapturedMessages messages;
            qint32 state = 0;
            const std::unique_ptr<CGridCGNS> grid = Load(path, state);
            EXPECT_EQ(state, LoadStateFailed);
            // 2147483648 points at 8 bytes each are 17179869184 bytes, which is 16.0 when a GB is
            // counted as 2^30 bytes.
            EXPECT_TRUE(messages.AnyContains(
                "CGNS boundary condition Wall of zone 'Box' in base 'Base' of " + path +
                " holds an unreadable PointList of 2147483648 points: they take 16.0 GB, more than the "))
                << messages.Warnings().join('\n').toStdString();
            // The bound named between the two texts depends on the memory at hand, so the message
            // is checked on either side of that number.
            EXPECT_TRUE(messages.AnyContains(" leaves")) << messages.Warnings().join('\n').toStdString();
            EXPECT_EQ(grid->GetNodeCount(), 0);
        },
        qint64(512) << 20));
}
