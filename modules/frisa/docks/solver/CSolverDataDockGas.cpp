// The solver dock's gas components: the reaction preset, the components
// table with its fractions and inert component, and the reaction file whose
// species can join the set.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "foundation/IPromptService.h"
#include "gui/dialogs/CMultiChoiceDialog.h"
#include "gui/dialogs/OpenFileDialog.h"
#include "gui/widgets/CTableWidget.h"
#include "gui/widgets/ComponentTable.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/files/FrisaReactionFile.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"

#include <QCompleter>
#include <QLocale>
#include <QStringListModel>

using namespace SolverDockWidgets;

namespace
{
constexpr qint64 kMultiComponentGas = 4;

// Presets 0, 6 and 7 leave the set of components to the user. Under the others adding and removing
// are closed.
bool UserEditsComponents(qint64 preset)
{
    return preset == 0 || preset == 6 || preset == 7;
}

// Oxygen is found by name and not by number, so the order of the vocabulary does not matter. A
// number outside the list gives an empty name and so 1e-5.
double DefaultFraction(qint64 component)
{
    return FrisaComponentNames().value(int(component)) == QLatin1String("O2") ? 22.0 : 1e-5;
}

// Component 3, for example, gives "Vrek.ComponentFraction.3.data". The parent of these keys is
// what the reset of the fractions removes.
QString FractionKey(qint64 component)
{
    return QStringLiteral("Vrek.ComponentFraction.%1.data").arg(component);
}
} // namespace

void CSolverDataDock::ApplyPresetRule(qint64 preset)
{
    // Only a gas of several components opens the page's widgets at all.
    const CSolver *solver = Solver();
    // Without a solver this is false, so all the widgets below are disabled.
    const bool mcg = solver && solver->GetPhysicalModel() == kMultiComponentGas;
    const CSolverDataDockForm &f = *m_pForm;
    // The reaction file belongs to preset 0 alone: with preset 6 the file widgets are closed while
    // the add and remove buttons are open.
    Enable({f.m_pReactionsFileT, f.m_pReactionsFileE, f.m_pReactionsFileB}, mcg && preset == 0);
    Enable({f.m_pRemoveComponentB, f.m_pAddComponentB}, mcg && UserEditsComponents(preset));
}

void CSolverDataDock::on_m_pMCGPresetCB_currentIndexChanged(int index)
{
    if (m_bRefreshing)
        return;
    // The combo box gives a position; the list turns it into the stored preset number, which need
    // not be the same.
    const qint64 preset = OptionAt(FrisaMCGPresetValues(), index);
    CSolver *solver = Solver();
    if (!solver)
        return;
    // The stored preset is not applied again: that would reset a chosen
    // inert component without an undo step.
    if (solver->GetMCGPreset() != preset)
        EditSolver([&](CSolver &s) { s.SetMCGPreset(preset); });
    ApplyPresetRule(preset);
    // A preset that fixes the components may have changed the active set, so the table is filled
    // again.
    if (!UserEditsComponents(preset))
        RefreshComponentsTable();
}

void CSolverDataDock::on_m_pAddComponentB_clicked()
{
    CSolver *solver = Solver();
    // The preset is checked here as well, so the rule does not rest on the button being disabled.
    if (!solver || !UserEditsComponents(solver->GetMCGPreset()))
        return;
    const QVector<qint64> chosen = ComponentTable::ChooseInactive(FrisaComponentNames(), solver->GetActiveComponents());
    if (chosen.isEmpty())
        return;
    // The choice is made before the edit starts, so choosing nothing changes nothing. All chosen
    // components go through one EditSolver call and form one edit.
    EditSolver([&](CSolver &s) {
        for (qint64 component : chosen)
            s.SetComponentActive(component, true);
    });
    RefreshComponentsTable();
}

void CSolverDataDock::on_m_pRemoveComponentB_clicked()
{
    CSolver *solver = Solver();
    if (!solver || !UserEditsComponents(solver->GetMCGPreset()))
        return;
    // Read before the edit, since the refresh afterwards rebuilds the rows that the selection
    // refers to.
    const QVector<qint64> components =
        ComponentTable::SelectedComponents(*m_pForm->m_pComponentsTable, FrisaComponentNames());
    if (components.isEmpty())
        return;
    EditSolver([&](CSolver &s) {
        for (qint64 component : components)
            s.SetComponentActive(component, false);
    });
    // If the inert component is no longer active, the refresh makes the first active one inert.
    RefreshComponentsTable();
}

void CSolverDataDock::on_m_pSetDefaultFractionB_clicked()
{
    if (!Solver())
        return;
    const QMessageBox::StandardButton answer =
        IPromptService::Instance().ShowMessage(IPromptService::MessageKind::Warning, nullptr, tr("Reset Fractions"),
                                               tr("Would you like to reset the components' fraction?"),
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // Any answer but Yes keeps the fractions, including closing the box.
    if (answer != QMessageBox::Yes)
        return;
    // Removing the parent drops the stored fractions together, also those of components that are
    // not active now.
    EditSolver([](CSolver &s) { s.RemoveChild(QStringLiteral("Vrek.ComponentFraction")); });
    RefreshComponentsTable();
}

void CSolverDataDock::on_m_pComponentsTable_itemChanged(QTableWidgetItem *item)
{
    // The table emits this signal for cells set by the program too, so filling it would otherwise
    // store each cell as an edit.
    if (m_bRefreshing || !item)
        return;
    const CSolver *solver = Solver();
    const QTableWidgetItem *name = m_pForm->m_pComponentsTable->item(item->row(), 0);
    // The row is matched to a component by the name in column 0, because rows hold only the active
    // components and a row number is not a component number.
    const int component = name ? FrisaComponentNames().indexOf(name->text()) : -1;
    if (!solver || component < 0 || item->column() != 1)
        return;
    const double old = solver->GetComponentFraction(component);
    bool ok = false;
    // The C locale reads a decimal point whatever the user's language settings are.
    const double value = QLocale::c().toDouble(item->text().trimmed(), &ok);
    // Above 0 and up to 100 is accepted: 100 is stored, while 0, 100.5 or a word brings the old
    // number back.
    if (!ok || value <= 0.0 || value > 100.0) {
        const bool formerRefreshing = m_bRefreshing;
        // setText emits itemChanged again; the flag stops this slot from handling its own
        // correction.
        m_bRefreshing = true;
        item->setText(QString::number(old, 'g', 6));
        m_bRefreshing = formerRefreshing;
        return;
    }
    EditDouble(FractionKey(component), value, DefaultFraction(component));
}

void CSolverDataDock::on_m_pDominantComponentE_textChanged(const QString &text)
{
    QStringList names;
    if (!m_bRefreshing) {
        // Names come from the table, so only active components are offered. Case is ignored: "o"
        // finds O2. During a refresh the list stays empty.
        const QTableWidget *table = m_pForm->m_pComponentsTable;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem *name = table->item(row, 0);
            if (name && name->text().startsWith(text, Qt::CaseInsensitive))
                names.append(name->text());
        }
    }
    // One completer, owned by the field, over a list refilled per change.
    QLineEdit *field = m_pForm->m_pDominantComponentE;
    QCompleter *completer = field->completer();
    if (!completer) {
        // The field is the parent of both the completer and its model, so they are deleted with
        // it.
        completer = new QCompleter(new QStringListModel(field), field);
        // The popup shows the list as it is, because the names were already filtered above.
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        field->setCompleter(completer);
    }
    if (auto *model = qobject_cast<QStringListModel *>(completer->model()))
        model->setStringList(names);
}

void CSolverDataDock::on_m_pDominantComponentE_returnPressed()
{
    // The lookup is case-sensitive, so the text is turned to upper case first: "o2" finds O2.
    const int component = FrisaComponentNames().indexOf(m_pForm->m_pDominantComponentE->text().toUpper());
    const CSolver *solver = Solver();
    if (component < 0 || !solver)
        return;
    // An inactive component cannot become inert here, and entering the present one again makes no
    // edit.
    if (solver->IsComponentActive(component) && component != solver->GetDominantComponent()) {
        EditSolver([&](CSolver &s) { s.SetDominantComponent(component); });
        RefreshComponentsTable();
    }
}

// Rebuilds the table from the active components, one row each, and marks the inert one. Without a
// solver the old rows stay.
void CSolverDataDock::RefreshComponentsTable()
{
    const bool formerRefreshing = m_bRefreshing;
    m_bRefreshing = true;
    CSolver *solver = Solver();
    CTableWidget *table = m_pForm->m_pComponentsTable;
    if (solver) {
        const QVector<qint64> active = solver->GetActiveComponents();
        table->setRowCount(active.size());
        qint64 inert = solver->GetDominantComponent();
        // With no active component there is none to make inert, so the field is cleared and the
        // setting is left alone.
        if (active.isEmpty()) {
            m_pForm->m_pDominantComponentE->clear();
        } else {
            if (!active.contains(inert)) {
                // A repair of broken settings, not a user's edit.
                inert = active.first();
                solver->SetDominantComponent(inert);
                m_pForm->m_pDominantComponentE->setText(FrisaComponentNames().value(int(inert)));
            }
            for (int row = 0; row < active.size(); ++row) {
                const qint64 component = active.at(row);
                const bool isInert = component == inert;
                // setItem hands the cell to the table, which deletes the one it replaces.
                table->setItem(row, 0, ComponentTable::NewCell(FrisaComponentNames().value(int(component)), false));
                // The inert row shows a word in place of its fraction. The other rows show up to
                // ten digits.
                table->setItem(
                    row, 1,
                    ComponentTable::NewCell(isInert ? QStringLiteral("Inert")
                                                    : QString::number(solver->GetComponentFraction(component), 'g', 10),
                                            !isInert));
                if (isInert)
                    SetTableRowColor(table, row, Qt::lightGray);
            }
        }
    }
    m_bRefreshing = formerRefreshing;
}

void CSolverDataDock::ReadReactionSpecies(const QString &path)
{
    m_ReactionSpeciesIds = ReadReactionFileSpecies(path, FrisaComponentNames());
}

void CSolverDataDock::on_m_pReactionsFileE_editingFinished()
{
    EditPathField(*m_pForm->m_pReactionsFileE);
}

void CSolverDataDock::on_m_pReactionsFileB_clicked()
{
    QLineEdit *field = m_pForm->m_pReactionsFileE;
    const QString path = OpenFileDialog(this, tr("Select reactions file"), field->text(), tr("All Files (*)"));
    // An empty path means the dialog was cancelled. Choosing the same file again does not bring up
    // the question about its species.
    if (path.isEmpty() || path == field->text())
        return;
    // A refused path imports no species, so that the species imported and
    // the file the solver reads stay the same.
    field->setText(path);
    if (!EditPathField(*field))
        return;
    ReadReactionSpecies(path);
    if (m_ReactionSpeciesIds.isEmpty() || !Solver())
        return;
    CMultiChoiceDialog dialog;
    dialog.SetChoiceCount(3);
    dialog.SetText(tr("The selected reaction file contains %1 species. What would you like to do?")
                       .arg(m_ReactionSpeciesIds.size()));
    dialog.SetChoiceTexts({tr("Append species"), tr("Replace species"), tr("Ignore")});
    if (dialog.exec() != QDialog::Accepted)
        return;
    const qint64 choice = dialog.GetChoiceIndex();
    // Ignore is choice 2 and leaves the components alone, but the path stored above stays.
    if (choice != 0 && choice != 1)
        return;
    EditSolver([&](CSolver &s) {
        // The file's species are switched on first for both choices; only Replace then switches
        // the others off. With O2 and N2 active and a file of O2 and H2, Append gives O2, N2 and
        // H2, and Replace gives O2 and H2. In this order the set is not empty in between.
        for (qint64 component : m_ReactionSpeciesIds)
            s.SetComponentActive(component, true);
        if (choice == 1) {
            for (qint64 component : s.GetActiveComponents()) {
                if (!m_ReactionSpeciesIds.contains(component))
                    s.SetComponentActive(component, false);
            }
        }
    });
    RefreshComponentsTable();
}

void CSolverDataDock::RefreshGasComponentsPage(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    const qint64 preset = solver.GetMCGPreset();
    ShowPosition(f.m_pMCGPresetCB, FrisaMCGPresetValues(), preset);
    // Called directly, since the preset's slot returns at once during a refresh.
    ApplyPresetRule(preset);
    RefreshComponentsTable();
    f.m_pDisableChemicalKineticsCB->setChecked(solver.GetBool(QStringLiteral("Vrek.DisableChemicalKinetics"), false));
    f.m_pTabulateCB->setChecked(solver.GetBool(QStringLiteral("Vrek.CreateTovan"), false));
    const QString reactionFile = solver.GetString(QStringLiteral("Vrek.ReactionFile"), QString());
    f.m_pReactionsFileE->setText(reactionFile);
    // Only remembers which species the file lists; no component is switched on by a refresh.
    ReadReactionSpecies(reactionFile);
    // Comes after the table, which may have replaced an inert component that was not active, so
    // the field shows the repaired choice.
    f.m_pDominantComponentE->setText(FrisaComponentNames().value(int(solver.GetDominantComponent())));
}
