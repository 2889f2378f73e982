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
        TModalDialogDriver<CCFLDialog> driver([&](CCFLDialog *shown) {
            shown->findChild<QComboBox *>("m_pGrowthCB")->setCurrentIndex(answer.growth);
            shown->findChild<QSpinBox *>("m_pIterationsE")->setValue(answer.iterations);
            shown->findChild<QLineEdit *>("m_pCFLE")->setText(QLatin1String(answer.cfl));
            shown->findChild<QPushButton *>(QLatin1String(button))->click();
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
    dialog.SetCFL(0.1234567);
    EXPECT_EQ(dialog.findChild<QLineEdit *>("m_pCFLE")->text(), "0.123457");
    dialog.SetIterations(99999999);
    EXPECT_EQ(dialog.findChild<QSpinBox *>("m_pIterationsE")->value(), 9999999);
}

TEST_F(CCFLDialogTest, OKReadsTheCFLOrRefusesIt)
{
    const struct {
        const char *cfl;
        bool accepted;
        double result;
    } cases[] = {{"1e3", true, 1000.0}, {"0", false, 0.0},  {"", false, 0.0},
                 {"abc", false, 0.0},   {"-2", false, 0.0}, {"2.5", true, 2.5},
                 {"inf", false, 0.0},   {"1e400", false, 0.0}};
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        CCFLDialog dialog;
        const int result = Run(dialog, {2, 40, c.cfl}, "m_pOKB");
        EXPECT_EQ(result == QDialog::Accepted, c.accepted) << c.cfl;
        EXPECT_EQ(m_bStayedOpen, !c.accepted) << c.cfl;
        if (c.accepted) {
            EXPECT_TRUE(prompts.Prompts().isEmpty()) << c.cfl;
            EXPECT_DOUBLE_EQ(dialog.m_CFL, c.result);
            EXPECT_EQ(dialog.m_Growth, 2);
            EXPECT_EQ(dialog.m_Iterations, 40);
        } else {
            ASSERT_EQ(prompts.Prompts().size(), 1) << c.cfl;
            EXPECT_EQ(prompts.Prompts().first().kind, "critical");
            EXPECT_EQ(prompts.Prompts().first().title, "Input Error");
            EXPECT_EQ(prompts.Prompts().first().text, "Invalid CFL Value");
        }
    }
}

TEST_F(CCFLDialogTest, CancelKeepsTheResults)
{
    CCFLDialog dialog;
    dialog.m_Growth = 1;
    dialog.m_Iterations = 7;
    dialog.m_CFL = 3.0;
    EXPECT_EQ(Run(dialog, {2, 500, "9"}, "m_pCancelB"), QDialog::Rejected);
    EXPECT_EQ(dialog.m_Growth, 1);
    EXPECT_EQ(dialog.m_Iterations, 7);
    EXPECT_DOUBLE_EQ(dialog.m_CFL, 3.0);
}
} // namespace
