/*
 * Samples a structured item along a grid line, driven by a set of properties that the user edits.
 * BuildProperties creates them from the item's dimensions and the simulation's time count, and
 * PropertyParameterChanged turns each edit into the needed work: visibility, renaming, resampling
 * or an update of the point cloud. Simulation signals trigger resampling or refresh the shown
 * name. Save and Load wrap the base state and add portable ids for the range columns. Creators
 * registered during static initialization let the filter manager build these filters.
 */
#include "analysis/sampling/CCoordinateLineDataFilter.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/PropertyBuilders.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"

#include <QDataStream>

namespace
{
// The position in this array is the direction number used throughout: it is also the value of the
// direction combo boxes and the index given to At().
const char kDirections[] = {'I', 'J', 'K'};

// Builds the name of a per-direction property, so "%1Value" with direction 1 gives "JValue".
QString Named(const char *pattern, int direction)
{
    return QString(pattern).arg(QChar(kDirections[direction]));
}

CDataProperty CheckBoxProperty(const QString &category, const QString &name, const QString &text, const QString &value)
{
    return CDataProperty(category, name, text, CDataProperty::CheckBox, value);
}
} // namespace

// The view and item ids must be set before BuildProperties, which looks up the item and ends by
// sampling. Registration comes last, when the properties exist.
CCoordinateLineDataFilter::CCoordinateLineDataFilter(qint64 viewId, qint64 simulationId, qint64 itemId,
                                                     bool registerFilter)
    : CDataFilter(0, simulationId, true)
{
    ViewId = viewId;
    SourceItemId = itemId;
    CCoordinateLineDataFilter::BuildProperties();
    Connect();
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
}

// Takes its ids from the selectable with this serial. If there is none, the simulation id stays -1
// and the properties are built with the fallback sizes.
CCoordinateLineDataFilter::CCoordinateLineDataFilter(qint64 selectableSerial, bool registerFilter)
    : CDataFilter(0, -1, true)
{
    if (const ISelectable *selectable = CSelectableManager::Instance()->FindSelectable(-1, -1, selectableSerial)) {
        ViewId = selectable->GetViewId();
        SimulationId = selectable->GetSimulationId();
        SourceItemId = selectable->GetItemId();
    }
    CCoordinateLineDataFilter::BuildProperties();
    Connect();
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
    // Needs the properties to exist, since it only overwrites their values with ones that fit the
    // picked surface.
    ApplySurfaceDefaults(selectableSerial);
}

CCoordinateLineDataFilter::~CCoordinateLineDataFilter()
{
    if (m_nPointCloudSerial != -1) {
        CSelectableManager *selectables = CSelectableManager::Instance();
        // The cloud is looked up by serial because it may already have been removed elsewhere.
        if (ISelectable *cloud = selectables->FindSelectable(-1, -1, m_nPointCloudSerial))
            selectables->RemoveSelectable(cloud, true);
    }
    m_nPointCloudSerial = -1;
}

void CCoordinateLineDataFilter::Connect()
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    connect(simulations, &CSimulationManager::SignalSimulationTimeChanged, this,
            &CCoordinateLineDataFilter::SlotSimulationTimeChanged);
    connect(simulations, &CSimulationManager::SignalSimulationNameChanged, this,
            &CCoordinateLineDataFilter::SlotSimulationNameChanged);
}

void CCoordinateLineDataFilter::BuildProperties()
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    const CItem *item = simulation ? simulation->FindItem(SourceItemId, -1) : nullptr;
    // Without an item each direction has a single index, which keeps the ranges below valid at 1
    // to 1.
    const IVector3D dims = item ? item->GetDimensions() : IVector3D::Set(1, 1, 1);
    const qint64 times = simulation ? simulation->GetTimeCount() : 1;

    const QString source = "Sample Source";
    SetCategoryIcon(source, ":/Icons/surface.png");
    SetProperty(MakeLineEditProperty(source, "SimulationName", "Simulation", true, "Not Set",
                                     simulation ? simulation->GetName() : QString(), CDataProperty::NoValue));
    SetProperty(MakeLineEditProperty(source, "ItemName", "Item", true, "Not Set",
                                     item ? item->GetDisplayName() : QString(), CDataProperty::NoValue));
    SetProperty(MakeComboBoxProperty(source, "DataPosition", "Data Position", {"Nodes", "Cell Center"}, "0"));
    SetProperty(MakeComboBoxProperty(source, "SampleOn", "Sample On", {"Point", "Line"}, "1"));
    SetPropertyVisible("SampleOn", false);
    SetProperty(MakeComboBoxProperty(source, "LineDirection", "Line Direction", {"I", "J", "K"}, "0"));
    SetProperty(MakeComboBoxProperty(source, "RangeDirection", "Constant Direction", {"I", "J", "K"}, "0"));
    SetPropertyVisible("RangeDirection", false);
    // Grid indices are one-based here: a dimension of 20 gives a spin box from 1 to 20.
    for (int d = 0; d < 3; ++d)
        SetProperty(MakeSpinBoxProperty(source, Named("%1Value", d), Named("%1 Value", d),
                                        QPoint(1, int(dims.At(d))), "", "1", true));
    // The initial visibilities match what UpdateVisibilities gives for line mode along I: the
    // constant values of J and K, and the range and skip of I.
    SetPropertyVisible("IValue", false);
    for (int d = 0; d < 3; ++d) {
        const double n = double(dims.At(d));
        // Spin and slider hold the same range in two properties; PropertyParameterChanged keeps
        // them equal.
        SetProperty(MakeRangeSliderProperty(source, Named("%1RangeSpin", d), Named("%1 [", d) + QString("%1]").arg(n),
                                            QPointF(1, n), QPointF(1, n), true, true));
        SetProperty(MakeRangeSliderProperty(source, Named("%1RangeSlider", d), " ", QPointF(1, n), QPointF(1, n),
                                            true, false));
        SetProperty(MakeSpinBoxProperty(source, Named("%1SkipValue", d), Named("%1 Skip", d),
                                        QPoint(1, int(dims.At(d))), "", "1", false));
        if (d > 0)
            for (const char *pattern : {"%1RangeSpin", "%1RangeSlider", "%1SkipValue"})
                SetPropertyVisible(Named(pattern, d), false);
    }
    SetProperty(CheckBoxProperty(source, "IgnoreHoles", "Ignore Holes", "1"));

    const QString time = "Sample Time";
    SetCategoryIcon(time, ":/Icons/time.png");
    SetProperty(CheckBoxProperty(time, "BindToCurrentTime", "Current Time Step", "1"));
    SetProperty(MakeSpinBoxProperty(time, "TimeIndexMin", "Start Index", QPoint(1, int(times)), "", "1", false));
    SetProperty(MakeSpinBoxProperty(time, "TimeIndexMax", "End Index", QPoint(1, int(times)), "",
                                    QString::number(times), false));
    SetPropertyVisible("TimeIndexMin", false);
    SetPropertyVisible("TimeIndexMax", false);
    // With fewer than two time steps there is nothing to choose, so the time properties are marked
    // as hidden data.
    for (const char *name : {"BindToCurrentTime", "TimeIndexMin", "TimeIndexMax"})
        GetProperty(name).SetBool("IsHiddenData", times < 2, false);
    UpdateSamples();
}

void CCoordinateLineDataFilter::ApplySurfaceDefaults(qint64 selectableSerial)
{
    const ISelectable *picked = CSelectableManager::Instance()->FindSelectable(-1, -1, selectableSerial);
    const auto *surface = dynamic_cast<const CSurfaceSelectable *>(picked);
    // A null or different selectable makes the cast yield null, and the defaults from
    // BuildProperties stay.
    if (!surface || surface->GetBaseMask() != 1)
        return;
    // The flag is up while the values are set one after another, and down again before the one
    // UpdateSamples that covers them all.
    m_bSuspended = true;
    SetPropertyInt("DataPosition", surface->GetDisplayOnNodes() ? 0 : 1);
    const int d = surface->GetConstDirection();
    const IVector3D start = surface->GetRangeStart();
    const IVector3D end = surface->GetRangeEnd();
    const int a = (d + 1) % 3;
    const int b = (d + 2) % 3;
    const int line = end.At(a) - start.At(a) > end.At(b) - start.At(b) ? a : b;
    const int other = line == a ? b : a;
    SetPropertyInt("LineDirection", line);
    SetPropertyInt("RangeDirection", d);
    SetPropertyInt(Named("%1Value", d), surface->GetConstIndex(d));
    SetPropertyInt(Named("%1Value", line), start.At(line));
    SetPropertyInt(Named("%1Value", other), (start.At(other) + end.At(other)) / 2);
    // Both in-surface directions get the surface's extent, so switching the line to the other one
    // also starts with a range inside the surface.
    for (int direction : {a, b}) {
        const QPointF range(double(start.At(direction)), double(end.At(direction)));
        SetPropertyPointF(Named("%1RangeSpin", direction), range);
        SetPropertyPointF(Named("%1RangeSlider", direction), range);
    }
    m_bSuspended = false;
    UpdateSamples();
}

// In point mode all three index values show. In line mode the line's own direction shows range and
// skip instead of a value: along J, that is IValue, KValue and J's range and skip.
void CCoordinateLineDataFilter::UpdateVisibilities()
{
    const qint64 mode = GetPropertyInt("SampleOn", CDataProperty::NoValue);
    const qint64 line = GetPropertyInt("LineDirection", CDataProperty::NoValue);
    SetPropertyVisible("LineDirection", mode == 1);
    SetPropertyVisible("RangeDirection", false);
    for (int d = 0; d < 3; ++d) {
        SetPropertyVisible(Named("%1Value", d), mode == 0 || (mode == 1 && d != line));
        for (const char *pattern : {"%1RangeSpin", "%1RangeSlider", "%1SkipValue"})
            SetPropertyVisible(Named(pattern, d), mode == 1 && d == line);
    }
}

// Names the source by the item and the two fixed indices: item "Wing", line along I, J 3 and K 5
// give "Wing J=3 K=5". An empty source name is left alone.
void CCoordinateLineDataFilter::RenameAfterLine()
{
    const QString item = GetPropertyString("ItemName", "");
    if (item.isEmpty() || GetPropertyString("SourceName", "").isEmpty())
        return;
    const qint64 line = GetPropertyInt("LineDirection", 0);
    QStringList parts{item};
    for (int d = 0; d < 3; ++d) {
        if (d != line)
            parts.append(QString("%1=%2").arg(QChar(kDirections[d])).arg(GetPropertyInt(Named("%1Value", d), 1)));
    }
    SetSourceName(parts.join(' '));
}

// Only changes of "Value" are handled here; every notification is passed on to CDataFilter at the
// end.
void CCoordinateLineDataFilter::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    if (parameter == "Value") {
        UpdateVisibilities();
        const qint64 mode = GetPropertyInt("SampleOn", CDataProperty::NoValue);
        if (name == "IValue" || name == "JValue" || name == "KValue" || name == "LineDirection")
            RenameAfterLine();
        if (name == "SampleOn" || name == "DataPosition" || name == "IValue" || name == "JValue"
            || name == "KValue" || name.contains("SkipValue")) {
            UpdateSamples();
        } else if (name == "LineDirection" || name == "RangeDirection") {
            // A direction matters only for a line, so point mode needs no new samples.
            if (mode != 0)
                UpdateSamples();
        } else if (name.endsWith("RangeSpin") || name.endsWith("RangeSlider")) {
            // The first letter is the direction, so "JRangeSpin" finds "JRangeSlider" and the
            // reverse.
            const QString partner = name.endsWith("RangeSpin") ? name.left(1) + "RangeSlider"
                                                                : name.left(1) + "RangeSpin";
            const QPointF none{double(CDataProperty::NoValue), double(CDataProperty::NoValue)};
            SetPropertyPointF(partner, GetPropertyPointF(name, none));
            UpdateSamples();
        } else if (name == "IgnoreHoles") {
            // Ignoring holes affects the status of the samples, so their positions are not built
            // again here.
            UpdateSampleStatus(-1, true);
        } else if (name == "IsVisible") {
            const bool visible = GetPropertyBool("IsVisible", true);
            // The cloud is created when first shown; after that, a change only toggles the
            // existing one.
            if (visible && m_nPointCloudSerial == -1)
                CreatePointCloud();
            else if (ISelectable *cloud = CSelectableManager::Instance()->FindSelectable(-1, -1, m_nPointCloudSerial)) {
                cloud->SetVisible(visible, false);
                CWidgetManager::Instance()->UpdateViews(cloud->GetViewId(), false, true);
            }
        } else if (name == "Color") {
            // With no cloud the cast of a null pointer gives null, and the colour change needs no
            // further work here.
            if (auto *cloud = dynamic_cast<CSelectable *>(
                    CSelectableManager::Instance()->FindSelectable(-1, -1, m_nPointCloudSerial))) {
                cloud->SetWireframeColor(GetPropertyColor("Color", QColor(Qt::black)), false);
                CWidgetManager::Instance()->UpdateViews(cloud->GetViewId(), false, true);
            }
        } else if (name == "BindToCurrentTime") {
            const bool bound = GetPropertyBool("BindToCurrentTime", true);
            SetPropertyVisible("TimeIndexMin", !bound);
            SetPropertyVisible("TimeIndexMax", !bound);
            UpdateSamples();
        } else if (name == "TimeIndexMin" || name == "TimeIndexMax") {
            const bool isMax = name == "TimeIndexMax";
            // Each time index limits the other's range, which keeps start at or below end: with 10
            // steps, a start of 4 leaves 4 to 10 for the end.
            CDataProperty &partner = GetProperty(isMax ? "TimeIndexMin" : "TimeIndexMax");
            const QPoint none{int(CDataProperty::NoValue), int(CDataProperty::NoValue)};
            QPoint range = partner.GetPoint("Range", none);
            const int value = int(GetPropertyInt(name, CDataProperty::NoValue));
            if (isMax)
                range.setY(value);
            else
                range.setX(value);
            partner.SetPoint("Range", range, none);
            // The range was set directly on the property, so the notification is sent by hand.
            // Calling the CDataPropertyPack version bypasses this class's override.
            if (partner.ChangedFlag)
                CDataPropertyPack::PropertyParameterChanged(isMax ? "TimeIndexMin" : "TimeIndexMax", "Range");
            UpdateSamples();
        }
    }
    CDataFilter::PropertyParameterChanged(name, parameter);
}

void CCoordinateLineDataFilter::SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId)
{
    // With a fixed time range the current time has no influence on the samples.
    if (nViewId == ViewId && nSimulationId == SimulationId && GetPropertyBool("BindToCurrentTime", true))
        UpdateSamples();
}

void CCoordinateLineDataFilter::SlotSimulationNameChanged(qint64 nSimulationId)
{
    if (nSimulationId != SimulationId)
        return;
    if (const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId))
        SetPropertyString("SimulationName", simulation->GetName());
}

// Pairs the column id with the variable's signature, by which DecodeDataId finds the variable
// again even if its id has changed. Negative ids, and ids without a variable, get an empty
// signature.
QByteArray CCoordinateLineDataFilter::EncodeDataId(qint64 columnId) const
{
    QByteArray signature;
    if (columnId >= 0)
        if (const IVariable *variable = CVariableManager::Instance()->FindVariable(columnId))
            signature = variable->GetSignature();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << columnId << signature;
    return bytes;
}

// Returns the column's current id, or -1 if the bytes cannot be read or the signature is empty.
qint64 CCoordinateLineDataFilter::DecodeDataId(const QByteArray &bytes) const
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    CCheckedStreamReader reader(in);
    qint64 id = -1;
    QByteArray signature;
    if (!reader.Read(id) || !reader.ReadByteArray(signature))
        return -1;
    // Negative ids and the type column do not stand for variables, so they are returned as they
    // are, before the signature is consulted.
    if (id < 0 || id == TypeColumn)
        return id;
    return signature.isEmpty() ? -1 : CVariableManager::Instance()->FindBySignature(signature);
}

QByteArray CCoordinateLineDataFilter::Save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDataFilter::Save();
    // No row count is written: Load takes it from RangeColumnIds after the base state is restored.
    for (qint64 id : RangeColumnIds)
        out << EncodeDataId(id);
    return bytes;
}

bool CCoordinateLineDataFilter::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    CCheckedStreamReader reader(in);
    QByteArray base;
    if (!reader.ReadByteArray(base))
        return false;
    // The row count is known only once the base state is read; a later
    // failure puts the earlier state back.
    const QByteArray earlier = CDataFilter::Save();
    // The use count is kept apart from the saved bytes and put back by hand if loading fails.
    const qint64 earlierUses = UseCount;
    if (!CDataFilter::Load(base, version))
        return false;
    QVector<qint64> ids;
    // All ids are decoded into a separate list first, so a short stream is noticed before any row
    // is changed.
    for (int row = 0; row < RangeColumnIds.size(); ++row) {
        QByteArray encoded;
        if (!reader.ReadByteArray(encoded)) {
            CDataFilter::Load(earlier, version);
            UseCount = earlierUses;
            return false;
        }
        ids.append(DecodeDataId(encoded));
    }
    // Going backwards keeps the rows still to be visited in place when one is removed. For ids 3,
    // -1, 7 row 2 gets 7, row 1 is dropped and row 0 gets 3. RangeColumnIds and Ranges must lose
    // the same row, as they are matched by position.
    for (int row = ids.size() - 1; row >= 0; --row) {
        if (ids.at(row) == -1) {
            RangeColumnIds.remove(row);
            Ranges.remove(row);
        } else {
            RangeColumnIds[row] = ids.at(row);
        }
    }
    // Sampling comes last, once the range columns hold ids that are valid in this session.
    ResampleKeepingLoadedMarks([this] { UpdateSamples(); });
    return true;
}

namespace
{
// The constant exists so that its initializer runs during static initialization and registers both
// creators. The 0 is the same type number that the constructors pass to CDataFilter.
const bool kCreatorsSet = [] {
    CDataFilterManager::SetCreator(0, [](qint64 viewId, qint64 simulationId, qint64 itemId) -> CDataFilter * {
        // Without an item there is no grid to sample, so no filter is made.
        return itemId == -1 ? nullptr : new CCoordinateLineDataFilter(viewId, simulationId, itemId, true);
    });
    CDataFilterManager::SetSelectableCreator(0, [](ISelectable *selectable) -> CDataFilter * {
        return new CCoordinateLineDataFilter(selectable->GetSerial(), true);
    });
    return true;
}();
} // namespace
