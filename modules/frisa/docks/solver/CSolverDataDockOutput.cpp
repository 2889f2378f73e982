// The solver dock's "Output" page: the output files, their data settings,
// parameters and scopes.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/SolverPackEntries.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/dialogs/COutputDataTypeDialog.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"

#include <algorithm>

using namespace SolverDockWidgets;

namespace
{
// The catalogue of the page's parameter chooser and table.
constexpr int kCatalogue = 2;
// Marks a data entry that covers an index range; types 0 and 1 are the entire grid and a boundary
// condition type.
constexpr qint64 kRangeEntry = 2;
constexpr qint64 kSurfacesCategory = 1;
constexpr qint64 kEnvelopesCategory = 8;
// Default for both corners of a range, so a range without stored corners reads as (1, 1, 1) - (1,
// 1, 1).
const IVector3D kFirstNode = IVector3D::Set(1, 1, 1);

// Takes ids, not row numbers: output id 2, data id 5 and "Type" give "Output.2.Data.5.Type".
// Callers convert a row with GetOutputId and an entry with GetOutputDataId.
QString DataKey(qint64 outputId, qint64 dataId, const char *name)
{
    return QStringLiteral("Output.%1.Data.%2.%3").arg(outputId).arg(dataId).arg(QLatin1String(name));
}

QString RangeText(const IVector3D &lo, const IVector3D &hi)
{
    return QStringLiteral("(%1, %2, %3) - (%4, %5, %6)").arg(lo.i).arg(lo.j).arg(lo.k).arg(hi.i).arg(hi.j).arg(hi.k);
}

// The type dialog run modally; false when it was cancelled.
bool AskDataType(bool &boundary, int &bcType)
{
    // The arguments are written only after acceptance, so on cancel the caller keeps its own
    // values. The modal loop processes events, so a row read before the call may no longer be
    // current afterwards.
    COutputDataTypeDialog dialog;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    boundary = dialog.IsBoundary();
    bcType = dialog.GetBCType();
    return true;
}
} // namespace

// Gives the row of the selected output file, or -1 without a solver, without a current row or when
// the row is beyond the solver's count. A result of 0 or more means that Solver() is not null,
// which lets callers use the pointer after testing only the row.
int CSolverDataDock::CurrentOutput() const
{
    const CSolver *solver = Solver();
    const int row = m_pForm->m_pOutputFilesTable->currentRow();
    return solver && row >= 0 && row < GetOutputCount(*solver) ? row : -1;
}

void CSolverDataDock::RefreshOutputPage(const CSolver &)
{
    RefreshOutputFileTable();
}

// Fills the file list and then the three parts that depend on the selected file. Nested refreshes
// save and restore m_bRefreshing themselves, so the guard set here stays on until the end.
void CSolverDataDock::RefreshOutputFileTable()
{
    const CSolver *solver = Solver();
    CSolverDataDockForm &f = *m_pForm;
    const bool formerRefreshing = m_bRefreshing;
    m_bRefreshing = true;
    QStringList names;
    for (qint64 row = 0; solver && row < GetOutputCount(*solver); ++row)
        names.append(GetOutputName(*solver, row));
    // This has to come before the refreshes below, because CurrentOutput() takes the row from this
    // table.
    ShowFileNames(f.m_pOutputFilesTable, names);
    RefreshOutputSettings();
    RefreshOutputParameterTable();
    RefreshOutputDataTable();
    f.m_pOutputParametersTable->clearSelection();
    f.m_pOutputScopeTable->clearSelection();
    m_bRefreshing = formerRefreshing;
}

void CSolverDataDock::RefreshOutputSettings()
{
    CSolverDataDockForm &f = *m_pForm;
    const CSolver *solver = Solver();
    const int output = CurrentOutput();
    f.m_pOutputDataTab->setEnabled(output >= 0);
    if (output < 0)
        return;
    const qint64 id = GetOutputId(*solver, output);
    const bool formerRefreshing = m_bRefreshing;
    // The boxes below report index changes made by code too. Without the guard, showing a file's
    // settings would run the handlers as if the user had edited them.
    m_bRefreshing = true;
    ShowIndex(f.m_pOutputFileTypeCB, solver->GetInt(QStringLiteral("Output.%1.Type").arg(id), 0));
    f.m_pOutputValuesOnCB->setCurrentIndex(solver->GetOutputWriteOnNodes(output) ? 0 : 1);
    ShowIndex(f.m_pOutputWriteEveryCB, solver->GetOutputWriteEvery(output));
    // Called directly because the box sends no signal when the index stays the same, for instance
    // between two files with equal frequency, and the amount fields must be right in that case
    // too.
    ApplyWriteEveryRule(f.m_pOutputWriteEveryCB->currentIndex());
    f.m_pOutputWriteEveryAmountE->setValue(int(solver->GetOutputWriteEveryAmount(output)));
    ShowIndex(f.m_pOutputOverwriteCB, solver->GetInt(QStringLiteral("Output.%1.Overwrite").arg(id), 0));
    m_bRefreshing = formerRefreshing;
}

// Lists the stored parameters that the catalogue knows, with their descriptions. Unknown ones are
// skipped, so m_OutputParameterEntries keeps the stored position behind each row: if the first of
// three is unknown, rows 0 and 1 stand for entries 1 and 2.
void CSolverDataDock::RefreshOutputParameterTable()
{
    CSolverDataDockForm &f = *m_pForm;
    const CSolver *solver = Solver();
    const int output = CurrentOutput();
    const bool formerRefreshing = m_bRefreshing;
    m_bRefreshing = true;
    f.m_pOutputParametersTab->setEnabled(output >= 0);
    f.m_pOutputParametersTable->setRowCount(0);
    m_OutputParameterEntries.clear();
    if (output >= 0) {
        const QStringList &keywords = FrisaOutputParameterKeywords(kCatalogue);
        const QStringList &descriptions = FrisaOutputParameterDescriptions(kCatalogue);
        const QStringList stored = GetOutputParameterList(*solver, output);
        for (int entry = 0; entry < stored.size(); ++entry) {
            const int index = keywords.indexOf(stored.at(entry));
            if (index < 0)
                continue;
            const int row = f.m_pOutputParametersTable->rowCount();
            f.m_pOutputParametersTable->setRowCount(row + 1);
            f.m_pOutputParametersTable->setItem(row, 0, ListCell(keywords.at(index)));
            f.m_pOutputParametersTable->setItem(row, 1, ListCell(descriptions.value(index)));
            m_OutputParameterEntries.append(entry);
        }
    }
    m_bRefreshing = formerRefreshing;
}

// Shows one row per data entry. Nothing is skipped here, so the row number equals the entry number
// and no mapping list is needed, unlike in the parameter table.
void CSolverDataDock::RefreshOutputDataTable()
{
    CSolverDataDockForm &f = *m_pForm;
    const CSolver *solver = Solver();
    const ISimulation *simulation = Simulation();
    const int output = CurrentOutput();
    const bool formerRefreshing = m_bRefreshing;
    m_bRefreshing = true;
    f.m_pOutputScopeTab->setEnabled(output >= 0);
    f.m_pOutputScopeTable->setRowCount(0);
    const IModuleInterface *module =
        simulation ? FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()) : nullptr;
    // A module is looked up only when there is a simulation, so this test also covers the use of
    // simulation below.
    if (output >= 0 && module) {
        const qint64 outputId = GetOutputId(*solver, output);
        const qint64 entries = solver->GetOutputDataCount(output);
        f.m_pOutputScopeTable->setRowCount(int(entries));
        for (qint64 entry = 0; entry < entries; ++entry) {
            const qint64 dataId = solver->GetOutputDataId(output, entry);
            const qint64 scope = solver->GetInt(DataKey(outputId, dataId, "ScopeId"), -1);
            // Scope -1 stands for the whole model and is not looked up; the name and icon set
            // below it stay as "global" unless an item is found.
            const CItem *item = scope != -1 ? simulation->FindItem(scope, -1) : nullptr;
            QString name = QStringLiteral("global");
            QIcon icon(QStringLiteral(":/Icons/global.png"));
            if (item) {
                name = item->GetDisplayName();
                icon = module->GetCategoryIcon(item->GetCategory());
            }
            QString data;
            switch (solver->GetInt(DataKey(outputId, dataId, "Type"), 0)) {
            case 0:
                data = QStringLiteral("Entire Grid");
                break;
            case 1:
                data = FrisaBCTypeNames().value(int(solver->GetInt(DataKey(outputId, dataId, "BCType"), 0)));
                break;
            case kRangeEntry: {
                const IVector3D lo = solver->GetIVector3D(DataKey(outputId, dataId, "IJKMin"), kFirstNode);
                const IVector3D hi = solver->GetIVector3D(DataKey(outputId, dataId, "IJKMax"), kFirstNode);
                data = RangeText(lo, hi);
                // A range is flat when its corners agree in at least one index: (1, 1, 1) - (1,
                // 33, 17) has equal i and gets the surface icon, while (1, 1, 1) - (9, 33, 17)
                // gets the envelope icon. This replaces the icon chosen from the item.
                const bool flat = lo.i == hi.i || lo.j == hi.j || lo.k == hi.k;
                icon = module->GetCategoryIcon(flat ? kSurfacesCategory : kEnvelopesCategory);
                break;
            }
            default:
                break;
            }
            f.m_pOutputScopeTable->setItem(int(entry), 0, ListCell(name, icon));
            f.m_pOutputScopeTable->setItem(int(entry), 1, ListCell(data));
        }
    }
    m_bRefreshing = formerRefreshing;
}

// Stores one integer setting of the selected output. The name becomes the last part of the key, so
// it must match what RefreshOutputSettings reads, and the id is resolved inside the edit from the
// row.
void CSolverDataDock::EditOutputInt(const char *name, qint64 value, qint64 defaultValue)
{
    const int output = CurrentOutput();
    if (output < 0)
        return;
    EditSolver([&](CSolver &solver) {
        solver.SetInt(QStringLiteral("Output.%1.%2").arg(GetOutputId(solver, output)).arg(QLatin1String(name)), value,
                      defaultValue);
    });
}

void CSolverDataDock::ApplyWriteEveryRule(int index)
{
    // Only entry 2 counts in steps or iterations, so only it needs an amount.
    Enable({m_pForm->m_pOutputWriteEveryAmountT, m_pForm->m_pOutputWriteEveryAmountE}, index == 2);
}

// Appends an entry and fills it through the index that AddOutputData returns. It changes the
// solver directly, so call it inside EditSolver. The boundary type is stored for type 0 as well,
// but the scope table reads it for type 1 only.
void CSolverDataDock::AddOutputScope(CSolver &solver, qint64 output, qint64 scopeId, qint64 type, qint64 bcType)
{
    const qint64 entry = solver.AddOutputData(output);
    solver.SetOutputDataScopeId(output, entry, scopeId);
    solver.SetOutputDataType(output, entry, type);
    solver.SetOutputDataBCType(output, entry, bcType);
}

// Decides whether an edited name may be stored, for the output and log tables alike. An empty or
// unchanged name is put back silently, while one that IsSolverWord rejects also brings up a
// message. On true the cell is left alone and the caller stores its text.
bool CSolverDataDock::AcceptFileName(QTableWidgetItem *item, const QString &oldName)
{
    const QString name = item->text();
    if (name.isEmpty() || name == oldName || !IsSolverWord(name)) {
        if (!name.isEmpty() && name != oldName)
            IPromptService::Instance().Critical(
                this, QStringLiteral("Input Error"),
                QStringLiteral("The file name must be one word without blanks, control characters or path "
                               "separators."));
        const bool formerRefreshing = m_bRefreshing;
        // Changing the text emits itemChanged again, so the guard keeps the table's handler from
        // treating the restored name as a new edit.
        m_bRefreshing = true;
        item->setText(oldName);
        m_bRefreshing = formerRefreshing;
        return false;
    }
    return true;
}

void CSolverDataDock::on_m_pOutputFilesTable_itemSelectionChanged()
{
    if (m_bRefreshing)
        return;
    RefreshOutputSettings();
    RefreshOutputParameterTable();
    RefreshOutputDataTable();
    m_pForm->m_pOutputParametersTable->clearSelection();
    m_pForm->m_pOutputScopeTable->clearSelection();
}

void CSolverDataDock::on_m_pOutputFilesTable_itemChanged(QTableWidgetItem *item)
{
    const CSolver *solver = Solver();
    // Cells filled by code also emit itemChanged, hence the refresh check before the row is looked
    // at.
    if (m_bRefreshing || !item || !solver)
        return;
    const int row = item->row();
    if (row < 0 || row >= GetOutputCount(*solver))
        return;
    if (!AcceptFileName(item, GetOutputName(*solver, row)))
        return;
    const QString name = item->text();
    EditSolver([&](CSolver &s) { s.SetOutputName(row, name); });
}

void CSolverDataDock::on_m_pAddOutputFileB_clicked()
{
    const CSolver *solver = Solver();
    if (!solver)
        return;
    // Taken before the edit, the count is the row the added file is expected in: with three files
    // present, row 3.
    const int row = int(GetOutputCount(*solver));
    EditSolver([](CSolver &s) { s.AddOutputFile(true); });
    RefreshOutputFileTable();
    // Selecting the row after the refresh, with m_bRefreshing restored, lets the selection handler
    // load the new file's pages.
    m_pForm->m_pOutputFilesTable->setCurrentCell(row, 0);
}

void CSolverDataDock::on_m_pRemoveOutputFileB_clicked()
{
    SlotDeleteItem(m_pForm->m_pOutputFilesTable->selectedItems(), 3);
}

void CSolverDataDock::on_m_pOutputFileTypeCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing && index >= 0)
        EditOutputInt("Type", index, 0);
}

void CSolverDataDock::on_m_pOutputValuesOnCB_currentIndexChanged(int index)
{
    const CSolver *solver = Solver();
    const int output = CurrentOutput();
    // Index 0 means values on nodes. The order of the tests matters: solver may be null, and
    // output < 0 ends the evaluation before it is used. A choice equal to the stored one makes no
    // edit.
    if (m_bRefreshing || index < 0 || output < 0 || solver->GetOutputWriteOnNodes(output) == (index == 0))
        return;
    EditSolver([&](CSolver &s) {
        s.SetBool(QStringLiteral("Output.%1.WriteOnNodes").arg(GetOutputId(s, output)), index == 0, true);
    });
}

void CSolverDataDock::on_m_pOutputWriteEveryCB_currentIndexChanged(int index)
{
    // Runs during a refresh as well, so the amount field follows the box even when code sets the
    // index.
    ApplyWriteEveryRule(index);
    const CSolver *solver = Solver();
    const int output = CurrentOutput();
    if (m_bRefreshing || index < 0 || output < 0 || solver->GetOutputWriteEvery(output) == index)
        return;
    EditOutputInt("WriteEvery", index, 1);
}

void CSolverDataDock::on_m_pOutputWriteEveryAmountE_valueChanged(int value)
{
    const CSolver *solver = Solver();
    const int output = CurrentOutput();
    // The tests for refreshing and for a selected output come first, as they protect the solver
    // access that follows. An amount that is already stored causes no edit.
    if (m_bRefreshing || output < 0 || solver->GetOutputWriteEveryAmount(output) == value)
        return;
    EditOutputInt("WriteEveryAmount", value, 1);
}

void CSolverDataDock::on_m_pOutputOverwriteCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing && index >= 0)
        EditOutputInt("Overwrite", index, 0);
}

void CSolverDataDock::on_m_pAddOutputParameterB_clicked()
{
    const int output = CurrentOutput();
    if (output < 0)
        return;
    const QStringList &keywords = FrisaOutputParameterKeywords(kCatalogue);
    IPromptService::SListChoice choice;
    choice.title = QStringLiteral("Choose desired output parameters");
    choice.iconPath = QStringLiteral(":/Icons/save.png");
    choice.headers = QStringList{QStringLiteral("Parameter"), QStringLiteral("Description")};
    choice.rows = keywords;
    choice.secondColumn = FrisaOutputParameterDescriptions(kCatalogue);
    choice.showFilter = true;
    if (!IPromptService::Instance().ChooseFromList(nullptr, choice))
        return;
    EditSolver([&](CSolver &solver) {
        // The stored list is read inside the edit and only extended, so parameters the table does
        // not show are kept. A keyword already present is not added twice: choosing A and B when A
        // is stored appends only B.
        QStringList stored = GetOutputParameterList(solver, output);
        for (qint64 row : choice.selectedRows) {
            const QString keyword = row >= 0 && row < keywords.size() ? keywords.at(int(row)) : QString();
            if (!stored.contains(keyword))
                stored.append(keyword);
        }
        SetOutputParameterList(solver, output, stored);
    });
    RefreshOutputParameterTable();
}

void CSolverDataDock::on_m_pAddOutputGlobalScopeB_clicked()
{
    const int output = CurrentOutput();
    if (output < 0)
        return;
    bool boundary = false;
    int bcType = 0;
    if (!AskDataType(boundary, bcType))
        return;
    // Type 1 restricts the entry to a boundary condition type and type 0 takes the entire grid; -1
    // is the global scope that the table shows as "global".
    EditSolver([&](CSolver &solver) { AddOutputScope(solver, output, -1, boundary ? 1 : 0, bcType); });
    RefreshOutputDataTable();
}

// Adds dropped items and dropped index ranges to the selected output in one edit, items first.
// rangedIds, starts and ends run in parallel, with entry n of each describing one range.
void CSolverDataDock::AddDroppedOutputScopes(const QVector<qint64> &itemIds, const QVector<qint64> &rangedIds,
                                             const QVector<IVector3D> &starts, const QVector<IVector3D> &ends)
{
    if ((itemIds.isEmpty() && rangedIds.isEmpty()) || CurrentOutput() < 0 || !Simulation())
        return;
    bool boundary = false;
    int bcType = 0;
    // The question about the data type concerns whole items only. A drop made up of ranges skips
    // the dialog, and cancelling it drops the ranges as well.
    if (!itemIds.isEmpty() && !AskDataType(boundary, bcType))
        return;
    // The dialog's event loop may have changed the files.
    const int output = CurrentOutput();
    if (output < 0)
        return;
    // The shortest list sets the count, so an index never runs past any of the three: three ids
    // with two starts and two ends give two ranges.
    const int ranges = std::min({rangedIds.size(), starts.size(), ends.size()});
    EditSolver([&](CSolver &solver) {
        for (qint64 id : itemIds)
            AddOutputScope(solver, output, id, boundary ? 1 : 0, bcType);
        for (int n = 0; n < ranges; ++n) {
            // Ranges are not added through AddOutputScope because they carry corners instead of a
            // boundary type. The corners are stored by key, so the new entry's data id is fetched
            // first.
            const qint64 entry = solver.AddOutputData(output);
            solver.SetOutputDataScopeId(output, entry, rangedIds.at(n));
            solver.SetOutputDataType(output, entry, kRangeEntry);
            const qint64 dataId = solver.GetOutputDataId(output, entry);
            const qint64 outputId = GetOutputId(solver, output);
            solver.SetIVector3D(DataKey(outputId, dataId, "IJKMin"), starts.at(n), kFirstNode);
            solver.SetIVector3D(DataKey(outputId, dataId, "IJKMax"), ends.at(n), kFirstNode);
        }
    });
    RefreshOutputDataTable();
}

void CSolverDataDock::on_m_pMoveOutputScopeUpB_clicked()
{
    MoveTableRows(6, -1);
}

void CSolverDataDock::on_m_pMoveOutputScopeDownB_clicked()
{
    MoveTableRows(6, 1);
}

void CSolverDataDock::MoveTableRows(qint64, int) {}

// Reacts only while the dock is visible and only to objects of its own simulation. Objects with
// one of the three masks make the scope tables read their names again.
void CSolverDataDock::SlotSelectableDeleted(ISelectable *selectable)
{
    if (!isVisible() || !selectable || selectable->GetSimulationId() != m_SimulationId)
        return;
    const qint64 mask = selectable->GetMask();
    if (mask == 128 || mask == 256 || mask == 512)
        SlotRefreshScopeNames();
}

// Both tables look up item names from the stored scope ids each time they are filled, so
// rebuilding them is enough to drop outdated names.
void CSolverDataDock::SlotRefreshScopeNames()
{
    RefreshOutputDataTable();
    RefreshLogScopeTable();
}
