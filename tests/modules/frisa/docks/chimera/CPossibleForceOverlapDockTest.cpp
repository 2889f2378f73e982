// The suggested force overlaps' dock: the refusal of a distance that is not
// one, the question before a search, the name filter, and Create turning
// the chosen rows into force overlaps in one undo step (undone in the window
// test, whose zones have grids).
#include "modules/frisa/docks/chimera/CPossibleForceOverlapDock.h"

#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/model/zones/SZoneFaceRange.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
// Gives the dock three ready candidates instead of running a search, then works its distance
// field, its filter and its two buttons. The candidates belong to the simulation and the list
// shows one row for each. A refused search must leave both as they are, while creating moves the
// chosen candidates out of the simulation's suggestions and into its items. The setup's ranges
// differ in size between the two sides, so that the order of sides after creating can be checked.
constexpr qint64 kViewId = 1;

class CPossibleForceOverlapDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        for (const char *name : {"Wing", "Flap", "Slat"}) {
            auto *zone = new CZone();
            zone->SetDimensions(IVector3D{5, 4, 3});
            m_pSimulation->Add(zone, QString::fromLatin1(name));
            zone->CreateSelectables(-1);
            m_Zones.append(zone);
        }
        // Wing-Flap, Wing-Slat, Flap-Slat.
        const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        // Each pair gets 5 x 4 = 20 nodes on its first zone and 3 x 3 = 9 on its second, so the
        // smaller side always starts out second.
        for (const auto &pair : pairs) {
            auto candidate = std::make_unique<CForcing>();
            SZoneFaceRange{m_Zones[pair[0]]->GetId(), 4, IVector3D{1, 1, 1}, IVector3D{5, 4, 1}}.Store(
                *candidate, QStringLiteral("Zone.0"), "Id");
            SZoneFaceRange{m_Zones[pair[1]]->GetId(), 4, IVector3D{1, 1, 1}, IVector3D{3, 3, 1}}.Store(
                *candidate, QStringLiteral("Zone.1"), "Id");
            candidate->SetIsSuggest(true);
            // Ownership passes to the simulation, and the local pointer is empty afterwards.
            m_pSimulation->AddForceOverlapCandidate(std::move(candidate));
        }
        // Comes last, when the candidates are in place, so the list is filled without a search.
        m_Dock.SetViewAndSimulation(kViewId, m_pSimulation->GetSimulationId());
    }
    void TearDown() override { ResetSimulationManager(); }

    QTreeWidget &List() { return *m_Dock.findChild<QTreeWidget *>(QStringLiteral("m_pForcingList")); }
    QPushButton &Button(const char *name) { return *m_Dock.findChild<QPushButton *>(QString::fromLatin1(name)); }
    QLineEdit &Edit(const char *name) { return *m_Dock.findChild<QLineEdit *>(QString::fromLatin1(name)); }
    // Joins the two zone names of each row in list order. Hidden rows are skipped because the
    // filter hides rows and does not remove them.
    QStringList ShownRows()
    {
        QStringList rows;
        for (int n = 0; n < List().topLevelItemCount(); ++n) {
            if (!List().topLevelItem(n)->isHidden())
                rows.append(List().topLevelItem(n)->text(0) + "-" + List().topLevelItem(n)->text(1));
        }
        return rows;
    }

    CFrisaTestSimulation *m_pSimulation = nullptr;
    QVector<CZone *> m_Zones;
    CPossibleForceOverlapDock m_Dock;
};

TEST_F(CPossibleForceOverlapDockTest, ADistanceThatIsNoneOrANoToTheQuestionKeepsTheList)
{
    struct Case {
        const char *distance;
        QVariant answer;
        QStringList titles;
    };
    // The first two texts are refused outright and need no answer. An empty distance and one in
    // scientific notation are accepted and get as far as the question, which is answered with No.
    const Case cases[] = {
        {"abc", QVariant(), {"Invalid Data"}},
        {"-1", QVariant(), {"Invalid Data"}},
        {"", int(QMessageBox::No), {"Search Duration"}},
        {"1e-5", int(QMessageBox::No), {"Search Duration"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.distance);
        CScriptedPromptService prompts;
        // Queued before the click, since the question is asked while the click is being handled.
        prompts.Answer(c.answer);
        Edit("m_pDistanceToleranceE").setText(QString::fromLatin1(c.distance));
        Button("m_pSearchB").click();
        EXPECT_EQ(prompts.Titles(), c.titles);
        if (c.titles.first() == "Invalid Data") {
            // One prompt only: after the error the question about the search must not follow.
            EXPECT_EQ(prompts.Kinds(), QStringList{"critical"});
            EXPECT_EQ(prompts.Prompts().first().text, "The entered distance tolerance is not valid");
        }
        // Both the simulation's candidates and the rows are checked, as a search that began by
        // clearing either one would lose the earlier suggestions.
        EXPECT_EQ(m_pSimulation->GetForceOverlapCandidates().size(), 3u);
        EXPECT_EQ(List().topLevelItemCount(), 3);
    }
}

TEST_F(CPossibleForceOverlapDockTest, TheFilterShowsRowsNamingAZoneInAnyCase)
{
    EXPECT_EQ(ShownRows(), (QStringList{"Wing-Flap", "Wing-Slat", "Flap-Slat"}));
    // Typed in lower case, it has to match "Slat", here in the second column of both rows. The
    // Wing-Flap row is hidden.
    Edit("m_pFilterE").setText(QStringLiteral("slat"));
    EXPECT_EQ(ShownRows(), (QStringList{"Wing-Slat", "Flap-Slat"}));
    Edit("m_pFilterE").setText(QString());
    EXPECT_EQ(ShownRows().size(), 3);
}

TEST_F(CPossibleForceOverlapDockTest, CreateMakesTheChosenRowsForceOverlapsInOneUndoStep)
{
    // With no row chosen there is nothing to create.
    EXPECT_FALSE(Button("m_pCreateB").isEnabled());
    // The first and last rows are chosen, so the one that remains lies between them; removing the
    // first shifts the positions of the others, which must not lead to the wrong candidate being
    // taken.
    List().topLevelItem(0)->setSelected(true);
    List().topLevelItem(2)->setSelected(true);
    ASSERT_TRUE(Button("m_pCreateB").isEnabled());
    // Taken before the click, so that the address can show afterwards that the remaining candidate
    // is the same object and not a new one.
    const CForcing *left = m_pSimulation->GetForceOverlapCandidates()[1].get();
    const int undoSteps = m_pSimulation->GetUndoCount();
    Button("m_pCreateB").click();

    EXPECT_EQ(m_pSimulation->GetUndoCount(), undoSteps + 1);
    ASSERT_EQ(m_pSimulation->GetForceOverlapCandidates().size(), 1u);
    EXPECT_EQ(m_pSimulation->GetForceOverlapCandidates().front().get(), left);
    EXPECT_EQ(ShownRows(), QStringList{"Wing-Slat"});
    const QVector<CItem *> forcings = m_pSimulation->GetItemList(CForcing::kItemType);
    ASSERT_EQ(forcings.size(), 2);
    // Both are created in one go, and each still needs an id of its own.
    EXPECT_NE(forcings[0]->GetId(), forcings[1]->GetId());
    // The smaller side first: each second zone's 3 x 3 nodes.
    const qint64 kept[2] = {m_Zones[1]->GetId(), m_Zones[2]->GetId()};
    // Each candidate had its larger side first, for example Wing with 20 nodes before Flap with 9.
    // After creating, side 0 is Flap, so the sides have been exchanged.
    for (int n = 0; n < 2; ++n) {
        const auto *forcing = dynamic_cast<const CForcing *>(forcings[n]);
        ASSERT_NE(forcing, nullptr);
        // The default passed is also the expected value, so this holds whether the method is unset
        // or stored as 2. The suggestion flag below is read the same way, with false as its
        // default.
        EXPECT_EQ(forcing->GetInt(QStringLiteral("OverlapMethod"), 2), 2);
        EXPECT_FALSE(forcing->GetBool(QStringLiteral("IsSuggest"), false));
        EXPECT_EQ(forcing->GetSideZoneId(0), kept[n]);
        // The new overlap needs its selectable in the view as well, not only its place among the
        // items.
        EXPECT_NE(forcing->GetMainSelectable(kViewId), nullptr);
    }
}
} // namespace
