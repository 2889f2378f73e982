/*
 * Drives a CVariableDialog through its child widgets, found by object name, and checks the rows,
 * buttons, prompts and ids that result. The fixture replaces the dialog's static expression dialog
 * opener with one that records the window title and runs the hook m_OnOpen, so a test acts as the
 * user without a modal loop. Questions are answered by a CScriptedPromptService that lives on the
 * test's stack and gets its answers before the click that asks. Row texts and their order come
 * from the Rows and FindRow helpers of the base fixture.
 */
#include "gui/variables/CVariableDialog.h"

#include "VariableDialogFixture.h"

#include "data/variables/CExpressionVariable.h"
#include "data/variables/CGradientScalarVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CVectorVariable.h"
#include "data/variables/CustomVariableLists.h"
#include "gui/variables/CExpressionDialog.h"
#include "support/gui/CScriptedPromptService.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class VariableDialogTest : public VariableDialogFixture
{
protected:
    void SetUp() override
    {
        // The base opens simulations 1 to 3, which the fields made below refer to by number.
        VariableDialogFixture::SetUp();
        // The setter returns the opener it replaces, which TearDown needs. The lambda captures
        // this, so it must not stay installed beyond the life of the fixture.
        m_Previous = CVariableDialog::SetExpressionDialogOpener([this](CExpressionDialog &dialog) {
            m_Opened.append(dialog.windowTitle());
            if (m_OnOpen)
                m_OnOpen(dialog);
            // Without a hook nobody accepts the dialog, its result stays Rejected and the opener
            // returns false, as if the user had cancelled.
            return dialog.result() == QDialog::Accepted;
        });
        // P and Pressure share a letter while rho has none of it, so a one-letter filter can match
        // two of the three rows.
        m_P = MakeField(1, "P");
        m_Pressure = MakeField(1, "Pressure");
        m_rho = MakeField(1, "rho");
    }
    void TearDown() override
    {
        // The opener is static and would outlive this test with a dangling this, so the previous
        // one goes back first.
        CVariableDialog::SetExpressionDialogOpener(m_Previous);
        VariableDialogFixture::TearDown();
    }

    // findChild gives null when no child has both this type and this object name, so a renamed
    // widget shows up here as a null pointer.
    template <typename T> T *Child(const char *name) const { return m_Dialog.findChild<T *>(name); }
    QTreeWidget *Tree() const { return Child<QTreeWidget>("m_pVariableTree"); }
    QPushButton *Button(const char *name) const { return Child<QPushButton>(name); }
    // Clearing first means that a text without a row leaves nothing selected. The text has to
    // match exactly, case included.
    void Select(const QString &text) const
    {
        Tree()->clearSelection();
        if (QTreeWidgetItem *row = FindRow(*Tree(), text))
            row->setSelected(true);
    }
    // Works on the listed variables, not on the whole tree, so separators do not appear in the
    // result even though they stay visible.
    QStringList VisibleRows() const
    {
        QStringList rows;
        for (QTreeWidgetItem *row : m_Dialog.GetListedItems()) {
            if (!row->isHidden())
                rows.append(row->text(0));
        }
        return rows;
    }

    CVariableDialog::ExpressionDialogOpener m_Previous;
    // Plays the user inside the opened expression dialog. It may stay empty.
    std::function<void(CExpressionDialog &)> m_OnOpen;
    QStringList m_Opened;
    IVariable *m_P = nullptr;
    IVariable *m_Pressure = nullptr;
    IVariable *m_rho = nullptr;
    // Constructed with the fixture object, so before SetUp opens the simulations, and destroyed
    // after TearDown.
    CVariableDialog m_Dialog;
};

TEST_F(VariableDialogTest, TheFilterHidesRowsWhoseNameLacksItInAnyCase)
{
    MakeFormula(1, "twice", {m_P->GetId()}, "2 * <P>");
    m_Dialog.SetSimulation(1);
    struct Case
    {
        const char *filter;
        QStringList visible;
    };
    // The expected names are in the order of a case-sensitive sort, capitals first. "ic" sits
    // inside "twice", so a match anywhere in the name counts, not just at its start, and the empty
    // filter shows every variable again.
    const Case cases[] = {
        {"pre", {"Pressure"}},
        {"PRE", {"Pressure"}},
        {"p", {"P", "Pressure"}},
        {"ic", {"twice"}},
        {"xyz", {}},
        {"", {"P", "Pressure", "rho", "twice"}},
    };
    for (const Case &c : cases) {
        // Setting the text is enough to apply the filter; the tree is not filled again by the
        // test.
        Child<QLineEdit>("m_pFilterE")->setText(c.filter);
        QStringList visible = VisibleRows();
        visible.sort();
        EXPECT_EQ(visible, c.visible) << c.filter;
        // Separators stay.
        EXPECT_FALSE(FindRow(*Tree(), "------")->isHidden()) << c.filter;
    }
}

TEST_F(VariableDialogTest, FileVariablesComeFirstThenConstantsThenFormulas)
{
    MakeFormula(1, "twice", {m_P->GetId()}, "2 * <P>");
    MakeFormula(1, "gamma", {}, "1.4");
    // Belongs to simulation 2 and so must be missing from the rows of simulation 1.
    MakeFormula(2, "elsewhere", {}, "1");
    m_Dialog.SetSimulation(1);
    EXPECT_EQ(Rows(*Tree()), (QStringList{"P", "Pressure", "rho", "------", "gamma", "------", "twice"}));
    EXPECT_EQ(FindRow(*Tree(), "gamma")->text(1), "Scalar");
    // Seven rows less the two separators leave five ids.
    EXPECT_EQ(m_Dialog.GetListedIds().size(), 5);
    EXPECT_EQ(Tree()->headerItem()->text(0), "Variables");
    EXPECT_EQ(Tree()->headerItem()->text(1), "Type");
    EXPECT_EQ(m_Dialog.windowTitle(), "Variables");
}

TEST_F(VariableDialogTest, TheValueKindFilterListsOnlyThatKind)
{
    IVariable *v = MakeField(1, "v");
    IVariable *w = MakeField(1, "w");
    // The vector refers to its three components by variable id, so the fields must exist before
    // it.
    auto *velocity = new CVectorVariable(1, IVector3D{m_P->GetId(), v->GetId(), w->GetId()}, true);
    velocity->SetName("Velocity");
    // Kind 1 lists vectors and kind 0 scalars, as the two expected lists show.
    m_Dialog.SetValueKindFilter(1);
    m_Dialog.SetSimulation(1);
    EXPECT_EQ(Rows(*Tree()), QStringList{"Velocity"});
    EXPECT_EQ(FindRow(*Tree(), "Velocity")->text(1), "Vector");

    m_Dialog.SetValueKindFilter(0);
    // The simulation stays the same, so the rows are listed anew by calling FillTree directly.
    // Velocity goes and its components v and w appear. All five are file variables, hence no
    // separator.
    m_Dialog.FillTree();
    EXPECT_EQ(Rows(*Tree()), (QStringList{"P", "Pressure", "rho", "v", "w"}));
}

TEST_F(VariableDialogTest, AComparisonVariableIsListedForTheSimulationsItSpans)
{
    IVariable *other = MakeField(2, "P");
    // The inputs come from simulations 1 and 2, and the formula tells the two P fields apart by
    // the number before the @.
    MakeFormula(1, "diff", {m_P->GetId(), other->GetId()}, "<1@P> - <2@P>", true);
    MakeField(3, "T");
    struct Case
    {
        qint64 simulation;
        QStringList rows;
    };
    // The two leading spaces are the indent that Rows gives a child, here "diff" below "Compare".
    // Simulation 3 provides no input, so it gets neither row.
    const Case cases[] = {
        {1, {"P", "Pressure", "rho", "Compare", "  diff"}},
        {2, {"P", "Compare", "  diff"}},
        {3, {"T"}},
    };
    for (const Case &c : cases) {
        m_Dialog.SetSimulation(c.simulation);
        EXPECT_EQ(Rows(*Tree()), c.rows) << c.simulation;
    }
    // The "Compare" row cannot be chosen.
    m_Dialog.SetSimulation(1);
    EXPECT_FALSE(FindRow(*Tree(), "Compare")->flags() & Qt::ItemIsSelectable);
}

TEST_F(VariableDialogTest, DeleteAsksWithTheDependentsAndDeletesOnlyOnYes)
{
    auto *base = MakeFormula(1, "base", {m_P->GetId()}, "2 * <P>");
    QStringList dependents;
    for (int i = 1; i <= 15; ++i) {
        // Padding to two digits, d01 to d15, makes the order by name equal to the order of
        // creation, so the question can be predicted either way.
        dependents.append(QStringLiteral("d%1").arg(i, 2, 10, QLatin1Char('0')));
        MakeFormula(1, dependents.last(), {base->GetId()}, "<base> + 1");
    }
    // The question spells out twelve names at most: of 15 dependents it lists d01 to d12 and sums
    // up the other 15 - 12 = 3.
    const QString question = "Would you like to delete the variable base?\n\nThis will also delete 15 variable(s) "
                             "derived from it:\n" +
                             QStringList(dependents.mid(0, 12)).join(", ") + ", and 3 more";
    struct Case
    {
        const char *name;
        QVariant answer;
        bool deleted;
    };
    // Yes has to come last, because it removes the variable that the other cases still ask about.
    const Case cases[] = {
        {"No", int(QMessageBox::No), false},
        {"closed without an answer", int(QMessageBox::NoButton), false},
        {"Escape", int(QMessageBox::Escape), false},
        {"Yes", int(QMessageBox::Yes), true},
    };
    m_Dialog.SetSimulation(1);
    // Kept apart from the pointer, since base must not be read any more once Yes has deleted the
    // variable.
    const qint64 id = base->GetId();
    for (const Case &c : cases) {
        // A new service for each case starts with no recorded prompts, so the size of 1 below
        // counts this click alone.
        CScriptedPromptService prompts;
        prompts.Answer(c.answer);
        Select("base");
        QTest::mouseClick(Button("m_pDeleteB"), Qt::LeftButton);
        ASSERT_EQ(prompts.Prompts().size(), 1) << c.name;
        EXPECT_EQ(prompts.Prompts().first().kind, "warning");
        EXPECT_EQ(prompts.Prompts().first().title, "Delete Variable");
        EXPECT_EQ(prompts.Prompts().first().text, question);
        // True when the variable is gone, which has to agree with the answer given.
        EXPECT_EQ(CVariableManager::Instance()->FindVariable(id) == nullptr, c.deleted) << c.name;
    }
    // The fifteen dependents went along with base, and with the last formula the separator went
    // too.
    EXPECT_EQ(Rows(*Tree()), (QStringList{"P", "Pressure", "rho"}));
}

TEST_F(VariableDialogTest, DeletingForgetsTheStoredVariables)
{
    auto *base = MakeFormula(1, "base", {m_P->GetId()}, "2 * <P>");
    MakeFormula(1, "more", {base->GetId()}, "<base> + 1");
    MakeFormula(1, "kept", {m_rho->GetId()}, "<rho> + 1");
    // Passes empty lists in and gets back the present formulas, which fills the preferences as if
    // they had been saved earlier.
    CPreferences::Instance().SetCustomVariables(StoreCustomVariables(SCustomVariableLists()));
    // Makes sure that all three names are stored beforehand, otherwise their absence later would
    // prove nothing.
    ASSERT_EQ(CPreferences::Instance().CustomVariables().Names, (QStringList{"base", "more", "kept"}));
    m_Dialog.SetSimulation(1);
    CScriptedPromptService prompts;
    prompts.Answer(int(QMessageBox::Yes));
    Select("base");
    QTest::mouseClick(Button("m_pDeleteB"), Qt::LeftButton);
    // "more" is built on base and disappears with it, while "kept" uses only rho. Both the
    // preferences in memory and the settings store have to show this.
    EXPECT_EQ(CPreferences::Instance().CustomVariables().Names, QStringList{"kept"});
    EXPECT_EQ(StoredSettings().value("variable/name").toStringList(), QStringList{"kept"});
}

TEST_F(VariableDialogTest, FileVariablesCannotBeDeletedOrEdited)
{
    m_Dialog.SetSimulation(1);
    CScriptedPromptService prompts;
    Select("P");
    EXPECT_FALSE(Button("m_pEditB")->isEnabled());
    EXPECT_EQ(Button("m_pEditB")->text(), "Show");
    // No answer is scripted, because the click must not lead to a question at all.
    QTest::mouseClick(Button("m_pDeleteB"), Qt::LeftButton);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    EXPECT_NE(CVariableManager::Instance()->FindVariable(m_P->GetId()), nullptr);

    // The disabled button cannot get here, so the dialog is called directly to reach the message
    // for variables without a formula.
    m_Dialog.OpenExpressionDialog(m_P->GetId());
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().kind, "information");
    EXPECT_EQ(prompts.Prompts().first().title, "Edit Variable");
    EXPECT_EQ(prompts.Prompts().first().text, "'P' is not a calculated variable and cannot be edited.\n"
                                              "Use Create to define a new calculated variable.");
    EXPECT_TRUE(m_Opened.isEmpty());
}

TEST_F(VariableDialogTest, EditReadsShowForVariablesOfTheProgram)
{
    IVariable *u = MakeField(1, "u");
    IVariable *v = MakeField(1, "v");
    IVariable *w = MakeField(1, "w");
    const IVector3D components{u->GetId(), v->GetId(), w->GetId()};
    (new CVectorVariable(1, components, true))->SetName("Velocity");
    (new CGradientScalarVariable(1, 2, components, true))->SetName("VorticityMag[Q]");
    auto *derived = MakeFormula(1, "derived", {m_P->GetId()}, "3 * <P>");
    // Turns an ordinary formula into one of the program: its row then opens for reading only,
    // unlike "twice", which is built the same way.
    derived->SetUserDefined(false);
    MakeFormula(1, "twice", {m_P->GetId()}, "2 * <P>");
    MakeFormula(1, "gamma", {}, "1.4");
    m_Dialog.SetSimulation(1);

    struct Case
    {
        const char *row;
        bool enabled;
        const char *text;
        const char *opens;
    };
    // Formulas the user made can be edited, the gradient and "derived" can only be shown, and the
    // plain vector has nothing to open, which the null in the last column stands for.
    const Case cases[] = {
        {"VorticityMag[Q]", true, "Show", "Show Variable"},
        {"derived", true, "Show", "Show Variable"},
        {"twice", true, "Edit", "Edit Variable"},
        {"gamma", true, "Edit", "Edit Variable"},
        {"Velocity", false, "Show", nullptr},
    };
    for (const Case &c : cases) {
        Select(c.row);
        EXPECT_EQ(Button("m_pEditB")->isEnabled(), c.enabled) << c.row;
        EXPECT_EQ(Button("m_pEditB")->text(), c.text) << c.row;
        m_Opened.clear();
        QString formula;
        // Starts as true so that a read-only case, which expects false, fails if the hook never
        // ran.
        bool okEnabled = true;
        // The hook refers to locals of this pass, so it is replaced on each pass and must not run
        // once the loop has ended.
        m_OnOpen = [&](CExpressionDialog &dialog) {
            formula = dialog.findChild<QTextEdit *>("m_pExpressionT")->toPlainText();
            okEnabled = dialog.findChild<QPushButton *>("m_pOKB")->isEnabled();
        };
        QTest::mouseClick(Button("m_pEditB"), Qt::LeftButton);
        // A click on a disabled button does nothing, so for Velocity the opener must not have been
        // called.
        if (!c.opens) {
            EXPECT_TRUE(m_Opened.isEmpty()) << c.row;
            continue;
        }
        EXPECT_EQ(m_Opened, QStringList{c.opens}) << c.row;
        // OK is enabled exactly when the dialog was opened for editing.
        EXPECT_EQ(okEnabled, QString(c.opens) == "Edit Variable") << c.row;
        EXPECT_FALSE(formula.isEmpty()) << c.row;
    }
    // With no row selected the button falls back to the state it has for a variable that cannot be
    // opened.
    Tree()->clearSelection();
    EXPECT_FALSE(Button("m_pEditB")->isEnabled());
    EXPECT_EQ(Button("m_pEditB")->text(), "Show");
}

TEST_F(VariableDialogTest, CreateAsksForTheLocationAndListsTheNewVariable)
{
    m_Dialog.SetSimulation(1);
    // Added after SetSimulation, so the tree does not get it from that call; the rows at the end
    // include it because creating a variable lists them anew. The 2 is the location, cell centers.
    IVariable *cells = MakeField(1, "Rc", 2);
    CScriptedPromptService prompts;
    // An invalid QVariant stands for a menu closed without a choice, after which no expression
    // dialog may open.
    prompts.Answer(QVariant());
    QTest::mouseClick(Button("m_pCreateB"), Qt::LeftButton);
    ASSERT_EQ(prompts.Kinds(), QStringList{"menu"});
    EXPECT_EQ(prompts.Prompts().first().options,
              (QStringList{"Vertex Variable", "Cell Center Variable", "Constant Variable"}));
    EXPECT_TRUE(m_Opened.isEmpty());

    QStringList offered;
    // Notes the inputs on offer, then names the variable, types its formula and presses OK, which
    // makes the opener return true.
    m_OnOpen = [&](CExpressionDialog &dialog) {
        offered = Rows(*dialog.findChild<QTreeWidget *>("m_pInputTree"));
        dialog.findChild<QLineEdit *>("m_pVariableNameE")->setText("halfRc");
        dialog.findChild<QTextEdit *>("m_pExpressionT")->setPlainText("<Rc> / 2");
        QTest::mouseClick(dialog.findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
    };
    // Index 1 is "Cell Center Variable" in the options above. Only Rc lies at cell centers, so it
    // is the single input offered.
    prompts.Answer(1);
    QTest::mouseClick(Button("m_pCreateB"), Qt::LeftButton);
    EXPECT_EQ(m_Opened, QStringList{"Edit Variable"});
    EXPECT_EQ(offered, QStringList{"Rc"});
    const qint64 id = CVariableManager::Instance()->FindByName(1, "halfRc", 2);
    ASSERT_NE(id, -1);
    EXPECT_TRUE(m_Dialog.GetListedIds().contains(id));
    EXPECT_TRUE(m_Dialog.GetListedIds().contains(cells->GetId()));
    // Names sort without regard to case, which puts Rc between Pressure and rho. The new formula
    // follows the separator.
    EXPECT_EQ(Rows(*Tree()), (QStringList{"P", "Pressure", "Rc", "rho", "------", "halfRc"}));
}

TEST_F(VariableDialogTest, OKNeedsASelectedRowAndNoneReturnsMinusOne)
{
    m_Dialog.SetSimulation(1);
    m_Dialog.SetBrowseMode(false);
    m_Dialog.ShowNoneButton(true);
    // Child widgets report isVisible only while their window is shown, so the dialog is shown
    // before the buttons are checked.
    m_Dialog.show();
    EXPECT_FALSE(Button("m_pCloseB")->isVisible());
    EXPECT_TRUE(Button("m_pOKB")->isVisible());

    // Nothing is selected yet, so OK leaves the dialog open and the id at -1.
    QTest::mouseClick(Button("m_pOKB"), Qt::LeftButton);
    EXPECT_TRUE(m_Dialog.isVisible());
    EXPECT_EQ(m_Dialog.GetSelectedId(), -1);

    Select("rho");
    QTest::mouseClick(Button("m_pOKB"), Qt::LeftButton);
    EXPECT_FALSE(m_Dialog.isVisible());
    EXPECT_EQ(m_Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_Dialog.GetSelectedId(), m_rho->GetId());

    QPushButton *none = Button("m_pNoneB");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), "None");
    EXPECT_EQ(none->toolTip(), "Clear the variable selection (no scalar coloring)");
    // OK closed the dialog, so it is shown again for the second way out.
    m_Dialog.show();
    QTest::mouseClick(none, Qt::LeftButton);
    EXPECT_EQ(m_Dialog.result(), QDialog::Accepted);
    // rho was the selected row a moment ago, so -1 shows that None overrides the selection.
    EXPECT_EQ(m_Dialog.GetSelectedId(), -1);
    m_Dialog.ShowNoneButton(false);
    // isHidden looks at the button's own state. The dialog is closed by now, so isVisible would be
    // false in any case.
    EXPECT_TRUE(none->isHidden());
}

TEST_F(VariableDialogTest, SelectItemTextFindsTheRowIgnoringCase)
{
    m_Dialog.SetSimulation(1);
    m_Dialog.SelectItemText(QStringLiteral("pressure"));
    EXPECT_EQ(m_Dialog.GetSelectedId(), m_Pressure->GetId());
    // A text without a row keeps the earlier selection instead of clearing it.
    m_Dialog.SelectItemText(QStringLiteral("unknown"));
    EXPECT_EQ(m_Dialog.GetSelectedId(), m_Pressure->GetId());
    // The overload for an item goes by its text alone: this item is in no tree, and "RHO" still
    // finds rho.
    QTreeWidgetItem typed;
    typed.setText(0, "RHO");
    m_Dialog.SelectItemText(&typed);
    EXPECT_EQ(m_Dialog.GetSelectedId(), m_rho->GetId());
}

} // namespace
