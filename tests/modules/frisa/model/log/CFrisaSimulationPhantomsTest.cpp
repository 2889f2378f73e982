// Phantoms from the global log's chimera section: the blocks that make one,
// their shapes' values, subjects, parents and initial disturbances.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/phantoms/CEllipsePhantom.h"
#include "modules/frisa/model/phantoms/CEllipsoidPhantom.h"
#include "modules/frisa/model/phantoms/CFanPhantom.h"
#include "modules/frisa/model/phantoms/CRegionPhantom.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
constexpr double kUnset = 999999.0;
// Tests address these lines by position: index 0 is the shape line, 1 is c1 and 5 is rmin1. One
// case replaces the first two lines through mid(2), another overwrites index 5, so a new or moved
// line here changes what they test.
const QStringList kCylinder{"# cylinder",    "#   c1 = 1.0, 2.0, 3.0", "#   c2 = 1, 2, 9", "#   rmax1 = 2",
                            "#   rmax2 = 3", "#   rmin1 = 0.5",        "#   rmin2 = 1"};

class CFrisaSimulationPhantomsTest : public CGlobalLogFixture
{
protected:
    // Zones z1 and z2, a body "wing" and a vertex "v1" at (4, 5, 6); then the
    // chimera section and the further sections.
    bool Read(const QStringList &chimera, const QVector<QPair<QString, QStringList>> &sections = {})
    {
        CFrisaRunWriter run;
        run.Zone("z1", {3, 3, 3}).Zone("z2", {3, 3, 3});
        run.Section("##### ## Chimera #####", chimera);
        for (const auto &section : sections)
            run.Section(section.first, section.second);
        // The zones have to exist before the phantoms are read, because the cut lines name them as
        // subjects. The body and the vertex are added by hand below for the same reason: a phantom
        // header can name a parent and a shape point can name a vertex.
        if (!ReadRun(run) || !m_pSimulation->ReadBoundaryConditions(false))
            return false;
        auto *body = new CBody();
        m_pSimulation->Add(body, "wing");
        // The list name passed to Add and the analyze name are separate values. Named compares the
        // first, while the point test hands the second to ReadShapeValue, so both get the same
        // text.
        body->SetAnalyzeName("wing");
        auto *vertex = new CVertex();
        m_pSimulation->Add(vertex, "v1");
        vertex->SetAnalyzeName("v1");
        vertex->SetDVector3D("1D.XYZ", DVector3D{4.0, 5.0, 6.0}, DVector3D{});
        // As with the overlaps, an incomplete or unknown block is no failure: the result stays
        // true and the phantom is simply not there.
        return m_pSimulation->ReadPhantoms();
    }
    // Returns the first item of that name, of whatever type, and null if there is none. Its caller
    // uses the result at once, so the name has to be one that Read adds, such as "wing".
    CItem *Named(const QString &name) const
    {
        for (CItem *item : m_pSimulation->GetItemList(-1)) {
            if (item->GetName(0) == name)
                return item;
        }
        return nullptr;
    }
};

// The shape is the number that GetShapeType returns: 0 region, 1 ellipse, 2 ellipsoid, 3 cylinder,
// 4 fan.
struct SBlockCase {
    const char *name;
    QStringList lines;
    int shape; // -1: no phantom
};

class CFrisaSimulationPhantomBlockTest : public CFrisaSimulationPhantomsTest,
                                         public ::testing::WithParamInterface<SBlockCase>
{
};

TEST_P(CFrisaSimulationPhantomBlockTest, MakesAPhantomOfCompleteBlocksOnly)
{
    const SBlockCase &c = GetParam();
    // The phantom's name ends at the semicolon, so "p1; kill wing" has to give "p1" both as list
    // name and as analyze name.
    ASSERT_TRUE(Read(QStringList{"# phantom: p1; kill wing"} + c.lines));
    const QVector<CPhantom *> phantoms = Items<CPhantom>();
    ASSERT_EQ(phantoms.size(), c.shape < 0 ? 0 : 1);
    if (c.shape >= 0) {
        EXPECT_EQ(phantoms[0]->GetShapeType(), c.shape);
        EXPECT_EQ(phantoms[0]->GetName(0), QString("p1"));
        EXPECT_EQ(phantoms[0]->GetAnalyzeName(), QString("p1"));
    }
}

// A block counts only when its shape has what it needs: all six cylinder values, the right keys
// for an ellipse, at least three points and a span for a fan. A value line may hold one equals
// sign and a region bound one comparison with x, y or z, so "-1 < x < 2" spoils the whole region.
// A region with no bounds at all is still complete once its end line comes. Cut lines between
// header and shape do not count as the shape.
INSTANTIATE_TEST_SUITE_P(
    Blocks, CFrisaSimulationPhantomBlockTest,
    ::testing::Values(
        SBlockCase{"Cylinder", kCylinder, 3},
        SBlockCase{"CylinderWithoutRmax2",
                   {"# cylinder", "# c1 = 0, 0, 0", "# c2 = 0, 0, 1", "# rmax1 = 2", "# rmin1 = 0", "# rmin2 = 0"},
                   -1},
        SBlockCase{"CylinderPointOfTwoNumbers", QStringList{"# cylinder", "# c1 = 0, 0"} + kCylinder.mid(2), -1},
        SBlockCase{"UnknownShape", {"# sphere", "# r = 1"}, -1},
        SBlockCase{"Ellipse", {"# ellipse", "# a1 = 0,0,0", "# a2 = 1,0,0", "# b = 0.5", "# span = 2"}, 1},
        SBlockCase{
            "EllipseWithAWrongKey", {"# ellipse", "# a1 = 0,0,0", "# a2 = 1,0,0", "# c = 0.5", "# span = 2"}, -1},
        SBlockCase{"Ellipsoid", {"# ellipsoid kill", "# a1 = 0,0,0", "# a2 = 1,0,0", "# b = 0.5"}, 2},
        SBlockCase{"EllipsoidValueWithTwoEquals", {"# ellipsoid", "# a1 = 0,0,0", "# a2 = 1,0,0", "# b = 0.5 = 1"}, -1},
        SBlockCase{"RegionWithoutBounds", {"# region", "# end"}, 0},
        SBlockCase{"RegionBoundWithTwoSeparators", {"# region", "# -1 < x < 2", "# end"}, -1},
        SBlockCase{"RegionBoundOfAnUnknownAxis", {"# region", "# w < 2", "# end"}, -1},
        SBlockCase{"FanOfTwoPoints", {"# fan.cylinder", "# np=0,0,0", "# np=1,0,0", "# span = 1"}, -1},
        SBlockCase{"FanOfThreePoints", {"# fan.cylinder", "# np=0,0,0", "# np=1,0,0", "# np=1,1,0", "# span = 1"}, 4},
        SBlockCase{"FanWithoutSpan", {"# fan.cylinder", "# np=0,0,0", "# np=1,0,0", "# np=1,1,0", "# end"}, -1},
        // A point list that ends in an unreadable point would put a corner
        // at the unset value.
        SBlockCase{"FanEndingInAnUnreadablePoint",
                   {"# fan.cylinder", "# np=0,0,0", "# np=1,0,0", "# np=1,1,0", "# np=x", "# span = 1"},
                   -1},
        SBlockCase{"CutLinesBeforeTheShape",
                   QStringList{"# cut.holes.in: z1; z2", "# do.not.cut.holes.in: all"} + kCylinder, 3}),
    [](const ::testing::TestParamInfo<SBlockCase> &info) { return std::string(info.param.name); });

TEST_F(CFrisaSimulationPhantomsTest, CylinderTakesItsPointsRadiiSubjectsAndParent)
{
    // Subjects add up over several cut lines, so z1 and z2 both arrive. "nobody" matches no item
    // and is left out without a prompt. The blank before the semicolon must not become part of the
    // name "cyl".
    ASSERT_TRUE(
        Read(QStringList{"# phantom: cyl ; x wing", "# cut.holes.in: z1; nobody", "# cut.holes.in: z2"} + kCylinder));
    const QVector<CPhantom *> phantoms = Items<CPhantom>();
    ASSERT_EQ(phantoms.size(), 1);
    const auto *cylinder = dynamic_cast<const CCylinderPhantom *>(phantoms[0]);
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->GetName(0), QString("cyl"));
    EXPECT_EQ(cylinder->GetP0(), (DVector3D{1.0, 2.0, 3.0}));
    EXPECT_EQ(cylinder->GetP1(), (DVector3D{1.0, 2.0, 9.0}));
    // Each end's radii are stored as one point, with the inner radius as x and the outer as y:
    // rmin1 = 0.5 and rmax1 = 2 give (0.5, 2), rmin2 and rmax2 give (1, 3).
    EXPECT_EQ(cylinder->GetR0(), QPointF(0.5, 2.0));
    EXPECT_EQ(cylinder->GetR1(), QPointF(1.0, 3.0));
    EXPECT_TRUE(cylinder->GetBool("External", false));
    EXPECT_FALSE(cylinder->GetBool("IsShape", false));
    const QVector<CZone *> zones = Items<CZone>();
    // Subjects are kept in two lists. A plain cylinder puts its zones in list 1 and leaves list 0
    // empty; the "kill inside" region further down does the reverse.
    EXPECT_EQ(cylinder->GetSubjectIds(1), (QVector<qint64>{zones[0]->GetId(), zones[1]->GetId()}));
    EXPECT_TRUE(cylinder->GetSubjectIds(0).isEmpty());
    EXPECT_EQ(cylinder->GetParentId(), Named("wing")->GetId());
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(CFrisaSimulationPhantomsTest, AnInnerRadiusAboveTheOuterOneIsRefusedByItsSetter)
{
    QStringList cylinder = kCylinder;
    // Index 5 is the rmin1 line. An inner radius of 4 against rmax1 = 2 is wrong for the first end
    // only; the second end keeps its valid pair (1, 3), so a refused radius costs neither the
    // other end nor the phantom.
    cylinder[5] = "#   rmin1 = 4";
    ASSERT_TRUE(Read(QStringList{"# phantom: cyl"} + cylinder));
    const auto *made = dynamic_cast<const CCylinderPhantom *>(Items<CPhantom>().value(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetR1(), QPointF(1.0, 3.0));
    // The count comes first, since the two checks below index the first prompt. It also shows that
    // the refusal is reported once.
    ASSERT_EQ(m_Prompts.Prompts().size(), 1);
    EXPECT_EQ(m_Prompts.Prompts()[0].title, QString("Input Error"));
    EXPECT_EQ(m_Prompts.Prompts()[0].text, QString("Inner radius must be smaller or equal to outer radius"));
}

TEST_F(CFrisaSimulationPhantomsTest, KillRegionInsideTakesItsBounds)
{
    ASSERT_TRUE(Read(
        {"# phantom: box", "# cut.holes.in: z1", "# region kill inside", "# x > -1", "# x < 2", "# end of bounds"}));
    // A missing phantom gives null from value(0), and dynamic_cast turns null or another shape
    // into null, so the assertion below covers both.
    const auto *region = dynamic_cast<const CRegionPhantom *>(Items<CPhantom>().value(0));
    ASSERT_NE(region, nullptr);
    // "x > -1" sets the x of the start and "x < 2" the x of the end. The axes without a bound stay
    // at 999999, which means open and not a real coordinate.
    EXPECT_EQ(region->GetStart(), (DVector3D{-1.0, kUnset, kUnset}));
    EXPECT_EQ(region->GetEnd(), (DVector3D{2.0, kUnset, kUnset}));
    EXPECT_FALSE(region->GetBool("External", false));
    EXPECT_EQ(region->GetSubjectIds(0), (QVector<qint64>{Items<CZone>()[0]->GetId()}));
    EXPECT_TRUE(region->GetSubjectIds(1).isEmpty());
}

TEST_F(CFrisaSimulationPhantomsTest, LinesOfAnIncompleteBlockAreLookedAtAgain)
{
    // The cylinder misses its rmax2 line; the header that follows its
    // parameter lines still makes a phantom.
    ASSERT_TRUE(Read({"# phantom: bad", "# cylinder", "# c1 = 0, 0, 0", "# phantom: good", "# ellipsoid",
                      "# a1 = 0,0,0", "# a2 = 1,0,0", "# b = 0.5"}));
    const QVector<CPhantom *> phantoms = Items<CPhantom>();
    ASSERT_EQ(phantoms.size(), 1);
    EXPECT_EQ(phantoms[0]->GetName(0), QString("good"));
}

// The line is passed straight to ReadShapeValue, so it is written without the leading "#" that the
// log lines carry.
struct SPointCase {
    const char *name;
    const char *line;
    DVector3D value;
};

class CFrisaSimulationShapePointTest : public CFrisaSimulationPhantomsTest,
                                       public ::testing::WithParamInterface<SPointCase>
{
};

TEST_P(CFrisaSimulationShapePointTest, ReadsANumberTripleOrAVertex)
{
    // The empty chimera section makes no phantom; the call is needed for the vertex "v1" and the
    // body "wing" that the cases name.
    ASSERT_TRUE(Read({}));
    QStringList names;
    QVector<qint64> ids;
    // The two lists run in parallel: the id at an index belongs to the name at the same index, so
    // both are filled in one pass. The cast relies on the listed items being CFrisaItem objects.
    for (const CItem *item : m_pSimulation->GetItemList(-1)) {
        names.append(dynamic_cast<const CFrisaItem *>(item)->GetAnalyzeName());
        ids.append(item->GetId());
    }
    EXPECT_EQ(m_pSimulation->ReadShapeValue("c1", GetParam().line, true, names, ids), GetParam().value);
}

// A vertex name has to follow the equals sign directly: " c1 =v1" gives the vertex's position, "
// c1 = v1" does not, though numbers may have the blank. Whatever cannot be read, be it a wrong
// key, a body's name or a fourth number, gives 999999 in all three components and no partial
// point.
INSTANTIATE_TEST_SUITE_P(Points, CFrisaSimulationShapePointTest,
                         ::testing::Values(SPointCase{"Numbers", " c1 = 1.0, 2.0, 3.0", {1.0, 2.0, 3.0}},
                                           SPointCase{"Vertex", " c1 =v1", {4.0, 5.0, 6.0}},
                                           SPointCase{"VertexAfterABlank", " c1 = v1", {kUnset, kUnset, kUnset}},
                                           SPointCase{"NamedItemIsNoVertex", " c1 =wing", {kUnset, kUnset, kUnset}},
                                           SPointCase{"OtherKey", " c2 = 1, 2, 3", {kUnset, kUnset, kUnset}},
                                           SPointCase{"FourNumbers", " c1 = 1, 2, 3, 4", {kUnset, kUnset, kUnset}}),
                         [](const ::testing::TestParamInfo<SPointCase> &info) { return std::string(info.param.name); });

struct SDisturbanceCase {
    const char *name;
    const char *header;
    QStringList lines;
    double temperature;
    double pressure;
};

class CFrisaSimulationDisturbanceTest : public CFrisaSimulationPhantomsTest,
                                        public ::testing::WithParamInterface<SDisturbanceCase>
{
};

TEST_P(CFrisaSimulationDisturbanceTest, ReadsTheFirstLineOfAShapesSection)
{
    const SDisturbanceCase &c = GetParam();
    // The section title carries the name s1 that the header gives, which ties the disturbances to
    // their shape. The header's keyword is what varies: "shape:" sets IsShape and lets the section
    // be read, "phantom:" does neither.
    ASSERT_TRUE(Read(QStringList{c.header} + kCylinder, {{"## Disturbances s1 ##", c.lines}}));
    const CPhantom *phantom = Items<CPhantom>().value(0);
    ASSERT_NE(phantom, nullptr);
    EXPECT_EQ(phantom->GetBool("IsShape", false), QString(c.header).contains("shape:"));
    EXPECT_DOUBLE_EQ(phantom->GetParameter("Temperature"), c.temperature);
    EXPECT_DOUBLE_EQ(phantom->GetParameter("Pressure"), c.pressure);
}

// Lines without a word, "#" and "#::", are passed over, so the init line after them still counts
// as first. A first line with another word ends the search, and the init line below it is not
// used. Within an init line the entries stand alone: the unknown X and the empty T are dropped
// while p=2 is kept.
INSTANTIATE_TEST_SUITE_P(
    Sections, CFrisaSimulationDisturbanceTest,
    ::testing::Values(
        SDisturbanceCase{"InitOfAShape", "# shape: s1", {"#", "#::", "# init: T=300, p = 1e5"}, 300.0, 1e5},
        SDisturbanceCase{"PhantomReadsNone", "# phantom: s1", {"# init: T=300"}, kUnset, kUnset},
        SDisturbanceCase{"OnlyTheFirstLineCounts", "# shape: s1", {"# other: T=1", "# init: T=300"}, kUnset, kUnset},
        SDisturbanceCase{"UnknownKeywordAndEmptyValue", "# shape: s1", {"# init: X=3, T=, p=2"}, kUnset, 2.0}),
    [](const ::testing::TestParamInfo<SDisturbanceCase> &info) { return std::string(info.param.name); });
} // namespace
