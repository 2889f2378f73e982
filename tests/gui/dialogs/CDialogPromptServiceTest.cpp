#include "gui/dialogs/CDialogPromptService.h"

#include "gui/dialogs/CListDialog.h"
#include "gui/dialogs/CMultipleRenamingDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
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

namespace
{
// Runs the action on the next modal dialog of the class once it is shown.
template <typename Dialog, typename Action>
void WhenDialogShown(Action action)
{
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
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
        std::function<void()> act;
        act = [&] {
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
    QTimer::singleShot(0, [accept, choose, &native] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            AnswerWhenShown<Dialog>(accept, choose, native);
            return;
        }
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
        bool native = true;
        QColor color(10, 20, 30);
        AnswerWhenShown<QColorDialog>(accept, [](QColorDialog *d) { d->setCurrentColor(QColor(1, 2, 3)); }, native);
        EXPECT_EQ(service.AskColor(nullptr, "Colour", color, false), accept);
        EXPECT_EQ(color, accept ? QColor(1, 2, 3) : QColor(10, 20, 30));
        EXPECT_FALSE(native);

        native = true;
        const QFont start("DejaVu Sans", 10);
        const QFont chosen("DejaVu Sans", 23);
        QFont font = start;
        AnswerWhenShown<QFontDialog>(accept, [chosen](QFontDialog *d) { d->setCurrentFont(chosen); }, native);
        EXPECT_EQ(service.AskFont(nullptr, "Font", font), accept);
        EXPECT_EQ(font.pointSize(), accept ? 23 : 10);
        EXPECT_FALSE(native);
    }
}
