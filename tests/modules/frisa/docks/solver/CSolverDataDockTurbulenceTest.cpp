// The turbulence availability table of the solver dock as the equation set
// and the turbulence options drive it, and the hybrid model that follows
// the turbulence model inside the same undo step.
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/modules/frisa/CSolverDockFixture.h"

#include <QDoubleSpinBox>

namespace
{
// Adds nothing to the shared fixture; the class gives these tests a suite name of their own.
class CSolverDataDockTurbulenceTest : public CSolverDockFixture
{
};

// The widgets expected to go dead for laminar flow. m_pTurbLHSCB and m_pTurbRHSCB are left out
// because they stay enabled there and are checked apart.
const char *const kTurbulenceWidgets[] = {
    "m_pTurbModelCB",  "m_pHybridModelCB",   "m_pTurbOrderCB",    "m_pTurbSchemeCB",         "m_pTurbLimiterCB",
    "m_pTurbSubIterE", "m_pTurbViscousityE", "m_pTurbIntensityE", "m_pCompressCorrectionCB", "m_pMixLayerCorrectionCB",
    "m_pGISShieldCB",  "m_pSGSLengthCB",     "m_pRealizeRSMCB",   "m_pExactWallDistance",    "m_pSORTurbE",
};

TEST_F(CSolverDataDockTurbulenceTest, LaminarDisablesTheTurbulenceWidgetsButNotTheGradientSides)
{
    // Confirms the enabled starting state, so that the disabling below is the work of the equation
    // set.
    EXPECT_TRUE(IsEnabled("m_pTurbModelCB"));
    ASSERT_TRUE(Choose("m_pEquationSetCB", "Laminar"));
    EXPECT_EQ(Solver().GetEquationSet(), 1);
    for (const char *name : kTurbulenceWidgets)
        EXPECT_FALSE(IsEnabled(name)) << name;
    for (const char *name : {"m_pTurbLHSCB", "m_pTurbRHSCB", "m_pTurbLHST"})
        EXPECT_TRUE(IsEnabled(name)) << name;
    // Inviscid goes one step further than Laminar and disables the gradient side as well.
    // Returning to Turbulent must enable both groups again.
    ASSERT_TRUE(Choose("m_pEquationSetCB", "Inviscid"));
    EXPECT_FALSE(IsEnabled("m_pTurbLHSCB"));
    ASSERT_TRUE(Choose("m_pEquationSetCB", "Turbulent"));
    EXPECT_TRUE(IsEnabled("m_pTurbModelCB"));
    EXPECT_TRUE(IsEnabled("m_pTurbLHSCB"));
}

// Rows run on one simulation without a reset, so each also checks that the settings left by the
// row before do not leak through. The first two rows differ in the Fk method alone: "Const"
// enables the value field, "G & H" disables it.
TEST_F(CSolverDataDockTurbulenceTest, TheTurbulenceChoicesEnableWhatTheyAllow)
{
    const struct {
        const char *model, *hybrid, *fkMethod;
        bool fkMethodOn, fkValueOn, compressOn, mixLayerOn, viscosityOn, realizeOn, shieldOn;
    } cases[] = {
        {"SST", "PANS", "Const", true, true, false, false, true, false, true},
        {"SST", "PANS", "G & H", true, false, false, false, true, false, true},
        {"SST", "None", nullptr, false, false, true, false, true, false, false},
        {"SST", "IDDES", nullptr, false, false, false, false, true, false, true},
        {"TNT", "XLES", nullptr, false, false, false, false, true, false, true},
        {"TNT", "None", nullptr, false, false, true, false, true, false, false},
        {"SA", "None", nullptr, false, false, false, true, false, false, false},
        {"RSM", "None", nullptr, false, false, false, false, true, true, false},
    };
    for (const auto &c : cases) {
        // The model has to be chosen before the hybrid, because it decides which hybrid entries
        // the list offers; "XLES", for one, is offered with TNT but not with SST.
        ASSERT_TRUE(Choose("m_pTurbModelCB", c.model)) << c.model;
        ASSERT_TRUE(Choose("m_pHybridModelCB", c.hybrid)) << c.model << " " << c.hybrid;
        if (c.fkMethod) {
            ASSERT_TRUE(Choose("m_pFkMethodCB", c.fkMethod));
        }
        const std::string label = std::string(c.model) + " " + c.hybrid;
        EXPECT_EQ(IsEnabled("m_pFkMethodCB"), c.fkMethodOn) << label;
        EXPECT_EQ(IsEnabled("m_pFkValueE"), c.fkValueOn) << label;
        EXPECT_EQ(IsEnabled("m_pCompressCorrectionCB"), c.compressOn) << label;
        EXPECT_EQ(IsEnabled("m_pMixLayerCorrectionCB"), c.mixLayerOn) << label;
        EXPECT_EQ(IsEnabled("m_pTurbViscousityE"), c.viscosityOn) << label;
        EXPECT_EQ(IsEnabled("m_pRealizeRSMCB"), c.realizeOn) << label;
        EXPECT_EQ(IsEnabled("m_pGISShieldCB"), c.shieldOn) << label;
        // The SGS length shares the shield column: in these rows both are on exactly when a hybrid
        // model is chosen.
        EXPECT_EQ(IsEnabled("m_pSGSLengthCB"), c.shieldOn) << label;
    }
}

TEST_F(CSolverDataDockTurbulenceTest, TheHybridListFollowsTheTurbulenceModel)
{
    ASSERT_TRUE(Choose("m_pTurbModelCB", "SST"));
    EXPECT_EQ(Entries("m_pHybridModelCB"), (QStringList{"None", "DDES", "IDDES", "PANS"}));
    ASSERT_TRUE(Choose("m_pHybridModelCB", "IDDES"));
    // The stored value is 3 although "IDDES" stands at index 2 of the list above, so the list
    // position must not be stored directly.
    EXPECT_EQ(Solver().GetHybridModel(), 3);
    const int undo = m_pSimulation->GetUndoCount();

    // TNT offers no "IDDES", so the hybrid choice cannot survive the change and falls back to
    // "None", stored as 0.
    ASSERT_TRUE(Choose("m_pTurbModelCB", "TNT"));
    EXPECT_EQ(Entries("m_pHybridModelCB"), (QStringList{"None", "XLES"}));
    EXPECT_EQ(Chosen("m_pHybridModelCB"), "None");
    EXPECT_EQ(Solver().GetTurbModel(), 0);
    EXPECT_EQ(Solver().GetHybridModel(), 0);
    // Model and hybrid change together in one step. With two steps, a single undo would leave
    // SST's hybrid missing or paired with the wrong model.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1);

    // One undo brings back both.
    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_EQ(Solver().GetTurbModel(), 2);
    EXPECT_EQ(Solver().GetHybridModel(), 3);
    // The stored values are checked before this; the widgets are read only after the dock has been
    // refreshed from them.
    Refresh();
    EXPECT_EQ(Chosen("m_pTurbModelCB"), "SST");
    EXPECT_EQ(Chosen("m_pHybridModelCB"), "IDDES");
    EXPECT_TRUE(IsEnabled("m_pGISShieldCB"));
}

// Tests chains of dependence: the shield choice enables the wall distance switch, which in turn
// enables its field. Likewise the order enables the limiter and the scheme enables the
// sub-iterations.
TEST_F(CSolverDataDockTurbulenceTest, ShieldOrderAndSchemeEnableTheirFollowers)
{
    ASSERT_TRUE(Choose("m_pTurbModelCB", "SST"));
    ASSERT_TRUE(Choose("m_pHybridModelCB", "DDES"));
    EXPECT_FALSE(IsEnabled("m_pGISWallDistanceCB"));
    ASSERT_TRUE(Choose("m_pGISShieldCB", "All"));
    EXPECT_TRUE(IsEnabled("m_pGISWallDistanceCB"));
    EXPECT_FALSE(IsEnabled("m_pGISWallDistanceE"));
    Click("m_pGISWallDistanceCB");
    EXPECT_TRUE(Solver().GetGISWallDistanceShield());
    EXPECT_TRUE(IsEnabled("m_pGISWallDistanceE"));

    EXPECT_FALSE(IsEnabled("m_pTurbLimiterCB"));
    ASSERT_TRUE(Choose("m_pTurbOrderCB", "2nd"));
    EXPECT_EQ(Solver().GetTurbOrder(), 1);
    EXPECT_TRUE(IsEnabled("m_pTurbLimiterCB"));
    EXPECT_FALSE(IsEnabled("m_pTurbSubIterE"));
    ASSERT_TRUE(Choose("m_pTurbSchemeCB", "DDADII"));
    EXPECT_TRUE(IsEnabled("m_pTurbSubIterE"));
}

TEST_F(CSolverDataDockTurbulenceTest, BoxesAtTheirMinimumStoreNothing)
{
    auto *viscosity = Child<QDoubleSpinBox>("m_pTurbViscousityE");
    ASSERT_NE(viscosity, nullptr);
    // First moves away from the minimum so that an entry exists to be removed; with a minimum of
    // -0.01 the value stored is 1.99.
    viscosity->setValue(viscosity->minimum() + 2.0);
    EXPECT_EQ(Solver().GetDouble(QStringLiteral("Turb.TurbViscousity"), -1.0), viscosity->minimum() + 2.0);
    viscosity->setValue(viscosity->minimum());
    // The fallback -1.0 differs from the minimum, so getting it back shows that the key was
    // removed and not that the minimum was stored.
    EXPECT_EQ(Solver().GetDouble(QStringLiteral("Turb.TurbViscousity"), -1.0), -1.0);
}
} // namespace
