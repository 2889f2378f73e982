/*
 * Runs CDrawablePreparer over lists of test drawables that write "name:stage" entries into one
 * shared log, and compares the log with the expected order. Staged drawables pass through begin,
 * worker and end, with abort in place of end after a throw, while the others get a single prepare
 * call. The parallel path depends on process-wide preferences, so the fixture saves them, turns
 * parallel work on with four threads and puts them back afterwards. The failure test also reads
 * captured warnings, and a last test checks the thread count arithmetic without the fixture.
 */
#include "view/opengl/CDrawablePreparer.h"

#include "core/preferences/CPreferences.h"
#include "support/CapturedMessages.h"
#include "support/view/CTestDrawable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Used as a substring filter on captured warnings. The "1" is part of the text, so a message about
// two failed drawables would not match.
const QString kFailureLine = "prepareDrawableArrays: 1 drawable(s) failed to prepare and were reset - retrying "
                             "while they stay dirty";

class DrawablePreparerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved.CopyFrom(CPreferences::Instance());
        SetParallel(true, 4);
    }
    void TearDown() override { CPreferences::Instance().CopyFrom(m_Saved); }

    static void SetParallel(bool on, qint64 threads)
    {
        CPreferences::Instance().Set(PreferenceKey::UseParallelSurfacePrep, on);
        CPreferences::Instance().Set(PreferenceKey::ParallelSurfacePrepThreads, threads);
    }
    // Makes a dirty drawable that logs to m_Log. m_Drawables owns it and m_List holds a plain
    // pointer in the order of the calls; the pointer stays valid while the vector grows, because
    // only the unique_ptr moves.
    CTestDrawable *Add(const QString &name, bool staged)
    {
        m_Drawables.push_back(std::make_unique<CTestDrawable>(901, 1));
        CTestDrawable *drawable = m_Drawables.back().get();
        drawable->m_Name = name;
        drawable->m_bStaged = staged;
        drawable->m_bDirty = true;
        drawable->m_pLog = &m_Log;
        m_List.append(drawable);
        return drawable;
    }

    CPreferences m_Saved;
    std::vector<std::unique_ptr<CTestDrawable>> m_Drawables;
    QVector<IDrawable *> m_List;
    QStringList m_Log;
    CDrawablePreparer m_Preparer;
};
} // namespace

TEST_F(DrawablePreparerTest, StagedDrawablesRunEachStageTogetherBeforeTheSerialOnes)
{
    // Staged and unstaged drawables alternate in the list, so the expected log can only come from
    // grouping them: two staged ones give three entries each and two serial ones give one each, 8
    // in all.
    Add("a", true);
    Add("c", false);
    Add("b", true);
    Add("d", false);
    m_Preparer.Prepare(m_List);
    ASSERT_EQ(m_Log.size(), 8) << qPrintable(m_Log.join(' '));
    EXPECT_EQ(m_Log.mid(0, 2), (QStringList{"a:begin", "b:begin"}));
    // The two workers may finish in either order, so their entries are sorted before the
    // comparison.
    QStringList workers = m_Log.mid(2, 2);
    workers.sort();
    EXPECT_EQ(workers, (QStringList{"a:worker", "b:worker"}));
    EXPECT_EQ(m_Log.mid(4), (QStringList{"a:end", "b:end", "c:prepare", "d:prepare"}));
    EXPECT_FALSE(m_Preparer.IsPreparing());
}

TEST_F(DrawablePreparerTest, EveryFallbackPreparesTheWholeListSeriallyInOrder)
{
    struct SCase
    {
        const char *name;
        bool parallel;
        qint64 threads;
        // The first staged drawables of the list: with 1, drawable 0 is staged and 1 and 2 are
        // not, so four allowed threads still come down to one.
        int staged; // of three drawables
    } cases[] = {{"one thread", true, 1, 3}, {"one staged drawable", true, 4, 1}, {"preference off", false, 4, 3}};
    for (const SCase &c : cases) {
        // Empties the list but not m_Drawables, so drawables of earlier cases stay alive until the
        // fixture ends.
        m_List.clear();
        m_Log.clear();
        SetParallel(c.parallel, c.threads);
        for (int i = 0; i < 3; ++i)
            Add(QString::number(i), i < c.staged);
        m_Preparer.Prepare(m_List);
        EXPECT_EQ(m_Log, (QStringList{"0:prepare", "1:prepare", "2:prepare"})) << c.name;
    }
}

namespace
{
// Prepares other drawables from within its own first stage.
class CNestingDrawable : public CTestDrawable
{
public:
    using CTestDrawable::CTestDrawable;
    // Calls the preparer again while the outer Prepare is still in its begin stage. The base call
    // comes first, so "outer:begin" precedes the nested entries.
    void PrepareBegin() override
    {
        CTestDrawable::PrepareBegin();
        m_pPreparer->Prepare(m_Nested);
    }
    CDrawablePreparer *m_pPreparer = nullptr;
    QVector<IDrawable *> m_Nested;
};
} // namespace

TEST_F(DrawablePreparerTest, ANestedCallPreparesSeriallyAndStartsNoTasks)
{
    CNestingDrawable outer(901, 1);
    outer.m_Name = "outer";
    outer.m_bStaged = true;
    outer.m_pLog = &m_Log;
    outer.m_pPreparer = &m_Preparer;
    // Add also appends x and y to m_List. The assignment that follows replaces the list, so they
    // are reached through the nested call alone.
    outer.m_Nested = {Add("x", true), Add("y", true)};
    m_List = {&outer, Add("z", true)};
    m_Preparer.Prepare(m_List);
    EXPECT_EQ(m_Log.mid(0, 4), (QStringList{"outer:begin", "x:prepare", "y:prepare", "z:begin"}));
    // Three stages each for outer and z, plus one serial prepare each for x and y, make 8.
    EXPECT_EQ(m_Log.size(), 8) << qPrintable(m_Log.join(' '));
}

TEST_F(DrawablePreparerTest, AThrowingWorkerIsAbortedAndLoggedOnceUntilACleanPreparation)
{
    CTestDrawable *failing = Add("a", true);
    failing->m_bThrowInWorker = true;
    Add("b", true);
    CCapturedMessages messages;
    const auto lines = [&messages] { return messages.Warnings().filter(kFailureLine).size(); };

    m_Preparer.Prepare(m_List);
    // The failing drawable gets abort instead of end and stays dirty for another attempt, while
    // its neighbour completes normally.
    EXPECT_TRUE(m_Log.contains("a:abort"));
    EXPECT_FALSE(m_Log.contains("a:end"));
    EXPECT_TRUE(m_Log.contains("b:end"));
    EXPECT_TRUE(failing->NeedsPrepare());
    EXPECT_EQ(lines(), 1);

    m_Preparer.Prepare(m_List); // still failing: nothing more is written
    EXPECT_EQ(lines(), 1);
    failing->m_bThrowInWorker = false;
    m_Preparer.Prepare(m_List);
    // A preparation without failures clears the reported flag, so the next failure writes a second
    // line.
    EXPECT_FALSE(m_Preparer.IsFailureReported());
    failing->m_bThrowInWorker = true;
    m_Preparer.Prepare(m_List);
    EXPECT_EQ(lines(), 2);
    // An empty list counts as a clean preparation too.
    m_Preparer.Prepare({});
    EXPECT_FALSE(m_Preparer.IsFailureReported());
}

TEST(DrawablePreparerThreadsTest, TheThreadCountIsCappedByTheStagedDrawables)
{
    struct SCase
    {
        qint64 preference;
        int ideal, parallel, expected;
    } cases[] = {{0, 8, 3, 3}, {16, 8, 40, 16}, {1, 8, 5, 1}, {-1, 1, 5, 1}, {0, 8, 40, 8}};
    for (const SCase &c : cases)
        EXPECT_EQ(CDrawablePreparer::ThreadCount(c.preference, c.ideal, c.parallel), c.expected)
            << c.preference << " " << c.ideal << " " << c.parallel;
}
