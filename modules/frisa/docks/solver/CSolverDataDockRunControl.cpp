// The "Steps && Iterations" and "Execution" pages: step and iteration
// counts, time step, saves and backups, the residual drop, tolerances,
// boundary detection, loading threads and the wall function.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"

#include <limits>

using namespace SolverDockWidgets;

namespace
{
// Used as bounds that leave a field without a practical limit on that side.
constexpr double kMaximum = std::numeric_limits<double>::max();
// lowest() is the most negative double; min() would be the smallest positive one and would shut
// out zero and negative tolerances.
constexpr double kLowest = std::numeric_limits<double>::lowest();
} // namespace

void CSolverDataDock::on_m_pStepsE_valueChanged(int value)
{
    // RefreshStepsPage sets the box from the solver, and setValue emits valueChanged; the flag
    // keeps that echo from becoming an edit.
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Steps.Steps"), value, 500);
}

void CSolverDataDock::on_m_pTimeStepE_editingFinished()
{
    // A blank field is passed over, so the unset value 999999 is not stored as a time step. The
    // lower bound is 0 and the default 0.001.
    if (!m_pForm->m_pTimeStepE->text().trimmed().isEmpty())
        EditNumberField(*m_pForm->m_pTimeStepE, QStringLiteral("Steps.TimeStep"), 0.0, kMaximum, kUnset, 0.001);
}

void CSolverDataDock::on_m_pIterationsE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Steps.Iterations"), value, 500);
}

void CSolverDataDock::on_m_pSaveEveryE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Steps.SaveEvery"), value, 100);
}

void CSolverDataDock::on_m_pOverwriteSaveCB_clicked(bool checked)
{
    // Qt emits clicked for user actions but not for setChecked, so the refresh does not come
    // through here and no flag is tested.
    EditBool(QStringLiteral("Steps.SaveOverwrite"), checked, true);
}

void CSolverDataDock::on_m_pBackupAmountE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Steps.BackupAmount"), value, 1);
}

void CSolverDataDock::on_m_pNSResDropT_clicked(bool checked)
{
    // The value field follows the check box only when the edit went through; RefreshStepsPage sets
    // the same enabled state from the stored flag.
    if (EditSolver([&](CSolver &solver) { solver.SetBool(QStringLiteral("Steps.UseNSResDrop"), checked, false); }))
        m_pForm->m_pNSResDropE->setEnabled(checked);
}

void CSolverDataDock::on_m_pNSResDropE_valueChanged(double value)
{
    if (!m_bRefreshing)
        EditDouble(QStringLiteral("Steps.NSResDrop"), value, 6.0);
}

// Copies the stored settings into the widgets. The defaults repeat those of the handlers above and
// must change together with them, or an unset key would show one value and be compared with
// another. The caller has to hold m_bRefreshing, since the spin boxes signal each change of value.
void CSolverDataDock::RefreshStepsPage(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    f.m_pStepsE->setValue(int(solver.GetInt(QStringLiteral("Steps.Steps"), 500)));
    f.m_pIterationsE->setValue(int(solver.GetInt(QStringLiteral("Steps.Iterations"), 500)));
    // Six significant digits are shown: the default appears as 0.001, while 0.00123456789 appears
    // as 0.00123457.
    f.m_pTimeStepE->setText(QString::number(solver.GetDouble(QStringLiteral("Steps.TimeStep"), 0.001), 'g', 6));
    f.m_pSaveEveryE->setValue(int(solver.GetInt(QStringLiteral("Steps.SaveEvery"), 100)));
    f.m_pOverwriteSaveCB->setChecked(solver.GetBool(QStringLiteral("Steps.SaveOverwrite"), true));
    f.m_pBackupAmountE->setValue(int(solver.GetInt(QStringLiteral("Steps.BackupAmount"), 1)));
    const bool residualDrop = solver.GetBool(QStringLiteral("Steps.UseNSResDrop"), false);
    f.m_pNSResDropT->setChecked(residualDrop);
    f.m_pNSResDropE->setEnabled(residualDrop);
    f.m_pNSResDropE->setValue(solver.GetDouble(QStringLiteral("Steps.NSResDrop"), 6.0));
}

void CSolverDataDock::on_m_pToleranceE_editingFinished()
{
    // An emptied field stores the unset value, which differs from the default.
    EditNumberField(*m_pForm->m_pToleranceE, QStringLiteral("Exec.DetectTolerance"), kLowest, kMaximum, kUnset, 1e-08);
}

void CSolverDataDock::on_m_pChimeraToleranceE_editingFinished()
{
    // Here the unset value is also the default, so an empty field means the same as a missing key.
    EditNumberField(*m_pForm->m_pChimeraToleranceE, QStringLiteral("Exec.ChimeraTolerance"), kLowest, kMaximum, kUnset,
                    kUnset);
}

void CSolverDataDock::on_m_pBCDetectCB_currentIndexChanged(int index)
{
    // The box shows the values in display order, so the index is translated through that order; an
    // index outside it, such as -1 for no selection, stores nothing.
    const QVector<int> &order = FrisaBCDetectValues();
    if (index < 0 || index >= order.size())
        return;
    EditInt(QStringLiteral("Exec.BCDetect"), order.at(index), 0);
}

void CSolverDataDock::on_m_pLoadThreadsE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Exec.ThreadLimit"), value, 0);
}

void CSolverDataDock::on_m_pWallFunctionCB_currentIndexChanged(int index)
{
    // The stored number is the caption's position in FrisaWallFunctionNames, not the box index, so
    // the box may list the captions in another order or leave some out. An unknown caption stores
    // 0.
    const int caption = FrisaWallFunctionNames().indexOf(m_pForm->m_pWallFunctionCB->itemText(index));
    EditInt(QStringLiteral("Exec.WallFunction"), caption < 0 ? 0 : caption, 0);
}

void CSolverDataDock::RefreshExecutionPage(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    // The unset value 999999 shows as an empty field, and a missing key as 1e-08, so the two stay
    // distinguishable.
    f.m_pToleranceE->setText(BlankAt(solver.GetDouble(QStringLiteral("Exec.DetectTolerance"), 1e-08), kUnset));
    f.m_pChimeraToleranceE->setText(BlankAt(solver.GetDouble(QStringLiteral("Exec.ChimeraTolerance"), kUnset), kUnset));
    ShowPosition(f.m_pBCDetectCB, FrisaBCDetectValues(), solver.GetInt(QStringLiteral("Exec.BCDetect"), 0));
    const qint64 wallFunction = solver.GetInt(QStringLiteral("Exec.WallFunction"), 0);
    // The reverse of the handler's lookup: number to caption, then caption to box entry. A number
    // outside the names, or a caption the box lacks, leaves the selection as it was.
    if (wallFunction >= 0 && wallFunction < FrisaWallFunctionNames().size()) {
        const int entry = f.m_pWallFunctionCB->findText(FrisaWallFunctionNames().at(int(wallFunction)));
        if (entry >= 0)
            f.m_pWallFunctionCB->setCurrentIndex(entry);
    }
    f.m_pLoadThreadsE->setValue(int(solver.GetInt(QStringLiteral("Exec.ThreadLimit"), 0)));
}
