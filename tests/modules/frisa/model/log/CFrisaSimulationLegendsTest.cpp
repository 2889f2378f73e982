// Force directions, envelopes with their subjects and the numbered legends
// from the global log.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "analysis/forces/CForceIntegrationDataFilter.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
struct SDirectionCase {
    const char *name;
    QStringList lines; // empty: no "## Forces " section
    DVector3D drag;
    DVector3D side;
    DVector3D lift;
};

class CFrisaSimulationDirectionTest : public CGlobalLogFixture, public ::testing::WithParamInterface<SDirectionCase>
{
};

TEST_P(CFrisaSimulationDirectionTest, SetsTheLabelledVectors)
{
    const SDirectionCase &c = GetParam();
    // A drag that no case expects, so the row without a section proves that the axes are restored
    // and not just left alone.
    m_pSimulation->SetDirection(0, DVector3D{5.0, 5.0, 5.0});
    CFrisaRunWriter run;
    run.Zone("z", {2, 2, 2});
    if (!c.lines.isEmpty())
        run.Section("## Forces ", c.lines);
    ASSERT_TRUE(ReadRun(run));
    // A missing section and malformed vectors are no errors: the call returns true for every row.
    ASSERT_TRUE(m_pSimulation->ReadDirectionVectors());
    EXPECT_EQ(m_pSimulation->GetDirection(0), c.drag);
    EXPECT_EQ(m_pSimulation->GetDirection(1), c.side);
    EXPECT_EQ(m_pSimulation->GetDirection(2), c.lift);
}

// The vectors expected by default for drag, side and lift, in this order.
const DVector3D kX{1.0, 0.0, 0.0};
const DVector3D kY{0.0, 1.0, 0.0};
const DVector3D kZ{0.0, 0.0, 1.0};

// A vector needs three numbers; with two, or with a word among them, the line is ignored. The
// direction then keeps what an earlier line gave it, (0, 0, -1) in the row with "(a, b, c)", and
// not the axis. Later valid lines win, and lengths are kept, so (0, 0, 3) is not normalised. A
// line with two labels sets both directions.
INSTANTIATE_TEST_SUITE_P(
    Sections, CFrisaSimulationDirectionTest,
    ::testing::Values(SDirectionCase{"NoSectionGivesTheAxes", {}, kX, kY, kZ},
                      SDirectionCase{"Lift", {"# Lift direction vector (0, 1, 0)"}, kX, kY, kY},
                      SDirectionCase{"TwoNumbersKeepTheDefault", {"# Lift direction vector (0, 1)"}, kX, kY, kZ},
                      SDirectionCase{"AWordAmongTheNumbers", {"# Drag direction vector (1, x, 0)"}, kX, kY, kZ},
                      SDirectionCase{"LaterLinesOverwrite",
                                     {"# Side direction vector (0, 0, 2)", "# Side direction vector (0, 0, 3)"},
                                     kX,
                                     {0.0, 0.0, 3.0},
                                     kZ},
                      SDirectionCase{"AWordAfterTheBadNumberKeepsTheEarlierValue",
                                     {"# Drag direction vector (0, 0, -1)", "# Drag direction vector (a, b, c)"},
                                     {0.0, 0.0, -1.0},
                                     kY,
                                     kZ},
                      SDirectionCase{"TwoLabelsOnOneLine",
                                     {"## Drag direction vector, Side direction vector (0.5, 0.5, 0)"},
                                     {0.5, 0.5, 0.0},
                                     {0.5, 0.5, 0.0},
                                     kZ}),
    [](const ::testing::TestParamInfo<SDirectionCase> &info) { return std::string(info.param.name); });

// Uses the fixture without a parameter, so GetParam() must not be called here.
TEST_F(CFrisaSimulationDirectionTest, AForceIntegrationFilterProjectsOnTheReadLift)
{
    CFrisaRunWriter run;
    run.Zone("z", {2, 2, 2}).Section("## Forces ", {"# Lift direction vector (0, 1, 0)"});
    ASSERT_TRUE(ReadRun(run));
    ASSERT_TRUE(m_pSimulation->ReadDirectionVectors());
    CForceIntegrationDataFilter filter(m_pSimulation->GetSimulationId(), kViewId, false);
    // The filter gets its directions from the simulation, so they have to be read before this
    // call.
    m_pSimulation->InitForceFilter(&filter);
    // Index 2 is the lift. The fallback differs from the expected vector, so a property that was
    // not set fails the check.
    EXPECT_EQ(filter.GetPropertyPoint3D("ProjectDirection2", DVector3D{}), kY);
}

// Envelope lines of zones z1 (10 x 20 x 1) and z2 with the body "wing".
struct SEnvelopeCase {
    const char *name;
    QStringList lines;
    QVector<QPair<IVector3D, IVector3D>> boxes; // z1's envelopes
    QVector<QVector<QString>> subjects;         // per envelope: names of its subjects
};

class CFrisaSimulationEnvelopeTest : public CGlobalLogFixture, public ::testing::WithParamInterface<SEnvelopeCase>
{
protected:
    // Zones come first, then the bodies that refer to them, then the envelopes that name both. The
    // && chain stops at the first reader that fails.
    bool Read(const QStringList &legends)
    {
        CFrisaRunWriter run;
        run.Zone("z1", {10, 20, 1}).Zone("z2", {4, 4, 4});
        run.Section("### Chimera #####", {"# body: wing", "# zone: z2"});
        run.Section("### Legends", legends);
        return ReadRun(run) && m_pSimulation->ReadBoundaryConditions(false) && m_pSimulation->ReadChimeraBodies() &&
               m_pSimulation->ReadEnvelopeLegends();
    }
    // Gives an empty name for an id without a matching item, so a wrong subject appears as a
    // failed comparison of names and not as a crash.
    QString NameOf(qint64 id) const
    {
        const auto *item = dynamic_cast<const CFrisaItem *>(m_pSimulation->FindItem(id, -1));
        return item ? item->GetAnalyzeName() : QString();
    }
};

TEST_P(CFrisaSimulationEnvelopeTest, AddsTheZonesEnvelopesWithTheirSubjects)
{
    const SEnvelopeCase &c = GetParam();
    ASSERT_TRUE(Read(c.lines));
    const CZone *z1 = Items<CZone>().value(0);
    ASSERT_NE(z1, nullptr);
    const QVector<qint64> envelopes = z1->GetEnvelopeIds();
    // Must stop the test on a mismatch, because the loop indexes the expected boxes by the
    // envelope's position.
    ASSERT_EQ(envelopes.size(), c.boxes.size());
    for (int n = 0; n < envelopes.size(); ++n) {
        EXPECT_EQ(z1->GetEnvelopeStart(envelopes[n]), c.boxes[n].first);
        EXPECT_EQ(z1->GetEnvelopeEnd(envelopes[n]), c.boxes[n].second);
        QVector<QString> names;
        for (const qint64 id : z1->GetEnvelopeCutItems(envelopes[n])) {
            // A subject is also stored under its item id, with 1 as its value.
            EXPECT_EQ(z1->GetInt(QString("Envelope.%1.SubjectIdList.%2.Data").arg(envelopes[n]).arg(id), 0), 1);
            names.append(NameOf(id));
        }
        // The comparison includes the order of the subjects. value(n) yields an empty list if the
        // row names none for this envelope.
        EXPECT_EQ(names, c.subjects.value(n));
    }
    // z2 appears in some rows as a subject, which must not give it an envelope of its own.
    EXPECT_EQ(Items<CZone>().value(1)->GetEnvelopeCount(), 0);
}

// The brackets hold the low corner, a hyphen and the high corner. z1 has 20 points in J, so an end
// of 21 drops the envelope, and the names below it go too. Subjects belong to the envelope line
// above them until another entity starts: after "# Body wing" the name z2 is not added. Blanks
// within a name are ignored, a repeated name counts once, and an unknown one is skipped. Both
// "kill" and "revive" make an envelope.
INSTANTIATE_TEST_SUITE_P(
    Legends, CFrisaSimulationEnvelopeTest,
    ::testing::Values(
        SEnvelopeCase{"KillBoxWithBody",
                      {"# Envelope z1: kill [1,1,1-10,20,1]", "# wing"},
                      {{{1, 1, 1}, {10, 20, 1}}},
                      {{"wing"}}},
        SEnvelopeCase{"EndAboveTheZoneDropsItsSubjects", {"# Envelope z1: kill [1,1,1-10,21,1]", "# wing"}, {}, {}},
        SEnvelopeCase{"StartAboveEnd", {"# Envelope z1: kill [2,1,1-1,20,1]", "# wing"}, {}, {}},
        // Grids count from 1: a low end of 0 is no box of the zone.
        SEnvelopeCase{"StartZero", {"# Envelope z1: kill [0,1,1-10,20,1]", "# wing"}, {}, {}},
        SEnvelopeCase{"NoIntegers", {"# Envelope z1: kill [a,1,1-10,20,1]"}, {}, {}},
        SEnvelopeCase{"TwoColons", {"# Envelope z1: kill: [1,1,1-2,2,1]"}, {}, {}},
        SEnvelopeCase{"NoBracket", {"# Envelope z1: kill 1,1,1-2,2,1"}, {}, {}},
        SEnvelopeCase{"AnUnknownZoneAndItsSubjects", {"# Envelope zz: kill [1,1,1-2,2,1]", "# wing"}, {}, {}},
        // Only a zone holds envelopes, even when a body has the name.
        SEnvelopeCase{"ABodyTakesNoEnvelope", {"# Envelope wing: kill [1,1,1-2,2,1]", "# z1"}, {}, {}},
        SEnvelopeCase{"AnotherEntityEndsTheSubjects",
                      {"# Envelope z1: kill [1,1,1-2,2,1]", "# Body wing", "# z2"},
                      {{{1, 1, 1}, {2, 2, 1}}},
                      {{}}},
        SEnvelopeCase{"SubjectsGoToTheirOwnEnvelope",
                      {"# Envelope z1: kill [1,1,1-2,2,1]", "#  w i n g ", "# Envelope z1: revive [3,3,1-4,4,1]",
                       "# z2", "# z2", "# nobody"},
                      {{{1, 1, 1}, {2, 2, 1}}, {{3, 3, 1}, {4, 4, 1}}},
                      {{"wing"}, {"z2"}}}),
    [](const ::testing::TestParamInfo<SEnvelopeCase> &info) { return std::string(info.param.name); });

TEST_F(CFrisaSimulationEnvelopeTest, ItemsFromBeforeAnImportAreNoSubjects)
{
    CFrisaRunWriter run;
    run.Zone("z1", {10, 20, 1});
    run.Section("### Legends", {"# Envelope z1: kill [1,1,1-2,2,1]", "# old"});
    ASSERT_TRUE(ReadRun(run));
    // The body carries exactly the name listed below the envelope, so only its age can keep it
    // from becoming a subject.
    auto *old = new CBody();
    m_pSimulation->Add(old, "old");
    old->SetAnalyzeName("old");
    // Puts the body on the older side. The zone is made after this line, gets a higher id and is
    // still found by name.
    m_pSimulation->SetIdOffset(old->GetId());
    ASSERT_TRUE(m_pSimulation->ReadBoundaryConditions(false));
    ASSERT_TRUE(m_pSimulation->ReadEnvelopeLegends());
    const CZone *z1 = Items<CZone>().value(0);
    ASSERT_NE(z1, nullptr);
    // Only the subject is refused; the envelope itself must exist.
    ASSERT_EQ(z1->GetEnvelopeCount(), 1);
    EXPECT_TRUE(z1->GetEnvelopeCutItems(z1->GetEnvelopeIds()[0]).isEmpty());
}

struct SLegendCase {
    const char *name;
    const char *line;
    QString label; // empty: skipped
    // The number after its sign was changed; it has no meaning for a skipped line.
    double value;
};

class CFrisaSimulationLegendTest : public CGlobalLogFixture, public ::testing::WithParamInterface<SLegendCase>
{
};

TEST_P(CFrisaSimulationLegendTest, KeepsTheLabelAndTheNegatedNumber)
{
    const SLegendCase &c = GetParam();
    CFrisaRunWriter run;
    run.Zone("z", {2, 2, 2}).Section("##### Legends ", {c.line});
    ASSERT_TRUE(ReadRun(run));
    m_pSimulation->ReadLegends();
    // Labels and values are parallel lists, so a skipped line must leave no entry in either of
    // them.
    if (c.label.isEmpty()) {
        EXPECT_TRUE(m_pSimulation->GetLegendLabels().isEmpty());
        EXPECT_TRUE(m_pSimulation->GetLegendValues().isEmpty());
        // The comparisons below expect exactly one entry and do not apply to a skipped line.
        return;
    }
    EXPECT_EQ(m_pSimulation->GetLegendLabels(), QStringList{c.label});
    EXPECT_EQ(m_pSimulation->GetLegendValues(), QVector<double>{c.value});
}

// The number must be joined to the colon and is cut out of the label: "# Mach:0.8 at inlet" gives
// "# Mach at inlet" and -0.8. A negative number turns positive, so "# 3:-2" gives 2. A blank after
// the colon, a second colon or a word in place of the number makes the line no legend.
INSTANTIATE_TEST_SUITE_P(
    Lines, CFrisaSimulationLegendTest,
    ::testing::Values(SLegendCase{"TwoWordsAfterTheNumber", "# Mach:0.8 at inlet", "# Mach at inlet", -0.8},
                      SLegendCase{"NumberOnly", "# 3:-2", "# 3", 2.0},
                      SLegendCase{"BlankAfterTheColon", "# Mach: 0.8", QString(), 0.0},
                      SLegendCase{"TwoColons", "# Mach:0.8:1", QString(), 0.0},
                      SLegendCase{"NoNumber", "# Mach:fast", QString(), 0.0}),
    [](const ::testing::TestParamInfo<SLegendCase> &info) { return std::string(info.param.name); });

TEST_F(CFrisaSimulationLegendTest, EachReadReplacesTheLists)
{
    CFrisaRunWriter run;
    run.Zone("z", {2, 2, 2}).Section("##### Legends ", {"# a:1", "# b:2"});
    ASSERT_TRUE(ReadRun(run));
    m_pSimulation->ReadLegends();
    // Read twice on purpose: appending would leave four entries where two are expected.
    m_pSimulation->ReadLegends();
    EXPECT_EQ(m_pSimulation->GetLegendLabels(), (QStringList{"# a", "# b"}));
    EXPECT_EQ(m_pSimulation->GetLegendValues(), (QVector<double>{-1.0, -2.0}));
}
} // namespace
