#pragma once

#include "data/task/ITaskProgress.h"

#include <QProgressDialog>

// The application-modal busy dialog of a background task. Its Abort button
// (and Escape or the window's close button) asks the task to stop; the
// dialog stays up until the task closes it, so nothing else can be used
// while the work is still winding down.
class CTaskProgressDialog : public QProgressDialog, public ITaskProgress
{
    Q_OBJECT

public:
    CTaskProgressDialog();

    void SetLabelText(const QString &text) override;
    void SetCancelButtonText(const QString &text) override;
    void SetAbortHandler(std::function<void()> handler) override;
    void Open() override;
    void Close() override;

    bool HasCancelButton() const { return m_bCancelButton; }
    bool IsAbortRequested() const { return m_bAbortRequested; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void RequestAbort();

    std::function<void()> m_AbortHandler;
    bool m_bCancelButton = true;
    bool m_bAbortRequested = false;
    bool m_bClosing = false;
};
