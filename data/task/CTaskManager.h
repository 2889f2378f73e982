#pragma once

#include "data/task/ITaskProgress.h"

#include <QMutex>
#include <QVector>

#include <functional>
#include <memory>

class CTask;

// Holds every task from its construction until it has finished, and
// deletes it. Also makes the progress indicators of tasks: the interface
// installs its modal dialog, tests install scripted ones.
class CTaskManager
{
public:
    using ProgressFactory = std::function<std::unique_ptr<ITaskProgress>()>;

    static CTaskManager *Instance();
    virtual ~CTaskManager();

    void Register(CTask *task);
    // Removes the task and deletes it at once. A task that is not listed is
    // left alone.
    void Unregister(CTask *task);
    // Removes the task and deletes it at the next turn of the event loop
    // (what a task uses for itself).
    void Release(CTask *task);
    bool IsRegistered(const CTask *task) const;

    // Returns the factory it replaces.
    ProgressFactory SetProgressFactory(ProgressFactory factory);
    // Null when no factory is installed.
    std::unique_ptr<ITaskProgress> CreateProgress() const;

private:
    CTaskManager() = default;
    bool Take(CTask *task);

    mutable QMutex m_Mutex;
    QVector<CTask *> m_Tasks;
    ProgressFactory m_ProgressFactory;
};
