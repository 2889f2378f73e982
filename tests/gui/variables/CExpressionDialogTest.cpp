#include "gui/variables/CExpressionDialog.h"

#include "VariableDialogFixture.h"

#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CVectorVariable.h"
#include "support/core/CFlowTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/ShownText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

const QString TensorMessage = "The result is a tensor. Reduce it to a scalar or a vector - for example with norm(), "
                              "trace(), q() or lambda2().";
const QString RedStyle = "QLabel {color: #b00020;}";

class ExpressionDialogTest : public VariableDialogFixture
{
protected:
    void SetUp() override
    {
        VariableDialogFixture::SetUp();
        const qint64 wing = m_Simulations.at(2);
        m_P = MakeField(wing, "P");
        m_T = MakeField(wing, "T");
        m_Rc = MakeField(wing, "Rc", 2);
        m_gamma = MakeFormula(wing, "gamma", {}, "1.4");
        MakeField(m_Simulations.at(0), "Pmain");
    }

    template <typename T> T *Child(const char *name) const { return m_Dialog.findChild<T *>(name); }
    QTreeWidget *Tree() const { return Child<QTreeWidget>("m_pInputTree"); }
    QTextEdit *Formula() const { return Child<QTextEdit>("m_pExpressionT"); }
    QLabel *Result() const { return Child<QLabel>("m_pResultT"); }
    void SetName(const QString &name) const { Child<QLineEdit>("m_pVariableNameE")->setText(name); }
    void ClickOK() const { QTest::mouseClick(Child<QPushButton>("m_pOKB"), Qt::LeftButton); }
    QPushButton *ButtonWithText(const QString &text) const
    {
        for (QPushButton *button : m_Dialog.findChildren<QPushButton *>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
    static qint64 VariableCount() { return CVariableManager::Instance()->GetVariables().size(); }

    IVariable *m_P = nullptr;
    IVariable *m_T = nullptr;
    IVariable *m_Rc = nullptr;
    CExpressionVariable *m_gamma = nullptr;
    CExpressionDialog m_Dialog;
};

TEST_F(ExpressionDialogTest, ANewVariableListsTheEligibleVariablesOfItsSimulation)
{
    m_Dialog.Setup(3, 1, -1, false);
    EXPECT_EQ(m_Dialog.windowTitle(), "Edit Variable");
    // The cell-centred Rc and the other simulation's Pmain are not offered.
    EXPECT_EQ(Rows(*Tree()), (QStringList{"P", "T", "------", "gamma"}));
    EXPECT_EQ(FindRow(*Tree(), "P")->data(0, Qt::StatusTipRole).toString(), "<P>");
    EXPECT_EQ(FindRow(*Tree(), "gamma")->data(0, Qt::StatusTipRole).toString(), "<gamma>");
    EXPECT_EQ(FindRow(*Tree(), "------")->data(0, Qt::StatusTipRole).toString(), "");

    emit Tree()->itemActivated(FindRow(*Tree(), "T"), 0);
    emit Tree()->itemActivated(FindRow(*Tree(), "------"), 0);
    EXPECT_EQ(Formula()->toPlainText(), "<T>");
    EXPECT_EQ(Result()->text(), "Result: scalar");
    EXPECT_EQ(Result()->styleSheet(), "");

    // At the cell centres Rc is offered and P is not.
    m_Dialog.Setup(3, 2, -1, false);
    EXPECT_EQ(Rows(*Tree()), (QStringList{"Rc", "------", "gamma"}));
}

TEST_F(ExpressionDialogTest, TimeComparisonDropsNamesWithAnAtSign)
{
    MakeField(3, "P@wall");
    MakeField(3, "<odd>");
    m_Dialog.Setup(3, 1, -1, false);
    EXPECT_EQ(Rows(*Tree()), (QStringList{"P", "P@wall", "T", "------", "gamma"}));
    Child<QCheckBox>("m_pTimeCompareCB")->click();
    EXPECT_EQ(Rows(*Tree()), (QStringList{"P", "T", "------", "gamma"}));
    Formula()->setPlainText("<P@0.5> - <P>");
    EXPECT_EQ(Result()->text(), "Result: scalar");
    SetName("change");
    ClickOK();
    ASSERT_EQ(m_Dialog.result(), QDialog::Accepted);

    // Editing it again switches time comparison on.
    CExpressionDialog again;
    again.Setup(3, 1, m_Dialog.GetVariableId(), false);
    EXPECT_TRUE(again.findChild<QCheckBox *>("m_pTimeCompareCB")->isChecked());
    EXPECT_FALSE(again.findChild<QCheckBox *>("m_pSimulationCompareCB")->isChecked());
    EXPECT_EQ(again.findChild<QTextEdit *>("m_pExpressionT")->toPlainText(), "<P@0.5> - <P>");
}

TEST_F(ExpressionDialogTest, SimulationComparisonGroupsTheVariablesBySimulation)
{
    const qint64 pMain = CVariableManager::Instance()->FindByName(1, "Pmain", 1);
    auto *difference = MakeFormula(3, "diff", {m_P->GetId(), pMain}, "<3@P> - <1@Pmain>", true);
    ASSERT_TRUE(difference->IsValid());
    MakeField(1, "Qmain");
    m_Dialog.Setup(3, 1, -1, false);
    Child<QCheckBox>("m_pSimulationCompareCB")->click();
    // Simulation 2 offers nothing and has no group.
    EXPECT_EQ(Rows(*Tree()), (QStringList{"(1): Main", "  Pmain", "  Qmain", "(3): Wing", "  P", "  T", "  ------",
                                          "  gamma", "(0): Compare", "  diff"}));
    EXPECT_EQ(FindRow(*Tree(), "(3): Wing")->data(0, Qt::StatusTipRole).toString(), "");
    EXPECT_EQ(FindRow(*Tree(), "P")->data(0, Qt::StatusTipRole).toString(), "<3@P>");
    EXPECT_EQ(FindRow(*Tree(), "Pmain")->data(0, Qt::StatusTipRole).toString(), "<1@Pmain>");
    EXPECT_EQ(FindRow(*Tree(), "diff")->data(0, Qt::StatusTipRole).toString(), "<0@diff>");

    Formula()->setPlainText("<3@P> * <0@diff>");
    EXPECT_EQ(Result()->text(), "Result: scalar");
    // Without comparison the prefixed names are unknown again.
    Child<QCheckBox>("m_pSimulationCompareCB")->click();
    EXPECT_EQ(Result()->styleSheet(), RedStyle);
    EXPECT_EQ(Rows(*Tree()), (QStringList{"P", "T", "------", "gamma"}));
}

TEST_F(ExpressionDialogTest, ButtonsInsertTheirTextWithTheCursorInsideTheBrackets)
{
    m_Dialog.Setup(3, 1, -1, false);
    struct Case
    {
        const char *caption;
        const char *inserted;
        int cursor;
    };
    const Case cases[] = {
        {"cross", "cross(,)", 6}, {"grad", "grad()", 5}, {"pow", "pow(,)", 4},  {"\u221a", "sqrt()", 5},
        {"log", "log()", 4},      {"Pi", "pi", 2},       {"+", "+", 1},         {"min", "min(,)", 4},
        {"floor", "floor()", 6},  {"(", "(", 1},
    };
    for (const Case &c : cases) {
        Formula()->clear();
        QPushButton *button = ButtonWithText(QString::fromUtf8(c.caption));
        ASSERT_NE(button, nullptr) << c.caption;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(Formula()->toPlainText(), c.inserted) << c.caption;
        EXPECT_EQ(Formula()->textCursor().position(), c.cursor) << c.caption;
    }
    // Inserting goes in at the cursor.
    Formula()->setPlainText("<P>");
    QTextCursor cursor = Formula()->textCursor();
    cursor.setPosition(0);
    Formula()->setTextCursor(cursor);
    QTest::mouseClick(ButtonWithText("abs"), Qt::LeftButton);
    EXPECT_EQ(Formula()->toPlainText(), "abs()<P>");
    EXPECT_EQ(ButtonWithText("sin")->toolTip(), "Sinus (rad)");
}

TEST_F(ExpressionDialogTest, AdvancedShowsTheTensorGroup)
{
    m_Dialog.Setup(3, 1, -1, false);
    QGroupBox *tensor = nullptr;
    for (QGroupBox *box : m_Dialog.findChildren<QGroupBox *>()) {
        if (box->title() == "Tensor")
            tensor = box;
    }
    ASSERT_NE(tensor, nullptr);
    QPushButton *advanced = ButtonWithText("Advanced");
    ASSERT_NE(advanced, nullptr);
    EXPECT_FALSE(tensor->isVisibleTo(&m_Dialog));
    QTest::mouseClick(advanced, Qt::LeftButton);
    EXPECT_TRUE(tensor->isVisibleTo(&m_Dialog));
    EXPECT_EQ(advanced->text(), "Hide advanced");
    QTest::mouseClick(advanced, Qt::LeftButton);
    EXPECT_FALSE(tensor->isVisibleTo(&m_Dialog));
    EXPECT_EQ(advanced->text(), "Advanced");
}

TEST_F(ExpressionDialogTest, ATensorResultIsRefusedInThePreviewAndOnOK)
{
    IVariable *v = MakeField(3, "v");
    IVariable *w = MakeField(3, "w");
    (new CVectorVariable(3, IVector3D{m_P->GetId(), v->GetId(), w->GetId()}, true))->SetName("Vector");
    CScriptedPromptService prompts;
    m_Dialog.Setup(3, 1, -1, false);
    ASSERT_NE(FindRow(*Tree(), "Vector"), nullptr) << qPrintable(Rows(*Tree()).join(","));
    EXPECT_EQ(FindRow(*Tree(), "Vector")->toolTip(0), "Vector - use mag(), dot(), x()/y()/z() to get a scalar");
    SetName("tensor");
    Formula()->setPlainText("grad(<Vector>)");
    EXPECT_EQ(Result()->text(), TensorMessage);
    EXPECT_EQ(Result()->styleSheet(), RedStyle);

    const qint64 count = VariableCount();
    ClickOK();
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().kind, "critical");
    EXPECT_EQ(prompts.Prompts().first().title, "Invalid Expression");
    EXPECT_EQ(prompts.Prompts().first().text, TensorMessage);
    EXPECT_EQ(m_Dialog.result(), QDialog::Rejected);
    EXPECT_EQ(VariableCount(), count);
}

TEST_F(ExpressionDialogTest, CompileErrorsCountPositionsFromOne)
{
    m_Dialog.Setup(3, 1, -1, false);
    struct Case
    {
        const char *formula;
        const char *message;
    };
    const Case cases[] = {
        {"<nope> + 1", "unknown variable '<nope>' - at '<nope>', position 1."},
        {"1 + <nope>", "unknown variable '<nope>' - at '<nope>', position 5."},
        {"<b> + 1", "unknown variable '<b>' - at '<b>', position 1."},
        {"(<P>", "missing ')'."},
        {"  ", ""},
    };
    for (const Case &c : cases) {
        Formula()->setPlainText(c.formula);
        // Shown as it is: the user's names are no markup.
        EXPECT_EQ(ShownText(*Result()).toStdString(), c.message) << c.formula;
        EXPECT_EQ(Result()->styleSheet(), *c.message ? RedStyle : QString()) << c.formula;
    }
}

TEST_F(ExpressionDialogTest, GradientsNeedVertexDataAndASolverThatDerives)
{
    m_Dialog.Setup(3, 1, -1, false);
    Formula()->setPlainText("<P> + mag(grad(<T>))");
    EXPECT_EQ(Result()->text(), "grad/div/curl are not available for this solver.");
    Formula()->setPlainText("mag(grad(<gamma>))");
    EXPECT_EQ(Result()->text(), "grad/div/curl are not available for this solver.");
}

TEST_F(ExpressionDialogTest, GradientsAreCheckedForWhatTheyDifferentiate)
{
    const qint64 flow = CSimulationManager::Instance()->AddSimulation(new CFlowTestSimulation(), 1);
    IVariable *P = MakeField(flow, "P");
    IVariable *v = MakeField(flow, "v");
    IVariable *w = MakeField(flow, "w");
    MakeField(flow, "Rc", 2);
    MakeFormula(flow, "k", {}, "2");
    (new CVectorVariable(flow, IVector3D{P->GetId(), v->GetId(), w->GetId()}, true))->SetName("Velocity");
    ASSERT_TRUE(MakeFormula(flow, "computed", {P->GetId()}, "vec(<P>, <P>, <P>)")->IsValid());
    struct Case
    {
        qint32 location;
        const char *formula;
        const char *result;
    };
    const Case cases[] = {
        {2, "mag(grad(<Rc>))",
         "grad/div/curl need vertex data - this variable would be cell-centred, because its first term 'Rc' is. "
         "Lead the formula with vertex data."},
        {2, "<k> * mag(grad(<Rc>))", "grad/div/curl need vertex data - 'Rc' is cell-centred."},
        {1, "mag(grad(<k>))", "'k' is a constant, so its gradient is zero everywhere."},
        {1, "div(<computed>)",
         "grad/div/curl need a vector built from scalar components - 'computed' is computed, so its components "
         "are not stored fields. Differentiate the components instead."},
        {1, "div(<Velocity>)", "Result: scalar - uses gradients, so displaying it builds a whole-grid tensor"},
        {1, "curl(<Velocity>)", "Result: vector - uses gradients, so displaying it builds a whole-grid tensor"},
        {1, "vec(<P>, <v>, <w>)", "Result: vector"},
    };
    for (const Case &c : cases) {
        m_Dialog.Setup(flow, c.location, -1, false);
        Formula()->setPlainText(c.formula);
        EXPECT_EQ(Result()->text(), c.result) << c.formula;
    }
}

TEST_F(ExpressionDialogTest, ReadOnlyOnlyCancelWorks)
{
    auto *twice = MakeFormula(3, "twice", {m_P->GetId()}, "2 * <P>");
    m_Dialog.Setup(3, 1, twice->GetId(), true);
    EXPECT_EQ(m_Dialog.windowTitle(), "Show Variable");
    EXPECT_EQ(Child<QLineEdit>("m_pVariableNameE")->text(), "twice");
    EXPECT_TRUE(Child<QLineEdit>("m_pVariableNameE")->isReadOnly());
    EXPECT_TRUE(Formula()->isReadOnly());
    EXPECT_EQ(Formula()->toPlainText(), "2 * <P>");
    EXPECT_EQ(Result()->text(), "");
    EXPECT_FALSE(Child<QCheckBox>("m_pSimulationCompareCB")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>("m_pTimeCompareCB")->isEnabled());
    EXPECT_FALSE(Tree()->isEnabled());
    for (QPushButton *button : m_Dialog.findChildren<QPushButton *>())
        EXPECT_EQ(button->isEnabled(), button->objectName() == "m_pCancelB") << qPrintable(button->text());

    m_Dialog.InsertText("+1", 0);
    EXPECT_EQ(Formula()->toPlainText(), "2 * <P>");
    m_Dialog.show();
    QTest::mouseClick(Child<QPushButton>("m_pCancelB"), Qt::LeftButton);
    EXPECT_EQ(m_Dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(m_Dialog.isVisible());
    EXPECT_EQ(twice->GetFormula(false, false), "2 * <P>");

    // Set up again for editing, everything is usable again.
    m_Dialog.Setup(3, 1, twice->GetId(), false);
    EXPECT_TRUE(Child<QPushButton>("m_pOKB")->isEnabled());
    EXPECT_TRUE(ButtonWithText("cross")->isEnabled());
    EXPECT_FALSE(Formula()->isReadOnly());
}

TEST_F(ExpressionDialogTest, EditingOffersNeitherTheVariableNorItsDependents)
{
    auto *twice = MakeFormula(3, "twice", {m_P->GetId()}, "2 * <P>");
    auto *more = MakeFormula(3, "more", {twice->GetId()}, "<twice> + 1");
    MakeFormula(3, "most", {more->GetId()}, "<more> + 1");
    auto *other = MakeFormula(3, "other", {m_T->GetId()}, "<T> + 1");
    m_Dialog.Setup(3, 1, twice->GetId(), false);
    EXPECT_EQ(Rows(*Tree()), (QStringList{"P", "T", "------", "gamma", "------", "other"}));
    EXPECT_EQ(Formula()->toPlainText(), "2 * <P>");
    EXPECT_EQ(Result()->text(), "Result: scalar");

    m_Dialog.Setup(3, 1, other->GetId(), false);
    EXPECT_EQ(Rows(*Tree()), (QStringList{"P", "T", "------", "gamma", "------", "more", "most", "twice"}));
}

TEST_F(ExpressionDialogTest, RefusedNamesAndEmptyFormulasKeepTheDialogOpen)
{
    CScriptedPromptService prompts;
    m_Dialog.Setup(3, 1, -1, false);
    struct Case
    {
        const char *name;
        const char *formula;
        const char *title;
    };
    const Case cases[] = {
        {"", "<P>", "Invalid Name"},
        {"two words", "<P>", "Invalid Name"},
        {"T", "<P>", "Invalid Name"},
        {"gamma", "<P>", "Invalid Name"},
        {"fresh", "  \n", "Empty Expression"},
        {"fresh", "<P> +", "Invalid Expression"},
    };
    const qint64 count = VariableCount();
    for (const Case &c : cases) {
        SetName(c.name);
        Formula()->setPlainText(c.formula);
        ClickOK();
        EXPECT_EQ(prompts.Titles().value(prompts.Prompts().size() - 1), c.title) << c.name;
        EXPECT_EQ(m_Dialog.result(), QDialog::Rejected) << c.name;
    }
    EXPECT_EQ(prompts.Prompts().size(), int(std::size(cases)));
    EXPECT_EQ(prompts.Prompts().at(0).text, "The entered variable name is not valid or already in use");
    EXPECT_EQ(prompts.Prompts().at(4).text, "Enter an expression. An empty formula cannot be stored as a variable.");
    EXPECT_EQ(VariableCount(), count);
}

TEST_F(ExpressionDialogTest, OKStoresTheVariableAndWritesTheCustomVariables)
{
    m_Dialog.Setup(3, 1, -1, false);
    SetName("twice");
    Formula()->setPlainText("2 * <P>");
    ClickOK();
    EXPECT_EQ(m_Dialog.result(), QDialog::Accepted);
    const CVariableManager *registry = CVariableManager::Instance();
    const qint64 id = registry->FindByName(3, "twice", 1);
    ASSERT_NE(id, -1);
    EXPECT_EQ(m_Dialog.GetVariableId(), id);
    const IVariable *twice = registry->FindVariable(id);
    EXPECT_TRUE(twice->IsValid());
    EXPECT_EQ(twice->GetFormula(false, false), "2 * <P>");
    EXPECT_EQ(twice->GetDependencyIds(false), QVector<qint64>{m_P->GetId()});

    QSettings settings = StoredSettings();
    EXPECT_EQ(settings.value("variable/name").toStringList(), QStringList{"twice"});
    EXPECT_EQ(settings.value("variable/formula").toStringList(), QStringList{"2 * <P>"});
    EXPECT_EQ(settings.value("variable/position").toStringList(), QStringList{"1"});
    EXPECT_EQ(settings.value("variable/usedvar0").toStringList(), QStringList{"P"});
    EXPECT_TRUE(settings.contains("data"));
}

TEST_F(ExpressionDialogTest, EditingRenamesAndRedefinesTheVariableInPlace)
{
    auto *twice = MakeFormula(3, "twice", {m_P->GetId()}, "2 * <P>");
    auto *more = MakeFormula(3, "more", {twice->GetId()}, "<twice> + 1");
    m_Dialog.Setup(3, 1, twice->GetId(), false);
    SetName("thrice");
    Formula()->setPlainText("3 * <T>");
    ClickOK();
    EXPECT_EQ(m_Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(twice->GetName(), "thrice");
    EXPECT_EQ(twice->GetFormula(false, false), "3 * <T>");
    EXPECT_EQ(more->GetFormula(false, false), "<thrice> + 1");
    EXPECT_TRUE(more->IsValid());
}

// A reference whose variable went away after the tree was filled passes the
// check against the tree's names and fails when the variable takes it.
TEST_F(ExpressionDialogTest, AFailedStoreOfANewVariableLeavesNoneBehind)
{
    CScriptedPromptService prompts;
    m_Dialog.Setup(3, 1, -1, false);
    SetName("scaled");
    Formula()->setPlainText("2 * <T>");
    const qint64 count = VariableCount();
    CVariableManager::Instance()->Remove(m_T->GetId());
    ClickOK();
    ASSERT_EQ(prompts.Titles(), QStringList{"Invalid Expression"});
    EXPECT_EQ(prompts.Prompts().first().text,
              "The expression could not be stored. Check that every referenced variable still exists.");
    EXPECT_EQ(m_Dialog.result(), QDialog::Rejected);
    EXPECT_EQ(m_Dialog.GetVariableId(), -1);
    EXPECT_EQ(VariableCount(), count - 1);
    EXPECT_EQ(CVariableManager::Instance()->FindByName(3, "scaled", 1), -1);
    EXPECT_FALSE(StoredSettings().contains("variable/name"));

    Formula()->setPlainText("2 * <P>");
    ClickOK();
    EXPECT_EQ(m_Dialog.result(), QDialog::Accepted);
    const qint64 id = CVariableManager::Instance()->FindByName(3, "scaled", 1);
    ASSERT_NE(id, -1);
    EXPECT_EQ(m_Dialog.GetVariableId(), id);
    EXPECT_EQ(VariableCount(), count);
}

TEST_F(ExpressionDialogTest, AFailedStoreOfAnEditedVariableKeepsItsNameAndDefinition)
{
    auto *twice = MakeFormula(3, "twice", {m_P->GetId(), m_T->GetId()}, "2 * <P>");
    auto *more = MakeFormula(3, "more", {twice->GetId()}, "<twice> + 1");
    const QVector<qint64> used = twice->GetUsedVariables();
    CScriptedPromptService prompts;
    m_Dialog.Setup(3, 1, twice->GetId(), false);
    SetName("renamed");
    Formula()->setPlainText("<P> * <T>");
    CVariableManager::Instance()->Remove(m_T->GetId());
    ClickOK();
    ASSERT_EQ(prompts.Titles(), QStringList{"Invalid Expression"});
    EXPECT_EQ(m_Dialog.result(), QDialog::Rejected);
    EXPECT_EQ(twice->GetName(), "twice");
    EXPECT_EQ(twice->GetUsedVariables(), used);
    EXPECT_EQ(twice->GetFormula(false, false), "2 * <P>");
    EXPECT_TRUE(twice->IsValid());
    EXPECT_EQ(more->GetFormula(false, false), "<twice> + 1");
    EXPECT_TRUE(more->IsValid());
}

} // namespace
