/*
 * Drives CDialogPromptService through the real Qt dialogs and checks both what the user is shown
 * and what the caller gets back. The service's calls block while a dialog is open, so each test
 * first queues a zero timer and then makes the call. The timer's callback finds the open dialog,
 * queues itself again if there is none yet, notes what the dialog shows in locals of the test, and
 * answers or closes it. Once the call has returned, the test checks those locals, the return value
 * and the arguments changed in place.
 */
#include "gui/dialogs/CDialogPromptService.h"

#include "gui/dialogs/CListDialog.h"
#include "gui/dialogs/CMultipleRenamingDialog.h"
#include "support/gui/ShownText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Presses the button with the text in the next modal message box; with no
// such button, closes the box as its close control does.
void PressWhenShown(const QString &text, QStringList &seen)
{
    // The timer fires only when an event loop runs, which here is the nested loop of the modal
    // box. That lets the caller queue the answer before it makes the blocking call.
    QTimer::singleShot(0, [text, &seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            PressWhenShown(text, seen);
            return;
        }
        // The click waits until the loop is done, so that seen holds the label of each button and
        // not just those up to the match. Labels match exactly, mnemonic included, hence "&Cancel"
        // in the cases.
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
    // An own button answers with its position in the list given to AskWithButtons: Save As... is 0
    // and Close is 1. The standard Cancel button is not in that list and gives -1, as does closing
    // the box, which the empty text stands for.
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
        // The callback notes the labels before it decides what to press, so they can be checked
        // for the closed box too.
        EXPECT_TRUE(seen.contains("Save As...")) << c.pressed.toStdString();
        EXPECT_TRUE(seen.contains("Close")) << c.pressed.toStdString();
    }
}

namespace
{
// Runs the action on the next modal dialog of the class once it is shown.
template <typename Dialog, typename Action>
void WhenDialogShown(Action action)
{
    // Dialog cannot be deduced from the argument, so callers name it and the retry passes it on.
    // The action is copied for each retry, but one that captures by reference still writes to the
    // same locals of the test.
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        // A modal widget of another class fails the cast as well, so the wait goes on until a
        // dialog of the right class is active.
        if (!dialog) {
            WhenDialogShown<Dialog>(action);
            return;
        }
        action(dialog);
    });
}
} // namespace

TEST(DialogPromptServiceTest, AListChoiceShowsItsRowsAndGivesTheSelectionAndTheCheckBox)
{
    struct Case
    {
        const char *name;
        bool accept;
        bool tick;
        bool answered;
        QVector<qint64> rows;
        bool checked;
    };
    // Cancelling with the box ticked must leave the rows empty and the check box state false, so a
    // tick without OK does not reach the caller.
    const Case cases[] = {
        {"ok with the box ticked", true, true, true, {0}, true},
        {"ok", true, false, true, {0}, false},
        {"cancel", false, true, false, {}, false},
    };
    for (const Case &c : cases) {
        CDialogPromptService service;
        IPromptService::SListChoice choice;
        choice.title = "Import Analyze Display";
        choice.header = "Available Display Files";
        choice.rows = QStringList{"b.disp", "a.disp"};
        choice.toolTips = QStringList{"/d/b.disp", "/d/a.disp"};
        choice.boldRow = 0;
        choice.selectionMode = QAbstractItemView::SingleSelection;
        // The callback selects nothing itself, so the {0} expected after OK is this preselection
        // handed back.
        choice.preselectedRows = {0};
        choice.checkBoxText = "Read Data (Refresh)";
        QString title;
        QString header;
        WhenDialogShown<CListDialog>([&](CListDialog *dialog) {
            title = dialog->windowTitle();
            header = dialog->GetTable()->horizontalHeaderItem(0)->text();
            dialog->findChild<QCheckBox *>()->setChecked(c.tick);
            dialog->findChild<QPushButton *>(c.accept ? "m_pOKB" : "m_pCancelB")->click();
        });
        // The choice is input and output at once: the selected rows and the check box state are
        // written back into it.
        EXPECT_EQ(service.ChooseFromList(nullptr, choice), c.answered) << c.name;
        EXPECT_EQ(title, "Import Analyze Display") << c.name;
        EXPECT_EQ(header, "Available Display Files") << c.name;
        EXPECT_EQ(choice.selectedRows, c.rows) << c.name;
        EXPECT_EQ(choice.checkBoxChecked, c.checked) << c.name;
    }
}

TEST(DialogPromptServiceTest, ATwoColumnListChoiceShowsBothColumnsAndFiltersOnEither)
{
    CDialogPromptService service;
    IPromptService::SListChoice choice;
    choice.title = "Choose desired log parameters";
    choice.headers = QStringList{"Parameter", "Description"};
    choice.rows = QStringList{"ITIME", "STIME", "RES"};
    // One entry fewer than the rows, so RES has no description and its cell is expected to be
    // empty.
    choice.secondColumn = QStringList{"iteration time", "step time"};
    choice.showFilter = true;
    QStringList headers;
    QStringList seconds;
    QVector<bool> hidden;
    WhenDialogShown<CListDialog>([&](CListDialog *dialog) {
        QTableWidget *table = dialog->GetTable();
        for (int column = 0; column < table->columnCount(); ++column)
            headers.append(table->horizontalHeaderItem(column)->text());
        for (int row = 0; row < table->rowCount(); ++row)
            seconds.append(table->item(row, 1) ? table->item(row, 1)->text() : QString("<none>"));
        EXPECT_FALSE(dialog->GetFilterEdit()->isHidden());
        // The filter must act as soon as the text is set: ITIME and STIME contain TIME and stay,
        // while RES has it in neither column and is hidden.
        dialog->GetFilterEdit()->setText("TIME");
        for (int row = 0; row < table->rowCount(); ++row)
            hidden.append(table->isRowHidden(row));
        table->selectRow(1);
        dialog->findChild<QPushButton *>("m_pOKB")->click();
    });
    EXPECT_TRUE(service.ChooseFromList(nullptr, choice));
    EXPECT_EQ(headers, (QStringList{"Parameter", "Description"}));
    EXPECT_EQ(seconds, (QStringList{"iteration time", "step time", ""}));
    EXPECT_EQ(hidden, (QVector<bool>{false, false, true}));
    EXPECT_EQ(choice.selectedRows, (QVector<qint64>{1}));
}

TEST(DialogPromptServiceTest, APopupMenuGivesTheIndexOfTheEntryChosen)
{
    struct Case
    {
        int chosen; // -1 closes the menu
        int answer;
    };
    const Case cases[] = {{1, 1}, {0, 0}, {-1, -1}};
    for (const Case &c : cases) {
        CDialogPromptService service;
        QStringList shown;
        // Declared before it is assigned, so that the lambda can capture it by reference and queue
        // itself again. The captured locals outlive the menu, because PopupMenu returns only after
        // it has been answered or closed.
        std::function<void()> act;
        act = [&] {
            // An open menu is a popup and not a modal widget, so WhenDialogShown would not find
            // it.
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                QTimer::singleShot(0, act);
                return;
            }
            for (QAction *action : menu->actions())
                shown.append(action->text());
            if (c.chosen < 0) {
                menu->close();
                return;
            }
            // Return triggers the highlighted entry, so the entry must be made active first. The
            // event is sent and not posted, so it is handled while the local object still exists.
            menu->setActiveAction(menu->actions().at(c.chosen));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &enter);
        };
        QTimer::singleShot(0, act);
        EXPECT_EQ(service.PopupMenu({"Kill Run (without saving data)", "Stop Run (save data)"}),
                  c.answer);
        EXPECT_EQ(shown, (QStringList{"Kill Run (without saving data)", "Stop Run (save data)"}));
    }
}

TEST(DialogPromptServiceTest, NamesAreEditedInTheRenamingDialog)
{
    // Both passes make the same edit, so the rejecting one shows that an edit alone does not reach
    // the caller's names. Accepting turns the second name, q-F2 in row 1, into p and leaves rho as
    // it is.
    for (bool accept : {true, false}) {
        CDialogPromptService service;
        QString title, headline;
        std::function<void()> act;
        act = [&] {
            auto *dialog = qobject_cast<CMultipleRenamingDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(0, act);
                return;
            }
            title = dialog->windowTitle();
            headline = dialog->findChild<QLabel *>("m_pHeadlineT")->text();
            dialog->GetTable()->item(1, 0)->setText("p");
            if (accept)
                dialog->findChild<QPushButton *>("m_pOKB")->click();
            else
                dialog->reject();
        };
        QTimer::singleShot(0, act);
        QStringList names{"rho", "q-F2"};
        EXPECT_EQ(service.EditNames(nullptr, "Function q Variables", "Set variable names", names), accept);
        EXPECT_EQ(title, "Function q Variables");
        EXPECT_EQ(headline, "Set variable names");
        EXPECT_EQ(names, accept ? QStringList({"rho", "p"}) : QStringList({"rho", "q-F2"}));
    }
}

namespace
{
// Answers the next modal dialog of the kind: with accept, after the setter
// has chosen; else it is cancelled. Notes whether it was the platform's own.
template <class Dialog>
void AnswerWhenShown(bool accept, const std::function<void(Dialog *)> &choose, bool &native)
{
    // The setter is copied into the callback, since the reference may be to a temporary that is
    // gone when the timer fires. The flag is held by reference and must outlive the dialog.
    QTimer::singleShot(0, [accept, choose, &native] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            AnswerWhenShown<Dialog>(accept, choose, native);
            return;
        }
        // With this option set Qt draws the dialog itself, so native becomes false.
        native = !dialog->testOption(Dialog::DontUseNativeDialog);
        if (accept) {
            choose(dialog);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}
} // namespace

TEST(DialogPromptServiceTest, ColourAndFontChoicesChangeTheValueOnlyWhenAccepted)
{
    for (bool accept : {true, false}) {
        CDialogPromptService service;
        // Starts as true, so that the check for false fails if the callback does not set it.
        bool native = true;
        QColor color(10, 20, 30);
        AnswerWhenShown<QColorDialog>(accept, [](QColorDialog *d) { d->setCurrentColor(QColor(1, 2, 3)); }, native);
        EXPECT_EQ(service.AskColor(nullptr, "Colour", color, false), accept);
        EXPECT_EQ(color, accept ? QColor(1, 2, 3) : QColor(10, 20, 30));
        EXPECT_FALSE(native);

        // Set back to true, or the result from the colour dialog would satisfy the check for the
        // font dialog.
        native = true;
        const QFont start("DejaVu Sans", 10);
        const QFont chosen("DejaVu Sans", 23);
        QFont font = start;
        AnswerWhenShown<QFontDialog>(accept, [chosen](QFontDialog *d) { d->setCurrentFont(chosen); }, native);
        EXPECT_EQ(service.AskFont(nullptr, "Font", font), accept);
        // Only the point size is compared, so the check does not depend on which font family the
        // system supplies.
        EXPECT_EQ(font.pointSize(), accept ? 23 : 10);
        EXPECT_FALSE(native);
    }
}

namespace
{
// Runs the action on the next modal dialog, whatever its class, once shown.
void WhenAnyDialogShown(const std::function<void(QDialog *)> &action)
{
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Being the active modal widget is not enough here: the dialog must also be visible before
        // its labels are examined.
        if (!dialog || !dialog->isVisible()) {
            WhenAnyDialogShown(action);
            return;
        }
        action(dialog);
    });
}
} // namespace

TEST(DialogPromptServiceTest, EntriesStartAtTheValueGivenAndChangeItOnlyWhenAccepted)
{
    // Each of the three parts sets a new value before it accepts or rejects, so the rejecting pass
    // shows that a changed entry is dropped.
    for (bool accept : {true, false}) {
        CDialogPromptService service;
        QString text = "wing";
        QString started;
        WhenDialogShown<QInputDialog>([&](QInputDialog *dialog) {
            started = dialog->textValue();
            dialog->setTextValue("tail");
            accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(service.AskText(nullptr, "Rename", "Name:", text), accept);
        EXPECT_EQ(started, "wing");
        EXPECT_EQ(text, accept ? "tail" : "wing");

        double value = 2.5;
        // These zeros, like the one for the decimals, differ from the values expected later, so
        // the checks pass only if the callback has read the dialog.
        double low = 0, high = 0, startedValue = 0;
        int decimals = 0;
        WhenDialogShown<QInputDialog>([&](QInputDialog *dialog) {
            startedValue = dialog->doubleValue();
            low = dialog->doubleMinimum();
            high = dialog->doubleMaximum();
            decimals = dialog->doubleDecimals();
            // 7.25 lies within 1 to 10 and fits two decimals, so the dialog does not clamp or
            // round it. It is also exact in binary, which allows the plain comparison.
            dialog->setDoubleValue(7.25);
            accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(service.AskDouble(nullptr, "Scale", "Factor:", value, 1.0, 10.0, 2), accept);
        EXPECT_EQ(startedValue, 2.5);
        EXPECT_EQ(low, 1.0);
        EXPECT_EQ(high, 10.0);
        EXPECT_EQ(decimals, 2);
        EXPECT_EQ(value, accept ? 7.25 : 2.5);

        // Index 1 makes the dialog start at Y. Choosing X by its text gives 2 when accepted, while
        // a rejection leaves 1.
        int index = 1;
        QString startedItem;
        QStringList items;
        WhenDialogShown<QInputDialog>([&](QInputDialog *dialog) {
            startedItem = dialog->textValue();
            items = dialog->comboBoxItems();
            dialog->setTextValue("X");
            accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(service.AskItem(nullptr, "Axis", "Axis:", {"Z", "Y", "X"}, index), accept);
        EXPECT_EQ(startedItem, "Y");
        EXPECT_EQ(items, (QStringList{"Z", "Y", "X"}));
        EXPECT_EQ(index, accept ? 2 : 1);
    }
}

TEST(DialogPromptServiceTest, AMessageBoxHasTheButtonsAskedWithTheirDefaultAndAnswersWithThePressedOne)
{
    using Box = QMessageBox;
    // defaultButton is what the caller asks for and shownDefault what the box then has; they
    // differ where NoButton is asked but OK becomes the default.
    struct Case
    {
        const char *name;
        Box::StandardButtons buttons;
        Box::StandardButton defaultButton;
        QString pressed; // empty: the box is closed
        Box::StandardButton shownDefault;
        Box::StandardButton answer;
    };
    const Case cases[] = {
        {"OK", Box::Ok, Box::NoButton, "OK", Box::Ok, Box::Ok},
        {"Yes of two, No the default", Box::Yes | Box::No, Box::No, "&Yes", Box::No, Box::Yes},
        {"without a default, the first that accepts is", Box::Ok | Box::Cancel, Box::NoButton, "&Cancel", Box::Ok,
         Box::Cancel},
        {"Yes and No without a default", Box::Yes | Box::No, Box::NoButton, "&No", Box::NoButton, Box::No},
        {"closed, No answers", Box::Yes | Box::No, Box::Yes, "", Box::Yes, Box::No},
        {"closed, Cancel answers", Box::Ok | Box::Cancel, Box::NoButton, "", Box::Ok, Box::Cancel},
    };
    for (const Case &c : cases) {
        CDialogPromptService service;
        QStringList shown;
        Box::StandardButton shownDefault = Box::NoButton;
        WhenDialogShown<QMessageBox>([&](QMessageBox *box) {
            for (QAbstractButton *button : box->buttons())
                shown.append(button->text());
            // A box without a default button passes a null pointer here, which gives NoButton.
            shownDefault = box->standardButton(box->defaultButton());
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == c.pressed) {
                    button->click();
                    return;
                }
            }
            // Reached when no label matches, as with the empty text. The answer is then No or
            // Cancel, even where Yes was asked for as the default.
            box->close();
        });
        EXPECT_EQ(service.Question(nullptr, "Close", "Close it?", c.buttons, c.defaultButton), c.answer) << c.name;
        EXPECT_EQ(shownDefault, c.shownDefault) << c.name;
        int count = 0;
        // Each standard button is one bit, so moving a single bit from the first to the last
        // button counts those asked for. Yes | No has two bits set and gives 2, so a box with a
        // third button would fail.
        for (uint mask = Box::FirstButton; mask <= Box::LastButton; mask <<= 1)
            count += (uint(c.buttons) & mask) != 0;
        EXPECT_EQ(shown.size(), count) << c.name;
    }
}

// A name read from a file reaches every kind of prompt: each shows it as it
// is, never as markup (which would restyle the box or, for an image, read
// the file it names).
TEST(DialogPromptServiceTest, MarkupInATextIsShownAsItIsByEveryKindOfPrompt)
{
    using Kind = IPromptService::MessageKind;
    using Ask = std::function<void(CDialogPromptService &, const QString &)>;
    // Pairs a prompt with a call that puts the text where that prompt shows it, so that one loop
    // can drive calls of different signatures. Their answers are ignored, since the callback
    // rejects each dialog.
    struct SPromptKind
    {
        const char *name;
        Ask ask;
    };
    const SPromptKind kinds[] = {
        {"information", [](CDialogPromptService &s, const QString &t) { s.Information(nullptr, "Analyze", t); }},
        {"warning", [](CDialogPromptService &s, const QString &t) { s.Warning(nullptr, "Variables", t); }},
        {"critical", [](CDialogPromptService &s, const QString &t) { s.Critical(nullptr, "Read File", t); }},
        {"question",
         [](CDialogPromptService &s, const QString &t) {
             s.ShowMessage(Kind::Question, nullptr, "Delete", t, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
         }},
        {"own buttons",
         [](CDialogPromptService &s, const QString &t) {
             s.AskWithButtons(Kind::Question, nullptr, "Close", t, {{"Save As...", QMessageBox::AcceptRole}},
                              QMessageBox::Cancel);
         }},
        {"choice", [](CDialogPromptService &s, const QString &t) { s.ChooseOption(nullptr, "Kind", {}, t, {"A"}); }},
        {"text",
         [](CDialogPromptService &s, const QString &t) {
             QString text;
             s.AskText(nullptr, "Rename", t, text);
         }},
        {"number",
         [](CDialogPromptService &s, const QString &t) {
             double value = 1;
             s.AskDouble(nullptr, "Scale", t, value, 0, 10, 2);
         }},
        {"item",
         [](CDialogPromptService &s, const QString &t) {
             int index = 0;
             s.AskItem(nullptr, "Axis", t, {"X"}, index);
         }},
        {"names",
         [](CDialogPromptService &s, const QString &t) {
             QStringList names{"a"};
             s.EditNames(nullptr, "Names", t, names);
         }},
    };
    // Three of the names hold tags. The last has only an entity and would read "a & b" if it were
    // rendered as rich text.
    const QString names[] = {"<img src=/dev/zero>", "<b>x</b>", "<h1>y</h1>", "a &amp; b"};
    for (const SPromptKind &kind : kinds) {
        for (const QString &name : names) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << name.toStdString());
            CDialogPromptService service;
            int labels = 0;
            WhenAnyDialogShown([&](QDialog *dialog) {
                for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                    // Other labels of the dialog are passed over. A name altered on its way, for
                    // instance by escaping, matches nothing either, and the count then stays 0.
                    if (label->text() != name)
                        continue;
                    ++labels;
                    // The format is checked besides the shown text, because a label that detects
                    // its format could still show some of the names unchanged.
                    EXPECT_EQ(label->textFormat(), Qt::PlainText);
                    EXPECT_EQ(ShownText(*label), name);
                }
                dialog->reject();
            });
            kind.ask(service, name);
            EXPECT_EQ(labels, 1);
        }
    }

    // A list's rows show their file paths as tool tips.
    for (const QString &name : names) {
        CDialogPromptService service;
        IPromptService::SListChoice choice;
        choice.title = "Import Analyze Display";
        choice.rows = QStringList{"a.disp"};
        choice.toolTips = QStringList{name};
        QString tip;
        WhenDialogShown<CListDialog>([&](CListDialog *dialog) {
            // A tool tip has no text format to query, and Qt detects markup in it by itself, so
            // the comparison is on what ShownToolTip gives for the stored string.
            tip = ShownToolTip(dialog->GetTable()->item(0, 0)->toolTip());
            dialog->reject();
        });
        service.ChooseFromList(nullptr, choice);
        EXPECT_EQ(tip, name);
    }
}

// However long the text, the box stays within the screen; what it leaves
// out is in its details, which hold the whole text.
TEST(DialogPromptServiceTest, ABoxOfALongTextStaysWithinTheScreenWithTheWholeTextInItsDetails)
{
    QStringList lines;
    // The letters start again at a after 26 lines, so the last line, n = 29, is made of d. Joined
    // by 29 line breaks, the text has 30 * 300 + 29 = 9029 characters.
    for (int n = 0; n < 30; ++n)
        lines.append(QString(300, QLatin1Char('a' + n % 26)));
    struct Case
    {
        const char *name;
        QString text;
        bool details;
    };
    // The path case sets how much must still be shown uncut: 16 characters before the path, 1 +
    // 279 in it and the closing quote make 297.
    const Case cases[] = {
        {"a line of 10^5 characters", "twice (2*<T>+" + QString(100000, '0') + ")", true},
        {"10^5 characters of words", QString("word ").repeated(20000), true},
        {"10^4 lines", QString("line\n").repeated(10000), true},
        {"30 lines of 300 characters", lines.join('\n'), true},
        {"a path of 280 characters", "Could not read '/" + QString(279, 'p') + "'", false},
        {"a short text", "Could not read 'wing.cgns'", false},
    };
    for (const Case &c : cases) {
        CDialogPromptService service;
        QSize size, screen;
        QString shown, details;
        WhenDialogShown<QMessageBox>([&](QMessageBox *box) {
            // Size and screen are read while the box is shown and compared after it has gone. The
            // available geometry leaves out areas such as task bars.
            size = box->size();
            screen = box->screen()->availableGeometry().size();
            shown = box->text();
            details = box->detailedText();
            box->accept();
        });
        service.Warning(nullptr, "Variables", c.text);
        EXPECT_LE(size.width(), screen.width()) << c.name;
        EXPECT_LE(size.height(), screen.height()) << c.name;
        // The start of the text, and an ellipsis where some is left out.
        if (c.details) {
            // The last character is the ellipsis, and what precedes it must be an unaltered start
            // of the text.
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << c.name;
            EXPECT_TRUE(c.text.startsWith(shown.left(shown.size() - 1))) << c.name;
        } else {
            EXPECT_EQ(shown, c.text) << c.name;
        }
        // A text shown whole leaves the details empty, so details go only with a text that was
        // cut.
        EXPECT_EQ(details, c.details ? c.text : QString()) << c.name;
    }
}
