/*
 * Fills three small dialogs through their setters and widgets, clicks their buttons by object name
 * and reads back the dialog result and the values. The dialogs are not executed modally, so a
 * click runs its handler and returns straight to the test. Messages and file dialogs go to a
 * scripted prompt service, which must exist before the click that raises them. A refused OK shows
 * as a result that is still Rejected together with a recorded prompt.
 */
#include "gui/dialogs/CMultiChoiceDialog.h"
#include "gui/dialogs/CMultipleRenamingDialog.h"
#include "gui/dialogs/CRevolveDialog.h"

#include "support/gui/CScriptedPromptService.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Looks the button up by its object name. findChild gives null for an unknown name and the click
// would then go through a null pointer, so renaming a button in a dialog means changing the names
// here too.
void Click(QDialog &dialog, const char *button)
{
    dialog.findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

} // namespace

TEST(MultiChoiceDialogTest, AClickDisablesTheOtherChoicesAndOkReturnsIt)
{
    struct Case
    {
        int clicked;
        const char *button;
        qint64 result;
        int dialogResult;
    };
    // A value of -1 in clicked leaves the choices untouched, and OK then returns 0, the choice
    // that is checked from the start. Cancel returns -1 even though choice 1 was clicked before
    // it.
    for (const Case &c : {Case{-1, "m_pOKB", 0, QDialog::Accepted}, Case{1, "m_pOKB", 1, QDialog::Accepted},
                          Case{1, "m_pCancelB", -1, QDialog::Rejected}}) {
        CMultiChoiceDialog dialog;
        // The count comes first because it makes the buttons that the texts are matched against.
        dialog.SetChoiceCount(3);
        dialog.SetChoiceTexts({QStringLiteral("Append species"), QStringLiteral("Replace species"),
                               QStringLiteral("Ignore")});
        const QVector<QRadioButton *> choices = dialog.GetChoiceButtons();
        ASSERT_EQ(choices.size(), 3);
        EXPECT_EQ(choices.at(1)->text(), QStringLiteral("Replace species"));
        if (c.clicked >= 0) {
            choices.at(c.clicked)->click();
            // Clicking choice 1 leaves 1 enabled and disables 0 and 2, so the pick cannot be
            // changed afterwards by clicking another button.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(choices.at(i)->isEnabled(), i == c.clicked) << i;
        }
        Click(dialog, c.button);
        EXPECT_EQ(dialog.GetChoiceIndex(), c.result) << c.clicked << c.button;
        EXPECT_EQ(dialog.result(), c.dialogResult);
    }
}

TEST(MultiChoiceDialogTest, TextsOfTheWrongCountLeaveTheNumberedDefaults)
{
    CMultiChoiceDialog dialog;
    dialog.SetChoiceCount(2);
    // One text for two choices is dropped as a whole: even the first button keeps its numbered
    // default.
    dialog.SetChoiceTexts({QStringLiteral("only one")});
    EXPECT_EQ(dialog.GetChoiceButtons().at(0)->text(), QStringLiteral("Choice 1"));
    EXPECT_EQ(dialog.GetChoiceButtons().at(1)->text(), QStringLiteral("Choice 2"));
    EXPECT_TRUE(dialog.GetChoiceButtons().at(0)->isChecked());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose Desired Option"));
}

TEST(MultipleRenamingDialogTest, OkIsRefusedWhileTwoNamesAreEqual)
{
    CMultipleRenamingDialog dialog;
    dialog.SetNames({QStringLiteral("rho"), QStringLiteral("p"), QStringLiteral("rho")});
    CScriptedPromptService prompts;
    Click(dialog, "m_pOKB");
    // A new QDialog already has the result Rejected, so this shows that OK did not accept, not
    // that the dialog was closed. The prompt checked next proves that the click was handled.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(prompts.Titles(), QStringList{"Unique Names"});
    EXPECT_EQ(prompts.Prompts().at(0).text, QStringLiteral("Please set unique name"));
    EXPECT_EQ(prompts.Prompts().at(0).kind, QStringLiteral("critical"));

    // Names that differ in letter case only are different.
    dialog.GetTable()->item(2, 0)->setText(QStringLiteral("Rho"));
    Click(dialog, "m_pOKB");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Still the one prompt from the first click, so the second OK passed without a message.
    EXPECT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(dialog.GetNames(), (QStringList{"rho", "p", "Rho"}));
}

TEST(MultipleRenamingDialogTest, AnEmptiedCellGetsItsNameBack)
{
    CMultipleRenamingDialog dialog;
    dialog.SetNames({QStringLiteral("rho"), QStringLiteral("p")});
    dialog.GetTable()->item(1, 0)->setText(QStringLiteral("pressure"));
    dialog.GetTable()->item(1, 0)->setText(QString());
    // The name that comes back is the last one that was not empty, "pressure", and not the "p" the
    // dialog was filled with.
    EXPECT_EQ(dialog.GetTable()->item(1, 0)->text(), QStringLiteral("pressure"));
    // Row 2 is added behind the dialog's back and has no name from SetNames to fall back on.
    // Emptying it gives "-", and GetNames still returns just the two names that were set.
    dialog.GetTable()->setRowCount(3);
    dialog.GetTable()->setItem(2, 0, new QTableWidgetItem(QStringLiteral("x")));
    dialog.GetTable()->item(2, 0)->setText(QString());
    EXPECT_EQ(dialog.GetTable()->item(2, 0)->text(), QStringLiteral("-"));
    EXPECT_EQ(dialog.GetNames(), (QStringList{"rho", "pressure"}));
}

TEST(RevolveDialogTest, PointsMustBeAPositiveMultipleOfFour)
{
    struct Case
    {
        int points;
        QVariant file;
        QStringList kinds;
        int result;
    };
    // 6 is not a multiple of 4, so a warning comes and no file is asked for. 8 goes on to the save
    // dialog, where an empty list means the user cancelled and the revolve dialog stays
    // unaccepted. 0 is raised to the box's minimum of 4 by setValue and passes.
    const Case cases[] = {
        {6, QVariant(), {"warning"}, QDialog::Rejected},
        {8, QStringList{"/tmp/out.xyz"}, {"save"}, QDialog::Accepted},
        {8, QStringList{}, {"save"}, QDialog::Rejected},
        {0, QStringList{"/tmp/out.xyz"}, {"save"}, QDialog::Accepted},
    };
    for (const Case &c : cases) {
        CRevolveDialog dialog;
        dialog.GetPointsBox()->setValue(c.points);
        CScriptedPromptService prompts;
        // In the row with 6 points this answer stays unused, since the warning ends the click
        // before the file dialog.
        prompts.Answer(c.file);
        Click(dialog, "m_pOKB");
        EXPECT_EQ(prompts.Kinds(), c.kinds) << c.points;
        EXPECT_EQ(dialog.result(), c.result) << c.points;
        // The box starts at 4: no revolve gets 0 points.
        EXPECT_GE(dialog.GetRevolvePoints(), 4);
        if (c.result == QDialog::Accepted) {
            EXPECT_EQ(dialog.GetFilePath(), QStringLiteral("/tmp/out.xyz"));
            EXPECT_EQ(prompts.Prompts().at(0).text, QStringLiteral("Select grid file"));
            EXPECT_EQ(prompts.Prompts().at(0).filter, QStringLiteral("All Files (*)"));
        }
        if (c.points == 6) {
            EXPECT_EQ(prompts.Prompts().at(0).text, QStringLiteral("Revolve points value must be devided by 4"));
        }
    }
}
