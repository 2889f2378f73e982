// The "Flow Condition" and "Reference Values" pages: the free stream by its
// entry mode, the gas constants, pressure and temperature or a standard
// atmosphere, the gas phases with their warning, and the reference values
// with the point picked in a view.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "foundation/geometry/ParseVector3D.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/model/simulation/CSolver.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <utility>

using namespace SolverDockWidgets;

namespace
{
// lowest() is the most negative finite double. min() would be the smallest positive one and would
// shut negative numbers out of the fields that take any sign.
constexpr double kMaximum = std::numeric_limits<double>::max();
constexpr double kLowest = std::numeric_limits<double>::lowest();
// The stored entry mode: 0 is Mach with two angles, 1 and 2 are a speed with two angles, and 3 is
// U, V and W.
const QString kEntry = QStringLiteral("Flow.Entry");
// Also the highest valid mode: FlowEntryKey uses it as its upper bound, so a further mode needs a
// change there and in ApplyFlowEntryRule.
constexpr int kUVW = 3;

// Six significant digits, with an exponent when the number is longer: 101325 reads "101325", but
// 1234567 reads "1.23457e+06". The text can thus be coarser than the stored value.
QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

// The key of a flow field in an entry mode: Mach or speed, then the two
// angles; U, V and W in the last mode. Empty for a mode that has none.
QString FlowEntryKey(qint64 entry, int component)
{
    // Components run from 0 to 2, which gives Flow.UVW0, Flow.UVW1 and Flow.UVW2.
    if (entry == kUVW)
        return QStringLiteral("Flow.UVW%1").arg(component);
    // The mode comes from the settings and may be out of range. The empty key tells
    // EditFlowEntryField to store nothing.
    if (entry < 0 || entry > kUVW)
        return QString();
    if (component == 1)
        return QStringLiteral("Flow.Alpha");
    if (component == 2)
        return QStringLiteral("Flow.Beta");
    // Modes 1 and 2 share Flow.Velocity, and modes 0 to 2 share the angles, so switching between
    // them shows the same stored numbers again. Mode 2 with component 0, for example, gives
    // Flow.Velocity.
    return entry == 0 ? QStringLiteral("Flow.Mach") : QStringLiteral("Flow.Velocity");
}

// Reading in ApplyFlowEntryRule and writing in EditFlowEntryField both take the default from here.
// The two must agree, or a field would show another default than the one its edit passes on.
double FlowEntryDefault(const QString &key)
{
    return key == QLatin1String("Flow.Mach") ? 0.4 : 0.0;
}

// Split on blanks, else on commas; false when neither reads three finite
// numbers.
bool ReadVector(const QString &text, DVector3D &point)
{
    // The point is overwritten even when the result is false, so a caller must test the result
    // before using it.
    bool ok = false;
    point = ParseVector3D(text, QLatin1Char(' '), ok);
    if (!ok)
        point = ParseVector3D(text, QLatin1Char(','), ok);
    // Keeps an infinity or a NaN out of the settings even where the parser accepts one.
    return ok && std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}
} // namespace

void CSolverDataDock::on_m_pFlowEntryCB_currentIndexChanged(int index)
{
    // Runs during a refresh too, storing the mode just shown.
    if (!EditSolver([&](CSolver &solver) { solver.SetInt(kEntry, index, 0); }))
        return;
    // Relies on EditSolver returning true only when there is a solver, since the pointer is
    // dereferenced without a test of its own.
    ApplyFlowEntryRule(*Solver(), index);
}

// Fits the three shared fields to a mode: captions, accepted numbers, then the stored values. It
// is called by the mode's slot and by RefreshFlowPage. A mode outside 0 to 3 leaves the fields as
// they were.
void CSolverDataDock::ApplyFlowEntryRule(const CSolver &solver, int entry)
{
    const CSolverDataDockForm &f = *m_pForm;
    QStringList captions;
    if (entry == 0)
        captions = QStringList{QStringLiteral("Mach"), QStringLiteral("Alpha [deg]"), QStringLiteral("Beta [deg]")};
    else if (entry == 1 || entry == 2)
        captions = QStringList{QStringLiteral("Velocity [m/sec]"), QStringLiteral("Alpha [deg]"),
                               QStringLiteral("Beta [deg]")};
    else if (entry == kUVW)
        captions = QStringList{QStringLiteral("U [m/sec]"), QStringLiteral("V [m/sec]"), QStringLiteral("W [m/sec]")};
    else
        return;
    // Both arrays are in the component order of FlowEntryKey, so one index picks the label, the
    // field and the key.
    QLabel *const labels[] = {f.m_pFlowEntry1T, f.m_pFlowEntry2T, f.m_pFlowEntry3T};
    CLineEdit *const fields[] = {f.m_pFlowEntry1E, f.m_pFlowEntry2E, f.m_pFlowEntry3E};
    // The former value is put back at the end instead of false, so that a call from within a
    // refresh does not end that refresh early.
    const bool formerRefreshing = std::exchange(m_bRefreshing, true);
    for (int component = 0; component < 3; ++component) {
        const QString key = FlowEntryKey(entry, component);
        labels[component]->setText(captions.at(component));
        // Mach and the speed are magnitudes; the angles and U, V, W take any sign.
        const bool magnitude = entry != kUVW && component == 0;
        // The fields are reused by all modes, so the rule is set anew each time: going from mode 0
        // to mode 3 turns the first field from a Mach number, not negative, into U, which may be
        // negative.
        SetFrisaNumberField(fields[component], magnitude ? FrisaQuantity_e::NotNegative : FrisaQuantity_e::Finite,
                            captions.at(component));
        fields[component]->setText(Number(solver.GetDouble(key, FlowEntryDefault(key))));
    }
    m_bRefreshing = formerRefreshing;
}

// Stores one of the three fields under the key of the current mode. In mode 1, "5" in the second
// field has component 1, so Flow.Alpha becomes 5.
void CSolverDataDock::EditFlowEntryField(const QLineEdit &field, int component)
{
    double value = 0.0;
    // An empty field is no value: the stored one stays.
    if (m_bRefreshing || field.text().trimmed().isEmpty() || !ReadNumber(field, kLowest, kMaximum, kUnset, value))
        return;
    EditSolver([&](CSolver &solver) {
        // The mode is taken from the solver and not from the combo box, so the number goes to the
        // key of the mode that is stored.
        const QString key = FlowEntryKey(solver.GetInt(kEntry, 0), component);
        if (key.isEmpty())
            return;
        // U, V and W have their own setter, which takes the component's index instead of a key.
        if (key.startsWith(QLatin1String("Flow.UVW")))
            solver.SetFlowUVW(component, value);
        else
            solver.SetDouble(key, value, FlowEntryDefault(key));
    });
}

// The three slots differ only in the component they pass: 0 is Mach, speed or U, 1 is Alpha or V,
// 2 is Beta or W.
void CSolverDataDock::on_m_pFlowEntry1E_editingFinished()
{
    EditFlowEntryField(*m_pForm->m_pFlowEntry1E, 0);
}

void CSolverDataDock::on_m_pFlowEntry2E_editingFinished()
{
    EditFlowEntryField(*m_pForm->m_pFlowEntry2E, 1);
}

void CSolverDataDock::on_m_pFlowEntry3E_editingFinished()
{
    EditFlowEntryField(*m_pForm->m_pFlowEntry3E, 2);
}

void CSolverDataDock::EditGasConstant(const QLineEdit &field, const QString &key, double defaultValue)
{
    // Only an empty field gives the default; text that is no number above 0
    // keeps the stored value rather than resetting it.
    double value = 0.0;
    // The range given to ReadNumber starts at 0, so the second test is what refuses 0 itself. A
    // cleared Gamma field stores 1.4, while "0" changes nothing.
    if (!ReadNumber(field, 0.0, kMaximum, defaultValue, value) || value <= 0.0)
        return;
    EditDouble(key, value, defaultValue);
}

void CSolverDataDock::on_m_pGammaE_editingFinished()
{
    // The default must match the 1.4 in RefreshFlowPage, which hands it to GetDouble and BlankAt.
    // Otherwise clearing the field would store one default while the page assumes another. The
    // same holds for 287.22 below.
    EditGasConstant(*m_pForm->m_pGammaE, QStringLiteral("Flow.Gamma"), 1.4);
}

void CSolverDataDock::on_m_pRE_editingFinished()
{
    EditGasConstant(*m_pForm->m_pRE, QStringLiteral("Flow.R"), 287.22);
}

// Opens one of the two groups of widgets and closes the other. It stores nothing; the slots below
// and RefreshFlowPage call it with the choice that is stored.
void CSolverDataDock::ApplyStateEntryRule(bool standardAtmosphere)
{
    const CSolverDataDockForm &f = *m_pForm;
    Enable({f.m_pPressureT, f.m_pPressureE, f.m_pTemperatureT, f.m_pTemperatureE}, !standardAtmosphere);
    Enable({f.m_pHeightT, f.m_pHeightE, f.m_pAtmosphereT, f.m_pAtmosphereE}, standardAtmosphere);
}

// The checked state is ignored: a click here selects pressure and temperature, and one on the
// other button selects the standard atmosphere. Qt does not emit clicked for setChecked, so a
// refresh does not come through here.
void CSolverDataDock::on_m_pPressureCB_clicked(bool)
{
    if (EditSolver([](CSolver &solver) { solver.SetBool(QStringLiteral("Flow.UseISA"), false, false); }))
        ApplyStateEntryRule(false);
}

void CSolverDataDock::on_m_pISACB_clicked(bool)
{
    if (EditSolver([](CSolver &solver) { solver.SetBool(QStringLiteral("Flow.UseISA"), true, false); }))
        ApplyStateEntryRule(true);
}

void CSolverDataDock::on_m_pPressureE_editingFinished()
{
    // An emptied field is skipped, so the stored pressure stays. The text is not put back here;
    // the next refresh shows the stored number again.
    if (!m_pForm->m_pPressureE->text().trimmed().isEmpty())
        EditNumberField(*m_pForm->m_pPressureE, QStringLiteral("Flow.Pressure"), 0.0, kMaximum, kUnset, 101325.0);
}

void CSolverDataDock::on_m_pTemperatureE_editingFinished()
{
    if (!m_pForm->m_pTemperatureE->text().trimmed().isEmpty())
        EditNumberField(*m_pForm->m_pTemperatureE, QStringLiteral("Flow.Temperature"), 0.0, kMaximum, kUnset, 288.0);
}

void CSolverDataDock::on_m_pHeightE_editingFinished()
{
    // Unlike pressure and temperature, the height may be negative, so its range starts at kLowest.
    if (!m_pForm->m_pHeightE->text().trimmed().isEmpty())
        EditNumberField(*m_pForm->m_pHeightE, QStringLiteral("Flow.Height"), kLowest, kMaximum, kUnset, 0.0);
}

void CSolverDataDock::on_m_pAtmosphereE_valueChanged(int value)
{
    EditInt(QStringLiteral("Flow.ISA"), value, 0);
}

// Shows the warning when the phases being solved take more than 100 together. A phase that is not
// solved counts as 0: 70 and 40 give 110 and the warning, but with vapor switched off the sum is
// 70. Exactly 100 gives no warning. It reads the solver and not the widgets, so it must run after
// a change is stored.
void CSolverDataDock::ApplyFractionWarning(const CSolver &solver)
{
    const double gas = solver.GetBool(QStringLiteral("Flow.SolveGas"), false)
                           ? solver.GetDouble(QStringLiteral("Flow.GasFraction"), 0.0)
                           : 0.0;
    const double vapor = solver.GetBool(QStringLiteral("Flow.SolveVapor"), false)
                             ? solver.GetDouble(QStringLiteral("Flow.VaporFraction"), 0.0)
                             : 0.0;
    m_pForm->m_pFractionWarningT->setVisible(gas + vapor > 100.0);
}

void CSolverDataDock::EditPhase(const QString &key, bool solved, QWidget *caption, QWidget *field)
{
    // When the edit fails, the method leaves before the widgets change, so they do not show a
    // state that was not stored.
    if (m_bRefreshing || !EditSolver([&](CSolver &solver) { solver.SetBool(key, solved, false); }))
        return;
    Enable({caption, field}, solved);
    // Switching a phase on or off changes the sum even though no fraction was edited.
    ApplyFractionWarning(*Solver());
}

void CSolverDataDock::EditFraction(const QString &key, double value)
{
    // A spin box emits valueChanged for setValue as well. Without the flag, filling the page would
    // write the shown numbers back as if the user had edited them.
    if (m_bRefreshing || !EditSolver([&](CSolver &solver) { solver.SetDouble(key, value, 0.0); }))
        return;
    ApplyFractionWarning(*Solver());
}

void CSolverDataDock::on_m_pSolveGasCB_clicked(bool checked)
{
    EditPhase(QStringLiteral("Flow.SolveGas"), checked, m_pForm->m_pGasFractionT, m_pForm->m_pGasFractionE);
}

void CSolverDataDock::on_m_pSolveVaporCB_clicked(bool checked)
{
    EditPhase(QStringLiteral("Flow.SolveVapor"), checked, m_pForm->m_pVaporFractionT, m_pForm->m_pVaporFractionE);
}

void CSolverDataDock::on_m_pGasFractionE_valueChanged(double value)
{
    EditFraction(QStringLiteral("Flow.GasFraction"), value);
}

void CSolverDataDock::on_m_pVaporFractionE_valueChanged(double value)
{
    EditFraction(QStringLiteral("Flow.VaporFraction"), value);
}

// Fills the page from the solver. It does not raise m_bRefreshing for the whole page, so
// EditFraction ignores the setValue calls below only if the caller has raised it.
void CSolverDataDock::RefreshFlowPage(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    const qint64 entry = solver.GetInt(kEntry, 0);
    ShowIndex(f.m_pFlowEntryCB, entry);
    // Called directly because the combo box emits no signal when its index stays the same: two
    // solvers both in mode 0 can still have different Mach numbers.
    ApplyFlowEntryRule(solver, int(entry));
    f.m_pGammaE->setText(BlankAt(solver.GetDouble(QStringLiteral("Flow.Gamma"), 1.4), 1.4));
    f.m_pRE->setText(BlankAt(solver.GetDouble(QStringLiteral("Flow.R"), 287.22), 287.22));
    f.m_pPressureE->setText(Number(solver.GetDouble(QStringLiteral("Flow.Pressure"), 101325.0)));
    f.m_pTemperatureE->setText(Number(solver.GetDouble(QStringLiteral("Flow.Temperature"), 288.0)));
    f.m_pHeightE->setText(Number(solver.GetDouble(QStringLiteral("Flow.Height"), 0.0)));
    f.m_pAtmosphereE->setValue(int(solver.GetInt(QStringLiteral("Flow.ISA"), 0)));
    const bool standardAtmosphere = solver.GetBool(QStringLiteral("Flow.UseISA"), false);
    // setChecked does not emit clicked, so the slots do not run and the groups have to be opened
    // and closed here. The phase fields below need the same.
    ApplyStateEntryRule(standardAtmosphere);
    f.m_pISACB->setChecked(standardAtmosphere);
    f.m_pPressureCB->setChecked(!standardAtmosphere);

    const bool gas = solver.GetBool(QStringLiteral("Flow.SolveGas"), false);
    f.m_pSolveGasCB->setChecked(gas);
    Enable({f.m_pGasFractionT, f.m_pGasFractionE}, gas);
    f.m_pGasFractionE->setValue(solver.GetDouble(QStringLiteral("Flow.GasFraction"), 0.0));
    const bool vapor = solver.GetBool(QStringLiteral("Flow.SolveVapor"), false);
    f.m_pSolveVaporCB->setChecked(vapor);
    Enable({f.m_pVaporFractionT, f.m_pVaporFractionE}, vapor);
    f.m_pVaporFractionE->setValue(solver.GetDouble(QStringLiteral("Flow.VaporFraction"), 0.0));
    ApplyFractionWarning(solver);
}

void CSolverDataDock::on_m_pRefPointB_clicked()
{
    // Names this dock as the receiver of clicks in a view. ReceivePoint gives that up again, so
    // one press of the button picks one point.
    emit SignalMouseClickReceiver(this);
}

void CSolverDataDock::ReceivePoint(DVector3D point, IVector3D)
{
    if (Solver()) {
        // The field shows the point without storing its text; the point is
        // stored whole.
        const bool formerRefreshing = std::exchange(m_bRefreshing, true);
        // The text has six digits at most: an x of 1.23456789 shows as 1.23457, while the solver
        // gets the full number below.
        m_pForm->m_pRefPointE->setText(
            QStringLiteral("%1 %2 %3").arg(Number(point.x), Number(point.y), Number(point.z)));
        m_bRefreshing = formerRefreshing;
        EditSolver([&](CSolver &solver) { solver.SetRefPoint(point); });
    }
    // Emitted without a solver too, so that the pick ends in either case.
    emit SignalMouseClickReceiver(nullptr);
}

// Stores the three numbers together or not at all: "1 2" leaves the stored vector as it was.
void CSolverDataDock::EditVectorField(const QLineEdit &field, const QString &key)
{
    DVector3D point;
    if (m_bRefreshing || !IsStorableFieldText(field) || !ReadVector(field.text(), point))
        return;
    EditSolver([&](CSolver &solver) { solver.SetDVector3D(key, point, DVector3D::Set(kUnset, kUnset, kUnset)); });
}

void CSolverDataDock::on_m_pRefPointE_editingFinished()
{
    EditVectorField(*m_pForm->m_pRefPointE, QStringLiteral("Reference.RefPoint"));
}

void CSolverDataDock::on_m_pMomentsLengthE_editingFinished()
{
    EditVectorField(*m_pForm->m_pMomentsLengthE, QStringLiteral("Reference.MomentsLength"));
}

void CSolverDataDock::on_m_pDynamicPressureVelocityE_editingFinished()
{
    EditVectorField(*m_pForm->m_pDynamicPressureVelocityE, QStringLiteral("Reference.DynamicPressureVelocity"));
}

void CSolverDataDock::on_m_pReynoldsLengthE_editingFinished()
{
    // No test for an empty field comes first, as these values have no number for a default:
    // RefreshReferencePage reads them with kUnset and passes them through BlankAt.
    EditNumberField(*m_pForm->m_pReynoldsLengthE, QStringLiteral("Reference.ReynoldsLength"), kLowest, kMaximum, kUnset,
                    kUnset);
}

void CSolverDataDock::on_m_pTurbVelocityE_editingFinished()
{
    EditNumberField(*m_pForm->m_pTurbVelocityE, QStringLiteral("Reference.TurbVelocity"), kLowest, kMaximum, kUnset,
                    kUnset);
}

void CSolverDataDock::on_m_pForceSummationPressureE_editingFinished()
{
    EditNumberField(*m_pForm->m_pForceSummationPressureE, QStringLiteral("Reference.ForceSummationPressure"), kLowest,
                    kMaximum, kUnset, kUnset);
}

void CSolverDataDock::on_m_pReferenceAreaE_editingFinished()
{
    EditNumberField(*m_pForm->m_pReferenceAreaE, QStringLiteral("Reference.RefArea"), kLowest, kMaximum, kUnset,
                    kUnset);
}

void CSolverDataDock::RefreshReferencePage(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    const DVector3D unset = DVector3D::Set(kUnset, kUnset, kUnset);
    // Gives the text of a stored vector, or none when it is unset. Commas are used here and blanks
    // in ReceivePoint; ReadVector tries both.
    const auto triple = [&](const char *key) {
        const DVector3D point = solver.GetDVector3D(QLatin1String(key), unset);
        // Testing x alone is enough as long as the three components are set together, as
        // EditVectorField does. The comparison is exact because kUnset is a marker handed back as
        // it is, not a computed number.
        return point.x == kUnset ? QString()
                                 : QStringLiteral("%1, %2, %3").arg(Number(point.x), Number(point.y), Number(point.z));
    };
    f.m_pRefPointE->setText(triple("Reference.RefPoint"));
    f.m_pMomentsLengthE->setText(triple("Reference.MomentsLength"));
    f.m_pDynamicPressureVelocityE->setText(triple("Reference.DynamicPressureVelocity"));
    const struct {
        QLineEdit *field;
        const char *key;
    } values[] = {
        {f.m_pReynoldsLengthE, "Reference.ReynoldsLength"},
        {f.m_pTurbVelocityE, "Reference.TurbVelocity"},
        {f.m_pForceSummationPressureE, "Reference.ForceSummationPressure"},
        {f.m_pReferenceAreaE, "Reference.RefArea"},
    };
    // kUnset is both the default for reading and the value to blank, so a missing setting does not
    // appear as a number.
    for (const auto &value : values)
        value.field->setText(BlankAt(solver.GetDouble(QLatin1String(value.key), kUnset), kUnset));
}
