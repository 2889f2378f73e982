/*
 * Runs small tasks through their whole life: start on a worker thread, abort, report to the
 * creator, and deletion. The test work proceeds in chunks and records what it did in a shared
 * state, which the tests read after the task is gone. Two semaphores let a test hold the work
 * inside a chunk, so the moment of an abort or of a deletion is exact. Deletion is deferred to the
 * event loop, which the tests turn by hand before they check that the task has gone.
 */
#include "data/task/CTask.h"
#include "data/task/CTaskManager.h"

#include "support/data/CScriptedTaskProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace
{
// Generous bound on waits between the test and the work, so that a broken
// hand-over fails the test instead of hanging it.
constexpr int kGuardMs = 30000;

// What the work of a test task did; outlives the task.
struct SWorkState
{
    std::atomic<int> chunks{0};
    std::atomic<bool> abortSeenAtStart{false};
    // A plain pointer will do, because the tests read it only after the run has ended.
    QThread *thread = nullptr;
    // With gated set, each chunk signals chunkDone and waits for proceed.
    bool gated = false;
    QSemaphore chunkDone;
    QSemaphore proceed;
};

enum class EOutcome
{
    Succeed,
    Fail,
    Throw,
    AbortItself,
};

// Work in chunks that checks the abort flag before each.
class CChunkedTask : public CTask
{
public:
    CChunkedTask(CTaskCreator *creator, std::shared_ptr<SWorkState> state, int chunks,
                 EOutcome outcome = EOutcome::Succeed)
        : CTask(creator), m_pState(std::move(state)), m_nChunks(chunks), m_eOutcome(outcome)
    {
    }

protected:
    // An abort is looked for before each chunk, so at most the chunk in progress is still
    // completed.
    TaskStatus_e Run() override
    {
        m_pState->thread = QThread::currentThread();
        // Noted before the loop, so a flag left over from before the start would be seen.
        m_pState->abortSeenAtStart = IsAbortRequested();
        for (int i = 0; i < m_nChunks; ++i) {
            if (IsAbortRequested())
                return TaskStatus_Aborted;
            ++m_pState->chunks;
            // With a single chunk no further check follows, and Run returns success through the
            // default case below. The reported abort must then come from the task, which looks at
            // the flag after the work.
            if (m_eOutcome == EOutcome::AbortItself && i == 0)
                Abort();
            if (m_pState->gated) {
                // The chunk is counted before the signal, so a test that acquires chunkDone finds
                // the count up to date.
                m_pState->chunkDone.release();
                // If the test never answers, the work gives up after the guard time and ends as
                // failed instead of blocking its thread.
                if (!m_pState->proceed.tryAcquire(1, kGuardMs))
                    return TaskStatus_Failed;
            }
        }
        switch (m_eOutcome) {
        case EOutcome::Fail:
            return TaskStatus_Failed;
        case EOutcome::Throw:
            throw std::runtime_error("broken work");
        default:
            return TaskStatus_Succeeded;
        }
    }

private:
    std::shared_ptr<SWorkState> m_pState;
    int m_nChunks;
    EOutcome m_eOutcome;
};

// Keeps every report in order, so that a missing or repeated one shows in the size of the lists.
class CRecordingCreator : public CTaskCreator
{
public:
    void TaskFinished(qlonglong nTaskId, TaskStatus_e eStatus) override
    {
        ids.append(nTaskId);
        statuses.append(eStatus);
    }

    QVector<qlonglong> ids;
    QVector<TaskStatus_e> statuses;
};

void RunDeferredDeletes()
{
    // A null receiver stands for all objects. Only pending deleteLater requests are delivered;
    // other posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Spins the event loop until the task has reported (or the guard runs out).
void WaitForFinished(CTask *task)
{
    // Call this before the event loop has had a turn since Start. A Finished sent earlier would be
    // missed, and the wait would last the whole guard time.
    QEventLoop loop;
    QObject::connect(task, &CTask::Finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kGuardMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// The modal indicator's loop runs while the work goes on: the script lets
// two chunks pass, then plays the click on Abort.
TEST(CTaskTest, AbortFromTheProgressDialogStopsWithinOneChunk)
{
    auto state = std::make_shared<SWorkState>();
    state->gated = true;
    bool scriptRan = false;
    CScriptedProgressScope progress([&](CScriptedTaskProgress &indicator) {
        scriptRan = true;
        // The worker waits inside its second chunk while the abort is set, and is released
        // afterwards. Its next check comes before the third chunk, so the count is exactly 2.
        ASSERT_TRUE(state->chunkDone.tryAcquire(1, kGuardMs));
        state->proceed.release();
        ASSERT_TRUE(state->chunkDone.tryAcquire(1, kGuardMs));
        EXPECT_TRUE(indicator.Abort());
        state->proceed.release();
    });
    CRecordingCreator creator;
    // With a million chunks only the abort can end the work in time. The QPointer turns null once
    // the task is deleted, which the end of the test relies on.
    QPointer<CTask> task = new CChunkedTask(&creator, state, 1000000);
    task->ShowProgressDialog();
    task->Start();

    EXPECT_TRUE(scriptRan);
    EXPECT_EQ(state->chunks, 2);
    // The dialog keeps Start from returning, but the work still runs on a thread of its own.
    EXPECT_NE(state->thread, QThread::currentThread());
    ASSERT_EQ(creator.statuses.size(), 1);
    EXPECT_EQ(creator.statuses.at(0), TaskStatus_Aborted);
    EXPECT_EQ(progress.Log().opened, 1);
    EXPECT_EQ(progress.Log().closed, 1);

    // Nothing is deleted while Start is on the stack; it goes at the next
    // turn of the event loop.
    ASSERT_FALSE(task.isNull());
    // The task has left the manager's list although the object itself still exists.
    EXPECT_FALSE(CTaskManager::Instance()->IsRegistered(task));
    EXPECT_EQ(progress.Log().destroyed, 0);
    RunDeferredDeletes();
    EXPECT_TRUE(task.isNull());
    // The indicator goes together with its task and not when it closes.
    EXPECT_EQ(progress.Log().destroyed, 1);
}

TEST(CTaskTest, ReportsOnceWithAndWithoutTheModalWait)
{
    // All four combinations: either switch alone makes Start wait for the work, and with neither
    // it returns at once.
    const struct
    {
        bool dialog;
        bool wait;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto &c : cases) {
        const std::string what = std::string("dialog ") + (c.dialog ? "on" : "off") + ", wait " +
                                 (c.wait ? "on" : "off");
        auto state = std::make_shared<SWorkState>();
        CScriptedProgressScope progress;
        CRecordingCreator creator;
        // The creator and the task are made anew for each case, since a task runs only once.
        QPointer<CTask> task = new CChunkedTask(&creator, state, 3);
        const qlonglong id = task->GetTaskId();
        if (c.dialog)
            task->ShowProgressDialog();
        task->SetWaitForFinish(c.wait);
        task->Start();
        if (c.dialog || c.wait) {
            // Start came back after the work and its report.
            EXPECT_EQ(creator.statuses.size(), 1) << what;
        } else {
            // Nothing to wait for: the report arrives through the event loop.
            WaitForFinished(task);
        }
        ASSERT_EQ(creator.statuses.size(), 1) << what;
        EXPECT_EQ(creator.ids.at(0), id) << what;
        EXPECT_EQ(creator.statuses.at(0), TaskStatus_Succeeded) << what;
        EXPECT_EQ(state->chunks, 3) << what;
        EXPECT_EQ(progress.Log().created, c.dialog ? 1 : 0) << what;
        EXPECT_EQ(progress.Log().open, false) << what;
        RunDeferredDeletes();
        EXPECT_TRUE(task.isNull()) << what;
    }
}

TEST(CTaskTest, ProgressTextsNeedTheDialog)
{
    auto state = std::make_shared<SWorkState>();
    CScriptedProgressScope progress;
    CTask *task = new CChunkedTask(nullptr, state, 1);
    // There is no dialog yet to take this text, and it is not kept for later: the dialog appears
    // with its default label.
    task->SetLabelText(QStringLiteral("ignored"));
    task->ShowProgressDialog();
    EXPECT_EQ(progress.Log().label, QStringLiteral("Task Progress Dialog"));
    EXPECT_EQ(progress.Log().cancelText, QStringLiteral("Abort"));
    task->SetLabelText(QStringLiteral("Saving grids"));
    task->SetCancelButtonText(QStringLiteral("Stop"));
    EXPECT_EQ(progress.Log().label, QStringLiteral("Saving grids"));
    EXPECT_EQ(progress.Log().cancelText, QStringLiteral("Stop"));
    // Shown only by Start.
    EXPECT_EQ(progress.Log().opened, 0);
    // This task never starts, so no run will release it. Unregister deletes it at once, and the
    // indicator with it, without a turn of the event loop.
    CTaskManager::Instance()->Unregister(task);
    EXPECT_EQ(progress.Log().destroyed, 1);
}

TEST(CTaskTest, StatusFollowsTheWorkAndTheAbortFlag)
{
    // An exception from the work is reported as a failure, and an abort flag set during the work
    // outranks the success that Run returns.
    const struct
    {
        const char *what;
        EOutcome outcome;
        TaskStatus_e status;
    } cases[] = {
        {"work succeeds", EOutcome::Succeed, TaskStatus_Succeeded},
        {"work fails", EOutcome::Fail, TaskStatus_Failed},
        {"work throws", EOutcome::Throw, TaskStatus_Failed},
        {"abort flag set during the work", EOutcome::AbortItself, TaskStatus_Aborted},
    };
    for (const auto &c : cases) {
        auto state = std::make_shared<SWorkState>();
        CRecordingCreator creator;
        CTask *task = new CChunkedTask(&creator, state, 1, c.outcome);
        task->SetWaitForFinish(true);
        task->Start();
        ASSERT_EQ(creator.statuses.size(), 1) << c.what;
        EXPECT_EQ(creator.statuses.at(0), c.status) << c.what;
        RunDeferredDeletes();
    }
}

// An abort asked for before Start belongs to no run.
TEST(CTaskTest, StartClearsAnEarlierAbort)
{
    auto state = std::make_shared<SWorkState>();
    CRecordingCreator creator;
    CTask *task = new CChunkedTask(&creator, state, 2);
    task->Abort();
    task->SetWaitForFinish(true);
    task->Start();
    // The flag was already clear when the work began, so both chunks ran.
    EXPECT_FALSE(state->abortSeenAtStart);
    ASSERT_EQ(creator.statuses.size(), 1);
    EXPECT_EQ(creator.statuses.at(0), TaskStatus_Succeeded);
    RunDeferredDeletes();
}

TEST(CTaskTest, CreatorGoneBeforeTheReportIsNotCalled)
{
    auto state = std::make_shared<SWorkState>();
    // The gate keeps the work inside its chunk until the creator is deleted, so the report cannot
    // come first.
    state->gated = true;
    auto *creator = new CRecordingCreator();
    QPointer<CTask> task = new CChunkedTask(creator, state, 1);
    task->Start();
    delete creator;
    ASSERT_TRUE(state->chunkDone.tryAcquire(1, kGuardMs));
    state->proceed.release();
    WaitForFinished(task);
    RunDeferredDeletes();
    EXPECT_TRUE(task.isNull());
}

TEST(CTaskTest, SecondStartDoesNotRunTheWorkAgain)
{
    auto state = std::make_shared<SWorkState>();
    CRecordingCreator creator;
    QPointer<CTask> task = new CChunkedTask(&creator, state, 1);
    task->SetWaitForFinish(true);
    task->Start();
    // Deletion waits for the event loop, so the pointer is still good for a second Start.
    ASSERT_FALSE(task.isNull());
    task->Start();
    // The second Start neither ran the work nor sent another report.
    EXPECT_EQ(state->chunks, 1);
    EXPECT_EQ(creator.statuses.size(), 1);
    RunDeferredDeletes();
}

// RunNow returns the status instead of reporting it, and it leaves the task registered. The caller
// therefore has to remove the task, here with Unregister.
TEST(CTaskTest, RunNowWorksOnTheCallingThreadWithoutReporting)
{
    auto state = std::make_shared<SWorkState>();
    CScriptedProgressScope progress;
    CRecordingCreator creator;
    QPointer<CTask> task = new CChunkedTask(&creator, state, 2);
    EXPECT_EQ(task->RunNow(), TaskStatus_Succeeded);
    EXPECT_EQ(state->thread, QThread::currentThread());
    EXPECT_EQ(state->chunks, 2);
    EXPECT_TRUE(creator.statuses.isEmpty());
    EXPECT_EQ(progress.Log().created, 0);
    EXPECT_TRUE(CTaskManager::Instance()->IsRegistered(task));
    CTaskManager::Instance()->Unregister(task);
    EXPECT_TRUE(task.isNull());
}

TEST(CTaskTest, IdsAdvanceByOne)
{
    auto state = std::make_shared<SWorkState>();
    // A task gets its id when it is made, so these two need neither chunks nor a start. They also
    // have no creator.
    CTask *first = new CChunkedTask(nullptr, state, 0);
    CTask *second = new CChunkedTask(nullptr, state, 0);
    EXPECT_GT(first->GetTaskId(), 0);
    EXPECT_EQ(second->GetTaskId(), first->GetTaskId() + 1);
    CTaskManager::Instance()->Unregister(first);
    CTaskManager::Instance()->Unregister(second);
}

TEST(CTaskManagerTest, ReleaseDefersAndUnknownTasksAreLeftAlone)
{
    auto state = std::make_shared<SWorkState>();
    QPointer<CTask> task = new CChunkedTask(nullptr, state, 0);
    CTaskManager *manager = CTaskManager::Instance();
    ASSERT_TRUE(manager->IsRegistered(task));
    // Release takes the task off the list at once but leaves the deletion to the event loop,
    // whereas Unregister deletes a listed task immediately.
    manager->Release(task);
    EXPECT_FALSE(manager->IsRegistered(task));
    ASSERT_FALSE(task.isNull());
    // No longer listed: a second removal must not delete it again.
    manager->Unregister(task);
    ASSERT_FALSE(task.isNull());
    RunDeferredDeletes();
    EXPECT_TRUE(task.isNull());
}
} // namespace
