// The "Chimera" page of the solver dock, the exact wall distance of the
// turbulence page and the chimera folders of the steps page: handlers and
// the rules that tie the automatic options together.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/docks/items/CFrisaItemDock.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/model/simulation/CSolver.h"

#include <QLocale>

#include <limits>

using namespace SolverDockWidgets;

namespace
{
// Stores the chimera options under "Chimera." keys and shows the widgets that depend on them. A
// handler edits first and then runs the matching rule, because the rules read the solver's stored
// options and not the handler's argument. Two things decide visibility: the automatic options, and
// whether the advanced section, whose state is kept per simulation, is open. ShowChimeraAdvanced
// applies both when the section is toggled, and the Apply rules do so after a single option
// changes, so their shared conditions have to agree.
constexpr qint64 kFrontTree = 2;
// Compared with the stored combo index, since this page stores indexes directly; reordering the
// entries of the combo would change the meaning of both constants and of saved settings.
constexpr qint64 kCustomPriority = 5;

// Reads the option with the same false default that its handler passes when storing, so a missing
// key counts as off.
bool AutoOverlap(const CSolver &solver)
{
    return solver.GetBool(QStringLiteral("Chimera.AutoOverlap"), false);
}
bool AutoLogi(const CSolver &solver)
{
    return solver.GetBool(QStringLiteral("Chimera.AutoLogi"), false);
}
} // namespace

// Needs no refresh test of its own, because EditBool ends in EditSolver, which refuses edits while
// m_bRefreshing is set.
void CSolverDataDock::on_m_pAllowInnerInterpolationCB_clicked(bool checked)
{
    EditBool(QStringLiteral("Chimera.AllowInnerInterp"), checked, false);
}

void CSolverDataDock::on_m_pAllowFSInterpolationCB_clicked(bool checked)
{
    EditBool(QStringLiteral("Chimera.AllowFSInterp"), checked, false);
}

void CSolverDataDock::on_m_pAllowUnhandledInterpCB_clicked(bool checked)
{
    if (!m_bRefreshing)
        EditBool(QStringLiteral("Chimera.AllowUnhandledInterpolation"), checked, false);
}

void CSolverDataDock::on_m_pDisableInterpCB_clicked(bool checked)
{
    if (!m_bRefreshing)
        EditBool(QStringLiteral("Chimera.DisableInterpolation"), checked, false);
}

void CSolverDataDock::on_m_pInterpolationCB_currentIndexChanged(int index)
{
    // Qt reports index -1 when a combo loses its selection, for instance on being cleared; that is
    // no option and must not be stored.
    if (!m_bRefreshing && index >= 0)
        EditInt(QStringLiteral("Chimera.Interpolation"), index, 0);
}

void CSolverDataDock::on_m_pTrilinearCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing && index >= 0)
        EditInt(QStringLiteral("Chimera.Trilinear"), index, 0);
}

void CSolverDataDock::on_m_pMinInterpPointsE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Chimera.MinInterpPoints"), value, 0);
}

// Keeps the single layer box in step with the number of layers: 1 disables it, while 0 or 2
// enables it.
void CSolverDataDock::on_m_pLayersE_valueChanged(int value)
{
    CSolver *solver = Solver();
    if (m_bRefreshing || !solver)
        return;
    // Done before the comparison, so the box is right even if the value equals the stored one and
    // no edit follows.
    m_pForm->m_pAllowSingleLayerCB->setEnabled(value != 1);
    if (value != solver->GetInt(QStringLiteral("Chimera.Layers"), 0))
        EditInt(QStringLiteral("Chimera.Layers"), value, 0);
}

void CSolverDataDock::on_m_pAllowSingleLayerCB_clicked(bool checked)
{
    EditBool(QStringLiteral("Chimera.AllowSingleLayer"), checked, false);
}

void CSolverDataDock::on_m_pSurfaceCutCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing && index >= 0)
        EditInt(QStringLiteral("Chimera.SurfaceCut"), index, 1);
}

// Reapplies everything that hangs on automatic overlap, including the suitability table, which
// also depends on the minimization priority.
void CSolverDataDock::on_m_pAutoOverlapCB_clicked(bool checked)
{
    CSolver *solver = Solver();
    ISimulation *simulation = Simulation();
    if (m_bRefreshing || !solver || !simulation)
        return;
    const bool advanced = CFrisaItemDock::AdvanceSectionOpen(*simulation, AdvanceChimera);
    EditBool(QStringLiteral("Chimera.AutoOverlap"), checked, false);
    // The solver is the simulation's own object, so the pointer taken before the edit now shows
    // the new value.
    ApplyAutoOverlapRule(*solver, advanced);
}

void CSolverDataDock::on_m_pCuttingAlgorithmCB_currentIndexChanged(int index)
{
    CSolver *solver = Solver();
    if (m_bRefreshing || !solver || index < 0)
        return;
    EditInt(QStringLiteral("Chimera.CuttingAlgorithm"), index, 2);
    // Has to follow the edit, as the rule compares the stored algorithm.
    ApplyLeafSizeRule(*solver);
}

void CSolverDataDock::on_m_pLeafSizeE_editingFinished()
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Chimera.LeafSize"), m_pForm->m_pLeafSizeE->value(), 3);
}

void CSolverDataDock::on_m_pAutoEnclaveCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing && index >= 0)
        EditInt(QStringLiteral("Chimera.AutoEnclave"), index, 0);
}

// Choosing index 5 brings up the suitability table and any other index hides it, provided that
// automatic overlap is on.
void CSolverDataDock::on_m_pMinimizationPriorityCB_currentIndexChanged(int index)
{
    CSolver *solver = Solver();
    if (m_bRefreshing || !solver || index < 0)
        return;
    EditInt(QStringLiteral("Chimera.MinimizationPriority"), index, 2);
    ApplySuitabilityRule(*solver);
}

// Stores one weight of the suitability function. The row number becomes part of the key, so the
// order of the rows is part of the stored format.
void CSolverDataDock::on_m_pSuitabilityFunctionTable_itemChanged(QTableWidgetItem *item)
{
    // itemChanged also fires when code fills the table, hence the flag; column 1 holds the
    // weights, and changes in other columns are ignored.
    if (m_bRefreshing || !item || item->column() != 1)
        return;
    bool ok = false;
    const double weight = QLocale::c().toDouble(item->text().trimmed(), &ok);
    // A refused weight stays in the cell while the solver keeps the old one.
    if (!ok || weight < 0.0)
        return;
    const int row = item->row();
    // Row 2 defaults to 1 and the other rows to 0. Typing "0.5" in row 2 stores 0.5 under
    // "Chimera.SuitabilityValue2".
    EditDouble(QStringLiteral("Chimera.SuitabilityValue%1").arg(row), weight, row == 2 ? 1.0 : 0.0);
}

void CSolverDataDock::on_m_pAutoLogiCB_clicked(bool checked)
{
    EditSurfaceOption(QStringLiteral("Chimera.AutoLogi"), checked);
}

void CSolverDataDock::on_m_pAutoForceCB_clicked(bool checked)
{
    EditSurfaceOption(QStringLiteral("Chimera.AutoForce"), checked);
}

// Shared by the two automatic surface options, because the surface priority widgets depend on
// both; a change of either has to evaluate the pair again.
void CSolverDataDock::EditSurfaceOption(const QString &key, bool checked)
{
    CSolver *solver = Solver();
    ISimulation *simulation = Simulation();
    if (m_bRefreshing || !solver || !simulation)
        return;
    EditBool(key, checked, false);
    ApplySurfacePriorityRule(*solver, CFrisaItemDock::AdvanceSectionOpen(*simulation, AdvanceChimera));
}

// Infinity means no upper bound, yet an infinite entry is still refused, since ReadNumber accepts
// finite numbers alone. An empty field stores kUnset without passing the range test.
void CSolverDataDock::on_m_pSurfaceAngleTolE_editingFinished()
{
    EditNumberField(*m_pForm->m_pSurfaceAngleTolE, QStringLiteral("Chimera.SurfaceAngleTolerance"), 0.0,
                    std::numeric_limits<double>::infinity(), kUnset, kUnset);
}

void CSolverDataDock::on_m_pSurfaceDistanceTolE_editingFinished()
{
    EditNumberField(*m_pForm->m_pSurfaceDistanceTolE, QStringLiteral("Chimera.SurfaceDistanceTolerance"), 0.0,
                    std::numeric_limits<double>::infinity(), kUnset, kUnset);
}

void CSolverDataDock::on_m_pSurfacePriorityCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing && index >= 0)
        EditInt(QStringLiteral("Chimera.SurfacePriority"), index, 0);
}

void CSolverDataDock::on_m_pExactWallDistance_clicked(bool checked)
{
    if (!m_bRefreshing)
        EditBool(QStringLiteral("Chimera.ExactWallDistance"), checked, false);
}

void CSolverDataDock::on_m_pWallDistanceSaveE_editingFinished()
{
    // The path is stored as typed, without trimming. An empty field stores an empty string, which
    // is the default of EditString.
    if (!m_bRefreshing)
        EditString(QStringLiteral("Chimera.WallDistanceSave"), m_pForm->m_pWallDistanceSaveE->text());
}

void CSolverDataDock::on_m_pWallDistanceLoadE_editingFinished()
{
    if (!m_bRefreshing)
        EditString(QStringLiteral("Chimera.WallDistanceLoad"), m_pForm->m_pWallDistanceLoadE->text());
}

void CSolverDataDock::on_m_pChimeraSaveE_editingFinished()
{
    if (!m_bRefreshing)
        EditString(QStringLiteral("Chimera.ChimeraSave"), m_pForm->m_pChimeraSaveE->text());
}

void CSolverDataDock::on_m_pChimeraLoadE_editingFinished()
{
    if (!m_bRefreshing)
        EditString(QStringLiteral("Chimera.ChimeraLoad"), m_pForm->m_pChimeraLoadE->text());
}

void CSolverDataDock::on_m_pWallDistanceSaveB_clicked()
{
    ChooseFolder(m_pForm->m_pWallDistanceSaveE, QStringLiteral("Chimera.WallDistanceSave"));
}

void CSolverDataDock::on_m_pWallDistanceLoadB_clicked()
{
    ChooseFolder(m_pForm->m_pWallDistanceLoadE, QStringLiteral("Chimera.WallDistanceLoad"));
}

void CSolverDataDock::on_m_pChimeraSaveB_clicked()
{
    ChooseFolder(m_pForm->m_pChimeraSaveE, QStringLiteral("Chimera.ChimeraSave"));
}

void CSolverDataDock::on_m_pChimeraLoadB_clicked()
{
    ChooseFolder(m_pForm->m_pChimeraLoadE, QStringLiteral("Chimera.ChimeraLoad"));
}

// Serves the four folder buttons. An empty answer leaves the field and the solver untouched.
void CSolverDataDock::ChooseFolder(QLineEdit *field, const QString &key)
{
    const QString folder = IPromptService::Instance().GetExistingDirectory(nullptr, QString(), QString());
    if (folder.isEmpty())
        return;
    field->setText(folder);
    // setText emits no editingFinished, so the field's own handler will not store the path and it
    // is done here. Reading the text back from the field keeps both equal.
    if (!m_bRefreshing)
        EditString(key, field->text());
}

// Records the state of the section and shows its widgets accordingly. Without a simulation nothing
// is recorded, but the label and widgets still follow the argument.
void CSolverDataDock::ShowChimeraAdvanced(bool open)
{
    ISimulation *simulation = Simulation();
    if (simulation)
        SetAdvanceSectionOpen(*simulation, AdvanceChimera, open);
    const CSolverDataDockForm &f = *m_pForm;
    f.m_pAdvanceChimeraLabel->setText(OnOff(open));
    Show({f.m_pAllowUnhandledInterpCB, f.m_pDisableInterpCB}, open);
    const CSolver *solver = Solver();
    // Without a solver the automatic options count as off, which hides their widgets even in an
    // open section.
    const bool autoOverlap = solver && AutoOverlap(*solver);
    const bool autoForce = solver && solver->GetChimeraAutoForce();
    const bool autoLogi = solver && AutoLogi(*solver);
    Show({f.m_pCuttingAlgorithmT, f.m_pCuttingAlgorithmCB, f.m_pLeafSizeT, f.m_pLeafSizeE}, open && autoOverlap);
    Show({f.m_pSurfaceAngleTolT, f.m_pSurfaceAngleTolE, f.m_pSurfaceDistanceTolT, f.m_pSurfaceDistanceTolE},
         open && autoForce);
    // Either option is enough for the priority, while the tolerances above need automatic force.
    // With automatic logi alone, an open section shows the priority and no tolerances.
    Show({f.m_pSurfacePriorityT, f.m_pSurfacePriorityCB}, open && (autoForce || autoLogi));
}

void CSolverDataDock::ApplyAutoOverlapRule(const CSolver &solver, bool advanced)
{
    const CSolverDataDockForm &f = *m_pForm;
    const bool autoOverlap = AutoOverlap(solver);
    Show({f.m_pCuttingAlgorithmT, f.m_pCuttingAlgorithmCB, f.m_pLeafSizeT, f.m_pLeafSizeE}, advanced && autoOverlap);
    // These belong to the basic part of the page and ignore the advanced state.
    Show({f.m_pAutoEnclaveT, f.m_pAutoEnclaveCB, f.m_pMinimizationPriorityT, f.m_pMinimizationPriorityCB}, autoOverlap);
    ApplySuitabilityRule(solver);
}

// Repeats the surface conditions of ShowChimeraAdvanced for a change of option; both places have
// to change together.
void CSolverDataDock::ApplySurfacePriorityRule(const CSolver &solver, bool advanced)
{
    const CSolverDataDockForm &f = *m_pForm;
    const bool autoForce = solver.GetChimeraAutoForce();
    Show({f.m_pSurfaceAngleTolT, f.m_pSurfaceAngleTolE, f.m_pSurfaceDistanceTolT, f.m_pSurfaceDistanceTolE},
         advanced && autoForce);
    Show({f.m_pSurfacePriorityT, f.m_pSurfacePriorityCB}, advanced && (autoForce || AutoLogi(solver)));
}

// Tests automatic overlap too, because the custom priority stays stored when overlap is switched
// off and would otherwise leave the table on show.
void CSolverDataDock::ApplySuitabilityRule(const CSolver &solver)
{
    Show({m_pForm->m_pSuitabilityFunctionT, m_pForm->m_pSuitabilityFunctionTable},
         AutoOverlap(solver) && solver.GetMinimizationPriority() == kCustomPriority);
}

void CSolverDataDock::ApplyLeafSizeRule(const CSolver &solver)
{
    Show({m_pForm->m_pLeafSizeT, m_pForm->m_pLeafSizeE},
         AutoOverlap(solver) && solver.GetChimeraCuttingAlgorithm() == kFrontTree);
}
