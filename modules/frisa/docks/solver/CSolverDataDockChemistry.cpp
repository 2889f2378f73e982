// The solver dock's chemistry options of a gas of several components: the
// models with their show and enable rules and the two databases.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "foundation/IPromptService.h"
#include "gui/dialogs/OpenFileDialog.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"

#include <QLocale>

using namespace SolverDockWidgets;

namespace
{
// Handles the chemistry options of the gas models page: each handler turns a combo index or field
// text into a value and stores it under a "Vrek." key through the dock's edit helpers. Options
// that govern other widgets then reapply the show and enable rules, which read the solver after
// the edit, so the store has to come first. RefreshGasModelsPage runs the other way, from solver
// to widgets, and relies on m_bRefreshing to keep the handlers from writing the shown values back.
// The defaults given to the edits are repeated in the refresh and have to stay equal to them.
constexpr qint64 kEquillibrium = 0;
constexpr qint64 kNonEquillibrium = 1;
constexpr qint64 kMultiComponentGas = 4;

// The stored option of entry index of a vocabulary list.
qint64 Chosen(const QVector<int> &order, int index)
{
    // Combo positions are not the stored numbers here; the vocabulary list translates one into the
    // other, and ShowPosition is given the same lists on refresh.
    return OptionAt(order, index);
}
} // namespace

// Switches between two groups of widgets by the kinetics value: 1 shows the reaction file,
// limiter, equilibrium and preset widgets, 0 shows the Tovan database ones. Any other value hides
// both groups.
void CSolverDataDock::ApplyKineticsRule(qint64 kinetics, bool createTovan)
{
    const CSolverDataDockForm &f = *m_pForm;
    Show({f.m_pReactionsFileT, f.m_pReactionsFileE, f.m_pReactionsFileB, f.m_pNeqModelLimiterCB, f.m_pNeqModelLimiterT,
          f.m_pDisableChemicalKineticsCB, f.m_pChemicalEquillibriumCB, f.m_pChemicalEquillibriumT, f.m_pMCGPresetCB,
          f.m_pMCGPresetT},
         kinetics == kNonEquillibrium);
    Show({f.m_pTovanDBPathT, f.m_pTovanDBPathE, f.m_pTovanDBPathB, f.m_pTabulateCB}, kinetics == kEquillibrium);
    // The limits need both conditions. With kinetics 1 and createTovan true they stay hidden,
    // although the stored flag is kept.
    ApplyTovanRule(kinetics == kEquillibrium && createTovan);
    // Runs after the Show calls above, so that they cannot bring back what it hides.
    if (GetUserFlag())
        HideBatchWidgets();
}

// Takes the finished decision from its callers and tests no option itself; the pressure and
// temperature limits and the resolution appear and vanish together.
void CSolverDataDock::ApplyTovanRule(bool shown)
{
    const CSolverDataDockForm &f = *m_pForm;
    Show({f.m_pTabulatePMaxE, f.m_pTabulatePMinE, f.m_pTabulateTMaxE, f.m_pTabulateTMinE, f.m_pTabulatePMinT,
          f.m_pTabulatePMaxT, f.m_pTabulationResolutionE, f.m_pTabulationResolutionT, f.m_pTabulatePressureT,
          f.m_pTabulateTemperatureT},
         shown);
}

// Covers the options whose dependent widgets hang on a single stored value. The vibrational
// temperature is hidden when it does not apply, the others are merely greyed out.
void CSolverDataDock::ApplyChemistryModelRules(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    Show({f.m_pVibrationalTemperatureT, f.m_pVibrationalTemperatureE}, solver.GetThermalRelaxation() == 1);
    Enable({f.m_pViscousModelT, f.m_pViscousModelCB}, solver.GetTransportModel() == 1);
    const qint64 diffusion = solver.GetMassDiffusion();
    // Two of the mass diffusion models take a value. The default that the handler passes, 3, is
    // not among them, so the field is disabled for it.
    Enable({f.m_pMassDiffusionValueT, f.m_pMassDiffusionValueE}, diffusion == 0 || diffusion == 1);
    // The same test for scheme 5 stands in the scheme handler and in the refresh; a change has to
    // reach all three.
    Enable({f.m_pNeqSubIterT, f.m_pNeqSubIterE}, solver.GetNeqScheme() == 5);
}

// Common path of the model combos. The rules are run for whichever option changed, so a combo
// handler needs to know nothing about its dependents.
void CSolverDataDock::EditChemistryOption(const QString &key, qint64 value, qint64 defaultValue)
{
    if (m_bRefreshing)
        return;
    // A true result also proves that a solver exists, which is what allows Solver() to be
    // dereferenced below without a test.
    if (!EditSolver([&](CSolver &s) { s.SetInt(key, value, defaultValue); }))
        return;
    const CSolver &solver = *Solver();
    // Both rules read the stored options again instead of using the value passed in, because they
    // depend on several keys and not just on the edited one.
    ApplyChemistryModelRules(solver);
    ApplyKineticsRule(solver.GetChemicalKinetics(), solver.GetBool(QStringLiteral("Vrek.CreateTovan"), false));
}

// Stores a non-negative number, or the default for an empty field. Text that is refused stays in
// the field while the solver keeps its former value: "-3" changes nothing, an empty pressure
// minimum stores 5000.
void CSolverDataDock::EditChemistryNumber(const QLineEdit &field, const QString &key, double defaultValue)
{
    if (m_bRefreshing || !IsStorableFieldText(field))
        return;
    const QString text = field.text().trimmed();
    double value = defaultValue;
    if (!text.isEmpty()) {
        bool ok = false;
        // The C locale fixes the decimal point whatever the user's regional settings are.
        value = QLocale::c().toDouble(text, &ok);
        if (!ok || value < 0.0)
            return;
    }
    EditDouble(key, value, defaultValue);
}

void CSolverDataDock::on_m_pChemicalKineticsCB_currentIndexChanged(int index)
{
    EditChemistryOption(QStringLiteral("Vrek.ChemicalKinetics"), Chosen(FrisaChemicalKineticsValues(), index), 0);
}

void CSolverDataDock::on_m_pChemicalEquillibriumCB_currentIndexChanged(int index)
{
    EditChemistryOption(QStringLiteral("Vrek.ChemicalEquillibrium"), Chosen(FrisaChemicalEquillibriumValues(), index),
                        0);
}

void CSolverDataDock::on_m_pThermalRelaxationCB_currentIndexChanged(int index)
{
    EditChemistryOption(QStringLiteral("Vrek.ThermalRelaxation"), Chosen(FrisaThermalRelaxationValues(), index), 0);
}

void CSolverDataDock::on_m_pThermodynamicalPropertiesCB_currentIndexChanged(int index)
{
    EditChemistryOption(QStringLiteral("Vrek.ThermodynamicalProperties"),
                        Chosen(FrisaThermodynamicalPropertiesValues(), index), 0);
}

// The default is 1 here, the very value that enables the viscous model combo in
// ApplyChemistryModelRules.
void CSolverDataDock::on_m_pTransportModelCB_currentIndexChanged(int index)
{
    EditChemistryOption(QStringLiteral("Vrek.TransportModel"), Chosen(FrisaTransportModelValues(), index), 1);
}

void CSolverDataDock::on_m_pViscousModelCB_currentIndexChanged(int index)
{
    EditChemistryOption(QStringLiteral("Vrek.ViscousModel"), Chosen(FrisaViscousModelValues(), index), 0);
}

void CSolverDataDock::on_m_pMassDiffusionCB_currentIndexChanged(int index)
{
    EditChemistryOption(QStringLiteral("Vrek.MassDiffusion"), Chosen(FrisaMassDiffusionValues(), index), 3);
}

// Bypasses EditChemistryOption, since no show or enable rule reads the limiter. The comparison
// avoids an edit bracket when the stored limiter is chosen again.
void CSolverDataDock::on_m_pNeqModelLimiterCB_currentIndexChanged(int index)
{
    const CSolver *solver = Solver();
    const qint64 limiter = Chosen(FrisaNeqLimiterValues(), index);
    if (!m_bRefreshing && solver && solver->GetNeqLimiter() != limiter)
        EditInt(QStringLiteral("Vrek.NeqLimiter"), limiter, 4);
}

// Updates just the one dependent pair, the sub-iteration label and field, instead of running all
// chemistry rules.
void CSolverDataDock::on_m_pNeqModelSchemeCB_currentIndexChanged(int index)
{
    const CSolver *solver = Solver();
    if (m_bRefreshing || !solver)
        return;
    const qint64 scheme = Chosen(FrisaNeqSchemeValues(), index);
    if (solver->GetNeqScheme() != scheme)
        EditInt(QStringLiteral("Vrek.NeqScheme"), scheme, 2);
    // Stands outside the comparison, so the field follows the combo even when the scheme was
    // already stored.
    Enable({m_pForm->m_pNeqSubIterT, m_pForm->m_pNeqSubIterE}, scheme == 5);
}

void CSolverDataDock::on_m_pNeqSubIterE_valueChanged(int value)
{
    // Setting a spin box from code emits valueChanged as well, so the flag keeps the refresh from
    // storing what it has just read.
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Vrek.NeqSubIterAmount"), value, 1);
}

// Qt emits clicked for user action and not for setChecked, so a refresh does not come through
// here. An unchanged state opens no edit.
void CSolverDataDock::on_m_pDisableChemicalKineticsCB_clicked(bool checked)
{
    const CSolver *solver = Solver();
    const QString key = QStringLiteral("Vrek.DisableChemicalKinetics");
    if (solver && solver->GetBool(key, false) != checked)
        EditBool(key, checked, false);
}

void CSolverDataDock::on_m_pTabulateCB_clicked(bool checked)
{
    const CSolver *solver = Solver();
    const QString key = QStringLiteral("Vrek.CreateTovan");
    if (!solver || solver->GetBool(key, false) == checked)
        return;
    EditBool(key, checked, false);
    // The kinetics value needs no test here, because ApplyKineticsRule shows this box for kinetics
    // 0 alone.
    ApplyTovanRule(checked);
}

// An empty field stores kUnset, which is also the default, so clearing the text takes the value
// back to unset.
void CSolverDataDock::on_m_pMassDiffusionValueE_editingFinished()
{
    EditChemistryNumber(*m_pForm->m_pMassDiffusionValueE, QStringLiteral("Vrek.MassDiffusionValue"), kUnset);
}

void CSolverDataDock::on_m_pTurbSchmidtE_editingFinished()
{
    EditChemistryNumber(*m_pForm->m_pTurbSchmidtE, QStringLiteral("Vrek.TurbSchmidtValue"), kUnset);
}

void CSolverDataDock::on_m_pVibrationalTemperatureE_editingFinished()
{
    EditChemistryNumber(*m_pForm->m_pVibrationalTemperatureE, QStringLiteral("Vrek.VibTemperature"), kUnset);
}

// The integer counterpart of EditChemistryNumber: empty text stands for 500, while "12.5" or "-1"
// is refused and leaves the stored resolution alone.
void CSolverDataDock::on_m_pTabulationResolutionE_editingFinished()
{
    if (m_bRefreshing)
        return;
    const QString text = m_pForm->m_pTabulationResolutionE->text().trimmed();
    qint64 value = 500;
    if (!text.isEmpty()) {
        bool ok = false;
        value = QLocale::c().toLongLong(text, &ok);
        if (!ok || value < 0)
            return;
    }
    EditInt(QStringLiteral("Vrek.TabulationResolution"), value, 500);
}

// The default of each of these four limits is repeated in the table of RefreshGasModelsPage; if
// the two differed, an empty field would store one number and the refresh would assume another.
void CSolverDataDock::on_m_pTabulatePMinE_editingFinished()
{
    EditChemistryNumber(*m_pForm->m_pTabulatePMinE, QStringLiteral("Vrek.TabulationPressureMin"), 5000);
}

void CSolverDataDock::on_m_pTabulatePMaxE_editingFinished()
{
    EditChemistryNumber(*m_pForm->m_pTabulatePMaxE, QStringLiteral("Vrek.TabulationPressureMax"), 5000000);
}

void CSolverDataDock::on_m_pTabulateTMinE_editingFinished()
{
    EditChemistryNumber(*m_pForm->m_pTabulateTMinE, QStringLiteral("Vrek.TabulationTemperatureMin"), 50);
}

void CSolverDataDock::on_m_pTabulateTMaxE_editingFinished()
{
    EditChemistryNumber(*m_pForm->m_pTabulateTMaxE, QStringLiteral("Vrek.TabulationTemperatureMax"), 10000);
}

void CSolverDataDock::on_m_pTovanDBPathE_editingFinished()
{
    EditPathField(*m_pForm->m_pTovanDBPathE);
}

void CSolverDataDock::on_m_pCanteraDBFileE_editingFinished()
{
    EditPathField(*m_pForm->m_pCanteraDBFileE);
}

// An empty answer leaves both the field and the stored path as they were.
void CSolverDataDock::on_m_pTovanDBPathB_clicked()
{
    const QString folder = IPromptService::Instance().GetExistingDirectory(nullptr, tr("Select Tovan Path"), QString());
    if (folder.isEmpty())
        return;
    m_pForm->m_pTovanDBPathE->setText(folder);
    // setText does not emit editingFinished, so the handler is called directly; without it the
    // chosen folder would stand in the field but not be stored.
    on_m_pTovanDBPathE_editingFinished();
}

void CSolverDataDock::on_m_pCanteraDBFileB_clicked()
{
    QLineEdit *field = m_pForm->m_pCanteraDBFileE;
    // Passes the present field text to the dialog along with the filter.
    const QString path = OpenFileDialog(this, tr("Select cantera db file"), field->text(), tr("All Files (*)"));
    if (path.isEmpty())
        return;
    field->setText(path);
    // Called by hand for the same reason as in the Tovan folder button.
    on_m_pCanteraDBFileE_editingFinished();
}

// Expects the caller to have set m_bRefreshing, which it does not do itself: filling the widgets
// emits change signals whose handlers would otherwise open edits on the solver.
void CSolverDataDock::RefreshGasModelsPage(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    ShowPosition(f.m_pMassDiffusionCB, FrisaMassDiffusionValues(), solver.GetMassDiffusion());
    f.m_pMassDiffusionValueE->setText(
        BlankAt(solver.GetDouble(QStringLiteral("Vrek.MassDiffusionValue"), kUnset), kUnset));
    f.m_pTurbSchmidtE->setText(BlankAt(solver.GetDouble(QStringLiteral("Vrek.TurbSchmidtValue"), kUnset), kUnset));
    const qint64 resolution = solver.GetInt(QStringLiteral("Vrek.TabulationResolution"), 500);
    // The default is shown as an empty field, matching the handler that reads empty as 500. A
    // stored 250 appears as "250", a stored 500 as blank.
    f.m_pTabulationResolutionE->setText(resolution == 500 ? QString() : QString::number(resolution));
    // One row per tabulation limit, with the default used twice: as the fallback for a missing key
    // and as the value passed to BlankAt.
    const struct {
        QLineEdit *field;
        const char *key;
        double defaultValue;
    } limits[] = {
        {f.m_pTabulatePMinE, "Vrek.TabulationPressureMin", 5000},
        {f.m_pTabulatePMaxE, "Vrek.TabulationPressureMax", 5000000},
        {f.m_pTabulateTMinE, "Vrek.TabulationTemperatureMin", 50},
        {f.m_pTabulateTMaxE, "Vrek.TabulationTemperatureMax", 10000},
    };
    for (const auto &limit : limits)
        limit.field->setText(
            BlankAt(solver.GetDouble(QLatin1String(limit.key), limit.defaultValue), limit.defaultValue));
    f.m_pCanteraDBFileE->setText(solver.GetString(QStringLiteral("Vrek.CanteraDBFile"), QString()));
    f.m_pTovanDBPathE->setText(solver.GetString(QStringLiteral("Vrek.TovanDBPath"), QString()));
    ShowPosition(f.m_pChemicalKineticsCB, FrisaChemicalKineticsValues(), solver.GetChemicalKinetics());
    ShowPosition(f.m_pThermalRelaxationCB, FrisaThermalRelaxationValues(), solver.GetThermalRelaxation());
    ShowPosition(f.m_pThermodynamicalPropertiesCB, FrisaThermodynamicalPropertiesValues(),
                 solver.GetThermodynamicalProperties());
    ShowPosition(f.m_pTransportModelCB, FrisaTransportModelValues(), solver.GetTransportModel());
    ShowPosition(f.m_pViscousModelCB, FrisaViscousModelValues(), solver.GetViscousModel());
    ShowPosition(f.m_pChemicalEquillibriumCB, FrisaChemicalEquillibriumValues(), solver.GetChemicalEquillibrium());
    ShowPosition(f.m_pNeqModelLimiterCB, FrisaNeqLimiterValues(), solver.GetNeqLimiter());
    ShowPosition(f.m_pNeqModelSchemeCB, FrisaNeqSchemeValues(), solver.GetNeqScheme());
    // The physical model decides what is enabled at all; the refresh applies
    // only the rules that it leaves to the options.
    Enable({f.m_pNeqSubIterT, f.m_pNeqSubIterE}, solver.GetNeqScheme() == 5);
    const qint64 kinetics = solver.GetChemicalKinetics();
    ApplyKineticsRule(kinetics, solver.GetBool(QStringLiteral("Vrek.CreateTovan"), false));
    // Enabling is separate from showing: with kinetics 1 and a preset other than 0 the reaction
    // file widgets are visible but greyed out. The physical model has to be the gas of several
    // components as well.
    Enable({f.m_pReactionsFileT, f.m_pReactionsFileE, f.m_pReactionsFileB},
           kinetics == kNonEquillibrium && solver.GetMCGPreset() == 0 &&
               solver.GetPhysicalModel() == kMultiComponentGas);
    f.m_pNeqSubIterE->setValue(int(solver.GetInt(QStringLiteral("Vrek.NeqSubIterAmount"), 1)));
}
