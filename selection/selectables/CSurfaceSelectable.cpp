/*
 * Puts a surface of constant I, J or K in a structured block behind the selectable interface. The
 * constant axis, the indices and the range live in the surface drawable; the setters write there
 * and mostly send an update through the selectable manager. Geometry queries and the scalar
 * extreme turn that state into a one-layer index box and read the block's grid, while the flux and
 * force integrals get it as a patch. Indices start at 1, and block faces are numbered 0 to 5.
 * Surfaces being animated also stand in one static list shared by the class.
 */
#include "selection/selectables/CSurfaceSelectable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/ItemTexts.h"
#include "selection/selectables/SelectableGeometry.h"
#include "view/drawables/IDrawable.h"
#include "view/drawables/surface/CSurfaceDrawable.h"

#include <QDataStream>

#include <algorithm>

namespace
{
constexpr qint64 kCoordinateLineFilter = 0;

IVector3D WithComponent(IVector3D v, qint32 axis, qint64 value)
{
    v.At(axis) = value;
    return v;
}
} // namespace

CSurfaceSelectable::CSurfaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                       qint32 direction, qint64 index, const IVector3D &rangeStart,
                                       const IVector3D &rangeEnd, bool registerNow)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    Init(direction, WithComponent(IVector3D{1, 1, 1}, direction, index), rangeStart, rangeEnd, registerNow);
}

// Places the surface on a block face: face / 2 is the axis, and an odd face lies at the high end.
// For a block of 10 x 20 x 30 nodes, face 3 gives direction 1 at index 20 and face 2 the same
// direction at index 1. The range covers the whole block.
CSurfaceSelectable::CSurfaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint32 face,
                                       bool registerNow)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    const IVector3D dims = ItemDimensions(IVector3D{0, 0, 0});
    const qint32 direction = face / 2;
    IVector3D indices{1, 1, 1};
    if (face % 2 == 1)
        indices.At(direction) = dims.At(direction);
    Init(direction, indices, IVector3D{1, 1, 1}, dims, registerNow);
}

CSurfaceSelectable::~CSurfaceSelectable()
{
    // The list holds plain pointers, so a surface has to leave it before it goes, or
    // AnimatingSurfaces would hand out a dangling one.
    AnimatingList().removeAll(this);
}

QVector<CSurfaceSelectable *> &CSurfaceSelectable::AnimatingList()
{
    static QVector<CSurfaceSelectable *> list;
    return list;
}

const QVector<CSurfaceSelectable *> &CSurfaceSelectable::AnimatingSurfaces()
{
    return AnimatingList();
}

// Both constructors end here. The base is built with false for registration, so that Register runs
// last, when the drawable that the getters read through is in place.
void CSurfaceSelectable::Init(qint32 direction, const IVector3D &constIndices, const IVector3D &rangeStart,
                              const IVector3D &rangeEnd, bool registerNow)
{
    StartWithSharedSettings([this] {
        SetUnifyType(0);
        SetColumnCount(3);
        SetCanCalculatePlaneIntersection(true);
        SetCanCalculateScalarExtreme(true);
        SetCanIntegrateForce(true);
        SetCanIntegrateScalar(true);
        SetBaseMask(1);
        SetBaseDataDockMask(1);
        SetSupportAnnotationColormap(true);
        SetAnalyzeDataFilterList({kCoordinateLineFilter});
    });
    m_pSurface = new CSurfaceDrawable(GetSimulationId(), GetViewId(), GetItemId(), direction, constIndices,
                                      rangeStart, rangeEnd);
    AddOwnDrawable(m_pSurface);
    // -1 stands for no face set: GetBlockFace then works it out from the constant index.
    m_nBlockFace = -1;
    if (registerNow)
        Register();
}

// The caller picks the fallback to suit its use: zeros in the face constructor, -1 in
// GetBlockFace, where it must match no index.
IVector3D CSurfaceSelectable::ItemDimensions(const IVector3D &fallback) const
{
    return ItemNodeDimensions(GetSimulationId(), GetItemId(), fallback);
}

QString CSurfaceSelectable::DirectionLetter() const
{
    const qint32 direction = GetConstDirection();
    return direction >= 0 && direction < 3 ? QString(QLatin1String("IJK").at(direction)) : QString();
}

// Sends no update through the manager itself, unlike the index setters; SetBlockFace relies on the
// SetConstIndex that follows it.
void CSurfaceSelectable::SetConstDirection(qint32 direction)
{
    m_pSurface->SetConstDirection(direction);
}

qint32 CSurfaceSelectable::GetConstDirection() const
{
    return m_pSurface->GetConstAxis();
}

void CSurfaceSelectable::SetConstIndices(const IVector3D &indices)
{
    m_pSurface->SetConstIndices(indices);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

// Does not compare with the old index, so each call sends an update. AdvanceAnimation therefore
// checks for a change before it calls.
void CSurfaceSelectable::SetConstIndex(qint32 direction, qint64 index)
{
    m_pSurface->SetConstIndex(direction, index);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

qint64 CSurfaceSelectable::GetConstIndex(qint32 direction) const
{
    return m_pSurface->GetConstIndices().At(direction);
}

IVector3D CSurfaceSelectable::GetConstIndices() const
{
    return m_pSurface->GetConstIndices();
}

// The drawable calls the range start its index and the range end its index limit. An unchanged
// value returns early and sends no update.
void CSurfaceSelectable::SetRangeStartComponent(qint32 component, qint64 value)
{
    if (m_pSurface->GetRangeStart().At(component) == value)
        return;
    m_pSurface->SetIndex(component, value);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CSurfaceSelectable::SetRangeStart(const IVector3D &start)
{
    if (m_pSurface->GetRangeStart() == start)
        return;
    m_pSurface->SetIndices(start);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

IVector3D CSurfaceSelectable::GetRangeStart() const
{
    return m_pSurface->GetRangeStart();
}

void CSurfaceSelectable::SetRangeEndComponent(qint32 component, qint64 value)
{
    if (m_pSurface->GetRangeEnd().At(component) == value)
        return;
    m_pSurface->SetIndexLimit(component, value);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CSurfaceSelectable::SetRangeEnd(const IVector3D &end)
{
    if (m_pSurface->GetRangeEnd() == end)
        return;
    m_pSurface->SetIndexLimits(end);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

IVector3D CSurfaceSelectable::GetRangeEnd() const
{
    return m_pSurface->GetRangeEnd();
}

DVector3D CSurfaceSelectable::GetXYZ() const
{
    return GetDVector3D(QStringLiteral("XYZ"), DVector3D{});
}

// The face is stored before the checks, so -1 clears it and leaves the surface where it is. A face
// from 0 to 5 also moves the surface: with 30 nodes along K, face 4 gives K = 1 and face 5 gives K
// = 30.
void CSurfaceSelectable::SetBlockFace(qint64 face)
{
    m_nBlockFace = face;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    const CItem *item = simulation ? simulation->FindItem(GetItemId(), -1) : nullptr;
    if (!item || face < 0 || face > 5)
        return;
    const qint32 direction = qint32(face / 2);
    SetConstDirection(direction);
    SetConstIndex(direction, face % 2 == 0 ? 1 : item->GetDimensions().At(direction));
    CSelectableManager::Instance()->UpdateSelectable(this);
}

// Carries the surface over between node and cell indices, which differ by one at the high end.
// includeSecondary only chooses the drawables that are switched; the indices move either way.
void CSurfaceSelectable::SetDisplayOnNodes(bool onNodes, bool includeSecondary)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    const CItem *item = simulation ? simulation->FindItem(GetItemId(), -1) : nullptr;
    const bool current = GetDisplayOnNodes();
    if (!item || onNodes == current)
        return;
    const IVector3D nodes = item->GetDimensions();
    IVector3D cells;
    // An axis with a single node would come to 0 cells; it is kept at 1, the lowest valid index.
    for (qint32 axis = 0; axis < 3; ++axis)
        cells.At(axis) = std::max<qint64>(nodes.At(axis) - 1, 1);
    const IVector3D &newMax = onNodes ? nodes : cells;
    const IVector3D &oldMax = current ? nodes : cells;
    // Only a component at the old maximum follows to the new one; others keep their number. Going
    // from 11 nodes to 10 cells, 11 becomes 10 and 5 stays 5.
    const auto moved = [&](IVector3D v) {
        for (qint32 axis = 0; axis < 3; ++axis) {
            if (v.At(axis) == oldMax.At(axis))
                v.At(axis) = newMax.At(axis);
        }
        return v;
    };
    const IVector3D start = moved(GetRangeStart());
    const IVector3D end = moved(GetRangeEnd());
    // The drawable checks the start against the end and the end against the
    // start: growing moves the end first, shrinking the start.
    if (onNodes) {
        // With start and end both at cell 10 of 10, the end goes to 11 and then the start. The
        // other way round, a start of 11 would meet an end of 10.
        SetRangeEnd(end);
        SetRangeStart(start);
    } else {
        SetRangeStart(start);
        SetRangeEnd(end);
    }
    SetConstIndices(moved(GetConstIndices()));
    for (IDrawable *drawable : GetDrawables(includeSecondary))
        drawable->SetDisplayOnNodes(onNodes);
    emit CSelectableManager::Instance()->SignalSelectableDisplayOnNodes(this);
}

// A face set through SetBlockFace wins. Otherwise the index decides: K = 1 gives 4, K = 30 of 30
// gives 5, and an index between them gives -1. On an axis of one node both tests would hold, and
// the low face is taken because it is tested first.
qint64 CSurfaceSelectable::GetBlockFace() const
{
    if (m_nBlockFace != -1)
        return m_nBlockFace;
    const IVector3D dims = ItemDimensions(IVector3D{-1, -1, -1});
    const qint32 direction = GetConstDirection();
    const qint64 index = GetConstIndex(direction);
    if (index == 1)
        return 2 * direction;
    if (index == dims.At(direction))
        return 2 * direction + 1;
    return -1;
}

// The two texts fill %1 and %2, and the index then fills %3, so the item text comes last, as in
// "Surface J = 20 [...]".
QString CSurfaceSelectable::GetStatusbarString() const
{
    return QStringLiteral("Surface %2 = %3 [%1]")
        .arg(ItemStatusText(GetSimulationId(), GetItemId()), DirectionLetter())
        .arg(GetConstIndex(GetConstDirection()));
}

QString CSurfaceSelectable::GetColumnText(qint64 column) const
{
    // A first column text that is set replaces the computed texts of the whole row, so the index
    // column turns blank as well.
    if (!m_FirstColumnText.isEmpty())
        return column == 0 ? m_FirstColumnText : column == 1 ? m_SecondColumnText : QStringLiteral(" ");
    if (column == 0)
        return ItemColumnText(GetSimulationId(), GetItemId(), 0, GetColumnCount());
    if (column == 1)
        return DirectionLetter();
    if (column == 2)
        return QString::number(GetConstIndex(GetConstDirection()));
    return QStringLiteral(" ");
}

// Stays in the same simulation but takes the given view and item. The constructor call carries
// over direction, index and range; the copied properties and the display record, saved and read
// back at once, bring the rest.
ISelectable *CSurfaceSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    const qint32 direction = GetConstDirection();
    auto *clone = new CSurfaceSelectable(GetMask(), GetSimulationId(), viewId, itemId, direction,
                                         GetConstIndex(direction), GetRangeStart(), GetRangeEnd(), true);
    clone->CopyPropertiesFrom(*this);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}

// Both corners get the constant index on the constant axis, which makes the box one layer thick.
// Direction 2 at index 5 with the range (1, 1, 1) to (10, 20, 30) gives (1, 1, 5) to (10, 20, 5).
// Nothing is checked against the grid here; the plane cut and the extent clip the box afterwards.
void CSurfaceSelectable::IndexBox(IVector3D &lo, IVector3D &hi) const
{
    const qint32 direction = GetConstDirection();
    const qint64 index = GetConstIndex(direction);
    lo = WithComponent(GetRangeStart(), direction, index);
    hi = WithComponent(GetRangeEnd(), direction, index);
}

// Needs both surfaces to lie on block faces; one inside its block is adjacent to none.
bool CSurfaceSelectable::IsAdjacentFace(const CSurfaceSelectable &other) const
{
    const qint64 face = GetBlockFace();
    const qint64 otherFace = other.GetBlockFace();
    if (face < 0 || face > 5 || otherFace < 0 || otherFace > 5)
        return false;
    // The time of this surface's view and simulation serves both grids, so that the faces are
    // compared at one moment.
    const double time = CSimulationManager::Instance()->GetSimulationTime(GetViewId(), GetSimulationId(), false);
    TDisposeHandle<IGrid> grid(CGridManager::Instance().GetTransformedGrid(GetSimulationId(), GetItemId(), time));
    TDisposeHandle<IGrid> otherGrid(
        CGridManager::Instance().GetTransformedGrid(other.GetSimulationId(), other.GetItemId(), time));
    if (!grid || !otherGrid)
        return false;
    // Tries the 16 pairings of four parts of each face, as two faces may meet over only a part;
    // the first match ends the search.
    for (int part = 0; part < 4; ++part) {
        for (int otherPart = 0; otherPart < 4; ++otherPart) {
            if (grid->MatchFace(int(face), part, otherGrid.Get(), int(otherFace), otherPart))
                return true;
        }
    }
    return false;
}

std::pair<double, double> CSurfaceSelectable::GetExtentAlongDirection(const DVector3D &direction, double time) const
{
    TDisposeHandle<IGrid> grid(CGridManager::Instance().GetTransformedGrid(GetSimulationId(), GetItemId(), time));
    IVector3D lo;
    IVector3D hi;
    IndexBox(lo, hi);
    // Without a grid, or with nothing left after clipping, the low end is returned above the high
    // end, which marks the range as empty.
    if (!grid || !ClipToGrid(*grid.Get(), lo, hi))
        return {1.0, 0.0};
    return grid->GetDistanceRange(direction, lo, hi);
}

void CSurfaceSelectable::IntersectWithPlane(double time, const DVector4D &plane, SGridCutOutput &out) const
{
    TDisposeHandle<IGrid> grid(CGridManager::Instance().GetTransformedGrid(GetSimulationId(), GetItemId(), time));
    IVector3D lo;
    IVector3D hi;
    IndexBox(lo, hi);
    // On this return the output stays as the caller passed it.
    if (!grid || !ClipToGrid(*grid.Get(), lo, hi))
        return;
    grid->CutWithPlane(plane, out, lo, lo, hi, nullptr);
    TrimCutOutput(out);
}

SScalarExtreme CSurfaceSelectable::ComputeScalarExtreme(qint64 variableId)
{
    SScalarExtreme record = InitScalarExtreme(GetSerial());
    const double time = CSimulationManager::Instance()->GetSimulationTime(GetViewId(), GetSimulationId(), false);
    SExtremeSources sources;
    if (!sources.Fetch(GetSimulationId(), GetItemId(), variableId, time, false) || !sources.grid || !sources.values)
        return record;
    const qint32 direction = GetConstDirection();
    // The two axes of the surface come first and the constant one last: direction 1 gives 2, 0, 1.
    // The last axis has a single layer in the box.
    const int order[3] = {(direction + 1) % 3, (direction + 2) % 3, direction};
    IVector3D lo;
    IVector3D hi;
    IndexBox(lo, hi);
    WalkStructuredExtreme(record, sources, lo, hi, order);
    return record;
}

// Made on first use, so a surface that is never animated carries no animation state.
SSurfaceSectionAnimation &CSurfaceSelectable::Animation()
{
    if (!m_pAnimation)
        m_pAnimation = std::make_unique<SSurfaceSectionAnimation>();
    return *m_pAnimation;
}

void CSurfaceSelectable::SetAnimating(bool on)
{
    // Without this return, a second call to switch on would overwrite the saved index with one the
    // animation has already reached.
    if (on == IsAnimating())
        return;
    SSurfaceSectionAnimation &animation = Animation();
    animation.animating = on;
    QVector<CSurfaceSelectable *> &list = AnimatingList();
    if (on) {
        const qint32 direction = GetConstDirection();
        animation.savedDirection = direction;
        animation.savedIndex = GetConstIndex(direction);
        animation.position = double(animation.savedIndex);
        animation.saved = true;
        if (!list.contains(this))
            list.append(this);
        return;
    }
    // Leaves the list before SetConstIndex sends its update, so whoever reacts to that no longer
    // finds the surface among the animated ones. A surface started at index 5 and advanced to 12
    // goes back to 5.
    list.removeAll(this);
    if (animation.saved) {
        SetConstIndex(animation.savedDirection, animation.savedIndex);
        animation.saved = false;
        animation.position = double(animation.savedIndex);
    }
}

// Copies the state by value for the integrators, so flux and force are taken over the same
// description of the surface. The direction is filled in first because the index is read along it.
SSurfacePatch CSurfaceSelectable::Patch() const
{
    SSurfacePatch patch;
    patch.simulationId = GetSimulationId();
    patch.itemId = GetItemId();
    patch.serial = GetSerial();
    patch.direction = GetConstDirection();
    patch.index = GetConstIndex(patch.direction);
    patch.rangeStart = GetRangeStart();
    patch.rangeEnd = GetRangeEnd();
    return patch;
}

SFluxResult CSurfaceSelectable::IntegrateFlux(qint64 scalarId, qint64 vxId, qint64 vyId, qint64 vzId, double time)
{
    return IntegrateSurfaceFlux(Patch(), scalarId, vxId, vyId, vzId, time);
}

QVector<SForceIntegral> CSurfaceSelectable::IntegrateForce(const SForceRequest &request)
{
    return IntegrateSurfaceForce(Patch(), request);
}

void CSurfaceSelectable::AdvanceAnimation(qint64 steps)
{
    const qint32 direction = GetConstDirection();
    const qint64 index = GetConstIndex(direction);
    const qint64 next = Animation().Advance(steps, index);
    if (next != index)
        SetConstIndex(direction, next);
}

// The base identity goes in as one byte array, so the reader can take it out whole without knowing
// its layout. The direction is widened to qint64 because MatchesIdentity reads that type; a
// narrower one would shift every field after it.
QByteArray CSurfaceSelectable::SaveIdentity() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << CSelectable::SaveIdentity() << qint64(GetConstDirection()) << GetConstIndices() << GetRangeStart()
        << GetRangeEnd();
    return record;
}

bool CSurfaceSelectable::MatchesIdentity(const QByteArray &record) const
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    QByteArray base;
    qint64 direction = -1;
    IVector3D indices;
    IVector3D start;
    IVector3D end;
    in >> base >> direction >> indices >> start >> end;
    // Reads the fields in the order SaveIdentity wrote them. The status check turns down a record
    // that is too short, atEnd one with bytes left over, and both come before the comparisons of
    // the values read.
    return in.status() == QDataStream::Ok && in.atEnd() && CSelectable::MatchesIdentity(base) &&
           direction == GetConstDirection() && indices == GetConstIndices() && start == GetRangeStart() &&
           end == GetRangeEnd();
}
