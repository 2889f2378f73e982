#include "core/simulation/CUndoHistory.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST_F(UndoHistoryTest, TheStepsOfATypedRunFoldIntoOne)
{
    // Each step: an edit to the state within the run (0: outside any run),
    // the run finished, or an undo.
    enum class EAct { Edit, Finish, Undo };
    struct Step
    {
        EAct act;
        qint64 run;
        const char *state;
    };
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
        int undoSteps;
        // The states the undo steps go back to, newest first.
        std::vector<const char *> undone;
    };
    const Case cases[] = {
        {"one run is one step",
         {{EAct::Edit, 1, "3"}, {EAct::Edit, 1, "30"}, {EAct::Edit, 1, "300"}, {EAct::Finish, 1, ""}},
         1,
         {"s0"}},
        {"two runs are two steps",
         {{EAct::Edit, 1, "3"}, {EAct::Edit, 1, "30"}, {EAct::Finish, 1, ""}, {EAct::Edit, 2, "4"},
          {EAct::Edit, 2, "40"}},
         2,
         {"30", "s0"}},
        {"edits outside a run stay steps of their own",
         {{EAct::Edit, 0, "a"}, {EAct::Edit, 1, "a3"}, {EAct::Edit, 1, "a30"}, {EAct::Edit, 0, "b"}},
         3,
         {"a30", "a", "s0"}},
        {"a run that ends where it began leaves no step",
         {{EAct::Edit, 0, "a"}, {EAct::Edit, 1, "a3"}, {EAct::Edit, 1, "a"}, {EAct::Finish, 1, ""}},
         1,
         {"s0"}},
        {"a run that changes back is kept while it is open",
         {{EAct::Edit, 1, "3"}, {EAct::Edit, 1, "s1"}, {EAct::Edit, 1, "s0"}},
         1,
         {"s0"}},
        {"an undo mid-run starts a step of its own",
         {{EAct::Edit, 1, "3"}, {EAct::Undo, 0, ""}, {EAct::Edit, 1, "5"}, {EAct::Edit, 1, "50"}},
         1,
         {"s0"}},
        {"finishing another run drops nothing",
         {{EAct::Edit, 1, "3"}, {EAct::Edit, 1, "s0"}, {EAct::Finish, 2, ""}},
         1,
         {"s0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_History = CUndoHistory();
        m_State = "s0";
        for (const Step &step : c.steps) {
            switch (step.act) {
            case EAct::Edit:
                Begin();
                m_State = step.state;
                m_History.End(false, Take(), step.run);
                break;
            case EAct::Finish:
                m_History.FinishRun(step.run, Matches());
                break;
            case EAct::Undo:
                ASSERT_TRUE(Undo());
                break;
            }
        }
        EXPECT_EQ(m_History.GetUndoCount(), c.undoSteps);
        for (const char *state : c.undone) {
            ASSERT_TRUE(Undo());
            EXPECT_EQ(m_State, QByteArray(state));
        }
    }
}
