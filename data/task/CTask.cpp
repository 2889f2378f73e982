/*
 * Runs one unit of work on the global thread pool and brings its outcome back to the thread that
 * owns the task. Start launches the work; when it ends, the watcher's signal leads to
 * watchFinished, which closes the progress indicator, ends Start's nested event loop, tells the
 * creator and hands the task to the manager for deletion. The abort flag is the channel into the
 * running work and is atomic because both threads touch it.
 */
#include "data/task/CTask.h"

#include "data/task/CTaskManager.h"
#include "foundation/CDebugLog.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace
{
std::atomic<qint64> s_nNextTaskId{1};

bool OnApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}
} // namespace

CTask::CTask(CTaskCreator *creator) : m_pCreator(creator), m_nTaskId(s_nNextTaskId.fetch_add(1))
{
    qRegisterMetaType<TaskStatus_e>("TaskStatus_e");
    connect(&m_Watcher, &QFutureWatcher<TaskStatus_e>::finished, this, &CTask::watchFinished);
    CTaskManager::Instance()->Register(this);
}

CTask::~CTask()
{
    // Only the manager deletes a task; one whose work still runs (at process
    // exit) is stopped first, since the work reads the task.
    if (m_bStarted && !m_Future.isFinished()) {
        m_bAbort = true;
        m_Future.waitForFinished();
    }
}

void CTask::Start()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    // Drops an Abort made before Start; requests count from here on.
    m_bAbort = false;
    m_Future = QtConcurrent::run(QThreadPool::globalInstance(), [this]() { return RunGuarded(); });
    m_Watcher.setFuture(m_Future);
    if (m_pProgress)
        m_pProgress->Open();
    // The watcher reports through the event loop, so the work cannot have
    // been reported before this point.
    if ((m_pProgress || m_bWaitForFinish) && !m_bFinished)
        m_EventLoop.exec();
}

TaskStatus_e CTask::RunNow()
{
    return RunGuarded();
}

void CTask::ShowProgressDialog()
{
    m_bDialogShown = true;
    // Off the application thread no indicator is made, and the text setters then do nothing.
    if (m_pProgress || !OnApplicationThread())
        return;
    m_pProgress = CTaskManager::Instance()->CreateProgress();
    if (!m_pProgress)
        return;
    m_pProgress->SetCancelButtonText(QStringLiteral("Abort"));
    m_pProgress->SetLabelText(QStringLiteral("Task Progress Dialog"));
    m_pProgress->SetAbortHandler([this]() { Abort(); });
}

void CTask::SetCancelButtonText(const QString &text)
{
    if (m_pProgress)
        m_pProgress->SetCancelButtonText(text);
}

void CTask::SetLabelText(const QString &text)
{
    if (m_pProgress)
        m_pProgress->SetLabelText(text);
}

void CTask::SetWaitForFinish(bool wait)
{
    m_bWaitForFinish = wait;
}

void CTask::Abort()
{
    m_bAbort = true;
}

void CTask::watchFinished()
{
    if (m_bFinished)
        return;
    m_bFinished = true;
    // An abort request wins over the work's own result: work that still succeeded after Abort is
    // reported as aborted.
    const TaskStatus_e status = m_bAbort ? TaskStatus_Aborted : m_Future.result();
    disconnect(&m_Watcher, &QFutureWatcher<TaskStatus_e>::finished, this, &CTask::watchFinished);
    if (m_pProgress) {
        // The handler captures this, so it is removed before closing and the indicator can no
        // longer call into the task.
        m_pProgress->SetAbortHandler(nullptr);
        m_pProgress->Close();
    }
    if (m_EventLoop.isRunning())
        m_EventLoop.exit(0);
    const QPointer<CTaskCreator> creator = m_pCreator;
    m_pCreator.clear();
    if (creator)
        creator->TaskFinished(m_nTaskId, status);
    emit Finished(m_nTaskId, status);
    // Deferred: this runs inside the watcher's signal and possibly inside
    // Start's event loop, both of which still use the task.
    CTaskManager::Instance()->Release(this);
}

TaskStatus_e CTask::RunGuarded()
{
    // An exception that left Run on a pool thread would be stored in the future and thrown again
    // by result() in watchFinished; here it becomes a failed status.
    try {
        return Run();
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("Task %1 failed: %2").arg(m_nTaskId).arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        DebugLog(QStringLiteral("Task %1 failed").arg(m_nTaskId));
    }
    return TaskStatus_Failed;
}
