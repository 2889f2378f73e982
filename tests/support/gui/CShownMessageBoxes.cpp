/*
 * Shows a real modal message box and reads it from inside that box's own event loop. Each request
 * first queues a zero-delay callback and then opens the box; the callback runs while the box is
 * up, records what it displays and closes it, which lets the blocked call return.
 */
#include "support/gui/CShownMessageBoxes.h"

#include "support/gui/ShownText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

QMessageBox::StandardButton CShownMessageBoxes::ShowMessage(MessageKind kind, QWidget *parent,
                                                            const QString &title, const QString &text,
                                                            QMessageBox::StandardButtons buttons,
                                                            QMessageBox::StandardButton defaultButton)
{
    // Has to come first: the next call blocks while the box is open, so a callback queued after it
    // would come too late to close it.
    ReadWhenShown();
    return m_Shown.ShowMessage(kind, parent, title, text, buttons, defaultButton);
}

void CShownMessageBoxes::ReadWhenShown()
{
    QTimer::singleShot(0, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Tries again on the next pass of the event loop until a visible message box is the active
        // modal widget; another kind of dialog on top just keeps it waiting.
        if (!box || !box->isVisible()) {
            ReadWhenShown();
            return;
        }
        SShownBox shown;
        shown.title = box->windowTitle();
        shown.details = box->detailedText();
        shown.size = box->size();
        const QScreen *screen = box->screen();
        shown.screen = screen ? screen->availableGeometry().size() : QSize();
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            shown.text = label->text();
            shown.shown = ShownText(*label);
            shown.format = label->textFormat();
        }
        // Recorded before the click, because that ends the box.
        m_Boxes.append(shown);
        QAbstractButton *answer = box->defaultButton();
        if (!answer)
            answer = box->escapeButton();
        if (answer)
            answer->click();
        else
            box->reject();
    });
}
