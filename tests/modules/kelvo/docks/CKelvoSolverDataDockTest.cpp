// The solver dock at work on a Kelvo simulation: what a refresh shows, what
// each user action stores and that it is one undo step, the gas mixture and
// the output, table and log lists.
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"

#include "core/simulation/CSimulationManager.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/CLineEdit.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/model/solver/CKelvoSolver.h"
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"
#include "modules/kelvo/shared/docks/FieldRanges.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Filled by CollectWarnings while the dock is constructed. It lives at file scope because a Qt
// message handler is a plain function and gets no object to store into; SetUp empties it so that
// warnings of one test don't reach the next.
QStringList g_Warnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Other message types are dropped for as long as this handler is installed, since it doesn't
    // pass them on.
    if (type == QtWarningMsg)
        g_Warnings.append(message);
}

// The helpers are public because the lambdas in the case tables call them through a reference to
// this class. They run inside the class TEST_F derives from it, where protected members can't be
// reached through a base reference.
class CKelvoSolverDataDockTest : public CKelvoSourceScene
{
protected:
    // The help text and the component list are loaded before the dock is built, and the dock is
    // shown before it gets its simulation. Every test therefore starts with a visible dock that
    // already works on the scene's simulation.
    void SetUp() override
    {
        CKelvoSourceScene::SetUp();
        LoadKelvoHelpText();
        LoadKelvoComponents();
        g_Warnings.clear();
        // Installed around the constructor alone: that is where the slots are connected by name,
        // and a slot without its widget is reported just as a warning. The handler found here is
        // put back straight after, so later messages go their usual way.
        QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
        m_pDock = std::make_unique<CKelvoSolverDataDock>();
        qInstallMessageHandler(previous);
        m_pDock->show();
        m_pDock->SetSimulation(m_nSimulationId);
    }

    void TearDown() override
    {
        // The dock goes first, while the simulation it shows still exists; the scene is taken down
        // after it.
        m_pDock.reset();
        CKelvoSourceScene::TearDown();
    }

public:
    // Looks a child up by object name and type together, so a widget of another class under the
    // same name counts as missing. The failure is not fatal: it logs the name and hands the null
    // back to the caller.
    template <typename T> T *W(const char *name) const
    {
        T *child = m_pDock->findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // The settings the dock itself works on, so a test can write past the dock or check what a
    // user action stored.
    CKelvoSolver &Solver() { return m_pSimulation->GetSolverSettings(); }
    // Tests compare this count before and after an action: the same count means nothing was
    // recorded, one more means the whole action is a single undo step.
    int Undos() const { return m_pSimulation->GetUndoCount(); }

    // The text as typed and editing finished.
    void Enter(const char *field, const QString &text)
    {
        auto *edit = W<QLineEdit>(field);
        edit->setText(text);
        // setText() doesn't emit editingFinished, so the signal is raised by name. This also skips
        // the validator check QLineEdit makes on Return, so text such as "abc" or "nan" reaches
        // the handler.
        QMetaObject::invokeMethod(edit, "editingFinished");
    }
    void Edited(const char *field, const QString &text)
    {
        auto *edit = W<QLineEdit>(field);
        edit->setText(text);
        // For handlers that store while the user types: textEdited comes from user edits and not
        // from setText(), so it has to be raised here with the text as its argument.
        QMetaObject::invokeMethod(edit, "textEdited", Q_ARG(QString, text));
    }
    // Picks a row by its visible text, matched exactly. Choosing the row that is already current
    // emits no change signal, so the dock's handler doesn't run then.
    void Choose(const char *combo, const QString &text)
    {
        auto *box = W<QComboBox>(combo);
        const int row = box->findText(text);
        // findText() gives -1 for an unknown text. The assertion leaves this helper before the
        // combo is cleared, but the calling test goes on.
        ASSERT_GE(row, 0) << text.toStdString();
        box->setCurrentIndex(row);
    }
    QStringList Rows(const char *combo) const
    {
        QStringList rows;
        auto *box = W<QComboBox>(combo);
        for (int i = 0; i < box->count(); ++i)
            rows.append(box->itemText(i));
        return rows;
    }
    // A cell without an item counts as an empty text, so the list has one entry for each table row
    // and an index in it is a row number.
    QStringList Column(const char *table, int column) const
    {
        QStringList texts;
        auto *t = W<QTableWidget>(table);
        for (int row = 0; row < t->rowCount(); ++row)
            texts.append(t->item(row, column) ? t->item(row, column)->text() : QString());
        return texts;
    }
    // "Set Default" answered Yes on the gas page of a real gas.
    void ResetMixture()
    {
        // The gas page is disabled for the ideal gas, and click() does nothing on a disabled
        // button, so a real gas has to be chosen first.
        Choose("m_pEOSCB", "Equilibrium Gas");
        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        m_pPrompts->Answer(int(QMessageBox::Yes));
        W<QAbstractButton>("m_pSetDefaultFractionB")->click();
    }
    int CurrentRow(const char *table) const { return W<QTableWidget>(table)->currentRow(); }

    // Not hidden by the dock: the page it is on may be folded away.
    bool Shown(const char *name) const { return !W<QWidget>(name)->isHidden(); }
    // Takes disabled parents up to the dock into account, so a field on a disabled page counts as
    // disabled, but the state of the dock itself doesn't matter.
    bool Enabled(const char *name) const { return W<QWidget>(name)->isEnabledTo(m_pDock.get()); }

    std::unique_ptr<CKelvoSolverDataDock> m_pDock;
};
} // namespace

// Qt's connection by name warns "No matching signal" for a slot named after a widget that isn't
// there, and the program runs on without that handler. SetUp collected those warnings; renaming a
// widget without its slot fails here.
TEST_F(CKelvoSolverDataDockTest, EveryHandlerFindsItsWidget)
{
    for (const QString &warning : g_Warnings)
        EXPECT_FALSE(warning.contains("No matching signal")) << warning.toStdString();
}

TEST_F(CKelvoSolverDataDockTest, APackWithoutKeysShowsTheDefaultsAndARefreshStoresNothing)
{
    // The whole pack is compared as bytes, so a key written with its default value shows up as
    // well, which reading single settings would not reveal.
    const QByteArray before = Solver().Save();
    const int undos = Undos();
    m_pDock->RefreshAll();
    EXPECT_EQ(W<QLineEdit>("m_pMachE")->text(), "0.4");
    EXPECT_EQ(W<QLineEdit>("m_pPressureE")->text(), "101325");
    EXPECT_EQ(W<QLineEdit>("m_pTemperatureE")->text(), "288");
    EXPECT_EQ(W<QSpinBox>("m_pStepsE")->value(), 1000);
    EXPECT_EQ(W<QLineEdit>("m_pTimeStepE")->text(), "0.1");
    EXPECT_EQ(W<QSpinBox>("m_pIterationE")->value(), 5000);
    EXPECT_EQ(W<QSpinBox>("m_pSaveEveryE")->value(), 200);
    EXPECT_TRUE(W<QCheckBox>("m_pNSResDropT")->isChecked());
    EXPECT_TRUE(Enabled("m_pNSResDropE"));
    EXPECT_EQ(W<QDoubleSpinBox>("m_pNSResDropE")->value(), 6.0);
    EXPECT_EQ(W<QComboBox>("m_pCFLPresetCB")->currentText(), "Balanced");
    for (const char *field :
         {"m_pRefLengthE", "m_pRefAreaE", "m_pRefVelocityE", "m_pRefMomentsLengthE", "m_pRefMomentsPointE"})
        EXPECT_TRUE(W<QLineEdit>(field)->text().isEmpty()) << field;
    // With no stored choice these two combos show no row at all, rather than a first row the user
    // never picked.
    EXPECT_EQ(W<QComboBox>("m_pTurbOrderCB")->currentIndex(), -1);
    EXPECT_EQ(W<QComboBox>("m_pExplicitMultiStageCB")->currentIndex(), -1);
    EXPECT_EQ(Solver().Save(), before);
    EXPECT_EQ(Undos(), undos);
}

// Each case writes the pack directly, refreshes and checks the widgets. Filling a widget can raise
// its change signal, so the pack and the undo count are compared as well: a refresh must not be
// taken for a user edit.
TEST_F(CKelvoSolverDataDockTest, AStoredSettingShowsAfterARefreshWithoutChangingThePack)
{
    const struct {
        const char *name;
        std::function<void(CKelvoSolver &)> store;
        std::function<void(CKelvoSolverDataDockTest &)> check;
    } cases[] = {
        {"wall function 2 is the second row", [](CKelvoSolver &s) { s.SetInt("Turb.WallFunction", 2, 0); },
         [](CKelvoSolverDataDockTest &t) {
             // The stored number is not the row: 2 belongs to row 1. A refresh that used the value
             // as an index would show "Nichols (compressible)" here.
             EXPECT_EQ(t.W<QComboBox>("m_pWallFuncCB")->currentIndex(), 1);
             EXPECT_EQ(t.W<QComboBox>("m_pWallFuncCB")->currentText(), "Automatic (incompressible)");
         }},
        {"dual time enables the steps", [](CKelvoSolver &s) { s.SetInt("Numerical.TimeMarching", 1, 0); },
         [](CKelvoSolverDataDockTest &t) {
             EXPECT_TRUE(t.Enabled("m_pStepsE"));
             EXPECT_TRUE(t.Enabled("m_pTimeStepE"));
         }},
        {"nonequilibrium gas brings its flux list and stored row",
         [](CKelvoSolver &s) {
             s.SetInt("Physical.EOS", 2, 0);
             s.SetInt("Numerical.ConvectionFlux", 2, 0);
         },
         [](CKelvoSolverDataDockTest &t) {
             EXPECT_EQ(t.Rows("m_pConvectionFluxCB"), (QStringList{"AUSM", "AUSM_DV", "STEGER"}));
             // Row 2 is STEGER in this list but AUFSR+ in the ideal gas list, so the stored row
             // has to be shown in the list that belongs to the stored gas.
             EXPECT_EQ(t.W<QComboBox>("m_pConvectionFluxCB")->currentIndex(), 2);
             EXPECT_TRUE(t.Shown("m_pKineticsModelCB"));
             EXPECT_TRUE(t.Shown("m_pReactionDatabaseE"));
         }},
        {"the ISA shows with its fields enabled", [](CKelvoSolver &s) { s.SetBool("Flow.UseISA", true, false); },
         [](CKelvoSolverDataDockTest &t) {
             EXPECT_TRUE(t.W<QRadioButton>("m_pISACB")->isChecked());
             // The ISA derives pressure from the height, so the pressure field is locked and the
             // height opened.
             EXPECT_FALSE(t.Enabled("m_pPressureE"));
             EXPECT_TRUE(t.Enabled("m_pHeightE"));
         }},
        {"the fields the refresh once left stale",
         [](CKelvoSolver &s) {
             s.SetDouble("Physical.ExternalAccelerationX", 9.81, -1.0);
             s.SetDouble("Equillibrium.SchmidtValue", 0.7, 999999.0);
             s.SetString("Equillibrium.ThermoDatabase", "thermo.dat", QString());
             s.SetBool("Equillibrium.CreateTable", true, false);
             s.SetDouble("Equillibrium.MinPressure", 10.0, 0.0);
             s.SetInt("Equillibrium.DistributionType", 2, 0);
             s.SetBool("Equillibrium.Molar", true, false);
         },
         [](CKelvoSolverDataDockTest &t) {
             EXPECT_EQ(t.W<QLineEdit>("m_pExternalAccelerationXE")->text(), "9.81");
             // X alone was stored, so Y must stay empty: the three axes are separate settings.
             EXPECT_TRUE(t.W<QLineEdit>("m_pExternalAccelerationYE")->text().isEmpty());
             EXPECT_EQ(t.W<QLineEdit>("m_pSchmidtE")->text(), "0.7");
             EXPECT_EQ(t.W<QLineEdit>("m_pThermoDatabaseE")->text(), "thermo.dat");
             EXPECT_TRUE(t.W<QCheckBox>("m_pTabulateCB")->isChecked());
             EXPECT_TRUE(t.Shown("m_pTabulatePMinE"));
             EXPECT_EQ(t.W<QLineEdit>("m_pTabulatePMinE")->text(), "10");
             EXPECT_EQ(t.W<QComboBox>("m_pDistributionTypeCB")->currentIndex(), 2);
             EXPECT_TRUE(t.W<QCheckBox>("m_pMolarFractionsCB")->isChecked());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the gas model and the accelerations an earlier case stored, so the next one starts
        // from the ideal gas. Keys outside "Physical", such as the time marching, carry over from
        // case to case.
        Solver().RemoveChild("Physical");
        c.store(Solver());
        // Taken after the case stored its values, so a difference found below comes from the
        // refresh.
        const QByteArray before = Solver().Save();
        const int undos = Undos();
        m_pDock->RefreshAll();
        c.check(*this);
        EXPECT_EQ(Solver().Save(), before);
        EXPECT_EQ(Undos(), undos);
    }
}

// A simulation this dock can't edit makes it unavailable and hidden, but the dock keeps the id of
// the one it had before instead of taking the new one.
TEST_F(CKelvoSolverDataDockTest, AnUnstructuredCgnsSimulationHidesTheDock)
{
    const qint64 other = CSimulationManager::Instance()->AddSimulation(new CCgnsUnstructSimulation(), kViewId);
    m_pDock->SetSimulation(other);
    EXPECT_FALSE(m_pDock->IsAvailable());
    EXPECT_TRUE(m_pDock->isHidden());
    EXPECT_EQ(m_pDock->GetSimulationId(), m_nSimulationId);
}

TEST_F(CKelvoSolverDataDockTest, FieldsStoreWhatTheyReadAndNothingElse)
{
    // The number that stands for "not set" in the pack. As it is also the fallback when reading, a
    // key that was removed and one that holds 999999 both pass as unset.
    const double unset = 999999.0;
    // Refused text leaves the value before: Mach 0.8 survives "", "nan" and "inf". Optional fields
    // become unset when emptied, so Ref.Length goes from 2 to 999999, yet "-inf" leaves Ref.Area
    // at 2. The time step takes 0 but not -0.1. An acceleration differs from the others: "abc"
    // makes it unset instead of keeping -1.
    const struct {
        const char *field;
        const char *key;
        double before;
        const char *text;
        double stored;
    } cases[] = {
        {"m_pMachE", "Flow.Mach", 0.4, "0.8", 0.8},
        {"m_pMachE", "Flow.Mach", 0.8, "", 0.8},
        {"m_pMachE", "Flow.Mach", 0.8, "nan", 0.8},
        {"m_pMachE", "Flow.Mach", 0.8, "inf", 0.8},
        {"m_pPressureE", "Flow.Pressure", 101325, "9e4", 90000},
        {"m_pRefLengthE", "Ref.Length", 2.0, "", unset},
        {"m_pRefAreaE", "Ref.Area", 2.0, "-inf", 2.0},
        {"m_pTurbViscosityE", "Turb.ViscosityRatio", 3.0, "", unset},
        {"m_pTimeStepE", "Steps.TimeStep", 0.1, "-0.1", 0.1},
        {"m_pTimeStepE", "Steps.TimeStep", 0.1, "0", 0.0},
        {"m_pExternalAccelerationXE", "Physical.ExternalAccelerationX", -1.0, "abc", unset},
        {"m_pExternalAccelerationZE", "Physical.ExternalAccelerationZ", -1.0, "-9.81", -9.81},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        // Written past the dock so that a case doesn't depend on the one before it. The default
        // given, -12345, equals none of the starting values, so none of them can pass for a
        // default.
        Solver().SetDouble(c.key, c.before, -12345.0);
        Enter(c.field, c.text);
        EXPECT_EQ(Solver().GetDouble(c.key, unset), c.stored);
    }
}

// "2.5" is refused outright, neither cut to 2 nor rounded, so the 3 entered before stays. An
// emptied field stores 999999, which a refresh must show as empty text and not as that number.
TEST_F(CKelvoSolverDataDockTest, TheLimiterParameterTakesIntegersOrNothing)
{
    Enter("m_pLimiterParameterE", "3");
    EXPECT_EQ(Solver().GetLimiterParameter(), 3);
    Enter("m_pLimiterParameterE", "2.5");
    EXPECT_EQ(Solver().GetLimiterParameter(), 3);
    Enter("m_pLimiterParameterE", "");
    EXPECT_EQ(Solver().GetLimiterParameter(), 999999);
    m_pDock->RefreshAll();
    EXPECT_TRUE(W<QLineEdit>("m_pLimiterParameterE")->text().isEmpty());
}

TEST_F(CKelvoSolverDataDockTest, TheMomentPointReadsThreeNumbersSplitOnCommasOrBlanks)
{
    // Fewer than three numbers are no point: the field is marked and the
    // point stored before stays.
    const struct {
        const char *text;
        // The point expected after the text is entered. The cases build on each other: "1, 2" is
        // refused and expects the 1 2 3 of the case before it, and the refusals after "4, 5, 6"
        // expect 4 5 6. Reordering them changes what is right.
        DVector3D stored;
    } cases[] = {
        {"1 2 3", DVector3D::Set(1, 2, 3)},           {"1, 2", DVector3D::Set(1, 2, 3)},
        {"4, 5, 6", DVector3D::Set(4, 5, 6)},         {"7, 8 9", DVector3D::Set(4, 5, 6)},
        {"1, nan, 2", DVector3D::Set(4, 5, 6)},       {"1,5e5", DVector3D::Set(4, 5, 6)},
        {"", DVector3D::Set(999999, 999999, 999999)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // A comma always splits and is never a decimal sign: "1,5e5" gives the two numbers 1 and
        // 5e5, so it is refused. An empty text is no error but clears the point, setting all three
        // coordinates to 999999.
        Enter("m_pRefMomentsPointE", c.text);
        const DVector3D point = Solver().GetRefMomentPoint();
        EXPECT_EQ(point.x, c.stored.x);
        EXPECT_EQ(point.y, c.stored.y);
        EXPECT_EQ(point.z, c.stored.z);
    }
}

// The three components already hold both speed and direction, so the Mach, velocity and angle
// fields are hidden with them. Going back to a velocity entry must bring the angles back too.
TEST_F(CKelvoSolverDataDockTest, UVWStoresThreeAndShowsTheComponentsOnly)
{
    Choose("m_pFlowEntryCB", "UVW");
    EXPECT_EQ(Solver().GetInt("Flow.Entry", 0), 3);
    for (const char *shown : {"m_pUE", "m_pVE", "m_pWE"})
        EXPECT_TRUE(Shown(shown)) << shown;
    for (const char *hidden : {"m_pMachE", "m_pVelocityE", "m_pAlphaE", "m_pBetaE"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    Choose("m_pFlowEntryCB", "Velocity CAS");
    EXPECT_EQ(Solver().GetInt("Flow.Entry", 0), 2);
    EXPECT_TRUE(Shown("m_pVelocityE"));
    EXPECT_TRUE(Shown("m_pAlphaE"));
    EXPECT_FALSE(Shown("m_pUE"));
}

TEST_F(CKelvoSolverDataDockTest, TheISARadioStoresItsChoiceAndSwapsTheEnabledRows)
{
    W<QRadioButton>("m_pISACB")->click();
    EXPECT_TRUE(Solver().GetBool("Flow.UseISA", false));
    EXPECT_FALSE(W<QRadioButton>("m_pPressureCB")->isChecked());
    EXPECT_FALSE(Enabled("m_pPressureE"));
    EXPECT_FALSE(Enabled("m_pTemperatureE"));
    EXPECT_TRUE(Enabled("m_pHeightE"));
    EXPECT_TRUE(Enabled("m_pAtmosphereE"));
    const int undos = Undos();
    // A click on a checked radio button leaves it checked but still emits clicked(), so a handler
    // may run again; it must not add an undo step for a choice that hasn't changed.
    W<QRadioButton>("m_pISACB")->click();
    EXPECT_EQ(Undos(), undos);
}

// Stored flux choices are row numbers, and the gas decides what the rows mean. AUFSR+ is row 2,
// which would read as STEGER for a real gas, and VAN.LEER is row 1, which the one-row Jacobian
// list doesn't have. Both must go back to 0 together with the change of gas.
TEST_F(CKelvoSolverDataDockTest, ARealGasResetsTheFluxRowsInTheSameUndoStep)
{
    Choose("m_pConvectionFluxCB", "AUFSR+");
    Choose("m_pConvectionJacobianCB", "VAN.LEER");
    // Counted after the two flux choices, which make undo steps of their own.
    const int undos = Undos();
    Choose("m_pEOSCB", "Equilibrium Gas");
    EXPECT_TRUE(W<QWidget>("MultiComponentGas")->isEnabled());
    EXPECT_TRUE(Shown("m_pTablePathE"));
    EXPECT_FALSE(Shown("m_pViscousModelCB"));
    EXPECT_EQ(Rows("m_pConvectionFluxCB"), (QStringList{"AUSM", "AUSM_DV", "STEGER"}));
    EXPECT_EQ(Rows("m_pConvectionJacobianCB"), (QStringList{"Steger"}));
    EXPECT_EQ(Solver().GetEos(), 1);
    EXPECT_EQ(Solver().GetInt("Numerical.ConvectionFlux", 0), 0);
    EXPECT_EQ(Solver().GetInt("Numerical.ConvectionJacobian", 0), 0);
    EXPECT_EQ(Undos(), undos + 1);

    // Undone whole: the ideal gas comes back with its own rows, never a mix.
    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_EQ(Solver().GetEos(), 0);
    // The fallback -1 is no row, so this passes just when the undo really brought the old row back
    // into the pack.
    EXPECT_EQ(Solver().GetInt("Numerical.ConvectionFlux", -1), 2);
    EXPECT_EQ(Solver().GetInt("Numerical.ConvectionJacobian", -1), 1);
}

// The wall distance choice belongs to turbulence, so a laminar flow locks its combo and resets it.
// Both changes share one step: undoing one without the other would leave a mix the dock doesn't
// offer.
TEST_F(CKelvoSolverDataDockTest, ALaminarRegimeResetsTheWallDistanceInTheSameUndoStep)
{
    Choose("m_pWallDistanceEstimationCB", "Quick");
    const int undos = Undos();
    Choose("m_pFlowRegimeCB", "Laminar");
    EXPECT_FALSE(W<QWidget>("m_pTurbulenceModelPage")->isEnabled());
    EXPECT_FALSE(Enabled("m_pWallDistanceEstimationCB"));
    EXPECT_EQ(Solver().GetInt("Numerical.WallDistanceEstimation", 0), 0);
    // The fallback 2 differs from the expected 1, so the regime must really be stored.
    EXPECT_EQ(Solver().GetInt("Physical.FlowRegime", 2), 1);
    EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(CKelvoSolverDataDockTest, ExplicitUnsteadyStoresTheMarchingAndItsStagesInOneStep)
{
    const int undos = Undos();
    Choose("m_pTimeMarchingCB", "Explicit Unsteady");
    EXPECT_EQ(Solver().GetTimeMarching(), 2);
    // Stage 1 is rk3-tvd, the second row. The user didn't pick it: choosing the explicit marching
    // stores it along with the marching, so the combo doesn't come up without a choice.
    EXPECT_EQ(Solver().GetExplicitMultiStage(), 1);
    EXPECT_EQ(W<QComboBox>("m_pExplicitMultiStageCB")->currentText(), "rk3-tvd");
    EXPECT_TRUE(Enabled("m_pExplicitMultiStageCB"));
    EXPECT_FALSE(Enabled("m_pIterationE"));
    EXPECT_EQ(Undos(), undos + 1);

    Choose("m_pTimeMarchingCB", "Steady State");
    EXPECT_EQ(W<QComboBox>("m_pExplicitMultiStageCB")->currentIndex(), -1);
    // Getting the fallback 12345 back shows that the key is gone, not just set to 0.
    EXPECT_EQ(Solver().GetInt("Numerical.ExplicitMultiStage", 12345), 12345);
    EXPECT_FALSE(Enabled("m_pStepsE"));
    EXPECT_FALSE(Enabled("m_pTimeStepE"));
}

// A preset puts its own schedule into the same fields the custom one uses, but locked and without
// storing it. The custom values stay in the pack and return when "Custom" is chosen again.
TEST_F(CKelvoSolverDataDockTest, APresetShowsItsScheduleAndKeepsTheCustomOne)
{
    Choose("m_pCFLPresetCB", "Fast");
    EXPECT_EQ(W<QLineEdit>("m_pFinalMFCFLE")->text(), "100");
    EXPECT_EQ(W<QLineEdit>("m_pFinalTurbCFLE")->text(), "500");
    EXPECT_FALSE(Enabled("m_pFinalMFCFLE"));
    EXPECT_FALSE(Shown("m_pTimeStepReductionE"));

    Choose("m_pCFLPresetCB", "Custom");
    EXPECT_TRUE(Enabled("m_pMFCFLGrowthStepsE"));
    EXPECT_TRUE(Shown("m_pTimeStepReductionE"));
    W<QSpinBox>("m_pMFCFLGrowthStepsE")->setValue(80);
    Choose("m_pMFCFLGrowthMethodCB", "Linear");
    EXPECT_EQ(Solver().GetInt("CFL.MFGrowthSteps", 50), 80);
    const int undos = Undos();
    Choose("m_pCFLPresetCB", "Stable");
    // The field shows the preset's 50 while the pack still holds the custom 80. Storing whatever
    // the widgets show at this moment would lose the user's schedule.
    EXPECT_EQ(W<QSpinBox>("m_pMFCFLGrowthStepsE")->value(), 50);
    EXPECT_EQ(W<QLineEdit>("m_pFinalMFCFLE")->text(), "20");
    EXPECT_EQ(Solver().GetInt("CFL.MFGrowthSteps", 50), 80);
    // Linear is stored as 0 and the fallback is 1, so a lost key would fail here.
    EXPECT_EQ(Solver().GetInt("CFL.MFGrowthMethod", 1), 0);
    // Many fields change their contents, yet the choice of the preset is the one thing recorded.
    EXPECT_EQ(Undos(), undos + 1);
    Choose("m_pCFLPresetCB", "Custom");
    EXPECT_EQ(W<QSpinBox>("m_pMFCFLGrowthStepsE")->value(), 80);
    EXPECT_EQ(W<QComboBox>("m_pMFCFLGrowthMethodCB")->currentText(), "Linear");
}

TEST_F(CKelvoSolverDataDockTest, TheResidualDropBoxStoresItsStateAndEnablesTheValue)
{
    W<QCheckBox>("m_pNSResDropT")->click();
    // The fallback is true, so a false result means the cleared box was stored and not just left
    // out of the pack.
    EXPECT_FALSE(Solver().GetBool("Steps.UseResConverge", true));
    EXPECT_FALSE(Enabled("m_pNSResDropE"));
    W<QCheckBox>("m_pNSResDropT")->click();
    EXPECT_TRUE(Solver().GetBool("Steps.UseResConverge", true));
    EXPECT_TRUE(Enabled("m_pNSResDropE"));
}

TEST_F(CKelvoSolverDataDockTest, SetDefaultResetsTheMixtureInOneStep)
{
    Choose("m_pEOSCB", "Equilibrium Gas");
    const int undos = Undos();
    // Answering No must leave both the table and the undo count as they were.
    m_pPrompts->Answer(int(QMessageBox::No));
    W<QAbstractButton>("m_pSetDefaultFractionB")->click();
    EXPECT_EQ(Undos(), undos);
    EXPECT_EQ(W<QTableWidget>("m_pComponentsTable")->rowCount(), 0);

    m_pPrompts->Answer(int(QMessageBox::Yes));
    W<QAbstractButton>("m_pSetDefaultFractionB")->click();
    EXPECT_EQ(m_pPrompts->Prompts().last().title, "Reset Fractions");
    EXPECT_EQ(Column("m_pComponentsTable", 0), (QStringList{"N", "N2", "NO", "O", "O2"}));
    // The default mixture is air, and 0.78 and 0.22 add up to 1. N, NO and O are active and show 0
    // but have no fraction stored, which is why there are five active ids and just two fraction
    // entries.
    EXPECT_EQ(Column("m_pComponentsTable", 1), (QStringList{"0", "0.78", "0", "0", "0.22"}));
    EXPECT_EQ(Solver().GetChildIds("Equillibrium.Active").size(), 5);
    EXPECT_EQ(Solver().GetChildIds("Equillibrium.ComponentFraction").size(), 2);
    // Still measured from before the refused attempt, so activating five species and storing two
    // fractions together make one step.
    EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(CKelvoSolverDataDockTest, AFractionOutsideZeroToOneShowsTheStoredOneAgain)
{
    ResetMixture();
    auto *table = W<QTableWidget>("m_pComponentsTable");
    const int o2 = Column("m_pComponentsTable", 0).indexOf("O2");
    ASSERT_GE(o2, 0);
    // Fractions are stored under the place of the species in the full component list, which is not
    // its row in the table of active ones.
    const qint64 index = KelvoComponentNames().indexOf("O2");
    for (const char *refused : {"1.5", "-0.1", "x", "nan"}) {
        SCOPED_TRACE(refused);
        const int undos = Undos();
        // Changing the item's text makes the table report a change, just as typing into the cell
        // does.
        table->item(o2, 1)->setText(refused);
        // After a refusal the stored 0.22 is written back with six decimals. The first fill shows
        // it as "0.22", and an accepted entry keeps the text as typed, as "0.5" below.
        EXPECT_EQ(table->item(o2, 1)->text(), "0.220000");
        EXPECT_EQ(Solver().GetComponentFraction(index), 0.22);
        EXPECT_EQ(Undos(), undos);
    }
    table->item(o2, 1)->setText("0.5");
    EXPECT_EQ(table->item(o2, 1)->text(), "0.5");
    EXPECT_EQ(Solver().GetComponentFraction(index), 0.5);
}

// Removing a species takes it off the active list but leaves its stored fraction, so N2 comes back
// with 0.78 instead of 0.
TEST_F(CKelvoSolverDataDockTest, ASpeciesRemovedAndAddedBackKeepsItsFraction)
{
    ResetMixture();
    auto *table = W<QTableWidget>("m_pComponentsTable");
    table->setCurrentCell(Column("m_pComponentsTable", 0).indexOf("N2"), 0);
    W<QAbstractButton>("m_pRemoveComponentB")->click();
    EXPECT_EQ(Column("m_pComponentsTable", 0), (QStringList{"N", "NO", "O", "O2"}));

    // Runs when the prompt opens, before the answer is used: the choice must offer the removed
    // species and leave out those still active.
    m_pPrompts->SetOnPrompt([](const CScriptedPromptService::SPrompt &prompt) {
        EXPECT_EQ(prompt.title, "Append Components");
        EXPECT_TRUE(prompt.options.contains("N2"));
        EXPECT_FALSE(prompt.options.contains("O2"));
    });
    // The prompt is answered with a row among the species offered, so this walks the full list in
    // order, skips the active ones and counts those ahead of N2. It gives -1 if N2 is still active
    // or unknown, which the assertion below catches.
    const int offeredN2 = [&] {
        int row = 0;
        const QVector<qint64> active = Solver().GetChildIds("Equillibrium.Active");
        for (int i = 0; i < KelvoComponentNames().size(); ++i) {
            if (active.contains(i))
                continue;
            if (KelvoComponentNames().at(i) == "N2")
                return row;
            ++row;
        }
        return -1;
    }();
    ASSERT_GE(offeredN2, 0);
    m_pPrompts->Answer(offeredN2);
    W<QAbstractButton>("m_pAddComponentB")->click();
    const int n2 = Column("m_pComponentsTable", 0).indexOf("N2");
    ASSERT_GE(n2, 0);
    EXPECT_EQ(table->item(n2, 1)->text(), "0.78");
}

// The selection has a gap on purpose. Of four added files the first, third and fourth are deleted;
// if rows were removed from the top down without allowing for the shift, the wrong ones would go.
// The second must be left and move up into the place of the first.
TEST_F(CKelvoSolverDataDockTest, SelectedLogFilesGoInOneUndoStep)
{
    const qint64 first = Solver().GetLogCount();
    for (int i = 0; i < 4; ++i)
        W<QAbstractButton>("m_pAddLogFileB")->click();
    ASSERT_EQ(Solver().GetLogCount(), first + 4);
    auto *files = W<QTableWidget>("m_pLogFilesTable");
    // Adding files may leave a row selected, which would then be deleted along with the three
    // chosen here.
    files->clearSelection();
    for (qint64 row : {first, first + 2, first + 3})
        files->item(int(row), 0)->setSelected(true);
    // Remembered by id, because its row changes from first + 1 to first.
    const qint64 kept = Solver().GetLogId(first + 1);
    const int undos = Undos();
    W<QAbstractButton>("m_pRemoveLogFileB")->click();
    EXPECT_EQ(Solver().GetLogCount(), first + 1);
    EXPECT_EQ(Solver().GetLogId(first), kept);
    EXPECT_EQ(files->rowCount(), first + 1);
    EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(CKelvoSolverDataDockTest, ANewEntryIsNamedOnceGivenANameAndKeepsItAgainstAnEmptyOne)
{
    W<QAbstractButton>("m_pAddOutputFileB")->click();
    auto *files = W<QTableWidget>("m_pOutputFilesTable");
    const int row = CurrentRow("m_pOutputFilesTable");
    // The new entry is the last one and also becomes the current row, so the fields beside the
    // table already show its settings.
    ASSERT_EQ(row, Solver().GetOutputCount() - 1);
    ASSERT_EQ(files->rowCount(), Solver().GetOutputCount());
    EXPECT_EQ(files->item(row, 0)->text(), "NONAME");
    EXPECT_EQ(W<QSpinBox>("m_pOutputWriteIntervalE")->value(), 200);
    EXPECT_EQ(W<QComboBox>("m_pOutputPositionStampCB")->currentText(), "Overwrite");
    files->item(row, 0)->setText("flow");
    EXPECT_EQ(Solver().GetOutputName(row), "flow");
    const int undos = Undos();
    // An empty name is refused: the cell takes the stored name back and no undo step is made.
    files->item(row, 0)->setText("");
    EXPECT_EQ(files->item(row, 0)->text(), "flow");
    EXPECT_EQ(Solver().GetOutputName(row), "flow");
    EXPECT_EQ(Undos(), undos);
}

TEST_F(CKelvoSolverDataDockTest, TheTableTypeLaysOutItsRows)
{
    W<QAbstractButton>("m_pAddTableFileB")->click();
    const struct {
        // The two labels are null for "bc", which has no points and so nothing to check there; for
        // the other types they tell what the same two rows of fields now mean.
        const char *type;
        bool points;
        bool bcName;
        const char *first;
        const char *second;
    } cases[] = {
        {"bc", false, true, nullptr, nullptr},
        {"plane.bc", true, true, "Point", "Normal"},
        {"ray", true, false, "Starting Point", "End Point"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        Choose("m_pTableTypeCB", c.type);
        // The type is stored as the combo's row, under the id of the table entry and not under its
        // row in the list.
        EXPECT_EQ(
            Solver().GetInt(QString("Table.%1.Type").arg(Solver().GetTableId(CurrentRow("m_pTableFilesTable"))), 0),
            W<QComboBox>("m_pTableTypeCB")->currentIndex());
        // One field or label from different parts of the point block; they must appear and vanish
        // together.
        for (const char *point : {"m_pStartingPointXE", "m_pEndPointZE", "m_pTableXT", "m_pStartingPointT"})
            EXPECT_EQ(Shown(point), c.points) << point;
        EXPECT_EQ(Shown("m_pBCNameE"), c.bcName);
        if (c.first) {
            EXPECT_EQ(W<QLabel>("m_pStartingPointT")->text(), c.first);
            EXPECT_EQ(W<QLabel>("m_pEndPointT")->text(), c.second);
        }
    }
}

TEST_F(CKelvoSolverDataDockTest, APointFieldStoresNumbersAndItsFlagOnly)
{
    W<QAbstractButton>("m_pAddTableFileB")->click();
    const qint64 added = CurrentRow("m_pTableFilesTable");
    ASSERT_EQ(added, Solver().GetTableCount() - 1);
    // The settings are keyed by the entry's id, which need not be the same as its row.
    const QString entry = QString("Table.%1.").arg(Solver().GetTableId(added));
    Edited("m_pStartingPointXE", "2.5");
    EXPECT_EQ(Solver().GetDouble(entry + "StartingPointX", 0), 2.5);
    // A coordinate is stored as a number plus this flag, as 0 alone could mean either a typed zero
    // or no value.
    EXPECT_TRUE(Solver().GetBool(entry + "ExistStartingPointX", false));
    // Unreadable text must leave both halves as they were: 2.5 with its flag still set.
    for (const char *refused : {"abc", "nan"}) {
        SCOPED_TRACE(refused);
        Edited("m_pStartingPointXE", refused);
        EXPECT_EQ(Solver().GetDouble(entry + "StartingPointX", 0), 2.5);
        EXPECT_TRUE(Solver().GetBool(entry + "ExistStartingPointX", false));
    }
    // Emptying the field clears the flag and takes the number back to 0.
    Edited("m_pStartingPointXE", "");
    EXPECT_EQ(Solver().GetDouble(entry + "StartingPointX", 0), 0.0);
    EXPECT_FALSE(Solver().GetBool(entry + "ExistStartingPointX", false));
    m_pDock->RefreshAll();
    W<QTableWidget>("m_pTableFilesTable")->setCurrentCell(int(added), 0);
    // A coordinate never given shows as "0", but showing it must not set its flag, or a refresh
    // would turn a missing value into a real one.
    EXPECT_EQ(W<QLineEdit>("m_pEndPointYE")->text(), "0");
    EXPECT_FALSE(Solver().GetBool(entry + "ExistEndPointY", false));
}

TEST_F(CKelvoSolverDataDockTest, DeletingParametersRemovesTheRowsShownWithTheirScopes)
{
    const QStringList solve = KelvoLogParameterNames(2);
    ASSERT_GE(solve.size(), 2);
    // A parameter whose scope no longer resolves sits between two shown ones.
    Solver().SetLogParameterList(0, {solve.at(0), "gone", solve.at(1)});
    // Scopes and names are parallel lists, matched by position. The middle scope points to 4242,
    // which doesn't resolve, so that parameter gets no row in the table.
    Solver().SetLogScopeInfoList(
        0, {IVector3D::Set(2, 999999, 999999), IVector3D::Set(0, 4242, 999999), IVector3D::Set(2, 999999, 999999)});
    m_pDock->RefreshAll();
    ASSERT_EQ(CurrentRow("m_pLogFilesTable"), 0);
    auto *parameters = W<QTableWidget>("m_pLogParametersTable");
    ASSERT_EQ(Column("m_pLogParametersTable", 1), (QStringList{solve.at(0), solve.at(1)}));
    EXPECT_EQ(Column("m_pLogParametersTable", 0), (QStringList{"Solver", "Solver"}));
    parameters->clearSelection();
    // Row 1 on screen is entry 2 of the stored lists because the hidden "gone" lies between.
    // Deleting by the row number would remove "gone" and keep the parameter the user selected.
    parameters->item(1, 1)->setSelected(true);
    m_pDock->SlotDeleteItem(parameters->selectedItems(), 3);
    EXPECT_EQ(Solver().GetLogParameterList(0), (QStringList{solve.at(0), "gone"}));
    ASSERT_EQ(Solver().GetLogScopeInfoList(0).size(), 2);
    // The hidden entry must still have its own scope: the name and the scope have to be removed at
    // the same place in both lists.
    EXPECT_EQ(Solver().GetLogScopeInfoList(0).at(1).j, 4242);
}

TEST_F(CKelvoSolverDataDockTest, APathChosenIsShownAndStoredAndACancelledChooserChangesNothing)
{
    // The button lies on the gas page, which is disabled for the ideal gas, so the click would
    // otherwise do nothing.
    Choose("m_pEOSCB", "Nonequilibrium Gas");
    m_pPrompts->Answer(QStringList{"/data/thermo.dat"});
    W<QAbstractButton>("m_pThermoDatabaseB")->click();
    EXPECT_EQ(m_pPrompts->Prompts().last().text, "Select Thermo Database Path");
    EXPECT_EQ(W<QLineEdit>("m_pThermoDatabaseE")->text(), "/data/thermo.dat");
    EXPECT_EQ(Solver().GetThermoDatabase(), "/data/thermo.dat");
    const int undos = Undos();
    // An empty list of paths stands for a cancelled chooser; the path already stored must not be
    // cleared by it.
    m_pPrompts->Answer(QStringList{});
    W<QAbstractButton>("m_pThermoDatabaseB")->click();
    EXPECT_EQ(W<QLineEdit>("m_pThermoDatabaseE")->text(), "/data/thermo.dat");
    EXPECT_EQ(Undos(), undos);
}

TEST_F(CKelvoSolverDataDockTest, ADropOnAParametersTableIsReadAndChangesNothing)
{
    // A complete record that names this very view and simulation, with one entry in each of its
    // lists, so the drop isn't foreign to the dock.
    SSelectableDragRecord record;
    record.marker = -1;
    record.viewId = kViewId;
    record.simulationId = m_nSimulationId;
    record.itemIds = {1};
    record.masks = {1};
    record.serials = {7};
    QMimeData data;
    data.setData(SSelectableDragRecord::kMimeType, record.ToBytes());
    const QByteArray before = Solver().Save();
    const int undos = Undos();
    for (qint64 table : {1, 3, 5})
        m_pDock->DropMimeData(table, &data);
    // The bytes and the undo count are compared after all three drops together.
    EXPECT_EQ(Solver().Save(), before);
    EXPECT_EQ(Undos(), undos);
}

TEST_F(CKelvoSolverDataDockTest, TheSameSimulationAgainRefreshesOnlyWhenTheDockWasHidden)
{
    // Set without an editing signal, so nothing is stored. The text serves as a marker: a refresh
    // would replace it with the Mach number from the pack.
    W<QLineEdit>("m_pMachE")->setText("typed");
    m_pDock->SetSimulation(m_nSimulationId);
    EXPECT_EQ(W<QLineEdit>("m_pMachE")->text(), "typed");

    // An edit made while the dock was closed shows when it opens again.
    m_pDock->hide();
    Solver().SetDouble("Flow.Mach", 0.75, 0.4);
    m_pDock->show();
    // The dock is visible again by now, so its present state doesn't tell that it had been hidden;
    // it must still show the value written in the meantime, although the id is the same.
    m_pDock->SetSimulation(m_nSimulationId);
    EXPECT_EQ(W<QLineEdit>("m_pMachE")->text(), "0.75");
}

// Uses no fixture and sets no simulation, so it sees what the constructor alone leaves behind.
// Comparing whole lists catches options filled in twice, for instance once by the form and once by
// code.
TEST(CKelvoSolverDataDockStartTest, AFreshDockOffersEachOptionOnceOnItsFirstPage)
{
    CKelvoSolverDataDock dock;
    auto rows = [&dock](const char *name) {
        QStringList texts;
        auto *combo = dock.findChild<QComboBox *>(name);
        // A missing combo gives an empty list, so the comparison fails instead of the test
        // crashing.
        for (int i = 0; combo && i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    };
    EXPECT_EQ(rows("m_pLimiterCB"), (QStringList{"MLP", "Venka", "MLP (2D)", "Venka (2D)"}));
    EXPECT_EQ(rows("m_pWallFuncCB"),
              (QStringList{"None (y+ < 1)", "Automatic (incompressible)", "Nichols (compressible)"}));
    EXPECT_EQ(rows("m_pConvectionFluxCB"), (QStringList{"HLLC.ROE", "AUSM", "AUFSR+"}));
    EXPECT_EQ(rows("m_pConvectionJacobianCB"), (QStringList{"HLLC.ROE", "VAN.LEER", "ROSSOW Low Mach", "Matrix Free"}));
    EXPECT_EQ(rows("m_pExplicitMultiStageCB"), (QStringList{"Euler", "rk3-tvd"}));
    EXPECT_EQ(rows("m_pOutputFileFormatCB"), (QStringList{"CGNS", "FV_UNS"}));
    EXPECT_EQ(dock.findChild<QToolBox *>("m_pToolBox")->currentIndex(), 0);
    EXPECT_FALSE(dock.findChild<QWidget *>("MultiComponentGas")->isEnabled());
    EXPECT_FALSE(dock.findChild<QWidget *>("m_pStepsE")->isEnabled());
    EXPECT_FALSE(dock.findChild<QWidget *>("m_pExplicitMultiStageCB")->isEnabled());
    EXPECT_TRUE(dock.findChild<QWidget *>("m_pBCNameE")->isHidden());
    EXPECT_TRUE(dock.findChild<QWidget *>("m_pTabulatePMinE")->isHidden());
    EXPECT_EQ(dock.findChild<QTableWidget *>("m_pComponentsTable")->rowCount(), 0);
    // No simulation yet is -1.
    EXPECT_EQ(dock.GetSimulationId(), -1);
}

// An emptied field stores nothing and is marked, naming its row (the CFL
// fields by their block), unless it shows "Default": then the setting is
// unset and the field takes the empty text.
TEST_F(CKelvoSolverDataDockTest, AnEmptiedFieldIsMarkedWithItsRowUnlessItShowsDefault)
{
    constexpr double unset = 999999.0;
    // The presets lock the CFL fields and keep their values out of the custom settings, so these
    // are tested on the custom schedule.
    Choose("m_pCFLPresetCB", "Custom");
    const struct {
        const char *field;
        const char *key;
        // The exact message, or an empty text where no fault is expected. Its limit differs by
        // field: a CFL number or temperature must be above 0, while Mach may be 0 itself.
        const char *fault;
        double stored;
    } cases[] = {
        {"m_pInitialMFCFLE", "CFL.MFInitialCFL",
         "the field \"Initial Mean Flow CFL\" is empty, but must hold a number above 0", 2.0},
        {"m_pFinalMFCFLE", "CFL.MFFinalCFL", "the field \"Final Mean Flow CFL\" is empty, but must hold a number above 0",
         2.0},
        {"m_pInitialTurbCFLE", "CFL.TurbInitialCFL",
         "the field \"Initial Turbulence CFL\" is empty, but must hold a number above 0", 2.0},
        {"m_pFinalTurbCFLE", "CFL.TurbFinalCFL",
         "the field \"Final Turbulence CFL\" is empty, but must hold a number above 0", 2.0},
        {"m_pTemperatureE", "Flow.Temperature", "the field \"Temperature [K]\" is empty, but must hold a number above 0",
         2.0},
        {"m_pMachE", "Flow.Mach", "the field \"Mach\" is empty, but must hold a number not below 0", 2.0},
        {"m_pRefVelocityE", "Ref.Velocity", "", unset},
        {"m_pTurbViscosityE", "Turb.ViscosityRatio", "", unset},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        Enter(c.field, "2");
        // With -1 as the fallback, this shows that the 2 was stored, so the 2 expected after
        // emptying is a value that was kept.
        EXPECT_EQ(Solver().GetDouble(c.key, -1.0), 2.0);
        Enter(c.field, "");
        auto *field = W<CLineEdit>(c.field);
        EXPECT_EQ(FieldFault(*field).toStdString(), c.fault);
        // A marked field leaves the 2 in the pack. The two fields without a fault lose it and read
        // as unset.
        EXPECT_EQ(Solver().GetDouble(c.key, unset), c.stored);
    }
}
