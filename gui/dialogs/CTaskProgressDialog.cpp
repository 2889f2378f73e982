#include "gui/dialogs/CTaskProgressDialog.h"

#include "data/task/CTaskManager.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace
{
// Tasks get this dialog unless something else (a test) installs another.
const bool s_bInstalled = []() {
    CTaskManager::Instance()->SetProgressFactory(
        []() -> std::unique_ptr<ITaskProgress> { return std::make_unique<CTaskProgressDialog>(); });
    return true;
}();
} // namespace

CTaskProgressDialog::CTaskProgressDialog()
{
    setWindowIcon(QIcon(QStringLiteral(":/Icons/sandglass.ico")));
    setWindowModality(Qt::ApplicationModal);
    // What the task reads is named as it is, never as markup.
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    setLabel(label);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    // The dialog shows when the task opens it, not on its own timer.
    reset();
    // Cancelling must not hide the dialog while the work still runs.
    disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    connect(this, &QProgressDialog::canceled, this, &CTaskProgressDialog::RequestAbort);
}

void CTaskProgressDialog::SetLabelText(const QString &text)
{
    setLabelText(text);
}

void CTaskProgressDialog::SetCancelButtonText(const QString &text)
{
    m_bCancelButton = !text.isEmpty();
    // A null text removes the button.
    setCancelButtonText(m_bCancelButton ? text : QString());
}

void CTaskProgressDialog::SetAbortHandler(std::function<void()> handler)
{
    m_AbortHandler = std::move(handler);
}

void CTaskProgressDialog::Open()
{
    setRange(0, 0);
    show();
}

void CTaskProgressDialog::Close()
{
    m_bClosing = true;
    hide();
}

void CTaskProgressDialog::reject()
{
    if (m_bClosing)
        QProgressDialog::reject();
    else
        RequestAbort();
}

void CTaskProgressDialog::closeEvent(QCloseEvent *event)
{
    if (m_bClosing) {
        event->accept();
        return;
    }
    event->ignore();
    RequestAbort();
}

void CTaskProgressDialog::RequestAbort()
{
    if (!m_bCancelButton || m_bAbortRequested)
        return;
    m_bAbortRequested = true;
    if (QPushButton *button = findChild<QPushButton *>())
        button->setEnabled(false);
    if (m_AbortHandler)
        m_AbortHandler();
}
