// The solver dock's table rows: scopes dropped from the item panel and rows
// removed by the Delete key or a remove button.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverLogPairs.h"
#include "modules/frisa/docks/solver/SolverScopeDrop.h"
#include "modules/frisa/model/simulation/CSolver.h"

#include <algorithm>

namespace
{
// The values are the ids the table slots receive as nId. The first three also serve as the
// schedule index of GetCFLSchedule and RefreshCFLTable, and 6 and 8 must stay equal to
// kOutputScopeTableId and kLogParameterTableId of the drop code.
enum TableId_e : qint64 {
    MeanFlowCFL = 0,
    TurbulenceCFL = 1,
    NonEquilibriumCFL = 2,
    OutputFiles = 3,
    Components = 4,
    OutputParameters = 5,
    OutputScopes = 6,
    LogFiles = 7,
    LogPairs = 8,
};

// The distinct rows of the items in their table, ascending.
QVector<int> SelectedRows(const QList<QTableWidgetItem *> &items)
{
    QVector<int> rows;
    for (const QTableWidgetItem *item : items) {
        // An item that is null or belongs to no table becomes row -1, which DeleteRows later
        // skips. Several cells of one row count once: items in rows 4, 4 and 2 give 2, 4.
        const int row = item && item->tableWidget() ? item->row() : -1;
        if (!rows.contains(row))
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}
} // namespace

void CSolverDataDock::DropMimeData(qint64 nWidgetId, const QMimeData *pData)
{
    // The sorting checks the table id, the record and the simulation; without handOn the solver is
    // not touched.
    const SSolverScopeDrop drop = SortSolverScopeDrop(nWidgetId, pData, m_SimulationId);
    if (!drop.handOn)
        return;
    if (nWidgetId == kLogParameterTableId)
        AddDroppedLogScopes(drop.logScopes);
    else
        AddDroppedOutputScopes(drop.items, drop.rangedItems, drop.starts, drop.ends);
}

void CSolverDataDock::SlotDeleteItem(QList<QTableWidgetItem *> pSelectedItems, qint64 nId)
{
    if (!Simulation())
        return;
    // The row numbers are taken before the edit, because a refresh afterwards rebuilds the table
    // and the items can no longer be relied on.
    const QVector<int> rows = SelectedRows(pSelectedItems);
    // The removal runs inside one EditSolver call, and a false result leaves the table as it is.
    const bool edited = EditSolver([&](CSolver &solver) { DeleteRows(solver, nId, rows); });
    if (!edited)
        return;
    switch (nId) {
    case MeanFlowCFL:
    case TurbulenceCFL:
    case NonEquilibriumCFL:
        RefreshCFLTable(int(nId));
        break;
    case OutputFiles:
        RefreshOutputFileTable();
        break;
    case OutputParameters:
        RefreshOutputParameterTable();
        break;
    case OutputScopes:
        RefreshOutputDataTable();
        break;
    case LogFiles:
        RefreshLogFileTable();
        break;
    case LogPairs:
        RefreshLogScopeTable();
        break;
    default:
        break;
    }
}

// Works from the last row to the first, so that a removal never shifts an
// entry still to be removed; rows outside the list are skipped.
void CSolverDataDock::DeleteRows(CSolver &solver, qint64 tableId, const QVector<int> &rows)
{
    // With rows 1 and 3 of a list of five, 3 goes first and then 1, so entries 0, 2 and 4 remain.
    // The ascending order from SelectedRows is what makes the reverse walk correct.
    const auto eachRow = [&rows](int length, const std::function<void(int)> &remove) {
        for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
            if (*row >= 0 && *row < length)
                remove(*row);
        }
    };
    // Files and data entries: the child packs of the rows' ids.
    const auto removeEntries = [&](const QString &list) {
        // Positions are turned into ids before the first removal, so no position is looked up in a
        // list that has already shrunk.
        QVector<qint64> ids;
        eachRow(int(GetEntryCount(solver, list)), [&](int row) { ids.append(GetEntryId(solver, list, row)); });
        for (qint64 id : ids)
            solver.RemoveChild(QStringLiteral("%1.%2").arg(list).arg(id));
    };
    switch (tableId) {
    case MeanFlowCFL:
    case TurbulenceCFL:
    case NonEquilibriumCFL: {
        // The schedule is edited as a local list and stored back whole.
        QVector<CFLSegment> segments = solver.GetCFLSchedule(int(tableId));
        eachRow(segments.size(), [&](int row) { segments.remove(row); });
        solver.SetCFLSchedule(int(tableId), segments);
        break;
    }
    case OutputFiles:
        removeEntries(QStringLiteral("Output"));
        break;
    case Components:
        // The button's own handler does the removal, and a disabled button blocks the Delete key
        // too.
        if (m_pForm->m_pRemoveComponentB->isEnabled())
            on_m_pRemoveComponentB_clicked();
        break;
    case OutputParameters: {
        const int output = CurrentOutput();
        if (output < 0)
            break;
        // Rows count only the parameters the table shows.
        QStringList parameters = GetOutputParameterList(solver, output);
        // A shown row leads to its place in the full list: with entries 0, 2, 5, row 1 removes
        // parameter 2. The mapping must ascend, or an earlier removal would shift a later one.
        eachRow(m_OutputParameterEntries.size(), [&](int row) {
            const int entry = m_OutputParameterEntries.at(row);
            if (entry < parameters.size())
                parameters.removeAt(entry);
        });
        SetOutputParameterList(solver, output, parameters);
        break;
    }
    case OutputScopes: {
        const int output = CurrentOutput();
        // For an output with id 12 the list is Output.12.Data, and its children are removed by
        // their own ids.
        if (output >= 0)
            removeEntries(QStringLiteral("Output.%1.Data").arg(GetOutputId(solver, output)));
        break;
    }
    case LogFiles:
        removeEntries(QStringLiteral("Log"));
        break;
    case LogPairs: {
        const int log = CurrentLog();
        if (log < 0)
            break;
        // Pairs only up to the shorter list; rows count the pairs shown.
        QStringList parameters;
        QVector<qint64> scopes;
        // The lists come back equally long, so one position is valid in both.
        ReadLogPairs(solver, log, parameters, scopes);
        const int pairs = parameters.size();
        eachRow(m_LogPairEntries.size(), [&](int row) {
            const int pair = m_LogPairEntries.at(row);
            if (pair < pairs) {
                // Both removals belong together; dropping just one would pair the following
                // parameters with the wrong scopes.
                parameters.removeAt(pair);
                scopes.remove(pair);
            }
        });
        WriteLogPairs(solver, log, parameters, scopes);
        break;
    }
    default:
        break;
    }
}
