/*
 * Stores the dock's setting edits under "1D" keys of the zones. Slots turn a combo index, check
 * state or text into a value and pass it to Write, which opens one edit bracket and applies it to
 * the items ScopeItems collects. The scope decides whether linked zones receive the value too.
 * Where one setting governs other widgets, the slot also updates their enabling, after the write.
 */
#include "modules/frisa/docks/zones/CZoneDataDock.h"

#include "modules/frisa/docks/zones/CZoneDataDockForm.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"

namespace
{
const QString kGroup = QStringLiteral("1D");
// Stands for an empty number field. It is passed both as the value and as the default, so clearing
// a field stores the default.
constexpr double kUnset = 999999.0;

// Key("Layers") gives "1D.Layers". The group setters take the group and the name separately
// instead.
QString Key(const QString &name)
{
    return QStringLiteral("1D.%1").arg(name);
}
} // namespace

// Ids that no longer resolve are skipped. Nothing removes duplicates: two shown zones linked to
// each other can both appear twice, which does no harm as long as a write sets a fixed value and
// does not add to the old one.
QVector<CItem *> CZoneDataDock::ScopeItems(ISimulation &simulation, Scope_e scope) const
{
    QVector<CItem *> items;
    for (qint64 id : m_ZoneIds) {
        if (scope == Scope_e::WithLinks) {
            items += simulation.GetLinkedItems(id, true);
        } else if (CItem *zone = simulation.FindItem(id, -1)) {
            items.append(zone);
        }
    }
    return items;
}

bool CZoneDataDock::Write(Scope_e scope, const std::function<void(CItem &)> &write)
{
    ISimulation *simulation = CurrentSimulation();
    // A refresh sets the widgets and so fires the same slots; without this test it would write the
    // shown values back as edits.
    if (IsGuarded() || !simulation)
        return false;
    CEditBracket bracket(*simulation);
    for (CItem *item : ScopeItems(*simulation, scope))
        write(*item);
    // True means only that the bracket was opened; it is also returned when no zone of the scope
    // resolved.
    return true;
}

void CZoneDataDock::WriteVocabulary(const QString &name, int index, const QVector<int> &values, qint64 defaultValue,
                                    Scope_e scope)
{
    // A combo box reports -1 when it is cleared or has no current entry.
    if (index < 0)
        return;
    // An entry beyond the vocabulary stores the default, so here one number serves both as
    // fallback and as default.
    const qint64 value = index < values.size() ? values.at(index) : defaultValue;
    Write(scope, [&](CItem &item) { item.SetInt(Key(name), value, defaultValue); });
}

void CZoneDataDock::WriteNumberText(const QString &name, const QLineEdit &field, Scope_e scope)
{
    // A field left as shown keeps the stored value, not its ten digits.
    if (!IsStorableFieldText(field) || field.text() == ShownNumberText(Key(name)))
        return;
    const QString text = field.text();
    double value = kUnset;
    if (!text.isEmpty()) {
        bool ok = false;
        value = text.toDouble(&ok);
        if (!ok)
            return;
    }
    Write(scope, [&](CItem &item) { item.SetGroupDouble(kGroup, name, value, kUnset); });
}

// Stores the text itself, not a number: " 0.50 " is kept as "0.50". Entries such as "-1" or "abc"
// store nothing, which also holds back the placeholder of a mixed selection. An empty field passes
// the empty default and so clears the setting.
void CZoneDataDock::WriteNonNegativeText(const QString &name, const QLineEdit &field)
{
    if (!IsStorableFieldText(field))
        return;
    const QString text = field.text();
    // The text reaches the input file as typed: keep only the number.
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) {
        bool ok = false;
        const double value = trimmed.toDouble(&ok);
        if (!ok || value < 0)
            return;
    }
    Write(Scope_e::ShownZones, [&](CItem &item) { item.SetString(Key(name), trimmed, QString()); });
}

// The flag handed over by the signal is not used; the state is read from the box, which can also
// be partly checked.
void CZoneDataDock::WriteCheck(QCheckBox *box, const QString &name, bool, bool defaultValue)
{
    if (IsGuarded())
        return;
    // A three-state box steps from unchecked to partly checked: any state
    // but unchecked stores true.
    const bool checked = box->checkState() != Qt::Unchecked;
    // Settles a partly checked box on checked, so that the next click leads to unchecked. Setting
    // the state in code does not emit clicked, so the slot is not entered again.
    box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    Write(Scope_e::WithLinks, [&](CItem &item) { item.SetGroupBool(kGroup, name, checked, defaultValue); });
}

void CZoneDataDock::on_m_pAdvanceZoneCB_clicked(bool checked)
{
    ISimulation *simulation = CurrentSimulation();
    // The switch belongs to the simulation, not to a zone: it is stored as "AdvanceButton.3" and
    // without an edit bracket.
    if (simulation)
        simulation->SetBool(QStringLiteral("AdvanceButton.%1").arg(kAdvanceSection), checked, false);
    // Outside mode 0 the advanced widgets stay hidden even when the switch is on. Having no
    // simulation counts as mode 0.
    const bool setup = !simulation || simulation->GetMode() == 0;
    CZoneDataDockForm &f = *m_pForm;
    for (QWidget *widget :
         {static_cast<QWidget *>(f.m_pSpatialOrderSubTypeT), static_cast<QWidget *>(f.m_pSpatialOrderSubTypeCB),
          static_cast<QWidget *>(f.m_pAllowUnhandledInterCB), static_cast<QWidget *>(f.m_pDisableInterpCB)})
        widget->setVisible(checked && setup);
    f.m_pAdvanceZoneLabel->setText(checked ? QStringLiteral("On") : QStringLiteral("Off"));
}

void CZoneDataDock::on_m_pToleranceE_editingFinished()
{
    WriteNumberText(QStringLiteral("Tolerance"), *m_pForm->m_pToleranceE, Scope_e::WithLinks);
}

void CZoneDataDock::on_m_pBCDetectionCB_currentIndexChanged(int index)
{
    // Drops an index beyond the vocabulary, for which WriteVocabulary would store the default 0.
    if (index < FrisaBCDetectValues().size())
        WriteVocabulary(QStringLiteral("BCDetect"), index, FrisaBCDetectValues(), 0, Scope_e::WithLinks);
}

void CZoneDataDock::on_m_pLayersCB_currentIndexChanged(int index)
{
    // The entries count from one: index 0 stores 1, and the default 2 is the second entry.
    if (index >= 0)
        Write(Scope_e::WithLinks, [&](CItem &item) { item.SetInt(Key("Layers"), index + 1, 2); });
}

void CZoneDataDock::on_m_pCFLFactorE_valueChanged(double value)
{
    Write(Scope_e::WithLinks, [&](CItem &item) { item.SetGroupDouble(kGroup, "CFLFactor", value, 1.0); });
}

void CZoneDataDock::on_m_pSpatialOrderCB_currentIndexChanged(int index)
{
    WriteVocabulary(QStringLiteral("SpatialOrder"), index, FrisaSpatialOrderValues(), 3, Scope_e::WithLinks);
}

void CZoneDataDock::on_m_pSpatialOrderSubTypeCB_currentIndexChanged(int index)
{
    WriteVocabulary(QStringLiteral("SpatialOrderSubType"), index, FrisaSpatialOrderSubTypeValues(), 3,
                    Scope_e::WithLinks);
}

// Takes the stored value, not the combo index; the two can differ because the vocabulary sets the
// order of the entries.
void CZoneDataDock::ApplyHybridRule(qint64 blend)
{
    CZoneDataDockForm &f = *m_pForm;
    for (QWidget *widget :
         {static_cast<QWidget *>(f.m_pHybridCentralOrderT), static_cast<QWidget *>(f.m_pHybridCentralOrderCB),
          static_cast<QWidget *>(f.m_pHybridSigma0T), static_cast<QWidget *>(f.m_pHybridSigma0E)})
        widget->setEnabled(blend != 0);
}

void CZoneDataDock::on_m_pHybridBlendFunctionCB_currentIndexChanged(int index)
{
    if (index < 0 || IsGuarded() || !CurrentSimulation())
        return;
    const QVector<int> &values = FrisaHybridBlendFunctionValues();
    // WriteVocabulary does not fit here: the fallback for an unknown entry is 0, while the default
    // passed to the setter is 6. The shield slot differs in the same way, with 0 and 4.
    const qint64 value = index < values.size() ? values.at(index) : 0;
    Write(Scope_e::WithLinks, [&](CItem &item) { item.SetInt(Key("HybridBlendFunction"), value, 6); });
    ApplyHybridRule(value);
}

void CZoneDataDock::on_m_pHybridCentralOrderCB_currentIndexChanged(int index)
{
    if (index >= 0)
        Write(Scope_e::WithLinks, [&](CItem &item) { item.SetInt(Key("HybridCentralOrder"), index, 0); });
}

void CZoneDataDock::on_m_pHybridSigma0E_editingFinished()
{
    WriteNumberText(QStringLiteral("HybridSigma0"), *m_pForm->m_pHybridSigma0E, Scope_e::WithLinks);
}

// The distance can be edited only with hybrid on, a shield other than 0 and the box checked. All
// this is read from the widgets, not from the stored settings, so they have to be up to date
// before the call.
void CZoneDataDock::ApplyWallDistanceRule()
{
    CZoneDataDockForm &f = *m_pForm;
    const int index = f.m_pGISShieldCB->currentIndex();
    const int shield = index < 0 ? 0 : FrisaGISShieldValues().value(index);
    f.m_pGISWallDistanceE->setEnabled(IsHybridOn() && shield != 0 && f.m_pGISWallDistanceCB->isChecked());
}

void CZoneDataDock::on_m_pGISShieldCB_currentIndexChanged(int index)
{
    if (index < 0 || IsGuarded() || !CurrentSimulation())
        return;
    const QVector<int> &values = FrisaGISShieldValues();
    const qint64 value = index < values.size() ? values.at(index) : 0;
    Write(Scope_e::WithLinks, [&](CItem &item) { item.SetInt(Key("GISShield"), value, 4); });
    CZoneDataDockForm &f = *m_pForm;
    const bool on = IsHybridOn() && value != 0;
    // The shield governs the check box as well as the distance field, so both are set here;
    // ApplyWallDistanceRule handles only the field.
    f.m_pGISWallDistanceCB->setEnabled(on);
    f.m_pGISWallDistanceE->setEnabled(on && f.m_pGISWallDistanceCB->isChecked());
}

void CZoneDataDock::on_m_pGISWallDistanceCB_clicked(bool checked)
{
    if (IsGuarded() || !CurrentSimulation())
        return;
    // Comes before the rule because it may still change the state of the box. The default is true
    // here, while the interpolation boxes below use false.
    WriteCheck(m_pForm->m_pGISWallDistanceCB, QStringLiteral("GISWallDistanceShield"), checked, true);
    ApplyWallDistanceRule();
}

void CZoneDataDock::on_m_pGISWallDistanceE_editingFinished()
{
    WriteNumberText(QStringLiteral("GISWallDistanceValue"), *m_pForm->m_pGISWallDistanceE, Scope_e::WithLinks);
}

void CZoneDataDock::on_m_pMinimizationPriorityCB_currentIndexChanged(int index)
{
    // During a refresh only the enabling applies: the shared value would
    // reach hidden linked zones as an undo step.
    if (index >= 0)
        Write(Scope_e::WithLinks, [&](CItem &item) { item.SetInt(Key("MinimizationPriority"), index, 6); });
    // The weights apply to entry 5 only. Comparing the index is enough because this list is filled
    // in identity order, so index and stored value are equal. An index of -1 disables the table.
    m_pForm->m_pSuitabilityFunctionT->setEnabled(index == 5);
    m_pForm->m_pSuitabilityFunctionTable->setEnabled(index == 5);
}

void CZoneDataDock::on_m_pInnerInterpCB_clicked(bool checked)
{
    WriteCheck(m_pForm->m_pInnerInterpCB, QStringLiteral("AllowInnerInterp"), checked, false);
}

void CZoneDataDock::on_m_pFSInterpCB_clicked(bool checked)
{
    WriteCheck(m_pForm->m_pFSInterpCB, QStringLiteral("AllowFSInterp"), checked, false);
}

void CZoneDataDock::on_m_pAllowUnhandledInterCB_clicked(bool checked)
{
    WriteCheck(m_pForm->m_pAllowUnhandledInterCB, QStringLiteral("AllowUnhandledInterpolation"), checked, false);
}

void CZoneDataDock::on_m_pDisableInterpCB_clicked(bool checked)
{
    WriteCheck(m_pForm->m_pDisableInterpCB, QStringLiteral("DisableInterpolation"), checked, false);
}

// From this slot on, the settings go to the shown zones only and their linked zones keep their own
// values. Index 1 is on, which is also the default, and the table follows it.
void CZoneDataDock::on_m_pCutByBodiesCB_currentIndexChanged(int index)
{
    if (index < 0 || IsGuarded() || !CurrentSimulation())
        return;
    Write(Scope_e::ShownZones, [&](CItem &item) { item.SetBool(Key("CutByBodies"), index == 1, true); });
    m_pForm->m_pCutByBodiesTable->setEnabled(index == 1);
}

void CZoneDataDock::on_m_pApplySurfaceCutCB_currentIndexChanged(int index)
{
    if (index < 0 || IsGuarded() || !CurrentSimulation())
        return;
    // The index is stored as it is, with 4 as the default. The tree stays enabled for every
    // choice.
    Write(Scope_e::ShownZones, [&](CItem &item) { item.SetInt(Key("SurfaceCut"), index, 4); });
    m_pForm->m_pSurfaceCutTree->setEnabled(true);
}

void CZoneDataDock::on_m_pChimeraModeCB_currentIndexChanged(int index)
{
    WriteVocabulary(QStringLiteral("ChimeraMode"), index, FrisaChimeraModeValues(), 2, Scope_e::ShownZones);
}

void CZoneDataDock::on_m_pChimeraToleranceE_editingFinished()
{
    WriteNonNegativeText(QStringLiteral("ChimeraTolerance"), *m_pForm->m_pChimeraToleranceE);
}

void CZoneDataDock::on_m_pZonalTurbulenceCB_currentIndexChanged(int index)
{
    WriteVocabulary(QStringLiteral("ZonalTurbulence"), index, FrisaZonalTurbulenceValues(), 3, Scope_e::ShownZones);
}

void CZoneDataDock::on_m_pSGSLengthCB_currentIndexChanged(int index)
{
    WriteVocabulary(QStringLiteral("SGSLength"), index, FrisaSGSLengthValues(), 5, Scope_e::ShownZones);
}

void CZoneDataDock::on_m_pGridLengthScaleCB_currentIndexChanged(int index)
{
    WriteVocabulary(QStringLiteral("GridLengthScale"), index, FrisaGridLengthScaleValues(), 2, Scope_e::ShownZones);
}

void CZoneDataDock::on_m_pFkMethodCB_currentIndexChanged(int index)
{
    WriteVocabulary(QStringLiteral("FkMethod"), index, FrisaFkMethodValues(), 3, Scope_e::ShownZones);
}

void CZoneDataDock::on_m_pFkValueE_editingFinished()
{
    WriteNonNegativeText(QStringLiteral("FkValue"), *m_pForm->m_pFkValueE);
}

void CZoneDataDock::on_m_pMultigridLevelE_valueChanged(int value)
{
    // Returning here keeps a refresh from rebuilding the multigrid table as well as from writing.
    // After a real edit the table is rebuilt once the new level is stored.
    if (IsGuarded())
        return;
    Write(Scope_e::ShownZones, [&](CItem &item) { item.SetInt(Key("MultigridLevel"), value, 0); });
    RefreshMultigridTable();
}

void CZoneDataDock::on_m_pMultigridDampCB_currentIndexChanged(int index)
{
    // Only the three known entries are stored, with 2 as the default; -1 or a higher index changes
    // nothing.
    if (index >= 0 && index <= 2)
        Write(Scope_e::ShownZones, [&](CItem &item) { item.SetInt(Key("MultigridDamp"), index, 2); });
}
