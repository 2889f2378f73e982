/*
 * Checks the reading of FieldView restart files and their conversion into the JSON description of
 * a display. Text files are written to a temporary directory, parsed into the public fields of
 * CFieldViewRestart, and those fields are compared; the JSON tests fill the fields directly and
 * call BuildDisplayJson. Seeds given as grid indices take a further step: SetGridFile names a
 * PLOT3D grid, and ResolveSeedPositions replaces the indices with coordinates from it. Numbering
 * is the thread through many of the checks, since files count grids and axes from 1 and the fields
 * partly from 0.
 */
#include "io/fieldview/CFieldViewRestart.h"

#include "io/detection/CGridFileCaches.h"
#include "support/io/CPlot3DWriter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class CFieldViewRestartTest : public ::testing::Test
{
protected:
    // The grid caches belong to the process, so entries left by earlier tests are dropped before
    // each test.
    void SetUp() override { CGridFileCaches::Instance().Clear(); }

    // Uses EXPECT because ASSERT macros need a function returning void. The file is closed when
    // the local QFile is destroyed, so its text is on disk before a caller uses the path. Without
    // the Text flag, line ends stay as given on every platform.
    QString Write(const QString &name, const QByteArray &text) const
    {
        const QString path = m_Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    // One block of ni x nj x nk nodes at (10 i, 100 j, 1000 k), 0-based.
    QString WriteGrid(const QString &name, const std::vector<IVector3D> &dims, bool swap = false) const
    {
        CPlot3DWriter::SOptions options;
        options.swapBytes = swap;
        std::vector<SPlot3DTestBlock> blocks;
        for (const IVector3D &d : dims) {
            SPlot3DTestBlock block;
            block.dims = d;
            block.arrays.assign(3, {});
            // The loops run with i fastest and k slowest, the order in which PLOT3D stores nodes.
            // For a 3 x 2 x 2 block, x therefore starts 0, 10, 20, 0.
            for (qint64 k = 0; k < d.k; ++k)
                for (qint64 j = 0; j < d.j; ++j)
                    for (qint64 i = 0; i < d.i; ++i) {
                        block.arrays[0].push_back(10.0 * i);
                        block.arrays[1].push_back(100.0 * j);
                        block.arrays[2].push_back(1000.0 * k);
                    }
            blocks.push_back(block);
        }
        const QString path = m_Dir.filePath(name);
        EXPECT_TRUE(CPlot3DWriter::WriteFile(path, options, blocks));
        return path;
    }
    // Indices count from 1 and may lie between nodes. The xyz flag is left at its default, so the
    // position stands for indices until it is resolved.
    static SFieldViewSeed Seed(qint32 grid, double i, double j, double k)
    {
        SFieldViewSeed seed;
        seed.grid = grid;
        seed.position[0] = i;
        seed.position[1] = j;
        seed.position[2] = k;
        return seed;
    }
    // A missing key or a value that is no array gives an empty list, so comparing with the
    // expected numbers fails instead of crashing.
    static QVector<double> Numbers(const QJsonValue &value)
    {
        QVector<double> numbers;
        for (const QJsonValue &entry : value.toArray())
            numbers.append(entry.toDouble());
        return numbers;
    }

    QTemporaryDir m_Dir;
};

} // namespace

TEST_F(CFieldViewRestartTest, TheProbeWantsBothKeywordsInTheFirstHundredLines)
{
    QByteArray late = "data_type: 1\n";
    for (int n = 0; n < 99; ++n)
        late += "comment\n";
    late += "data_file_restart_version: 1\n";
    const struct {
        const char *name;
        QByteArray text;
        bool restart;
    } cases[] = {
        {"both.dat", "data_file_restart_version: 1\ndata_type: 1\n", true},
        {"type.dat", "data_type: 1\nfilename: grid.x\n", false},
        {"late.dat", late, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsFieldViewRestartFile(Write(c.name, c.text)), c.restart) << c.name;
    EXPECT_FALSE(IsFieldViewRestartFile(m_Dir.filePath("missing.dat")));
}

TEST_F(CFieldViewRestartTest, ASetIsReadFromItsCompanionFiles)
{
    // The empty grid.x only has to exist: /nowhere/grid.x is then replaced by the file of that
    // name beside the restart. No flow.q exists there, so its path is kept as written.
    Write("grid.x", "");
    // A filename counts for the data_type before it, 1 for grids and 2 for solutions. The first
    // one precedes any data_type and is dropped.
    Write("run.dat", "data_file_restart_version: 1\nfilename: ignored.x\ndata_type: 1\nfilename: /nowhere/grid.x\n"
                     "data_type: 2\nfilename: C:/runs/flow.q\nnum_grids: 2\ndataset_dup_mode: 2\n"
                     "dataset_dup_mirror_axis: 1\n");
    // The entry for colour 4 lacks the blank after its colon and is not taken as a colour.
    Write("run.map", "3: 255 0 0\n4:255 0 0\ncolor_map_type: 35\nnumber_of_contours: 10\n");
    Write("run.gvc", "zoom: 2\nangle_axis: 1.5 0 0 1\ntranslation: 1 2\nscale: 3\n");
    Write("run.vct", "zoom: 7\n");
    CFieldViewRestart restart;
    // The file run.fvrst is never written: Load goes by the base name to the companions .dat,
    // .map, .gvc and .vct.
    ASSERT_TRUE(restart.Load(m_Dir.filePath("run.fvrst")));
    EXPECT_EQ(restart.gridFiles, QStringList{QDir(m_Dir.path()).filePath("grid.x")});
    EXPECT_EQ(restart.solutionFiles, QStringList{"C:/runs/flow.q"});
    EXPECT_EQ(restart.gridCount, 2);
    EXPECT_EQ(restart.duplicationMode, 2);
    // The file counts axes from 1 and the field from 0, so 1 becomes 0.
    EXPECT_EQ(restart.mirrorAxis, 0);
    EXPECT_EQ(restart.colors.value(3), QColor(255, 0, 0, 255));
    EXPECT_FALSE(restart.colors.contains(4));
    EXPECT_EQ(restart.colorMapType, 35);
    EXPECT_EQ(restart.contourCount, 10);
    EXPECT_EQ(restart.zoom, 2.0); // ".gvc" beats ".vct"
    EXPECT_EQ(restart.rotationAngle, 1.5);
    EXPECT_EQ(restart.translation[0], 0.0); // too few items
    EXPECT_EQ(restart.scale, 3.0);
}

TEST_F(CFieldViewRestartTest, ComputationalSurfacesTakeTheirGridsFromTheWallCounts)
{
    // The counts 2, 0, 1 assign the first two surfaces to grid 0 and the third to grid 2, skipping
    // grid 1, which has no walls. The fourth surface is beyond the three walls and falls back to
    // grid 0.
    QByteArray text = "num_of_walls_per_grid: 2\nnum_of_walls_per_grid: 0\nnum_of_walls_per_grid: 1\n";
    // Repeated min, max and curr lines fill the i, j and k entries in turn, and "*" is stored as
    // -1. The colormap line closes a surface, so three of them make four surfaces.
    text += "dataset: 1\nmin: *\nmax: 9\ninc: 1\ncurr: 3\nmin: 1\nmax: *\ninc: 1\ncurr: 4\n"
            "min: 1\nmax: 1\ninc: 1\ncurr: 5\ncurr: 8\ndirection_plane: 2\ndisplay_type: 4\n";
    for (int n = 0; n < 3; ++n)
        text += "colormap_atts_restart_version: 1\ndirection_plane: 1\n";
    CFieldViewRestart restart;
    ASSERT_TRUE(restart.ReadComputationalSurfaces(Write("run.cmp", text)));
    ASSERT_EQ(restart.computationalSurfaces.size(), 4);
    QVector<qint32> grids;
    for (const SFieldViewComputationalSurface &surface : restart.computationalSurfaces)
        grids.append(surface.grid);
    EXPECT_EQ(grids, (QVector<qint32>{0, 0, 2, 0}));
    const SFieldViewComputationalSurface &first = restart.computationalSurfaces[0];
    EXPECT_EQ(first.minimum[0], -1);
    EXPECT_EQ(first.maximum[0], 9);
    EXPECT_EQ(first.maximum[1], -1);
    EXPECT_EQ(first.current[2], 5); // the fourth "curr:" changes nothing
    EXPECT_EQ(first.directionPlane, 2);
    EXPECT_EQ(first.display.displayType, 4);
}

TEST_F(CFieldViewRestartTest, DeclaredCountsAreKeptButBoundedByTheFile)
{
    CFieldViewRestart restart;
    // Three surfaces are declared but only two are described, so the third must exist with its
    // default values.
    ASSERT_TRUE(restart.ReadCoordinateSurfaces(
        Write("run.crd", "number_of_surfaces: 3\nactive_axis: 5\nycur: 0.25\ncolormap_atts_restart_version: 1\n"
                         "active_axis: 4\ncolormap_atts_restart_version: 1\n")));
    ASSERT_EQ(restart.coordinateSurfaces.size(), 3);
    EXPECT_EQ(restart.coordinateSurfaces[0].activeAxis, 5);
    EXPECT_EQ(restart.coordinateSurfaces[0].y, 0.25);
    EXPECT_EQ(restart.coordinateSurfaces[2].activeAxis, 0);

    CFieldViewRestart damaged;
    // The declared count must not drive the allocation: two lines of text cannot describe two
    // billion rakes. The one seed must still be kept.
    ASSERT_TRUE(damaged.ReadRakes(Write("big.stl", "num_rakes: 2000000000\nseed_ijk: 1 1 1 1\n")));
    EXPECT_LE(damaged.rakes.size(), 3);
    ASSERT_FALSE(damaged.rakes.isEmpty());
    EXPECT_EQ(damaged.rakes[0].seeds.size(), 1);
}

TEST_F(CFieldViewRestartTest, RakeSeedsNeedTheirIndicesFirst)
{
    CFieldViewRestart restart;
    // The first seed_xyz has no seed to apply to, and the "*" leaves the next line without a grid,
    // so both are dropped. The last seed_xyz replaces the indices 2 2 2 of the seed just before it
    // with the coordinates 7 8 9.
    ASSERT_TRUE(restart.ReadRakes(Write("run.stl", "num_rakes: 1\nseed_xyz: 1 5 5 5\nseed_ijk: * 1 1 1\n"
                                                   "seed_ijk: 2 1.5 1 1\nseed_ijk: 1 2 2 2\nseed_xyz: 1 7 8 9\n")));
    ASSERT_EQ(restart.rakes.size(), 1);
    const QVector<SFieldViewSeed> &seeds = restart.rakes[0].seeds;
    ASSERT_EQ(seeds.size(), 2);
    EXPECT_EQ(seeds[0].grid, 2);
    EXPECT_FALSE(seeds[0].xyz);
    EXPECT_TRUE(seeds[1].xyz);
    EXPECT_EQ(seeds[1].position[2], 9.0);
}

TEST_F(CFieldViewRestartTest, NamesFollowTheirTables)
{
    EXPECT_EQ(FieldViewFunctionToVariable("Density [PLOT3D]"), "R");
    // The lookup ignores letter case, and a name without an entry, as in the next check, comes
    // back unchanged.
    EXPECT_EQ(FieldViewFunctionToVariable("pressure [plot3d]"), "P[Q]");
    EXPECT_EQ(FieldViewFunctionToVariable("My Function"), "My Function");
    EXPECT_EQ(FieldViewColormapName(35), "HOT");
    EXPECT_EQ(FieldViewColormapName(7), "RGB LINEAR");
}

TEST_F(CFieldViewRestartTest, DefaultsGiveAPlainCamera)
{
    const QJsonObject document = CFieldViewRestart().BuildDisplayJson(1.0, {});
    const QJsonObject camera = document["viewer"]["camera"].toObject();
    EXPECT_EQ(Numbers(camera["viewSize"]), (QVector<double>{3.2, 2.0}));
    EXPECT_EQ(Numbers(camera["viewCenter"]), (QVector<double>{0.0, 0.0}));
    EXPECT_EQ(Numbers(camera["viewMatrix"]), (QVector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    const QJsonObject display = document["viewportDisp"].toObject();
    for (const char *key : {"coordinateSurfaces", "meshBlocks", "streamlines", "isoSurfaces", "extremePoints"})
        EXPECT_TRUE(display[key].toArray().isEmpty()) << key;
    EXPECT_EQ(document["userCustomSettings_comment"].toString(),
              "Edit userCustomSettings above to customize display. Do not modify data below manually.");
}

TEST_F(CFieldViewRestartTest, TheViewTurnsAboutItsAxisAndUnreadableValuesCountAsOne)
{
    struct SCase {
        const char *name;
        double angle;
        double axis[3];
        double zoom;
        double scale;
        QVector<double> firstRows;
        QVector<double> size;
    };
    // The view size is 3.2 x 2.0 times scale / zoom, so scale 3 and zoom 2 give 4.8 x 3.0. Zero
    // for either counts as 1, which avoids an empty view or a division by zero. An axis of zero
    // length has no direction, so the angle is ignored and the matrix stays the identity.
    const SCase cases[] = {
        {"quarter turn about z", M_PI / 2, {0, 0, 1}, 1.0, 1.0, {0, -1, 0, 0, 1, 0, 0, 0}, {3.2, 2.0}},
        {"zero axis", M_PI / 2, {0, 0, 0}, 1.0, 1.0, {1, 0, 0, 0, 0, 1, 0, 0}, {3.2, 2.0}},
        {"zero zoom and scale", 0.0, {0, 0, 1}, 0.0, 0.0, {1, 0, 0, 0, 0, 1, 0, 0}, {3.2, 2.0}},
        {"zoom 2, scale 3", 0.0, {0, 0, 1}, 2.0, 3.0, {1, 0, 0, 0, 0, 1, 0, 0}, {4.8, 3.0}},
    };
    for (const SCase &c : cases) {
        CFieldViewRestart restart;
        restart.rotationAngle = c.angle;
        std::copy(c.axis, c.axis + 3, restart.rotationAxis);
        restart.zoom = c.zoom;
        restart.scale = c.scale;
        const QJsonObject document = restart.BuildDisplayJson(1.0, {});
        const QJsonObject camera = document["viewer"]["camera"].toObject();
        const QVector<double> matrix = Numbers(camera["viewMatrix"]);
        // The matrix is stored row by row: 0 -1 0 0, then 1 0 0 0, turns x towards y. Reading with
        // value() gives 0 for a missing entry instead of going out of range.
        for (int n = 0; n < 8; ++n)
            EXPECT_NEAR(matrix.value(n), c.firstRows[n], 1e-6) << c.name << " " << n;
        const QVector<double> size = Numbers(camera["viewSize"]);
        ASSERT_EQ(size.size(), 2) << c.name;
        EXPECT_NEAR(size[0], c.size[0], 1e-12) << c.name;
        EXPECT_NEAR(size[1], c.size[1], 1e-12) << c.name;
    }
}

TEST_F(CFieldViewRestartTest, SurfacesBecomeDisplayEntries)
{
    CFieldViewRestart restart;
    restart.duplicationMode = 2;
    restart.mirrorAxis = 1;
    SFieldViewComputationalSurface face;
    face.grid = 2;
    face.directionPlane = 2;
    face.current[1] = 7;
    face.display.colorIndex = 7;
    face.display.scalarFunction = "pressure [plot3d]";
    face.display.transparency = 0.25;
    SFieldViewComputationalSurface first = face;
    first.grid = 0;
    SFieldViewComputationalSurface none = face;
    none.directionPlane = 0;
    // Grid 2 is listed before grid 0 on purpose, as the mesh blocks must come out in grid order.
    // The surface with direction plane 0 has no constant direction and yields no entry.
    restart.computationalSurfaces = {face, first, none};
    const QJsonObject document = restart.BuildDisplayJson(1.0, {"Block 1"});
    const QJsonArray blocks = document["viewportDisp"]["meshBlocks"].toArray();
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0]["blockName"].toString(), "Block 1");
    // Only one block name is passed, so grid index 2 gets a name made from its number counted from
    // 1.
    EXPECT_EQ(blocks[1]["blockName"].toString(), "Grid3");
    const QJsonObject surface = blocks[1]["disp"]["surfaces"][0].toObject();
    // Plane 2 counts from 1 and becomes direction 1, the j direction, where the current index is
    // 7.
    EXPECT_EQ(surface["constantDirection"].toInt(), 1);
    EXPECT_EQ(Numbers(surface["constantValue"]), (QVector<double>{1, 7, 1}));
    EXPECT_EQ(Numbers(surface["ijkMin"]), (QVector<double>{1, 1, 1}));
    // Limits that were never set are written as 1 to 9999, which stands for the whole block.
    EXPECT_EQ(Numbers(surface["ijkMax"]), (QVector<double>{9999, 9999, 9999}));
    const QJsonObject drawable = surface["drawables"][0].toObject();
    EXPECT_EQ(Numbers(drawable["shadeColor"]), (QVector<double>{0.8, 0.8, 0.8, 1.0}));
    EXPECT_EQ(drawable["scalarVariable"].toString(), "P[Q]");
    EXPECT_FALSE(drawable["geometricColor"].toBool());
    // Transparency is turned into opacity: 1 - 0.25 = 0.75.
    EXPECT_EQ(drawable["alphaValue"].toDouble(), 0.75);
    EXPECT_EQ(drawable["contourCount"].toInt(), 16);
    const QJsonObject settings = document["userCustomSettings"].toObject();
    EXPECT_EQ(settings.value("mirror.Y").toBool(), true);
    EXPECT_EQ(settings.value("mirror.X").toBool(), false);
}

TEST_F(CFieldViewRestartTest, SeedsArePlacedInTheirBlockInEitherByteOrder)
{
    for (const bool swap : {false, true}) {
        CFieldViewRestart restart;
        restart.SetGridFile(WriteGrid(swap ? "big.x" : "little.x", {{2, 2, 2}, {3, 2, 2}}, swap));
        SFieldViewRake rake;
        // Index 1.5 lies halfway between x = 0 and x = 10 and gives 5. The indices 9 and 0 are
        // outside the 3 x 2 x 2 block and are clamped to 3 and 1, giving x = 20 and y = 0. Grids 0
        // and 3 do not exist in a file of two blocks, so those seeds keep their indices.
        for (const SFieldViewSeed &seed :
             {Seed(2, 1.5, 1, 1), Seed(2, 3, 2, 2), Seed(2, 9, 0, 1), Seed(0, 1, 1, 1), Seed(3, 1, 1, 1)})
            rake.seeds.append(seed);
        restart.rakes = {rake};
        restart.ResolveSeedPositions();
        const QVector<SFieldViewSeed> &seeds = restart.rakes[0].seeds;
        const double expected[3][3] = {{5, 0, 0}, {20, 100, 1000}, {20, 0, 0}};
        for (int s = 0; s < 3; ++s) {
            ASSERT_TRUE(seeds[s].xyz) << swap << " " << s;
            for (int a = 0; a < 3; ++a)
                EXPECT_DOUBLE_EQ(seeds[s].position[a], expected[s][a]) << swap << " " << s << " " << a;
        }
        EXPECT_FALSE(seeds[3].xyz);
        EXPECT_FALSE(seeds[4].xyz);
        // Placed seeds stay as they are.
        restart.ResolveSeedPositions();
        EXPECT_DOUBLE_EQ(restart.rakes[0].seeds[0].position[0], 5.0);
    }
}

TEST_F(CFieldViewRestartTest, ABlockPastTwoGibibytesIsReadAtItsOffset)
{
    // Multi-grid, three-dimensional doubles without markers: a first block
    // of 10000 x 10000 nodes left sparse, then a 2 x 1 x 1 block.
    const qint64 first = 100000000;
    const QString path = m_Dir.filePath("large.x");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const qint32 header[7] = {2, 10000, 10000, 1, 2, 1, 1};
    file.write(reinterpret_cast<const char *>(header), sizeof(header));
    // The header takes 28 bytes and the first block 3 * 100000000 * 8, so the second block starts
    // at 2400000028. That is past 2^31 = 2147483648, where a 32-bit signed offset would overflow.
    const qint64 second = sizeof(header) + 3 * first * 8;
    ASSERT_GT(second, qint64(1) << 31);
    if (!file.resize(second) || !file.seek(second))
        GTEST_SKIP() << "no sparse file here";
    // The two nodes of the second block, one array after another: x is 4 and 6, y is 1 and 1, z is
    // 2 and 2. Index 1.5 then gives x = 5, a value that the zeros of the sparse block cannot
    // produce.
    const double values[6] = {4.0, 6.0, 1.0, 1.0, 2.0, 2.0};
    file.write(reinterpret_cast<const char *>(values), sizeof(values));
    // Closing writes out buffered data, so the restart sees the complete file when it opens the
    // path.
    file.close();

    CFieldViewRestart restart;
    restart.SetGridFile(path);
    SFieldViewRake rake;
    rake.seeds.append(Seed(2, 1.5, 1, 1));
    restart.rakes = {rake};
    restart.ResolveSeedPositions();
    ASSERT_TRUE(restart.rakes[0].seeds[0].xyz);
    EXPECT_DOUBLE_EQ(restart.rakes[0].seeds[0].position[0], 5.0);
    EXPECT_DOUBLE_EQ(restart.rakes[0].seeds[0].position[2], 2.0);
}
