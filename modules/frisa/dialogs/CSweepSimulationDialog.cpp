/*
 * Turns one parameter, two bounds and a number of values into case folders below a directory the
 * user picks. SetParameters stores parallel lists whose index is the row of the combo box, so the
 * chosen row selects key, default and both modes together. The create handler checks numbers,
 * range, row, directory, simulation and existing cases in that order, and a failed check returns
 * with the dialog still open. CSweepCases then writes the cases, and the dialog is accepted even
 * when some of them failed.
 */
#include "modules/frisa/dialogs/CSweepSimulationDialog.h"

#include "ui_CSweepSimulationDialog.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/files/CSweepCases.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/simulation/FrisaQuantityRanges.h"

#include <QLocale>

template class TDialogOpener<CSweepSimulationDialog>;

namespace
{
const QString kInvalidValue = QStringLiteral("Invalid Value");

// A finite number: each case's input file writes the value.
bool ReadValue(const QLineEdit *field, double &value)
{
    bool ok = false;
    // The C locale keeps the point as decimal separator under any system language: " 0.5 " is
    // trimmed and read as 0.5.
    value = QLocale::c().toDouble(field->text().trimmed(), &ok);
    return ok && IsFrisaQuantity(value, FrisaQuantity_e::Finite);
}
} // namespace

CSweepSimulationDialog::CSweepSimulationDialog(qint64 simulationId, QWidget *parent)
    : QDialog(parent), m_pUi(new Ui::CSweepSimulationDialog), m_nSimulationId(simulationId)
{
    m_pUi->setupUi(this);
    // The public pointers are aliases of widgets that setupUi has just created below this dialog.
    // They are null before it, and Qt's parent chain owns the widgets, so nothing here deletes
    // them.
    m_pParameterCB = m_pUi->m_pParameterCB;
    m_pMinimumE = m_pUi->m_pMinimumE;
    m_pMaximumE = m_pUi->m_pMaximumE;
    m_pValuesE = m_pUi->m_pValuesE;
}

// Defined here, where the Ui class is complete; the unique_ptr could not delete a type that is
// only declared in the header.
CSweepSimulationDialog::~CSweepSimulationDialog() = default;

void CSweepSimulationDialog::SetParameters(const QStringList &captions, const QStringList &keys,
                                           const QVector<double> &defaults, const QVector<int> &isaModes,
                                           const QVector<qint64> &flowEntries)
{
    // Row i of the combo box belongs to entry i of each list, so all five arguments must come in
    // the same order.
    m_pParameterCB->clear();
    m_pParameterCB->addItems(captions);
    m_pParameterCB->setCurrentIndex(0);
    m_Keys = keys;
    m_Defaults = defaults;
    m_IsaModes = isaModes;
    m_FlowEntries = flowEntries;
}

void CSweepSimulationDialog::on_m_pCancelB_2_clicked()
{
    reject();
}

void CSweepSimulationDialog::on_m_pCreateB_2_clicked()
{
    IPromptService &prompts = IPromptService::Instance();
    double minimum = 0.0;
    double maximum = 0.0;
    if (!ReadValue(m_pMinimumE, minimum)) {
        prompts.Critical(this, kInvalidValue, QStringLiteral("Invalid minimum value"));
        return;
    }
    if (!ReadValue(m_pMaximumE, maximum)) {
        prompts.Critical(this, kInvalidValue, QStringLiteral("Invalid maximum value"));
        return;
    }
    // Equal bounds are refused as well: 2 and 2 is no range, 2 and 2.5 is one.
    if (!(minimum < maximum)) {
        prompts.Critical(this, QStringLiteral("Invalid Range"), QStringLiteral("Please enter a valid range"));
        return;
    }
    const int row = m_pParameterCB->currentIndex();
    // The index is -1 while the combo box is empty, and a row beyond the keys has no parameter to
    // sweep.
    if (row < 0 || row >= m_Keys.size())
        return;
    const QString base = prompts.GetExistingDirectory(nullptr, QStringLiteral("Select Base Directory"), QString());
    // A cancelled directory prompt gives an empty string; the dialog stays open with its input.
    if (base.isEmpty())
        return;
    // The dialog keeps only the id and looks the simulation up after the last input prompt. The
    // cast gives null both for a closed simulation and for one of another class, and both end in
    // the message below.
    auto *simulation =
        dynamic_cast<CFrisaSimulation *>(CSimulationManager::Instance()->FindSimulation(m_nSimulationId));
    IModuleInterface *module = m_pModule;
    // A module given through SetModule takes precedence. The lookup needs the simulation's module
    // type, hence the test for a simulation first.
    if (!module && simulation)
        module = FindModuleByType(GetModuleRegistry(), simulation->GetModuleType());
    if (!simulation || !module) {
        prompts.Critical(this, QStringLiteral("Sweep Simulation"), QStringLiteral("The simulation is no longer open"));
        return;
    }
    const int count = m_pValuesE->value();
    const QStringList existing = CSweepCases::ExistingCases(base, count);
    // Nothing is written unless the answer is Yes, and No is the default button.
    if (!existing.isEmpty() &&
        prompts.Question(this, QStringLiteral("Replace Cases"),
                         QStringLiteral("%1 of the case folders already hold a simulation (%2). Replace them?")
                             .arg(existing.size())
                             .arg(existing.first()),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The row check covers the keys alone; a list too short for the row yields 0.0, 2 or -1 here
    // instead of an access out of range.
    const SSweepParameter parameter{m_Keys.at(row), m_Defaults.value(row, 0.0), m_IsaModes.value(row, 2),
                                    m_FlowEntries.value(row, -1)};
    const QStringList failed = CSweepCases(*simulation, *module).Write(parameter, minimum, maximum, count, base, this);
    // The case names are inserted last because chained arg calls replace the lowest marker left: a
    // "%3" inside a name put in earlier would be taken for one.
    if (!failed.isEmpty())
        prompts.Warning(this, QStringLiteral("Sweep Simulation"),
                        QStringLiteral("Failed to create %1 of %2 cases:\n%3")
                            .arg(failed.size())
                            .arg(count)
                            .arg(failed.join(QLatin1Char('\n'))));
    accept();
}
