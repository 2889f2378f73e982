// Bodies with their zones and named points from the chimera entity section.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
// Turns lines of a chimera section into bodies and vertices and checks their names, flags and
// parents. Read writes a run with two zones and the given section, then calls the readers one
// after the other. Zone lines refer to zones by name and vertex lines to bodies by name, so zones
// have to be read before bodies and bodies before vertices.
class CFrisaSimulationBodiesTest : public CGlobalLogFixture
{
protected:
    bool Read(const QStringList &chimera)
    {
        CFrisaRunWriter run;
        run.Zone("wing_z1", {2, 2, 2}).Zone("wing_z2", {2, 2, 2});
        run.Section("##### ### Chimera ##### #####", chimera);
        // The chain stops at the first reader that fails, so a true result means that all four
        // steps went through.
        return ReadRun(run) && m_pSimulation->ReadBoundaryConditions(false) && m_pSimulation->ReadChimeraBodies() &&
               m_pSimulation->ReadChimeraVertices();
    }
    // Ids in the order in which the simulation lists the zones, which is also the order expected
    // of a body's children.
    QVector<qint64> ZoneIds() const
    {
        QVector<qint64> ids;
        for (const CZone *zone : Items<CZone>())
            ids.append(zone->GetId());
        return ids;
    }
};

TEST_F(CFrisaSimulationBodiesTest, BodyTakesItsNamesFlagsAndZones)
{
    // The name splits at the @ into wing and left. A zone line counts by its first word, so
    // wing_z1 extra still finds wing_z1, and the unknown zone nowhere is skipped without failing
    // the read. One entry all in the last list is enough to turn cutting off.
    ASSERT_TRUE(Read({"# body: wing@left; multiblock", "# zone: wing_z1 extra", "#    zone: wing_z2", "# zone: nowhere",
                      "# do.not.cut.holes.in: a; all "}));
    const QVector<CBody *> bodies = Items<CBody>();
    ASSERT_EQ(bodies.size(), 1);
    const CBody *body = bodies[0];
    EXPECT_EQ(body->GetName(0), QString("wing"));
    EXPECT_EQ(body->GetPositionName(), QString("left"));
    EXPECT_EQ(body->GetAnalyzeName(), QString("wing@left"));
    // Each default is the opposite of the expected flag, so a missing key would fail the check.
    // External must therefore be stored as false and not merely be absent.
    EXPECT_TRUE(body->GetBool("1D.Multiblock", false));
    EXPECT_FALSE(body->GetBool("1D.External", true));
    EXPECT_FALSE(body->GetBool("1D.CutZones", true));
    EXPECT_EQ(body->GetChildIds(-1, false), ZoneIds());
}

TEST_F(CFrisaSimulationBodiesTest, ZoneLinesAfterAnotherEntityAreIgnored)
{
    // The phantom line ends the body's part, so wing_z2 does not become its child. With several @
    // signs the name is the text before the first and the position the text after the last. The
    // upper case ALL does not count as all, so CutZones does not turn false.
    ASSERT_TRUE(Read({"# body: tail@a@b; external", "# zone: wing_z1", "# phantom: p", "# zone: wing_z2",
                      "# do.not.cut.holes.in: ALL"}));
    const CBody *body = Items<CBody>().value(0);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetName(0), QString("tail"));
    EXPECT_EQ(body->GetPositionName(), QString("b"));
    EXPECT_TRUE(body->GetBool("1D.External", true));
    EXPECT_TRUE(body->GetBool("1D.CutZones", true));
    EXPECT_EQ(body->GetChildIds(-1, false), (QVector<qint64>{ZoneIds()[0]}));
}

struct SVertexCase {
    const char *name;
    const char *line;
    bool made;
};

class CFrisaSimulationVertexTest : public CFrisaSimulationBodiesTest, public ::testing::WithParamInterface<SVertexCase>
{
};

TEST_P(CFrisaSimulationVertexTest, MakesTheVertexUnderItsOwner)
{
    ASSERT_TRUE(Read({"# body: wing", GetParam().line}));
    const QVector<CVertex *> vertices = Items<CVertex>();
    // The count is asserted before any element is used, and rows that expect no vertex leave early
    // because there is no first element to look at. A rejected line does not make Read fail.
    ASSERT_EQ(vertices.size(), GetParam().made ? 1 : 0);
    if (!GetParam().made)
        return;
    EXPECT_EQ(vertices[0]->GetName(0), QString("p1"));
    EXPECT_EQ(vertices[0]->GetAnalyzeName(), QString("p1"));
    EXPECT_EQ(vertices[0]->GetDVector3D("1D.XYZ", DVector3D{}), (DVector3D{1.0, 2.0, 3.0}));
    EXPECT_EQ(vertices[0]->GetParentId(), Items<CBody>().value(0)->GetId());
}

// Blanks vanish even inside words, so p 1 becomes p1 and wi ng finds the body wing. A line needs
// three fields and three numeric coordinates; otherwise it makes no vertex.
INSTANTIATE_TEST_SUITE_P(Lines, CFrisaSimulationVertexTest,
                         ::testing::Values(SVertexCase{"Plain", "# vertex: p1; wing; [1, 2, 3]", true},
                                           SVertexCase{"Blanks", "# vertex :  p 1 ; wi ng ;[ 1 ,2 , 3 ]", true},
                                           SVertexCase{"TwoCoordinates", "# vertex: p1; wing; [1, 2]", false},
                                           SVertexCase{"NoNumber", "# vertex: p1; wing; [1, b, 3]", false},
                                           SVertexCase{"TwoFields", "# vertex: p1; [1, 2, 3]", false}),
                         [](const ::testing::TestParamInfo<SVertexCase> &info) {
                             // This text becomes part of the test name, so it has to be unique
                             // within the list and free of blanks and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(CFrisaSimulationBodiesTest, VertexWithoutOwnerStaysAtTheTop)
{
    // An unknown owner does not discard the vertex, and the repeated line is not merged with the
    // first: two vertices result.
    ASSERT_TRUE(Read({"# vertex: p1; nobody; [1, 2, 3]", "# vertex: p1; nobody; [1, 2, 3]"}));
    const QVector<CVertex *> vertices = Items<CVertex>();
    ASSERT_EQ(vertices.size(), 2);
    EXPECT_EQ(vertices[0]->GetParentId(), -1);
}
} // namespace
