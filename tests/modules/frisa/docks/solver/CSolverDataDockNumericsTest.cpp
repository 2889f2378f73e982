// The "Numerical Scheme" page of the solver dock: what each choice stores
// and which widgets of this and other pages follow it.
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/modules/frisa/CSolverDockFixture.h"

#include <QLabel>
#include <QSpinBox>

namespace
{
// Default for reading entries. No case stores this value, so getting it back means that the key
// has no entry.
constexpr qint64 kAbsent = -12345;

class CSolverDataDockNumericsTest : public CSolverDockFixture
{
protected:
    // Reads the bare entry, where a choice equal to its default leaves nothing behind. Expecting
    // kAbsent therefore also checks that choosing a default removes the entry.
    qint64 Stored(const char *key) const { return Solver().GetInt(QLatin1String(key), kAbsent); }
};

TEST_F(CSolverDataDockNumericsTest, TheMethodRefillsTheSchemesWithoutWritingAScheme)
{
    ASSERT_EQ(Chosen("m_pMethodCB"), "Implicit");
    EXPECT_EQ(Entries("m_pNumericalSchemeCB"), (QStringList{"LGS", "PGS", "ADI", "DDADI", "DDADII"}));
    EXPECT_EQ(Chosen("m_pNumericalSchemeCB"), "LGS");
    const int undo = m_pSimulation->GetUndoCount();

    ASSERT_TRUE(Choose("m_pMethodCB", "Explicit"));
    EXPECT_EQ(Stored("Numerical.Method"), 0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1);
    EXPECT_EQ(Entries("m_pNumericalSchemeCB"), (QStringList{"EXP", "RK3", "RK3.TVD", "RK4"}));
    // Refilling the scheme list changes its current entry, but that must not be taken for a choice
    // of the user: both scheme keys stay without an entry.
    EXPECT_EQ(Stored("Numerical.ExplicitNumericalScheme"), kAbsent);
    EXPECT_EQ(Stored("Numerical.ImplicitNumericalScheme"), kAbsent);
    for (const char *name : {"m_pSubIterE", "m_pSubIterT", "m_pSORMFE", "m_pSORTurbE", "m_pSORNEQE", "m_pSORT"})
        EXPECT_FALSE(IsEnabled(name)) << name;

    ASSERT_TRUE(Choose("m_pNumericalSchemeCB", "RK3.TVD"));
    // The stored number is not the row in the list: RK3.TVD is in row 2 and stored as 3, and PGS
    // further below is in row 1 and stored as 0.
    EXPECT_EQ(Stored("Numerical.ExplicitNumericalScheme"), 3);
    EXPECT_FALSE(IsEnabled("m_pSubIterE"));

    ASSERT_TRUE(Choose("m_pMethodCB", "Implicit"));
    // Implicit is the default, so going back to it removes the entry instead of storing a value.
    EXPECT_EQ(Stored("Numerical.Method"), kAbsent);
    EXPECT_TRUE(IsEnabled("m_pSORMFE"));
    EXPECT_TRUE(IsEnabled("m_pSORTurbE"));
    // Only a multi-component gas relaxes its species.
    EXPECT_FALSE(IsEnabled("m_pSORNEQE"));
    EXPECT_FALSE(IsEnabled("m_pSubIterE"));
    ASSERT_TRUE(Choose("m_pNumericalSchemeCB", "DDADII"));
    EXPECT_EQ(Stored("Numerical.ImplicitNumericalScheme"), 4);
    // Of the schemes tried here only DDADII opens the sub-iterations; LGS before it and PGS after
    // it keep them closed.
    EXPECT_TRUE(IsEnabled("m_pSubIterE"));
    ASSERT_TRUE(Choose("m_pNumericalSchemeCB", "PGS"));
    EXPECT_EQ(Stored("Numerical.ImplicitNumericalScheme"), 0);
    EXPECT_FALSE(IsEnabled("m_pSubIterE"));
    // The explicit choice is kept for the next switch.
    ASSERT_TRUE(Choose("m_pMethodCB", "Explicit"));
    EXPECT_EQ(Chosen("m_pNumericalSchemeCB"), "RK3.TVD");
}

TEST_F(CSolverDataDockNumericsTest, TimeMarchingGatesStepsIterationsAndTheCFLPage)
{
    // Unsteady runs count steps, steady ones count iterations, and Dual Time uses both and alone
    // opens the temporal order. The captions follow the steps whenever there are any.
    const struct {
        const char *mode;
        bool steps, iterations, temporalOrder, cfl;
        const char *saveCaption, *countCaption;
    } cases[] = {
        {"Unsteady", true, false, false, false, "Save Every\n[step]", "# Steps"},
        {"Dual Time", true, true, true, true, "Save Every\n[step]", "# Steps"},
        {"Steady State", false, true, false, true, "Save Every\n[iteration]", "# Iterations"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Choose("m_pTimeMarchingCB", c.mode)) << c.mode;
        for (const char *name : {"m_pStepsE", "m_pStepsT", "m_pTimeStepE", "m_pTimeStepT"})
            EXPECT_EQ(IsEnabled(name), c.steps) << c.mode << " " << name;
        EXPECT_EQ(IsEnabled("m_pIterationsE"), c.iterations) << c.mode;
        EXPECT_EQ(IsEnabled("m_pTemporalOrderCB"), c.temporalOrder) << c.mode;
        EXPECT_EQ(IsEnabled("m_pCFL"), c.cfl) << c.mode;
        EXPECT_EQ(Child<QLabel>("m_pSaveEveryT")->text(), c.saveCaption) << c.mode;
        EXPECT_EQ(Child<QLabel>("m_pOutputWriteEveryAmountT")->text(), c.countCaption) << c.mode;
        // The same caption is also the third entry of the combo box on the output page and has to
        // change with the label.
        EXPECT_EQ(Child<QComboBox>("m_pOutputWriteEveryCB")->itemText(2), c.countCaption) << c.mode;
    }
    // The loop ends with Steady State, the default, so no entry may be left from the modes before
    // it.
    EXPECT_EQ(Stored("Numerical.TimeMarching"), kAbsent);
}

TEST_F(CSolverDataDockNumericsTest, TheMaximumLevelIsTheDeepestEveryZoneSupports)
{
    // A direction gives one level plus one for each time its size less one can be halved evenly;
    // the lowest result of all directions and zones counts. For 65, 65, 9 that is 7, 7 and 4. For
    // 33, 17, 2 it is 6 and 5, as a third direction of 1 or 2 points sets no limit, so together 4.
    // Size 10 gives 9, which is odd, hence 1. Size 1025 gives 11, cut to 10.
    const struct {
        QVector<IVector3D> zones;
        int level;
    } cases[] = {
        {{{33, 17, 2}, {65, 65, 9}}, 4},
        {{{9, 9, 1}}, 4},
        {{{10, 10, 10}}, 1},
        {{}, 1},
        {{{2, 2, 1}}, 1},
        // Deeper than the field goes: its largest level.
        {{{1025, 1025, 1025}}, 10},
    };
    for (const auto &c : cases) {
        // Zones add up within a simulation, so every case needs a new one, and the dock must be
        // shown for it before the button is clicked.
        m_pSimulation = NewSimulation();
        Dock().ShowForSimulation(m_pSimulation->GetSimulationId());
        for (const IVector3D &size : c.zones)
            ASSERT_GE(m_pSimulation->AddGridZone(Path("grid.xyz"), 0, size), 0);
        Click("m_pMultigridLevelMaxB");
        EXPECT_EQ(Child<QSpinBox>("m_pMultigridLevelE")->value(), c.level) << c.zones.size();
        EXPECT_EQ(Solver().GetInt(QStringLiteral("Numerical.MultigridLevel"), 1), c.level) << c.zones.size();
    }
}

TEST_F(CSolverDataDockNumericsTest, NumberFieldsStoreWhatTheyAcceptAndRemoveWhenEmptied)
{
    // Used in two ways: in the table it marks input that is refused, and as the default for
    // reading it reveals a key without an entry.
    const double kUnchanged = -777.0;
    const struct {
        const char *field, *key, *text;
        double stored; // kUnchanged: the value before stays
    } cases[] = {
        {"m_pSORMFE", "Numerical.MFSOR", "2", 2.0},
        {"m_pSORMFE", "Numerical.MFSOR", "2.0001", kUnchanged},
        {"m_pSORMFE", "Numerical.MFSOR", "-0.5", kUnchanged},
        {"m_pSORMFE", "Numerical.MFSOR", "", 999999.0},
        {"m_pSORTurbE", "Numerical.TurbSOR", "0", 0.0},
        {"m_pFluxDeltaE", "Numerical.ConvectionFluxDelta", "0.25", 0.25},
        {"m_pFluxDeltaE", "Numerical.ConvectionFluxDelta", "-1", kUnchanged},
        {"m_pJacobianDeltaE", "Numerical.ConvectionJacobianDelta", "abc", kUnchanged},
        {"m_pJacobianDeltaE", "Numerical.ConvectionJacobianDelta", "3", 3.0},
        {"m_pJacobianDeltaE", "Numerical.ConvectionJacobianDelta", "inf", kUnchanged},
        {"m_pDeltaQMassE", "Numerical.DeltaQMass", "0.5", 0.5},
        {"m_pDeltaQMassE", "Numerical.DeltaQMass", "-0.5", kUnchanged},
        {"m_pDeltaQMassE", "Numerical.DeltaQMass", "", 1.0},
        {"m_pHybridSigma0E", "Numerical.HybridSigma0", "0.1234567", 0.1234567},
        {"m_pSpatialOrderEpsilonE", "Numerical.SpatialOrderEpsilon", "1e-3", 1e-3},
    };
    // Open the advanced fields and enable those that wait for a choice.
    Click("m_pAdvanceNumericalCB");
    // The blend function opens the sigma field and the spatial order opens the epsilon field.
    // While closed, they would not take the typed text.
    ASSERT_TRUE(Choose("m_pHybridBlendFunctionCB", "DES"));
    ASSERT_TRUE(Choose("m_pSpatialOrderCB", "MP5"));
    for (const auto &c : cases) {
        // The rows run in order on one solver, so the value before is what the earlier rows left.
        // MFSOR takes 2, keeps 2 through the refused 2.0001 and -0.5, and loses its entry when the
        // field is emptied.
        const double before = Solver().GetDouble(QLatin1String(c.key), kUnchanged);
        // The default (999999, 1 for the factors) leaves no entry behind.
        const double absent = QByteArray(c.key).startsWith("Numerical.DeltaQ") ? 1.0 : 999999.0;
        Type(c.field, QLatin1String(c.text));
        const double expected = c.stored == kUnchanged ? before : c.stored;
        // An expected default is looked for as a missing entry. The emptied MFSOR field expects
        // 999999, which equals the default, so the read must give -777. The text "inf" is refused
        // although it can be read as a number, and leaves the 3 in place.
        EXPECT_EQ(Solver().GetDouble(QLatin1String(c.key), kUnchanged), expected == absent ? kUnchanged : expected)
            << c.field << " '" << c.text << "'";
    }
}

TEST_F(CSolverDataDockNumericsTest, DependentWidgetsFollowFluxBlendOrderAndAxisymmetry)
{
    ASSERT_TRUE(Choose("m_pConvectionFluxCB", "MAPS"));
    EXPECT_TRUE(IsShown("m_pFluxDeltaE"));
    ASSERT_TRUE(Choose("m_pConvectionFluxCB", "HLLC.D"));
    EXPECT_FALSE(IsShown("m_pFluxDeltaE"));
    // The flux and its Jacobian each have their own delta field. MAPS is chosen for the Jacobian
    // while the flux stays at HLLC.D, so one must not open the field of the other.
    ASSERT_TRUE(Choose("m_pConvectionJacobianCB", "MAPS"));
    EXPECT_TRUE(IsShown("m_pJacobianDeltaE"));
    EXPECT_EQ(Solver().GetInt(QStringLiteral("Numerical.ConvectionJacobian"), 0), 4);

    ASSERT_TRUE(Choose("m_pHybridBlendFunctionCB", "DUCROS"));
    EXPECT_TRUE(IsEnabled("m_pHybridSigma0E"));
    ASSERT_TRUE(Choose("m_pHybridBlendFunctionCB", "None"));
    // With no blend function there is nothing to set up, so the central order closes as well.
    EXPECT_FALSE(IsEnabled("m_pHybridCentralOrderCB"));

    ASSERT_TRUE(Choose("m_pSpatialOrderCB", "WENO5"));
    EXPECT_EQ(Solver().GetInt(QStringLiteral("Numerical.SpatialOrder"), 2), 6);
    EXPECT_TRUE(IsEnabled("m_pSpatialOrderSubTypeCB"));
    ASSERT_TRUE(Choose("m_pSpatialOrderCB", "1st"));
    EXPECT_FALSE(IsEnabled("m_pSpatialOrderEpsilonE"));

    Click("m_pAxisymmetricModeCB");
    EXPECT_TRUE(Solver().GetBool(QStringLiteral("Numerical.AxisymmetricMode"), false));
    EXPECT_TRUE(IsEnabled("m_pUniformDT"));
    EXPECT_TRUE(IsEnabled("m_pAxisymmetricAngleE"));
    // The second click switches the mode off again, and the fields that it opened have to close
    // with it.
    Click("m_pAxisymmetricModeCB");
    EXPECT_FALSE(IsEnabled("m_pUniformDT"));

    Click("m_pPeltaCB");
    EXPECT_EQ(Stored("Numerical.IsRunningPelta"), 1);
    Click("m_pPeltaCB");
    // Switching off removes the entry rather than storing 0, because off is the default.
    EXPECT_EQ(Stored("Numerical.IsRunningPelta"), kAbsent);
    Click("m_pExcludedTimeStepDirectionKCB");
    EXPECT_TRUE(Solver().GetBool(QStringLiteral("Numerical.ExcludedTimeStepCalculation2"), false));
}

TEST_F(CSolverDataDockNumericsTest, ThePhysicalModelGatesTheWidgetsOfEachGasModel)
{
    // The three flags are independent: only MCG closes the low Mach preconditioning, only MPG and
    // GEOS open the phase fields, and only MCG opens the component widgets.
    const struct {
        const char *model;
        bool lowMach, phases, component;
    } cases[] = {
        {"MCG", false, false, true},  {"MPG", true, true, false},        {"GEOS", true, true, false},
        {"Tait", true, false, false}, {"Ideal Air", true, false, false},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Choose("m_pPhysicalModelCB", c.model)) << c.model;
        EXPECT_EQ(IsEnabled("m_pLowMachPreconditioningCB"), c.lowMach) << c.model;
        for (const char *name : {"m_pSolveGasCB", "m_pGasFractionE", "m_pSolveVaporCB", "m_pVaporFractionE"})
            EXPECT_EQ(IsEnabled(name), c.phases) << c.model << " " << name;
        for (const char *name : {"m_pMCGPresetCB", "m_pComponentsTable", "m_pMassDiffusionCB", "m_pTransportModelCB"})
            EXPECT_EQ(IsEnabled(name), c.component) << c.model << " " << name;
        EXPECT_EQ(IsEnabled("m_pSORNEQE"), c.component) << c.model;
        // What these fields hold is kept nowhere yet, so they never take input.
        for (const char *name :
             {"m_pGasCpE", "m_pLiquidModelCB", "m_pCavitationProductionCB", "m_pGravitationReferencePointE"})
            EXPECT_FALSE(IsEnabled(name)) << c.model << " " << name;
    }
    // Ideal Air is last in the table and is the default model, so its choice must clear the entry
    // of the models before it.
    EXPECT_EQ(Stored("Numerical.PhysicalModel"), kAbsent);
}

TEST_F(CSolverDataDockNumericsTest, TheReactionFileWaitsForTheCustomPreset)
{
    // Written straight to the solver, which the dock does not notice. The choice of the gas model
    // on the next line makes it read the kinetics.
    Solver().SetInt(QStringLiteral("Vrek.ChemicalKinetics"), 1, 0);
    ASSERT_TRUE(Choose("m_pPhysicalModelCB", "MCG"));
    // No stored preset counts as 3.
    EXPECT_FALSE(IsEnabled("m_pReactionsFileE"));
    EXPECT_FALSE(IsEnabled("m_pAddComponentB"));
    // Shown and enabled are separate matters: the kinetics decide which group is visible, the
    // preset decides whether the visible field takes input.
    EXPECT_TRUE(IsShown("m_pReactionsFileE"));
    EXPECT_FALSE(IsShown("m_pTovanDBPathE"));

    Solver().SetInt(QStringLiteral("Vrek.MCGPreset"), 0, 3);
    Refresh();
    EXPECT_TRUE(IsEnabled("m_pReactionsFileE"));
    EXPECT_TRUE(IsEnabled("m_pAddComponentB"));

    // Frozen kinetics shows neither the reaction nor the database group.
    Solver().SetInt(QStringLiteral("Vrek.ChemicalKinetics"), 2, 0);
    Refresh();
    EXPECT_FALSE(IsShown("m_pReactionsFileE"));
    EXPECT_FALSE(IsShown("m_pTovanDBPathE"));
}

TEST_F(CSolverDataDockNumericsTest, ABatchRunKeepsTheComponentWidgetsHidden)
{
    // Batch mode is prepared before the model is chosen. The choice and the refresh below would
    // each show the component widgets in a normal run, and neither may do so now.
    Dock().PrepareBatchMode();
    Solver().SetInt(QStringLiteral("Vrek.ChemicalKinetics"), 1, 0);
    ASSERT_TRUE(Choose("m_pPhysicalModelCB", "MCG"));
    Refresh();
    for (const char *name : {"m_pMCGPresetCB", "m_pReactionsFileE", "m_pDisableChemicalKineticsCB"})
        EXPECT_FALSE(IsShown(name)) << name;
    // A widget outside the component group stays visible, so the checks above do not pass merely
    // because the whole page is hidden.
    EXPECT_TRUE(IsShown("m_pNeqModelLimiterCB"));
}

TEST_F(CSolverDataDockNumericsTest, WithoutASimulationNothingIsWritten)
{
    const QByteArray before = Solver().Save();
    // Closing takes the simulation away from the dock, and a plain show() does not give it back.
    // The widgets still react, so their handlers have to cope with having nothing to write to.
    Click("m_pCloseB");
    Dock().show();
    ASSERT_TRUE(Choose("m_pMethodCB", "Explicit"));
    Type("m_pSORMFE", "1");
    Click("m_pMultigridLevelMaxB");
    // The saved bytes cover the whole solver, so a stray entry under some other key would show up
    // as well. The undo count of 0 adds that no empty step was recorded.
    EXPECT_EQ(Solver().Save(), before);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
}
} // namespace
