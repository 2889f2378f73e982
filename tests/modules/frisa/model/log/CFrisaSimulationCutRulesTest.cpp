// The zones' body cut rules from the global log, and the terminal warning
// when a zone's two rule lists disagree.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
// Read writes a run with two zones and three bodies and calls the readers in turn; the tests then
// look at the flags stored on the zones and at the process output of the simulation. The main
// window is a recording one, so that the terminal run started by a conflict can be counted by
// name.
class CFrisaSimulationCutRulesTest : public CGlobalLogFixture
{
protected:
    void SetUp() override
    {
        CGlobalLogFixture::SetUp();
        // The manager is a shared instance and is given the address of a member of this fixture,
        // so the window has to be taken out again before the fixture goes.
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
    }
    void TearDown() override
    {
        // After this call the manager no longer finds a main window, so no pointer to m_Window
        // outlives it.
        CWidgetManager::Instance()->CloseAllSimulations(false);
        CGlobalLogFixture::TearDown();
    }

    // Zones A and Z with the bodies B1, B2 and B3.
    bool Read(const QStringList &chimera)
    {
        CFrisaRunWriter run;
        run.Zone("A", {2, 2, 2}).Zone("Z", {2, 2, 2});
        // The test's lines go into the first section only. The list of bodies is a section of its
        // own, so the three bodies are the same whatever rules a case brings.
        run.Section("##### ## Chimera #####", chimera);
        run.Section("### Chimera #####", {"# body: B1", "# body: B2", "# body: B3"});
        // The order matters: rules refer to zones and bodies by name, so both must exist before
        // ReadChimeraCutRules runs. The chain stops at the first step that fails.
        return ReadRun(run) && m_pSimulation->ReadBoundaryConditions(false) && m_pSimulation->ReadChimeraBodies() &&
               m_pSimulation->ReadChimeraCutRules();
    }
    // An index past the end gives a null pointer, which the callers here dereference, so the tests
    // assert Read before they ask for a zone.
    const CZone *Zone(int n) const { return Items<CZone>().value(n); }
    // The bodies zone n is exclusive to, by name.
    QStringList Exclusive(int n) const
    {
        QStringList names;
        for (const CBody *body : Items<CBody>()) {
            // An exclusion is a flag on the zone whose key ends in the body's id: for a body with
            // id 12 it is 2D.ExclusiveBodies.12. A flag that was not stored reads as false. Names
            // come out in the order of Items, so the expected lists must keep that order too.
            if (Zone(n)->GetGroupBool(QString("2D.ExclusiveBodies.%1").arg(body->GetId()), "Data", false))
                names.append(body->GetAnalyzeName());
        }
        return names;
    }
    QStringList Output() const
    {
        return CSimulationManager::Instance()->GetProcessOutput(m_pSimulation->GetSimulationId());
    }

    CRecordingMainWindow m_Window;
};

// Rule lines for one log and what zone A must hold after them. The warning is compared as the
// whole output, so a second or a differently worded line fails the case.
struct SRuleCase {
    const char *name;
    QStringList lines;
    bool cutByBodies; // of zone A
    QStringList exclusive;
    QString warning; // empty: none
};

// GetParam works only in a parameterised suite, so the plain TEST_F tests further down stay on the
// base fixture.
class CFrisaSimulationCutRuleTest : public CFrisaSimulationCutRulesTest, public ::testing::WithParamInterface<SRuleCase>
{
};

const QString kAllConflict = QStringLiteral("WARNING: Conflict detected in Zone A: one rule uses 'all.bodies' or "
                                            "'all.zones', while the other contains also values.");

TEST_P(CFrisaSimulationCutRuleTest, StoresTheZonesRulesAndWarnsOfAConflict)
{
    const SRuleCase &c = GetParam();
    ASSERT_TRUE(Read(c.lines));
    // The default passed is true, so true also covers a zone with nothing stored, while false can
    // only come from a stored flag.
    EXPECT_EQ(Zone(0)->GetGroupBool("1D", "CutByBodies", true), c.cutByBodies);
    EXPECT_EQ(Exclusive(0), c.exclusive);
    // Zone Z must stay without exclusions, even where its name turns up among the values of zone
    // A's rule.
    EXPECT_TRUE(Exclusive(1).isEmpty());
    if (c.warning.isEmpty()) {
        EXPECT_TRUE(Output().isEmpty());
        EXPECT_FALSE(m_Window.m_Calls.contains("SlotTerminalRun"));
    } else {
        EXPECT_EQ(Output(), QStringList{c.warning});
        EXPECT_EQ(m_Window.m_Calls.count("SlotTerminalRun"), 1);
    }
}

// Names are split at semicolons. From "B 1; B2; Z; nobody" only B1 and B2 are stored: the blank in
// "B 1" does not matter, Z is a zone and nobody matches no body. "entity cut by" works the other
// way round: naming B1 out of three excludes B2 and B3. Both lists add up even in a conflict: B1
// not cutting, with B1 and B2 cutting, gives B1 from the first list and B3 from the second.
INSTANTIATE_TEST_SUITE_P(
    Rules, CFrisaSimulationCutRuleTest,
    ::testing::Values(
        SRuleCase{"NoRules", {}, true, {}, {}},
        SRuleCase{"AllBodiesDoNotCut", {"# zone: A", "#   do.not.cut.me.with: all.bodies"}, false, {}, {}},
        SRuleCase{
            "ListedBodiesDoNotCut", {"# zone: A", "# do.not.cut.me.with: B 1; B2; Z; nobody"}, true, {"B1", "B2"}, {}},
        SRuleCase{"CutByOneExcludesTheOthers", {"# zone: A", "# entity cut by: B1"}, true, {"B2", "B3"}, {}},
        SRuleCase{"CutByAllExcludesNone", {"# zone: A", "# entity cut by: all.zones"}, true, {}, {}},
        SRuleCase{"AllAgainstAValue",
                  {"# zone: A", "# do.not.cut.me.with: all.bodies", "# entity cut by: B1"},
                  false,
                  {"B2", "B3"},
                  kAllConflict},
        SRuleCase{"ValueAgainstAll",
                  {"# zone: A", "# do.not.cut.me.with: B2", "# entity cut by: all.bodies"},
                  true,
                  {"B2"},
                  kAllConflict},
        SRuleCase{"ABodyInBoth",
                  {"# zone: A", "# do.not.cut.me.with: B1", "# entity cut by: B1; B2"},
                  true,
                  {"B1", "B3"},
                  "WARNING:Conflict detected in Zone A: 'B1' appear in both 'do.not.cut.me.with' and 'entity cut by'."},
        SRuleCase{"OnlyCutByTakesNoPartInTheCheck", {"# zone: A", "# entity cut by: all.bodies"}, true, {}, {}},
        SRuleCase{"ABlankBeforeTheColonIsNoZoneLine", {"# zone : A", "# do.not.cut.me.with: all.bodies"}, true, {}, {}},
        SRuleCase{"AnUnknownZoneIgnoresItsRules",
                  {"# zone: A", "# zone: nowhere", "# do.not.cut.me.with: all.bodies"},
                  true,
                  {},
                  {}}),
    [](const ::testing::TestParamInfo<SRuleCase> &info) { return std::string(info.param.name); });

TEST_F(CFrisaSimulationCutRulesTest, OnlyTheFirstConflictingZoneIsReported)
{
    // Both zones conflict and Z's rules come first in the log, yet the one warning names A, so the
    // order of the lines does not decide which zone is reported.
    ASSERT_TRUE(Read({"# zone: Z", "# do.not.cut.me.with: all.bodies", "# entity cut by: B1", "# zone: A",
                      "# do.not.cut.me.with: all.bodies", "# entity cut by: B1"}));
    EXPECT_EQ(Output(), QStringList{kAllConflict});
}

TEST_F(CFrisaSimulationCutRulesTest, EachCallWarnsOnce)
{
    ASSERT_TRUE(Read({"# zone: A", "# do.not.cut.me.with: all.bodies", "# entity cut by: B1"}));
    // The second call reads the same rules again and adds its warning to the output, which is not
    // cleared in between.
    ASSERT_TRUE(m_pSimulation->ReadChimeraCutRules());
    EXPECT_EQ(Output(), (QStringList{kAllConflict, kAllConflict}));
}

TEST_F(CFrisaSimulationCutRulesTest, ItemsFromBeforeAnImportTakeNoRules)
{
    CFrisaRunWriter run;
    run.Zone("A", {2, 2, 2}).Section("## Chimera", {"# zone: A", "# do.not.cut.me.with: all.bodies"});
    ASSERT_TRUE(ReadRun(run));
    auto *old = new CZone();
    m_pSimulation->Add(old, "A");
    // The old zone bears the very name the rule uses, so only its id can keep the rule away from
    // it.
    old->SetAnalyzeName("A");
    // The offset is the newest older item's id: that item is not the import's.
    m_pSimulation->SetIdOffset(old->GetId());
    // A rule that finds no zone is no failure: the call still returns true.
    ASSERT_TRUE(m_pSimulation->ReadChimeraCutRules());
    EXPECT_TRUE(old->GetGroupBool("1D", "CutByBodies", true));
}

TEST_F(CFrisaSimulationCutRulesTest, WithoutAMainWindowNothingIsWritten)
{
    // This undoes the registration made in SetUp; the next line makes sure that it worked.
    CWidgetManager::Instance()->CloseAllSimulations(false);
    ASSERT_EQ(CWidgetManager::Instance()->Find(CWidgetManager::MainWindowType), nullptr);
    ASSERT_TRUE(Read({"# zone: A", "# do.not.cut.me.with: all.bodies", "# entity cut by: B1"}));
    // Only the warning depends on the window. The rule itself is still stored, which shows that
    // the conflict was read.
    EXPECT_FALSE(Zone(0)->GetGroupBool("1D", "CutByBodies", true));
    EXPECT_TRUE(Output().isEmpty());
}
} // namespace
