// The solver dock's "CFL" page: three schedules of growth segments, each
// segment edited in the CFL growth dialog, their initial CFLs and the CFL
// used by the turbulence and non-equilibrium equations.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "core/preferences/CPreferences.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/dialogs/CCFLDialog.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/files/FrisaWrittenValues.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"

#include <QLocale>

using namespace SolverDockWidgets;

namespace
{
// The limit binds only when adding: with 24 segments stored a 25th is accepted, with 25 the add is
// refused before the dialog opens. A refresh shows whatever number of segments is stored.
constexpr int kMaxSegments = 25;
// The entry of the used-CFL lists that makes a schedule's own initial CFL and segments editable;
// it is compared with the stored list index, so it depends on the order of the list's entries.
constexpr qint64 kCustomCFL = 2;

// Indexed by schedule (0 mean flow, 1 turbulence, 2 non-equilibrium), like the names below and the
// arrays in CFLTable and RefreshCFLPage. Reordering one of them alone would pair a schedule with
// another's key or table.
const char *const kInitialKeys[] = {"CFL.InitialMFCFL", "CFL.InitialTurbCFL", "CFL.InitialNeqCFL"};
// The captions of the three schedules' blocks.
const char *const kScheduleNames[] = {"Mean Flow CFL", "Turbulence CFL", "NEQ CFL"};

// Rows count from 0 and the name from 1: schedule 1, row 0 gives "segment 1 of the Turbulence
// CFL".
QString SegmentName(int schedule, int row)
{
    return QStringLiteral("segment %1 of the %2").arg(row + 1).arg(QLatin1String(kScheduleNames[schedule]));
}

QTableWidgetItem *SegmentCell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    CPreferences::Instance().ApplyFontIncreaseToTableItem(cell, false);
    return cell;
}

// The row must already exist, so callers set the row count first. The table takes ownership of the
// new cells and deletes those they replace.
void ShowSegment(QTableWidget *table, int row, const CFLSegment &segment)
{
    table->setItem(row, 0, SegmentCell(FrisaCFLGrowthNames().value(segment.Growth)));
    table->setItem(row, 1, SegmentCell(QString::number(segment.Iteration)));
    // Six significant digits are for display only: 1234567 shows as 1.23457e+06, while the edit
    // dialog is filled from the stored segment and not from this cell.
    table->setItem(row, 2, SegmentCell(QString::number(segment.CFL, 'g', 6)));
}
} // namespace

// The schedule is not range-checked; callers pass 0, 1 or 2.
CTableWidget *CSolverDataDock::CFLTable(int schedule) const
{
    CTableWidget *const tables[] = {m_pForm->m_pMFCFLTable, m_pForm->m_pTurbCFLTable, m_pForm->m_pNEQCFLTable};
    return tables[schedule];
}

void CSolverDataDock::AddCFLSegment(int schedule)
{
    CSolver *solver = Solver();
    if (!solver)
        return;
    // A local copy of the schedule, changed only after the dialog is accepted and then stored
    // whole.
    QVector<CFLSegment> segments = solver->GetCFLSchedule(schedule);
    const int count = segments.size();
    if (count >= kMaxSegments) {
        IPromptService::Instance().Warning(nullptr, tr("Maximum CFL"),
                                           tr("You have reached the maximum CFL segments' limit"));
        return;
    }
    CCFLDialog dialog;
    dialog.SetSegmentName(SegmentName(schedule, count));
    dialog.SetCFL(count > 0 ? segments.first().CFL : solver->GetDouble(QLatin1String(kInitialKeys[schedule]), 1.0));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const CFLSegment segment{dialog.m_Growth, dialog.m_Iterations, dialog.m_CFL};
    // The change works on the pack handed in by EditSolver, not on the pointer fetched before the
    // dialog ran. If no simulation is shown by then, neither the table nor the pack changes.
    EditSolver([&](CSolver &s) {
        CTableWidget *table = CFLTable(schedule);
        // With 3 segments stored the table grows to 4 rows and the new one fills row 3, the index
        // it also gets in the list.
        table->setRowCount(count + 1);
        ShowSegment(table, count, segment);
        segments.append(segment);
        s.SetCFLSchedule(schedule, segments);
    });
}

void CSolverDataDock::EditCFLSegment(int schedule, const QModelIndex &index)
{
    CSolver *solver = Solver();
    if (!solver)
        return;
    const int row = index.row();
    QVector<CFLSegment> segments = solver->GetCFLSchedule(schedule);
    // The table row doubles as the index into the stored schedule, so a row without a stored
    // segment is ignored.
    if (row < 0 || row >= segments.size())
        return;
    CCFLDialog dialog;
    dialog.SetSegmentName(SegmentName(schedule, row));
    dialog.SetGrowth(segments.at(row).Growth);
    dialog.SetIterations(int(segments.at(row).Iteration));
    dialog.SetCFL(segments.at(row).CFL);
    if (dialog.exec() != QDialog::Accepted)
        return;
    EditSolver([&](CSolver &s) {
        segments[row] = CFLSegment{dialog.m_Growth, dialog.m_Iterations, dialog.m_CFL};
        ShowSegment(CFLTable(schedule), row, segments.at(row));
        s.SetCFLSchedule(schedule, segments);
    });
}

// The text is read with a decimal point whatever the user's locale. Empty text, other non-numbers,
// zero and negative values are not stored, and the field's text is left as it is.
void CSolverDataDock::EditInitialCFL(int schedule, const QLineEdit &field)
{
    if (m_bRefreshing || !IsStorableFieldText(field))
        return;
    bool ok = false;
    const double cfl = QLocale::c().toDouble(field.text().trimmed(), &ok);
    if (ok && cfl > 0.0)
        EditDouble(QLatin1String(kInitialKeys[schedule]), cfl, 1.0);
}

void CSolverDataDock::EditUsedCFL(const QString &key, int index)
{
    // An emptied list names no choice.
    if (CSolver *solver = Solver(); solver && index >= 0) {
        // A missing entry counts as 1, so choosing 1 with nothing stored, or the stored choice
        // again, opens no edit bracket.
        if (solver->GetInt(key, 1) != index)
            EditInt(key, index, 1);
    }
}

// Serves schedules 1 and 2 only, since any value other than 1 is handled as the non-equilibrium
// one. The mean flow has no such choice and is never passed here.
void CSolverDataDock::ApplyUsedCFLRule(int schedule, qint64 used)
{
    const CSolverDataDockForm &f = *m_pForm;
    // The file has the turbulence CFL in turbulent flow only, the
    // non-equilibrium one with the multi-component gas only.
    const CSolver *solver = Solver();
    const bool written =
        solver && (schedule == 1 ? FrisaWritesTurbulence(*solver) : FrisaWritesComponentGas(*solver));
    // Both conditions are needed: a stored choice of 2 without turbulence disables the whole
    // turbulence block, while a choice of 1 with turbulence enables the list but not the initial
    // CFL, table and add button.
    const bool custom = written && used == kCustomCFL;
    if (schedule == 1) {
        Enable({f.m_pTurbulenceCFLT, f.m_pTurbCFLT, f.m_pTurbCFLCB}, written);
        Enable({f.m_pInitialTurbCFLT, f.m_pInitialTurbCFLE, f.m_pTurbCFLTable, f.m_pAddTurbCFLB}, custom);
    } else {
        Enable({f.m_pNEQCFLT, f.m_pUsedNEQCFLT, f.m_pUsedNEQCFLCB}, written);
        Enable({f.m_pInitialNEQCFLT, f.m_pInitialNEQCFLE, f.m_pNEQCFLTable, f.m_pAddNEQCFLB}, custom);
    }
}

void CSolverDataDock::RefreshCFLTable(int schedule)
{
    const CSolver *solver = Solver();
    if (!solver)
        return;
    const QVector<CFLSegment> segments = solver->GetCFLSchedule(schedule);
    CTableWidget *table = CFLTable(schedule);
    // Setting the count first drops surplus rows and makes room for the new ones that ShowSegment
    // fills.
    table->setRowCount(segments.size());
    for (int row = 0; row < segments.size(); ++row)
        ShowSegment(table, row, segments.at(row));
}

void CSolverDataDock::RefreshCFLPage(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    QLineEdit *const initials[] = {f.m_pInitialMFCFLE, f.m_pInitialTurbCFLE, f.m_pInitialNEQCFLE};
    // The null entry stands for the mean flow, which has no used-CFL list and therefore skips the
    // choice and its rule.
    QComboBox *const used[] = {nullptr, f.m_pTurbCFLCB, f.m_pUsedNEQCFLCB};
    const char *const usedKeys[] = {nullptr, "CFL.TurbCFL", "CFL.NeqCFL"};
    for (int schedule = 0; schedule < 3; ++schedule) {
        if (used[schedule]) {
            const qint64 choice = solver.GetInt(QLatin1String(usedKeys[schedule]), 1);
            ShowIndex(used[schedule], choice);
            // Applied directly because the list signals only a changed index, whereas the rule
            // also depends on other settings of the pack that may have changed under the same
            // choice.
            ApplyUsedCFLRule(schedule, choice);
        }
        // Setting the text in code does not emit editingFinished, so showing the rounded value
        // does not store it.
        initials[schedule]->setText(
            QString::number(solver.GetDouble(QLatin1String(kInitialKeys[schedule]), 1.0), 'g', 6));
        RefreshCFLTable(schedule);
        CFLTable(schedule)->resizeColumnsToContents();
    }
}

void CSolverDataDock::on_m_pAddMFCFLB_clicked()
{
    AddCFLSegment(0);
}

void CSolverDataDock::on_m_pAddTurbCFLB_clicked()
{
    AddCFLSegment(1);
}

void CSolverDataDock::on_m_pAddNEQCFLB_clicked()
{
    AddCFLSegment(2);
}

void CSolverDataDock::on_m_pMFCFLTable_activated(const QModelIndex &index)
{
    EditCFLSegment(0, index);
}

void CSolverDataDock::on_m_pTurbCFLTable_activated(const QModelIndex &index)
{
    EditCFLSegment(1, index);
}

void CSolverDataDock::on_m_pNEQCFLTable_activated(const QModelIndex &index)
{
    EditCFLSegment(2, index);
}

void CSolverDataDock::on_m_pInitialMFCFLE_editingFinished()
{
    EditInitialCFL(0, *m_pForm->m_pInitialMFCFLE);
}

void CSolverDataDock::on_m_pInitialTurbCFLE_editingFinished()
{
    EditInitialCFL(1, *m_pForm->m_pInitialTurbCFLE);
}

void CSolverDataDock::on_m_pInitialNEQCFLE_editingFinished()
{
    EditInitialCFL(2, *m_pForm->m_pInitialNEQCFLE);
}

void CSolverDataDock::on_m_pTurbCFLCB_currentIndexChanged(int index)
{
    // Without a simulation there is nothing to store, and the widgets' states are left alone.
    if (!Solver())
        return;
    EditUsedCFL(QStringLiteral("CFL.TurbCFL"), index);
    // Runs after the choice is stored. An index of -1 from an emptied list is not stored but still
    // arrives here, where it differs from 2 and so disables the custom widgets.
    ApplyUsedCFLRule(1, index);
}

void CSolverDataDock::on_m_pUsedNEQCFLCB_currentIndexChanged(int index)
{
    if (!Solver())
        return;
    EditUsedCFL(QStringLiteral("CFL.NeqCFL"), index);
    ApplyUsedCFLRule(2, index);
}
