#pragma once

#include "gui/dialogs/CDialogPromptService.h"
#include "support/gui/CScriptedPromptService.h"

#include <QRect>
#include <QVector>

// Answers every prompt from its script as CScriptedPromptService does, but
// shows the message boxes for real, through the program's own dialogs: each
// box is read as it shows, then closed with its default button (else its
// escape button).
class CShownMessageBoxes : public CScriptedPromptService
{
public:
    struct SShownBox
    {
        QString title;
        QString text; // the text the box was given to show
        QString shown; // what its label shows of it
        Qt::TextFormat format = Qt::AutoText;
        QString details;
        QSize size; // the box on the screen, without the frame the window system adds
        QSize screen; // the screen's room for windows
    };

    const QVector<SShownBox> &Boxes() const { return m_Boxes; }

    QMessageBox::StandardButton ShowMessage(MessageKind kind, QWidget *parent, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) override;

private:
    void ReadWhenShown();

    CDialogPromptService m_Shown;
    QVector<SShownBox> m_Boxes;
};
