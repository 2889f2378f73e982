/*
 * Answers a modal message box from inside the blocking call that shows it: a zero timer queued
 * beforehand fires in the box's event loop, records the button texts and presses one, and the test
 * compares the index handed back.
 */
#include "gui/CDialogPromptService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// Presses the button with the text in the next modal message box; with no
// such button, closes the box as its close control does.
void PressWhenShown(const QString &text, QStringList &seen)
{
    // Has to be queued before the blocking call. Until a message box is the active modal widget
    // the timer queues itself again, and seen must outlive it.
    QTimer::singleShot(0, [text, &seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            PressWhenShown(text, seen);
            return;
        }
        QAbstractButton *pressed = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            seen.append(button->text());
            if (button->text() == text)
                pressed = button;
        }
        if (pressed)
            pressed->click();
        else
            box->reject();
    });
}
} // namespace

TEST(DialogPromptServiceTest, OwnButtonsAnswerWithTheirIndexAndEverythingElseWithMinusOne)
{
    struct Case
    {
        QString pressed;
        int answer;
    };
    // Answers 0 and 1 are positions in the button list passed below; the standard Cancel button
    // gives -1 and is matched with its mnemonic ampersand.
    const Case cases[] = {{"Save As...", 0}, {"Close", 1}, {"&Cancel", -1}, {"", -1}};
    for (const Case &c : cases) {
        CDialogPromptService service;
        QStringList seen;
        PressWhenShown(c.pressed, seen);
        const int answer = service.AskWithButtons(
            IPromptService::MessageKind::Question, nullptr, "Close Simulation", "Save it?",
            {{"Save As...", QMessageBox::AcceptRole}, {"Close", QMessageBox::DestructiveRole}},
            QMessageBox::Cancel);
        EXPECT_EQ(answer, c.answer) << c.pressed.toStdString();
        EXPECT_TRUE(seen.contains("Save As...")) << c.pressed.toStdString();
        EXPECT_TRUE(seen.contains("Close")) << c.pressed.toStdString();
    }
}
