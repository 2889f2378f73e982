/*
 * Loads the zone dock's widgets from the items listed in m_ZoneIds and decides which widgets are
 * enabled or visible. RefreshAll drives the pass: it settles the advanced section, stops early
 * when there is nothing to show, then raises the guard, sets a baseline through UpdateWidgetStates
 * and fills the fields. Later steps override parts of that baseline, so their order matters. When
 * several zones are selected, a field shows their common value or a marker for differing ones, and
 * the small helpers turn such results into text, check states and combo indexes.
 */
#include "modules/frisa/docks/zones/CZoneDataDock.h"

#include "modules/frisa/docks/zones/CZoneDataDockForm.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"

#include <limits>

namespace
{
const QString kMultiple = QStringLiteral("-Multiple-");
// Passed to GetItemsDouble as the default and shown by NumberText as an empty field, so a stored
// 999999 also appears blank.
constexpr double kUnset = 999999.0;
// lowest() is the most negative finite double, whereas min() would be the smallest positive one.
// Being an ordinary number it can be found with ==, which NaN could not.
constexpr double kMixed = std::numeric_limits<double>::lowest();

QString NumberText(double value)
{
    // Both markers are compared exactly, so they have to arrive here without any arithmetic or
    // rounding.
    if (value == kUnset)
        return QString();
    if (value == kMixed)
        return kMultiple;
    // Up to 10 significant digits without trailing zeros, switching to an exponent for very small
    // or large numbers: 0.5 gives "0.5" and 0.00001 gives "1e-05".
    return QString::number(value, 'g', 10);
}

void SetEnabled(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *widget : widgets)
        widget->setEnabled(enabled);
}

void SetVisible(std::initializer_list<QWidget *> widgets, bool visible)
{
    for (QWidget *widget : widgets)
        widget->setVisible(visible);
}

// Maps the three-way result of GetItemsBool: 2 means true for the whole selection, 1 means the
// zones differ, and anything else, 0 included, is shown unchecked.
Qt::CheckState CheckState(int common)
{
    return common == 2 ? Qt::Checked : common == 1 ? Qt::PartiallyChecked : Qt::Unchecked;
}
} // namespace

// Selects the entry whose position in values matches the stored number, so the combo's entries
// must be in the same order as that list. With a list of 0, 2, 5, a stored 2 selects index 1. Call
// it only while there is a current simulation; RefreshAll has checked for one before its first
// call.
void CZoneDataDock::SetComboFromVocabulary(QComboBox *combo, const QString &key, qint64 defaultValue,
                                           const QVector<int> &values)
{
    ISimulation *simulation = CurrentSimulation();
    const qint64 value = simulation->GetItemsInt(m_ZoneIds, key, defaultValue, -1);
    // A negative result marks differing zones and clears the selection. A number that is not in
    // the list ends the same way, because indexOf then returns -1.
    combo->setCurrentIndex(value < 0 ? -1 : values.indexOf(int(value)));
}

QString CZoneDataDock::ShownNumberText(const QString &key) const
{
    const ISimulation *simulation = CurrentSimulation();
    return simulation ? NumberText(simulation->GetItemsDouble(m_ZoneIds, key, kUnset, kMixed)) : QString();
}

// The cast yields null both for no simulation and for one of another type, so either case counts
// as off.
bool CZoneDataDock::IsHybridOn() const
{
    const auto *simulation = dynamic_cast<const CFrisaSimulation *>(CurrentSimulation());
    return simulation && simulation->GetSolver().GetEquationSet() == 2 && simulation->GetSolver().GetHybridModel() != 0;
}

// Sets the baseline from three inputs: whether zones are shown, the simulation mode and the
// advanced switch. It looks only at these, the solver and the current combo indexes, not at the
// zones' values, so RefreshAll has to run it before the steps that refine single widgets.
void CZoneDataDock::UpdateWidgetStates(bool hasZones, qint32 simulationMode, bool advanced)
{
    CZoneDataDockForm &f = *m_pForm;
    // Editing needs zones and mode 0, while visibility needs mode 0 alone. With no zone selected
    // in mode 0 the options therefore stay on screen, greyed out.
    const bool e = hasZones && simulationMode == 0;
    const bool v = simulationMode == 0;
    const bool a = simulationMode == 0 && advanced;
    const auto *frisa = dynamic_cast<const CFrisaSimulation *>(CurrentSimulation());
    const bool ao = frisa && frisa->GetSolver().GetBool(QStringLiteral("Chimera.AutoOverlap"), false);
    SetEnabled({f.m_pNameT, f.m_pNameE, f.m_pPositionT, f.m_pPositionE}, e);
    const std::initializer_list<QWidget *> options = {f.m_pToleranceT,
                                                      f.m_pToleranceE,
                                                      f.m_pBCDetectionT,
                                                      f.m_pBCDetectionCB,
                                                      f.m_pLayersT,
                                                      f.m_pLayersCB,
                                                      f.m_pCFLFactorT,
                                                      f.m_pCFLFactorE,
                                                      f.m_pSpatialOrderT,
                                                      f.m_pSpatialOrderCB,
                                                      f.m_pHybridBlendFunctionT,
                                                      f.m_pHybridBlendFunctionCB,
                                                      f.m_pHybridCentralOrderT,
                                                      f.m_pHybridCentralOrderCB,
                                                      f.m_pHybridSigma0T,
                                                      f.m_pHybridSigma0E,
                                                      f.m_pGISShieldT,
                                                      f.m_pGISShieldCB,
                                                      f.m_pGISWallDistanceCB,
                                                      f.m_pGISWallDistanceE,
                                                      f.m_pInnerInterpCB,
                                                      f.m_pFSInterpCB,
                                                      f.m_pCutByBodiesT,
                                                      f.m_pCutByBodiesCB,
                                                      f.m_pCutByBodiesTable};
    SetEnabled(options, e);
    SetVisible(options, v);
    f.m_pFilterE->setVisible(v);
    // These follow the same enabling rule as the other options but are shown only while the
    // advanced section is open.
    const std::initializer_list<QWidget *> advancedOptions = {f.m_pSpatialOrderSubTypeT, f.m_pSpatialOrderSubTypeCB,
                                                              f.m_pAllowUnhandledInterCB, f.m_pDisableInterpCB};
    SetEnabled(advancedOptions, e);
    SetVisible(advancedOptions, a);
    SetEnabled({f.m_pMinimizationPriorityT, f.m_pMinimizationPriorityCB}, e && ao);
    // Depends on the index the priority combo holds at this moment. RefreshAll loads that combo
    // later, so during a refresh this still sees the previous index, and the combo's handler is
    // run again once the new one is set.
    SetEnabled({f.m_pSuitabilityFunctionT, f.m_pSuitabilityFunctionTable},
               v && ao && f.m_pMinimizationPriorityCB->currentIndex() == 5);
    f.m_pApplySurfaceCutCB->setEnabled(e);
    f.m_pSurfaceCutTree->setEnabled(e && m_ZoneIds.size() == 1 && f.m_pApplySurfaceCutCB->currentIndex() != -1);
    SetEnabled({f.m_pCropDirectionT, f.m_pCropDirectionICB, f.m_pCropDirectionJCB, f.m_pCropDirectionKCB,
                f.m_pCropLimitT, f.m_pCropLimitIE, f.m_pCropLimitJE, f.m_pCropLimitKE},
               e);
}

void CZoneDataDock::RefreshAll()
{
    ISimulation *simulation = CurrentSimulation();
    CZoneDataDockForm &f = *m_pForm;
    const bool advanced =
        simulation ? AdvanceSectionOpen(*simulation, kAdvanceSection) : f.m_pAdvanceZoneCB->isChecked();
    // setChecked does not emit clicked, so the handler is called by hand to bring the section in
    // line with the box.
    f.m_pAdvanceZoneCB->setChecked(advanced);
    on_m_pAdvanceZoneCB_clicked(advanced);
    const int n = m_ZoneIds.size();
    const qint32 mode = simulation ? simulation->GetMode() : 0;
    // Looked up only for a single selection. Further down, a null zone therefore means that
    // several zones are shown.
    const CItem *zone = simulation && n == 1 ? simulation->FindItem(m_ZoneIds.first(), -1) : nullptr;
    // Stops for an empty selection and for a single id that no longer resolves. Two or more ids go
    // on without being looked up here.
    if (!simulation || (n < 2 && !zone)) {
        ShowNotSelected();
        UpdateWidgetStates(false, mode, advanced);
        return;
    }
    // Filling widgets fires their change signals. The guard lets handlers tell this apart from
    // user input; without it, values being displayed could be written back to the zones.
    CGuardScope guard(*this);
    UpdateWidgetStates(true, mode, advanced);
    const QVector<qint64> &ids = m_ZoneIds;
    f.m_pNameE->setText(simulation->GetItemsName(ids, 0));
    // UpdateWidgetStates greys these out in any mode other than 0. Name and position are enabled
    // again here whatever the mode, so this must come after that call.
    SetEnabled({f.m_pNameT, f.m_pNameE}, true);
    f.m_pPositionE->setText(simulation->GetItemsName(ids, 1));
    SetEnabled({f.m_pPositionT, f.m_pPositionE}, true);
    f.m_pToleranceE->setText(ShownNumberText("1D.Tolerance"));
    f.m_pGridPathE->setText(zone ? zone->GetString(QStringLiteral("Grid.AbsoluteFileName"), QString()) : kMultiple);
    SetComboFromVocabulary(f.m_pBCDetectionCB, "1D.BCDetect", 0, FrisaBCDetectValues());
    const qint64 layers = simulation->GetItemsInt(ids, "1D.Layers", 2, -1);
    // Layer counts start at 1 and combo indexes at 0, so the default of 2 selects index 1.
    // Differing zones give -1, which clears the selection.
    f.m_pLayersCB->setCurrentIndex(layers < 0 ? -1 : int(layers - 1));
    // The field has no marker for differing zones, so it shows 1.0 both for them and for the
    // default.
    f.m_pCFLFactorE->setValue(simulation->GetItemsDouble(ids, "1D.CFLFactor", 1.0, 1.0));
    SetComboFromVocabulary(f.m_pSpatialOrderCB, "1D.SpatialOrder", 3, FrisaSpatialOrderValues());
    SetComboFromVocabulary(f.m_pSpatialOrderSubTypeCB, "1D.SpatialOrderSubType", 3, FrisaSpatialOrderSubTypeValues());
    SetComboFromVocabulary(f.m_pHybridBlendFunctionCB, "1D.HybridBlendFunction", 6, FrisaHybridBlendFunctionValues());
    const int blendIndex = f.m_pHybridBlendFunctionCB->currentIndex();
    // No selection, as with differing zones, counts as 0 and so disables the central order and
    // sigma fields below. The combo must be filled before its index is read.
    const int blend = blendIndex < 0 ? 0 : FrisaHybridBlendFunctionValues().value(blendIndex);
    const qint64 centralOrder = simulation->GetItemsInt(ids, "1D.HybridCentralOrder", 0, -1);
    f.m_pHybridCentralOrderCB->setCurrentIndex(int(centralOrder));
    SetEnabled({f.m_pHybridCentralOrderT, f.m_pHybridCentralOrderCB}, blend != 0);
    f.m_pHybridSigma0E->setText(ShownNumberText("1D.HybridSigma0"));
    SetEnabled({f.m_pHybridSigma0T, f.m_pHybridSigma0E}, blend != 0);
    const bool hybridOn = IsHybridOn();
    SetComboFromVocabulary(f.m_pGISShieldCB, "1D.GISShield", 4, FrisaGISShieldValues());
    const int shieldIndex = f.m_pGISShieldCB->currentIndex();
    const int shield = shieldIndex < 0 ? 0 : FrisaGISShieldValues().value(shieldIndex);
    SetEnabled({f.m_pGISShieldT, f.m_pGISShieldCB}, hybridOn);
    const int wallShield = simulation->GetItemsBool(ids, "1D.GISWallDistanceShield", true);
    f.m_pGISWallDistanceCB->setCheckState(wallShield == 0 ? Qt::Unchecked : Qt::Checked);
    // The conditions build up: the box needs the hybrid model and a nonzero shield, and the value
    // field below also needs the box's setting not to be false for all zones.
    f.m_pGISWallDistanceCB->setEnabled(hybridOn && shield != 0);
    f.m_pGISWallDistanceE->setText(ShownNumberText("1D.GISWallDistanceValue"));
    f.m_pGISWallDistanceE->setEnabled(hybridOn && shield != 0 && wallShield != 0);
    const qint64 priority = simulation->GetItemsInt(ids, "1D.MinimizationPriority", 6, -1);
    f.m_pMinimizationPriorityCB->setCurrentIndex(int(priority));
    // setCurrentIndex emits nothing when the index stays the same, so the handler is called
    // directly to update what depends on it in that case too.
    on_m_pMinimizationPriorityCB_currentIndexChanged(f.m_pMinimizationPriorityCB->currentIndex());
    for (int row = 0; row < f.m_pSuitabilityFunctionTable->rowCount(); ++row) {
        // Only existing cells are rewritten; item() returns null for a cell that was never given
        // one.
        if (QTableWidgetItem *item = f.m_pSuitabilityFunctionTable->item(row, 1))
            item->setText(GetSuitabilityValueText(row));
    }
    const std::pair<QCheckBox *, const char *> interpolation[] = {
        {f.m_pInnerInterpCB, "AllowInnerInterp"},
        {f.m_pFSInterpCB, "AllowFSInterp"},
        {f.m_pAllowUnhandledInterCB, "AllowUnhandledInterpolation"},
        {f.m_pDisableInterpCB, "DisableInterpolation"}};
    for (const auto &box : interpolation)
        box.first->setCheckState(
            CheckState(simulation->GetItemsBool(ids, QStringLiteral("1D.%1").arg(box.second), false)));
    const int cut = simulation->GetItemsBool(ids, "1D.CutByBodies", true);
    // Entry 1 stands for true and entry 0 for false. A result of 1 means the zones differ and
    // leaves the combo without a selection.
    f.m_pCutByBodiesCB->setCurrentIndex(cut == 2 ? 1 : cut == 0 ? 0 : -1);
    f.m_pApplySurfaceCutCB->setCurrentIndex(int(simulation->GetItemsInt(ids, "1D.SurfaceCut", 4, -1)));
    // Reads the index set just above, so a mixed or false setting disables the table.
    f.m_pCutByBodiesTable->setEnabled(f.m_pCutByBodiesCB->currentIndex() == 1 && mode == 0);
    f.m_pSurfaceCutTree->setEnabled(f.m_pApplySurfaceCutCB->currentIndex() != -1 && mode == 0);
    f.m_pChimeraToleranceE->setText(simulation->GetItemsString(ids, "1D.ChimeraTolerance", QString(), kMultiple));
    SetComboFromVocabulary(f.m_pZonalTurbulenceCB, "1D.ZonalTurbulence", 3, FrisaZonalTurbulenceValues());
    SetComboFromVocabulary(f.m_pSGSLengthCB, "1D.SGSLength", 5, FrisaSGSLengthValues());
    SetComboFromVocabulary(f.m_pGridLengthScaleCB, "1D.GridLengthScale", 2, FrisaGridLengthScaleValues());
    SetComboFromVocabulary(f.m_pChimeraModeCB, "1D.ChimeraMode", 2, FrisaChimeraModeValues());
    SetComboFromVocabulary(f.m_pFkMethodCB, "1D.FkMethod", 3, FrisaFkMethodValues());
    f.m_pFkValueE->setText(simulation->GetItemsString(ids, "1D.FkValue", QString(), kMultiple));
    // Differing zones show 0, and RefreshMultigridTable likewise asks for 0 in that case, so its
    // table is then empty.
    f.m_pMultigridLevelE->setValue(int(simulation->GetItemsInt(ids, "1D.MultigridLevel", 0, 0)));
    f.m_pMultigridDampCB->setCurrentIndex(int(simulation->GetItemsInt(ids, "1D.MultigridDamp", 2, -1)));
    // These rebuild their contents from the simulation. They put the guard back as they found it,
    // so the one raised above stays in force afterwards.
    RefreshMultigridTable();
    RefreshExclusiveBodiesTable();
    RefreshInterpolationPriorityTable();
    RefreshSurfaceCutTree();
    const std::pair<QCheckBox *, QSpinBox *> crops[] = {{f.m_pCropDirectionICB, f.m_pCropLimitIE},
                                                        {f.m_pCropDirectionJCB, f.m_pCropLimitJE},
                                                        {f.m_pCropDirectionKCB, f.m_pCropLimitKE}};
    for (int d = 0; d < 3; ++d) {
        // The directions are numbered 0 to 2 in the stored keys, and the order of the pairs above
        // ties them to I, J and K.
        crops[d].first->setCheckState(
            CheckState(simulation->GetItemsBool(ids, QStringLiteral("1D.EnableCropDirection%1").arg(d), true)));
        crops[d].second->setValue(int(GetCropLimit(d)));
    }
    f.m_pChangeGridT->show();
    f.m_pChangeGridB->show();
    SetVisible({f.m_pChangeCollarT, f.m_pChangeCollarB, f.m_pConvertCollarT, f.m_pConvertCollarB}, false);
    // An analysed run cannot be saved: its zones are shown, not edited.
    const bool editable = !IsReadOnly(*simulation);
    // Disabling a page blocks everything on it without touching each widget's own setting. When
    // the page is enabled again, widgets that were disabled individually above stay disabled.
    for (int page = 0; page < f.m_pToolBox->count(); ++page)
        f.m_pToolBox->widget(page)->setEnabled(editable);
    UpdateTitle();
    update();
}
