/*
 * Answers prompts without waiting for anyone. The constructor puts the object in place of the
 * current prompt service and the destructor puts the earlier one back; in between, questions are
 * written to standard error by Report and get a fixed answer.
 */
#include "core/startup/CTerminalPromptService.h"

#include <QDialog>

#include <cstdio>

namespace
{
void Report(const QString &title, const QString &text)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside the title or text is
    // left as it is.
    const QByteArray line = (title.isEmpty() ? text : QStringLiteral("%1: %2").arg(title, text)).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}
} // namespace

// Install hands back the service it replaces. Nested instances must end in reverse order, or an
// outdated service is put back.
CTerminalPromptService::CTerminalPromptService() : m_pPrevious(IPromptService::Install(this)) {}

CTerminalPromptService::~CTerminalPromptService()
{
    IPromptService::Install(m_pPrevious);
}

QMessageBox::StandardButton CTerminalPromptService::ShowMessage(MessageKind, QWidget *, const QString &title,
                                                                const QString &text,
                                                                QMessageBox::StandardButtons buttons,
                                                                QMessageBox::StandardButton defaultButton)
{
    Report(title, text);
    // With no default, Yes|Cancel gives Cancel and Ok alone gives Ok.
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok;
}

int CTerminalPromptService::AskWithButtons(MessageKind, QWidget *, const QString &title, const QString &text,
                                           const QVector<SButton> &, QMessageBox::StandardButtons)
{
    Report(title, text);
    return -1;
}

int CTerminalPromptService::ChooseOption(QWidget *, const QString &title, const QString &, const QString &text,
                                         const QStringList &)
{
    Report(title, text);
    return -1;
}

int CTerminalPromptService::RunDialog(QDialog &dialog)
{
    // The dialog is never executed, so the batch does not block on it.
    Report(dialog.windowTitle(), QStringLiteral("left unanswered in a batch run"));
    return kNoAnswer;
}
