/*
 * Checks the undo history against a byte array, using callbacks to take, apply and compare
 * snapshots. Begin and End bracket an edit, and the outermost End records the state from before it
 * if the state has changed. On top of that, edits sharing a run number fold into one step, and
 * Hold, BeginHeld and Release gather held changes into a step that is recorded late or not at all.
 * The tables drive sequences of these calls, then undo step by step to see which states were
 * stored.
 */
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

    // The callback reads m_State when the history calls it, not when it is made, so one passed to
    // End sees the state after the edit.
    CUndoHistory::TakeSnapshot Take()
    {
        return [this] { return m_State; };
    }
    CUndoHistory::ApplySnapshot Apply()
    {
        // Returning false leaves m_State as it was, which plays a snapshot that can't be restored.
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
        // Each case has a history and state of its own, so counts and depth start from zero.
        CUndoHistory history;
        QByteArray state = "a";
        auto take = [&state] { return state; };
        history.Begin(take);
        history.Begin(take);
        state = "b";
        // The inner End takes the depth from 2 to 1 and records nothing, whichever way its discard
        // flag is set.
        EXPECT_FALSE(history.End(c.innerDiscard, take)) << c.name;
        EXPECT_EQ(history.GetDepth(), 1) << c.name;
        state = "c";
        // Discarding only skips the recording. It doesn't roll the state back, which is why the
        // state is still "c" below in every case.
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
    // The undo has left "s1" in the redo list. This bracket begins and ends at "s0", so the
    // comparison at End finds no change and that redo must survive.
    Begin();
    m_State = "changed";
    m_State = "s0"; // and changed back
    EXPECT_FALSE(End(false));
    EXPECT_EQ(m_History.GetUndoCount(), 0);
    EXPECT_EQ(m_History.GetRedoCount(), 1);

    // A real change does record a step, and the redo list is cleared because its states no longer
    // follow from the current one.
    Edit("s2");
    EXPECT_EQ(m_History.GetUndoCount(), 1);
    EXPECT_EQ(m_History.GetRedoCount(), 0);
}

TEST_F(UndoHistoryTest, AnUnbalancedEndLeavesLaterBracketsWorking)
{
    // An End without a Begin must leave the depth at 0. At -1 the next Begin would only reach 0,
    // and its bracket would no longer count as the outermost.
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
    // The second stored "s0" equals the state just restored, so it is dropped as well. If it were
    // kept, the next undo would succeed without changing anything.
    EXPECT_EQ(m_History.GetUndoCount(), 0);
    EXPECT_FALSE(Undo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(m_State, QByteArray("s2"));
    // Redo stores one "s0" to go back to; the dropped duplicate doesn't return.
    EXPECT_EQ(m_History.GetUndoCount(), 1);
    EXPECT_EQ(m_History.GetRedoCount(), 0);
}

TEST_F(UndoHistoryTest, ASnapshotThatCannotBeAppliedKeepsBothLists)
{
    Edit("s1");
    Edit("s2");
    ASSERT_TRUE(Undo());
    // The undo list holds only "s0" now, so the next undo meets the refusal. The step must stay in
    // its list, and "s1" must not be added to the redo list, or the retry below would fail.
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
    // Finish uses only the run and Undo uses neither run nor state, so their entries carry
    // fillers.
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
    // A run stores the state before its first edit, and its later edits add nothing. With two
    // runs, run 1 stores "s0" before "3" and run 2 stores "30" before "4", so undo gives "30",
    // then "s0". Changing back drops the step only when FinishRun is called for that same run:
    // until then, or when run 2 is finished instead of run 1, it stays. After an undo the same run
    // number stores a new step, as the earlier one is gone.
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
                // The run number goes to End, not Begin, because folding is decided when the step
                // would be recorded.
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
            // Undo succeeds even where the stored state equals the current one, as for a run that
            // changed back but was never finished.
            ASSERT_TRUE(Undo());
            EXPECT_EQ(m_State, QByteArray(state));
        }
    }
}

TEST_F(UndoHistoryTest, AHeldEditIsOneStepKeptAndNoneForgotten)
{
    // Each step: a change the holder brackets, one made by drawing alone
    // (outside brackets), another edit's bracket, an undo, or letting go.
    enum class EAct { Held, Drawn, Other, Undo, Keep, Forget };
    struct Step
    {
        EAct act;
        const char *state;
    };
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
        int undoSteps;
        int redoSteps;
        // The states the undo steps go back to, newest first.
        std::vector<const char *> undone;
    };
    // A held change waits unrecorded until Release or until another edit begins. In the fifth case
    // the other edit first records "s0" for the held "a", then "a" for its own "ax"; the last held
    // change stores "ax", giving three steps. Drawn changes aren't recorded, so an edit after
    // drawing "d" goes back to "d", not "s0". In the undo case the held "a" is recorded, which
    // clears the redo list, and then undone, which leaves one redo.
    const Case cases[] = {
        {"changes kept are one step",
         {{EAct::Held, "a"}, {EAct::Held, "ab"}, {EAct::Keep, ""}},
         1,
         0,
         {"s0"}},
        {"changes forgotten are none and keep the redo list",
         {{EAct::Held, "a"}, {EAct::Held, "s0"}, {EAct::Forget, ""}},
         0,
         1,
         {}},
        {"changes put back before they are kept are no step",
         {{EAct::Held, "a"}, {EAct::Held, "s0"}, {EAct::Keep, ""}},
         0,
         1,
         {}},
        {"what drawing changes is no step",
         {{EAct::Drawn, "d"}, {EAct::Keep, ""}},
         0,
         1,
         {}},
        {"another edit records the held changes first, then its own",
         {{EAct::Held, "a"}, {EAct::Other, "ax"}, {EAct::Held, "axb"}, {EAct::Keep, ""}},
         3,
         0,
         {"ax", "a", "s0"}},
        {"another edit after drawing alone is one step",
         {{EAct::Drawn, "d"}, {EAct::Other, "dx"}, {EAct::Keep, ""}},
         1,
         0,
         {"d"}},
        {"an undo takes back the held changes as a finished edit",
         {{EAct::Held, "a"}, {EAct::Undo, ""}, {EAct::Forget, ""}},
         0,
         1,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A step undone before: a redo to keep.
        m_History = CUndoHistory();
        m_State = "s0";
        // This leaves the state at "s0" with no undo and one redo, so a case that records nothing
        // must end with a redo count of 1.
        Edit("r");
        ASSERT_TRUE(Undo());
        m_History.Hold(Take());
        for (const Step &step : c.steps) {
            switch (step.act) {
            case EAct::Held:
                m_History.BeginHeld(Take());
                m_State = step.state;
                // End reports false even though the state changed, because the step isn't recorded
                // until later.
                EXPECT_FALSE(m_History.End(false, Take()));
                break;
            case EAct::Drawn:
                m_State = step.state;
                break;
            case EAct::Other:
                Edit(step.state);
                break;
            case EAct::Undo:
                ASSERT_TRUE(Undo());
                break;
            case EAct::Keep:
            case EAct::Forget:
                // Both ways of letting go share this call: true records the pending change if
                // there is one, false forgets it. Forgetting doesn't restore the state, so a case
                // has to put "s0" back itself beforehand.
                m_History.Release(Take(), step.act == EAct::Keep);
                break;
            }
        }
        EXPECT_FALSE(m_History.IsHeld());
        EXPECT_EQ(m_History.GetUndoCount(), c.undoSteps);
        EXPECT_EQ(m_History.GetRedoCount(), c.redoSteps);
        for (const char *state : c.undone) {
            ASSERT_TRUE(Undo());
            EXPECT_EQ(m_State, QByteArray(state));
        }
    }
}
