// The solver dock's multi-component gas page: models, databases, the
// property table and the mixture's components.
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"

#include "core/preferences/CPreferences.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/OpenFileDialog.h"
#include "gui/widgets/ComponentTable.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/model/solver/CKelvoSolver.h"
#include "modules/kelvo/shared/docks/SolverFieldText.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"

#include "ui_CKelvoSolverDataDock.h"

#include <QSet>

#include <initializer_list>

namespace
{
// Loads and stores the gas page's models, paths, numbers and components. RefreshGas fills the
// single widgets from the solver pack, and the slots write changes back under the same keys. A
// component is kept as an active flag and a fraction, both found by its index in
// KelvoComponentNames; the components table is a view of them that refreshComponentsTable rebuilds
// after components are added or removed. While that table is being filled m_bRefreshing is set, so
// that the cell slot does not take new cells for user input.
const char *const kActive = "Equillibrium.Active";
// Fractions have a parent of their own, apart from the active flags, so a flag can be cleared
// without touching the fraction.
const char *const kFractions = "Equillibrium.ComponentFraction";

// Component 3 gives Equillibrium.Active.3.data. The number is the position in KelvoComponentNames,
// so reordering that list would attach stored flags to other components.
QString ActiveKey(qint64 component)
{
    return QString("Equillibrium.Active.%1.data").arg(component);
}

// The reverse of KelvoCodeAtRow. With the codes 4, 7 and 9, the value 7 gives row 1; a value
// outside the list gives -1, which leaves the combo without a selection.
int RowOfCode(const QVector<int> &codes, qint64 value)
{
    return int(codes.indexOf(int(value)));
}

// Gives empty text for an unset number, so the marker value itself is not shown to the user.
QString RangeText(double value)
{
    return value == kUnsetFieldValue ? QString() : FieldNumber(value);
}

// The eleven widgets of the table's ranges.
QVector<QWidget *> TableRangeWidgets(const Ui_CKelvoSolverDataDock &f)
{
    return {f.m_pTabulatePMinE,  f.m_pTabulatePMaxE,           f.m_pTabulatePNumberOfPointsE, f.m_pTabulateTMinE,
            f.m_pTabulateTMaxE,  f.m_pTabulateTNumberOfPointsE, f.m_pTabulatePMinT,            f.m_pTabulatePMaxT,
            f.m_pTabulateNumberOfPointsT, f.m_pTabulatePressureT, f.m_pTabulateTemperatureT};
}
} // namespace

// Hiding leaves the fields' text and the stored numbers alone, so switching the table off and on
// again brings the same ranges back.
void CKelvoSolverDataDock::ApplyCreateTableRule(bool createTable)
{
    for (QWidget *w : TableRangeWidgets(*m_pForm))
        w->setVisible(createTable);
}

void CKelvoSolverDataDock::EnableTableRanges(bool enabled)
{
    for (QWidget *w : TableRangeWidgets(*m_pForm))
        w->setEnabled(enabled);
}

// The caller has to hold m_bRefreshing: a changed combo row fires its slot, and StoreInt does
// nothing only while that flag is set.
void CKelvoSolverDataDock::RefreshGas(const CKelvoSolver &s)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    // An absent key reads as the first code of the list, which selects row 0.
    f.m_pKineticsModelCB->setCurrentIndex(RowOfCode(
        KelvoKineticsModelValues(), s.GetInt("Equillibrium.KineticsModel", KelvoKineticsModelValues().first())));
    f.m_pThermodynamicsModelCB->setCurrentIndex(
        RowOfCode(KelvoThermodynamicsModelValues(), s.GetThermodynamicsModel()));
    f.m_pTransportModelCB->setCurrentIndex(RowOfCode(KelvoTransportModelValues(), s.GetTransportModel()));
    f.m_pDistributionTypeCB->setCurrentIndex(RowOfCode(
        KelvoDistributionValues(), s.GetInt("Equillibrium.DistributionType", KelvoDistributionValues().first())));
    // The default here is code 0, not the first entry of the list, and the combo's slot stores
    // with the same default.
    f.m_pReverseReactionsCB->setCurrentIndex(
        RowOfCode(KelvoReverseReactionsValues(), s.GetInt("Equillibrium.ReverseReactions", 0)));
    f.m_pCanteraDBFileE->setText(s.GetCanteraDatabase());
    f.m_pReactionDatabaseE->setText(s.GetReactionDatabase());
    f.m_pThermoDatabaseE->setText(s.GetThermoDatabase());
    f.m_pTransportDatabaseE->setText(s.GetTransportDatabase());
    f.m_pTablePathE->setText(s.GetTablePath());
    // setText does not emit textEdited, so filling the number fields does not start
    // StoreGasNumber.
    f.m_pSchmidtE->setText(RangeText(s.GetSchmidtValue()));
    f.m_pTurbulentSchmidtE->setText(RangeText(s.GetTurbSchmidtValue()));
    f.m_pTabulatePMinE->setText(RangeText(s.GetDouble("Equillibrium.MinPressure", 0.0)));
    f.m_pTabulatePMaxE->setText(RangeText(s.GetDouble("Equillibrium.MaxPressure", 0.0)));
    f.m_pTabulatePNumberOfPointsE->setText(RangeText(s.GetDouble("Equillibrium.NumberOfPointsPressure", 0.0)));
    // The key text has to match the one in the field's slot letter for letter. If only one side
    // changed, the field would store under one key and load from another.
    f.m_pTabulateTMinE->setText(RangeText(s.GetDouble("Equillibrium.MinTemperture", 0.0)));
    f.m_pTabulateTMaxE->setText(RangeText(s.GetDouble("Equillibrium.MaxTemperture", 0.0)));
    f.m_pTabulateTNumberOfPointsE->setText(RangeText(s.GetDouble("Equillibrium.NumberOfPointsTemperture", 0.0)));
    const bool createTable = s.GetBool("Equillibrium.CreateTable", false);
    f.m_pTabulateCB->setChecked(createTable);
    // setChecked does not emit clicked, so the ranges are shown or hidden by this direct call.
    ApplyCreateTableRule(createTable);
    f.m_pMolarFractionsCB->setChecked(s.GetBool("Equillibrium.Molar", false));
}

// The first code serves twice: as the fallback for a row without a code and as the default handed
// to the store. The next three slots follow the same pattern.
void CKelvoSolverDataDock::on_m_pThermodynamicsModelCB_currentIndexChanged(int row)
{
    const QVector<int> &codes = KelvoThermodynamicsModelValues();
    StoreInt("Equillibrium.ThermodynamicsModel", KelvoCodeAtRow(codes, row, codes.first()), codes.first());
}

void CKelvoSolverDataDock::on_m_pTransportModelCB_currentIndexChanged(int row)
{
    const QVector<int> &codes = KelvoTransportModelValues();
    StoreInt("Equillibrium.TransportModel", KelvoCodeAtRow(codes, row, codes.first()), codes.first());
}

void CKelvoSolverDataDock::on_m_pKineticsModelCB_currentIndexChanged(int row)
{
    const QVector<int> &codes = KelvoKineticsModelValues();
    StoreInt("Equillibrium.KineticsModel", KelvoCodeAtRow(codes, row, codes.first()), codes.first());
}

void CKelvoSolverDataDock::on_m_pDistributionTypeCB_currentIndexChanged(int row)
{
    const QVector<int> &codes = KelvoDistributionValues();
    StoreInt("Equillibrium.DistributionType", KelvoCodeAtRow(codes, row, codes.first()), codes.first());
}

void CKelvoSolverDataDock::on_m_pReverseReactionsCB_currentIndexChanged(int row)
{
    // Here -1 marks a row without a code, and then nothing is stored, instead of falling back to
    // the first code as the slots above do.
    const int code = KelvoCodeAtRow(KelvoReverseReactionsValues(), row, -1);
    if (code != -1)
        StoreInt("Equillibrium.ReverseReactions", code, 0);
}

// Runs on each edit of the text, not when the field is left, so typing 12 stores 1 and then 12,
// each in its own edit. Text that does not read as a number stays in the field while the last
// stored value is kept.
void CKelvoSolverDataDock::StoreGasNumber(const QString &text, const QString &key, double defaultValue)
{
    double value = 0.0;
    if (m_bRefreshing || !ReadGasNumberText(text, value))
        return;
    // An emptied field shows "Default": its default is what the file gets.
    if (text.isEmpty())
        value = defaultValue;
    Edit([&](CKelvoSolver &s) { s.SetDouble(key, value, defaultValue); });
}

// The two Schmidt fields go back to kUnsetFieldValue when emptied, which RangeText shows as empty
// text; the six range fields below go back to 0.0.
void CKelvoSolverDataDock::on_m_pSchmidtE_textEdited(const QString &text)
{
    StoreGasNumber(text, "Equillibrium.SchmidtValue", kUnsetFieldValue);
}

void CKelvoSolverDataDock::on_m_pTurbulentSchmidtE_textEdited(const QString &text)
{
    StoreGasNumber(text, "Equillibrium.TurbSchmidtValue", kUnsetFieldValue);
}

void CKelvoSolverDataDock::on_m_pTabulatePMinE_textEdited(const QString &text)
{
    StoreGasNumber(text, "Equillibrium.MinPressure", 0.0);
}

void CKelvoSolverDataDock::on_m_pTabulatePMaxE_textEdited(const QString &text)
{
    StoreGasNumber(text, "Equillibrium.MaxPressure", 0.0);
}

void CKelvoSolverDataDock::on_m_pTabulatePNumberOfPointsE_textEdited(const QString &text)
{
    StoreGasNumber(text, "Equillibrium.NumberOfPointsPressure", 0.0);
}

void CKelvoSolverDataDock::on_m_pTabulateTMinE_textEdited(const QString &text)
{
    StoreGasNumber(text, "Equillibrium.MinTemperture", 0.0);
}

void CKelvoSolverDataDock::on_m_pTabulateTMaxE_textEdited(const QString &text)
{
    StoreGasNumber(text, "Equillibrium.MaxTemperture", 0.0);
}

void CKelvoSolverDataDock::on_m_pTabulateTNumberOfPointsE_textEdited(const QString &text)
{
    StoreGasNumber(text, "Equillibrium.NumberOfPointsTemperture", 0.0);
}

void CKelvoSolverDataDock::on_m_pTabulateCB_clicked(bool checked)
{
    CKelvoSimulation *simulation = FindKelvoSimulation();
    // A click that matches the stored value opens no edit, so it adds no undo step. No refreshing
    // test is needed, because setChecked in RefreshGas does not emit clicked.
    if (!simulation || simulation->GetSolverSettings().GetBool("Equillibrium.CreateTable", false) == checked)
        return;
    Edit([&](CKelvoSolver &s) { s.SetBool("Equillibrium.CreateTable", checked, false); });
    // The pack is read again, so the layout follows what was really stored and not the state of
    // the box.
    ApplyCreateTableRule(simulation->GetSolverSettings().GetBool("Equillibrium.CreateTable", false));
}

void CKelvoSolverDataDock::on_m_pMolarFractionsCB_clicked(bool checked)
{
    CKelvoSimulation *simulation = FindKelvoSimulation();
    if (simulation && simulation->GetSolverSettings().GetBool("Equillibrium.Molar", false) != checked)
        Edit([&](CKelvoSolver &s) { s.SetBool("Equillibrium.Molar", checked, false); });
}

void CKelvoSolverDataDock::on_m_pKineticsTimeSplitCB_clicked(bool checked)
{
    StoreBool("Kinetics.TimeSplit", checked, false);
}

void CKelvoSolverDataDock::ChoosePath(QLineEdit *field, const QString &key, const QString &caption)
{
    const QString path = OpenFileDialog(nullptr, caption, QString(), QString());
    // A cancelled dialog gives an empty path and leaves both the field and the setting as they
    // were.
    if (path.isEmpty())
        return;
    field->setText(path);
    // setText does not emit editingFinished, so the chosen path has to be stored here.
    StoreString(key, path, QString());
}

void CKelvoSolverDataDock::on_m_pThermoDatabaseB_clicked()
{
    ChoosePath(m_pForm->m_pThermoDatabaseE, "Equillibrium.ThermoDatabase", "Select Thermo Database Path");
}

void CKelvoSolverDataDock::on_m_pTransportDatabaseB_clicked()
{
    ChoosePath(m_pForm->m_pTransportDatabaseE, "Equillibrium.TransportDatabase", "Select Transport Database Path");
}

void CKelvoSolverDataDock::on_m_pReactionDatabaseB_clicked()
{
    ChoosePath(m_pForm->m_pReactionDatabaseE, "Equillibrium.ReactionDatabase", "Select Reaction Database Path");
}

void CKelvoSolverDataDock::on_m_pTablePathB_clicked()
{
    ChoosePath(m_pForm->m_pTablePathE, "Equillibrium.TablePath", "Select Table Path");
}

// Does not go through ChoosePath because this dialog gets the field's current path and a file
// filter, which ChoosePath passes as empty strings.
void CKelvoSolverDataDock::on_m_pCanteraDBFileB_clicked()
{
    const QString path =
        OpenFileDialog(this, tr("Select cantera db file"), m_pForm->m_pCanteraDBFileE->text(), tr("All Files (*)"));
    if (path.isEmpty())
        return;
    m_pForm->m_pCanteraDBFileE->setText(path);
    StoreString("Equillibrium.CanteraDatabase", path, QString());
}

void CKelvoSolverDataDock::on_m_pThermoDatabaseE_editingFinished()
{
    StoreString("Equillibrium.ThermoDatabase", m_pForm->m_pThermoDatabaseE->text(), QString());
}

void CKelvoSolverDataDock::on_m_pTransportDatabaseE_editingFinished()
{
    StoreString("Equillibrium.TransportDatabase", m_pForm->m_pTransportDatabaseE->text(), QString());
}

void CKelvoSolverDataDock::on_m_pReactionDatabaseE_editingFinished()
{
    StoreString("Equillibrium.ReactionDatabase", m_pForm->m_pReactionDatabaseE->text(), QString());
}

void CKelvoSolverDataDock::on_m_pCanteraDBFileE_editingFinished()
{
    StoreString("Equillibrium.CanteraDatabase", m_pForm->m_pCanteraDBFileE->text(), QString());
}

void CKelvoSolverDataDock::on_m_pTablePathE_editingFinished()
{
    StoreString("Equillibrium.TablePath", m_pForm->m_pTablePathE->text(), QString());
}

// Rebuilds the rows from the pack and stores nothing. It can run inside another refresh, so the
// flag's former value is put back at the end instead of plain false.
void CKelvoSolverDataDock::refreshComponentsTable()
{
    CKelvoSimulation *simulation = FindKelvoSimulation();
    if (!simulation)
        return;
    const CKelvoSolver &s = simulation->GetSolverSettings();
    const bool was = m_bRefreshing;
    m_bRefreshing = true;
    QTableWidget *table = m_pForm->m_pComponentsTable;
    const QVector<qint64> ids = s.GetChildIds(kActive);
    // The rows have to exist before setItem can fill them, so the count starts at its upper limit
    // and is trimmed after the loop. With ids 0, 4 and 7 of which 4 is inactive, three rows are
    // made, two filled and two kept.
    table->setRowCount(ids.size());
    int row = 0;
    for (qint64 id : ids) {
        // An id can be present with its flag off, so the flag is read as well. The range test has
        // to come before at(), which needs a valid index.
        if (!s.GetBool(ActiveKey(id), false) || id < 0 || id >= KelvoComponentNames().size())
            continue;
        table->setItem(row, 0, ComponentTable::NewCell(KelvoComponentNames().at(int(id)), false));
        table->setItem(row, 1, ComponentTable::NewCell(QString::number(s.GetComponentFraction(id), 'g', 10), true));
        ++row;
    }
    table->setRowCount(row);
    m_bRefreshing = was;
}

// Replaces the components in the pack as well as the rows in the table. It opens no edit itself,
// so a caller that wants the change as one undo step calls it within Edit, as the default fraction
// button does.
void CKelvoSolverDataDock::resetComponentsTable()
{
    CKelvoSimulation *simulation = FindKelvoSimulation();
    if (!simulation)
        return;
    CKelvoSolver &s = simulation->GetSolverSettings();
    const bool was = m_bRefreshing;
    m_bRefreshing = true;
    QTableWidget *table = m_pForm->m_pComponentsTable;
    table->setRowCount(m_DefaultComposition.size());
    // Both subtrees are emptied before the loop; afterwards the new entries would be deleted with
    // the old ones. With an empty default composition, no components remain.
    s.RemoveChild(kFractions);
    s.RemoveChild(kActive);
    int row = 0;
    // QMap runs through its keys in order, so the rows come sorted by name, while
    // refreshComponentsTable takes the order of GetChildIds.
    for (auto it = m_DefaultComposition.cbegin(); it != m_DefaultComposition.cend(); ++it) {
        const int index = KelvoComponentNames().indexOf(it.key());
        // A species that KelvoComponentNames lacks has no index to store under, so it gets neither
        // a row nor an entry.
        if (index < 0)
            continue;
        table->setItem(row, 0, ComponentTable::NewCell(it.key(), false));
        table->setItem(row, 1, ComponentTable::NewCell(QString::number(it.value(), 'g', 10), true));
        s.SetComponentFraction(index, it.value());
        s.SetBool(ActiveKey(index), true, false);
        ++row;
    }
    table->setRowCount(row);
    m_bRefreshing = was;
}

void CKelvoSolverDataDock::on_m_pAddComponentB_clicked()
{
    CKelvoSimulation *simulation = FindKelvoSimulation();
    if (!simulation)
        return;
    const QVector<qint64> chosen =
        ComponentTable::ChooseInactive(KelvoComponentNames(), simulation->GetSolverSettings().GetChildIds(kActive));
    if (chosen.isEmpty())
        return;
    // The whole choice goes into one edit, so a single undo takes all added components back. No
    // fraction is written; the refreshed table shows what GetComponentFraction returns for them.
    Edit([&](CKelvoSolver &s) {
        for (qint64 component : chosen)
            s.SetBool(ActiveKey(component), true, false);
    });
    refreshComponentsTable();
}

// Clears only the active flags. The fractions stay in the pack, so a component added again comes
// back with its earlier fraction.
void CKelvoSolverDataDock::on_m_pRemoveComponentB_clicked()
{
    const QVector<qint64> components =
        ComponentTable::SelectedComponents(*m_pForm->m_pComponentsTable, KelvoComponentNames());
    if (components.isEmpty())
        return;
    // The table is rebuilt only when the edit took place; without a simulation the rows stay as
    // they are.
    if (Edit([&](CKelvoSolver &s) {
            for (qint64 component : components)
                s.SetBool(ActiveKey(component), false, false);
        }))
        refreshComponentsTable();
}

// Only the fraction column is taken as input, and only outside a refresh, since filling the table
// also emits itemChanged.
void CKelvoSolverDataDock::on_m_pComponentsTable_itemChanged(QTableWidgetItem *item)
{
    if (m_bRefreshing || !item || item->column() != 1)
        return;
    CKelvoSimulation *simulation = FindKelvoSimulation();
    QTableWidgetItem *name = m_pForm->m_pComponentsTable->item(item->row(), 0);
    // The row number says nothing about the component, as inactive ones have no row, so the index
    // is found through the name in column 0.
    const int index = name ? KelvoComponentNames().indexOf(name->text()) : -1;
    if (!simulation || index < 0)
        return;
    const double old = simulation->GetSolverSettings().GetComponentFraction(index);
    double value = 0.0;
    // Both limits are allowed: 0 and 1 are stored, while 1.2 or -0.1 is refused and the cell
    // returns to the stored fraction, for example 0.210000 with the six decimals used here.
    if (!ReadRealFieldText(item->text(), false, value) || value < 0.0 || value > 1.0) {
        // setText on the item emits itemChanged again; the guard makes that nested call return at
        // its first test.
        ShowGuarded([&] { item->setText(QString::number(old, 'f', 6)); });
        return;
    }
    Edit([&](CKelvoSolver &s) { s.SetComponentFraction(index, value); });
}

void CKelvoSolverDataDock::on_m_pSetDefaultFractionB_clicked()
{
    // No is the default button, and closing the box without choosing Yes leaves the fractions
    // alone.
    const QMessageBox::StandardButton answer = IPromptService::Instance().ShowMessage(
        IPromptService::MessageKind::Warning, nullptr, tr("Reset Fractions"),
        "Would you like to reset the components' fraction?", QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    Edit([&](CKelvoSolver &s) {
        s.RemoveChild(kFractions);
        // resetComponentsTable finds the simulation by itself and writes to its pack directly.
        // Called inside this edit, its removals and new entries form one undo step.
        resetComponentsTable();
    });
}
