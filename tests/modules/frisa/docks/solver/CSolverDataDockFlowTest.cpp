// The "Flow Condition", "Reference Values", "Steps && Iterations" and
// "Execution" pages of the solver dock: the entry modes, the state entry,
// the phase warning, the vector fields and the picked reference point.
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/modules/frisa/CSolverDockFixture.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QAbstractButton>

#include <limits>

namespace
{
// The number that stands for no value. The tables below also use it to mark an entry that is
// expected to be absent.
constexpr double kUnset = 999999.0;

class CSolverDataDockFlowTest : public CSolverDockFixture
{
protected:
    // The settings are saved right after the base fixture has made the simulation and before a
    // test changes it, so ResetSettings can return to that state within one test.
    void SetUp() override
    {
        CSolverDockFixture::SetUp();
        m_NewSettings = Solver().Save();
    }
    // The settings of the new simulation back, as the dock shows them.
    void ResetSettings() const
    {
        // Loading changes the solver only; the refresh is needed to put the same values into the
        // widgets.
        Solver().Load(m_NewSettings, -1);
        Refresh();
    }
    // A missing field gives a text of its own instead of a null access, so the comparison fails
    // with a readable value that differs from an empty field.
    QString Text(const char *name) const
    {
        const auto *field = Child<QLineEdit>(QLatin1String(name));
        return field ? field->text() : QStringLiteral("<none>");
    }
    QString Caption(const char *name) const
    {
        const auto *label = Child<QLabel>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The fallback decides what an absent entry reads as. Callers pass a value that cannot be
    // stored when they want to see absence, and the setting's default when only the resulting
    // value matters.
    double Stored(const char *key, double defaultValue) const
    {
        return Solver().GetDouble(QLatin1String(key), defaultValue);
    }
    // Captions and Fields read the three entry rows from top to bottom, so one comparison covers a
    // whole mode.
    QStringList Captions() const
    {
        return {Caption("m_pFlowEntry1T"), Caption("m_pFlowEntry2T"), Caption("m_pFlowEntry3T")};
    }
    QStringList Fields() const { return {Text("m_pFlowEntry1E"), Text("m_pFlowEntry2E"), Text("m_pFlowEntry3E")}; }

    QByteArray m_NewSettings;
};

TEST_F(CSolverDataDockFlowTest, EntryModesRelabelTheFieldsAndShowTheirOwnStoredValues)
{
    // Values for two kinds of mode are stored up front, without the dock, so that switching the
    // mode has something different to show each time: 250 and 2.5 for speed and angle, 10, 20 and
    // 30 for the components.
    Solver().SetDouble("Flow.Velocity", 250.0, 0.0);
    Solver().SetDouble("Flow.Alpha", 2.5, 0.0);
    for (int component = 0; component < 3; ++component)
        Solver().SetFlowUVW(component, 10.0 * (component + 1));
    Refresh();
    // Both velocity modes share one stored speed, and the angles are shared with "Mach" too, so
    // 2.5 stays through three rows while the first field changes. "Mach" comes last and shows 0.4
    // although nothing was stored for it.
    const struct {
        const char *entry;
        qint64 stored;
        QStringList captions;
        QStringList fields;
    } cases[] = {
        {"U, V, W", 3, {"U [m/sec]", "V [m/sec]", "W [m/sec]"}, {"10", "20", "30"}},
        {"Velocity TAS", 1, {"Velocity [m/sec]", "Alpha [deg]", "Beta [deg]"}, {"250", "2.5", "0"}},
        {"Velocity CAS", 2, {"Velocity [m/sec]", "Alpha [deg]", "Beta [deg]"}, {"250", "2.5", "0"}},
        {"Mach", 0, {"Mach", "Alpha [deg]", "Beta [deg]"}, {"0.4", "2.5", "0"}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Choose("m_pFlowEntryCB", c.entry));
        // Mode 0 keeps no entry, so its read gives the fallback of -1, while 3, 1 and 2 are read
        // back as stored.
        EXPECT_EQ(Solver().GetInt("Flow.Entry", -1), c.stored == 0 ? -1 : c.stored) << c.entry;
        EXPECT_EQ(Captions(), c.captions) << c.entry;
        EXPECT_EQ(Fields(), c.fields) << c.entry;
    }
}

TEST_F(CSolverDataDockFlowTest, FlowFieldsWriteTheKeyOfTheModeAndAnEmptyFieldWritesNothing)
{
    Solver().SetDouble("Flow.Mach", 0.8, 0.4);
    Refresh();
    const int steps = m_pSimulation->GetUndoCount();
    // Emptying the field is not a reset here: the stored 0.8 stays and no undo step is made.
    Type("m_pFlowEntry1E", "");
    EXPECT_DOUBLE_EQ(Stored("Flow.Mach", 0.4), 0.8);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
    Type("m_pFlowEntry1E", "0.6");
    EXPECT_DOUBLE_EQ(Stored("Flow.Mach", 0.4), 0.6);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);

    // The same three fields now write other keys: the first one the velocity and the third one
    // beta. The Mach number entered before must stay at 0.6.
    ASSERT_TRUE(Choose("m_pFlowEntryCB", "Velocity CAS"));
    Type("m_pFlowEntry1E", "120");
    Type("m_pFlowEntry3E", "-3");
    EXPECT_DOUBLE_EQ(Stored("Flow.Velocity", 0.0), 120.0);
    EXPECT_DOUBLE_EQ(Stored("Flow.Beta", 0.0), -3.0);
    EXPECT_DOUBLE_EQ(Stored("Flow.Mach", 0.4), 0.6);

    ASSERT_TRUE(Choose("m_pFlowEntryCB", "U, V, W"));
    // In this mode the second field is component 1. The text "abc" in the third field stores
    // nothing, so component 2 still reads 0.
    Type("m_pFlowEntry2E", "7");
    Type("m_pFlowEntry3E", "abc");
    EXPECT_DOUBLE_EQ(Solver().GetFlowUVW(1), 7.0);
    EXPECT_DOUBLE_EQ(Solver().GetFlowUVW(2), 0.0);
    // The second field is alpha in the other modes, so this shows that the 7 went to the component
    // alone.
    EXPECT_DOUBLE_EQ(Stored("Flow.Alpha", 0.0), 0.0);
}

TEST_F(CSolverDataDockFlowTest, EachEditIsOneUndoStepThatTheRefreshShowsUndone)
{
    // Four edits on different pages and of different kinds, each of which must be one step.
    Type("m_pFlowEntry1E", "0.6");
    Type("m_pMomentsLengthE", "1 2 3");
    Type("m_pPressureCutoffMin", "5");
    Spin("m_pStepsE", 40);
    // Listed from the latest edit to the earliest, as undo takes them back. The steps field was
    // changed last and is checked on its own below.
    const struct {
        const char *field;
        QString before;
    } undone[] = {
        {"m_pPressureCutoffMin", ""},
        {"m_pMomentsLengthE", ""},
        {"m_pFlowEntry1E", "0.4"},
    };
    // Undo restores the solver's settings; the refresh then brings the widgets back to them.
    ASSERT_TRUE(m_pSimulation->Undo());
    Refresh();
    EXPECT_EQ(Child<QSpinBox>("m_pStepsE")->value(), 500);
    for (const auto &step : undone) {
        // The field must still show its edit before its own undo, which proves that the undo
        // before it took back one edit and not two.
        EXPECT_NE(Text(step.field), step.before) << step.field;
        ASSERT_TRUE(m_pSimulation->Undo());
        Refresh();
        EXPECT_EQ(Text(step.field), step.before) << step.field;
    }
}

TEST_F(CSolverDataDockFlowTest, StateFieldsRefuseValuesOutsideTheirRangeAndGasConstantsOnlyResetWhenEmptied)
{
    // Pressure needs a number above 0, however small, so 1e-300 is stored and 0 is refused. Gamma
    // has to be above 1: 1.3 is stored, 1 is not. A text that is no number, such as "x1", leaves
    // the entry absent.
    const struct {
        const char *field;
        const char *key;
        double defaultValue;
        const char *typed;
        double stored; // kUnset: the entry stays absent
    } cases[] = {
        {"m_pPressureE", "Flow.Pressure", 101325.0, "-1", kUnset},
        {"m_pPressureE", "Flow.Pressure", 101325.0, "0", kUnset},
        {"m_pPressureE", "Flow.Pressure", 101325.0, "1e-300", 1e-300},
        {"m_pPressureE", "Flow.Pressure", 101325.0, "", kUnset},
        {"m_pTemperatureE", "Flow.Temperature", 288.0, "-5", kUnset},
        {"m_pTemperatureE", "Flow.Temperature", 288.0, "300", 300.0},
        {"m_pGammaE", "Flow.Gamma", 1.4, "1.3", 1.3},
        {"m_pGammaE", "Flow.Gamma", 1.4, "-2", kUnset},
        {"m_pGammaE", "Flow.Gamma", 1.4, "0", kUnset},
        {"m_pGammaE", "Flow.Gamma", 1.4, "1", kUnset},
        {"m_pRE", "Flow.R", 287.22, "-287", kUnset},
        {"m_pGammaE", "Flow.Gamma", 1.4, "abc", kUnset},
        {"m_pRE", "Flow.R", 287.22, "300", 300.0},
        {"m_pRE", "Flow.R", 287.22, "x1", kUnset},
        {"m_pToleranceE", "Exec.DetectTolerance", 1e-08, "", kUnset},
        {"m_pChimeraToleranceE", "Exec.ChimeraTolerance", kUnset, "0.01", 0.01},
        {"m_pReynoldsLengthE", "Reference.ReynoldsLength", kUnset, "2.5", 2.5},
    };
    for (const auto &c : cases) {
        // Each row starts from the new simulation, so a refused text cannot be hidden by a value
        // stored in an earlier row.
        ResetSettings();
        Type(QLatin1String(c.field), QLatin1String(c.typed));
        // None of the rows types this number, so reading it back means that there is no entry.
        const double sentinel = -12345.0;
        const double read = Stored(c.key, sentinel);
        // The condition as a whole picks between the sentinel and the row's number. The detection
        // tolerance is the exception: emptying its field stores 999999 itself, so that row expects
        // the number where the other rows marked kUnset expect no entry.
        EXPECT_EQ(read, c.stored == kUnset && QLatin1String(c.key) != "Exec.DetectTolerance" ? sentinel : c.stored)
            << c.field << " " << c.typed;
    }
}

TEST_F(CSolverDataDockFlowTest, HeightAndTimeStepStoreOnceTheirRowsAreOpen)
{
    // The height can be entered only while the ISA state is chosen.
    Click("m_pISACB");
    // Heights below zero are accepted, and emptying the field afterwards keeps the last height.
    Type("m_pHeightE", "-200");
    EXPECT_EQ(Stored("Flow.Height", 0.0), -200.0);
    Type("m_pHeightE", "");
    EXPECT_EQ(Stored("Flow.Height", 0.0), -200.0);
    ASSERT_TRUE(Choose("m_pTimeMarchingCB", "Dual Time"));
    // A negative time step is refused, so the read still gives its fallback of -1; 0.5 is then
    // stored.
    Type("m_pTimeStepE", "-0.1");
    EXPECT_EQ(Stored("Steps.TimeStep", -1.0), -1.0);
    Type("m_pTimeStepE", "0.5");
    EXPECT_EQ(Stored("Steps.TimeStep", -1.0), 0.5);
}

TEST_F(CSolverDataDockFlowTest, EmptyingAChangedGasConstantResetsItToItsDefault)
{
    Type("m_pGammaE", "1.3");
    Type("m_pGammaE", "");
    // Emptying removes the entry, unlike the Mach and height fields, which keep theirs. The
    // fallback of -1 cannot be a stored gamma, so reading it shows that the entry is gone.
    EXPECT_EQ(Stored("Flow.Gamma", -1.0), -1.0);
    Refresh();
    // After the reset the refresh leaves the field empty and does not fill in a number.
    EXPECT_EQ(Text("m_pGammaE"), "");
}

TEST_F(CSolverDataDockFlowTest, StateEntryChoiceEnablesItsRowsAndIsShownAgainByTheRefresh)
{
    Click("m_pISACB");
    EXPECT_TRUE(Solver().GetBool("Flow.UseISA", false));
    EXPECT_TRUE(IsEnabled("m_pHeightE"));
    EXPECT_TRUE(IsEnabled("m_pAtmosphereE"));
    EXPECT_FALSE(IsEnabled("m_pPressureE"));
    EXPECT_FALSE(IsEnabled("m_pTemperatureE"));
    // The two buttons exclude each other: choosing the pressure entry clears the ISA setting and
    // swaps which rows are enabled.
    Click("m_pPressureCB");
    EXPECT_FALSE(Solver().GetBool("Flow.UseISA", false));
    EXPECT_TRUE(IsEnabled("m_pPressureE"));
    EXPECT_FALSE(IsEnabled("m_pHeightE"));

    // Set without a click, so the refresh alone has to check the button and enable the matching
    // rows.
    Solver().SetBool("Flow.UseISA", true, false);
    Refresh();
    EXPECT_TRUE(Child<QAbstractButton>("m_pISACB")->isChecked());
    EXPECT_TRUE(IsEnabled("m_pHeightE"));
    EXPECT_FALSE(IsEnabled("m_pPressureE"));
}

TEST_F(CSolverDataDockFlowTest, PhaseFractionsAboveAHundredPercentShowTheWarning)
{
    // The gas phases belong to the multiple-phase models.
    ASSERT_TRUE(Choose("m_pPhysicalModelCB", "MPG"));
    Click("m_pSolveGasCB");
    // The fraction is stored straight from the value change. At 60 with one phase solved the sum
    // stays under 100.
    Child<QDoubleSpinBox>("m_pGasFractionE")->setValue(60.0);
    EXPECT_FALSE(IsShown("m_pFractionWarningT"));
    Click("m_pSolveVaporCB");
    Child<QDoubleSpinBox>("m_pVaporFractionE")->setValue(50.0);
    // 60 and 50 make 110, which is above 100.
    EXPECT_TRUE(IsShown("m_pFractionWarningT"));
    EXPECT_DOUBLE_EQ(Stored("Flow.GasFraction", 0.0), 60.0);
    EXPECT_DOUBLE_EQ(Stored("Flow.VaporFraction", 0.0), 50.0);
    // A fraction counts only while its phase is solved: with gas off the sum is 50 and the warning
    // goes.
    Click("m_pSolveGasCB");
    EXPECT_FALSE(Solver().GetBool("Flow.SolveGas", false));
    EXPECT_FALSE(IsShown("m_pFractionWarningT"));
    EXPECT_FALSE(IsEnabled("m_pGasFractionE"));
    Click("m_pSolveGasCB");
    // The 60 was kept while gas was off, so switching it on again brings the sum back to 110
    // without new input.
    EXPECT_TRUE(IsShown("m_pFractionWarningT"));
    // The warning has to be worked out from the stored settings as well, not just after an edit.
    Refresh();
    EXPECT_TRUE(IsShown("m_pFractionWarningT"));
}

TEST_F(CSolverDataDockFlowTest, VectorFieldsReadBlanksThenCommas)
{
    // Used as the fallback, so a removed entry reads as three unset components.
    const DVector3D unset = DVector3D::Set(kUnset, kUnset, kUnset);
    // The rows run on without a reset, so a refused text is expected to show the vector of an
    // earlier row: "1 2" keeps 1, 2, 3 and "1 2 3 4" keeps 1, 2, -3. The empty text removes the
    // entry.
    const struct {
        const char *field;
        const char *key;
        const char *typed;
        DVector3D stored;
    } cases[] = {
        // Three numbers each; a marked text stores nothing.
        {"m_pRefPointE", "Reference.RefPoint", "1,2,3", DVector3D::Set(1, 2, 3)},
        {"m_pRefPointE", "Reference.RefPoint", "1 2", DVector3D::Set(1, 2, 3)},
        {"m_pRefPointE", "Reference.RefPoint", "1 2 -3", DVector3D::Set(1, 2, -3)},
        {"m_pRefPointE", "Reference.RefPoint", "1 2 3 4", DVector3D::Set(1, 2, -3)},
        {"m_pRefPointE", "Reference.RefPoint", "", unset},
        {"m_pMomentsLengthE", "Reference.MomentsLength", "4, 5, 6", DVector3D::Set(4, 5, 6)},
        {"m_pMomentsLengthE", "Reference.MomentsLength", "4,,6", DVector3D::Set(4, 5, 6)},
        // Lengths above 0.
        {"m_pMomentsLengthE", "Reference.MomentsLength", "-1", DVector3D::Set(4, 5, 6)},
        {"m_pMomentsLengthE", "Reference.MomentsLength", "4 0 6", DVector3D::Set(4, 5, 6)},
        {"m_pDynamicPressureVelocityE", "Reference.DynamicPressureVelocity", "9 0 0", DVector3D::Set(9, 0, 0)},
        {"m_pDynamicPressureVelocityE", "Reference.DynamicPressureVelocity", "1 inf 2", DVector3D::Set(9, 0, 0)},
    };
    for (const auto &c : cases) {
        Type(QLatin1String(c.field), QLatin1String(c.typed));
        const DVector3D stored = Solver().GetDVector3D(QLatin1String(c.key), unset);
        EXPECT_EQ(stored.x, c.stored.x) << c.field << " " << c.typed;
        EXPECT_EQ(stored.y, c.stored.y) << c.field << " " << c.typed;
        EXPECT_EQ(stored.z, c.stored.z) << c.field << " " << c.typed;
    }
    Solver().SetRefPoint(DVector3D::Set(1, 2, 3));
    Refresh();
    // The refresh writes a comma and a blank between the numbers, whichever way they were typed.
    EXPECT_EQ(Text("m_pRefPointE"), "1, 2, 3");
    // One unset component is enough to leave the whole field empty, so no half-filled vector is
    // shown.
    Solver().SetRefPoint(DVector3D::Set(kUnset, 2, 3));
    Refresh();
    EXPECT_EQ(Text("m_pRefPointE"), "");
}

TEST_F(CSolverDataDockFlowTest, APickedPointFillsTheFieldStoresInOneStepAndEndsThePick)
{
    // Collects each receiver that the dock announces: itself when a pick begins, null when it
    // ends.
    QVector<IMouseClickReceiver *> picks;
    QObject::connect(&Dock(), &CDockWidget::SignalMouseClickReceiver,
                     [&picks](IMouseClickReceiver *receiver) { picks.append(receiver); });
    Click("m_pRefPointB");
    ASSERT_EQ(picks.size(), 1);
    // The cast yields the interface part of the dock, which is the pointer the signal carries and
    // may differ from the address of the dock itself.
    EXPECT_EQ(picks.at(0), static_cast<IMouseClickReceiver *>(&Dock()));
    const int steps = m_pSimulation->GetUndoCount();
    // Stands in for the click in the view, handing the dock the point directly.
    Dock().ReceivePoint(DVector3D::Set(1.5, -2, 1234567), IVector3D());
    // The field shows six digits, while the stored z below keeps 1234567 whole. The entry must
    // therefore come from the point and not from the text.
    EXPECT_EQ(Text("m_pRefPointE"), "1.5 -2 1.23457e+06");
    const DVector3D stored = Solver().GetDVector3D("Reference.RefPoint", DVector3D());
    EXPECT_EQ(stored.x, 1.5);
    EXPECT_EQ(stored.z, 1234567.0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
    // Without the closing null signal, later clicks would still go to the dock.
    ASSERT_EQ(picks.size(), 2);
    EXPECT_EQ(picks.at(1), nullptr);
}

// Showing the solver's settings stores none of them, even where a list has
// no entry for the stored value and shows its first: no undo step, and the
// simulation's pack is as it was.
TEST_F(CSolverDataDockFlowTest, ARefreshShowsTheSettingsWithoutStoringAny)
{
    // Both lists are first moved to another entry, so the refresh really has to change their
    // selection. That change is what could be mistaken for a choice by the user.
    ASSERT_TRUE(Choose("m_pBCDetectCB", "Impermeable"));
    ASSERT_TRUE(Choose("m_pWallFunctionCB", "Nichols"));
    Solver().SetInt("Exec.BCDetect", 99, 0);
    Solver().SetInt("Exec.WallFunction", 1, 0);
    // The saved bytes are compared besides the step count, which catches a value written without
    // an undo step.
    const QByteArray before = Solver().Save();
    const int steps = m_pSimulation->GetUndoCount();
    Refresh();
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
    EXPECT_EQ(Solver().Save(), before);
}

TEST_F(CSolverDataDockFlowTest, StepAndExecutionControlsStoreTheirValues)
{
    Spin("m_pStepsE", 40);
    Spin("m_pIterationsE", 700);
    Spin("m_pSaveEveryE", 25);
    Spin("m_pBackupAmountE", 3);
    Spin("m_pLoadThreadsE", 8);
    // Saving over the old files is on by default, so this one click turns it off; the read below
    // uses true as its fallback to tell the two apart.
    Click("m_pOverwriteSaveCB");
    Click("m_pNSResDropT");
    EXPECT_EQ(Solver().GetInt("Steps.Steps", 0), 40);
    EXPECT_EQ(Solver().GetInt("Steps.Iterations", 0), 700);
    EXPECT_EQ(Solver().GetInt("Steps.SaveEvery", 0), 25);
    EXPECT_EQ(Solver().GetInt("Steps.BackupAmount", 0), 3);
    // The thread count is kept with the execution settings, not with the steps.
    EXPECT_EQ(Solver().GetInt("Exec.ThreadLimit", 0), 8);
    EXPECT_FALSE(Solver().GetBool("Steps.SaveOverwrite", true));
    EXPECT_TRUE(Solver().GetBool("Steps.UseNSResDrop", false));
    // The limit field opens only once its switch is on, and is disabled again after the reset
    // below.
    EXPECT_TRUE(IsEnabled("m_pNSResDropE"));

    ASSERT_TRUE(Choose("m_pBCDetectCB", "Impermeable"));
    // The fallback of -1 is no list entry, so a choice that stored nothing would show here.
    EXPECT_EQ(Solver().GetInt("Exec.BCDetect", -1), 2);
    ASSERT_TRUE(Choose("m_pWallFunctionCB", "Nichols"));
    EXPECT_EQ(Solver().GetInt("Exec.WallFunction", -1), 3);

    // Back to the new simulation: the widgets must now show the defaults, although the tests above
    // changed several of them.
    ResetSettings();
    EXPECT_EQ(Text("m_pToleranceE"), "1e-08");
    EXPECT_EQ(Chosen("m_pBCDetectCB"), "Default");
    EXPECT_EQ(Chosen("m_pWallFunctionCB"), "None");
    EXPECT_EQ(Text("m_pTimeStepE"), "0.001");
    EXPECT_FALSE(IsEnabled("m_pNSResDropE"));
    // The unset number is stored here and must appear as an empty field, the reverse of emptying
    // the field to store it.
    Solver().SetDouble("Exec.DetectTolerance", kUnset, 1e-08);
    Refresh();
    EXPECT_EQ(Text("m_pToleranceE"), "");
}
} // namespace
