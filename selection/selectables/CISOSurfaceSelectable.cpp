/*
 * Manages an iso surface over the grids of chosen items: which grids take part, which extracted
 * triangles are still current, and where another variable is lowest or highest on them. The chosen
 * items are kept apart from the grids found beneath them, and each grid shares its index with a
 * flag and a result in two parallel vectors. A new iso variable, iso value or time merely clears
 * the flags; UpdateStaleSubjects does the extraction later and announces it once. The drawable
 * holds the iso settings and refers back to this object as its source.
 */
#include "selection/selectables/CISOSurfaceSelectable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/solution/CSolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/SelectableGeometry.h"
#include "view/drawables/iso/CISOSurface.h"
#include "view/drawables/iso/IsoResultSize.h"

#include <algorithm>

namespace
{
// A structured solution is addressed by all three indices. For any other kind the first one is the
// flat node number and the rest are ignored, so a node with i = 7 reads GetValue(7).
double NodeValue(ISolution *solution, const IVector3D &node)
{
    if (auto *structured = dynamic_cast<CSolution *>(solution))
        return structured->GetValueAtIJK(node);
    return solution->GetValue(node.i);
}
} // namespace

CISOSurfaceSelectable::CISOSurfaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                             bool registerNow)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    SetColumnCount(2);
    SetCanCalculatePlaneIntersection(true);
    SetCanCalculateScalarExtreme(true);
    SetBaseMask(3);
    SetBaseDataDockMask(3);
    SetSupportAnnotationColormap(true);
    m_pDrawable = new CISOSurface(simulationId, viewId, itemId);
    // This pointer back is not owned by the drawable, so the destructor must clear it.
    m_pDrawable->SetIsoSource(this);
    AddOwnDrawable(m_pDrawable);
    connect(CSimulationManager::Instance(), &CSimulationManager::SignalSimulationTimeChanged, this,
            &CISOSurfaceSelectable::SlotSimulationTimeChanged);
    if (registerNow)
        Register();
}

CISOSurfaceSelectable::~CISOSurfaceSelectable()
{
    disconnect(CSimulationManager::Instance(), nullptr, this, nullptr);
    // The drawable outlives this part of the selectable until it is disposed.
    m_pDrawable->SetIsoSource(nullptr);
}

void CISOSurfaceSelectable::SetIsoVariable(qint64 variableId)
{
    if (variableId == GetIsoVariable())
        return;
    // Marked before the setting changes and before the update is announced, so that whoever reacts
    // already finds the subjects stale.
    MarkAllSubjectsStale();
    m_pDrawable->SetIsoVariable(variableId);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

qint64 CISOSurfaceSelectable::GetIsoVariable() const
{
    return m_pDrawable ? m_pDrawable->GetIsoVariable() : -1;
}

void CISOSurfaceSelectable::SetIsoValue(double value)
{
    if (value == GetIsoValue())
        return;
    MarkAllSubjectsStale();
    m_pDrawable->SetIsoValue(value);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

double CISOSurfaceSelectable::GetIsoValue() const
{
    return m_pDrawable ? m_pDrawable->GetIsoValue() : 0.0;
}

// Gives the item and its children as far as they have a grid, the item itself first and each id
// once. The result is empty when the simulation or the item does not exist. The grid is fetched
// just to see whether there is one, and its handle lets it go at the end of each round.
QVector<qint64> CISOSurfaceSelectable::GridItemsOf(qint64 itemId) const
{
    QVector<qint64> gridded;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    const CItem *item = simulation ? simulation->FindItem(itemId, -1) : nullptr;
    if (!item)
        return gridded;
    QVector<qint64> ids{itemId};
    for (qint64 child : item->GetChildIds(-1, true)) {
        if (!ids.contains(child))
            ids.append(child);
    }
    for (qint64 id : ids) {
        TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(GetSimulationId(), id, -1, -1.0));
        if (grid)
            gridded.append(id);
    }
    return gridded;
}

void CISOSurfaceSelectable::AddSubjectItem(qint64 itemId)
{
    if (m_SubjectItems.contains(itemId))
        return;
    // Remembered even if no grid is found. The drawable is invalidated just when a grid was really
    // added, since an item may bring nothing but grids already covered by another one.
    m_SubjectItems.append(itemId);
    const size_t before = m_GridSubjects.size();
    for (qint64 id : GridItemsOf(itemId))
        AddGridItem(id);
    if (m_GridSubjects.size() != before)
        m_pDrawable->InvalidateAll();
}

void CISOSurfaceSelectable::RemoveSubjectItem(qint64 itemId)
{
    m_SubjectItems.removeAll(itemId);
    // Without its simulation GridItemsOf finds nothing for any item, and the pruning below would
    // then throw away every grid.
    if (!CSimulationManager::Instance()->FindSimulation(GetSimulationId()))
        return;
    // Pruned also when the item is gone already, so its triangles go with it.
    QVector<qint64> wanted;
    for (qint64 subject : qAsConst(m_SubjectItems))
        wanted += GridItemsOf(subject);
    // Works on a copy, because RemoveGridItem erases from the member during the loop. A grid that
    // another subject also covers stays: with one item covering grids 5 and 6 and another 6 and 7,
    // removing the first drops just 5.
    const std::vector<qint64> subjects = m_GridSubjects;
    for (qint64 grid : subjects) {
        if (!wanted.contains(grid))
            RemoveGridItem(grid);
    }
    m_pDrawable->InvalidateAll();
}

// The new entry starts stale with an empty result, so the next UpdateStaleSubjects extracts it.
// All three vectors must grow together.
void CISOSurfaceSelectable::AddGridItem(qint64 itemId)
{
    if (std::find(m_GridSubjects.begin(), m_GridSubjects.end(), itemId) != m_GridSubjects.end())
        return;
    m_GridSubjects.push_back(itemId);
    m_Current.push_back(false);
    m_Results.emplace_back();
}

void CISOSurfaceSelectable::RemoveGridItem(qint64 itemId)
{
    const auto at = std::find(m_GridSubjects.begin(), m_GridSubjects.end(), itemId);
    if (at == m_GridSubjects.end())
        return;
    // Taken before the first erase, which invalidates the iterator. The flag and the result at the
    // same index must go too, or later grids would be paired with the wrong triangles.
    const auto index = at - m_GridSubjects.begin();
    m_GridSubjects.erase(at);
    m_Current.erase(m_Current.begin() + index);
    m_Results.erase(m_Results.begin() + index);
    m_pDrawable->InvalidateAll();
}

// Grids in both the old and the new set keep their triangles and their flag: going from 5 and 6 to
// 6 and 7 removes 5, leaves 6 untouched and adds 7 as stale. Kept grids stay in front in their
// former order, whatever the order of the items.
void CISOSurfaceSelectable::SetSubjectItems(const QVector<qint64> &itemIds)
{
    QVector<qint64> wanted;
    for (qint64 id : itemIds) {
        for (qint64 gridded : GridItemsOf(id)) {
            if (!wanted.contains(gridded))
                wanted.append(gridded);
        }
    }
    const std::vector<qint64> kept = m_GridSubjects;
    for (qint64 id : kept) {
        if (!wanted.contains(id))
            RemoveGridItem(id);
    }
    for (qint64 id : wanted)
        AddGridItem(id);
    m_SubjectItems = itemIds;
    // RemoveGridItem has invalidated the drawable already when something was dropped; this also
    // covers the case where grids were merely added.
    if (m_GridSubjects != kept)
        m_pDrawable->InvalidateAll();
}

qint64 CISOSurfaceSelectable::CountStaleSubjects() const
{
    return qint64(std::count(m_Current.begin(), m_Current.end(), false));
}

// Extracts what is stale and leaves the rest. The announcement waits until after the loop, so
// several new subjects cause one update and none at all is sent when everything was current.
void CISOSurfaceSelectable::UpdateStaleSubjects()
{
    bool extracted = false;
    for (int s = 0; s < GetGridSubjectCount(); ++s) {
        if (!m_Current[size_t(s)]) {
            ExtractSubject(s);
            extracted = true;
        }
    }
    // Those that follow this surface (extreme points) see the new triangles.
    if (extracted)
        CSelectableManager::Instance()->UpdateSelectable(this);
}

// Clears flags alone. The old triangles stay in m_Results until the subject is extracted again.
void CISOSurfaceSelectable::MarkAllSubjectsStale()
{
    std::fill(m_Current.begin(), m_Current.end(), false);
}

// Other views and simulations have their own time and are ignored. Nothing is extracted here, so
// several time steps in a row cost one extraction per subject when the surface is next brought up
// to date.
void CISOSurfaceSelectable::SlotSimulationTimeChanged(qint64 viewId, qint64 simulationId)
{
    if (viewId == GetViewId() && simulationId == GetSimulationId())
        MarkAllSubjectsStale();
}

QString CISOSurfaceSelectable::GetColumnText(qint64 column) const
{
    if (column == 0) {
        const IVariable *iso = CVariableManager::Instance()->FindVariable(GetIsoVariable());
        return iso ? iso->GetName() : QStringLiteral("Not Set");
    }
    if (column == 1)
        return QString::number(GetIsoValue(), 'g', 6);
    return QString();
}

QString CISOSurfaceSelectable::GetStatusbarString() const
{
    return QStringLiteral("ISO Surface: %1 = %2").arg(GetColumnText(0), GetColumnText(1));
}

ISelectable *CISOSurfaceSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CISOSurfaceSelectable(GetMask(), GetSimulationId(), viewId, itemId, true);
    clone->CopyPropertiesFrom(*this);
    // The record's iso settings mark the clone's subjects stale; the copied
    // results that follow match them.
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    // The flags are copied along with the results, so a subject that was stale in the source is
    // stale in the clone too.
    clone->m_SubjectItems = m_SubjectItems;
    clone->m_GridSubjects = m_GridSubjects;
    clone->m_Current = m_Current;
    clone->m_Results = m_Results;
    clone->m_pDrawable->InvalidateAll();
    return clone;
}

// Evaluates the given variable, which need not be the iso variable, at the surface's triangle
// vertices. Each vertex lies between two grid nodes, so its value is blended from theirs. Subjects
// without triangles are skipped before their data is fetched.
SScalarExtreme CISOSurfaceSelectable::ComputeScalarExtreme(qint64 variableId)
{
    SScalarExtreme record = InitScalarExtreme(GetSerial());
    const double time = CSimulationManager::Instance()->GetSimulationTime(GetViewId(), GetSimulationId(), false);
    for (int s = 0; s < GetGridSubjectCount(); ++s) {
        const SIsoSurfaceResult &result = m_Results[size_t(s)];
        const qint64 count = IsoTriangleVertices(result);
        if (count == 0)
            continue;
        SExtremeSources sources;
        // A failed fetch ends the search and returns what the earlier subjects gave, whereas a
        // subject that merely has no grid or no values is passed over.
        if (!sources.Fetch(GetSimulationId(), m_GridSubjects[size_t(s)], variableId, time, false))
            return record;
        if (!sources.grid || !sources.values)
            continue;
        for (size_t i = 0; i < size_t(count); ++i) {
            const IVector3D &a = result.firstNodes[i];
            const IVector3D &b = result.secondNodes[i];
            // With a mask, a vertex counts if both of its nodes have the value 1; one node with
            // another value is enough to leave it out.
            if (sources.mask && (NodeValue(sources.mask.Get(), a) != 1.0 || NodeValue(sources.mask.Get(), b) != 1.0))
                continue;
            const double w = result.weights[i];
            ISolution *values = sources.values.Get();
            // The weight belongs to the first node: with w = 0.25 and node values 10 and 20 the
            // result is 2.5 + 15 = 17.5.
            const double value = w * NodeValue(values, a) + (1.0 - w) * NodeValue(values, b);
            // The two tests are separate, since a single vertex can be both lowest and highest, as
            // the first one usually is. On a tie the earlier vertex stays. The recorded point is
            // the vertex itself, while the recorded indices are those of its first node.
            if (value < record.minValue) {
                record.minValue = value;
                record.minPoint = result.vertices[i];
                record.minIJK = a;
                record.minOwner = m_GridSubjects[size_t(s)];
            }
            if (value > record.maxValue) {
                record.maxValue = value;
                record.maxPoint = result.vertices[i];
                record.maxIJK = a;
                record.maxOwner = m_GridSubjects[size_t(s)];
            }
        }
    }
    return record;
}
