// Formations, their reference values and the transformations and convert
// flags of the items from a global log.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
const QString kListEnd(35, QLatin1Char('#'));

// Read builds a run with the zone wing_z1 inside the body wing and a zone AB outside it, then
// applies the transformations the test gives. Results are read from the items' transforms or asked
// of the simulation by type and name.
class CFrisaSimulationFormationsTest : public CGlobalLogFixture
{
protected:
    // A zone "wing_z1" in the body "wing", the transformation list and
    // blocks, and the forces section.
    bool Read(const QStringList &transformations, const QStringList &forces = {})
    {
        CFrisaRunWriter run;
        run.Zone("wing_z1", {2, 2, 2}).Zone("AB", {2, 2, 2});
        run.Section("### Chimera #####", {"# body: wing", "# zone: wing_z1"});
        run.Section("# Transformations for :  ", transformations);
        run.Section("## Forces ", forces);
        // Each step needs the ones before it: zones and bodies must exist for a formation to take
        // them in, and the transformations come last, when all the items they name are there.
        return ReadRun(run) && m_pSimulation->ReadBoundaryConditions(false) && m_pSimulation->ReadChimeraBodies() &&
               m_pSimulation->ReadFormations() && m_pSimulation->ApplyTransformations(false);
    }
    // The image of the origin shows the offset, along with any scale applied after it; a rotation
    // or scale alone would leave it at zero.
    DVector3D Origin(const CItem *item) const { return item->GetTransform().MapPoint(DVector3D{0.0, 0.0, 0.0}); }
};

TEST_F(CFrisaSimulationFormationsTest, DefaultFormationMovesItsZones)
{
    // The zone has no block of its own; what moves it must come down from the formation through
    // the body wing. The formation called "formation" is the default one and gets the name
    // "Default Formation" without a position.
    ASSERT_TRUE(Read({"# Transformations for body: wing ", "# Transformations for formation: formation ",
                      "# offset (1, 2, 3)", "# scale (2, 2, 2)", "# Transformations for body: wing "}));
    const QVector<CFormation *> formations = Items<CFormation>();
    ASSERT_EQ(formations.size(), 1);
    EXPECT_EQ(formations[0]->GetName(0), QString("Default Formation"));
    EXPECT_EQ(formations[0]->GetPositionName(), QString());
    EXPECT_EQ(formations[0]->GetChildIds(-1, false), (QVector<qint64>{Items<CBody>()[0]->GetId()}));
    const CZone *zone = Items<CZone>()[0];
    // The offset comes first and is then scaled: (1, 2, 3) times 2 gives (2, 4, 6). In the other
    // order the origin would land on (1, 2, 3).
    EXPECT_EQ(Origin(zone), (DVector3D{2.0, 4.0, 6.0}));
}

TEST_F(CFrisaSimulationFormationsTest, ConvertFlagsAndTheBlankAfterTheName)
{
    // The block for "A" must not reach AB, whose name merely starts alike. Were it taken for AB,
    // its offset (9, 9, 9) would show up in the origin below.
    ASSERT_TRUE(Read({"# Transformations for zone: AB ", "# offset (5, 0, 0)", "# convert J ####################",
                      "# Transformations for zone: A ", "# offset (9, 9, 9)"}));
    const QVector<CZone *> zones = Items<CZone>();
    EXPECT_EQ(zones[1]->GetConvert(), (IVector3D{0, 1, 0}));
    EXPECT_EQ(Origin(zones[1]), (DVector3D{5.0, 0.0, 0.0}));
    // A zone without a convert line and a name that no zone bears both give zeros.
    EXPECT_EQ(m_pSimulation->GetConvertFlags("zone", "wing_z1"), (IVector3D{0, 0, 0}));
    EXPECT_EQ(m_pSimulation->GetConvertFlags("zone", "x"), (IVector3D{0, 0, 0}));
}

struct SRotationCase {
    const char *name;
    QStringList block;
    // An unrotated point stays at (1, 0, 0), so that value in a case means that the rotation was
    // not taken.
    DVector3D image; // of the point (1, 0, 0)
};

class CFrisaSimulationRotationTest : public CFrisaSimulationFormationsTest,
                                     public ::testing::WithParamInterface<SRotationCase>
{
};

TEST_P(CFrisaSimulationRotationTest, ReadsThreeRowsThreeLinesApart)
{
    QStringList lines{"# Transformations for zone: AB "};
    lines << GetParam().block;
    ASSERT_TRUE(Read(lines));
    const STransformMatrix transform = m_pSimulation->GetTransformation("zone", "AB");
    // This point picks out the first column of the matrix: the rows (0 -1 0), (1 0 0) and (0 0 1)
    // send it to (0, 1, 0).
    EXPECT_EQ(transform.matrix.MapPoint(DVector3D{1.0, 0.0, 0.0}), GetParam().image);
}

// The rows are the rotate line and the third and sixth lines after it. TooShort has only five
// lines after it, so the rotation is dropped as a whole; so it is when two blanks stand between
// numbers. An offset after the rows is added to the turned point: (0, 1, 0) plus (1, 1, 1) gives
// (1, 2, 1).
INSTANTIATE_TEST_SUITE_P(
    Blocks, CFrisaSimulationRotationTest,
    ::testing::Values(
        SRotationCase{
            "Turn", {"# rotate (0 -1 0)", "# a", "# b", "# (1 0 0)", "# c", "# d", "# (0 0 1)"}, {0.0, 1.0, 0.0}},
        SRotationCase{
            "TooShort", {"# rotate (0 -1 0)", "# a", "# b", "# (1 0 0)", "# c", "# (0 0 1)"}, {1.0, 0.0, 0.0}},
        SRotationCase{"TwoBlanksCancel",
                      {"# rotate (0 -1 0)", "# a", "# b", "# (1  0 0)", "# c", "# d", "# (0 0 1)"},
                      {1.0, 0.0, 0.0}},
        SRotationCase{"OffsetAfterTheRows",
                      {"# rotate (0 -1 0)", "# a", "# b", "# (1 0 0)", "# c", "# d", "# (0 0 1)", "# offset (1, 1, 1)"},
                      {1.0, 2.0, 1.0}}),
    [](const ::testing::TestParamInfo<SRotationCase> &info) { return std::string(info.param.name); });

TEST_F(CFrisaSimulationFormationsTest, ForceReferenceValuesOfTheCurrentFormation)
{
    // Values go to the formation named last. "f1@pos" is split at the @ into name and position.
    // The formation "other" does not exist, so its area of 7 must not end up with f2, the one
    // before it.
    ASSERT_TRUE(Read({"# Transformations for formation: f1@pos", "# Transformations for formation: f2"},
                     {"# formation: f1@pos", "# Ref. Area: 2.5 m2", "# Ref. Len: (1, 2, 3) m", "# Ref. Point: (1, 2) m",
                      "# formation: f2", "# Ref. Area: none", "# Ref. Point: (4, 5, 6)", "# formation: other",
                      "# Ref. Area: 7"}));
    const QVector<CFormation *> formations = Items<CFormation>();
    ASSERT_EQ(formations.size(), 2);
    EXPECT_EQ(formations[0]->GetName(0), QString("f1"));
    EXPECT_EQ(formations[0]->GetPositionName(), QString("pos"));
    EXPECT_DOUBLE_EQ(formations[0]->GetDouble("1D.RefArea", 0.0), 2.5);
    EXPECT_EQ(formations[0]->GetRefLength(), (DVector3D{1.0, 2.0, 3.0}));
    // "(1, 2)" has two numbers where three are needed, so the point keeps 999999 in every
    // component.
    EXPECT_EQ(formations[0]->GetRefPoint(), (DVector3D{999999.0, 999999.0, 999999.0}));
    // An area that is no number is not stored.
    EXPECT_DOUBLE_EQ(formations[1]->GetDouble("1D.RefArea", 999999.0), 999999.0);
    EXPECT_EQ(formations[1]->GetRefPoint(), (DVector3D{4.0, 5.0, 6.0}));
}
} // namespace
