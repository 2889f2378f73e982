// The solver dock's "Log" page: the log files, their frequency and their
// (parameter, scope) pairs.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/SolverPackEntries.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/docks/solver/SolverLogPairs.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"

namespace
{
// Chooser and pair table both use this catalogue number, so a parameter that can be picked on this
// page is also one that RefreshLogScopeTable shows.
constexpr int kCatalogue = 2;

} // namespace

using namespace SolverDockWidgets;

// Returns the table row of the selected log, not its id; keys such as "Log.%1.Name" need GetLogId
// on top. The result is -1 without a solver, without a current row, or when the row lies past the
// solver's log count. A result of 0 or more therefore also proves that Solver() is not null, and
// callers rely on that.
int CSolverDataDock::CurrentLog() const
{
    const CSolver *solver = Solver();
    const int row = m_pForm->m_pLogFileTable->currentRow();
    return solver && row >= 0 && row < GetLogCount(*solver) ? row : -1;
}

void CSolverDataDock::RefreshLogPage(const CSolver &)
{
    RefreshLogFileTable();
}

// Rebuilds the file list and then everything that depends on the selected file. The former value
// of m_bRefreshing is put back instead of false, so a call from within another refresh leaves the
// outer guard in force.
void CSolverDataDock::RefreshLogFileTable()
{
    const CSolver *solver = Solver();
    CSolverDataDockForm &f = *m_pForm;
    const bool formerRefreshing = m_bRefreshing;
    m_bRefreshing = true;
    QStringList names;
    for (qint64 row = 0; solver && row < GetLogCount(*solver); ++row)
        names.append(solver->GetLogName(row));
    // The names go in first because the two refreshes below ask CurrentLog(), which reads this
    // table's current row.
    ShowFileNames(f.m_pLogFileTable, names);
    RefreshLogSettings();
    RefreshLogScopeTable();
    f.m_pLogParameterTable->clearSelection();
    m_bRefreshing = formerRefreshing;
}

// No m_bRefreshing guard is needed here: the three frequency buttons are handled through clicked,
// which setChecked does not emit.
void CSolverDataDock::RefreshLogSettings()
{
    CSolverDataDockForm &f = *m_pForm;
    const CSolver *solver = Solver();
    const int log = CurrentLog();
    f.m_pLogDataTab->setEnabled(log >= 0);
    if (log < 0)
        return;
    // The key is built from the log's id, not its row: a log in row 0 with id 3 is read from
    // "Log.3.WriteEvery". Stored values are 0 for iteration, 1 for step and 2 for cycle, the same
    // numbers the clicked handlers write.
    const qint64 every = solver->GetInt(QStringLiteral("Log.%1.WriteEvery").arg(GetLogId(*solver, log)), 0);
    if (every == 1)
        f.m_pLogWriteEveryStepCB->setChecked(true);
    else if (every == 0)
        f.m_pLogWriteEveryIterationCB->setChecked(true);
    else if (every == 2)
        f.m_pLogWriteEveryCycleCB->setChecked(true);
}

// Shows the selected log's pairs and records in m_LogPairEntries which stored pair each row stands
// for. Row and pair number can differ because pairs outside the catalogue are skipped: if the
// second of three pairs is skipped, rows 0 and 1 map to pairs 0 and 2.
void CSolverDataDock::RefreshLogScopeTable()
{
    CSolverDataDockForm &f = *m_pForm;
    const CSolver *solver = Solver();
    const ISimulation *simulation = Simulation();
    const int log = CurrentLog();
    const bool formerRefreshing = m_bRefreshing;
    m_bRefreshing = true;
    f.m_pLogParametersTab->setEnabled(log >= 0);
    f.m_pLogParameterTable->setRowCount(0);
    m_LogPairEntries.clear();
    const IModuleInterface *module =
        simulation ? FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()) : nullptr;
    if (log >= 0 && module) {
        const QStringList &catalogue = FrisaLogParameterKeywords(kCatalogue);
        QStringList keywords;
        QVector<qint64> scopes;
        ReadLogPairs(*solver, log, keywords, scopes);
        for (int pair = 0; pair < keywords.size(); ++pair) {
            if (!catalogue.contains(keywords.at(pair)))
                continue;
            const qint64 scope = scopes.at(pair);
            // A scope with a keyword of its own is shown by that word; the rest are looked up as
            // item ids, and "Global" is the fallback when neither gives a name.
            const QString word = FrisaScopeKeyword(scope);
            const CItem *item = word.isEmpty() ? simulation->FindItem(scope, -1) : nullptr;
            QTableWidgetItem *scopeItem = nullptr;
            if (item)
                scopeItem = ListCell(item->GetDisplayName(), module->GetCategoryIcon(item->GetCategory()));
            else
                scopeItem = ListCell(word.isEmpty() ? QStringLiteral("Global") : word,
                                     QIcon(QStringLiteral(":/Icons/global.png")));
            const int row = f.m_pLogParameterTable->rowCount();
            f.m_pLogParameterTable->setRowCount(row + 1);
            f.m_pLogParameterTable->setItem(row, 0, ListCell(keywords.at(pair)));
            f.m_pLogParameterTable->setItem(row, 1, scopeItem);
            m_LogPairEntries.append(pair);
        }
    }
    m_bRefreshing = formerRefreshing;
}

void CSolverDataDock::EditLogWriteEvery(qint64 value)
{
    const int log = CurrentLog();
    if (log < 0)
        return;
    EditSolver([&](CSolver &solver) {
        solver.SetInt(QStringLiteral("Log.%1.WriteEvery").arg(GetLogId(solver, log)), value, 0);
    });
}

// Row numbers from the chooser index the catalogue directly because it is passed unchanged as the
// rows. On cancel or an empty selection the result is false and the caller's list is left
// untouched.
bool CSolverDataDock::ChooseLogParameters(QStringList &keywords) const
{
    const QStringList &catalogue = FrisaLogParameterKeywords(kCatalogue);
    IPromptService::SListChoice choice;
    choice.title = QStringLiteral("Choose desired log parameters");
    choice.iconPath = QStringLiteral(":/Icons/log.png");
    choice.headers = QStringList{QStringLiteral("Parameter"), QStringLiteral("Description")};
    choice.rows = catalogue;
    choice.secondColumn = FrisaLogParameterDescriptions(kCatalogue);
    choice.showFilter = true;
    if (!IPromptService::Instance().ChooseFromList(nullptr, choice) || choice.selectedRows.isEmpty())
        return false;
    keywords.clear();
    for (qint64 row : choice.selectedRows)
        keywords.append(row >= 0 && row < catalogue.size() ? catalogue.at(int(row)) : QString());
    return true;
}

// Both lists must have the same length, since entry n of one belongs to entry n of the other. The
// selected log is looked up afresh here, after the callers' chooser has closed, and nothing is
// written if none is selected.
void CSolverDataDock::AppendLogPairs(const QStringList &keywords, const QVector<qint64> &scopeIds)
{
    const int log = CurrentLog();
    if (log < 0)
        return;
    EditSolver([&](CSolver &solver) {
        QStringList storedKeywords;
        QVector<qint64> storedScopes;
        // The full stored list is read, extended and written back, so pairs that the table hides
        // keep their place ahead of the new ones.
        ReadLogPairs(solver, log, storedKeywords, storedScopes);
        storedKeywords += keywords;
        storedScopes += scopeIds;
        WriteLogPairs(solver, log, storedKeywords, storedScopes);
    });
    RefreshLogScopeTable();
}

// RefreshLogFileTable does these same refreshes itself, so selection changes it causes are
// ignored.
void CSolverDataDock::on_m_pLogFileTable_itemSelectionChanged()
{
    if (m_bRefreshing)
        return;
    RefreshLogSettings();
    RefreshLogScopeTable();
    m_pForm->m_pLogParameterTable->clearSelection();
}

void CSolverDataDock::on_m_pLogFileTable_itemChanged(QTableWidgetItem *item)
{
    const CSolver *solver = Solver();
    if (m_bRefreshing || !item || !solver)
        return;
    const int row = item->row();
    if (row < 0 || row >= GetLogCount(*solver))
        return;
    if (!AcceptFileName(item, solver->GetLogName(row)))
        return;
    const QString name = item->text();
    EditSolver([&](CSolver &s) { s.SetString(QStringLiteral("Log.%1.Name").arg(GetLogId(s, row)), name, QString()); });
}

void CSolverDataDock::on_m_pAddLogFileB_clicked()
{
    const CSolver *solver = Solver();
    if (!solver)
        return;
    // The count before the edit is the row of the added log: with two logs present, the new one is
    // expected in row 2.
    const int row = int(GetLogCount(*solver));
    EditSolver([](CSolver &s) { AddLogEntry(s); });
    RefreshLogFileTable();
    // This runs after RefreshLogFileTable has restored m_bRefreshing, so the selection handler can
    // load the new log's settings and pairs.
    m_pForm->m_pLogFileTable->setCurrentCell(row, 0);
}

void CSolverDataDock::on_m_pRemoveLogFileB_clicked()
{
    SlotDeleteItem(m_pForm->m_pLogFileTable->selectedItems(), 7);
}

void CSolverDataDock::on_m_pLogWriteEveryIterationCB_clicked()
{
    EditLogWriteEvery(0);
}

void CSolverDataDock::on_m_pLogWriteEveryStepCB_clicked()
{
    EditLogWriteEvery(1);
}

void CSolverDataDock::on_m_pLogWriteEveryCycleCB_clicked()
{
    EditLogWriteEvery(2);
}

void CSolverDataDock::on_m_pAddGlobalLogScopeB_clicked()
{
    // The order must match the menu entries below, as the menu position indexes this array:
    // position 2, "All Bodies", gives -3.
    static const qint64 scopes[] = {-1, -2, -3, -4};
    const int chosen =
        IPromptService::Instance().PopupMenu({QStringLiteral("Global"), QStringLiteral("All Zones"),
                                              QStringLiteral("All Bodies"), QStringLiteral("All Formations")});
    if (chosen < 0 || chosen > 3 || CurrentLog() < 0)
        return;
    QStringList keywords;
    if (!ChooseLogParameters(keywords))
        return;
    AppendLogPairs(keywords, QVector<qint64>(keywords.size(), scopes[chosen]));
}

void CSolverDataDock::AddDroppedLogScopes(const QVector<qint64> &scopeIds)
{
    if (scopeIds.isEmpty() || CurrentLog() < 0 || !Simulation())
        return;
    QStringList chosen;
    if (!ChooseLogParameters(chosen))
        return;
    QStringList keywords;
    QVector<qint64> scopes;
    // Each chosen parameter is combined with each dropped scope, grouped by parameter: two
    // parameters and three scopes give six pairs, the first three for the first parameter.
    for (const QString &keyword : chosen) {
        for (qint64 id : scopeIds) {
            keywords.append(keyword);
            scopes.append(id);
        }
    }
    AppendLogPairs(keywords, scopes);
}

void CSolverDataDock::on_m_pMoveLogParameterUpB_clicked()
{
    MoveTableRows(8, -1);
}

void CSolverDataDock::on_m_pMoveLogParameterDownB_clicked()
{
    MoveTableRows(8, 1);
}
