// Construction, property page, choice lists, property reactions, picking and
// the selectable and time slots of CSolutionDataFilter.
#include "analysis/sampling/CSolutionDataFilter.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/pack/PropertyBuilders.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace
{
const QString kSource = QStringLiteral("Sample Source");
const QString kTime = QStringLiteral("Sample Time");
const QString kNoBC = QStringLiteral("(No BC surfaces)");
const QString kNoCoord = QStringLiteral("(No coordinate surfaces)");
const QString kUnavailable =
    QStringLiteral("Plot source is unavailable. Waiting for it to be restored, or select another source.");
// A change to one of these properties does not cancel a point pick in progress; see the check at
// the top of PropertyParameterChanged.
const QStringList kStatusKeys = {"TotalSamples",    "SampleStatus",    "Name",           "SourceName",
                                 "RemainingSamples", "ExcludedSamples", "FilteredSamples", "SelectedSamples",
                                 "RangeFiltering"};

// Gives an empty string for null as well as for a selectable that is not a CSelectable, so callers
// can pass a lookup result unchecked.
QString ColumnText(const ISelectable *selectable, qint64 column)
{
    const auto *shown = dynamic_cast<const CSelectable *>(selectable);
    return shown ? shown->GetColumnText(column) : QString();
}

// A serial of -1 stands for "nothing bound" throughout this class and gives null without asking
// the manager.
ISelectable *FindAnywhere(qint64 serial)
{
    return serial == -1 ? nullptr : CSelectableManager::Instance()->FindSelectable(-1, -1, serial);
}

// Time indices count from 1, so 10 times give the range 1 to 10. The property starts hidden
// because "BindToCurrentTime" starts checked; unchecking that shows it.
CDataProperty TimeIndex(const QString &name, const QString &text, qint64 count, qint64 value)
{
    CDataProperty property = MakeSpinBoxProperty(kTime, name, text, QPoint(1, int(count)), "",
                                                 QString::number(value), false);
    property.SetBool("IsVisible", false, true);
    return property;
}
} // namespace

CSolutionDataFilter::CSolutionDataFilter(qint64 simulationId, qint64 viewId, qint64 itemId, bool registerFilter)
    : CDataFilter(FilterType, simulationId, false)
{
    ViewId = viewId;
    SourceItemId = itemId;
    // The ids must be set before this call, because BuildProperties looks up the simulation and
    // item by them. It has to run from this constructor: a virtual call in the base constructor
    // would not reach this class's version.
    BuildProperties();
    Connect();
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
}

CSolutionDataFilter::CSolutionDataFilter(qint64 sourceSerial, bool registerFilter)
    : CDataFilter(FilterType, -1, false)
{
    // With an unknown serial the view, simulation and item ids stay as the base class left them,
    // and the filter is still built.
    if (const ISelectable *source = FindAnywhere(sourceSerial)) {
        ViewId = source->GetViewId();
        SimulationId = source->GetSimulationId();
        SourceItemId = source->GetItemId();
    }
    RelatedSerial = sourceSerial;
    BuildProperties();
    Connect();
    const ISelectable *source = FindAnywhere(sourceSerial);
    // The mask value 2 is the one PopulateBCComboBox collects by, so such a source can appear in
    // its own BC list and be preselected there through RelatedSerial.
    if (source && (source->GetBaseMask() == 2 || dynamic_cast<const CUnstructuredBCSelectable *>(source))) {
        m_bUpdating = true;
        PopulateBCComboBox();
        PopulateCoordSurfComboBox();
        m_bUpdating = false;
        // Both lists must have produced a surface, otherwise the filter stays in line mode.
        // m_bUpdating is already cleared here, so that the "Type" branch of
        // PropertyParameterChanged is not skipped.
        if (m_nBC != -1 && m_nCoord != -1)
            SetPropertyInt("Type", 1);
    }
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
}

CSolutionDataFilter::~CSolutionDataFilter()
{
    // Withdraws this object as receiver of mouse clicks before it is gone.
    if (m_nPicking != -1)
        EndPicking();
    ReleaseViewDisplay();
}

void CSolutionDataFilter::Connect()
{
    connect(CSimulationManager::Instance(), &CSimulationManager::SignalSimulationTimeChanged, this,
            &CSolutionDataFilter::SlotSimulationTimeChanged);
    CSelectableManager *selectables = CSelectableManager::Instance();
    connect(selectables, &CSelectableManager::SignalUpdateSelectable, this,
            &CSolutionDataFilter::SlotSelectableUpdated);
    // The source's deletion leaves the filter waiting for it instead of deleting it.
    disconnect(selectables, &CSelectableManager::SignalSelectableDeleted, this, &CDataFilter::SlotSelectableDeleted);
    connect(selectables, &CSelectableManager::SignalSelectableDeleted, this, &CSolutionDataFilter::SlotSourceDeleted);
    connect(this, &CDataFilter::SignalSampleSelected, this, &CSolutionDataFilter::SlotSampleSelected);
}

// An empty selection is ignored, as are selections that belong to another filter.
void CSolutionDataFilter::SlotSampleSelected(qint64 nId, QVector<qint64> nSampleIndexList, qint64)
{
    if (nId == FilterId && !nSampleIndexList.isEmpty())
        ShowSelectedSample();
}

void CSolutionDataFilter::BuildProperties()
{
    CDataFilter::BuildProperties();
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    const CItem *item = simulation ? simulation->FindItem(SourceItemId, -1) : nullptr;
    // At least one time is assumed, even without a simulation, which keeps the index range valid
    // at 1 to 1.
    const qint64 times = simulation ? qMax(1, simulation->GetTimeCount()) : 1;
    SetCategoryIcon(kSource, ":/Icons/surface.png");
    SetCategoryIcon(kTime, ":/Icons/time.png");
    SetProperty(MakeLineEditProperty(kSource, "SimulationName", "Simulation", true, "Not Set",
                                     simulation ? simulation->GetName() : QString(), 0));
    SetProperty(MakeLineEditProperty(kSource, "ItemName", "Item", true, "Not Set",
                                     item ? item->GetDisplayName() : QString(), 0));
    CDataProperty status = MakeLineEditProperty(kSource, "SampleStatus", "Plot Warning", true, "", "", 0);
    status.SetBool("IsVisible", false, true);
    SetProperty(status);
    SetProperty(MakeComboBoxProperty(kSource, "DataPosition", "Data Position", {"Nodes", "Cell Center"}, "0"));
    SetProperty(MakeComboBoxProperty(kSource, "Type", "Sample Type",
                                     {"Line (2 Points)", "BC/Coord Surface Intersection"}, "0"));
    // The character at position 5 is the digit, so "Point1" gets the label "Point 1".
    for (const char *name : {"Point1", "Point2"})
        SetProperty(MakeButtonLineEditProperty(kSource, name, QString("Point %1").arg(name[5]), "",
                                               ":/Icons/pick.png", "", false, 3));
    SetProperty(MakeSpinBoxProperty(kSource, "NumSamples", "Sample Count", QPoint(2, 10000), "", "5", false));
    // Both surface lists start hidden with a placeholder, since "Type" starts at 0.
    // UpdatePropertyVisibility shows them for type 1, and the Populate methods fill them.
    CDataProperty bc = MakeComboBoxProperty(kSource, "BCSelection", "BC Surface", {kNoBC}, "0");
    bc.SetBool("IsVisible", false, true);
    SetProperty(bc);
    CDataProperty coord = MakeComboBoxProperty(kSource, "CoordSurfSelection", "Coord Surface", {kNoCoord}, "0");
    coord.SetBool("IsVisible", false, true);
    SetProperty(coord);
    SetProperty(CDataProperty(kTime, "BindToCurrentTime", "Current Time Step", CDataProperty::CheckBox, "1"));
    SetProperty(TimeIndex("TimeIndexMin", "Start Index", times, 1));
    SetProperty(TimeIndex("TimeIndexMax", "End Index", times, times));
    // With fewer than two times there is nothing to choose, so the three time properties are
    // marked as hidden data.
    for (const char *name : {"BindToCurrentTime", "TimeIndexMin", "TimeIndexMax"})
        GetProperty(name).SetBool("IsHiddenData", times < 2, false);
    // X, Y and Z take the first three entries. A variable is compared with just these three, so
    // two variables that share another name both get an entry.
    m_VariableNames = QStringList{"X", "Y", "Z"};
    for (const IVariable *variable : CVariableManager::Instance()->GetVariables())
        if (!variable->GetName().isEmpty() && !m_VariableNames.mid(0, 3).contains(variable->GetName()))
            m_VariableNames.append(variable->GetName());
    // The flags tell whether a point has been given; the NaN coordinates keep an unset point from
    // looking like the origin.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    m_Point1 = m_Point2 = DVector3D{nan, nan, nan};
    m_bPoint1Set = m_bPoint2Set = false;
    m_nRequested = GetPropertyInt("NumSamples", 100);
}

// Writes straight into the property without announcing the change, so a caller that needs the base
// class to know must call its PropertyParameterChanged. An index of -1 is stored as it is and
// means that no entry is chosen.
void CSolutionDataFilter::FillChoice(const QString &name, const QStringList &texts, const QString &placeHolder,
                                     qint64 index)
{
    CDataProperty &property = GetProperty(name);
    property.SetStringList("PossibleValues", texts.isEmpty() ? QStringList{placeHolder} : texts, QStringList());
    property.SetString("Value", QString::number(index), QString());
}

// Fills the list and m_BCChoices in step: the entry at position i of the property belongs to the
// serial at position i. Sets m_nBC to the serial that ends up chosen, or -1.
void CSolutionDataFilter::PopulateBCComboBox()
{
    m_BCChoices.clear();
    const ISelectable *source = FindAnywhere(RelatedSerial);
    const qint64 view = source ? source->GetViewId() : ViewId;
    CSelectableManager *manager = CSelectableManager::Instance();
    QVector<ISelectable *> candidates = manager->GetSelectablesByMask(view, SimulationId, 2, false);
    // The source's view is preferred; surfaces of the same simulation in other views are offered
    // when that view has none.
    if (candidates.isEmpty()) {
        candidates = manager->GetSelectablesByMask(-1, SimulationId, 2, false);
        if (!candidates.isEmpty())
            qDebug().noquote() << "CSolutionDataFilter::populateBCComboBox: no BCs in view" << view << "for sim"
                               << SimulationId << "- falling back to all views (" << candidates.size() << "found)";
    }
    QStringList texts;
    int wall = -1;
    for (const ISelectable *candidate : qAsConst(candidates)) {
        const QString text = ColumnText(candidate, 0);
        texts.append(text.isEmpty() ? QString("BC %1").arg(candidate->GetSerial()) : text);
        m_BCChoices.append(candidate->GetSerial());
        if (wall < 0 && ColumnText(candidate, 1).compare("Wall", Qt::CaseInsensitive) == 0)
            wall = m_BCChoices.size() - 1;
    }
    // The current surface is kept if it is still listed. Otherwise the order is the source itself,
    // the first wall, then the first entry. With serials 11, 12, 13, where 12 is a wall and the
    // source is not listed, index 1 is chosen and m_nBC becomes 12. While a BC reference is
    // pending the index stays -1, so that no other surface takes the place of the awaited one.
    qint64 index = m_BCChoices.indexOf(m_nBC);
    if (index < 0 && m_PendingBC.record.isEmpty()) {
        index = m_BCChoices.indexOf(RelatedSerial);
        if (index < 0)
            index = wall >= 0 ? wall : 0;
    }
    FillChoice("BCSelection", texts, kNoBC, index);
    // For an empty list the index is 0, which shows the placeholder, and the bounds check turns it
    // into serial -1.
    m_nBC = index >= 0 && index < m_BCChoices.size() ? m_BCChoices.at(int(index)) : -1;
}

void CSolutionDataFilter::PopulateCoordSurfComboBox()
{
    m_CoordChoices.clear();
    const ISelectable *source = FindAnywhere(RelatedSerial);
    const qint64 view = source ? source->GetViewId() : ViewId;
    CSelectableManager *manager = CSelectableManager::Instance();
    // The mask can also match selectables of other kinds, so the cast keeps just the coordinate
    // surfaces.
    auto surfaces = [&](qint64 inView) {
        QVector<ISelectable *> found;
        for (ISelectable *candidate : manager->GetSelectablesByMask(inView, SimulationId, 4, false))
            if (dynamic_cast<CCoordinateSurfaceSelectable *>(candidate))
                found.append(candidate);
        return found;
    };
    QVector<ISelectable *> candidates = surfaces(view);
    if (candidates.isEmpty()) {
        candidates = surfaces(-1);
        if (!candidates.isEmpty())
            qDebug().noquote() << "CSolutionDataFilter::populateCoordSurfComboBox: no coord surfaces in view" << view
                               << "for sim" << SimulationId << "- falling back to all views (" << candidates.size()
                               << "found)";
    }
    QStringList texts;
    for (const ISelectable *candidate : qAsConst(candidates)) {
        // Commas become semicolons, so a column text such as "1,5" is listed as "1;5" and no entry
        // contains a comma.
        texts.append(QString("%1  %2").arg(ColumnText(candidate, 0).replace(',', ';'),
                                           ColumnText(candidate, 1).replace(',', ';')));
        m_CoordChoices.append(candidate->GetSerial());
    }
    // Same rule as for the BC list, without the preference for walls: current surface, then the
    // source, then the first entry, and no choice while a reference is pending.
    qint64 index = m_CoordChoices.indexOf(m_nCoord);
    if (index < 0 && m_PendingCoord.record.isEmpty()) {
        index = m_CoordChoices.indexOf(RelatedSerial);
        if (index < 0)
            index = 0;
    }
    FillChoice("CoordSurfSelection", texts, kNoCoord, index);
    m_nCoord = index >= 0 && index < m_CoordChoices.size() ? m_CoordChoices.at(int(index)) : -1;
}

// Works from m_nType, not from the property, so m_nType must be brought up to date before the
// call.
void CSolutionDataFilter::UpdatePropertyVisibility()
{
    const bool line = m_nType == 0;
    SetPropertyVisible("Point1", line);
    SetPropertyVisible("Point2", line);
    SetPropertyVisible("NumSamples", m_nType == 0 || m_nType == 1);
    SetPropertyVisible("BCSelection", m_nType == 1);
    SetPropertyVisible("CoordSurfSelection", m_nType == 1);
}

// The name is built from a coordinate surface: the source in line mode, the chosen one otherwise.
// If there is none, for example for a line on a BC surface, the previous name stays. An
// intersection adds the BC's name after a slash.
void CSolutionDataFilter::UpdateSourceName()
{
    const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(
        FindAnywhere(m_nType == 0 ? RelatedSerial : m_nCoord));
    if (!surface)
        return;
    QString name = QString("%1 %2").arg(surface->GetColumnText(1), surface->GetColumnText(0));
    if (m_nType == 1)
        if (const ISelectable *bc = FindAnywhere(m_nBC))
            name = QString("%1 / %2").arg(name, ColumnText(bc, 0));
    SetSourceName(name);
}

void CSolutionDataFilter::RememberReferences()
{
    CSelectableManager *manager = CSelectableManager::Instance();
    const qint64 serials[3] = {RelatedSerial, m_nBC, m_nCoord};
    for (int k = 0; k < 3; ++k) {
        // A record is written once per binding and not refreshed while the serial stays the same.
        // SlotSourceDeleted depends on this when it looks for a record made before the deletion.
        if (serials[k] == m_Bound[k].serial)
            continue;
        m_Bound[k].serial = serials[k];
        m_Bound[k].record = serials[k] == -1 ? QByteArray() : manager->WriteSelectableRefs({serials[k]});
    }
}

void CSolutionDataFilter::EndPicking()
{
    m_nPicking = -1;
    PendingPickProperty.clear();
    emit SignalMouseClickReceiver(nullptr);
}

// Reacts to edits of the filter's own properties, then hands the change to the base class. Code
// that sets properties itself raises m_bUpdating first, which leaves just the base class's part
// and so prevents nested sampling.
void CSolutionDataFilter::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    if (m_bUpdating) {
        CDataFilter::PropertyParameterChanged(name, parameter);
        return;
    }
    // Editing anything else cancels a running pick. The property being picked is exempt, as are
    // the status properties.
    if (m_nPicking != -1 && name != PendingPickProperty && !kStatusKeys.contains(name))
        EndPicking();
    if (parameter == "Value") {
        if (name == "Type") {
            m_bLimit = false;
            m_nType = GetPropertyInt("Type", 0);
            // The lists are filled before Resample, because the intersection needs m_nBC and
            // m_nCoord, which the Populate methods set.
            if (m_nType == 1) {
                m_bUpdating = true;
                PopulateBCComboBox();
                PopulateCoordSurfComboBox();
                m_bUpdating = false;
            }
            UpdatePropertyVisibility();
            Resample();
        } else if (name == "Point1" || name == "Point2") {
            // Clearing the text is not taken as a new point: the earlier coordinates and flag stay
            // in force and nothing is sampled.
            if (!GetPropertyString(name, QString()).isEmpty()) {
                const bool first = name == "Point1";
                (first ? m_Point1 : m_Point2) =
                    GetPropertyPoint3D(name, first ? DVector3D{0, 0, 0} : DVector3D{1, 0, 0});
                (first ? m_bPoint1Set : m_bPoint2Set) = true;
                SampleLine();
            }
        } else if (name == "NumSamples") {
            m_nRequested = GetPropertyInt("NumSamples", 100);
            m_nType = GetPropertyInt("Type", 0);
            if (m_nType == 0)
                SampleLine();
            else if (m_nType == 1)
                SampleIntersection(true);
        } else if (name == "BCSelection" || name == "CoordSurfSelection") {
            // A choice made here replaces the reference the filter was waiting for, so the pending
            // record of that list is dropped. The other list's pending record is untouched.
            const bool bc = name == "BCSelection";
            (bc ? m_PendingBC : m_PendingCoord) = SPending();
            m_bLimit = false;
            const QVector<qint64> &choices = bc ? m_BCChoices : m_CoordChoices;
            // The placeholder sits at index 0 of an empty list, so the index must be checked
            // against the serials and not against the texts.
            const qint64 index = GetPropertyInt(name, 0);
            (bc ? m_nBC : m_nCoord) = index >= 0 && index < choices.size() ? choices.at(int(index)) : -1;
            SampleIntersection(false);
        } else if (name == "IsVisible") {
            ShowDisplay(GetPropertyBool("IsVisible", true));
        } else if (name == "Color") {
            if (m_pSampleCloud) {
                const QColor colour = GetPropertyColor("Color", QColor("#00AAFF"));
                m_pSampleCloud->SetShadeColor(colour);
                m_pSampleCloud->SetWireframeColor(colour);
                m_pSampleCloud->InvalidateAll();
            }
        } else if (name == "BindToCurrentTime") {
            const bool bound = GetPropertyBool("BindToCurrentTime", true);
            SetPropertyVisible("TimeIndexMin", !bound);
            SetPropertyVisible("TimeIndexMax", !bound);
            Resample();
        } else if (name == "TimeIndexMin" || name == "TimeIndexMax") {
            // The edited index becomes a limit of its partner's range, which keeps the start from
            // passing the end. With 10 times, setting the start to 4 changes the end's range from
            // 1 to 10 into 4 to 10; setting the end to 6 then gives the start 1 to 6.
            const qint64 index = GetPropertyInt(name, CDataProperty::NoValue);
            const QString partner = name == "TimeIndexMin" ? "TimeIndexMax" : "TimeIndexMin";
            const QPoint none{int(CDataProperty::NoValue), int(CDataProperty::NoValue)};
            CDataProperty &property = GetProperty(partner);
            const QPoint old = property.GetPoint("Range", none);
            const QPoint range = name == "TimeIndexMin" ? QPoint(int(index), old.y()) : QPoint(old.x(), int(index));
            property.SetPoint("Range", range, none);
            // Calls the base class's version directly, so the partner's new range does not come
            // back into this method.
            if (property.ChangedFlag)
                CDataFilter::PropertyParameterChanged(partner, "Range");
            Resample();
        }
    }
    CDataFilter::PropertyParameterChanged(name, parameter);
}

// Works as a toggle: a second click on the same button cancels the pick, while a click on the
// other point's button moves the pick to that point.
void CSolutionDataFilter::PropertyButtonClicked(const QString &name)
{
    if (name == "Point1" || name == "Point2") {
        const int which = name == "Point1" ? 0 : 1;
        if (m_nPicking == which) {
            EndPicking();
        } else {
            m_nPicking = which;
            PendingPickProperty = name;
            emit SignalMouseClickReceiver(this);
        }
        return;
    }
    CDataFilter::PropertyButtonClicked(name);
}

// A point outside the source's box returns without ending the pick, so the next click gets another
// chance. If the source cannot be found, the point is accepted without this test.
void CSolutionDataFilter::ReceivePoint(DVector3D point, IVector3D)
{
    if (m_nPicking == -1)
        return;
    if (const auto *source = dynamic_cast<const CSelectable *>(FindAnywhere(RelatedSerial))) {
        DVector3D low = source->GetBoundingBoxMin();
        DVector3D high = source->GetBoundingBoxMax();
        // The margin is one percent of the longest edge, applied in all directions. A flat 2 by 1
        // by 0 surface gets 0.02, so its z range is 0.02 either way and not zero thickness.
        const double grow = 0.01 * qMax(high.x - low.x, qMax(high.y - low.y, high.z - low.z));
        low = low - DVector3D{grow, grow, grow};
        high = high + DVector3D{grow, grow, grow};
        if (point.x < low.x || point.y < low.y || point.z < low.z || point.x > high.x || point.y > high.y
            || point.z > high.z)
            return;
    }
    const QString text =
        QString("%1, %2, %3").arg(point.x, 0, 'f', 5).arg(point.y, 0, 'f', 5).arg(point.z, 0, 'f', 5);
    // Read before EndPicking, which resets m_nPicking.
    const bool first = m_nPicking == 0;
    const QString name = first ? "Point1" : "Point2";
    // The text is rounded to five decimals. The guard stops it from being read back as the point,
    // so the full precision stored below is kept and the line is sampled once.
    m_bUpdating = true;
    SetPropertyString(name, text);
    m_bUpdating = false;
    (first ? m_Point1 : m_Point2) = point;
    (first ? m_bPoint1Set : m_bPoint2Set) = true;
    EndPicking();
    SampleLine();
}

// Applies just while the filter follows the current time; a fixed index range does not depend on
// it.
void CSolutionDataFilter::SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId)
{
    if (nViewId != ViewId || nSimulationId != SimulationId || !GetPropertyBool("BindToCurrentTime", true))
        return;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    // In this case the intersection keeps its samples and just the time is replaced. Values are
    // interpolated on demand, so announcing the change is enough for them to be read anew.
    if (GetPropertyInt("Type", 0) == 1 && (!simulation || simulation->GetIterationBase() == 0)) {
        m_Times = {CSimulationManager::Instance()->GetSimulationTime(ViewId, SimulationId, false)};
        emit SignalSampleDataChanged(FilterId);
        return;
    }
    Resample();
}

// Updates that arrive while the filter is changing its own properties or sampling are ignored,
// which avoids starting a pass inside another.
void CSolutionDataFilter::SlotSelectableUpdated(ISelectable *pSelectable)
{
    if (!pSelectable || m_bUpdating || m_bSampling || pSelectable->GetViewId() != ViewId
        || pSelectable->GetSimulationId() != SimulationId)
        return;
    const bool restored = ResolvePendingReferences();
    const qint64 serial = pSelectable->GetSerial();
    if (GetPropertyInt("Type", 0) == 0) {
        // In line mode a pass follows if a pending reference was restored or if the source itself
        // was updated and has mask 2. The kept source is cleared first, so its triangles are
        // gathered again.
        if (restored || (serial == RelatedSerial && pSelectable->GetBaseMask() == 2)) {
            // The source may have changed its surface.
            ClearLineSource();
            SampleLine();
        }
        return;
    }
    if (!restored && serial != m_nBC && serial != m_nCoord)
        return;
    // The lists are refilled because a restored surface must be selected in them and an updated
    // one may show different text. The base class is then told explicitly, since FillChoice
    // announces nothing.
    m_bUpdating = true;
    PopulateBCComboBox();
    PopulateCoordSurfComboBox();
    CDataFilter::PropertyParameterChanged("BCSelection", "PossibleValues");
    CDataFilter::PropertyParameterChanged("CoordSurfSelection", "PossibleValues");
    m_bUpdating = false;
    SampleIntersection(false);
}

// Removes one surface from a list and from its texts at the same position. The remaining entries
// move up, so the index is computed again from the current serial: with 11, 12, 13 and 13 chosen,
// dropping 11 changes the value from 2 to 1. If the chosen surface is the one dropped, the caller
// passes -1 and the value becomes -1.
void CSolutionDataFilter::DropFromChoice(const QString &name, QVector<qint64> &serials, qint64 serial,
                                         qint64 current, const QString &placeHolder)
{
    const int position = serials.indexOf(serial);
    if (position < 0)
        return;
    serials.remove(position);
    CDataProperty &property = GetProperty(name);
    QStringList texts = property.GetStringList("PossibleValues", QStringList());
    if (position < texts.size())
        texts.removeAt(position);
    if (texts.isEmpty())
        texts = QStringList{placeHolder};
    property.SetStringList("PossibleValues", texts, QStringList());
    property.SetString("Value", QString::number(serials.indexOf(current)), QString());
    CDataFilter::PropertyParameterChanged(name, "PossibleValues");
    CDataFilter::PropertyParameterChanged(name, "Value");
}

void CSolutionDataFilter::SlotSourceDeleted(ISelectable *pSelectable)
{
    if (!pSelectable || pSelectable->GetSimulationId() != SimulationId || pSelectable->GetViewId() != ViewId)
        return;
    // When the simulation has left the view there is nothing to wait for, and the filter has
    // itself deleted. No member may be used after that call, hence the immediate return.
    if (SimulationLeftView(pSelectable)) {
        CDataFilterManager::Instance()->DeleteDataFilter(FilterId);
        return;
    }
    const qint64 serial = pSelectable->GetSerial();
    // Must be worked out before the loop below resets the matching serials to -1.
    const bool inUse = m_nType == 1 ? serial == m_nBC || serial == m_nCoord : serial == RelatedSerial;
    if (serial == RelatedSerial)
        SourceItemId = -1;
    QByteArray record;
    // The record remembered while the surface was bound is preferred; writing one now is the
    // fallback.
    for (const SPending &bound : m_Bound)
        if (bound.serial == serial && !bound.record.isEmpty())
            record = bound.record;
    if (record.isEmpty())
        record = CSelectableManager::Instance()->WriteSelectableRefs({serial});
    // One surface can fill several roles, for example a dropped BC that is both the source and the
    // chosen BC. Every role that matches becomes pending on its own.
    for (auto pair : {qMakePair(&RelatedSerial, &m_PendingSource), qMakePair(&m_nBC, &m_PendingBC),
                      qMakePair(&m_nCoord, &m_PendingCoord)}) {
        if (*pair.first != serial)
            continue;
        *pair.second = SPending{record, serial};
        *pair.first = -1;
    }
    m_bUpdating = true;
    DropFromChoice("BCSelection", m_BCChoices, serial, m_nBC, kNoBC);
    DropFromChoice("CoordSurfSelection", m_CoordChoices, serial, m_nCoord, kNoCoord);
    m_bUpdating = false;
    // Losing a surface that the present sample type does not use leaves the samples as they are;
    // it is still kept as pending.
    if (inUse) {
        if (m_nPicking != -1)
            EndPicking();
        SetUnavailable(kUnavailable);
    }
}

void CSolutionDataFilter::InstallCreators()
{
    // A record without a view or simulation id yields no filter. Both creators pass true for
    // registerFilter, so the constructor itself adds the new filter to the manager.
    CDataFilterManager::SetCreator(CSolutionDataFilter::FilterType,
                                   [](qint64 viewId, qint64 simulationId, qint64 itemId) -> CDataFilter * {
                                       if (viewId == -1 || simulationId == -1)
                                           return nullptr;
                                       return new CSolutionDataFilter(simulationId, viewId, itemId, true);
                                   });
    CDataFilterManager::SetSelectableCreator(CSolutionDataFilter::FilterType,
                                             [](ISelectable *selectable) -> CDataFilter * {
                                                 // The selectable is used without a check and must
                                                 // not be null.
                                                 return new CSolutionDataFilter(selectable->GetSerial(), true);
                                             });
}

namespace
{
// Initialising this constant runs InstallCreators during static initialisation; its value has no
// other use. The manager's two setters must therefore work before main begins.
const bool kCreatorSet = (CSolutionDataFilter::InstallCreators(), true);
} // namespace
