#pragma once

#include <QString>

#include <functional>

// The modal busy indicator a task shows while its work runs. The task owns
// it; the abort handler is what the user's abort request calls.
class ITaskProgress
{
public:
    virtual ~ITaskProgress() = default;

    virtual void SetLabelText(const QString &text) = 0;
    // An empty text offers no way to abort.
    virtual void SetCancelButtonText(const QString &text) = 0;
    virtual void SetAbortHandler(std::function<void()> handler) = 0;
    // Shows the indicator application-modal without waiting; the task runs
    // the event loop itself until the work has ended.
    virtual void Open() = 0;
    virtual void Close() = 0;
};
