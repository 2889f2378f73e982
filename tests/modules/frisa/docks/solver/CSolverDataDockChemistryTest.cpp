// The chemistry options of the "Multiple Component Gas" page: what the
// kinetics, the Tovan switch, the transport and diffusion models show or
// enable, and the number and path fields.
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/modules/frisa/CSolverDockFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace
{
// Whether the pack holds an entry for the key, of either number type.
bool Stored(const CSolver &solver, const QString &key)
{
    // The fallbacks are odd values that no test stores, so a read that returns its own fallback is
    // taken as no entry. A stored 0 therefore counts as present: the double read gives 0.0, which
    // is not -123456.5. That tells a field set to 0 from a field whose entry was removed.
    constexpr double kAbsent = -123456.5;
    return solver.GetDouble(key, kAbsent) != kAbsent || solver.GetInt(key, -123456) != -123456 ||
           solver.GetString(key, QStringLiteral("<absent>")) != QLatin1String("<absent>");
}

// These widgets need two things at once: the Tovan group shown by the kinetics and its create box,
// m_pTabulateCB, checked.
const char *const kTabulation[] = {"m_pTabulatePMaxE",         "m_pTabulatePMinE",         "m_pTabulateTMaxE",
                                   "m_pTabulateTMinE",         "m_pTabulatePMinT",         "m_pTabulatePMaxT",
                                   "m_pTabulationResolutionE", "m_pTabulationResolutionT", "m_pTabulatePressureT",
                                   "m_pTabulateTemperatureT"};
// The group expected with the "Non-Equillibrium" kinetics and hidden with the other two.
const char *const kNonEquilibrium[] = {"m_pReactionsFileT",
                                       "m_pReactionsFileE",
                                       "m_pReactionsFileB",
                                       "m_pNeqModelLimiterCB",
                                       "m_pNeqModelLimiterT",
                                       "m_pDisableChemicalKineticsCB",
                                       "m_pChemicalEquillibriumCB",
                                       "m_pChemicalEquillibriumT",
                                       "m_pMCGPresetCB",
                                       "m_pMCGPresetT"};
// The group expected with the "Equillibrium" kinetics. It includes the box that opens the
// kTabulation widgets, so hiding this group takes away the way to them as well.
const char *const kTovan[] = {"m_pTovanDBPathT", "m_pTovanDBPathE", "m_pTovanDBPathB", "m_pTabulateCB"};

class CSolverDataDockChemistryTest : public CSolverDockFixture
{
protected:
    // The base fixture goes first, as the choice below needs the dock it sets up. A failed choice
    // is fatal here, and GoogleTest then skips the test body, so no test runs against another
    // physical model.
    void SetUp() override
    {
        CSolverDockFixture::SetUp();
        ASSERT_TRUE(Choose("m_pPhysicalModelCB", "MCG"));
    }

    // Taking the array by reference lets N be deduced and the range loop work; a plain pointer
    // would lose the size. The check inside is not fatal, so one run names each widget that is in
    // the wrong state, with the reason passed in.
    template <size_t N> void ExpectShown(const char *const (&names)[N], bool shown, const char *why) const
    {
        for (const char *name : names)
            EXPECT_EQ(IsShown(QLatin1String(name)), shown) << name << " " << why;
    }
};

TEST_F(CSolverDataDockChemistryTest, KineticsShowsTheReactionOrTheTovanGroup)
{
    // The captions are matched against the list's own text, so their spelling has to stay that of
    // the widget.
    const struct {
        const char *kinetics;
        bool nonEquilibrium;
        bool tovan;
    } cases[] = {{"Non-Equillibrium", true, false}, {"Frozen", false, false}, {"Equillibrium", false, true}};
    // The three choices are made in turn on one dock, so each row also checks that the group of
    // the row before is hidden again.
    for (const auto &c : cases) {
        ASSERT_TRUE(Choose("m_pChemicalKineticsCB", c.kinetics));
        ExpectShown(kNonEquilibrium, c.nonEquilibrium, c.kinetics);
        ExpectShown(kTovan, c.tovan, c.kinetics);
        // Hidden for "Equillibrium" too: the Tovan group is open then, but its create box is still
        // unchecked.
        ExpectShown(kTabulation, false, c.kinetics);
    }
    // "Equillibrium" was chosen last, so 0 is its stored number, whatever its place in the table
    // above.
    EXPECT_EQ(Solver().GetChemicalKinetics(), 0);
}

// No kinetics is chosen here. The test relies on the kinetics of the new simulation being one that
// lets the create box open the tabulation widgets.
TEST_F(CSolverDataDockChemistryTest, TheCreateBoxShowsTheTabulationWidgetsOneStepPerClick)
{
    // Counted after SetUp, so that a step made by choosing the model is not taken for one of the
    // clicks.
    const int undo = m_pSimulation->GetUndoCount();
    Click("m_pTabulateCB");
    ExpectShown(kTabulation, true, "checked");
    EXPECT_TRUE(Solver().GetBool(QStringLiteral("Vrek.CreateTovan"), false));
    Click("m_pTabulateCB");
    ExpectShown(kTabulation, false, "unchecked");
    // Two clicks give exactly two steps: showing or hiding ten widgets must add none of its own.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 2);
    // Refreshed with the box stored as set, the widgets show again.
    Solver().SetBool(QStringLiteral("Vrek.CreateTovan"), true, false);
    // The setter writes to the solver behind the dock's back, so only the refresh can bring the
    // box and its widgets in line.
    Refresh();
    ExpectShown(kTabulation, true, "refreshed");
}

TEST_F(CSolverDataDockChemistryTest, ModelsEnableTheirDependentWidgets)
{
    // Each row picks a caption in a list and names one widget that depends on it. The rows of one
    // list alternate between off and on, as Sutherland off, Wilke on, Gupta off, so a widget that
    // never changes state fails.
    const struct {
        const char *list;
        const char *caption;
        const char *dependent;
        bool enabled;
    } cases[] = {
        {"m_pTransportModelCB", "Sutherland", "m_pViscousModelCB", false},
        {"m_pTransportModelCB", "Wilke", "m_pViscousModelCB", true},
        {"m_pTransportModelCB", "Gupta", "m_pViscousModelT", false},
        {"m_pMassDiffusionCB", "Lewis Number", "m_pMassDiffusionValueE", true},
        {"m_pMassDiffusionCB", "Default", "m_pMassDiffusionValueE", false},
        {"m_pMassDiffusionCB", "Schmidt Number", "m_pMassDiffusionValueT", true},
        {"m_pMassDiffusionCB", "Cantera", "m_pMassDiffusionValueE", false},
        {"m_pNeqModelSchemeCB", "DDADII", "m_pNeqSubIterE", true},
        {"m_pNeqModelSchemeCB", "LGS", "m_pNeqSubIterE", false},
    };
    for (const auto &c : cases) {
        // Fatal, because after a failed choice the widget would be judged by the model of an
        // earlier row.
        ASSERT_TRUE(Choose(QLatin1String(c.list), QLatin1String(c.caption))) << c.caption;
        EXPECT_EQ(IsEnabled(QLatin1String(c.dependent)), c.enabled) << c.caption;
    }
    // Gupta was the last transport model chosen, and the diffusion and scheme choices after it
    // must leave its number, 3, alone.
    EXPECT_EQ(Solver().GetTransportModel(), 3);
}

TEST_F(CSolverDataDockChemistryTest, NumberFieldsStoreTheirOwnKey)
{
    // The rows run in order on the same settings, so a row can rest on the one before it. "250"
    // stores 250, "2.5" then still reads 250, and the empty text removes the entry, so the read
    // falls back to 500. For the pressure maximum, "-1" and "abc" leave a 0 in the entry, while
    // the empty text leaves no entry.
    const struct {
        const char *field;
        const char *text;
        const char *key;
        bool present;
        double value;
    } cases[] = {
        {"m_pTabulatePMaxE", "0", "Vrek.TabulationPressureMax", true, 0.0},
        {"m_pTabulatePMaxE", "-1", "Vrek.TabulationPressureMax", true, 0.0},
        {"m_pTabulatePMaxE", "abc", "Vrek.TabulationPressureMax", true, 0.0},
        {"m_pTabulatePMaxE", "", "Vrek.TabulationPressureMax", false, 5000000.0},
        {"m_pTabulateTMaxE", "9000", "Vrek.TabulationTemperatureMax", true, 9000.0},
        {"m_pTabulatePMinE", "1e3", "Vrek.TabulationPressureMin", true, 1000.0},
        {"m_pTabulateTMinE", "60", "Vrek.TabulationTemperatureMin", true, 60.0},
        {"m_pTurbSchmidtE", "0.9", "Vrek.TurbSchmidtValue", true, 0.9},
        {"m_pTurbSchmidtE", "", "Vrek.TurbSchmidtValue", false, 999999.0},
        {"m_pTabulationResolutionE", "250", "Vrek.TabulationResolution", true, 250.0},
        {"m_pTabulationResolutionE", "2.5", "Vrek.TabulationResolution", true, 250.0},
        {"m_pTabulationResolutionE", "", "Vrek.TabulationResolution", false, 500.0},
    };
    // Opens the tabulation widgets, which are hidden until the box is checked, before text is
    // typed into them.
    Click("m_pTabulateCB");
    for (const auto &c : cases) {
        Type(QLatin1String(c.field), QLatin1String(c.text));
        const QString key = QLatin1String(c.key);
        // Presence is checked apart from the value: a double is read below with the expected value
        // as its fallback, so an absent entry would pass there and only this line tells the two
        // apart.
        EXPECT_EQ(Stored(Solver(), key), c.present) << c.field << " " << c.text;
        // The resolution is held as a whole number and read as one, with 500 as its fallback; the
        // other keys are read as doubles.
        const double stored = key == QLatin1String("Vrek.TabulationResolution") ? double(Solver().GetInt(key, 500))
                                                                                : Solver().GetDouble(key, c.value);
        EXPECT_DOUBLE_EQ(stored, c.value) << c.field << " " << c.text;
    }
}

TEST_F(CSolverDataDockChemistryTest, DatabaseChoosersStoreThePathChosen)
{
    // A name of 300 characters shows that a long path is stored whole.
    const QString file = Path(QString(300, 'c'));
    // The answer has to be queued before the click, because the chooser opens and takes it while
    // the click is handled.
    m_Prompts.Answer(QStringList{file});
    Click("m_pCanteraDBFileB");
    EXPECT_EQ(Solver().GetString(QStringLiteral("Vrek.CanteraDBFile"), QString()), file);
    m_Prompts.Answer(QStringList{Path("tovan")});
    Click("m_pTovanDBPathB");
    EXPECT_EQ(Solver().GetString(QStringLiteral("Vrek.TovanDBPath"), QString()), Path("tovan"));
    // Fatal, since the at() calls below need both prompts to be there.
    ASSERT_EQ(m_Prompts.Prompts().size(), 2);
    EXPECT_EQ(m_Prompts.Prompts().at(0).text, "Select cantera db file");
    EXPECT_EQ(m_Prompts.Prompts().at(1).text, "Select Tovan Path");
    EXPECT_EQ(m_Prompts.Kinds(), (QStringList{"open", "directory"}));
    // Cancelled choosers change nothing.
    Click("m_pCanteraDBFileB");
    // Both queued answers are used up by now, so these choosers end as cancelled and the path
    // stored earlier must survive.
    Click("m_pTovanDBPathB");
    EXPECT_EQ(Solver().GetString(QStringLiteral("Vrek.TovanDBPath"), QString()), Path("tovan"));
}

// The paths reach the solver input file as one line each.
TEST_F(CSolverDataDockChemistryTest, APathWithAControlCharacterIsRefused)
{
    // The tab inside the name is the control character; the rest of the text is plain.
    m_Prompts.Answer(QStringList{QStringLiteral("db\tfile")});
    Click("m_pCanteraDBFileB");
    EXPECT_FALSE(Stored(Solver(), QStringLiteral("Vrek.CanteraDBFile")));
    // The refusal comes after the chooser has closed: first the open dialog, then one critical
    // message, and no entry is written.
    EXPECT_EQ(m_Prompts.Kinds(), (QStringList{"open", "critical"}));
}
} // namespace

// A tabulation limit of seven digits, which the dock shows at six: Return in
// the field as it shows it stores nothing, the limit stays whole.
TEST_F(CSolverDataDockChemistryTest, ReturnOnAShownLimitStoresNothing)
{
    const struct {
        const char *field;
        const char *key;
    } cases[] = {
        {"m_pTabulatePMaxE", "Vrek.TabulationPressureMax"},
        {"m_pTabulatePMinE", "Vrek.TabulationPressureMin"},
        {"m_pTabulateTMaxE", "Vrek.TabulationTemperatureMax"},
        {"m_pTabulateTMinE", "Vrek.TabulationTemperatureMin"},
    };
    Click("m_pTabulateCB");
    for (const auto &c : cases) {
        const QString key = QLatin1String(c.key);
        // Typing stores the number in full. The loss of digits comes only with the refresh below,
        // which writes the field anew at six digits, as 1234.57.
        Type(QLatin1String(c.field), "1234.567");
        ASSERT_DOUBLE_EQ(Solver().GetDouble(key, 0.0), 1234.567) << c.field;
        Refresh();
        EXPECT_DOUBLE_EQ(Solver().GetDouble(key, 0.0), 1234.567) << c.field;
        auto *field = Child<QLineEdit>(QLatin1String(c.field));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "1234.57") << c.field;
        // Counted after the typing and the refresh, so only a step made by the Return key can
        // change it.
        const int steps = m_pSimulation->GetUndoCount();
        // The key goes straight to the field without a change to its text. A dock that read the
        // text back on Return would store 1234.57 over 1234.567 and add an undo step.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(Solver().GetDouble(key, 0.0), 1234.567) << c.field;
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps) << c.field;
    }
}
