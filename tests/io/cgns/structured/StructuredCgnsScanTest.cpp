/*
 * Checks ScanStructuredCgnsFile, which either refuses a file with an error text or reports its
 * block dimensions, its boundary conditions and the time series it belongs to. In the cases
 * checked here, a scan that succeeds types the file as 42 in both the grid and the solution
 * caches, and a refused one does not, so detection can still probe the file. These caches and the
 * CGNS metadata cache are shared by the whole process, so the fixture clears them around each
 * test.
 */
#include "io/cgns/structured/StructuredCgnsScan.h"

#include "io/cgns/zones/CgnsMetadataCache.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/CSolutionFileCaches.h"
#include "io/detection/GridFileDetection.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CHostileCgnsReasons.h"
#include "support/io/CPlot3DWriter.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{

using Writer = CCgnsWriter;

// Builds a zone with one flow solution in which each field has a value for every node. The scan
// compares the field names between files, so the values themselves can all be the same.
Writer::SZone Flow(const std::vector<qint64> &dims, const std::vector<QByteArray> &fields)
{
    Writer::SZone zone = Writer::Lattice(dims);
    std::vector<Writer::SField> values;
    for (const QByteArray &field : fields)
        values.push_back({field, std::vector<double>(zone.nodes.size(), 1.0)});
    zone.solutions = {Writer::MakeSolution("FlowSolution", 2, values)};
    return zone;
}

class StructuredCgnsScanTest : public ::testing::Test
{
protected:
    // Without this, a type code left by an earlier test could make TypedStructured answer for the
    // wrong scan.
    void SetUp() override
    {
        CGridFileCaches::Instance().Clear();
        CSolutionFileCaches::Instance().Clear();
        ClearCgnsMetadataCache();
    }
    // The same clearing runs after the test, so its entries do not reach tests of other fixtures.
    void TearDown() override { SetUp(); }

    QString WriteFlow(const QString &name, const std::vector<qint64> &dims,
                      const std::vector<QByteArray> &fields = {"Density", "Pressure"})
    {
        return m_Files.Write(name, {Writer::MakeBase({Flow(dims, fields)})});
    }
    // Both caches must hold 42. A path that is in neither gives an empty optional, which equals no
    // number, so the answer is then false.
    static bool TypedStructured(const QString &path)
    {
        const std::optional<quint32> grid = CGridFileCaches::Instance().TypeCodes().Find(path);
        const std::optional<quint32> solution = CSolutionFileCaches::Instance().TypeCodes().Find(path);
        return grid == 42u && solution == 42u;
    }

    CCgnsTestDir m_Files;
};

} // namespace

TEST_F(StructuredCgnsScanTest, FilesThatCannotBeLoadedGiveTheirReason)
{
    const QString flat = m_Files.Write("flat.cgns", {Writer::MakeBase({Writer::Lattice({4, 3})}, 2, 3)});
    const QString text = m_Files.WriteBytes("notes.cgns", "not a CGNS file at all\n");
    // Coordinates of fewer values than the block's 24 vertices.
    const QString shortY = WriteFlow("short.cgns", {4, 3, 2});
    // The block has 4 x 3 x 2 = 24 vertices, and CoordinateY is replaced by an array of 5 values,
    // so the file opens but one coordinate is too short.
    ASSERT_TRUE(CCgnsNodeEditor::WriteFloats(shortY, "/Base/Zone/GridCoordinates/CoordinateY", {5},
                                             {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}));
    struct SCase {
        QString path;
        QString error;
    };
    const SCase cases[] = {
        {m_Files.Path("missing.cgns"), "The selected CGNS file does not exist."},
        {flat, "The CGNS file 'flat.cgns' is 2-D (CellDimension 2, PhysicalDimension 3). The structured CGNS "
               "reader supports 3-D grids only."},
        {text, "The structured CGNS file has no zones."},
        {shortY, "Could not read 'short.cgns' - zone 'Zone' declares 24 vertices, more than its CoordinateY holds."},
    };
    for (const SCase &test : cases) {
        const SCgnsStructuredScan scan = ScanStructuredCgnsFile(test.path);
        EXPECT_EQ(scan.error, test.error) << test.path.toStdString();
        // A refused file must not be typed as structured, or later detection would take the stored
        // code for its type.
        EXPECT_FALSE(TypedStructured(test.path)) << test.path.toStdString();
    }
}

// A condition or coordinate that cannot be read as the file defines it
// refuses the file, naming the node and its fault in the words the
// unstructured readers use; no other condition is given its faces.
TEST_F(StructuredCgnsScanTest, ABlockWhoseConditionOrCoordinateDoesNotReadIsRefusedNamingTheFault)
{
    // The counter gives every damaged file its own name, so nothing kept for one path can answer
    // for the next, and the error can be matched to the file that caused it.
    int n = 0;
    for (const CDamagedCgnsZones::SDamaged &c : CHostileCgnsReasons::Blocks()) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("block%1.cgns").arg(++n);
        const QString path = m_Files.Path(name);
        ASSERT_TRUE(c.write(path));
        const SCgnsStructuredScan scan = ScanStructuredCgnsFile(path);
        EXPECT_TRUE(scan.error.startsWith("Could not read '" + name + "' - ")) << scan.error.toStdString();
        EXPECT_TRUE(scan.error.contains(c.reason)) << scan.error.toStdString();
        // One faulty node refuses the whole file; the conditions that could be read are not handed
        // out in part.
        EXPECT_TRUE(scan.conditions.byBlock.isEmpty());
        EXPECT_FALSE(TypedStructured(path));
    }
    // A GridLocation of another label is no location: "Wall" is read at
    // the vertices, on the face J = 1.
    const QString relabelled = m_Files.Path("relabelled.cgns");
    ASSERT_TRUE(CHostileCgnsReasons::WriteRelabelledBlockLocation(relabelled));
    const SCgnsStructuredScan scan = ScanStructuredCgnsFile(relabelled);
    EXPECT_EQ(scan.error.toStdString(), "");
    QStringList faces;
    // Name and face code are joined into one text, so a single comparison checks which conditions
    // were found, their faces and their order.
    for (const BlockFaceBoundary &boundary : scan.conditions.byBlock.value(0))
        faces.append(QStringLiteral("%1 %2").arg(boundary.conditionName).arg(boundary.face));
    EXPECT_EQ(faces, (QStringList{"Ilo 0", "Ihi 1", "Wall 2"}));
}

TEST_F(StructuredCgnsScanTest, AFailedScanLeavesAPlot3DFileToBeProbedAsPlot3D)
{
    // A PLOT3D grid named like a CGNS file: the scan refuses it and the
    // grid probe still takes it for what it is.
    const QString path = m_Files.Path("grid.cgns");
    const CPlot3DWriter::SOptions options;
    ASSERT_TRUE(CPlot3DWriter::WriteFile(path, options, CPlot3DWriter::MakeBlocks({{3, 3, 3}}, options)));
    const quint32 before = DetectGridFileType(path, true, true);
    ASSERT_NE(before, 0u);
    // The first detection leaves its result in the cache. Clearing it makes the scan start without
    // it and forces the second detection to probe the file again.
    CGridFileCaches::Instance().Clear();
    EXPECT_FALSE(ScanStructuredCgnsFile(path).error.isEmpty());
    EXPECT_EQ(DetectGridFileType(path, true, true), before);
}

TEST_F(StructuredCgnsScanTest, ASeriesKeepsTheFilesWhoseZonesAndFieldsMatch)
{
    const QString first = WriteFlow("flow_100.cgns", {4, 3, 2});
    // The second file differs in its field list and the third in its zone size, 5 x 3 x 2 against
    // 4 x 3 x 2. Only the field mismatch is counted in the warning; the third file is left out
    // without being named there.
    WriteFlow("flow_200.cgns", {4, 3, 2}, {"Density"});
    WriteFlow("flow_300.cgns", {5, 3, 2});
    const SCgnsStructuredScan scan = ScanStructuredCgnsFile(first);
    EXPECT_TRUE(scan.error.isEmpty());
    EXPECT_EQ(scan.warning, "1 file(s) in this time series were skipped because their FlowSolution field list "
                            "differs from 'flow_100.cgns': flow_200.cgns.");
    // Only the chosen file is left, so it is no series: the time code is -1, not the 100 in its
    // name, and the index list holds the single entry 0.
    EXPECT_FALSE(scan.transient);
    EXPECT_EQ(scan.seriesFiles, QStringList{first});
    EXPECT_EQ(scan.seriesTimeCodes, QVector<qint64>{-1});
    ASSERT_EQ(scan.blockDims.size(), 1);
    EXPECT_EQ(scan.blockDims[0], (IVector3D{4, 3, 2}));
    EXPECT_EQ(scan.dataSet.GetIntList("FileIndexList", {}), QVector<qint64>{0});
    EXPECT_TRUE(TypedStructured(first));
}

TEST_F(StructuredCgnsScanTest, AMatchingSeriesIsTransientWithItsTimeCodes)
{
    const QString first = WriteFlow("flow_100.cgns", {4, 3, 2});
    WriteFlow("flow_200.cgns", {4, 3, 2});
    WriteFlow("flow_300.cgns", {4, 3, 2});
    const SCgnsStructuredScan scan = ScanStructuredCgnsFile(first);
    EXPECT_TRUE(scan.error.isEmpty());
    EXPECT_TRUE(scan.warning.isEmpty());
    EXPECT_TRUE(scan.transient);
    // The size is checked first because the next line reads the third entry.
    ASSERT_EQ(scan.seriesFiles.size(), 3);
    EXPECT_EQ(QFileInfo(scan.seriesFiles[2]).fileName(), "flow_300.cgns");
    // With more than one matching file the time codes are the numbers in the file names, in the
    // same order as the files.
    EXPECT_EQ(scan.seriesTimeCodes, (QVector<qint64>{100, 200, 300}));
}
