/*
 * Keeps the list of registered tasks and the factory for their progress indicators, both guarded
 * by one mutex. Unregister and Release go through Take, which removes the pointer and tells
 * whether it was listed, so just one of them gets to delete a given task. Tasks still listed at
 * process exit are deleted by the destructor.
 */
#include "data/task/CTaskManager.h"

#include "core/startup/CManagerSingletons.h"
#include "data/task/CTask.h"

#include <QMutexLocker>

CTaskManager *CTaskManager::Instance()
{
    static CTaskManager manager;
    return &manager;
}

CTaskManager::~CTaskManager()
{
    QVector<CTask *> tasks;
    {
        QMutexLocker lock(&m_Mutex);
        tasks.swap(m_Tasks);
    }
    qDeleteAll(tasks);
}

void CTaskManager::Register(CTask *task)
{
    QMutexLocker lock(&m_Mutex);
    m_Tasks.append(task);
}

void CTaskManager::Unregister(CTask *task)
{
    // Deleted outside the lock: a task's destructor may wait for its work.
    if (Take(task))
        delete task;
}

void CTaskManager::Release(CTask *task)
{
    if (Take(task))
        task->deleteLater();
}

bool CTaskManager::IsRegistered(const CTask *task) const
{
    QMutexLocker lock(&m_Mutex);
    return m_Tasks.contains(const_cast<CTask *>(task));
}

CTaskManager::ProgressFactory CTaskManager::SetProgressFactory(ProgressFactory factory)
{
    QMutexLocker lock(&m_Mutex);
    std::swap(factory, m_ProgressFactory);
    return factory;
}

std::unique_ptr<ITaskProgress> CTaskManager::CreateProgress() const
{
    // The factory is copied, then called without the lock: the mutex is not recursive, so a
    // factory that used the manager would otherwise deadlock.
    ProgressFactory factory;
    {
        QMutexLocker lock(&m_Mutex);
        factory = m_ProgressFactory;
    }
    return factory ? factory() : nullptr;
}

bool CTaskManager::Take(CTask *task)
{
    QMutexLocker lock(&m_Mutex);
    const int index = m_Tasks.indexOf(task);
    if (index < 0)
        return false;
    m_Tasks.remove(index);
    return true;
}

namespace
{
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Task, [] { CTaskManager::Instance(); });
} // namespace
