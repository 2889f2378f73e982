#pragma once

#include "core/startup/CTerminalPromptService.h"

#include <QStringList>

// The batch run's answers (messages to standard error, defaults, nothing
// chosen), keeping the boxes' texts ("title: text") so that a benchmark
// stops on a message it did not expect. Installed while it lives.
class CRecordedAnswers : public CTerminalPromptService
{
public:
    QMessageBox::StandardButton ShowMessage(MessageKind kind, QWidget *parent, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) override
    {
        m_Boxes.append(title + QStringLiteral(": ") + text);
        return CTerminalPromptService::ShowMessage(kind, parent, title, text, buttons, defaultButton);
    }
    int AskWithButtons(MessageKind kind, QWidget *parent, const QString &title, const QString &text,
                       const QVector<SButton> &buttons, QMessageBox::StandardButtons standardButtons) override
    {
        m_Boxes.append(title + QStringLiteral(": ") + text);
        return CTerminalPromptService::AskWithButtons(kind, parent, title, text, buttons, standardButtons);
    }

    // The boxes so far; the list is emptied.
    QStringList TakeBoxes()
    {
        QStringList boxes;
        boxes.swap(m_Boxes);
        return boxes;
    }

private:
    QStringList m_Boxes;
};
