/*
 * Writes small CGNS files into a temporary directory and reads them back through CSolutionCGNS,
 * checking values, memory accounting and what the user is told on failure. A test builds a file
 * with WriteZone or the two writers, describes a field with Field, and only then asks for a value,
 * which is what triggers the load. Loads go through the CMemoryManager singleton, so its byte
 * count and limit are state shared between tests. Several tests run once with a zone name and once
 * without, because both ways of finding the data must agree, except for indices out of range.
 */
#include "data/grid/CGridCGNS.h"
#include "data/memory/CMemoryManager.h"
#include "data/solution/CSolutionCGNS.h"
#include "data/solution/wrappers/CInterpUnstructredSolution.h"
#include "support/CapturedMessages.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CCgnsFieldWriter.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

// Successive values make a wrong index visible: Counting(5, 101.0) gives 101 to 105, so the value
// read tells which entry it came from. A count of zero gives an empty vector.
std::vector<double> Counting(qint64 count, double first)
{
    std::vector<double> values;
    for (qint64 n = 0; n < count; ++n)
        values.push_back(first + static_cast<double>(n));
    return values;
}

class SolutionCgnsTest : public ::testing::Test
{
protected:
    // The limit belongs to the process-wide manager, not to the fixture, so a limit of 64 or 48
    // bytes left behind would make later tests evict or refuse their fields.
    void TearDown() override { CMemoryManager::Instance().SetMemoryLimit(0); }

    // A zone "Zone" whose vertex field "P" holds first, first + 1, ...
    QString WriteZone(const QString &name, const CUnstructuredCgnsWriter::SZone &zone, double first)
    {
        const QString path = m_dir.filePath(name);
        // These checks are EXPECT and not ASSERT because a fatal GoogleTest assertion needs a
        // function returning void, and this one returns the path.
        EXPECT_TRUE(CUnstructuredCgnsWriter::Write(path, zone));
        EXPECT_TRUE(CCgnsFieldWriter::AddSolution(
            path, 1, 1, "FlowSolution", 1,
            {{"P", Counting(static_cast<qint64>(zone.nodes.size()), first)}}));
        return path;
    }

    // Only describes the field; no data is read until the first value access or an explicit Load.
    // Location 1 selects vertex data and 2 cell data, and an empty zone name leaves the zone open.
    static std::unique_ptr<CSolutionCGNS> Field(const QStringList &files, const QString &field,
                                                const QString &zoneName = QString(), qint32 location = 1)
    {
        auto solution = std::make_unique<CSolutionCGNS>();
        // QStringList::value(0) yields an empty string for an empty list where at(0) would assert,
        // which lets EmptyFileListIsUnsupported use this helper.
        solution->Init(files, files.value(0), 0, 0);
        solution->SetFieldName(field);
        solution->SetZoneName(zoneName);
        solution->SetDataLocation(location);
        return solution;
    }

    QTemporaryDir m_dir;
};

TEST_F(SolutionCgnsTest, FirstValueAccessLoadsThroughTheMemoryManager)
{
    CMemoryManager &manager = CMemoryManager::Instance();
    const QString path = WriteZone(QStringLiteral("hex.cgns"), CUnstructuredCgnsWriter::Hexahedron(), 1.0);
    auto solution = Field({path}, QStringLiteral("P"));
    EXPECT_EQ(solution->GetNodeCount(), 0);
    EXPECT_EQ(solution->GetRequiredBytes(), 0);
    // Taken as a baseline, since the manager is shared and may already count bytes of other
    // objects.
    const qint64 held = manager.GetBytesHeld();

    EXPECT_EQ(solution->GetValue(0), 1.0);
    EXPECT_EQ(solution->GetNodeCount(), 8);
    // Eight vertices of one double each: 8 * 8 = 64 bytes.
    EXPECT_EQ(solution->GetLoadedBytes(), 64);
    EXPECT_EQ(solution->GetRequiredBytes(), 64);
    EXPECT_EQ(manager.GetBytesHeld(), held + 64);
    EXPECT_EQ(solution->GetValue(7), 8.0);
    // A scalar field answers a vector with its value in all three components; node 3 holds 1 + 3 =
    // 4.
    EXPECT_EQ(solution->GetVector(3), (DVector3D{4, 4, 4}));
    ASSERT_NE(solution->GetFloatValues(), nullptr);
    EXPECT_EQ(solution->GetFloatValues()[5], 6.0f);

    // Clearing drops the data but not the description of the field, so the next read loads it
    // again without help from the caller.
    manager.ClearMemory();
    EXPECT_EQ(solution->GetLoadedBytes(), 0);
    EXPECT_EQ(manager.GetBytesHeld(), held);
    EXPECT_EQ(solution->GetValue(2), 3.0);
    EXPECT_EQ(manager.GetBytesHeld(), held + 64);
}

TEST_F(SolutionCgnsTest, TheMemoryLimitEvictsLoadedFields)
{
    const QString path = WriteZone(QStringLiteral("hex.cgns"), CUnstructuredCgnsWriter::Hexahedron(), 1.0);
    auto first = Field({path}, QStringLiteral("P"));
    auto second = Field({path}, QStringLiteral("X"));
    auto third = Field({path}, QStringLiteral("Y"));
    ASSERT_EQ(first->GetValue(0), 1.0);
    // Room for one field of 64 bytes: a load that finds more held frees the
    // oldest first.
    CMemoryManager::Instance().SetMemoryLimit(64);
    // Traced: 64 bytes are held here, which is not more than the limit, so second loads beside
    // first and 128 are held. The load of third then finds too much and frees first, the oldest.
    // Reading first again frees second in the same way.
    ASSERT_EQ(second->GetValue(1), 1.0);
    ASSERT_EQ(third->GetValue(2), 1.0);
    EXPECT_EQ(first->GetLoadedBytes(), 0);
    EXPECT_EQ(second->GetLoadedBytes(), 64);
    EXPECT_EQ(third->GetLoadedBytes(), 64);
    EXPECT_EQ(first->GetValue(1), 2.0);
    EXPECT_EQ(second->GetLoadedBytes(), 0);
}

TEST_F(SolutionCgnsTest, AFieldSplitOverTwoFilesReadsAsOne)
{
    const QStringList files = {
        WriteZone(QStringLiteral("part1.cgns"), CUnstructuredCgnsWriter::Hexahedron(), 1.0),
        WriteZone(QStringLiteral("part2.cgns"), CUnstructuredCgnsWriter::TwoTetrahedra(), 101.0),
    };
    for (const QString &zoneName : {QString(), QStringLiteral("Zone")}) {
        SCOPED_TRACE(zoneName.toStdString());
        auto solution = Field(files, QStringLiteral("P"), zoneName);
        // The first access lands in the second file on purpose: index 12 is past the 8 nodes of
        // part 1, so it is node 4 of part 2, 101 + 4 = 105.
        EXPECT_EQ(solution->GetValue(12), 105.0);
        EXPECT_EQ(solution->GetNodeCount(), 13);
        for (qint64 n = 0; n < 8; ++n)
            EXPECT_EQ(solution->GetValue(n), 1.0 + n);
        // Part 2 starts at index 8 with 101, hence 101 + (n - 8) = 93 + n.
        for (qint64 n = 8; n < 13; ++n)
            EXPECT_EQ(solution->GetValue(n), 93.0 + n);
    }
}

TEST_F(SolutionCgnsTest, CoordinateNamesReadTheNodes)
{
    const CUnstructuredCgnsWriter::SZone zone = CUnstructuredCgnsWriter::TwoTetrahedra();
    const QString path = WriteZone(QStringLiteral("tets.cgns"), zone, 0.0);
    struct SCase
    {
        const char *name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        double (*axis)(const DVector3D &);
    };
    const SCase cases[] = {
        {"X", [](const DVector3D &p) { return p.x; }},
        {"Y", [](const DVector3D &p) { return p.y; }},
        {"Z", [](const DVector3D &p) { return p.z; }},
    };
    for (const SCase &c : cases) {
        for (const QString &zoneName : {QString(), QStringLiteral("Zone")}) {
            // The file has no solution field called X, Y or Z, only P, so these names have to be
            // answered from the zone's coordinates.
            auto solution = Field({path}, QString::fromLatin1(c.name), zoneName);
            for (qint64 n = 0; n < 5; ++n)
                EXPECT_EQ(solution->GetValue(n), c.axis(zone.nodes[static_cast<size_t>(n)])) << c.name << n;
        }
    }
}

TEST_F(SolutionCgnsTest, CellCentredFieldFoundByZoneName)
{
    const QString path = m_dir.filePath(QStringLiteral("cells.cgns"));
    ASSERT_TRUE(CUnstructuredCgnsWriter::Write(path, CUnstructuredCgnsWriter::TwoTetrahedra()));
    // Both solutions call their field T, so the name alone is ambiguous and the data location must
    // decide: five vertex values against two cell values.
    ASSERT_TRUE(CCgnsFieldWriter::AddSolution(path, 1, 1, "NodeData", 1, {{"T", Counting(5, 1.0)}}));
    ASSERT_TRUE(CCgnsFieldWriter::AddSolution(path, 1, 1, "CellData", 2, {{"T", {40.0, 50.0}}}));
    auto cells = Field({path}, QStringLiteral("T"), QStringLiteral("Zone"), 2);
    EXPECT_EQ(cells->GetCellValue(1), 50.0);
    // For cell data the node count is the number of cells, here the two tetrahedra.
    EXPECT_EQ(cells->GetNodeCount(), 2);
    // Passing false asks for no computation, so the range must already be known once the field is
    // loaded.
    EXPECT_EQ(cells->GetValueRange(0, false), (SolutionRange{40.0, 50.0}));
    auto nodes = Field({path}, QStringLiteral("T"), QStringLiteral("Zone"), 1);
    EXPECT_EQ(nodes->GetValue(4), 5.0);
}

// A failed load reads NaN (not available), never the unset 999999, is
// not tried again, and tells the user once, naming the field.
TEST_F(SolutionCgnsTest, AFailedLoadIsRememberedAndToldOnce)
{
    for (const QString &zoneName : {QStringLiteral("Zone"), QString()}) {
        SCOPED_TRACE(zoneName.toStdString());
        const QString path = m_dir.filePath(QStringLiteral("nofield.cgns"));
        // The second pass writes the same path again. The file has to be replaced, or the field P
        // added at the end of the first pass would let this load succeed.
        ASSERT_TRUE(CUnstructuredCgnsWriter::Write(path, CUnstructuredCgnsWriter::Hexahedron()));
        auto solution = Field({path}, QStringLiteral("P"), zoneName);
        // Created inside the loop so that each pass counts its own prompts and warnings from zero.
        CScriptedPromptService prompts;
        CCapturedMessages messages;
        for (qint64 n = 0; n < 3; ++n)
            EXPECT_TRUE(std::isnan(solution->GetValue(n)));
        // The file now has the field, but the failure holds.
        ASSERT_TRUE(CCgnsFieldWriter::AddSolution(path, 1, 1, "FlowSolution", 1, {{"P", Counting(8, 1.0)}}));
        EXPECT_TRUE(std::isnan(solution->GetValue(0)));
        // Four reads have failed by now, yet one warning is logged, as only the first read
        // attempted a load.
        EXPECT_EQ(messages.Warnings().filter(QStringLiteral("Cannot load CGNS field:")).size(), 1);
        EXPECT_EQ(solution->GetLoadedBytes(), 0);
        // Told once the load is done, on the application's thread.
        EXPECT_TRUE(prompts.Prompts().isEmpty());
        // The prompt is queued rather than shown from inside the load, so it appears only when the
        // event loop runs.
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.Prompts().size(), 1);
        EXPECT_EQ(prompts.Prompts().first().title, "Field Not Available");
        EXPECT_TRUE(prompts.Prompts().first().text.startsWith("The field 'P' is not available: "))
            << qPrintable(prompts.Prompts().first().text);
    }
}

// A field past what the process may use is refused before it is allocated,
// and the box says so, naming the size and the bound.
TEST_F(SolutionCgnsTest, AFieldPastTheMemoryLimitIsToldWithItsSize)
{
    const QString path = WriteZone(QStringLiteral("limited.cgns"), CUnstructuredCgnsWriter::Hexahedron(), 1.0);
    for (const QString &zoneName : {QStringLiteral("Zone"), QString()}) {
        SCOPED_TRACE(zoneName.toStdString());
        // The field needs 8 * 8 = 64 bytes, so 48 cannot hold it whatever else is freed.
        CMemoryManager::Instance().SetMemoryLimit(48);
        auto solution = Field({path}, QStringLiteral("P"), zoneName);
        CScriptedPromptService prompts;
        CCapturedMessages messages;
        EXPECT_TRUE(std::isnan(solution->GetValue(0)));
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.Prompts().size(), 1);
        const QString text = prompts.Prompts().first().text;
        EXPECT_TRUE(text.startsWith("The field 'P' is not available: ")) << qPrintable(text);
        EXPECT_TRUE(text.contains("they take 64 bytes, more than the 48 bytes the Memory Limit leaves"))
            << qPrintable(text);
    }
}

TEST_F(SolutionCgnsTest, IndicesOutsideTheNodesReadNothing)
{
    const QString path = WriteZone(QStringLiteral("hex.cgns"), CUnstructuredCgnsWriter::Hexahedron(), 1.0);
    struct SCase
    {
        QString zoneName;
        qint64 index;
    };
    const SCase cases[] = {
        {QStringLiteral("Zone"), -1}, {QStringLiteral("Zone"), 8}, {QString(), -1}, {QString(), 8},
    };
    for (const SCase &c : cases) {
        // A new solution per case keeps the load state and messages of one index from affecting
        // the next.
        auto solution = Field({path}, QStringLiteral("P"), c.zoneName);
        CCapturedMessages messages;
        const double value = solution->GetValue(c.index);
        // The two paths differ: without a zone name a bad index quietly gives the unset marker
        // 999999, with one it gives NaN and a logged message. Index 8 is the first past the end of
        // the 8 nodes.
        if (c.zoneName.isEmpty()) {
            EXPECT_EQ(value, 999999.0);
            EXPECT_FALSE(messages.AnyContains(QStringLiteral("Cannot read CGNS value:")));
        } else {
            EXPECT_TRUE(std::isnan(value));
            EXPECT_TRUE(messages.AnyContains(QStringLiteral("Cannot read CGNS value:")));
        }
    }
}

TEST_F(SolutionCgnsTest, EmptyFileListIsUnsupported)
{
    auto solution = Field({}, QStringLiteral("P"));
    CScriptedPromptService prompts;
    // Loading directly exposes the state that a value read hides. The read that follows does not
    // prompt again, hence the single title below.
    EXPECT_EQ(CMemoryManager::Instance().Load(solution.get()), LoadStateUnsupported);
    EXPECT_TRUE(std::isnan(solution->GetValue(0)));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.Titles(), QStringList{"Field Not Available"});
}

TEST_F(SolutionCgnsTest, ValueForANodeLoadsTheGridToo)
{
    const QString path = WriteZone(QStringLiteral("hex.cgns"), CUnstructuredCgnsWriter::Hexahedron(), 1.0);
    CGridCGNS grid;
    grid.Init(path, 0, IVector3D{8, 1, 1}, IVector3D{1, 1, 1}, false);
    auto solution = Field({path}, QStringLiteral("P"));
    EXPECT_EQ(solution->GetValueForNode(6, &grid), 7.0);
    // The grid was not loaded beforehand; the value request brings in its 8 nodes at three
    // doubles, 24 bytes, each.
    EXPECT_EQ(grid.GetLoadedBytes(), 8 * 24);
    EXPECT_EQ(grid.GetNode(6), (DVector3D{1, 1, 1}));
}

TEST_F(SolutionCgnsTest, BlendOfTwoTimes)
{
    const QString early = WriteZone(QStringLiteral("t1.cgns"), CUnstructuredCgnsWriter::Hexahedron(), 1.0);
    const QString late = WriteZone(QStringLiteral("t2.cgns"), CUnstructuredCgnsWriter::Hexahedron(), 3.0);
    // The blend disposes its inputs, which go back to the solution manager
    // that does not know them; the test keeps them.
    auto a = Field({early}, QStringLiteral("P"));
    auto b = Field({late}, QStringLiteral("P"));
    auto *blend = new CInterpUnstructredSolution(a.get(), b.get(), 0.5);
    // With weight 0.5 the result is the mean of both times: node 0 gives (1 + 3) / 2 = 2, node 1
    // (2 + 4) / 2 = 3 and node 2 (3 + 5) / 2 = 4.
    EXPECT_EQ(blend->GetValue(0), 2.0);
    EXPECT_EQ(blend->GetValueForNode(1, nullptr), 3.0);
    EXPECT_EQ(blend->GetVector(2), (DVector3D{4, 4, 4}));
    EXPECT_TRUE(blend->HasStorage());
    blend->Dispose();
}

} // namespace
