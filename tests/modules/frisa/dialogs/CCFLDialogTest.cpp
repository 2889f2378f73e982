// The CFL growth dialog: its start values, the CFL check on OK and the
// results after OK and after Cancel.
#include "modules/frisa/dialogs/CCFLDialog.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace
{
// Puts CCFLDialog through modal runs: Run fills the child widgets, found by object name, clicks
// one button and returns the code of exec(). The tests then read the outcome from the dialog's
// public members m_Growth, m_Iterations and m_CFL, and a refusal from the prompts that
// CScriptedPromptService recorded. Whether the click closed the dialog is passed through
// m_bStayedOpen, which belongs to the latest run only.
struct SAnswer {
    int growth;
    int iterations;
    const char *cfl;
};

class CCFLDialogTest : public ::testing::Test
{
protected:
    // Runs the dialog, fills it as a user does and clicks the button.
    int Run(CCFLDialog &dialog, const SAnswer &answer, const char *button)
    {
        // exec() blocks until the dialog ends, so the steps have to be handed to the driver before
        // it is called.
        TModalDialogDriver<CCFLDialog> driver([&](CCFLDialog *shown) {
            shown->findChild<QComboBox *>("m_pGrowthCB")->setCurrentIndex(answer.growth);
            shown->findChild<QSpinBox *>("m_pIterationsE")->setValue(answer.iterations);
            // setText() does not consult a validator, so a text like "abc" reaches the check on
            // OK.
            shown->findChild<QLineEdit *>("m_pCFLE")->setText(QLatin1String(answer.cfl));
            shown->findChild<QPushButton *>(QLatin1String(button))->click();
            // click() works synchronously: after an accepted OK or a Cancel the dialog is hidden
            // by now, after a refused OK it is still visible.
            m_bStayedOpen = shown->isVisible();
        });
        return dialog.exec();
    }

    CScriptedPromptService m_Prompts;
    bool m_bStayedOpen = false;
};

TEST_F(CCFLDialogTest, StartsLinearAtOneHundredIterationsWithAnEmptyCFL)
{
    CCFLDialog dialog;
    EXPECT_EQ(dialog.objectName(), "CCFLDialog");
    EXPECT_EQ(dialog.windowTitle(), "CFL Growth");
    auto *growth = dialog.findChild<QComboBox *>("m_pGrowthCB");
    ASSERT_EQ(growth->count(), 3);
    EXPECT_EQ(growth->itemText(2), "TanH");
    EXPECT_EQ(growth->currentText(), "Linear");
    EXPECT_EQ(dialog.findChild<QSpinBox *>("m_pIterationsE")->value(), 100);
    EXPECT_TRUE(dialog.findChild<QLineEdit *>("m_pCFLE")->text().isEmpty());
    // Six significant digits are shown: 0.1234567 is rounded to 0.123457.
    dialog.SetCFL(0.1234567);
    EXPECT_EQ(dialog.findChild<QLineEdit *>("m_pCFLE")->text(), "0.123457");
    // The value is clamped, not refused: eight nines become the maximum of seven.
    dialog.SetIterations(99999999);
    EXPECT_EQ(dialog.findChild<QSpinBox *>("m_pIterationsE")->value(), 9999999);
}

TEST_F(CCFLDialogTest, OKReadsTheCFLOrRefusesIt)
{
    // A refusal says the rule and names the segment's row when the dock gave it.
    const struct {
        // "1e3" is read as 1000; "1e400" is beyond the range of a double and is refused with the
        // same words as "inf".
        const char *cfl;
        // Null leaves SetSegmentName uncalled, and the refusal then has no "of segment ..." part.
        const char *segment;
        bool accepted;
        double result;
        // The part after the fixed "Invalid CFL Value. "; null where OK accepts.
        const char *refusal;
    } cases[] = {
        {"1e3", nullptr, true, 1000.0, nullptr},
        {"0", nullptr, false, 0.0, "The field \"Final CFL\" holds \"0\", which must be above 0."},
        {"", nullptr, false, 0.0, "The field \"Final CFL\" is empty, but must hold a number above 0."},
        {"abc", "segment 3 of the Turbulence CFL", false, 0.0,
         "The field \"Final CFL\" of segment 3 of the Turbulence CFL holds \"abc\", which is no finite number."},
        {"-2", "segment 1 of the Mean Flow CFL", false, 0.0,
         "The field \"Final CFL\" of segment 1 of the Mean Flow CFL holds \"-2\", which must be above 0."},
        {"2.5", "segment 1 of the Mean Flow CFL", true, 2.5, nullptr},
        {"inf", nullptr, false, 0.0, "The field \"Final CFL\" holds \"inf\", which is no finite number."},
        {"1e400", nullptr, false, 0.0,
         "The field \"Final CFL\" holds \"1e400\", which is no finite number."},
    };
    for (const auto &c : cases) {
        // A fresh service for each case lets the prompt count start at zero.
        CScriptedPromptService prompts;
        CCFLDialog dialog;
        if (c.segment)
            dialog.SetSegmentName(QLatin1String(c.segment));
        const int result = Run(dialog, {2, 40, c.cfl}, "m_pOKB");
        EXPECT_EQ(result == QDialog::Accepted, c.accepted) << c.cfl;
        EXPECT_EQ(m_bStayedOpen, !c.accepted) << c.cfl;
        if (c.accepted) {
            EXPECT_TRUE(prompts.Prompts().isEmpty()) << c.cfl;
            EXPECT_DOUBLE_EQ(dialog.m_CFL, c.result);
            EXPECT_EQ(dialog.m_Growth, 2);
            EXPECT_EQ(dialog.m_Iterations, 40);
        } else {
            // Stops here without a prompt, as first() must not be called on an empty list.
            ASSERT_EQ(prompts.Prompts().size(), 1) << c.cfl;
            EXPECT_EQ(prompts.Prompts().first().kind, "critical");
            EXPECT_EQ(prompts.Prompts().first().title, "Input Error");
            EXPECT_EQ(prompts.Prompts().first().text.toStdString(),
                      (QStringLiteral("Invalid CFL Value. ") + QLatin1String(c.refusal)).toStdString());
        }
    }
}

TEST_F(CCFLDialogTest, CancelKeepsTheResults)
{
    CCFLDialog dialog;
    // All three values differ from those typed below (2, 500, 9), so a Cancel that stored anything
    // would show.
    dialog.m_Growth = 1;
    dialog.m_Iterations = 7;
    dialog.m_CFL = 3.0;
    EXPECT_EQ(Run(dialog, {2, 500, "9"}, "m_pCancelB"), QDialog::Rejected);
    EXPECT_EQ(dialog.m_Growth, 1);
    EXPECT_EQ(dialog.m_Iterations, 7);
    EXPECT_DOUBLE_EQ(dialog.m_CFL, 3.0);
}
} // namespace
