/*
 * Shows the boundary conditions selected in a view and keeps the form in step with them. A
 * double-click binds m_Selection, a list of zone id and BC id pairs, and RefreshForm then fills
 * the widgets from the zones, which are looked up by id on each use. For several BCs the GetCommon
 * methods reduce the values to one common value or a marker for mixed or missing ones.
 * Programmatic changes run under a guard so that they are not taken for edits. Deletion, closing
 * and a change of simulation go through m_Selection as well, and pending input is reported before
 * the old binding is lost.
 */
#include "modules/frisa/docks/zones/CBCDataDock.h"

#include "modules/frisa/docks/zones/CFaceRangeRows.h"

#include "ui_CBCDataDock.h"

#include "core/items/BoundaryConditionKeys.h"
#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "gui/docks/DockLinkLabel.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/docks/FrisaMarkedFields.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"
#include "foundation/NameLists.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "selection/CSelectableManager.h"
#include "view/colormaps/ColormapPixmap.h"
#include "view/drawables/IDrawable.h"

#include <QLabel>

#include <cmath>
#include <limits>

namespace
{
// Marks a parameter without a value; ValueText shows it as an empty field.
constexpr double kNotSet = 999999.0;
// Marks values that differ within the selection. It must stay different from kNotSet, since
// callers tell the two apart by exact comparison.
constexpr double kMixed = std::numeric_limits<double>::lowest();
constexpr int kEmesh = 6;
constexpr int kDefaultSurfacePriority = 4;
const QString kMultiple = QStringLiteral("-Multiple-");
// Takes the BC id first and the value name second: id 3 and Priority give BC.3.Priority.
const QString kBCKey = QStringLiteral("BC.%1.%2");

// Built during static initialization with a factory for the dock, so its constructor does the work
// and no other code here needs the object.
const SFrisaDockInstallation kInstallation(FrisaDock_e::BC, []() -> CDockWidget * { return new CBCDataDock(); });

// The two markers are tested before formatting, or they would show up as numbers. Other values get
// six significant digits: 101325 stays 101325, while 1013250 becomes 1.01325e+06.
QString ValueText(double value)
{
    if (value == kNotSet)
        return QString();
    if (value == kMixed)
        return kMultiple;
    return QString::number(value, 'g', 6);
}

// Gives the value used for a component whose fraction is unset: 22 for O2 and 1e-5 for others,
// including an index outside the names. O2 is found by name, so its position in the list may
// change.
double FreeStreamFraction(qint64 component)
{
    const QStringList &names = FrisaComponentNames();
    const bool isO2 = component >= 0 && component < names.size() && names.at(int(component)) == QLatin1String("O2");
    return isO2 ? 22.0 : 1e-5;
}
} // namespace

CBCDataDock::CBCDataDock(QWidget *parent) : CFrisaItemDock(parent), m_pUi(new Ui::CBCDataDock)
{
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    // Filling the boxes changes their current index, which must not count as user input; the guard
    // stays on until the form has been reset.
    SetGuard(true);
    m_pUi->m_pTypeCB->clear();
    m_pUi->m_pTypeCB->addItems(FrisaBCTypeNames());
    m_pUi->m_pFaceCB->clear();
    m_pUi->m_pFaceCB->addItems(StructuredFaceNames());
    m_pUi->m_pWallFunctionCB->clear();
    const QStringList wallFunctions = FrisaWallFunctionNames();
    // The entries follow the order of FrisaWallFunctionValues and take their captions by value.
    // GetCommonWallFunction uses the same order to turn a stored value back into an entry.
    for (int value : FrisaWallFunctionValues())
        m_pUi->m_pWallFunctionCB->addItem(wallFunctions.value(value));
    m_pRangeRows = std::make_unique<CFaceRangeRows>(
        CFaceRangeRows::SRow{m_pUi->m_pMDirectionT, m_pUi->m_pMDirectionStartE, m_pUi->m_pMDirectionSlider,
                             m_pUi->m_pMDirectionEndE},
        CFaceRangeRows::SRow{m_pUi->m_pNDirectionT, m_pUi->m_pNDirectionStartE, m_pUi->m_pNDirectionSlider,
                             m_pUi->m_pNDirectionEndE});
    m_pUi->m_pSurfacePriorityCB->clear();
    m_pUi->m_pSurfacePriorityCB->addItems(FrisaAutoForceNames());
    // The spin box drives the slider, and the slider alone reaches the dock's slot, so one change
    // is not handled twice.
    connect(m_pUi->m_pTransparencySpinBox, QOverload<int>::of(&QSpinBox::valueChanged), m_pUi->m_pTransparencySlider,
            &QSlider::setValue);
    connect(m_pUi->m_pTransparencySlider, &QSlider::valueChanged, this, &CBCDataDock::SlotTransparencyChanged);
    connect(m_pUi->m_pTransparencySlider, &QSlider::sliderReleased, this, &CBCDataDock::SlotTransparencySliderReleased);
    connect(m_pUi->m_pMDirectionSlider, &CRangeSlider::MinValueChanged, this, &CBCDataDock::SlotMMinChanged);
    connect(m_pUi->m_pMDirectionSlider, &CRangeSlider::MaxValueChanged, this, &CBCDataDock::SlotMMaxChanged);
    connect(m_pUi->m_pNDirectionSlider, &CRangeSlider::MinValueChanged, this, &CBCDataDock::SlotNMinChanged);
    connect(m_pUi->m_pNDirectionSlider, &CRangeSlider::MaxValueChanged, this, &CBCDataDock::SlotNMaxChanged);
    InitializeNumberFields();
    ResetForm();
    SetGuard(false);

    // Created after the reset, which does not use it. UpdateTitle does, so it must not run before
    // this point.
    m_pTitleLabel = NewDockLinkLabel(this);
    connect(m_pTitleLabel, &QLabel::linkActivated, this, &CBCDataDock::ShowSelectedItems);
    m_pUi->m_pToolBox->setCurrentIndex(0);
}

// Defined here, where CFaceRangeRows is a complete type, as the owning pointer m_pRangeRows needs
// to delete it.
CBCDataDock::~CBCDataDock() = default;

// The simulation is found by id on each call and no pointer is kept, so callers have to test for
// null.
ISimulation *CBCDataDock::CurrentSimulation() const
{
    return FindSimulation(m_Selection.GetSimulationId());
}

// Null stands for a missing simulation, an unknown id and an item that is not a zone alike;
// callers need just one test.
CZone *CBCDataDock::FindZone(qint64 zoneId) const
{
    ISimulation *simulation = CurrentSimulation();
    return simulation ? dynamic_cast<CZone *>(simulation->FindItem(zoneId, -1)) : nullptr;
}

void CBCDataDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    // Only a double-click on a BC opens the BCs of the selection: a body
    // double-clicked beside selected BCs opens its own dock alone.
    if (!pSelectable || pSelectable->GetMask() != CZone::kBCMask)
        return;
    // The search is limited to the view and simulation of the clicked BC, and the overload below
    // then checks the list found.
    SlotSelectableDoubleClicked(CSelectableManager::Instance()->GetSelectedSelectables(
        pSelectable->GetViewId(), pSelectable->GetSimulationId(), -1));
}

void CBCDataDock::SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList)
{
    if (!IsAvailable() || pSelectableList.isEmpty())
        return;
    const qint64 simulationId = pSelectableList.first()->GetSimulationId();
    if (SimulationType(simulationId) != kFrisaType)
        return;
    BCSelection pairs;
    // All or nothing: one entry that is not a BC ends the call before any dock is closed or the
    // binding changes.
    for (ISelectable *selectable : pSelectableList) {
        auto *bc = dynamic_cast<CFrisaBCSelectable *>(selectable);
        if (selectable->GetMask() != CZone::kBCMask || !bc)
            return;
        pairs.append(SBCPair(qint32(bc->GetItemId()), qint32(bc->GetBCId())));
    }
    emit SignalCloseExcept(this);
    // The report on dropped input has to come before Bind, while the fields still belong to the
    // old selection.
    if (m_Selection.Changes(simulationId, pairs))
        TellDroppedFrisaValues(*this);
    // When Bind returns false the dock is just shown and the form left alone, apart from the
    // component table, whose rows come from the solver and not from the selection.
    if (!m_Selection.Bind(simulationId, pairs)) {
        show();
        raise();
        FillComponentTable();
        return;
    }
    // The view is remembered because RefreshDisplaySettings needs it to find the drawables of the
    // BC.
    m_nViewId = pSelectableList.first()->GetViewId();
    RefreshForm();
    show();
    raise();
}

void CBCDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!pSelectable)
        return;
    const qint64 simulationId = pSelectable->GetSimulationId();
    if (SimulationType(simulationId) != kFrisaType)
        return;
    // The deleted item may be the zone named on the interpolation button rather than a selected
    // one. Its id is forgotten and the caption reset, so that the form does not keep naming a zone
    // that is gone.
    if (pSelectable->GetMask() == CZone::kCategory && simulationId == m_Selection.GetSimulationId() &&
        pSelectable->GetItemId() == m_nLogiZoneId) {
        m_nLogiZoneId = -1;
        m_pUi->m_pLogiZoneB->setText(QStringLiteral("None"));
    }
    auto *bc = dynamic_cast<CFrisaBCSelectable *>(pSelectable);
    // The form is rebuilt only when the BC was part of the selection; the rest of the selection
    // stays bound.
    if (pSelectable->GetMask() == CZone::kBCMask && bc &&
        m_Selection.Remove(simulationId, SBCPair(qint32(bc->GetItemId()), qint32(bc->GetBCId()))))
        RefreshForm();
}

void CBCDataDock::SlotRefreshAll()
{
    // A hidden dock skips the work, as a double-click that binds a new selection refreshes it
    // anyway.
    if (isVisible())
        RefreshForm();
}

void CBCDataDock::Close()
{
    // Report, then clear, then close: once the selection is cleared, nothing tells which BCs the
    // input was meant for.
    TellDroppedFrisaValues(*this);
    m_Selection.Clear();
    CDockWidget::Close();
}

void CBCDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    // The question whether the selection changes must be asked before Follow applies the change.
    // The form is refreshed after it, against the new simulation.
    if (m_Selection.FollowChanges(simulationId))
        TellDroppedFrisaValues(*this);
    m_Selection.Follow(simulationId);
    RefreshForm();
    ServeFrisaSimulation(simulationId);
}

// Reduces one integer value of the selected BCs to a single result. An empty selection or a BC
// that cannot be found gives missing, and the first value that differs gives mixed. With values 2,
// 2, 0 the third one ends the loop with mixed. The default is applied to each BC before comparing,
// so an unset value and one explicitly equal to the default agree.
int CBCDataDock::CommonInt(const QString &name, qint64 defaultValue, int mixed, int missing) const
{
    int common = missing;
    for (int i = 0; i < m_Selection.Get().size(); ++i) {
        const CZone *zone = FindZone(m_Selection.Get().at(i).first);
        const qint64 bcId = m_Selection.Get().at(i).second;
        if (!zone || GetBCIndex(*zone, bcId) < 0)
            return missing;
        const int value = int(zone->GetInt(kBCKey.arg(bcId).arg(name), defaultValue));
        if (i == 0)
            common = value;
        else if (value != common)
            return mixed;
    }
    return common;
}

int CBCDataDock::GetCommonFaceDirection() const
{
    // Faces of one direction share it even when the faces differ.
    int direction = -1;
    for (int i = 0; i < m_Selection.Get().size(); ++i) {
        const CZone *zone = FindZone(m_Selection.Get().at(i).first);
        const qint64 bcId = m_Selection.Get().at(i).second;
        if (!zone || GetBCIndex(*zone, bcId) < 0)
            return -1;
        // Two faces share a direction, so the integer division maps 0 and 1 to 0, 2 and 3 to 1,
        // and 4 and 5 to 2. BCs on faces 2 and 3 thus have the common direction 1, while faces 1
        // and 2 give -1.
        const int own = int(zone->GetInt(kBCKey.arg(bcId).arg(QLatin1String("FaceIndex")), 0)) / 2;
        if (i > 0 && own != direction)
            return -1;
        direction = own;
    }
    return direction;
}

int CBCDataDock::GetCommonType() const
{
    // Mixed and missing share one marker, because the form treats both as no type to show.
    return CommonInt(QStringLiteral("BCType"), 0, kMixedType, kMixedType);
}

int CBCDataDock::GetCommonSubType() const
{
    // The result is used directly as a box index, where -1 selects nothing; an unset sub type
    // therefore looks the same as a mixed one.
    return CommonInt(QStringLiteral("BCSubType"), -1, -1, -1);
}

int CBCDataDock::GetCommonIsForce() const
{
    return CommonInt(QStringLiteral("IsForce"), 1, -1, -1);
}

int CBCDataDock::GetCommonIsEntity() const
{
    return CommonInt(QStringLiteral("IsEntity"), 1, -1, -1);
}

int CBCDataDock::GetCommonIsDistance() const
{
    return CommonInt(QStringLiteral("IsDistance"), 2, -1, -1);
}

int CBCDataDock::GetCommonWallFunction() const
{
    const int value = CommonInt(QStringLiteral("WallFunc"), 2, -1, -1);
    // The stored value is turned into its position in the box, which is filled in this order. A
    // value the list lacks gives -1 as well.
    return value < 0 ? -1 : FrisaWallFunctionValues().indexOf(value);
}

int CBCDataDock::GetCommonUseComponents() const
{
    // Mixed is 2 here instead of -1, so callers can tell differing BCs from missing ones.
    return CommonInt(QStringLiteral("UseComponents"), 0, 2, -1);
}

// Works like CommonInt for doubles, but with no default: an unset parameter takes part as kNotSet.
// If one BC has 300 and another has none, the result is kMixed; kNotSet comes back when none is
// set, or when a BC is missing before a difference was found.
double CBCDataDock::GetCommonParameter(const QString &name) const
{
    double common = kNotSet;
    for (int i = 0; i < m_Selection.Get().size(); ++i) {
        const CZone *zone = FindZone(m_Selection.Get().at(i).first);
        const qint64 bcId = m_Selection.Get().at(i).second;
        if (!zone || GetBCIndex(*zone, bcId) < 0)
            return kNotSet;
        const double value = GetBCParameter(*zone, bcId, name);
        if (i == 0)
            common = value;
        else if (value != common)
            return kMixed;
    }
    return common;
}

double CBCDataDock::GetCommonComponentFraction(qint64 component) const
{
    const double freeStream = FreeStreamFraction(component);
    double common = kNotSet;
    for (int i = 0; i < m_Selection.Get().size(); ++i) {
        const CZone *zone = FindZone(m_Selection.Get().at(i).first);
        if (!zone)
            return 0.0;
        // An unset fraction is the free-stream one, whichever BC holds it.
        double value = zone->GetDouble(
            QStringLiteral("BCComp.%1.%2.Data").arg(m_Selection.Get().at(i).second).arg(component), kNotSet);
        // Replaced before the comparison, so that an unset O2 fraction and an explicit 22 count as
        // equal instead of mixed.
        if (value == kNotSet)
            value = freeStream;
        if (i == 0)
            common = value;
        else if (value != common)
            return kMixed;
    }
    // After at least one BC common is no longer kNotSet, so this fallback serves the empty
    // selection.
    return common == kNotSet ? freeStream : common;
}

void CBCDataDock::ResetForm()
{
    // The guard is still on when this returns. The constructor lifts it itself, and after an
    // unbind it stays until a later full run of RefreshForm ends.
    SetGuard(true);
    m_pUi->m_pDimensionE->clear();
    m_pUi->m_pPriorityE->setValue(0);
    m_pUi->m_pLogiZoneB->setText(QStringLiteral("None"));
    m_pUi->m_pSurfaceAngleTolE->clear();
    m_pUi->m_pSurfaceDistanceTolE->clear();
    m_pUi->m_pSurfacePriorityCB->setCurrentIndex(kDefaultSurfacePriority);
    for (QLineEdit *edit : {m_pUi->m_pUE, m_pUi->m_pVE, m_pUi->m_pWE, m_pUi->m_pPE, m_pUi->m_pTurbIntensityE,
                            m_pUi->m_pRQE, m_pUi->m_pMuTE, m_pUi->m_pTE, m_pUi->m_pFE, m_pUi->m_pEE, m_pUi->m_pVTE,
                            m_pUi->m_pVFE, m_pUi->m_pGasFractionE, m_pUi->m_pVaporFractionE})
        edit->clear();
    update();
}

// Sets the coarse state of the form. The dimensions stay enabled in a read-only simulation because
// they are information, not input. RefreshForm narrows the state afterwards for several BCs, so
// this has to run first.
void CBCDataDock::EnableForm(bool enabled, bool readOnly)
{
    m_pUi->m_pDimensionT->setEnabled(enabled);
    m_pUi->m_pDimensionE->setEnabled(enabled);
    const bool editable = enabled && !readOnly;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_pUi->m_pTypeT,
                                                            m_pUi->m_pTypeCB,
                                                            m_pUi->m_pSubTypeT,
                                                            m_pUi->m_pSubTypeCB,
                                                            m_pUi->m_pIsForceT,
                                                            m_pUi->m_pIsForceCB,
                                                            m_pUi->m_pIsEntityT,
                                                            m_pUi->m_pIsEntityCB,
                                                            m_pUi->m_pIsDistanceT,
                                                            m_pUi->m_pIsDistanceCB,
                                                            m_pUi->m_pWallFunctionT,
                                                            m_pUi->m_pWallFunctionCB,
                                                            m_pUi->m_pLogiZoneT,
                                                            m_pUi->m_pLogiZoneB,
                                                            m_pUi->m_pSurfaceAngleTolT,
                                                            m_pUi->m_pSurfaceAngleTolE,
                                                            m_pUi->m_pSurfaceDistanceTolT,
                                                            m_pUi->m_pSurfaceDistanceTolE,
                                                            m_pUi->m_pSurfacePriorityT,
                                                            m_pUi->m_pSurfacePriorityCB,
                                                            m_pUi->m_pFaceT,
                                                            m_pUi->m_pFaceCB,
                                                            m_pUi->m_pPriorityT,
                                                            m_pUi->m_pPriorityE,
                                                            m_pUi->m_pClippingBox,
                                                            m_pUi->m_pFlowConditionPage})
        widget->setEnabled(editable);
    // In a read-only simulation the priority is hidden, not merely disabled.
    m_pUi->m_pPriorityT->setVisible(!readOnly);
    m_pUi->m_pPriorityE->setVisible(!readOnly);
}

// Rebuilds the form from the stored values and is the one path that binding, deletion and refresh
// share. The order counts: check the selection, enable broadly, fill type and sub type, then the
// dependent rows, and lift the guard last. Without a usable selection it empties and disables the
// form instead.
void CBCDataDock::RefreshForm()
{
    ISimulation *simulation = CurrentSimulation();
    const bool readOnly = simulation && IsReadOnly(*simulation);
    const auto unbind = [&] {
        ResetForm();
        EnableForm(false, readOnly);
        UpdateTitle();
    };
    if (m_Selection.Get().isEmpty() || !simulation) {
        unbind();
        return;
    }
    {
        CGuardScope guard(*this);
        m_pUi->m_pAdvanceBCCB->setChecked(AdvanceSectionOpen(*simulation, kAdvanceIndex));
    }
    const bool single = m_Selection.Get().size() == 1;
    const CZone *first = FindZone(m_Selection.Get().first().first);
    const qint64 firstBC = m_Selection.Get().first().second;
    // A single BC that no longer exists unbinds the form. With several selected, the GetCommon
    // methods deal with a missing one through their markers.
    if (single && (!first || GetBCIndex(*first, firstBC) < 0)) {
        unbind();
        return;
    }
    EnableForm(true, readOnly);
    SetGuard(true);
    if (single) {
        const IVector3D dims = first->GetDimensions();
        m_pUi->m_pDimensionE->setText(QStringLiteral("%1 x %2 x %3").arg(dims.i).arg(dims.j).arg(dims.k));
    } else {
        m_pUi->m_pDimensionE->clear();
    }
    // Dimensions, face and priority belong to one BC and have no common value, so they are
    // narrowed here after EnableForm opened them.
    m_pUi->m_pDimensionE->setEnabled(single);
    const bool faceEditable = single && !readOnly;
    m_pUi->m_pFaceT->setEnabled(faceEditable);
    m_pUi->m_pFaceCB->setEnabled(faceEditable);
    if (single)
        m_pUi->m_pFaceCB->setCurrentIndex(first->GetBCFace(firstBC));
    else
        m_pUi->m_pFaceCB->setCurrentText(QString());
    const int type = GetCommonType();
    // The type number doubles as the box index, since the constructor adds the type names in their
    // order.
    m_pUi->m_pTypeCB->setCurrentIndex(type == kMixedType ? -1 : type);
    FillSubTypes();
    // FillSubTypes ends with the guard off, so it has to be set again before more widgets change.
    SetGuard(true);
    // FillSubTypes leaves entry 0 selected; the stored sub type can be chosen only now that the
    // entries exist.
    m_pUi->m_pSubTypeCB->setCurrentIndex(GetCommonSubType());
    m_pUi->m_pPriorityT->setEnabled(faceEditable);
    m_pUi->m_pPriorityE->setEnabled(faceEditable);
    if (single)
        m_pUi->m_pPriorityE->setValue(int(first->GetInt(kBCKey.arg(firstBC).arg("Priority"), 0)));
    // Type 0 shows the force, entity, distance and wall function rows. A mixed selection hides
    // them, as its marker is not a wall type.
    const bool wall = type == 0;
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_pUi->m_pIsForceT, m_pUi->m_pIsForceCB, m_pUi->m_pIsEntityT, m_pUi->m_pIsEntityCB, m_pUi->m_pIsDistanceT,
             m_pUi->m_pIsDistanceCB, m_pUi->m_pWallFunctionT, m_pUi->m_pWallFunctionCB})
        widget->setVisible(wall);
    ShowAdvancedRows(AdvanceSectionOpen(*simulation, kAdvanceIndex), type);
    m_pUi->m_pIsForceCB->setCurrentIndex(GetCommonIsForce());
    m_pUi->m_pIsEntityCB->setCurrentIndex(GetCommonIsEntity());
    m_pUi->m_pIsDistanceCB->setCurrentIndex(GetCommonIsDistance());
    m_pUi->m_pWallFunctionCB->setCurrentIndex(GetCommonWallFunction());

    // Cleared first, so mixed, unset and unresolved zones leave no id behind from the last
    // selection.
    m_nLogiZoneId = -1;
    const double logiZone = GetCommonParameter(QStringLiteral("LogiInterpZone"));
    QString logiText = QStringLiteral("None");
    if (logiZone == kMixed) {
        logiText = kMultiple;
    } else if (logiZone != kNotSet) {
        // The zone id is kept as a double parameter and converted back for the lookup. If no item
        // has it, the caption stays None.
        if (CItem *zone = simulation->FindItem(qint64(logiZone), -1)) {
            logiText = zone->GetDisplayName();
            m_nLogiZoneId = zone->GetId();
        }
    }
    m_pUi->m_pLogiZoneB->setText(logiText);
    ShowParameter(m_pUi->m_pSurfaceAngleTolE, QStringLiteral("SurfaceAngleTolerance"));
    ShowParameter(m_pUi->m_pSurfaceDistanceTolE, QStringLiteral("SurfaceDistanceTolerance"));
    const double surfacePriority = GetCommonParameter(QStringLiteral("SurfacePriority"));
    // Unset shows the default entry 4, mixed shows none, and other values are used as the box
    // index.
    m_pUi->m_pSurfacePriorityCB->setCurrentIndex(surfacePriority == kNotSet  ? kDefaultSurfacePriority
                                                 : surfacePriority == kMixed ? -1
                                                                             : int(surfacePriority));
    RefreshClipping();
    RefreshFlowValues();
    // Reads the first pair of the selection, which the check at the top guarantees to exist.
    RefreshDisplaySettings();
    SetGuard(false);
    UpdateTitle();
    update();
}

void CBCDataDock::InitializeNumberFields()
{
    // One row ties a field to its permitted range and its caption, so a new number field needs one
    // more entry here. Temperatures and pressure must be positive, emissivity lies in the unit
    // interval, and velocities and fluxes may be negative.
    const struct {
        CLineEdit *field;
        FrisaQuantity_e quantity;
        const char *caption;
    } fields[] = {
        {m_pUi->m_pUE, FrisaQuantity_e::Finite, "U [m/sec]"},
        {m_pUi->m_pVE, FrisaQuantity_e::Finite, "V [m/sec]"},
        {m_pUi->m_pWE, FrisaQuantity_e::Finite, "W [m/sec]"},
        {m_pUi->m_pPE, FrisaQuantity_e::Positive, "Pressure [Pa]"},
        {m_pUi->m_pTE, FrisaQuantity_e::Positive, "Temperature [K]"},
        {m_pUi->m_pVTE, FrisaQuantity_e::Positive, "Vib. Temperature [K]"},
        {m_pUi->m_pFE, FrisaQuantity_e::Finite, "Flux"},
        {m_pUi->m_pVFE, FrisaQuantity_e::Finite, "Vib. Flux"},
        {m_pUi->m_pEE, FrisaQuantity_e::UnitInterval, "Emissivity"},
        {m_pUi->m_pTurbIntensityE, FrisaQuantity_e::NotNegative, "Turbulence Intensity"},
        {m_pUi->m_pRQE, FrisaQuantity_e::Finite, "RQ"},
        {m_pUi->m_pMuTE, FrisaQuantity_e::NotNegative, "\u03bcT"},
        {m_pUi->m_pGasFractionE, FrisaQuantity_e::NotNegative, "Gas Fraction [%]"},
        {m_pUi->m_pVaporFractionE, FrisaQuantity_e::NotNegative, "Vapor Fraction [%]"},
        {m_pUi->m_pSurfaceAngleTolE, FrisaQuantity_e::NotNegative, "Surface Angle Tolerance"},
        {m_pUi->m_pSurfaceDistanceTolE, FrisaQuantity_e::NotNegative, "Surface Distance Tolerance"},
    };
    // The captions are read as UTF-8 because one contains a Greek letter.
    for (const auto &entry : fields)
        SetFrisaNumberField(entry.field, entry.quantity, QString::fromUtf8(entry.caption));
}

void CBCDataDock::ShowParameter(QLineEdit *edit, const QString &name) const
{
    edit->setText(ValueText(GetCommonParameter(name)));
}

void CBCDataDock::RefreshFlowValues()
{
    // Pairs each field with the stored parameter name. The names differ from the captions in
    // places, such as Vx for the U field, and are part of the stored format.
    const QPair<QLineEdit *, const char *> values[] = {{m_pUi->m_pUE, "Vx"},
                                                       {m_pUi->m_pVE, "Vy"},
                                                       {m_pUi->m_pWE, "Vz"},
                                                       {m_pUi->m_pPE, "Pressure"},
                                                       {m_pUi->m_pTurbIntensityE, "TurbIntensity"},
                                                       {m_pUi->m_pRQE, "RhoQ"},
                                                       {m_pUi->m_pMuTE, "MuT"},
                                                       {m_pUi->m_pTE, "Temperature"},
                                                       {m_pUi->m_pFE, "Flux"},
                                                       {m_pUi->m_pEE, "Emissivity"},
                                                       {m_pUi->m_pVTE, "VibTemperature"},
                                                       {m_pUi->m_pVFE, "VibFlux"},
                                                       {m_pUi->m_pGasFractionE, "GasFraction"},
                                                       {m_pUi->m_pVaporFractionE, "VaporFraction"}};
    for (const auto &value : values)
        ShowParameter(value.first, QLatin1String(value.second));

    const double useFlux = GetCommonParameter(QStringLiteral("UseFlux"));
    const struct {
        QRadioButton *button;
        QWidget *caption;
        QWidget *field;
    } fluxRows[] = {{m_pUi->m_pTRB, m_pUi->m_pTT, m_pUi->m_pTE},
                    {m_pUi->m_pFRB, m_pUi->m_pFT, m_pUi->m_pFE},
                    {m_pUi->m_pERB, m_pUi->m_pET, m_pUi->m_pEE}};
    for (int n = 0; n < 3; ++n) {
        // UseFlux picks the row: 0 temperature, 1 flux, 2 emissivity. The unset and mixed markers
        // equal none of these, so all three fields are disabled at this step.
        const bool chosen = useFlux == double(n);
        fluxRows[n].button->setChecked(chosen);
        fluxRows[n].caption->setEnabled(chosen);
        fluxRows[n].field->setEnabled(chosen);
    }
    const double useVibFlux = GetCommonParameter(QStringLiteral("UseVibFlux"));
    m_pUi->m_pVTRB->setChecked(useVibFlux == 0.0);
    m_pUi->m_pVFRB->setChecked(useVibFlux == 1.0);
    // Runs after the flux rows are set, so its rules for the type have the last word on the fields
    // it touches.
    ApplyWrittenValueRules(GetCommonType());

    // A mixed selection yields 2 and so counts as using components, which keeps the table open for
    // editing.
    const bool useComponents = GetCommonUseComponents() != 0;
    m_pUi->m_pUseComponentsCB->setChecked(useComponents);
    m_pUi->m_pComponentsTable->setEnabled(useComponents);
    m_pUi->m_pResetComponentsB->setEnabled(useComponents);
    FillComponentTable();
}

void CBCDataDock::RefreshDisplaySettings()
{
    // Without a view from a double-click there are no drawables to read.
    if (m_nViewId == -1)
        return;
    // The first BC stands for the whole selection. The search returns the BCs of its zone, so the
    // BC id still has to be compared.
    const SBCPair &pair = m_Selection.Get().first();
    for (ISelectable *selectable : CSelectableManager::Instance()->GetItemSelectables(
             m_nViewId, m_Selection.GetSimulationId(), pair.first, CZone::kBCMask)) {
        auto *bc = dynamic_cast<CFrisaBCSelectable *>(selectable);
        if (!bc || bc->GetBCId() != pair.second)
            continue;
        const QVector<IDrawable *> drawables = bc->GetDrawables(false);
        const double alpha = drawables.isEmpty() ? 1.0 : drawables.first()->GetAlphaValue();
        // Opacity becomes a percentage of transparency, rounded to the nearest whole number: alpha
        // 0.35 gives 65 and alpha 1 gives 0. A BC without drawables counts as opaque.
        const int transparency = int(std::floor((1.0 - alpha) * 100.0 + 0.5));
        m_pUi->m_pTransparencySlider->setValue(transparency);
        // Blocked because the spin box is connected to the slider, which already holds the value.
        const QSignalBlocker blocker(m_pUi->m_pTransparencySpinBox);
        m_pUi->m_pTransparencySpinBox->setValue(transparency);
        if (!drawables.isEmpty()) {
            const QPixmap pixmap = ColormapPixmap(drawables.first()->GetColormapSettings(), 18);
            if (!pixmap.isNull())
                m_pUi->m_pColormapB->setIcon(
                    QIcon(pixmap.scaled(18, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            m_pUi->m_pColormapB->setIconSize(QSize(18, 18));
        }
        return;
    }
}

// Fills the sub type box for the common type and leaves entry 0 selected; RefreshForm picks the
// stored one afterwards. It sets the guard itself and switches it off on each way out, so a caller
// that goes on changing widgets must set it again.
void CBCDataDock::FillSubTypes()
{
    SetGuard(true);
    const int type = GetCommonType();
    const int direction = GetCommonFaceDirection();
    ISimulation *simulation = CurrentSimulation();
    const bool readOnly = simulation && IsReadOnly(*simulation);
    // For type kEmesh the BCs must also share a face direction; otherwise no single list would fit
    // them, and the box is emptied and disabled.
    if (type == kMixedType || (type == kEmesh && direction == -1)) {
        m_pUi->m_pSubTypeT->setEnabled(false);
        m_pUi->m_pSubTypeCB->setEnabled(false);
        m_pUi->m_pSubTypeCB->clear();
        SetGuard(false);
        return;
    }
    m_pUi->m_pSubTypeT->setEnabled(!readOnly);
    m_pUi->m_pSubTypeCB->setEnabled(!readOnly);
    const CZone *zone = m_Selection.Get().isEmpty() ? nullptr : FindZone(m_Selection.Get().first().first);
    if (!zone) {
        SetGuard(false);
        return;
    }
    // The face of the first BC stands for the selection, which for kEmesh is why a common
    // direction was required above.
    const QStringList names =
        FrisaBCSubTypeNames(unsigned(type), unsigned(zone->GetBCFace(m_Selection.Get().first().second)));
    m_pUi->m_pSubTypeCB->clear();
    // A type without sub types gets one blank entry, so index 0 stays valid although the box is
    // hidden.
    if (names.isEmpty())
        m_pUi->m_pSubTypeCB->addItem(QString());
    else
        m_pUi->m_pSubTypeCB->addItems(names);
    m_pUi->m_pSubTypeT->setVisible(!names.isEmpty());
    m_pUi->m_pSubTypeCB->setVisible(!names.isEmpty());
    m_pUi->m_pSubTypeCB->setCurrentIndex(0);
    SetGuard(false);
}

void CBCDataDock::RefreshClipping()
{
    // A range belongs to one BC, so with several selected, or with the zone gone, the box is
    // disabled.
    const CZone *zone = m_Selection.Get().size() == 1 ? FindZone(m_Selection.Get().first().first) : nullptr;
    if (!zone) {
        m_pUi->m_pClippingBox->setEnabled(false);
        return;
    }
    CGuardScope guard(*this);
    const qint64 bcId = m_Selection.Get().first().second;
    // Face, zone size, start and end are passed together, because the face decides which two
    // directions the rows stand for.
    m_pRangeRows->Show(zone->GetBCFace(bcId), zone->GetDimensions(), zone->GetBCStart(bcId), zone->GetBCEnd(bcId),
                       true);
}

// Lists the solver's active components with the fractions common to the selected BCs. The guard is
// needed because setting cells makes the table report changes as if the user had typed them.
void CBCDataDock::FillComponentTable()
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(CurrentSimulation());
    if (!simulation)
        return;
    CGuardScope guard(*this);
    const CSolver &solver = simulation->GetSolver();
    const QVector<qint64> active = solver.GetActiveComponents();
    // One component gets no number of its own and is labelled Inert. With active components 2, 5,
    // 7 and 5 dominant, it is row 1; if the dominant one is not active, row 0 is used.
    int inert = active.indexOf(solver.GetDominantComponent());
    if (inert < 0)
        inert = 0;
    CTableWidget *table = m_pUi->m_pComponentsTable;
    // The rows must exist before setItem, which puts a cell only into an existing row. The table
    // then owns the items.
    table->setRowCount(active.size());
    const QStringList &names = FrisaComponentNames();
    const CPreferences &preferences = CPreferences::Instance();
    for (int row = 0; row < active.size(); ++row) {
        const qint64 component = active.at(row);
        auto *name = new QTableWidgetItem(names.value(int(component)));
        preferences.ApplyFontIncreaseToTableItem(name, false);
        name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        table->setItem(row, 0, name);
        auto *fraction = new QTableWidgetItem();
        preferences.ApplyFontIncreaseToTableItem(fraction, false);
        if (row == inert) {
            fraction->setText(QStringLiteral("Inert"));
            // Without the editable flag the user cannot type a fraction for the inert component.
            fraction->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table->setItem(row, 1, fraction);
            // Coloured after both cells are in place, so that the row is complete when its colour
            // is set.
            SetTableRowColor(table, row, QColor(Qt::lightGray));
            continue;
        }
        const double value = GetCommonComponentFraction(component);
        // Ten digits instead of the usual six keep small differences between fractions visible.
        fraction->setText(value == kMixed ? kMultiple : QString::number(value, 'g', 10));
        fraction->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        table->setItem(row, 1, fraction);
    }
}

void CBCDataDock::UpdateTitle()
{
    // The window title stays empty, as the text is shown in m_pTitleLabel, which can hold a link.
    setWindowTitle(QString());
    const QString notSelected = NotSelectedTitle(QStringLiteral("Boundary"));
    ISimulation *simulation = CurrentSimulation();
    if (m_Selection.Get().isEmpty() || !simulation) {
        m_pTitleLabel->setText(notSelected);
        return;
    }
    if (m_Selection.Get().size() > 1) {
        // Clicking the link makes the label emit linkActivated, which the constructor connects to
        // ShowSelectedItems.
        m_pTitleLabel->setText(QStringLiteral("Boundary: <a href='show'>Multiple Selection</a>"));
        return;
    }
    const CZone *zone = FindZone(m_Selection.Get().first().first);
    // Display names are the user's: escaped in the rich text.
    m_pTitleLabel->setText(zone ? QStringLiteral("Boundary: [Zone %1]").arg(zone->GetDisplayName().toHtmlEscaped())
                                : notSelected);
}

void CBCDataDock::ShowSelectedItems()
{
    if (!CurrentSimulation())
        return;
    QStringList lines;
    // Adds one line per BC, so a zone with two selected BCs is listed twice, and a BC whose zone
    // is gone is left out.
    for (const SBCPair &pair : m_Selection.Get()) {
        if (const CZone *zone = FindZone(pair.first))
            lines.append(zone->GetDisplayName());
    }
    IPromptService::Instance().Information(this, QStringLiteral("Selected Items"),
                                           QStringLiteral("Selected Boundary Conditions:\n") + lines.join('\n'));
}
