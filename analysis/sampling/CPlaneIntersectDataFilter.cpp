// Construction, property page, property reactions, selectable and time
// slots and the point cloud of CPlaneIntersectDataFilter.
#include "analysis/sampling/CPlaneIntersectDataFilter.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "gui/dialogs/CCheckList.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/sets/CPointCloudSelectable.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include <QDebug>
#include <QLocale>
#include <QPoint>

#include <cmath>

namespace
{
// Cuts the chosen selectables with a plane and presents the cut as samples, either from a plane
// set on the property page or from one that follows a coordinate surface. Property edits arrive in
// PropertyParameterChanged, which brings related rows into line and calls Resample; the slots do
// the same when selectables or the simulation time change. In following mode the surface named by
// RelatedSerial dictates normal, value and subjects, and SyncFromCoordinateSurface copies them in.
// m_bBusy marks writes made by the filter itself, so they are not handled as user edits. The
// creators at the end register the ways to make such a filter.
const QString kSource = QStringLiteral("Sample Source");
const QString kTime = QStringLiteral("Sample Time");
constexpr double kNone = double(CDataProperty::NoValue);
// Rows that describe the filter's own plane; they are hidden once a coordinate surface supplies
// it.
const QStringList kPlaneRows = {"PlaneNormalCB", "NormalX", "NormalY", "NormalZ",
                                "PlaneValue",    "PlaneValueSlider", "IntersectedItems"};

// 0, 1, 2 for a normal exactly along x, y or z, else 3 (custom).
int NormalChoice(const DVector3D &normal)
{
    // The sign matters: (0, 0, -1) is no "Z Plane" but falls through to custom.
    if (normal == DVector3D{1, 0, 0})
        return 0;
    if (normal == DVector3D{0, 1, 0})
        return 1;
    if (normal == DVector3D{0, 0, 1})
        return 2;
    return 3;
}

CDataProperty ReadOnlyLine(const QString &name, const QString &text, const QString &value)
{
    CDataProperty property(kSource, name, text, CDataProperty::LineEdit, value);
    property.SetBool("IsReadOnly", true, false);
    property.SetString("PlaceHolder", "Not Set", "");
    return property;
}

// Shows six significant digits, so reading the row back can give a slightly different number:
// 0.123456789 becomes 0.123457.
CDataProperty NumberLine(const QString &name, const QString &text, const QString &placeHolder, double value)
{
    CDataProperty property(kSource, name, text, CDataProperty::LineEdit, QString::number(value, 'g', 6));
    property.SetBool("IsReadOnly", false, true);
    property.SetString("PlaceHolder", placeHolder, "");
    property.SetInt("Validator", 2, 0);
    return property;
}

// Indices count from 1. The row starts hidden because sampling is bound to the current time by
// default; clearing that check box reveals it.
CDataProperty TimeIndex(const QString &name, const QString &text, qint64 timeCount, qint64 value)
{
    CDataProperty property(kTime, name, text, CDataProperty::SpinBox, QString::number(value));
    property.SetPoint("Range", QPoint(1, int(timeCount)), QPoint(int(kNone), int(kNone)));
    property.SetString("SpecialValueText", "", "");
    property.SetBool("IncludeSlider", false, true);
    property.SetBool("IsVisible", false, true);
    return property;
}

// Gives the fewest digits that still read back as the same double, which the six digits of the
// other rows do not ensure.
QString ShortestText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
} // namespace

CPlaneIntersectDataFilter::CPlaneIntersectDataFilter(qint64 simulationId, qint64 viewId, QVector<qint64> subjects,
                                                     bool registerFilter)
    : CDataFilter(FilterType, simulationId, false)
{
    ViewId = viewId;
    CSimulationManager *simulations = CSimulationManager::Instance();
    auto *intersector = new CPlaneIntersector(simulationId, viewId, -1);
    // No subjects means the simulation's own selection of extra selectables for this view. The
    // parameter is taken by value so that it can be replaced here.
    if (subjects.isEmpty())
        if (const ISimulation *simulation = simulations->FindSimulation(simulationId))
            subjects = simulation->GetExtraSelectableIds(viewId);
    intersector->SetSubjects(subjects);
    intersector->ResetPlane();
    // Read back from the intersector, so that the filter's list agrees with the one actually cut.
    m_Subjects = intersector->GetSubjects();
    m_LastNormal = intersector->GetNormal();
    m_SlotTimes = {simulations->GetSimulationTime(viewId, simulationId, false)};
    m_Intersectors = {intersector};
    // Needs the intersector, the subjects and m_LastNormal set above, since it reads them and ends
    // with a resample. Called from a constructor, it runs this class's version even for a derived
    // object.
    BuildProperties();
    CSelectableManager *selectables = CSelectableManager::Instance();
    // Connected only after the page is built, so no slot can run on a half-built filter. For the
    // same reason registration with the manager comes last.
    connect(selectables, &CSelectableManager::SignalSelectableDeleted, this,
            &CPlaneIntersectDataFilter::SlotSelectableDeleted);
    connect(selectables, &CSelectableManager::SignalUpdateSelectable, this,
            &CPlaneIntersectDataFilter::SlotSelectableUpdated);
    connect(simulations, &CSimulationManager::SignalSimulationTimeChanged, this,
            &CPlaneIntersectDataFilter::SlotSimulationTimeChanged);
    connect(simulations, &CSimulationManager::SignalSimulationNameChanged, this,
            &CPlaneIntersectDataFilter::SlotSimulationNameChanged);
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
}

CPlaneIntersectDataFilter::~CPlaneIntersectDataFilter()
{
    // The cloud is looked up by serial because it may already have been deleted elsewhere.
    if (m_nPointCloud != -1)
        if (ISelectable *cloud = CSelectableManager::Instance()->FindSelectable(-1, -1, m_nPointCloud))
            CSelectableManager::Instance()->RemoveSelectable(cloud, true);
    // The filter owns its intersectors through plain pointers, so anything taken out of this list
    // must be deleted by whoever removes it.
    qDeleteAll(m_Intersectors);
}

void CPlaneIntersectDataFilter::BuildProperties()
{
    CDataFilter::BuildProperties();
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    // At least 1, so that the index rows get the valid range 1 to 1 even without a simulation or
    // stored times.
    const qint64 timeCount = simulation ? qMax(1, simulation->GetTimeCount()) : 1;
    const CPlaneIntersector *first = m_Intersectors.value(0);
    // Plane and value come from the first intersector; without one the last accepted normal and 0
    // stand in, and the slider range stays at 0 to 1.
    const DVector3D normal = first ? first->GetNormal() : m_LastNormal;
    const double value = first ? first->GetValue() : 0.0;

    SetCategoryIcon(kSource, ":/Icons/coordinatesurface.png");
    SetCategoryIcon(kTime, ":/Icons/time.png");
    SetProperty(ReadOnlyLine("SimulationName", "Simulation", simulation ? simulation->GetName() : QString()));
    CDataProperty surface = ReadOnlyLine("CoordinateSurface", "Coordinate Surface", "");
    surface.SetBool("IsVisible", false, true);
    SetProperty(surface);
    CDataProperty choice(kSource, "PlaneNormalCB", "Plane Normal", CDataProperty::ComboBox,
                         QString::number(NormalChoice(normal)));
    choice.SetStringList("PossibleValues", {"X Plane", "Y Plane", "Z Plane", "Custom"}, {});
    SetProperty(choice);
    const bool custom = NormalChoice(normal) == 3;
    const double components[3] = {normal.x, normal.y, normal.z};
    const char *axes[3] = {"X", "Y", "Z"};
    const char *placeHolders[3] = {"1", "0", "0"};
    for (int axis = 0; axis < 3; ++axis) {
        CDataProperty line = NumberLine(QString("Normal%1").arg(axes[axis]), QString("Normal[%1]").arg(axes[axis]),
                                        placeHolders[axis], components[axis]);
        // The components can be edited only for a custom normal; for an axis plane the combo box
        // determines them.
        line.SetBool("IsVisible", custom, true);
        SetProperty(line);
    }
    SetProperty(NumberLine("PlaneValue", "Value", "0", value));
    CDataProperty slider(kSource, "PlaneValueSlider", "", CDataProperty::Slider, QString::number(value, 'g', 6));
    slider.SetInt("IsInt", 0, 1);
    std::pair<double, double> range{0.0, 1.0};
    if (first)
        range = first->GetValueRange(normal);
    slider.SetPointF("Range", QPointF(range.first, range.second), QPointF(kNone, kNone));
    SetProperty(slider);
    CDataProperty items(kSource, "IntersectedItems", "Intersected Items", CDataProperty::ButtonLineEdit,
                        QString::number(m_Subjects.size()));
    items.SetBool("IsReadOnly", true, false);
    items.SetString("PlaceHolder", "Not Set", "");
    SetProperty(items);
    SetProperty(CDataProperty(kSource, "IgnoreHoles", "Ignore Holes", CDataProperty::CheckBox, "1"));
    SetProperty(CDataProperty(kTime, "BindToCurrentTime", "Current Time Step", CDataProperty::CheckBox, "1"));
    SetProperty(TimeIndex("TimeIndexMin", "Start Index", timeCount, 1));
    SetProperty(TimeIndex("TimeIndexMax", "End Index", timeCount, timeCount));
    // With a single time there is nothing to choose, so the three time rows are marked as hidden
    // data.
    if (timeCount < 2)
        for (const char *name : {"BindToCurrentTime", "TimeIndexMin", "TimeIndexMax"})
            GetProperty(name).SetBool("IsHiddenData", true, false);
    // Comes last because sampling reads the properties created above.
    Resample();
}

bool CPlaneIntersectDataFilter::SetCoordinateSurface(qint64 serial)
{
    // Has to be stored before the sync, which finds the surface by this serial. It stays stored
    // when the sync fails; the selectable creator then deletes the filter.
    RelatedSerial = serial;
    return SyncFromCoordinateSurface();
}

QVector<qint64> CPlaneIntersectDataFilter::Subjects() const
{
    // A followed surface is asked each time, so a change to its item list shows at once. The
    // filter's own list serves when the surface or its intersector cannot be found.
    if (FollowsCoordinateSurface()) {
        const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(
            CSelectableManager::Instance()->FindSelectable(-1, -1, RelatedSerial));
        if (surface && surface->GetIntersector())
            return surface->GetIntersector()->GetSubjects();
    }
    return m_Subjects;
}

void CPlaneIntersectDataFilter::SetSubjects(const QVector<qint64> &serials)
{
    // The new subjects have to be cut before centring, because the value range is taken from the
    // intersectors. A followed surface keeps its own value, so no centring takes place then.
    ApplySubjects(serials);
    Resample();
    if (!FollowsCoordinateSurface())
        CentrePlaneValue();
}

void CPlaneIntersectDataFilter::ApplySubjects(const QVector<qint64> &serials)
{
    m_Subjects = serials;
    SetPropertyInt("IntersectedItems", serials.size());
    if (!m_Intersectors.isEmpty()) {
        m_Intersectors.first()->SetSubjects(serials);
        // The intersector may hold a different list from the one passed in, so its version is
        // kept.
        m_Subjects = m_Intersectors.first()->GetSubjects();
    }
}

// Copies plane, value and subjects from the followed surface and resamples. It returns false, with
// the properties untouched, if the surface or its intersector cannot be found.
bool CPlaneIntersectDataFilter::SyncFromCoordinateSurface()
{
    const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(
        CSelectableManager::Instance()->FindSelectable(-1, -1, RelatedSerial));
    if (!surface || !surface->GetIntersector()) {
        qWarning() << "CPlaneIntersectDataFilter: coordinate surface is unavailable" << RelatedSerial;
        return false;
    }
    // The old state is restored at the end instead of plain false, so a sync started during
    // another busy step does not end that step early. While the flag is set, property reactions
    // and SlotSelectableUpdated are held off.
    const bool wasBusy = m_bBusy;
    m_bBusy = true;
    const CPlaneIntersector &source = *surface->GetIntersector();
    const DVector3D normal = source.GetNormal();
    SetPropertyInt("PlaneNormalCB", NormalChoice(normal));
    // Written at full precision, because the plane is read back from these rows: with six digits a
    // component of 0.70710678 would return as 0.707107 and the cut would drift off the surface.
    SetPropertyString("NormalX", ShortestText(normal.x));
    SetPropertyString("NormalY", ShortestText(normal.y));
    SetPropertyString("NormalZ", ShortestText(normal.z));
    SetPropertyString("PlaneValue", ShortestText(source.GetValue()));
    SetPropertyString("PlaneValueSlider", ShortestText(source.GetValue()));
    SetPropertyInt("IntersectedItems", source.GetSubjects().size());
    const QString name = QString("%1 %2").arg(surface->GetColumnText(0), surface->GetColumnText(1));
    SetPropertyString("CoordinateSurface", name);
    SetSourceName(name);
    SetPropertyVisible("CoordinateSurface", true);
    for (const QString &row : kPlaneRows)
        SetRowVisible(row, false);
    if (m_Intersectors.isEmpty())
        m_Intersectors.append(new CPlaneIntersector(SimulationId, ViewId, -1));
    m_Subjects = source.GetSubjects();
    m_Intersectors.first()->SetSubjects(m_Subjects);
    // Called because the surface may have changed in ways the intersectors cannot notice from the
    // subject list alone; it has to precede the resample.
    for (CPlaneIntersector *intersector : qAsConst(m_Intersectors))
        intersector->MarkAllStale();
    Resample();
    m_bBusy = wasBusy;
    return true;
}

void CPlaneIntersectDataFilter::SetRowVisible(const QString &name, bool visible)
{
    CDataProperty &property = GetProperty(name);
    property.SetBool("IsVisible", visible, true);
    // A write to the property object is reported by hand. The qualified call goes to the base
    // class and so skips this class's own reactions.
    if (property.ChangedFlag)
        CDataFilter::PropertyParameterChanged(name, "IsVisible");
}

// Moves the plane to the middle of its subjects after the normal or the subjects have changed,
// since the old value may miss them altogether. The first intersector with a usable range decides;
// if none has one, slider and value stay as they are.
void CPlaneIntersectDataFilter::CentrePlaneValue()
{
    for (const CPlaneIntersector *intersector : qAsConst(m_Intersectors)) {
        const std::pair<double, double> range = intersector->GetValueRange(intersector->GetNormal());
        // A lower end above the upper one marks an empty range.
        if (range.first > range.second)
            continue;
        // The range is set before the value, so that the new value already lies inside it. A range
        // of 2 to 6 puts the plane at 4.
        GetProperty("PlaneValueSlider")
            .SetPointF("Range", QPointF(range.first, range.second), QPointF(kNone, kNone));
        SetPropertyDouble("PlaneValueSlider", (range.first + range.second) / 2.0);
        return;
    }
}

bool CPlaneIntersectDataFilter::IsUsableNormal(const DVector3D &normal) const
{
    if (!std::isfinite(normal.x) || !std::isfinite(normal.y) || !std::isfinite(normal.z))
        return false;
    // kNone is what an unset or unreadable row returns here, so one such component rules out the
    // whole normal.
    if (normal.x == kNone || normal.y == kNone || normal.z == kNone)
        return false;
    // A vector of length 0 has no direction and could not be normalised.
    return normal.Length() > 0.0;
}

DVector3D CPlaneIntersectDataFilter::PlaneNormal() const
{
    const DVector3D read{GetPropertyDouble("NormalX", kNone), GetPropertyDouble("NormalY", kNone),
                         GetPropertyDouble("NormalZ", kNone)};
    // A followed normal is used exactly as copied; normalising it again could alter its last
    // digits.
    if (FollowsCoordinateSurface())
        return read;
    // Typed components need not have unit length: (3, 0, 4) becomes (0.6, 0, 0.8). Unusable input
    // falls back to the last accepted normal.
    return IsUsableNormal(read) ? read.Normalized() : m_LastNormal;
}

// Puts the last accepted normal back into the rows after unusable input. It writes to the property
// objects and reports only to the base class, so the correction is not itself handled as an edit.
void CPlaneIntersectDataFilter::RestoreNormalFields()
{
    const double components[3] = {m_LastNormal.x, m_LastNormal.y, m_LastNormal.z};
    const char *names[3] = {"NormalX", "NormalY", "NormalZ"};
    for (int axis = 0; axis < 3; ++axis) {
        CDataProperty &property = GetProperty(names[axis]);
        property.SetString("Value", QString::number(components[axis], 'g', 6), QString());
        if (property.ChangedFlag)
            CDataFilter::PropertyParameterChanged(names[axis], "Value");
    }
}

void CPlaneIntersectDataFilter::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    // Only value changes made from outside are acted on. Writes made while busy, and changes to
    // other parameters such as visibility, pass straight on to the base class.
    if (!m_bBusy && parameter == "Value") {
        bool planeChanged = false;
        if (name == "PlaneNormalCB") {
            const qint64 choice = GetPropertyInt("PlaneNormalCB", 0);
            for (const char *axis : {"NormalX", "NormalY", "NormalZ"})
                SetPropertyVisible(axis, choice == 3);
            if (choice >= 0 && choice <= 2) {
                const bool wasBusy = m_bBusy;
                // Keeps the single writes from being handled one by one. Going from X to Z passes
                // through (0, 0, 0), so the plane is cut once, after all three components are in
                // place.
                m_bBusy = true;
                SetPropertyDouble("NormalX", choice == 0 ? 1.0 : 0.0);
                SetPropertyDouble("NormalY", choice == 1 ? 1.0 : 0.0);
                SetPropertyDouble("NormalZ", choice == 2 ? 1.0 : 0.0);
                m_bBusy = wasBusy;
                Resample();
            }
            // Also set for "Custom", which keeps the current components and only reveals their
            // rows.
            planeChanged = true;
        } else if (name == "NormalX" || name == "NormalY" || name == "NormalZ") {
            // The component rows count as input only in custom mode; in the other modes the combo
            // box has just filled them.
            if (GetPropertyInt("PlaneNormalCB", kNone) == 3) {
                const DVector3D read{GetPropertyDouble("NormalX", kNone), GetPropertyDouble("NormalY", kNone),
                                     GetPropertyDouble("NormalZ", kNone)};
                if (IsUsableNormal(read)) {
                    Resample();
                    planeChanged = true;
                } else {
                    RestoreNormalFields();
                }
            }
        } else if (name == "PlaneValue") {
            SetPropertyDouble("PlaneValueSlider", GetPropertyDouble("PlaneValue", 0.0));
            Resample();
        } else if (name == "PlaneValueSlider") {
            // Only copies the number across; the resample belongs to the "PlaneValue" branch.
            SetPropertyDouble("PlaneValue", GetPropertyDouble("PlaneValueSlider", 0.0));
        } else if (name == "IgnoreHoles") {
            // Holes affect only which samples remain, so the plane need not be cut again.
            UpdateSampleStatus(-1, true);
        } else if (name == "IsVisible") {
            const bool visible = GetPropertyBool("IsVisible", true);
            // A filter that was hidden until now may have no cloud yet, so it is created before
            // the lookup.
            if (visible && m_nPointCloud == -1)
                CreatePointCloud();
            if (ISelectable *cloud = CSelectableManager::Instance()->FindSelectable(-1, -1, m_nPointCloud)) {
                cloud->SetVisible(visible, false);
                CWidgetManager::Instance()->UpdateViews(cloud->GetViewId(), false, true);
            }
        } else if (name == "Color") {
            if (auto *cloud = dynamic_cast<CSelectable *>(
                    CSelectableManager::Instance()->FindSelectable(-1, -1, m_nPointCloud))) {
                cloud->SetWireframeColor(GetPropertyColor("Color", QColor(Qt::black)), false);
                CWidgetManager::Instance()->UpdateViews(cloud->GetViewId(), false, true);
            }
        } else if (name == "BindToCurrentTime") {
            const bool bound = GetPropertyBool("BindToCurrentTime", true);
            SetPropertyVisible("TimeIndexMin", !bound);
            SetPropertyVisible("TimeIndexMax", !bound);
            Resample();
        } else if (name == "TimeIndexMin" || name == "TimeIndexMax") {
            const qint64 index = GetPropertyInt(name, kNone);
            const QString other = name == "TimeIndexMin" ? "TimeIndexMax" : "TimeIndexMin";
            CDataProperty &property = GetProperty(other);
            const QPoint old = property.GetPoint("Range", QPoint(int(kNone), int(kNone)));
            // Each index limits the range of the other, which keeps the start from passing the
            // end. With 10 times, a start of 3 limits the end index to 3 to 10, and an end of 7
            // limits the start index to 1 to 7.
            const QPoint range = name == "TimeIndexMax" ? QPoint(old.x(), int(index)) : QPoint(int(index), old.y());
            property.SetPoint("Range", range, QPoint(int(kNone), int(kNone)));
            if (property.ChangedFlag)
                CDataFilter::PropertyParameterChanged(other, "Range");
            Resample();
        }
        // A new normal changes the range of possible plane values, so the value is centred anew,
        // unless a followed surface dictates it.
        if (planeChanged && !FollowsCoordinateSurface())
            CentrePlaneValue();
    }
    // Runs for every change, handled above or not, and comes last so that the base class sees the
    // related rows already adjusted.
    CDataFilter::PropertyParameterChanged(name, parameter);
}

void CPlaneIntersectDataFilter::PropertyButtonClicked(const QString &name)
{
    if (name == "IntersectedItems") {
        CCheckList list;
        list.setWindowTitle("Intersecting Items");
        list.FillWithSelectablesOfCategories(true, SimulationId, ViewId, "Select Items To Intersect", {1}, Subjects(),
                                             {});
        // The dialog blocks until it is closed; cancelling leaves the subjects as they were.
        if (list.exec() == QDialog::Accepted)
            SetSubjects(list.GetResult());
    }
    CDataFilter::PropertyButtonClicked(name);
}

void CPlaneIntersectDataFilter::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!pSelectable)
        return;
    const qint64 serial = pSelectable->GetSerial();
    // A plane whose simulation closed has nothing left to cut, whatever it cut.
    if ((FollowsCoordinateSurface() && serial == RelatedSerial) || SimulationLeftView(pSelectable)) {
        CDataFilterManager::Instance()->DeleteDataFilter(FilterId);
        // Returns at once, because the filter has just been handed over for deletion and its
        // members must not be used any more.
        return;
    }
    QVector<qint64> subjects = Subjects();
    // Only the loss of a subject causes a new cut: with subjects 4, 7 and 9, deleting 7 leaves 4
    // and 9, while deleting 5 does nothing. Losing the last one passes on an empty list; the
    // constructor's default selection is not applied again.
    if (subjects.removeAll(serial) > 0)
        SetSubjects(subjects);
}

void CPlaneIntersectDataFilter::SlotSelectableUpdated(ISelectable *pSelectable)
{
    // Updates that arrive during a sync are ignored, since that sync resamples anyway.
    if (m_bBusy || !pSelectable)
        return;
    // A closing simulation is not resampled: its deletion removes the plane.
    if (SimulationLeftView(pSelectable))
        return;
    const qint64 serial = pSelectable->GetSerial();
    // A change to the followed surface may alter the plane itself, so everything is copied again.
    // A change to a subject alters only what is cut, and a resample is enough.
    if (FollowsCoordinateSurface() && serial == RelatedSerial) {
        SyncFromCoordinateSurface();
    } else if (Subjects().contains(serial)) {
        Resample();
        if (!FollowsCoordinateSurface())
            CentrePlaneValue();
    }
}

void CPlaneIntersectDataFilter::SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId)
{
    // A fixed index range does not depend on the view's time, so only a bound filter reacts.
    if (nViewId == ViewId && nSimulationId == SimulationId && GetPropertyBool("BindToCurrentTime", true))
        Resample();
}

void CPlaneIntersectDataFilter::SlotSimulationNameChanged(qint64 nSimulationId)
{
    if (nSimulationId != SimulationId)
        return;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    SetPropertyString("SimulationName", simulation ? simulation->GetName() : QString());
}

void CPlaneIntersectDataFilter::CreatePointCloud()
{
    if (m_nPointCloud != -1)
        return;
    // The item id is -1 because a plane can cut several items, so its points belong to no single
    // one.
    auto *cloud = new CPointCloudSelectable(0, SimulationId, ViewId, -1, GetSamplePositions(), true);
    cloud->SetWireframeColor(GetPropertyColor("Color", QColor(Qt::black)), false);
    cloud->SetVisible(true, false);
    m_nPointCloud = cloud->GetSerial();
    CWidgetManager::Instance()->UpdateViews(cloud->GetViewId(), false, true);
}

// Does nothing while the filter is hidden. The first call creates the cloud; later ones replace
// its points and invalidate its drawables before the views are updated.
void CPlaneIntersectDataFilter::RefreshPointCloud()
{
    if (!GetPropertyBool("IsVisible", true))
        return;
    if (m_nPointCloud == -1) {
        CreatePointCloud();
        return;
    }
    auto *cloud = dynamic_cast<CPointCloudSelectable *>(
        CSelectableManager::Instance()->FindSelectable(-1, -1, m_nPointCloud));
    if (!cloud || !cloud->GetCloud())
        return;
    cloud->GetCloud()->SetPoints(GetSamplePositions());
    cloud->InvalidateDrawables();
    CWidgetManager::Instance()->UpdateViews(cloud->GetViewId(), false, true);
}

void CPlaneIntersectDataFilter::RefreshDisplay()
{
    RefreshPointCloud();
}

void CPlaneIntersectDataFilter::InstallCreators()
{
    CDataFilterManager::SetCreator(CPlaneIntersectDataFilter::FilterType,
                                   [](qint64 viewId, qint64 simulationId, qint64) -> CDataFilter * {
                                       // Without both a view and a simulation there is nothing to
                                       // cut, so no filter is made.
                                       if (viewId == -1 || simulationId == -1)
                                           return nullptr;
                                       // The creator receives the view first, the constructor
                                       // expects the simulation first. Both are qint64, so a
                                       // mix-up would compile without complaint.
                                       return new CPlaneIntersectDataFilter(simulationId, viewId, {}, true);
                                   });
    CDataFilterManager::SetPlaneCreator(
        [](qint64 simulationId, qint64 viewId, const QVector<qint64> &serials) -> CDataFilter * {
            return new CPlaneIntersectDataFilter(simulationId, viewId, serials, true);
        });
    // A dropped coordinate surface is followed; any other surface is cut.
    CDataFilterManager::SetSelectableCreator(
        CPlaneIntersectDataFilter::FilterType, [](ISelectable *selectable) -> CDataFilter * {
            const bool followed = dynamic_cast<CCoordinateSurfaceSelectable *>(selectable) != nullptr;
            // For a followed surface the subjects stay empty here, and the constructor's default
            // selection is in place only until SetCoordinateSurface copies the surface's own.
            auto *filter = new CPlaneIntersectDataFilter(
                selectable->GetSimulationId(), selectable->GetViewId(),
                followed ? QVector<qint64>() : QVector<qint64>{selectable->GetSerial()}, true);
            if (followed && !filter->SetCoordinateSurface(selectable->GetSerial())) {
                // The constructor has already registered the filter, so it is removed through the
                // manager and not with a plain delete.
                CDataFilterManager::Instance()->DeleteDataFilter(filter->FilterId);
                return nullptr;
            }
            return filter;
        });
}

namespace
{
// Exists only for its initialiser, which installs the creators during static initialisation; the
// comma operator then supplies the value true.
const bool kCreatorSet = (CPlaneIntersectDataFilter::InstallCreators(), true);
} // namespace
