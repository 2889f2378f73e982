// The solver dock's refresh: stored settings shown with the widget states
// their rules give, without a write, and the frame around the pages.
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/modules/frisa/CSolverDockFixture.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBox>

#include <functional>

namespace
{
// Checks the way from stored settings to the widgets. The tests change the solver or the
// simulation directly, or step through its undo history, then let the dock show the result and
// read texts, chosen entries and widget states. Since such changes do not pass through the dock,
// the widgets stay stale until Refresh or ShowForSimulation runs. Showing must never count as
// editing, so two tests also compare the saved bytes before and after.
class CSolverDataDockRefreshTest : public CSolverDockFixture
{
protected:
    QString Text(const char *field) const { return Child<QLineEdit>(QLatin1String(field))->text(); }
};

TEST_F(CSolverDataDockRefreshTest, WithoutASimulationTheToolBoxIsDisabledAndTheTablesEmpty)
{
    const char *const tables[] = {"m_pComponentsTable",  "m_pMFCFLTable",       "m_pTurbCFLTable",
                                  "m_pNEQCFLTable",      "m_pLogFileTable",     "m_pLogParameterTable",
                                  "m_pOutputFilesTable", "m_pOutputScopeTable", "m_pOutputParametersTable"};
    // Rows are put in by hand so that a count of 0 below proves that the refresh emptied the
    // table, and not that it had been empty from the start.
    for (const char *name : tables)
        Child<QTableWidget>(QLatin1String(name))->setRowCount(3);
    Child<QLineEdit>("m_pReactionsFileE")->setText("reactions.txt");
    const QByteArray before = Solver().Save();
    // Closing takes the simulation away from the dock but not from the test, so the solver can
    // still be saved and compared at the end. The dock must be shown again before it is refreshed.
    Click("m_pCloseB");
    Dock().show();
    Refresh();
    EXPECT_FALSE(IsEnabled("m_pToolBox"));
    for (const char *name : tables)
        EXPECT_EQ(Child<QTableWidget>(QLatin1String(name))->rowCount(), 0) << name;
    EXPECT_TRUE(Text("m_pReactionsFileE").isEmpty());
    EXPECT_TRUE(Text("m_pDominantComponentE").isEmpty());
    EXPECT_EQ(Solver().Save(), before);
}

TEST_F(CSolverDataDockRefreshTest, AnAnalysisSimulationShowsEveryPageDisabled)
{
    auto &toolBox = *Child<QToolBox>("m_pToolBox");
    // The disabled mode comes first, so the second round also shows that the pages open again and
    // do not stay closed.
    for (const auto &[mode, enabled] : {std::pair{2, false}, std::pair{0, true}}) {
        m_pSimulation->SetMode(mode);
        Refresh();
        // The tool box itself stays enabled and its pages are closed one by one; in Qt a disabled
        // tool box would close its page headers too, and the user could not look through the
        // settings.
        EXPECT_TRUE(toolBox.isEnabled());
        ASSERT_EQ(toolBox.count(), 13);
        for (int page = 0; page < toolBox.count(); ++page)
            EXPECT_EQ(toolBox.widget(page)->isEnabled(), enabled) << mode << " " << page;
    }
}

TEST_F(CSolverDataDockRefreshTest, UndoAndRedoShowTheTimeMarchingWithItsStates)
{
    // Two choices give two undo steps, so one undo lands on "Dual Time" and not on the initial
    // setting.
    ASSERT_TRUE(Choose("m_pTimeMarchingCB", "Dual Time"));
    ASSERT_TRUE(Choose("m_pTimeMarchingCB", "Unsteady"));
    // The order matters, as the redo needs the undo before it. Both modes keep the step fields
    // open, while iterations, temporal order and CFL are open in "Dual Time" alone.
    const struct {
        std::function<bool()> step;
        const char *shown;
        bool iterations, temporalOrder, cfl;
    } cases[] = {
        {[&] { return m_pSimulation->Undo(); }, "Dual Time", true, true, true},
        {[&] { return m_pSimulation->Redo(); }, "Unsteady", false, false, false},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(c.step());
        // Undo and redo change the simulation, not the widgets, so the dock has to be told to read
        // it again.
        Refresh();
        EXPECT_EQ(Chosen("m_pTimeMarchingCB"), c.shown);
        EXPECT_TRUE(IsEnabled("m_pStepsE")) << c.shown;
        EXPECT_TRUE(IsEnabled("m_pTimeStepE")) << c.shown;
        EXPECT_EQ(IsEnabled("m_pIterationsE"), c.iterations) << c.shown;
        EXPECT_EQ(IsEnabled("m_pTemporalOrderCB"), c.temporalOrder) << c.shown;
        EXPECT_EQ(IsEnabled("m_pCFL"), c.cfl) << c.shown;
    }
}

TEST_F(CSolverDataDockRefreshTest, StoredSettingsShowWithTheirRules)
{
    const struct {
        const char *label;
        std::function<void(CSolver &)> store;
        std::function<void()> expect;
    } cases[] = {
        {"numbers with 10 and 6 digits",
         [](CSolver &s) {
             s.SetDouble("Numerical.HybridSigma0", 0.1234567, 999999);
             s.SetDouble("Numerical.SpatialOrderEpsilon", 0.1234567, 999999);
             s.SetDouble("Numerical.MFSOR", 1.5, 999999);
         },
         [&] {
             // The same seven digits are stored for both fields: with 10 significant digits they
             // show in full, with 6 they round to 0.123457.
             EXPECT_EQ(Text("m_pHybridSigma0E"), "0.1234567");
             EXPECT_EQ(Text("m_pSpatialOrderEpsilonE"), "0.123457");
             EXPECT_EQ(Text("m_pSORMFE"), "1.5");
             // This case writes neither of the next two settings: one field stays empty while the
             // other shows 1.
             EXPECT_EQ(Text("m_pSORTurbE"), "");
             EXPECT_EQ(Text("m_pDeltaQMassE"), "1");
         }},
        {"explicit method",
         [](CSolver &s) {
             s.SetInt("Numerical.Method", 0, 1);
             s.SetInt("Numerical.ExplicitNumericalScheme", 2, 0);
         },
         [&] {
             // The method decides which scheme list is offered and which key is read, so 2 in the
             // explicit key reads "RK4".
             EXPECT_EQ(Chosen("m_pMethodCB"), "Explicit");
             EXPECT_EQ(Chosen("m_pNumericalSchemeCB"), "RK4");
             EXPECT_FALSE(IsEnabled("m_pSORMFE"));
         }},
        {"implicit DDADII", [](CSolver &s) { s.SetInt("Numerical.ImplicitNumericalScheme", 4, 1); },
         [&] {
             // The method is left alone here, so the case relies on a new simulation being
             // implicit.
             EXPECT_EQ(Chosen("m_pNumericalSchemeCB"), "DDADII");
             EXPECT_TRUE(IsEnabled("m_pSubIterE"));
         }},
        {"laminar", [](CSolver &s) { s.SetInt("Numerical.EquationSet", 1, 2); },
         [&] {
             EXPECT_EQ(Chosen("m_pEquationSetCB"), "Laminar");
             EXPECT_FALSE(IsEnabled("m_pTurbModelCB"));
             EXPECT_FALSE(IsEnabled("m_pExactWallDistance"));
         }},
        {"SST with PANS and a constant fK",
         [](CSolver &s) {
             s.SetInt("Turb.TurbModel", 2, 0);
             s.SetInt("Turb.HybridModel", 4, 0);
             s.SetInt("Turb.FkMethod", 0, 1);
             s.SetDouble("Turb.FkValue", 0.25, 999999);
         },
         [&] {
             // The hybrid list depends on the turbulence model, so both are stored; the constant
             // method, 0, is what opens the value field.
             EXPECT_EQ(Chosen("m_pHybridModelCB"), "PANS");
             EXPECT_TRUE(IsEnabled("m_pFkValueE"));
             EXPECT_EQ(Text("m_pFkValueE"), "0.25");
         }},
        {"turbulence intensity absent", [](CSolver &) {},
         [&] {
             const auto *box = Child<QDoubleSpinBox>("m_pTurbIntensityE");
             // A spin box always holds a number, so an absent value is shown as the lowest one it
             // allows.
             EXPECT_EQ(box->value(), box->minimum());
         }},
        {"chimera with the custom priority",
         [](CSolver &s) {
             s.SetBool("Chimera.AutoOverlap", true, false);
             s.SetInt("Chimera.MinimizationPriority", 5, 2);
             s.SetDouble("Chimera.SuitabilityValue4", 0.75, 0);
             s.SetInt("Chimera.Layers", 1, 0);
         },
         [&] {
             EXPECT_TRUE(IsShown("m_pSuitabilityFunctionTable"));
             EXPECT_TRUE(IsShown("m_pAutoEnclaveCB"));
             EXPECT_FALSE(IsShown("m_pLeafSizeE"));
             auto *table = Child<QTableWidget>("m_pSuitabilityFunctionTable");
             // The number at the end of the key is the table row: SuitabilityValue4 fills row 4,
             // and row 2, for which nothing is stored here, shows 1.
             EXPECT_EQ(table->item(4, 1)->text(), "0.75");
             EXPECT_EQ(table->item(2, 1)->text(), "1");
             EXPECT_FALSE(IsEnabled("m_pAllowSingleLayerCB"));
         }},
        {"overlap with the normal priority", [](CSolver &s) { s.SetBool("Chimera.AutoOverlap", true, false); },
         [&] { EXPECT_FALSE(IsShown("m_pSuitabilityFunctionTable")); }},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh simulation so that no setting of an earlier case leaks into it.
        // It must be replaced before store runs and then handed to the dock by its id.
        m_pSimulation = NewSimulation();
        c.store(Solver());
        Dock().ShowForSimulation(m_pSimulation->GetSimulationId());
        SCOPED_TRACE(c.label);
        c.expect();
    }
}

TEST_F(CSolverDataDockRefreshTest, ShowingValuesTheListsLeaveOutWritesNothing)
{
    // "Default" entries the lists leave out, a hybrid model the turbulence
    // model does not allow and an index beyond the scheme list.
    CSolver &solver = Solver();
    solver.SetInt("Turb.SGSLength", 5, 1);
    solver.SetInt("Turb.FkMethod", 3, 1);
    solver.SetInt("Turb.GISShield", 4, 0);
    solver.SetInt("Numerical.SpatialOrderSubType", 3, 2);
    solver.SetInt("Numerical.HybridBlendFunction", 6, 0);
    solver.SetInt("Numerical.SpatialOrder", 3, 2);
    solver.SetInt("Turb.HybridModel", 3, 0);
    solver.SetInt("Numerical.ImplicitNumericalScheme", 9, 1);
    solver.SetInt("Chimera.MinimizationPriority", 6, 2);
    // Saved after the direct writes and before the dock reads them, so any difference later comes
    // from showing. Filling a combo box changes its current index and sends Qt's change signal,
    // which must not be taken for a choice by the user.
    const QByteArray before = m_pSimulation->Save();
    const int undo = m_pSimulation->GetUndoCount();
    Refresh();
    // Both ways of showing a simulation are tried, since either could write.
    Dock().ShowForSimulation(m_pSimulation->GetSimulationId());
    EXPECT_EQ(m_pSimulation->Save(), before);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo);
    // A stored value without an entry leaves the box without a selection, instead of showing
    // another value as if it were stored.
    EXPECT_EQ(Child<QComboBox>("m_pSGSLengthCB")->currentIndex(), -1);
    EXPECT_EQ(Child<QComboBox>("m_pSpatialOrderCB")->currentIndex(), -1);
    // These two boxes show an entry although the stored 3 and 9 have none that fits; the byte
    // comparison above shows that the stored numbers stay as they are.
    EXPECT_EQ(Chosen("m_pHybridModelCB"), "None");
    EXPECT_EQ(Chosen("m_pNumericalSchemeCB"), "LGS");
}
} // namespace
