// The "CFL" page of the solver dock: segments added and edited through the
// CFL growth dialog, the 25-segment limit, the initial CFLs and the CFL
// used by the turbulence and non-equilibrium equations.
#include "modules/frisa/dialogs/CCFLDialog.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/modules/frisa/CSolverDockFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace
{
// Runs the solver's three CFL schedules through the same steps by number: 0, 1 and 2 pick the
// table, the add button, the initial field and the settings key from these lists, and the schedule
// in the solver, so the lists must keep the same order. Segments are added and edited through the
// modal CFL dialog, which a driver fills while the click or activation is still running. The
// results are then read from the solver and from the table rows. Refresh() makes the form read
// settings that were written to the solver directly.
const char *const kTables[] = {"m_pMFCFLTable", "m_pTurbCFLTable", "m_pNEQCFLTable"};
const char *const kAddButtons[] = {"m_pAddMFCFLB", "m_pAddTurbCFLB", "m_pAddNEQCFLB"};
const char *const kInitialFields[] = {"m_pInitialMFCFLE", "m_pInitialTurbCFLE", "m_pInitialNEQCFLE"};
const char *const kInitialKeys[] = {"CFL.InitialMFCFL", "CFL.InitialTurbCFL", "CFL.InitialNeqCFL"};

class CSolverDataDockCflTest : public CSolverDockFixture
{
protected:
    // The add button with the dialog filled and accepted; the CFL the
    // dialog started with, or "<no dialog>".
    QString Add(int schedule, int growth, int iterations, const QString &cfl)
    {
        // Stays as it is if no dialog opens, which is how a refused add is recognised.
        QString started = QStringLiteral("<no dialog>");
        // The driver has to stand ready before the click, which does not return until the modal
        // dialog is closed.
        TModalDialogDriver<CCFLDialog> driver([&](CCFLDialog *dialog) {
            started = dialog->findChild<QLineEdit *>("m_pCFLE")->text();
            Fill(dialog, growth, iterations, cfl);
        });
        // A block can be closed by its settings, and a disabled button ignores clicks, so the
        // button is enabled first.
        Child<QWidget>(QLatin1String(kAddButtons[schedule]))->setEnabled(true);
        Click(QLatin1String(kAddButtons[schedule]));
        return started;
    }

    static void Fill(CCFLDialog *dialog, int growth, int iterations, const QString &cfl)
    {
        dialog->findChild<QComboBox *>("m_pGrowthCB")->setCurrentIndex(growth);
        dialog->findChild<QSpinBox *>("m_pIterationsE")->setValue(iterations);
        dialog->findChild<QLineEdit *>("m_pCFLE")->setText(cfl);
        dialog->findChild<QPushButton *>("m_pOKB")->click();
    }

    // item() is null for a cell that was never filled, and such a cell reads as an empty string.
    QStringList Row(int schedule, int row) const
    {
        const auto *table = Child<QTableWidget>(QLatin1String(kTables[schedule]));
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells.append(table->item(row, column) ? table->item(row, column)->text() : QString());
        return cells;
    }

    int Rows(int schedule) const { return Child<QTableWidget>(QLatin1String(kTables[schedule]))->rowCount(); }
};

// An empty schedule makes the dialog start at the initial CFL, 2.5. Once there are segments it
// starts at the CFL of the first one, so the third add shows 10 again and not the 20 of the
// segment before it. Growth index 0 reads Linear in the table and 1 reads Exponential.
TEST_F(CSolverDataDockCflTest, AddedSegmentsStartAtTheInitialThenTheFirstCFL)
{
    for (int schedule = 0; schedule < 3; ++schedule) {
        Solver().SetDouble(QLatin1String(kInitialKeys[schedule]), 2.5, 1.0);
        const int undo = m_pSimulation->GetUndoCount();
        EXPECT_EQ(Add(schedule, 1, 200, "10"), "2.5") << schedule;
        EXPECT_EQ(Add(schedule, 2, 300, "20"), "10") << schedule;
        EXPECT_EQ(Add(schedule, 0, 400, "30"), "10") << schedule;
        EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 3);
        const QVector<CFLSegment> segments = Solver().GetCFLSchedule(schedule);
        ASSERT_EQ(segments.size(), 3);
        EXPECT_EQ(segments.at(1).Growth, 2);
        EXPECT_EQ(segments.at(1).Iteration, 300);
        EXPECT_DOUBLE_EQ(segments.at(2).CFL, 30.0);
        EXPECT_EQ(Row(schedule, 0), (QStringList{"Exponential", "200", "10"}));
        EXPECT_EQ(Row(schedule, 2), (QStringList{"Linear", "400", "30"}));
    }
}

TEST_F(CSolverDataDockCflTest, ATwentySixthSegmentIsRefused)
{
    // With 24 segments there is room for one more: the first add brings 25, and the second must
    // stop with a message before its dialog opens.
    QVector<CFLSegment> segments(24);
    Solver().SetCFLSchedule(0, segments);
    Refresh();
    EXPECT_EQ(Add(0, 0, 100, "5"), "1");
    EXPECT_EQ(Solver().GetCFLSchedule(0).size(), 25);
    EXPECT_EQ(Add(0, 0, 100, "5"), "<no dialog>");
    EXPECT_EQ(m_Prompts.Titles(), (QStringList{"Maximum CFL"}));
    EXPECT_EQ(m_Prompts.Prompts().first().text, "You have reached the maximum CFL segments' limit");
    EXPECT_EQ(Solver().GetCFLSchedule(0).size(), 25);
    EXPECT_EQ(Rows(0), 25);
}

TEST_F(CSolverDataDockCflTest, ActivatingARowEditsItsSegment)
{
    Solver().SetCFLSchedule(1, {{0, 100, 5.0}, {1, 99999, 0.25}});
    Refresh();
    QString started;
    int startedGrowth = -1;
    TModalDialogDriver<CCFLDialog> driver([&](CCFLDialog *dialog) {
        started = dialog->findChild<QLineEdit *>("m_pCFLE")->text();
        startedGrowth = dialog->findChild<QComboBox *>("m_pGrowthCB")->currentIndex();
        // A QSpinBox ends at 99 unless given another range, so 99999 shows that the dialog's range
        // is wide enough.
        EXPECT_EQ(dialog->findChild<QSpinBox *>("m_pIterationsE")->value(), 99999);
        Fill(dialog, 2, 50, "7");
    });
    auto *table = Child<QTableWidget>("m_pTurbCFLTable");
    emit table->activated(table->model()->index(1, 0));
    EXPECT_EQ(started, "0.25");
    EXPECT_EQ(startedGrowth, 1);
    // The edit replaces segment 1 where it stands: there are still two segments, and segment 0
    // keeps its 5.0.
    EXPECT_EQ(Row(1, 1), (QStringList{"TanH", "50", "7"}));
    const QVector<CFLSegment> segments = Solver().GetCFLSchedule(1);
    ASSERT_EQ(segments.size(), 2);
    EXPECT_DOUBLE_EQ(segments.at(0).CFL, 5.0);
    EXPECT_EQ(segments.at(1).Iteration, 50);
}

TEST_F(CSolverDataDockCflTest, TwelveSegmentsReadBackInOrder)
{
    // Twelve segments go past one digit: if they were read back sorted by their number as text, 10
    // and 11 would come before 2. Segment 10 has 100 + 10 iterations and the CFL 11.
    QVector<CFLSegment> segments;
    for (int n = 0; n < 12; ++n)
        segments.append({n % 3, 100 + n, double(n + 1)});
    Solver().SetCFLSchedule(2, segments);
    Refresh();
    ASSERT_EQ(Rows(2), 12);
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(Row(2, n).at(2), QString::number(n + 1)) << n;
    const QVector<CFLSegment> read = Solver().GetCFLSchedule(2);
    ASSERT_EQ(read.size(), 12);
    EXPECT_EQ(read.at(10).Iteration, 110);
}

TEST_F(CSolverDataDockCflTest, InitialCFLFieldsStoreNumbersAboveZero)
{
    // The cases run in order on the same key. 0, -1, an empty text and abc store nothing; 3 is
    // stored, and the 0 after it leaves it; 1e-9 is small but above zero; and 1, the value assumed
    // without a key, removes the key again.
    const struct {
        const char *text;
        bool present;
        double value;
    } cases[] = {{"0", false, 1.0},    {"-1", false, 1.0},        {"", false, 1.0}, {"abc", false, 1.0},
                 {"3", true, 3.0},     {"0", true, 3.0},          {"1e-9", true, 1e-9}, {"1", false, 1.0}};
    for (int schedule = 0; schedule < 3; ++schedule) {
        Child<QWidget>(QLatin1String(kInitialFields[schedule]))->setEnabled(true);
        for (const auto &c : cases) {
            Type(QLatin1String(kInitialFields[schedule]), QLatin1String(c.text));
            const QString key = QLatin1String(kInitialKeys[schedule]);
            // Two fallbacks tell a missing key from a stored 1: a missing one gives -5, which the
            // field refuses to store.
            EXPECT_EQ(Solver().GetDouble(key, -5.0) != -5.0, c.present) << schedule << " " << c.text;
            EXPECT_DOUBLE_EQ(Solver().GetDouble(key, 1.0), c.value) << schedule << " " << c.text;
        }
    }
}

TEST_F(CSolverDataDockCflTest, OnlyACustomCFLOfABlockTheFileWritesOpensIt)
{
    // The non-equilibrium block is written with the multi-component gas only.
    Solver().SetInt(QStringLiteral("Numerical.PhysicalModel"), 4, 0);
    Solver().SetCFLSchedule(1, {{0, 100, 5.0}});
    Solver().SetCFLSchedule(2, {{0, 100, 6.0}});
    Refresh();
    const struct {
        const char *list;
        const char *caption;
        const char *key;
        int schedule;
        bool open;
    } cases[] = {
        {"m_pTurbCFLCB", "Custom", "CFL.TurbCFL", 1, true},      {"m_pTurbCFLCB", "Infinite", "CFL.TurbCFL", 1, false},
        {"m_pTurbCFLCB", "Mean Flow", "CFL.TurbCFL", 1, false},  {"m_pUsedNEQCFLCB", "Custom", "CFL.NeqCFL", 2, true},
        {"m_pUsedNEQCFLCB", "Infinite", "CFL.NeqCFL", 2, false},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Choose(QLatin1String(c.list), QLatin1String(c.caption))) << c.caption;
        EXPECT_EQ(Solver().GetInt(QLatin1String(c.key), 1), Child<QComboBox>(QLatin1String(c.list))->currentIndex());
        for (const char *name : {kTables[c.schedule], kAddButtons[c.schedule], kInitialFields[c.schedule]})
            EXPECT_EQ(IsEnabled(QLatin1String(name)), c.open) << c.list << " " << c.caption << " " << name;
        // Closing a block keeps its segments in the solver.
        EXPECT_EQ(Solver().GetCFLSchedule(c.schedule).size(), 1);
    }
    // The refresh applies the rule to the stored choice.
    Solver().SetInt(QStringLiteral("CFL.TurbCFL"), 2, 1);
    Refresh();
    EXPECT_TRUE(IsEnabled("m_pTurbCFLTable"));
}

// A block the file leaves out (the turbulence CFL in laminar flow, the
// non-equilibrium CFL without the multi-component gas) is closed whatever
// its list says, so that what it shows is neither written nor checked.
TEST_F(CSolverDataDockCflTest, ABlockTheFileLeavesOutIsClosed)
{
    // Both lists are set to Custom, so a block closed below is closed by the gas model or the
    // equation set.
    Solver().SetInt(QStringLiteral("CFL.TurbCFL"), 2, 1);
    Solver().SetInt(QStringLiteral("CFL.NeqCFL"), 2, 1);
    const struct {
        const char *model;
        const char *equations;
        bool turbulence;
        bool neq;
    } cases[] = {{"Ideal Air", "Turbulent", true, false},
                 {"MCG", "Turbulent", true, true},
                 {"MCG", "Laminar", false, true},
                 {"Ideal Air", "Inviscid", false, false}};
    Refresh();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.model) + ", " + c.equations);
        ASSERT_TRUE(Choose(QStringLiteral("m_pPhysicalModelCB"), QLatin1String(c.model)));
        ASSERT_TRUE(Choose(QStringLiteral("m_pEquationSetCB"), QLatin1String(c.equations)));
        // The list itself is checked here too: in a block that is left out it closes along with
        // the table, the button and the field.
        for (const char *name : {"m_pTurbCFLCB", "m_pTurbCFLTable", "m_pAddTurbCFLB", "m_pInitialTurbCFLE"})
            EXPECT_EQ(IsEnabled(QLatin1String(name)), c.turbulence) << name;
        for (const char *name : {"m_pUsedNEQCFLCB", "m_pNEQCFLTable", "m_pAddNEQCFLB", "m_pInitialNEQCFLE"})
            EXPECT_EQ(IsEnabled(QLatin1String(name)), c.neq) << name;
        // The refresh of the stored settings shows the same.
        Refresh();
        EXPECT_EQ(IsEnabled("m_pInitialTurbCFLE"), c.turbulence);
        EXPECT_EQ(IsEnabled("m_pInitialNEQCFLE"), c.neq);
    }
}
} // namespace
