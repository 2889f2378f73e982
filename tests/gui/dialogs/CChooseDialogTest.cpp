/*
 * Exercises the radio-button chooser through its public calls and child widgets: options go in as
 * texts, and the choice comes out as an index, or -1 when there are no options.
 */
#include "gui/dialogs/CChooseDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(ChooseDialogTest, NoOptionsMeanNoChoice)
{
    CChooseDialog dialog;
    dialog.SetOptions(QStringList());
    EXPECT_TRUE(dialog.GetOptionButtons().isEmpty());
    EXPECT_EQ(dialog.GetSelectedOption(), -1);
}

TEST(ChooseDialogTest, AClickedOptionIsTheOnlyCheckedOneAndTheChoice)
{
    CChooseDialog dialog;
    dialog.SetText(QStringLiteral("What would you like to do?"));
    dialog.SetOptions({QStringLiteral("Cancel link"), QStringLiteral("Unify items to group"),
                       QStringLiteral("Unify group to items")});
    const QVector<QRadioButton *> options = dialog.GetOptionButtons();
    ASSERT_EQ(options.size(), 3);
    // The first option is checked without a click, so accepting at once means option 0.
    EXPECT_EQ(dialog.GetSelectedOption(), 0);
    EXPECT_TRUE(options.at(0)->isChecked());

    options.at(2)->click();
    EXPECT_EQ(dialog.GetSelectedOption(), 2);
    // The click must also uncheck the preselected option 0, so every button is compared.
    for (int i = 0; i < options.size(); ++i)
        EXPECT_EQ(options.at(i)->isChecked(), i == 2) << i;
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("m_pTitle"))->text(),
              QStringLiteral("What would you like to do?"));
}

TEST(ChooseDialogTest, OkAcceptsAndCancelRejects)
{
    struct Case
    {
        const char *button;
        int result;
    };
    // A new dialog for each button, so that result() stems from this click alone.
    for (const Case &c : {Case{"m_pOKB", QDialog::Accepted}, Case{"m_pCancelB", QDialog::Rejected}}) {
        CChooseDialog dialog;
        dialog.SetOptions({QStringLiteral("a")});
        dialog.findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
        EXPECT_EQ(dialog.result(), c.result) << c.button;
    }
}
