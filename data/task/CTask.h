#pragma once

#include "data/task/CTaskCreator.h"
#include "data/task/ITaskProgress.h"

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>

#include <atomic>
#include <memory>

// A unit of work that runs on the global thread pool while its creator
// waits to be told the outcome. Registered in the task manager from its
// construction until the manager deletes it.
//
// Order of use: construct; optionally ShowProgressDialog with label and
// cancel texts; optionally SetWaitForFinish(true); Start. While the modal
// progress indicator is shown (or the wait is asked for), Start runs the
// event loop until the work has ended, so the interface keeps painting and
// the abort request reaches the work. The task is deleted at the next turn
// of the event loop after it reported; the caller must not use it after
// Start has returned.
class CTask : public CTaskCreator
{
    Q_OBJECT

public:
    explicit CTask(CTaskCreator *creator);
    ~CTask() override;

    qint64 GetTaskId() const { return m_nTaskId; }
    bool IsAbortRequested() const { return m_bAbort.load(); }
    bool HasFinished() const { return m_bFinished; }

    // Starts the work once; a second call does nothing.
    virtual void Start();
    // Runs the work on the calling thread and returns its status; the
    // creator, progress indicator and watcher are not involved, and the
    // task stays registered until its user unregisters it.
    TaskStatus_e RunNow();

    // Creates the progress indicator (shown by Start) with the label "Task
    // Progress Dialog" and the cancel text "Abort".
    virtual void ShowProgressDialog();
    virtual void SetCancelButtonText(const QString &text);
    virtual void SetLabelText(const QString &text);
    virtual void SetWaitForFinish(bool wait);

signals:
    void Finished(qlonglong nTaskId, TaskStatus_e eStatus);

public slots:
    // Asks the work to stop at its next check.
    virtual void Abort();
    void watchFinished();

protected:
    // The work function. Runs on a pool thread (or the caller's, for
    // RunNow); checks IsAbortRequested between its steps.
    virtual TaskStatus_e Run() = 0;

private:
    TaskStatus_e RunGuarded();

    QPointer<CTaskCreator> m_pCreator;
    qint64 m_nTaskId;
    QFutureWatcher<TaskStatus_e> m_Watcher;
    QFuture<TaskStatus_e> m_Future;
    std::unique_ptr<ITaskProgress> m_pProgress;
    bool m_bDialogShown = false;
    QEventLoop m_EventLoop;
    bool m_bWaitForFinish = false;
    std::atomic<bool> m_bAbort{false};
    bool m_bStarted = false;
    bool m_bFinished = false;
};
