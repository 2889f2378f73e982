// The phantom blocks of the solver input file: header with its ordinal,
// vertices once per block, the kill, revive and initial-value commands of
// each shape with their subject lines, a fan that is not convex written as
// triangles, and the vertex item's line.
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/phantoms/CEllipsePhantom.h"
#include "modules/frisa/model/phantoms/CEllipsoidPhantom.h"
#include "modules/frisa/model/phantoms/CFanPhantom.h"
#include "modules/frisa/model/phantoms/CRegionPhantom.h"
#include "modules/frisa/model/phantoms/CVertex.h"

#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr qint64 kViewId = 1;

// Each test gets a fresh fixture holding one simulation with one zone, Wing. Tests add phantoms to
// it, put zones on their subject lists and compare the text WriteInput produces, line by line.
class CPhantomInputTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        // Item type 3 is the one phantoms report, so the first phantom of each test is headed
        // (2001).
        m_pSimulation->SetItemOrdinal(3, 2001);
        // The id is kept because subject lists and exclusions work with ids; the name is what
        // appears in the written lines.
        m_nWing = m_pSimulation->Add(new CZone(), "Wing");
    }
    // Runs before the fixture's members are destroyed, so m_Prompts still exists while the manager
    // is reset.
    void TearDown() override { ResetSimulationManager(); }

    // Has to be public: the lambdas in the shape table call it through a CPhantomInputTest
    // reference, which protected access from the derived test class would not allow.
    template <typename Phantom> Phantom *Add(const QString &name)
    {
        auto *phantom = new Phantom();
        m_pSimulation->Add(phantom, name);
        return phantom;
    }

    // Returns what the item writes as separate lines. The result of WriteInput goes to ok when the
    // caller passes it, which tells an item that wrote nothing on purpose from one that failed.
    static QStringList Block(CFrisaItem &item, const QVector<qint64> &excluded = {}, bool *ok = nullptr)
    {
        QString text;
        QTextStream out(&text);
        const bool written = item.WriteInput(out, excluded);
        if (ok)
            *ok = written;
        out.flush();
        // Text ending in a newline splits into one extra empty string, and empty text into a list
        // of just one. Only that last entry is dropped, so a stray blank line elsewhere still
        // fails a comparison.
        QStringList lines = text.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Matches at the start of the line, so headers, vertices, "-chimera" lines and anything
    // indented are left out.
    static QStringList Commands(const QStringList &lines)
    {
        QStringList commands;
        for (const QString &line : lines) {
            if (line.startsWith("-phantom") || line.startsWith("-shape"))
                commands.append(line);
        }
        return commands;
    }

    CScriptedPromptService m_Prompts;
    CFrisaTestSimulation *m_pSimulation = nullptr;
    // Stays -1 until SetUp has added the zone.
    qint64 m_nWing = -1;
};

TEST_F(CPhantomInputTest, ACylinderWithAKillSubjectWritesItsWholeBlock)
{
    auto *cylinder = Add<CCylinderPhantom>("Cyl");
    // The x of the pair is the inner radius and the y the outer one, so (0.1, 0.6) comes out as
    // "rmin2 0.1" and "rmax2 0.6". The other end keeps its default of 0 and 0.5.
    ASSERT_TRUE(cylinder->SetR1(QPointF(0.1, 0.6), true));
    // List 0 holds the subjects to kill, list 1 those to revive.
    cylinder->AddSubject(0, m_nWing);
    bool ok = false;
    EXPECT_EQ(Block(*cylinder, {}, &ok),
              (QStringList{"# Phantom: Cyl (2001)", "-vertex Cyl.c1 0 0 0", "-vertex Cyl.c2 1 0 0",
                           "-phantom kill_Cyl cylinder c1 Cyl.c1 c2 Cyl.c2 rmax1 0.5 rmax2 0.6 rmin1 0 rmin2 0.1",
                           "-chimera do.not.cut.holes.in all", "\t-chimera cut.holes.in Wing"}));
    EXPECT_TRUE(ok);
}

TEST_F(CPhantomInputTest, EachShapeWritesItsCommand)
{
    // Each maker adds a phantom to the fixture's simulation and returns it, so the loop below can
    // treat all shapes alike. The command is the single "-phantom" line expected for it.
    const struct {
        const char *name;
        std::function<CPhantom *(CPhantomInputTest &)> make;
        const char *command;
    } cases[] = {
        {"region",
         [](CPhantomInputTest &t) {
             auto *region = t.Add<CRegionPhantom>("Box");
             region->SetStart(DVector3D{0.0, 0.0, 0.0});
             // A coordinate of 999999.0 means the bound is not set: "z > 0" is written from the
             // start point, but there is no "z <" term.
             region->SetEnd(DVector3D{1.0, 2.0, 999999.0});
             return region;
         },
         "-phantom kill_Box region x > 0 x < 1 y > 0 y < 2 z > 0 inside"},
        {"region with swapped x",
         [](CPhantomInputTest &t) {
             auto *region = t.Add<CRegionPhantom>("Box");
             // Start x 5 and end x 1 are put in ascending order, giving "x > 1 x < 5". With y and
             // z unset at both ends, those axes are not mentioned at all.
             region->SetStart(DVector3D{5.0, 999999.0, 999999.0});
             region->SetEnd(DVector3D{1.0, 999999.0, 999999.0});
             return region;
         },
         "-phantom kill_Box region x > 1 x < 5 inside"},
        {"new region", [](CPhantomInputTest &t) { return t.Add<CRegionPhantom>("R"); },
         "-phantom kill_R region inside"},
        {"outside cylinder",
         [](CPhantomInputTest &t) {
             auto *cylinder = t.Add<CCylinderPhantom>("C");
             cylinder->SetBool("External", true, false);
             return cylinder;
         },
         "-phantom kill_C cylinder c1 C.c1 c2 C.c2 rmax1 0.5 rmax2 0.5 rmin1 0 rmin2 0 outside"},
        {"ellipse", [](CPhantomInputTest &t) { return t.Add<CEllipsePhantom>("E"); },
         "-phantom kill_E ellipse a1 E.a1 a2 E.a2 b E.b span 1 inside"},
        {"mirrored ellipse",
         [](CPhantomInputTest &t) {
             auto *ellipse = t.Add<CEllipsePhantom>("E");
             STransformMatrix mirror;
             // A mirror reverses orientation, which the command shows as "span -1" in place of
             // "span 1".
             mirror.PreMirror(2);
             ellipse->SetAppliedTransform(mirror);
             return ellipse;
         },
         "-phantom kill_E ellipse a1 E.a1 a2 E.a2 b E.b span -1 inside"},
        {"ellipsoid", [](CPhantomInputTest &t) { return t.Add<CEllipsoidPhantom>("S"); },
         "-phantom kill_S ellipsoid a1 S.a1 a2 S.a2 b S.b inside"},
        {"square fan", [](CPhantomInputTest &t) { return t.Add<CFanPhantom>("F"); },
         "-phantom kill_F fan.cylinder np F.p1 np F.p2 np F.p3 np F.p4 span 1 inside"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CPhantom *phantom = c.make(*this);
        phantom->AddSubject(0, m_nWing);
        EXPECT_EQ(Commands(Block(*phantom)), QStringList{c.command});
        // Some cases reuse a name (Box, E), so each phantom is deleted before the next one is
        // made. The pointer must not be used after this.
        m_pSimulation->DeleteItem(phantom->GetId(), -1);
    }
}

TEST_F(CPhantomInputTest, KillAndReviveShareOneSetOfVertices)
{
    auto *cylinder = Add<CCylinderPhantom>("Cyl");
    const qint64 tail = m_pSimulation->Add(new CZone(), "Tail");
    cylinder->AddSubject(0, m_nWing);
    cylinder->AddSubject(1, tail);
    const QStringList lines = Block(*cylinder);
    EXPECT_EQ(lines.filter("-vertex").size(), 2);
    // Ten lines are the header, two vertices, three lines for the kill part and four for the
    // revive part, which has the extra "-revive". The ASSERT keeps the indexing up to lines[9]
    // within the list.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[3].startsWith("-phantom kill_Cyl cylinder"));
    EXPECT_EQ(lines[5], "\t-chimera cut.holes.in Wing");
    EXPECT_TRUE(lines[6].startsWith("-phantom revive_Cyl cylinder"));
    EXPECT_EQ(lines[7], "-revive");
    EXPECT_EQ(lines[8], "-chimera do.not.cut.holes.in all");
    EXPECT_EQ(lines[9], "\t-chimera cut.holes.in Tail");
}

TEST_F(CPhantomInputTest, InitialValuesMakeAShapeCommandAndTheInitLine)
{
    auto *region = Add<CRegionPhantom>("R");
    // The keys differ from the names in the file: Pressure is written as p, Vx as u and
    // GasFraction as pg. The line has its own fixed order, with u first although the pressure is
    // set first here.
    region->SetDouble("Parameter.Pressure", 101325.0, 999999.0);
    region->SetDouble("Parameter.Vx", 10.0, 999999.0);
    region->SetDouble("Parameter.GasFraction", 0.5, 999999.0);
    // With no subjects, the values alone produce a "-shape" command and no "-phantom" one. The gas
    // fraction is stored but not written yet.
    EXPECT_EQ(Block(*region),
              (QStringList{"# Phantom: R (2001)", "-shape shape_R region inside", "-init u = 10, p = 101325"}));

    // The gas fraction joins when the simulation solves gas.
    m_pSimulation->GetSolver().SetBool("Flow.SolveGas", true, false);
    EXPECT_EQ(Block(*region).last(), "-init u = 10, p = 101325, pg = 0.5");
}

TEST_F(CPhantomInputTest, WithoutSubjectsOrValuesAPhantomStillWritesAKillCommand)
{
    auto *cylinder = Add<CCylinderPhantom>("Cyl");
    const QStringList lines = Block(*cylinder);
    // Header, two vertices, the kill command and the line that spares all zones. No "cut.holes.in"
    // line follows, as there is no subject to name.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[3].startsWith("-phantom kill_Cyl"));
    EXPECT_EQ(lines[4], "-chimera do.not.cut.holes.in all");
}

TEST_F(CPhantomInputTest, ExcludedSubjectsAreLeftOutAndAnEmptiedListWritesNoBlock)
{
    auto *region = Add<CRegionPhantom>("R");
    const qint64 tail = m_pSimulation->Add(new CZone(), "Tail");
    region->AddSubject(0, m_nWing);
    region->AddSubject(1, tail);
    // Excluding Tail empties the revive list, so no revive command is written either. The kill
    // part still has Wing and is unaffected.
    const QStringList lines = Block(*region, {tail});
    EXPECT_EQ(Commands(lines), QStringList{"-phantom kill_R region inside"});
    EXPECT_FALSE(lines.contains("\t-chimera cut.holes.in Tail"));
}

TEST_F(CPhantomInputTest, ACroppedZoneSubjectGetsOneLinePerPiece)
{
    auto *zone = new CCroppedTestZone();
    // Three pieces give the names Hull_Crop1 to Hull_Crop3, counted from 1.
    zone->m_nCropCount = 3;
    const qint64 id = m_pSimulation->Add(zone, "Hull");
    auto *region = Add<CRegionPhantom>("R");
    region->AddSubject(0, id);
    // The filter matches anywhere in the line, so an extra line for the uncropped name Hull would
    // be caught too and fail the comparison.
    EXPECT_EQ(Block(*region).filter("cut.holes.in Hull"),
              (QStringList{"\t-chimera cut.holes.in Hull_Crop1", "\t-chimera cut.holes.in Hull_Crop2",
                           "\t-chimera cut.holes.in Hull_Crop3"}));
}

TEST_F(CPhantomInputTest, PhantomsAreNumberedInWritingOrderAndNamedOnOneLine)
{
    QStringList headers;
    // Each phantom is added and written before the next is added, so the ordinals 2001 to 2003
    // follow both orders. A line break kept in the third name would split its header, and first()
    // would then return only "# Phantom: Two".
    for (const char *name : {"A", "B", "Two\nLines"})
        headers.append(Block(*Add<CRegionPhantom>(name)).first());
    EXPECT_EQ(headers, (QStringList{"# Phantom: A (2001)", "# Phantom: B (2002)", "# Phantom: Two Lines (2003)"}));
}

TEST_F(CPhantomInputTest, AnLShapedFanIsWrittenAsFourTriangles)
{
    auto *fan = Add<CFanPhantom>("F");
    // The corner at (1, 1, 0) points inwards, which makes the outline concave. Six corners divide
    // into 6 - 2 = 4 triangles.
    fan->SetPoints({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
    fan->AddSubject(0, m_nWing);
    const QStringList lines = Block(*fan);
    // The triangles share the corners, so there are six vertex lines rather than twelve.
    EXPECT_EQ(lines.filter("-vertex").size(), 6);
    EXPECT_TRUE(lines[1].startsWith("    -vertex F.p1 0 0 0"));
    const QStringList commands = Commands(lines);
    ASSERT_EQ(commands.size(), 4);
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(commands[t].startsWith(QStringLiteral("-phantom kill_F_Triangle%1 fan.cylinder np F.p").arg(t + 1)))
            << commands[t].toStdString();
    // Each triangle is a command of its own and needs its own subject line, hence four for one
    // subject.
    EXPECT_EQ(lines.filter("cut.holes.in Wing").size(), 4);
}

TEST_F(CPhantomInputTest, VertexLinesAreInWorldWithFifteenDigits)
{
    auto *cylinder = Add<CCylinderPhantom>("Cyl");
    // Set while the applied transform is still identity, so the point is the same in local and
    // world coordinates. The move that follows adds 2 to y of both ends in the written lines.
    cylinder->SetP1(DVector3D{1.0 / 3.0, 0.0, 0.0});
    STransformMatrix moved;
    moved.PreTranslate(DVector3D{0.0, 2.0, 0.0});
    cylinder->SetAppliedTransform(moved);
    const QStringList lines = Block(*cylinder);
    EXPECT_EQ(lines[1], "-vertex Cyl.c1 0 2 0");
    EXPECT_EQ(lines[2], "-vertex Cyl.c2 0.333333333333333 2 0");
}

TEST_F(CPhantomInputTest, TheSecondSemiAxisIsAVertexAcrossTheFirstAxis)
{
    auto *ellipse = Add<CEllipsePhantom>("E");
    EXPECT_EQ(Block(*ellipse).mid(1, 3),
              (QStringList{"-vertex E.a1 0 0 0", "-vertex E.a2 1 0 0", "-vertex E.b  0 0.25 0"}));

    auto *ellipsoid = Add<CEllipsoidPhantom>("S");
    // The axis now runs from (0, 0, 0) to (0, 2, 0), so its midpoint is (0, 1, 0).
    ellipsoid->SetA2(DVector3D{0.0, 2.0, 0.0});
    const QStringList b = Block(*ellipsoid).at(3).split(' ');
    ASSERT_EQ(b.size(), 6);
    EXPECT_EQ(b[1], "S.b");
    // The offset of b from the midpoint must be as long as the default semi-axis, 0.25, and
    // perpendicular to the axis. Many directions satisfy that, so the test checks length and dot
    // product instead of fixed coordinates.
    const DVector3D offset = DVector3D{b[3].toDouble(), b[4].toDouble(), b[5].toDouble()}.Sub(DVector3D{0.0, 1.0, 0.0});
    EXPECT_NEAR(offset.Length(), 0.25, 1e-12);
    EXPECT_NEAR(offset.Dot(DVector3D{0.0, 2.0, 0.0}), 0.0, 1e-12);
}

TEST_F(CPhantomInputTest, AVertexWritesOneLineUnlessExcluded)
{
    auto *vertex = new CVertex();
    const qint64 id = m_pSimulation->Add(vertex, "P");
    EXPECT_EQ(Block(*vertex), QStringList{"-vertex P 0 0 0"});
    vertex->SetXYZ(DVector3D{1.5, 0.0, -2.25e-7});
    EXPECT_EQ(Block(*vertex), QStringList{"-vertex P 1.5 0 -2.25e-07"});
    // A vertex item is written with six significant digits, so 1234567.8 becomes 1.23457e+06. The
    // vertices of a phantom's block have fifteen.
    vertex->SetXYZ(DVector3D{1234567.8, 0.0, 0.0});
    EXPECT_EQ(Block(*vertex), QStringList{"-vertex P 1.23457e+06 0 0"});
    bool ok = false;
    // The item's own id is on the excluded list. It writes nothing, yet still reports success.
    EXPECT_TRUE(Block(*vertex, {id}, &ok).isEmpty());
    EXPECT_TRUE(ok);
}

TEST_F(CPhantomInputTest, APhantomOutsideASimulationWritesNothing)
{
    CRegionPhantom region;
    // Starts as true so that the false expected below can only come from WriteInput.
    bool ok = true;
    EXPECT_TRUE(Block(region, {}, &ok).isEmpty());
    EXPECT_FALSE(ok);
}
} // namespace
