// The gas components of the "Multiple Component Gas" page: presets, the
// components table, the inert component, the fractions and the species of
// a reaction file.
#include "gui/dialogs/CMultiChoiceDialog.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/modules/frisa/CSolverDockFixture.h"

#include <QCompleter>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>

namespace
{
// Whether the pack holds an entry for the key, of either number type.
bool Stored(const CSolver &solver, const QString &key)
{
    // The getters return the default they are given when a key has no entry, so each is asked with
    // a value that no test here stores. A key counts as stored as soon as one getter returns
    // something else.
    constexpr double kAbsent = -123456.5;
    return solver.GetDouble(key, kAbsent) != kAbsent || solver.GetInt(key, -123456) != -123456 ||
           solver.GetString(key, QStringLiteral("<absent>")) != QLatin1String("<absent>");
}

// The position of the name in FrisaComponentNames(), which is the number the solver stores. A
// misspelled name gives -1, which equals the stored mark for "no inert component", so check the
// spelling when a comparison passes unexpectedly.
qint64 Component(const char *name)
{
    return FrisaComponentNames().indexOf(QLatin1String(name));
}

// Drives the page through its widgets, found by object name, and checks each result twice: in the
// components table and in the solver entries behind it. Entries written straight to the solver
// show up in the table only after Refresh().
class CSolverDataDockGasTest : public CSolverDockFixture
{
protected:
    void SetUp() override
    {
        CSolverDockFixture::SetUp();
        // The gas model is chosen before the undo count is read, so Steps() starts at 0 for the
        // actions of the test itself. The base set-up has to run first because it provides
        // m_pSimulation.
        ASSERT_TRUE(Choose("m_pPhysicalModelCB", "MCG"));
        m_nUndo0 = m_pSimulation->GetUndoCount();
    }

    // Undo steps since the set-up.
    int Steps() const { return m_pSimulation->GetUndoCount() - m_nUndo0; }
    // Undo count right after the set-up. Tests that prepare more state take their own count later
    // instead of using Steps().
    int m_nUndo0 = 0;

    QTableWidget *Table() const { return Child<QTableWidget>("m_pComponentsTable"); }

    // Each row as "name=fraction" (or "name=Inert").
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < Table()->rowCount(); ++row)
            rows.append(Table()->item(row, 0)->text() + '=' + Table()->item(row, 1)->text());
        return rows;
    }

    // Setting the text of a table item emits the same change signal as a finished edit, so the
    // dock handles it like typed input. It bypasses the editable flag, and writing the text
    // already shown emits nothing.
    void SetFraction(int row, const QString &text) const { Table()->item(row, 1)->setText(text); }

    // The old selection is cleared first, so exactly the listed rows are selected, through their
    // name cells. Each row must exist, since a missing item would be a null pointer.
    void SelectRows(std::initializer_list<int> rows) const
    {
        Table()->clearSelection();
        for (int row : rows)
            Table()->item(row, 0)->setSelected(true);
    }

    // A reaction file written into the test folder.
    QString WriteReactions(const QString &name, const QStringList &lines) const
    {
        QFile file(Path(name));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The stream is destroyed before the file, so its buffer is flushed while
        // the file is still open.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        for (const QString &line : lines)
            out << line << '\n';
        return file.fileName();
    }

    // The browse button with the file chosen; the import question answered
    // with the choice (-1: no question expected). The question's text.
    QString Import(const QString &path, int choice)
    {
        QString asked;
        // The driver must exist before the click: the question is modal, so Click() returns only
        // after the dialog is closed, and the answer has to come from this callback in the
        // meantime.
        TModalDialogDriver<CMultiChoiceDialog> driver([&](CMultiChoiceDialog *dialog) {
            asked = dialog->findChild<QLabel *>() ? dialog->findChild<QLabel *>()->text() : QString();
            if (choice >= 0) {
                dialog->GetChoiceButtons().at(choice)->click();
                dialog->findChild<QPushButton *>("m_pOKB")->click();
            }
        });
        // The answer for the file dialog is queued before the button that opens it is clicked.
        m_Prompts.Answer(QStringList{path});
        Click("m_pReactionsFileB");
        // Fails both ways: when an expected question never appears and when one appears although
        // the choice is -1.
        EXPECT_EQ(driver.Driven(), choice >= 0);
        return asked;
    }

    // Builds a known starting set: non-equilibrium kinetics and the custom preset open the
    // reaction file widgets, then exactly the given species are active and the first of them is
    // inert. The list must not be empty because first() is called on it.
    void UseCustomSet(const QStringList &names)
    {
        ASSERT_TRUE(Choose("m_pChemicalKineticsCB", "Non-Equillibrium"));
        ASSERT_TRUE(Choose("m_pMCGPresetCB", "Custom"));
        // The custom preset starts with active species of its own, and a loop may come back here
        // after an import. Without this removal those would stay active next to the given names.
        Solver().RemoveChild(QStringLiteral("Vrek.Active"));
        for (const QString &name : names)
            Solver().SetComponentActive(FrisaComponentNames().indexOf(name), true);
        Solver().SetDominantComponent(FrisaComponentNames().indexOf(names.first()));
        Refresh();
    }

    // Reads the active set from the solver and not from the table, in the solver's own order, so
    // expected lists must follow that order and not the order in which species were added.
    QStringList Active() const
    {
        QStringList names;
        for (qint64 component : Solver().GetActiveComponents())
            names.append(FrisaComponentNames().value(int(component)));
        return names;
    }
};

TEST_F(CSolverDataDockGasTest, ANewSimulationShowsTheFiveAirSpeciesWithNitrogenInert)
{
    EXPECT_EQ(Rows(), (QStringList{"N2=Inert", "O2=22", "NO=1e-05", "N=1e-05", "O=1e-05"}));
    EXPECT_EQ(Table()->item(0, 0)->background().color(), QColor(Qt::lightGray));
    // The inert component has no fraction of its own to type, so its cell is locked; the other
    // fractions stay open, while the names are fixed.
    EXPECT_FALSE(Table()->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(Table()->item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(Table()->item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(Child<QLineEdit>("m_pDominantComponentE")->text(), "N2");
}

TEST_F(CSolverDataDockGasTest, PresetsSetTheComponentsAndTheButtons)
{
    // The cases run one after another on the same simulation. Custom stands between fixed presets
    // so that the buttons are seen to open and also to close again. Cantera [Split] opens the
    // component buttons but not the reaction file.
    const struct {
        const char *caption;
        int rows;
        bool userEdits;
        bool reactionFile;
    } cases[] = {
        {"Park90 11sp", 11, false, false}, {"Park93 5sp", 5, false, false},      {"Custom", 5, true, true},
        {"Park93 11sp", 11, false, false}, {"Cantera [Split]", 11, true, false}, {"Dunn Kang 5sp", 5, false, false},
    };
    for (const auto &c : cases) {
        const int undo = m_pSimulation->GetUndoCount();
        ASSERT_TRUE(Choose("m_pMCGPresetCB", c.caption)) << c.caption;
        // A preset changes the preset entry, the components and the inert species, yet one Undo
        // must take all of it back.
        EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1) << c.caption;
        EXPECT_EQ(Table()->rowCount(), c.rows) << c.caption;
        EXPECT_EQ(Solver().GetDominantComponent(), Component("N2")) << c.caption;
        EXPECT_EQ(IsEnabled("m_pAddComponentB"), c.userEdits) << c.caption;
        EXPECT_EQ(IsEnabled("m_pRemoveComponentB"), c.userEdits) << c.caption;
        EXPECT_EQ(IsEnabled("m_pReactionsFileB"), c.reactionFile) << c.caption;
    }
}

// The preset opens the component buttons only for a gas of several
// components, also when the dock is read back.
TEST_F(CSolverDataDockGasTest, OtherPhysicalModelsKeepTheComponentButtonsClosed)
{
    ASSERT_TRUE(Choose("m_pChemicalKineticsCB", "Non-Equillibrium"));
    ASSERT_TRUE(Choose("m_pMCGPresetCB", "Custom"));
    // Proves that the buttons were open before the model changes; otherwise the checks for closed
    // buttons below could pass for another reason.
    ASSERT_TRUE(IsEnabled("m_pAddComponentB"));
    ASSERT_TRUE(Choose("m_pPhysicalModelCB", "Ideal Air"));
    Refresh();
    for (const char *name : {"m_pAddComponentB", "m_pRemoveComponentB", "m_pReactionsFileB"})
        EXPECT_FALSE(IsEnabled(QLatin1String(name))) << name;
    ASSERT_TRUE(Choose("m_pPhysicalModelCB", "MCG"));
    Refresh();
    for (const char *name : {"m_pAddComponentB", "m_pRemoveComponentB", "m_pReactionsFileB"})
        EXPECT_TRUE(IsEnabled(QLatin1String(name))) << name;
}

// A refresh, as after any undo, shows the stored preset without applying it
// again, so a chosen inert species stays.
TEST_F(CSolverDataDockGasTest, ARefreshKeepsTheChosenInertComponent)
{
    // The preset makes N2 inert, so choosing O2 creates a state that applying the preset again
    // would visibly destroy.
    ASSERT_TRUE(Choose("m_pMCGPresetCB", "Park90 11sp"));
    Type("m_pDominantComponentE", "o2");
    ASSERT_EQ(Solver().GetDominantComponent(), Component("O2"));
    const int undo = m_pSimulation->GetUndoCount();
    Refresh();
    EXPECT_EQ(Solver().GetDominantComponent(), Component("O2"));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo);
    EXPECT_EQ(Rows().at(1), "O2=Inert");
}

TEST_F(CSolverDataDockGasTest, TypingAnActiveNameMakesItInert)
{
    Type("m_pDominantComponentE", "o2");
    EXPECT_EQ(Solver().GetDominantComponent(), Component("O2"));
    // The inert role moves from N2 to O2. N2 now shows its small default fraction, and the 22 of
    // O2 gives way to the word Inert.
    EXPECT_EQ(Rows().mid(0, 2), (QStringList{"N2=1e-05", "O2=Inert"}));
    EXPECT_EQ(Steps(), 1);
    // An unknown name, a name outside the active set and the species that is already inert: none
    // of them changes the entry or adds an undo step.
    for (const char *ignored : {"xx", "N2+", "o2"}) {
        Type("m_pDominantComponentE", QLatin1String(ignored));
        EXPECT_EQ(Solver().GetDominantComponent(), Component("O2")) << ignored;
    }
    EXPECT_EQ(Steps(), 1);
}

TEST_F(CSolverDataDockGasTest, TheInertFieldKeepsOneCompleterOverTheMatchingRows)
{
    auto *field = Child<QLineEdit>("m_pDominantComponentE");
    field->setText("n");
    QCompleter *completer = field->completer();
    ASSERT_NE(completer, nullptr);
    // The second text must refill the existing completer. A new one for each keystroke would pile
    // up as children of the field, which the count of 1 rules out.
    field->setText("no");
    EXPECT_EQ(field->completer(), completer);
    EXPECT_EQ(field->findChildren<QCompleter *>().size(), 1);
    QStringList offered;
    for (int row = 0; row < completer->model()->rowCount(); ++row)
        offered.append(completer->model()->index(row, 0).data().toString());
    EXPECT_EQ(offered, (QStringList{"NO"}));
}

TEST_F(CSolverDataDockGasTest, FractionsOutsideTheRangeShowTheStoredValueAgain)
{
    // All cases edit the O2 row in turn, so the text shown after a refusal is the last accepted
    // one. 100 is accepted, then 100.5, 0, -3, abc and the empty text all fall back to 100, until
    // 22 is accepted. The range therefore excludes 0 and includes 100.
    const struct {
        const char *text;
        bool stored;
        const char *shown;
    } cases[] = {
        {"100", true, "100"},  {"100.5", false, "100"}, {"0", false, "100"}, {"-3", false, "100"},
        {"abc", false, "100"}, {"", false, "100"},      {"22", true, "22"},
    };
    for (const auto &c : cases) {
        const int undo = m_pSimulation->GetUndoCount();
        SetFraction(1, QLatin1String(c.text));
        EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + (c.stored ? 1 : 0)) << c.text;
        EXPECT_EQ(Table()->item(1, 1)->text(), QLatin1String(c.shown)) << c.text;
    }
    // The default of O2 is no entry at all.
    EXPECT_FALSE(Stored(Solver(), QStringLiteral("Vrek.ComponentFraction.%1.data").arg(Component("O2"))));
}

TEST_F(CSolverDataDockGasTest, ResetFractionsAsksThenRestoresTheDefaultsInOneStep)
{
    SetFraction(1, "30");
    SetFraction(2, "5");
    // Answering No must leave the 30 in place; the same click answered with Yes then resets both
    // fractions.
    m_Prompts.Answer(int(QMessageBox::No));
    Click("m_pSetDefaultFractionB");
    EXPECT_DOUBLE_EQ(Solver().GetComponentFraction(Component("O2")), 30.0);
    m_Prompts.Answer(int(QMessageBox::Yes));
    Click("m_pSetDefaultFractionB");
    EXPECT_EQ(m_Prompts.Titles(), (QStringList{"Reset Fractions", "Reset Fractions"}));
    EXPECT_EQ(Rows().mid(1, 2), (QStringList{"O2=22", "NO=1e-05"}));
    // Both fractions were reset as one step, so a single Undo has to bring back the 30 and the 5
    // together.
    m_pSimulation->Undo();
    EXPECT_DOUBLE_EQ(m_pSimulation->GetSolver().GetComponentFraction(Component("O2")), 30.0);
    EXPECT_DOUBLE_EQ(m_pSimulation->GetSolver().GetComponentFraction(Component("NO")), 5.0);
}

TEST_F(CSolverDataDockGasTest, AppendOffersOnlyInactiveComponentsAndAddsThemInOneStep)
{
    ASSERT_TRUE(Choose("m_pMCGPresetCB", "Custom"));
    const int undo = m_pSimulation->GetUndoCount();
    // The rows count within the offered list, which leaves out the active species, so they are not
    // component numbers.
    m_Prompts.Answer(QVariantMap{{"rows", QVariantList{0, 1, 2}}});
    Click("m_pAddComponentB");
    ASSERT_EQ(m_Prompts.Prompts().size(), 1);
    const auto &prompt = m_Prompts.Prompts().first();
    EXPECT_EQ(prompt.title, "Append Components");
    for (const char *active : {"N2", "O2", "NO", "N", "O"})
        EXPECT_FALSE(prompt.options.contains(QLatin1String(active))) << active;
    EXPECT_EQ(prompt.options.size(), FrisaComponentNames().size() - 5);
    EXPECT_EQ(Table()->rowCount(), 8);
    // The five species from before keep their places, and the three chosen ones follow in the
    // order in which they were offered.
    EXPECT_EQ(Active().mid(5), prompt.options.mid(0, 3));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1);
}

TEST_F(CSolverDataDockGasTest, FixedPresetsRefuseAddingAndRemoving)
{
    // The default preset is a fixed one and closes these buttons. They are opened by force here so
    // that the clicks reach the handlers, which must refuse on their own without asking anything.
    Child<QWidget>("m_pAddComponentB")->setEnabled(true);
    Child<QWidget>("m_pRemoveComponentB")->setEnabled(true);
    SelectRows({1});
    Click("m_pAddComponentB");
    Click("m_pRemoveComponentB");
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    EXPECT_EQ(Table()->rowCount(), 5);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(CSolverDataDockGasTest, RemovingEveryComponentLeavesNoInertOne)
{
    ASSERT_TRUE(Choose("m_pMCGPresetCB", "Custom"));
    // Row 0 is the inert N2. Removing it hands the role to the next species, O2, so a set that
    // still has members is not left without an inert one.
    SelectRows({0});
    Click("m_pRemoveComponentB");
    EXPECT_EQ(Solver().GetDominantComponent(), Component("O2"));
    EXPECT_EQ(Rows().first(), "O2=Inert");
    SelectRows({0, 1, 2, 3});
    Click("m_pRemoveComponentB");
    // Read with the default 0, so the -1 must really be stored; a missing entry would come back as
    // 0, a valid component number.
    EXPECT_EQ(Solver().GetInt(QStringLiteral("Vrek.DominantComponent"), 0), -1);
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_TRUE(Child<QLineEdit>("m_pDominantComponentE")->text().isEmpty());
    // With nothing active the whole component list is offered, and row 1 is O2. The first species
    // added to an empty set becomes the inert one.
    m_Prompts.Answer(QVariantMap{{"rows", QVariantList{1}}});
    Click("m_pAddComponentB");
    EXPECT_EQ(Rows(), (QStringList{"O2=Inert"}));
}

class CSolverDataDockReactionFileTest : public CSolverDataDockGasTest
{
protected:
    QString Reactions() const
    {
        // The first two lines yield O2, NO and N: leading counts such as 2 and 12 are dropped, and
        // M is no species. N2 occurs only in the third line, which has no part after a bar, so a
        // total of 3 also shows that this line is passed over. The last two name only species
        // already found.
        return WriteReactions("air.rea", {"2N NO = O2 | 1.0e18 -1.5 113200", "12O2 + M = NO + M | 2.0 0 5",
                                          "N2 + O2 = 2NO", "NO | 1 | 2", "2N NO = O2 | 3 4"});
    }
};

TEST_F(CSolverDataDockReactionFileTest, TheQuestionCountsTheSpeciesOfTheReactionLines)
{
    UseCustomSet({"N2", "O2", "NO"});
    EXPECT_EQ(Import(Reactions(), 2), "The selected reaction file contains 3 species. What would you like to do?");
    // The path is stored even though choice 2 leaves the components as they were.
    EXPECT_EQ(Solver().GetString(QStringLiteral("Vrek.ReactionFile"), QString()), Path("air.rea"));
}

TEST_F(CSolverDataDockReactionFileTest, TheChoiceDecidesTheComponentSet)
{
    // Starting from N2, O2 and NO, choice 0 adds the missing N, choice 1 replaces the set with the
    // species of the file, and choice 2 changes nothing. Choice 1 drops the inert N2, so the role
    // passes to O2.
    const struct {
        int choice;
        QStringList active;
        const char *inert;
    } cases[] = {
        {0, {"N2", "O2", "NO", "N"}, "N2"},
        {1, {"O2", "NO", "N"}, "O2"},
        {2, {"N2", "O2", "NO"}, "N2"},
    };
    for (const auto &c : cases) {
        UseCustomSet({"N2", "O2", "NO"});
        // The same file is imported in each round, and a path already in the field would not be
        // asked about again.
        Child<QLineEdit>("m_pReactionsFileE")->clear();
        Import(Reactions(), c.choice);
        EXPECT_EQ(Active(), c.active) << c.choice;
        EXPECT_EQ(Solver().GetDominantComponent(), Component(c.inert)) << c.choice;
        EXPECT_EQ(Table()->rowCount(), c.active.size()) << c.choice;
    }
}

TEST_F(CSolverDataDockReactionFileTest, ChoosingTheSameFileAgainAsksNothing)
{
    UseCustomSet({"N2", "O2", "NO"});
    Import(Reactions(), 0);
    const QStringList active = Active();
    Import(Path("air.rea"), -1);
    EXPECT_EQ(Active(), active);
}

// The settings keep paths below 250 characters: a longer one stays in the
// field, marked, and imports nothing, so the species imported belong to the
// file the solver is given.
TEST_F(CSolverDataDockReactionFileTest, ALongPathIsRefusedAndImportsNothing)
{
    UseCustomSet({"N2", "O2", "NO"});
    // The folder name of 240 characters and "/air.rea" make 248, and the path of the test folder
    // in front takes it to the limit. One name of 240 still fits the usual limit of 255 for a
    // single path component.
    QDir().mkpath(Path(QString(240, 'd')));
    const QString path = Reactions();
    const QString longPath = Path(QString(240, 'd') + "/air.rea");
    // The long path names a real, readable file, so the refusal can only come from its length.
    ASSERT_TRUE(QFile::copy(path, longPath));
    ASSERT_GE(longPath.size(), 250);
    Import(longPath, -1);
    EXPECT_EQ(m_Prompts.Kinds(), (QStringList{"open", "critical"}));
    EXPECT_EQ(m_Prompts.Prompts().last().text, "The path of the reactions file must be shorter than 250 characters.");
    EXPECT_EQ(Child<QLineEdit>("m_pReactionsFileE")->text(), longPath);
    EXPECT_TRUE(Solver().GetString(QStringLiteral("Vrek.ReactionFile"), QString()).isEmpty());
    EXPECT_EQ(Active(), (QStringList{"N2", "O2", "NO"}));
}

TEST_F(CSolverDataDockReactionFileTest, ATypedPathIsStoredOnceTheEditIsFinished)
{
    UseCustomSet({"N2"});
    // Counted after the custom set is in place, so the one step expected below belongs to the
    // typed path alone.
    const int undo = m_pSimulation->GetUndoCount();
    auto *field = Child<QLineEdit>("m_pReactionsFileE");
    QTest::keyClicks(field, "a.r");
    // Key presses alone store nothing. Return finishes the edit, which makes the whole path one
    // undo step instead of one for each character.
    EXPECT_TRUE(Solver().GetString(QStringLiteral("Vrek.ReactionFile"), QString()).isEmpty());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Solver().GetString(QStringLiteral("Vrek.ReactionFile"), QString()), "a.r");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1);
}
} // namespace
