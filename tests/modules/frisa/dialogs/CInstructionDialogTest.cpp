// The instruction dialog's lines: in the table's order, the numbers as
// typed without the white space around them, refused when negative or not
// finite, a time step also at 0.
#include "modules/frisa/dialogs/CInstructionDialog.h"

#include "support/gui/CScriptedPromptService.h"

#include <QCheckBox>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace
{
// Sets the public check boxes and fields of CInstructionDialog and calls accept() directly,
// without exec(), so no modal driver is needed. accept() checks the number fields of the checked
// boxes: if they hold, result() becomes Accepted and GetInstructions() gives one line for each
// checked box; if one fails, a prompt names the reason and no lines are given. The scripted prompt
// service has to exist before accept(), as it records that prompt.
TEST(CInstructionDialogTest, CheckedBoxesGiveTheirLinesInTableOrder)
{
    const struct {
        // Null in a text column leaves the box unchecked.
        const char *cfl;
        const char *turbulence;
        const char *timeStep;
        int iterations; // 0: unchecked
        int steps;
        bool plot3d;
        // The text itself is passed on, not a reformatted number: "1e-3" does not turn into 0.001,
        // and 1e-300 is not rounded to zero.
        QStringList lines;
    } cases[] = {
        {"1e-3", nullptr, nullptr, 0, 0, true, {"cfl 1e-3", "p3d"}},
        {"1e-300", nullptr, nullptr, 0, 0, false, {"cfl 1e-300"}},
        {" 2.5\n", nullptr, nullptr, 0, 0, false, {"cfl 2.5"}},
        {"3", "0.5", "1e-4", 20, 30, true, {"cfl 3", "cfl.tu 0.5", "dt 1e-4", "iters 20", "steps 30", "p3d"}},
        {nullptr, nullptr, nullptr, 0, 0, false, {}},
    };
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        CInstructionDialog dialog;
        // Checked from the last box up: the order of the lines is the table's.
        dialog.m_pP3DCB->setChecked(c.plot3d);
        const struct {
            QCheckBox *box;
            QSpinBox *value;
            int count;
        } counts[] = {{dialog.m_pStepsCB, dialog.m_pStepsE, c.steps},
                      {dialog.m_pIterationsCB, dialog.m_pIterationsE, c.iterations}};
        for (const auto &count : counts) {
            count.box->setChecked(count.count > 0);
            // A count of 0 may be clamped to the spin box's minimum, which does not matter because
            // its box is unchecked.
            count.value->setValue(count.count);
        }
        const struct {
            QCheckBox *box;
            CLineEdit *field;
            const char *text;
        } numbers[] = {{dialog.m_pTimeStepCB, dialog.m_pTimeStepE, c.timeStep},
                       {dialog.m_pTurbCFLCB, dialog.m_pTurbCFLE, c.turbulence},
                       {dialog.m_pCFLCB, dialog.m_pCFLE, c.cfl}};
        for (const auto &number : numbers) {
            number.box->setChecked(number.text != nullptr);
            // A null pointer makes an empty QLatin1String. The empty field of an unchecked box
            // must not stop accept().
            number.field->setText(QLatin1String(number.text));
            EXPECT_EQ(number.field->isEnabled(), number.text != nullptr);
        }
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetInstructions(), c.lines);
        EXPECT_TRUE(prompts.Prompts().isEmpty());
    }
}

// One number box is checked in each case, so the prompt can only be about that field.
TEST(CInstructionDialogTest, AnInvalidNumberKeepsTheDialogOpenWithItsReason)
{
    // The request, then the row and the rule.
    const struct {
        int box; // 0 CFL, 1 turbulence CFL, 2 time step
        // "1e400" overflows a double and so counts as no finite number, like "inf", though it is
        // written as one.
        const char *text;
        const char *reason;
    } cases[] = {
        {0, "-1", "Please enter a valid CFL value. The field \"CFL\" holds \"-1\", which must be above 0."},
        {0, "0", "Please enter a valid CFL value. The field \"CFL\" holds \"0\", which must be above 0."},
        {0, "", "Please enter a valid CFL value. The field \"CFL\" is empty, but must hold a number above 0."},
        {1, "fast", "Please enter a valid turbulence CFL value. The field \"Turbulence CFL\" holds \"fast\", which is "
                    "no finite number."},
        {1, "0", "Please enter a valid turbulence CFL value. The field \"Turbulence CFL\" holds \"0\", which must be "
                 "above 0."},
        {2, "-0.001", "Please enter a valid time step value. The field \"Time Step\" holds \"-0.001\", which must be "
                      "above 0."},
        {2, "0", "Please enter a valid time step value. The field \"Time Step\" holds \"0\", which must be above 0."},
        {2, "inf", "Please enter a valid time step value. The field \"Time Step\" holds \"inf\", which is no finite "
                   "number."},
        {0, "1e400", "Please enter a valid CFL value. The field \"CFL\" holds \"1e400\", which is no finite number."},
    };
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        CInstructionDialog dialog;
        // A valid instruction beside the bad number: it must be held back too, so that a refusal
        // never gives a partial list.
        dialog.m_pP3DCB->setChecked(true);
        // In the order of the numbers in box, which indexes both arrays.
        QCheckBox *const boxes[] = {dialog.m_pCFLCB, dialog.m_pTurbCFLCB, dialog.m_pTimeStepCB};
        CLineEdit *const fields[] = {dialog.m_pCFLE, dialog.m_pTurbCFLE, dialog.m_pTimeStepE};
        boxes[c.box]->setChecked(true);
        fields[c.box]->setText(QLatin1String(c.text));
        // Marked red as typed, an empty field too, then refused.
        EXPECT_FALSE(fields[c.box]->IsValid()) << c.text;
        dialog.accept();
        // Rejected is 0, which is also the result of a dialog that was never closed, so this shows
        // that accept() did not go through; the prompt checked next shows why.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(prompts.Titles(), QStringList{"Invalid Data"});
        // value(0) gives an empty entry if no prompt came, so the comparison fails instead of
        // reading past the end.
        EXPECT_EQ(prompts.Prompts().value(0).text.toStdString(), c.reason);
        EXPECT_TRUE(dialog.GetInstructions().isEmpty());
    }
}

TEST(CInstructionDialogTest, UncheckingDisablesTheFieldWhichKeepsItsText)
{
    CInstructionDialog dialog;
    // Each click() toggles the box: on, off and on again, with the text typed during the first
    // "on".
    dialog.m_pCFLCB->click();
    EXPECT_TRUE(dialog.m_pCFLE->isEnabled());
    dialog.m_pCFLE->setText("4");
    dialog.m_pCFLCB->click();
    EXPECT_FALSE(dialog.m_pCFLE->isEnabled());
    dialog.m_pCFLCB->click();
    // The "4" has survived the unchecked phase, so the user need not type it again.
    EXPECT_EQ(dialog.m_pCFLE->text(), "4");
}
} // namespace
