// The zone's block of the input file: its definition whole or piece by
// piece, the options that differ from the solver's, the BC and envelope
// lines in each piece and the lists of other items.
#include "modules/frisa/model/zones/CZone.h"

#include "modules/frisa/model/chimera/CBody.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace
{
// Compares the text a zone writes into the solver's input file, character by character, with the
// lines expected. The fixture holds one 5 x 4 x 3 zone in a simulation whose solver settings the
// tests change, because many zone lines depend on both. Block() gives the definition together with
// what follows it, Options() just the lines after the definition, for the whole zone or for one
// crop piece. Writing also uses up the simulation's item numbers, so a test that writes
// definitions twice has to set them back in between.
constexpr qint64 kViewId = 1;
const QString kPath = QStringLiteral("/data/grid.x");

class CZoneInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_pZone = AddZone(QStringLiteral("Z1"), IVector3D{5, 4, 3});
        // These are the numbers that appear in brackets in the comment lines: 3001 onward for
        // zones and pieces, 1001 for automatic bodies. Fixing them keeps the expected text stable.
        m_pSimulation->SetItemOrdinal(0, 3001);
        m_pSimulation->SetItemOrdinal(1, 1001);
    }
    void TearDown() override { ResetSimulationManager(); }

    // File index 0 is written as block 1 in the newp3d line, since the input counts blocks from 1.
    CZone *AddZone(const QString &name, const IVector3D &dims)
    {
        auto *zone = new CZone();
        m_pSimulation->Add(zone, name);
        zone->SetDimensions(dims);
        zone->SetGridAbsoluteFileName(kPath);
        zone->SetGridFileIndex(0);
        return zone;
    }

    QString Block(CZone &zone)
    {
        QString text;
        QTextStream out(&text);
        EXPECT_TRUE(zone.WriteInput(out, {}));
        out.flush();
        return text;
    }
    // The zone's lines after its definition.
    QString Options(CZone &zone, qint64 cropIndex = -1)
    {
        QString text;
        QTextStream out(&text);
        EXPECT_TRUE(zone.WriteZoneOptions(out, {}, cropIndex));
        out.flush();
        return text;
    }

    // Faces 0 to 4 come out as imin, imax, jmin, jmax and kmin for a right-handed zone. The BC
    // covers its whole face unless a test narrows it with SetBCRange.
    qint64 AddBC(qint32 face, qint32 type)
    {
        const qint64 id = m_pZone->AddBC(face, type, false);
        return id;
    }

    // A reference to the simulation's own solver, so a change made through it affects the next
    // text written.
    CSolver &Solver() { return m_pSimulation->GetSolver(); }

    CScriptedPromptService m_Prompts;
    CFrisaTestSimulation *m_pSimulation = nullptr;
    CZone *m_pZone = nullptr;
};

// The zone has no parent body, so one named after it is declared first. The point count is 5 x 4 x
// 3 = 60.
TEST_F(CZoneInputTest, AZoneOfDefaultsIsFiveLinesUnderItsOwnBody)
{
    EXPECT_EQ(Block(*m_pZone).toStdString(), "# Zone: Z1 (3001)\n# AutoBody: Z1 (1001)\n-body new body_Z1 external\n"
                                             "-zone newp3d /data/grid.x 1 Z1\n# ZonePointCount: 60\n");
}

TEST_F(CZoneInputTest, TheDefinitionFollowsBodyPathHandednessAndTransform)
{
    auto *body = new CBody();
    const qint64 bodyId = m_pSimulation->Add(body, QStringLiteral("B"));
    // Being the child of a body removes the automatic body lines from the text expected below.
    body->AddChild(m_pZone->GetId(), false);
    // The blank in the path is written as a question mark, which keeps the path a single word on
    // its line.
    m_pZone->SetGridAbsoluteFileName(QStringLiteral("/data/my grid.x"));
    m_pZone->SetGridFileIndex(2);
    // A left-handed grid adds the cnv.i line after the point count.
    m_pZone->SetBool(QStringLiteral("Grid.IsRHS"), false, true);
    ASSERT_EQ(m_pZone->GetParentId(), bodyId);
    EXPECT_EQ(Block(*m_pZone).toStdString(), "# Zone: Z1 (3001)\n-zone newp3d /data/my?grid.x 3 Z1\n"
                                             "# ZonePointCount: 60\n-zone cnv.i\n");
}

TEST_F(CZoneInputTest, ACroppedZoneDeclaresEachPieceWithItsWindowAndBoard)
{
    CZone *flat = AddZone(QStringLiteral("Z2"), IVector3D{9, 4, 1});
    // The pieces share the plane I = 5. A board of -1 writes no board line. The single K plane is
    // written as the window 1 2 and counted twice, so each piece has 5 x 4 x 2 = 40 points.
    flat->SetCropPieces({IVector3D{1, 1, 1}, IVector3D{5, 1, 1}}, {IVector3D{5, 4, 1}, IVector3D{9, 4, 1}}, {-1, 1});
    EXPECT_EQ(Block(*flat).toStdString(),
              "# Zone: Z2\n# AutoBody: Z2 (1001)\n-body new body_Z2 external multiblock\n"
              "# Zone: Z2 Crop: #1 (3001)\n-zone newp3d /data/grid.x 1 Z2_Crop1\n-zone crop 1 5 1 4 1 2\n"
              "# ZonePointCount: 40\n"
              "# Zone: Z2 Crop: #2 (3002)\n-zone newp3d /data/grid.x 1 Z2_Crop2\n-zone board 1\n"
              "-zone crop 5 9 1 4 1 2\n# ZonePointCount: 40\n");
    // Whole, a flat zone counts its one plane once; one piece of a board is
    // written whole with its board.
    flat->SetCropPieces({IVector3D{1, 1, 1}}, {IVector3D{9, 4, 1}}, {3});
    // The two pieces above took 3001 and 3002, and the body took 1001. Without the reset the
    // second text would carry later numbers.
    m_pSimulation->SetItemOrdinal(0, 3001);
    m_pSimulation->SetItemOrdinal(1, 1001);
    EXPECT_EQ(Block(*flat).toStdString(), "# Zone: Z2 (3001)\n# AutoBody: Z2 (1001)\n-body new body_Z2 external\n"
                                          "-zone newp3d /data/grid.x 1 Z2\n-zone board 3\n# ZonePointCount: 36\n");
}

TEST_F(CZoneInputTest, OptionsAreWrittenWhereTheyDifferFromTheSolver)
{
    struct Case {
        const char *name;
        const char *zoneKey;
        qint64 zoneValue;
        const char *solverKey;
        qint64 solverValue;
        const char *lines;
    };
    // Rows with a null solver key run against the solver's defaults. Layers 2 is dropped when the
    // solver has 0 but written when it has 3. Order 6 is written under solver order 5 and dropped
    // under 1. Values outside a table, such as order 9 or mode 7, write no line. In the multigrid
    // row the zone holds 0 and the line carries the solver's 2.
    const Case cases[] = {
        {"defaults", nullptr, 0, nullptr, 0, ""},
        {"layers as the solver's 0", "1D.Layers", 2, "Chimera.Layers", 0, ""},
        {"layers", "1D.Layers", 2, "Chimera.Layers", 3, "-zone chimera layers 2\n"},
        {"weno5 under mp5", "1D.SpatialOrder", 6, "Numerical.SpatialOrder", 5, "-zone order weno5.char\n"},
        {"weno5 under uw2", "1D.SpatialOrder", 6, "Numerical.SpatialOrder", 1, ""},
        {"first order", "1D.SpatialOrder", 0, nullptr, 0, "-zone order 1st\n"},
        {"order outside the table", "1D.SpatialOrder", 9, nullptr, 0, ""},
        {"detection", "1D.BCDetect", 2, nullptr, 0, "-zone detect yes\n-zone bc impermeable\n"},
        {"chimera mode", "1D.ChimeraMode", 1, nullptr, 0, "-zone chimera manual\n"},
        {"chimera mode outside", "1D.ChimeraMode", 7, nullptr, 0, ""},
        {"zonal turbulence", "1D.ZonalTurbulence", 2, nullptr, 0, "-zone tu baldwin.lomax\n"},
        {"surface cut", "1D.SurfaceCut", 3, nullptr, 0, "-zone chimera surface.cut tight\n"},
        {"surface cut outside", "1D.SurfaceCut", 8, nullptr, 0, ""},
        {"multigrid", "1D.MultigridLevel", 0, "Numerical.MultigridLevel", 2, "-zone multigrid 2\n"},
        {"interpolation", "1D.DisableInterpolation", 1, nullptr, 0, "-zone chimera disable.interpolation\n"},
        {"cut by bodies", "1D.CutByBodies", 0, nullptr, 0, "-zone chimera do.not.cut.me.with all.bodies\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CZone *zone = AddZone(QStringLiteral("Z"), IVector3D{5, 4, 3});
        if (c.zoneKey) {
            const QString key = QString::fromLatin1(c.zoneKey);
            // These two keys hold booleans, so the row's number is turned into one. The last
            // argument differs from the value in both branches: the opposite boolean here, and
            // below a number that no row uses.
            if (key == "1D.DisableInterpolation" || key == "1D.CutByBodies")
                zone->SetBool(key, c.zoneValue != 0, !c.zoneValue);
            else
                zone->SetInt(key, c.zoneValue, -12345);
        }
        // The solver is shared by all rows. Copying it before the change and back after the check
        // stops one row's setting from altering the lines of the next.
        CSolver saved = Solver();
        if (c.solverKey)
            Solver().SetInt(QString::fromLatin1(c.solverKey), c.solverValue, -12345);
        EXPECT_EQ(Options(*zone).toStdString(), c.lines);
        Solver().CopyFrom(saved);
    }
}

TEST_F(CZoneInputTest, TheSpatialOrderSettersStoreWhatTheOrderLineReads)
{
    m_pZone->SetZoneSpatialOrder(5);
    m_pZone->SetZoneSpatialOrderSubType(1);
    // The solver gets the same order 5 as the zone, so the zone's sub type is what makes the line
    // necessary.
    Solver().SetInt(QStringLiteral("Numerical.SpatialOrder"), 5, 2);
    EXPECT_EQ(Options(*m_pZone).toStdString(), "-zone order mp5.prim\n");
    m_pZone->SetZoneSpatialOrder(3);
    m_pZone->SetZoneSpatialOrderSubType(3);
    // Setting both values to 3 must leave nothing stored under "1D", including the entries made
    // above.
    EXPECT_TRUE(m_pZone->GetChild(QStringLiteral("1D")).IsEmpty());
}

// Priorities 3, 0 and 3 put the second BC first. The other two are equal and keep the order in
// which they were added, so imin comes before jmin.
TEST_F(CZoneInputTest, BCsAreWrittenByAscendingPriorityInListOrder)
{
    const qint64 a = AddBC(0, 2);
    const qint64 b = AddBC(1, 2);
    const qint64 c = AddBC(2, 2);
    m_pZone->SetInt(QStringLiteral("BC.%1.Priority").arg(a), 3, 0);
    m_pZone->SetInt(QStringLiteral("BC.%1.Priority").arg(b), 0, -1);
    m_pZone->SetInt(QStringLiteral("BC.%1.Priority").arg(c), 3, 0);
    EXPECT_EQ(Options(*m_pZone).toStdString(), "-bc imax symmetry\n-bc imin symmetry\n-bc jmin symmetry\n");
}

TEST_F(CZoneInputTest, RefusedDonorsComeZeroFirstThenByValueTheLaterOfEqualsFirst)
{
    // D0 to D3 get 0, 5, 2 and 5. By value this gives D0, then D2, then the two fives with the
    // later D3 ahead of D1. A plain stable sort would put D1 before D3.
    const qint64 values[] = {0, 5, 2, 5};
    QVector<qint64> ids;
    for (int n = 0; n < 4; ++n) {
        CZone *donor = AddZone(QStringLiteral("D%1").arg(n), IVector3D{2, 2, 2});
        ids.append(donor->GetId());
        m_pZone->SetInt(QStringLiteral("2D.InterpolationPriority.%1.Data").arg(donor->GetId()), values[n], 999999);
    }
    // A cropped donor is named by its pieces.
    auto *cropped = dynamic_cast<CZone *>(m_pSimulation->FindItem(ids[2], -1));
    // Cropped zones are written under their piece names, so a line naming D2 itself would refer to
    // a zone the input does not declare.
    cropped->SetCropPieces({IVector3D{1, 1, 1}, IVector3D{1, 1, 2}}, {IVector3D{2, 2, 2}, IVector3D{2, 2, 2}},
                           {-1, -1});
    EXPECT_EQ(Options(*m_pZone).toStdString(),
              "-zone chimera do.not.interpolate.from D0\n-zone chimera do.not.interpolate.from D2_Crop1\n"
              "-zone chimera do.not.interpolate.from D2_Crop2\n-zone chimera do.not.interpolate.from D3\n"
              "-zone chimera do.not.interpolate.from D1\n\n");
}

TEST_F(CZoneInputTest, AWallsWordFollowsItsSubTypeTheEquationsAndDetection)
{
    struct Case {
        qint64 subType;
        qint64 equationSet;
        qint64 detect;
        const char *line;
    };
    // Sub type 2 follows the solver: noslip with equation set 2, impermeable with 0 or when
    // detection is 2. Sub types 0 and 1 are fixed, and each is tried with the equation set that
    // gives sub type 2 the opposite word.
    const Case cases[] = {
        {2, 2, 0, "-bc kmin noslip\n"},      {2, 0, 0, "-bc kmin impermeable\n"}, {2, 2, 2, "-bc kmin impermeable\n"},
        {0, 2, 0, "-bc kmin impermeable\n"}, {1, 0, 0, "-bc kmin noslip\n"},
    };
    const qint64 bc = AddBC(4, 0);
    // The BC and the solver are reused, which works because each pass sets all three inputs again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        m_pZone->SetInt(QStringLiteral("BC.%1.BCSubType").arg(bc), c.subType, -1);
        Solver().SetInt(QStringLiteral("Numerical.EquationSet"), c.equationSet, 2);
        Solver().SetInt(QStringLiteral("Exec.BCDetect"), c.detect, 0);
        EXPECT_EQ(Options(*m_pZone).toStdString(), c.line);
    }
}

TEST_F(CZoneInputTest, BCsAndEnvelopesAreGivenInThePiecesOwnFrame)
{
    const qint64 imin = AddBC(0, 2);
    // J 1 to 3 is part of the face's 4 and is written. K 1 to 3 is all of it and is left out.
    // Envelope lines, by contrast, give all three ranges even when they are full.
    m_pZone->SetBCRange(imin, IVector3D{1, 1, 1}, IVector3D{1, 3, 3});
    const qint64 jmax = AddBC(3, 7);
    const qint64 periodic = AddBC(4, 4);
    const qint64 envelope = m_pZone->AddEnvelope(IVector3D{1, 1, 1}, IVector3D{2, 4, 3}, false);
    m_pZone->SetInt(QStringLiteral("Envelope.%1.Usage").arg(envelope), 1, 0);
    (void)jmax;
    (void)periodic;
    EXPECT_EQ(Options(*m_pZone).toStdString(), "-bc imin symmetry j = 1,3\n-bc jmax intake\n-bc kdim periodic\n"
                                               "-zone chimera kill i = 1,2 , j = 1,4 , k = 1,3\n");
    // Left-handed: Imin is written on imax, I mirrored.
    m_pZone->SetBool(QStringLiteral("Grid.IsRHS"), false, true);
    EXPECT_EQ(Options(*m_pZone).toStdString(), "-bc imax symmetry j = 1,3\n-bc jmax intake\n-bc kdim periodic\n"
                                               "-zone chimera kill i = 4,5 , j = 1,4 , k = 1,3\n");
    // Put back before cropping, so that the piece results below show the shift of indices without
    // the mirroring.
    m_pZone->SetBool(QStringLiteral("Grid.IsRHS"), true, true);
    // A piece of J 1 to 2 and K 1 to 2 holds neither Jmax nor the periodic
    // pair's far side.
    m_pZone->SetCropPieces({IVector3D{1, 1, 1}, IVector3D{1, 2, 1}}, {IVector3D{5, 2, 2}, IVector3D{5, 4, 3}},
                           {-1, -1});
    // Piece 0 cuts the BC's J range 1 to 3 down to 1 to 2, which is the piece's whole face, so no
    // range is written.
    EXPECT_EQ(Options(*m_pZone, 0).toStdString(), "-bc imin symmetry\n"
                                                  "-zone chimera kill i = 1,2 , j = 1,2 , k = 1,2\n");
    // Piece 1 starts at J = 2. The BC keeps J 2 to 3, written as 1 to 2 in the piece's own count,
    // and the envelope's J 2 to 4 becomes 1 to 3. The piece spans all of K, so the periodic line
    // is back.
    EXPECT_EQ(Options(*m_pZone, 1).toStdString(), "-bc imin symmetry j = 1,2\n-bc jmax intake\n-bc kdim periodic\n"
                                                  "-zone chimera kill i = 1,2 , j = 1,3 , k = 1,3\n");
}

TEST_F(CZoneInputTest, EveryPieceRepeatsTheOptionsListsAndParameterLinesOfItsBCs)
{
    CZone *donor = AddZone(QStringLiteral("D"), IVector3D{2, 2, 2});
    m_pZone->SetInt(QStringLiteral("2D.InterpolationPriority.%1.Data").arg(donor->GetId()), 0, 999999);
    m_pZone->SetInt(QStringLiteral("1D.ChimeraMode"), 0, 2);
    const qint64 farfield = AddBC(4, 1);
    // The parameter belongs to the BC and is written on an indented line under it, so it must be
    // repeated wherever the BC is.
    m_pZone->SetDouble(QStringLiteral("BC.%1.Parameter.Pressure").arg(farfield), 2.5, 999999.0);
    m_pZone->SetCropPieces({IVector3D{1, 1, 1}, IVector3D{3, 1, 1}}, {IVector3D{3, 4, 3}, IVector3D{5, 4, 3}},
                           {-1, -1});
    // One string holds the BC, its parameter, the refused donor and the chimera mode, so their
    // order is checked along with their presence.
    const std::string piece = "-bc kmin riemann\n\tp = 2.5\n-zone chimera do.not.interpolate.from D\n\n"
                              "-zone chimera auto\n";
    const std::string text = Block(*m_pZone).toStdString();
    const size_t first = text.find(piece);
    // This must stop the test: npos plus the length of the piece would wrap round to a small
    // number, and the search below would start near the beginning of the text.
    ASSERT_NE(first, std::string::npos) << text;
    // Starting past the first match means that a second, separate copy is needed, one for each
    // piece.
    EXPECT_NE(text.find(piece, first + piece.size()), std::string::npos) << text;
}

TEST_F(CZoneInputTest, TextValuesThatBreakALineAreFound)
{
    // An empty key means that no value was found that breaks a line.
    EXPECT_EQ(m_pZone->FindMultiLineInputKey(), "");
    m_pZone->SetString(QStringLiteral("1D.FkValue"), QStringLiteral("0.1\n-zone evil"), QString());
    EXPECT_EQ(m_pZone->FindMultiLineInputKey(), "1D.FkValue");
    // A tab counts as well as a line break. The value set before is still in place, yet this key
    // is the one reported.
    m_pZone->SetString(QStringLiteral("1D.ChimeraTolerance"), QStringLiteral("1e-3\t"), QString());
    EXPECT_EQ(m_pZone->FindMultiLineInputKey(), "1D.ChimeraTolerance");
    // A lone carriage return is also caught, and the grid path is reported ahead of the two values
    // under "1D" that are still there.
    m_pZone->SetGridAbsoluteFileName(QStringLiteral("/data/a\rb.x"));
    EXPECT_EQ(m_pZone->FindMultiLineInputKey(), "Grid.AbsoluteFileName");
}

} // namespace
