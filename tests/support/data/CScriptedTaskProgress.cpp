/*
 * Stands in for the task manager's progress display: it counts what a task asks for and runs a
 * test's script on opening. While a scope lives, the factory it installed builds each indicator
 * around one shared log, so Log() adds up the counts of several tasks but holds just the latest
 * texts and open state.
 */
#include "support/data/CScriptedTaskProgress.h"

#include <QTimer>

CScriptedTaskProgress::CScriptedTaskProgress(std::shared_ptr<SScriptedProgressLog> log,
                                             std::function<void(CScriptedTaskProgress &)> onOpen,
                                             EScriptTime time)
    : m_pLog(std::move(log)), m_OnOpen(std::move(onOpen)), m_eTime(time)
{
    ++m_pLog->created;
}

CScriptedTaskProgress::~CScriptedTaskProgress()
{
    ++m_pLog->destroyed;
}

void CScriptedTaskProgress::Open()
{
    ++m_pLog->opened;
    m_pLog->open = true;
    if (m_OnOpen && m_eTime == EScriptTime::OnOpen)
        m_OnOpen(*this);
    else if (m_OnOpen)
        QTimer::singleShot(0, &m_Context, [this]() {
            // Close may come before the timer fires, and a closed indicator must not run its
            // script.
            if (m_pLog->open)
                m_OnOpen(*this);
        });
}

void CScriptedTaskProgress::Close()
{
    ++m_pLog->closed;
    m_pLog->open = false;
}

bool CScriptedTaskProgress::Abort()
{
    if (!m_AbortHandler)
        return false;
    m_AbortHandler();
    return true;
}

CScriptedProgressScope::CScriptedProgressScope(std::function<void(CScriptedTaskProgress &)> onOpen,
                                               EScriptTime time)
    : m_pLog(std::make_shared<SScriptedProgressLog>())
{
    // The factory holds its own share of the log instead of a pointer to the scope.
    const std::shared_ptr<SScriptedProgressLog> log = m_pLog;
    m_Previous = CTaskManager::Instance()->SetProgressFactory(
        [log, onOpen, time]() -> std::unique_ptr<ITaskProgress> {
            return std::make_unique<CScriptedTaskProgress>(log, onOpen, time);
        });
}

CScriptedProgressScope::~CScriptedProgressScope()
{
    CTaskManager::Instance()->SetProgressFactory(m_Previous);
}
