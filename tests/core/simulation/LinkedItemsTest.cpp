/*
 * Builds small simulations of blocks and checks how blocks of one type and one composite grid key
 * are found, linked, unified and updated together. Block() sets key, settings and link flag
 * directly, a link operation of the simulation then runs, and the helpers read settings, flags and
 * redraw counts back by id. Ids count up from 1 in the order of creation, so the literal ids in
 * the expectations depend on the order of the Block() calls. Questions to the user go to a
 * scripted prompt service, which supplies the answer and keeps a record of what was asked.
 */
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"

#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/selection/CTestSelectable.h"

#include <gtest/gtest.h>

using namespace TestModule;

namespace
{
// These are positions in the prompt's option list, "Cancel link", "Unify items to group", "Unify
// group to items". Reordering the options changes what an answer means.
constexpr int kCancelLink = 0;
constexpr int kItemsToGroup = 1;
constexpr int kGroupToItems = 2;

// Blocks whose composite grid key the test sets; their shared data are
// their "Settings".
class LinkedItemsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture does not delete the simulation itself; resetting the manager is the whole
        // teardown.
        m_pSimulation = new CTestSimulation();
        CSimulationManager::Instance()->AddSimulation(m_pSimulation, kView);
    }
    void TearDown() override { ResetSimulationManager(); }
    // A fresh simulation for the next case of a table.
    void Reopen()
    {
        // The reset has to come first because SetUp() overwrites m_pSimulation. Ids start at 1
        // again afterwards, so the same literal ids serve each case of a table.
        ResetSimulationManager();
        SetUp();
    }

    // Sets the link flag on the block itself instead of going through LinkItems(), so no question
    // is asked and a group whose members already disagree can be built.
    CTestBlockItem *Block(const QByteArray &key, const QString &settings, bool linked)
    {
        auto *block = static_cast<CTestBlockItem *>(m_pSimulation->Add(kBlockType));
        block->m_GridKeyOverride = key;
        block->SetSettings(settings);
        block->SetIsLinked(linked);
        // The name shows up in the prompt's title: the third block gives "Link Items: Block 3".
        block->SetName(QStringLiteral("Block %1").arg(block->GetId()), 0);
        // Invalidations() dereferences the main selectable in kView, so it must exist before a
        // test asks for the count.
        block->CreateSelectables(-1);
        return block;
    }
    // The cast is unchecked and the callers dereference the result, so the id must belong to a
    // block of the current simulation, not to a log item or a missing one.
    CTestBlockItem *Item(qint64 id) const
    {
        return static_cast<CTestBlockItem *>(m_pSimulation->FindItem(id, -1));
    }
    QStringList Settings(const QVector<qint64> &ids) const
    {
        QStringList settings;
        for (qint64 id : ids)
            settings.append(Item(id)->GetSettings());
        return settings;
    }
    QVector<bool> Linked(const QVector<qint64> &ids) const
    {
        QVector<bool> linked;
        for (qint64 id : ids)
            linked.append(Item(id)->IsLinked());
        return linked;
    }
    // Keeps the order of the list, so comparing the ids also checks the order in which a search
    // returns its items.
    static QVector<qint64> IdsOf(const QVector<CItem *> &items)
    {
        QVector<qint64> ids;
        for (const CItem *item : items)
            ids.append(item->GetId());
        return ids;
    }
    // Tests compare this count only with zero: above zero means the block's picture in kView was
    // marked as outdated.
    int Invalidations(qint64 id) const
    {
        return static_cast<CTestSelectable *>(Item(id)->GetMainSelectable(kView))
            ->GetInvalidationCount();
    }

    static constexpr qint64 kView = 1;
    CTestSimulation *m_pSimulation = nullptr;
    // Serves the tests that need no service of their own. A service created later inside a test
    // receives the questions while it lives, which the tests with a local one rely on.
    CScriptedPromptService m_Prompts;
};
} // namespace

TEST_F(LinkedItemsTest, OccurrencesShareTypeAndCompositeKey)
{
    Block("wing", "a", false);                  // 1
    Block("wing", "b", true);                   // 2
    Block("tail", "a", true);                   // 3
    Block(QByteArray(), "a", true);             // 4
    m_pSimulation->Add(kLogType);               // 5, no key
    CItem *log = m_pSimulation->Add(kLogType);  // 6
    log->SetIsLinked(true);

    struct Case
    {
        qint64 id;
        bool onlyLinked;
        QVector<qint64> expected;
    };
    // Block 1 is not linked, so asking for linked occurrences gives it alone, although block 2 is
    // linked and has the same key. Block 2 also gets only itself then, because block 1 is not
    // linked. Block 4 has no key and matches nobody else, and the unknown id 77 gives an empty
    // list instead of a failure.
    const Case cases[] = {
        {1, false, {1, 2}}, {1, true, {1}},  {2, true, {2}}, {2, false, {1, 2}},
        {3, false, {3}},    {4, false, {4}}, {6, true, {6}}, {77, false, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IdsOf(m_pSimulation->GetLinkedItems(c.id, c.onlyLinked)), c.expected)
            << c.id << " " << c.onlyLinked;
    // An empty key matches nothing in a direct search, even though block 4 has one, and "wing"
    // finds no log because the type must match as well.
    EXPECT_TRUE(m_pSimulation->FindItemsWithCompositeKey(kBlockType, QByteArray(), false).isEmpty());
    EXPECT_TRUE(m_pSimulation->FindItemsWithCompositeKey(kLogType, "wing", false).isEmpty());
}

TEST_F(LinkedItemsTest, GridKeyMatesUseTheItemsOwnGridKey)
{
    // The composite key is "shared" for all three blocks, so only the key given to SetGridKey()
    // can tell them apart. The third block has none and therefore stands alone.
    Block("shared", "a", false)->SetGridKey("grid 1");
    Block("shared", "a", false)->SetGridKey("grid 1");
    Block("shared", "a", false);
    EXPECT_EQ(IdsOf(m_pSimulation->GetLinkedItemsByKey(1)), (QVector<qint64>{1, 2}));
    EXPECT_EQ(IdsOf(m_pSimulation->GetLinkedItemsByKey(3)), (QVector<qint64>{3}));
    EXPECT_TRUE(m_pSimulation->GetLinkedItemsByKey(9).isEmpty());
    EXPECT_TRUE(m_pSimulation->FindItemsWithGridKey(kBlockType, QByteArray()).isEmpty());
}

TEST_F(LinkedItemsTest, AgreeingOccurrencesLinkWithoutAQuestion)
{
    Block("wing", "a", false);
    Block("wing", "a", false);
    // Block 3 has the same key and other settings. It would make the check fail if unlinked
    // occurrences that were not passed in were compared too.
    Block("wing", "different, but neither linked nor given", false);
    EXPECT_TRUE(m_pSimulation->CheckLinks({1, 2}));
    EXPECT_TRUE(m_pSimulation->LinkItems({1, 2}, true));
    EXPECT_EQ(Linked({1, 2, 3}), (QVector<bool>{true, true, false}));
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(LinkedItemsTest, ANewItemAndADisagreeingGroupAreUnifiedAsChosen)
{
    struct Case
    {
        int choice;
        QStringList settings; // of the group 1, 2 and the new item 3
    };
    const Case cases[] = {
        {kItemsToGroup, {"group", "group", "group"}},
        {kGroupToItems, {"new", "new", "new"}},
    };
    for (const Case &c : cases) {
        Reopen();
        // A new service for each case keeps the count of one prompt below free of questions from
        // the case before.
        CScriptedPromptService prompts;
        prompts.Answer(c.choice);
        Block("wing", "group", true);
        Block("wing", "group", true);
        Block("wing", "new", false);
        Block("tail", "elsewhere", true);

        // Only item 3 is passed, yet the check fails: "new" is compared with "group", the settings
        // of the linked occurrences 1 and 2.
        EXPECT_FALSE(m_pSimulation->CheckLinks({3}));
        EXPECT_TRUE(m_pSimulation->LinkItems({3}, true)) << c.choice;
        EXPECT_EQ(Settings({1, 2, 3}), c.settings) << c.choice;
        EXPECT_EQ(Linked({1, 2, 3, 4}), (QVector<bool>{true, true, true, true}));
        EXPECT_EQ(Item(4)->GetSettings(), QStringLiteral("elsewhere"));
        // The side that is overwritten must be redrawn: item 3 when it takes the group's settings,
        // block 1 when the group takes those of item 3.
        const qint64 changed = c.choice == kItemsToGroup ? 3 : 1;
        EXPECT_GT(Invalidations(changed), 0) << c.choice;
        // Block 4 is linked but has the key "tail", so neither its settings nor its picture may be
        // touched.
        EXPECT_EQ(Invalidations(4), 0);

        ASSERT_EQ(prompts.Prompts().size(), 1);
        const CScriptedPromptService::SPrompt &prompt = prompts.Prompts().first();
        EXPECT_EQ(prompt.kind, QStringLiteral("choose"));
        EXPECT_EQ(prompt.title, QStringLiteral("Link Items: Block 3"));
        EXPECT_EQ(prompt.iconPath, QStringLiteral(":/Icons/linked_item.png"));
        EXPECT_EQ(prompt.text, QStringLiteral("The data between the linked items must match. "
                                              "What would you like to do?"));
        EXPECT_EQ(prompt.options, (QStringList{"Cancel link", "Unify items to group",
                                               "Unify group to items"}));
    }
}

TEST_F(LinkedItemsTest, ACancelledLinkChangesNothing)
{
    // An invalid QVariant means that no choice was made, which has to count the same as "Cancel
    // link".
    for (const QVariant &answer : {QVariant(kCancelLink), QVariant()}) {
        Reopen();
        CScriptedPromptService prompts;
        prompts.Answer(answer);
        Block("wing", "group", true);
        Block("wing", "new", false);
        // Comparing the saved bytes covers link flags and settings of both blocks at once.
        const QByteArray before = m_pSimulation->Save();
        EXPECT_FALSE(m_pSimulation->LinkItems({2}, true));
        EXPECT_EQ(m_pSimulation->Save(), before);
    }
}

TEST_F(LinkedItemsTest, UnlinkingNeverAsks)
{
    Block("wing", "a", true);
    Block("wing", "b", true);
    // The settings "a" and "b" differ, which would raise a question when linking; clearing the
    // flags needs no agreement.
    EXPECT_TRUE(m_pSimulation->LinkItems({1, 2}, false));
    EXPECT_EQ(Linked({1, 2}), (QVector<bool>{false, false}));
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(LinkedItemsTest, RelinkAllAsksOncePerDisagreeingGroupAndUnlinksItWhenCancelled)
{
    Block("wing", "a", true);   // 1 group wing disagrees
    Block("tail", "t", true);   // 2 group tail agrees
    Block("wing", "b", true);   // 3
    Block("tail", "t", true);   // 4
    Block("wing", "c", false);  // 5 not linked: no part of the group
    m_Prompts.Answer(kCancelLink);
    m_pSimulation->RelinkAllItems();
    // Cancelling clears the flags of 1 and 3, the linked members of "wing". The "tail" blocks
    // agree and stay linked without a question, and block 5 was not linked before.
    EXPECT_EQ(Linked({1, 2, 3, 4, 5}), (QVector<bool>{false, true, false, true, false}));
    EXPECT_EQ(m_Prompts.Titles(), QStringList{QStringLiteral("Link Items: Block 1")});
    EXPECT_EQ(Settings({1, 3, 5}), (QStringList{"a", "b", "c"}));
}

TEST_F(LinkedItemsTest, RelinkingADisagreeingGroupUnifiesItWhenAsked)
{
    struct Case
    {
        int choice;
        QStringList settings;
    };
    // Both directions take the first item of the group: it is the group's
    // first linked occurrence and the first item given.
    const Case cases[] = {{kItemsToGroup, {"a", "a", "a"}}, {kGroupToItems, {"a", "a", "a"}}};
    for (const Case &c : cases) {
        Reopen();
        CScriptedPromptService prompts;
        prompts.Answer(c.choice);
        Block("wing", "a", true);
        Block("wing", "b", true);
        Block("wing", "c", true);
        m_pSimulation->RelinkAllItems();
        EXPECT_EQ(Settings({1, 2, 3}), c.settings) << c.choice;
        EXPECT_EQ(Linked({1, 2, 3}), (QVector<bool>{true, true, true}));
        EXPECT_TRUE(m_pSimulation->CheckLinks({1, 2, 3}));
    }
}

TEST_F(LinkedItemsTest, PropagationReachesEveryOccurrenceLinkedOrNot)
{
    Block("wing", "source", false);
    Block("wing", "old", true);
    Block("wing", "old", false);
    Block("tail", "old", true);
    // Neither the source nor block 3 is linked, so the flag plays no part here: the key alone
    // decides who receives "source". Block 4 keeps "old" because its key differs.
    m_pSimulation->PropagateToLinkedItems(1);
    EXPECT_EQ(Settings({1, 2, 3, 4}), (QStringList{"source", "source", "source", "old"}));
    EXPECT_GT(Invalidations(3), 0);
    // The source's own data did not change, so it needs no redraw.
    EXPECT_EQ(Invalidations(1), 0);
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}
