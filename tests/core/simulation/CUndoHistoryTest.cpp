#include "core/simulation/CUndoHistory.h"

#include <gtest/gtest.h>

namespace
{
// A history over a plain byte array that stands for the whole state.
class UndoHistoryTest : public ::testing::Test
{
protected:
    void Begin() { m_History.Begin(Take()); }
    bool End(bool discard) { return m_History.End(discard, Take()); }
    bool Undo() { return m_History.Undo(Take(), Apply(), Matches()); }
    bool Redo() { return m_History.Redo(Take(), Apply(), Matches()); }
    void Edit(const QByteArray &state)
    {
        Begin();
        m_State = state;
        End(false);
    }

    CUndoHistory::TakeSnapshot Take()
    {
        return [this] { return m_State; };
    }
    CUndoHistory::ApplySnapshot Apply()
    {
        return [this](const QByteArray &snapshot) {
            if (snapshot == m_Refused)
                return false;
            m_State = snapshot;
            return true;
        };
    }
    CUndoHistory::MatchesSnapshot Matches()
    {
        return [this](const QByteArray &snapshot) { return snapshot == m_State; };
    }

    CUndoHistory m_History;
    QByteArray m_State = "s0";
    QByteArray m_Refused;
};
} // namespace

TEST_F(UndoHistoryTest, OnlyTheOutermostBracketRecords)
{
    struct Case
    {
        const char *name;
        bool innerDiscard;
        bool outerDiscard;
        int steps;
    };
    const Case cases[] = {
        {"plain", false, false, 1},
        {"inner discard is only a decrement", true, false, 1},
        {"outer discard records nothing", false, true, 0},
    };
    for (const Case &c : cases) {
        CUndoHistory history;
        QByteArray state = "a";
        auto take = [&state] { return state; };
        history.Begin(take);
        history.Begin(take);
        state = "b";
        EXPECT_FALSE(history.End(c.innerDiscard, take)) << c.name;
        EXPECT_EQ(history.GetDepth(), 1) << c.name;
        state = "c";
        history.End(c.outerDiscard, take);
        EXPECT_EQ(history.GetDepth(), 0) << c.name;
        EXPECT_EQ(history.GetUndoCount(), c.steps) << c.name;
        EXPECT_EQ(state, QByteArray("c")) << c.name;
    }
}

TEST_F(UndoHistoryTest, AnUnchangedStateRecordsNothingAndKeepsTheRedoList)
{
    Edit("s1");
    ASSERT_TRUE(Undo());
    Begin();
    m_State = "changed";
    m_State = "s0"; // and changed back
    EXPECT_FALSE(End(false));
    EXPECT_EQ(m_History.GetUndoCount(), 0);
    EXPECT_EQ(m_History.GetRedoCount(), 1);

    Edit("s2");
    EXPECT_EQ(m_History.GetUndoCount(), 1);
    EXPECT_EQ(m_History.GetRedoCount(), 0);
}

TEST_F(UndoHistoryTest, AnUnbalancedEndLeavesLaterBracketsWorking)
{
    EXPECT_FALSE(End(false));
    EXPECT_FALSE(End(true));
    EXPECT_EQ(m_History.GetDepth(), 0);
    Edit("s1");
    EXPECT_EQ(m_History.GetUndoCount(), 1);
}

TEST_F(UndoHistoryTest, UndoDropsStoredSnapshotsEqualToTheRestoredState)
{
    Edit("s1");
    m_State = "s0"; // a change outside any bracket
    Edit("s2");
    // undo list: s0, s0
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_State, QByteArray("s0"));
    EXPECT_EQ(m_History.GetUndoCount(), 0);
    EXPECT_FALSE(Undo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(m_State, QByteArray("s2"));
    EXPECT_EQ(m_History.GetUndoCount(), 1);
    EXPECT_EQ(m_History.GetRedoCount(), 0);
}

TEST_F(UndoHistoryTest, ASnapshotThatCannotBeAppliedKeepsBothLists)
{
    Edit("s1");
    Edit("s2");
    ASSERT_TRUE(Undo());
    m_Refused = "s0";
    EXPECT_FALSE(Undo());
    EXPECT_EQ(m_State, QByteArray("s1"));
    EXPECT_EQ(m_History.GetUndoCount(), 1);
    EXPECT_EQ(m_History.GetRedoCount(), 1);
    m_Refused.clear();
    EXPECT_TRUE(Undo());
    EXPECT_EQ(m_State, QByteArray("s0"));
}
