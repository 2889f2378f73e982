#pragma once

#include "data/task/CTaskManager.h"
#include "data/task/ITaskProgress.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// What a scripted progress indicator was told, kept beyond its lifetime.
struct SScriptedProgressLog
{
    int created = 0;
    int opened = 0;
    int closed = 0;
    int destroyed = 0;
    QString label;
    QString cancelText;
    bool open = false;
};

// When a scripted indicator runs its script: from the event loop that the
// task spins while its work runs (only certain to come before the work ends
// when the work waits for the script), or at once when it is opened.
enum class EScriptTime
{
    FromEventLoop,
    OnOpen,
};

// A progress indicator for tests: records what the task asks of it and,
// when opened, runs a script (which may call Abort to play the user's
// click).
class CScriptedTaskProgress : public ITaskProgress
{
public:
    CScriptedTaskProgress(std::shared_ptr<SScriptedProgressLog> log,
                          std::function<void(CScriptedTaskProgress &)> onOpen, EScriptTime time);
    ~CScriptedTaskProgress() override;

    void SetLabelText(const QString &text) override { m_pLog->label = text; }
    void SetCancelButtonText(const QString &text) override { m_pLog->cancelText = text; }
    void SetAbortHandler(std::function<void()> handler) override { m_AbortHandler = std::move(handler); }
    void Open() override;
    void Close() override;

    // Plays a click on the abort button; false when nothing listens.
    bool Abort();

private:
    std::shared_ptr<SScriptedProgressLog> m_pLog;
    std::function<void(CScriptedTaskProgress &)> m_OnOpen;
    EScriptTime m_eTime;
    std::function<void()> m_AbortHandler;
    QObject m_Context; // ends a pending script with the indicator
};

// Installs scripted indicators in the task manager for its lifetime and puts
// the previous factory back afterwards.
class CScriptedProgressScope
{
public:
    explicit CScriptedProgressScope(std::function<void(CScriptedTaskProgress &)> onOpen = {},
                                    EScriptTime time = EScriptTime::FromEventLoop);
    ~CScriptedProgressScope();

    const SScriptedProgressLog &Log() const { return *m_pLog; }

private:
    std::shared_ptr<SScriptedProgressLog> m_pLog;
    CTaskManager::ProgressFactory m_Previous;
};
