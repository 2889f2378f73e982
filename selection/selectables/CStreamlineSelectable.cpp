/*
 * Keeps seed points in nested property packs, traces a streamline from each through the velocity
 * field, and shows lines and seeds with two drawables. Edits write the packs, then refresh the
 * markers and announce the change, but do not trace. A trace prepares a run for the view's current
 * time, with a cell index for unstructured grids, gives each seed a task in the global thread pool
 * and stores the lines in seed order. Lines and seeds are matched by row, so both must keep the
 * same order. Loading settings queues a retrace, which is retried a limited number of times while
 * data is missing.
 */
#include "selection/selectables/CStreamlineSelectable.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/gradients/ParallelChunks.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "foundation/IPromptService.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CStreamlineViewUpdates.h"
#include "selection/selectables/SeedIdNames.h"
#include "selection/tracing/CStreamlineCellIndex.h"
#include "selection/tracing/CStreamlineTraceRun.h"
#include "view/drawables/points/CPointCloudDrawable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include <QDataStream>
#include <QJsonArray>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <limits>

using namespace SeedIdNames;

namespace
{
// A seed's point is "Seed.%1" in the "Seed" pack; its pack "Seed.%1" holds "Junk" (which keeps it),
// "ZoneId" and "IJK".
const QString kSeed = QStringLiteral("Seed");
const QString kSeedPoint = QStringLiteral("Seed.%1");
const QString kJunk = QStringLiteral("Junk");
const QString kZone = QStringLiteral("ZoneId");
const QString kIJK = QStringLiteral("IJK");
const QString kDirection = QStringLiteral("IntegratorDirection");
const QString kMaxSteps = QStringLiteral("MaxSteps");
const QString kStepsPerCell = QStringLiteral("StepsPerCell");
// Serves as the default of both getters and setters: a missing point reads as this value, and
// storing this value leaves no entry. A seed placed exactly here could not be told from one
// without a point.
const DVector3D kUnsetPoint{999999.0, 999999.0, 999999.0};
const IVector3D kUnsetIJK{-1, -1, -1};
// Seeds whose cells one task stores.
constexpr qint64 kSeedsPerTask = 4096;

// Whether a point of the pack is named by an id from first up to end.
bool HoldsPointOfId(const CDataPack &seeds, qint64 first, qint64 end)
{
    // The range is half open: with first 8 and end 11 the ids 8, 9 and 10 match.
    for (const QString &name : seeds.DVector3DNames) {
        qint64 id = 0;
        if (ParseIdName(name, id) && id >= first && id < end)
            return true;
    }
    return false;
}

// Whether the pack's junk is set, which keeps it from being pruned.
bool HoldsJunk(const CDataPack &pack)
{
    // In text mode the value is asked for through the getter; otherwise the typed lists are read
    // directly, with a size check because names and values are separate lists.
    if (pack.TextModeFlag)
        return pack.GetDouble(kJunk, 999999.0) != 999999.0;
    const int at = pack.DoubleNames.indexOf(kJunk);
    return at >= 0 && at < pack.DoubleValues.size() && pack.DoubleValues.at(at) != 999999.0;
}
} // namespace

// Registration is held back from the base until the drawables, their style and the properties
// exist, because registering makes the object known to others.
CStreamlineSelectable::CStreamlineSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                             bool registerNow)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    SetInt(QStringLiteral("ColumnCount"), 2, 1);
    SetInt(QStringLiteral("BaseMask"), 5, 0);
    SetInt(QStringLiteral("BaseDataDockMask"), 5, 0);
    SetSupportAnnotationColormap(true);
    m_pIntersector = std::make_unique<CPlaneIntersector>(simulationId, viewId, GetSerial());
    m_pIntersector->SetTime(CSimulationManager::Instance()->GetSimulationTime(viewId, simulationId, false));
    m_pStreamlines = new CMultiLineDrawable(simulationId, viewId, itemId);
    m_pStreamlines->SetWireframeColor(Qt::gray);
    m_pStreamlines->m_bNoHighlight = true;
    AddOwnDrawable(m_pStreamlines);
    m_pSeeds = new CPointCloudDrawable({}, simulationId, viewId, itemId);
    m_pSeeds->m_bNoHighlight = true;
    AddOwnDrawable(m_pSeeds);
    ApplySeedStyle();
    m_bShowSeeds = true;
    if (registerNow)
        Register();
    // The destructor has to hand back the same id that is added here, so it is remembered
    // separately from the base's view id.
    m_nStreamlineViewId = viewId;
    CStreamlineViewUpdates::Instance().Add(viewId);
    m_TimeConnection = connect(CSimulationManager::Instance(), &CSimulationManager::SignalSimulationTimeChanged, this,
                               &CStreamlineSelectable::SlotSimulationTimeChanged);
}

CStreamlineSelectable::~CStreamlineSelectable()
{
    // The base's destruction unregisters it, which the managers announce:
    // no slot of this part may run once it is gone. Disconnected by its
    // connection: a disconnect by sender walks every streamline's.
    CStreamlineViewUpdates::Instance().Remove(m_nStreamlineViewId);
    disconnect(m_TimeConnection);
    // The build task works through a raw pointer to the cell index, so the index may be freed only
    // after the task has ended.
    WaitForIndexBuild();
    m_pCellIndex.reset();
    m_pIntersector.reset();
}

// Blocks the calling thread until the background build is done. With no build under way it returns
// at once, so it can be called freely before touching the index.
void CStreamlineSelectable::WaitForIndexBuild()
{
    if (m_IndexBuild.isRunning() || m_IndexBuild.isStarted())
        m_IndexBuild.waitForFinished();
}

// Copies the scale members into the drawables, so it must run after either scale changes. It does
// not redraw; that is left to the caller.
void CStreamlineSelectable::ApplySeedStyle()
{
    m_pSeeds->SetWireframeColor(QColor(255, 50, 0, 255));
    m_pSeeds->m_dPointSize = 8.0;
    m_pSeeds->m_bSpheres = true;
    m_pSeeds->m_dSphereScale = m_dSeedSphereScale;
    m_pStreamlines->m_dSphereScale = m_dAnimationSphereScale;
}

// The choice is remembered even while the streamline is hidden, and SetVisible combines it with
// the overall visibility when it is shown again.
void CStreamlineSelectable::SetShowSeeds(bool show)
{
    m_bShowSeeds = show;
    m_pSeeds->SetVisible(show && IsVisible(false));
    RedrawViews();
}

void CStreamlineSelectable::SetSphereScales(double seedScale, double animationScale)
{
    m_dSeedSphereScale = seedScale;
    m_dAnimationSphereScale = animationScale;
    ApplySeedStyle();
    RedrawViews();
}

QVector<qint64> CStreamlineSelectable::GetSeedIds() const
{
    return GetChildIds(kSeed);
}

qint64 CStreamlineSelectable::GetSeedCount() const
{
    return GetSeedIds().size();
}

CStreamlineSelectable::SSeedTable CStreamlineSelectable::GetSeedTable() const
{
    return ReadSeeds(true);
}

QVector<DVector3D> CStreamlineSelectable::GetSeedPoints() const
{
    return ReadSeeds(false).points;
}

// Fills parallel arrays with one row per seed pack, in pack order; the zone and cell arrays stay
// empty without withLocations. TraceAllSeeds pairs these points with GetSeedIds by index, so the
// two must list the same seeds in the same order.
CStreamlineSelectable::SSeedTable CStreamlineSelectable::ReadSeeds(bool withLocations) const
{
    SSeedTable table;
    const int at = IndexOfChild(kSeed);
    if (at < 0)
        return table;
    const CDataPack &seeds = Children.at(at);
    const int count = seeds.ChildNames.size();
    table.ids.reserve(count);
    table.points.reserve(count);
    table.zoneIds.reserve(withLocations ? count : 0);
    table.ijks.reserve(withLocations ? count : 0);
    // Seeds added together list their points in the order of their packs: each point is looked for at
    // the place after the last one first.
    int next = 0;
    for (int child = 0; child < count; ++child) {
        const QString &childName = seeds.ChildNames.at(child);
        // A seed's name is its id as an int; a name written otherwise is read as QString::toInt reads it.
        qint64 id = 0;
        const bool written = ParseIdName(childName, id);
        // Ids outside the range of int are dropped, even when the name is written as a proper id.
        bool ok = written && id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max();
        if (!written)
            id = childName.toInt(&ok, 10);
        if (!ok)
            continue;
        // Point and location are looked up under the normal spelling of the id, which may differ
        // from the spelling of the pack's name.
        const QString name = written ? childName : IdName(id);
        table.ids.append(id);
        // With seeds 3, 5, 8 of which 5 has no point, the list holds 3 and 8. Seed 3 matches and
        // moves next to 1; seed 5 does not match, is searched for and reads as unset; seed 8 then
        // matches at 1. Only seeds out of step cost a search.
        if (!seeds.TextModeFlag && next < seeds.DVector3DValues.size() && seeds.DVector3DNames.at(next) == name)
            table.points.append(seeds.DVector3DValues.at(next++));
        else
            table.points.append(seeds.GetDVector3D(name, kUnsetPoint));
        if (!withLocations)
            continue;
        // A name that still shares its data with childName is the pack's own, so the search can be
        // skipped. A respelled name may belong to another pack or to none, which leaves the
        // location unset.
        const int own = name.isSharedWith(childName) ? child : seeds.IndexOfChild(name);
        const CDataPack *seed = own < 0 ? nullptr : &seeds.Children.at(own);
        table.zoneIds.append(seed ? seed->GetInt(kZone, -1) : -1);
        table.ijks.append(seed ? seed->GetIVector3D(kIJK, kUnsetIJK) : kUnsetIJK);
    }
    return table;
}

qint64 CStreamlineSelectable::IndexOfSeed(qint64 seedId) const
{
    return GetSeedIds().indexOf(seedId);
}

qint64 CStreamlineSelectable::GetSeedIdAt(qint64 row) const
{
    const QVector<qint64> ids = GetSeedIds();
    return row >= 0 && row < ids.size() ? ids.at(int(row)) : -1;
}

DVector3D CStreamlineSelectable::GetSeedPoint(qint64 seedId) const
{
    return GetDVector3D(kSeedPoint.arg(seedId), kUnsetPoint);
}

// The old zone and cell do not apply to the new position, so they are reset to unset along with
// the move.
void CStreamlineSelectable::SetSeedPoint(qint64 seedId, const DVector3D &point)
{
    SetSeedPointAndLocation(seedId, point, -1, kUnsetIJK);
}

void CStreamlineSelectable::SetSeedPointAndLocation(qint64 seedId, const DVector3D &point, qint64 zoneId,
                                                    const IVector3D &ijk)
{
    // StoreSeed would create a pack for an unknown id, so such an id is turned away here.
    if (IndexOfSeed(seedId) < 0)
        return;
    StoreSeed(seedId, point);
    SetSeedLocation(seedId, zoneId, ijk);
    Changed();
}

void CStreamlineSelectable::SetSeedSphereScale(double scale)
{
    // An unchanged scale returns without redrawing the simulation's views.
    if (scale != m_dSeedSphereScale)
        SetSphereScales(scale, m_dAnimationSphereScale);
}

void CStreamlineSelectable::SetAnimSphereScale(double scale)
{
    if (scale != m_dAnimationSphereScale)
        SetSphereScales(m_dSeedSphereScale, scale);
}

qint64 CStreamlineSelectable::NextSeedId() const
{
    // The largest id, not the last listed: a pack in another order would
    // otherwise hand out an id in use and overwrite that seed.
    const QVector<qint64> ids = GetSeedIds();
    // Ids start at 1, and packs 3, 9, 4 give 10. Once the seed with the largest id is removed, its
    // id is handed out again.
    return ids.isEmpty() ? 1 : *std::max_element(ids.begin(), ids.end()) + 1;
}

// Finds or creates the "Seed" pack, lets write change it, then prunes it in case it was left
// empty. The reference given to write must not be kept, since the pack may be gone or moved after
// the call.
template <typename Write>
void CStreamlineSelectable::WriteSeedPack(const Write &write)
{
    int at = IndexOfChild(kSeed);
    if (at < 0)
        at = CDataPack::AddChild(kSeed);
    write(Children[at]);
    CDataPack::PruneChild(at);
}

// Changes only the packs. The markers and other listeners learn of it when the caller finishes
// with Changed, so several writes can share one notice.
void CStreamlineSelectable::StoreSeed(qint64 seedId, const DVector3D &point)
{
    const QString name = IdName(seedId);
    WriteSeedPack([&](CDataPack &seeds) { StoreSeedIn(seeds, name, seeds.IndexOfChild(name), point); });
}

void CStreamlineSelectable::StoreSeedIn(CDataPack &seeds, const QString &name, int at, const DVector3D &point)
{
    // The junk keeps the seed's pack from being pruned.
    if (at < 0)
        at = seeds.AddChild(name);
    seeds.Children[at].SetDouble(kJunk, 1.0, 999999.0);
    seeds.SetDVector3D(name, point, kUnsetPoint);
}

// Returns the place of the seed's pack, or -1 if the second write left it pruned. The guess is
// only a hint: it is used if the name there matches, otherwise the pack is searched for.
int CStreamlineSelectable::StoreSeedLocation(const QString &name, qint64 zoneId, const IVector3D &ijk, int guess)
{
    // As the setters of "Seed.%1.ZoneId", then of "Seed.%1.IJK" do: each prunes the packs it leaves empty.
    int at = -1;
    // If the zone write empties and prunes the pack, at falls back to -1 and the cell write adds a
    // new pack at the end. Without the reset the second write would land in a neighbour's pack.
    const auto set = [&](CDataPack &seeds, const auto &write) {
        if (at < 0)
            at = seeds.AddChild(name);
        write(seeds.Children[at]);
        if (seeds.Children.at(at).IsEmpty()) {
            seeds.PruneChild(at);
            at = -1;
        }
    };
    WriteSeedPack([&](CDataPack &seeds) {
        const bool guessed = guess >= 0 && guess < seeds.ChildNames.size() && seeds.ChildNames.at(guess) == name;
        at = guessed ? guess : seeds.IndexOfChild(name);
        set(seeds, [&](CDataPack &seed) { seed.SetInt(kZone, zoneId, -1); });
    });
    WriteSeedPack(
        [&](CDataPack &seeds) { set(seeds, [&](CDataPack &seed) { seed.SetIVector3D(kIJK, ijk, kUnsetIJK); }); });
    return at;
}

// The markers are refreshed first, so that whoever reacts to the update already finds them in step
// with the packs. The lines are not retraced here.
void CStreamlineSelectable::Changed()
{
    UpdateSeedMarkers();
    CSelectableManager::Instance()->UpdateSelectable(this);
    RedrawViews();
}

qint64 CStreamlineSelectable::AddSeed(const DVector3D &point)
{
    const qint64 id = NextSeedId();
    StoreSeed(id, point);
    Changed();
    return id;
}

qint64 CStreamlineSelectable::AddSeedInZone(const DVector3D &point, qint64 zoneId, const IVector3D &ijk)
{
    const qint64 id = NextSeedId();
    StoreSeed(id, point);
    SetSeedLocation(id, zoneId, ijk);
    Changed();
    return id;
}

// Has the effect of adding the points one by one, but with a single change notice. Ids run on from
// the largest in use: after 7, three points become 8, 9 and 10.
void CStreamlineSelectable::AddSeeds(const QVector<DVector3D> &points)
{
    if (points.isEmpty())
        return;
    const qint64 firstId = NextSeedId();
    QStringList names;
    names.reserve(points.size());
    for (qint64 id = firstId; id < firstId + points.size(); ++id)
        names.append(IdName(id));
    WriteSeedPack([&](CDataPack &seeds) {
        // Ids past the largest in use name no pack yet: each gets a new one.
        const int first = seeds.AddChildren(names);
        // A point can exist under one of the new names without a pack. Appending would then list
        // the name twice, so the setter, which replaces the value, is used instead.
        if (seeds.TextModeFlag || HoldsPointOfId(seeds, firstId, firstId + points.size())) {
            for (int n = 0; n < points.size(); ++n)
                seeds.SetDVector3D(names.at(n), points.at(n), kUnsetPoint);
        } else {
            // No point has any of the names: each point but an unset one is appended, as its setter
            // would, and the list of names grows apart from its index.
            seeds.DVector3DValues.reserve(seeds.DVector3DValues.size() + points.size());
            for (int n = 0; n < points.size(); ++n) {
                // For points a, unset, b with ids 8 to 10, the point list gets 8 and 10 while
                // three packs exist. ReadSeeds copes with such a gap and reports 9 as unset.
                if (points.at(n) == kUnsetPoint)
                    continue;
                seeds.DVector3DNames.append(names.at(n));
                seeds.DVector3DValues.append(points.at(n));
            }
            seeds.ChangedFlag = !(points.last() == kUnsetPoint);
        }
        // The junk that keeps each new pack goes into the packs side by side.
        CDataPack *added = seeds.Children.data() + first;
        // The raw pointer is taken once, before the tasks start, so none of them triggers a detach
        // of the shared list. Each task writes only its own range of packs, and no pack may be
        // added or removed meanwhile.
        RunChunks(SplitForAllCores(points.size(), kSeedsPerTask), [added](qint64 begin, qint64 end) {
            for (qint64 n = begin; n < end; ++n)
                added[n].SetDouble(kJunk, 1.0, 999999.0);
        });
    });
    Changed();
}

void CStreamlineSelectable::RemoveSeed(qint64 seedId)
{
    // The row is looked up before the pack goes, because afterwards the id no longer has one and
    // the matching line could not be found.
    const qint64 at = IndexOfSeed(seedId);
    if (at < 0)
        return;
    CDataPack::RemoveChild(kSeedPoint.arg(seedId));
    // The point lives in the parent pack, not in the seed's own, so it is cleared separately by
    // storing the unset value.
    SetDVector3D(kSeedPoint.arg(seedId), kUnsetPoint, kUnsetPoint);
    // Removing the line of the same row keeps the later lines matched to their seeds. Seeds added
    // since the last trace have no line, hence the check.
    if (at < m_pStreamlines->GetLines().size())
        m_pStreamlines->RemoveLine(int(at));
    Changed();
}

// Sends no change notice; callers that edit interactively follow it with Changed.
void CStreamlineSelectable::SetSeedLocation(qint64 seedId, qint64 zoneId, const IVector3D &ijk)
{
    StoreSeedLocation(IdName(seedId), zoneId, ijk, -1);
}

// Rows beyond the shortest of the three lists are ignored. There are two paths: a parallel one if
// each pack can be settled beforehand, and a serial one that may add, prune and search. Neither
// announces the change.
void CStreamlineSelectable::SetSeedLocations(const QVector<qint64> &seedIds, const QVector<qint64> &zoneIds,
                                             const QVector<IVector3D> &ijks)
{
    const int count = std::min({seedIds.size(), zoneIds.size(), ijks.size()});
    // Seeds in the order of their packs, each of which its junk keeps, change nothing but their own packs:
    // those take their cells side by side.
    QVector<CDataPack *> packs = KeptSeedPacks(seedIds.mid(0, count));
    if (!packs.isEmpty()) {
        RunChunks(SplitForAllCores(count, kSeedsPerTask), [&](qint64 first, qint64 end) {
            for (int s = int(first); s < int(end); ++s) {
                // Storing -1 cannot empty these packs, since their junk stays set. No pruning is
                // needed, so the pointers of the other tasks remain valid.
                packs[s]->SetInt(kZone, zoneIds.at(s), -1);
                packs[s]->SetIVector3D(kIJK, ijks.at(s), kUnsetIJK);
            }
        });
        return;
    }
    // Seeds in table order are found at the place after the last one first.
    int next = 0;
    for (int s = 0; s < count; ++s) {
        const int at = StoreSeedLocation(IdName(seedIds.at(s)), zoneIds.at(s), ijks.at(s), next);
        // A result of -1 means the pack was pruned. Its successor has then moved into the freed
        // place, so the guess stays where it is.
        next = at < 0 ? next : at + 1;
    }
}

// Returns one pointer per id, or nothing at all if a single id does not qualify, which sends the
// caller to the serial path. The pointers last only until the list of seed packs changes.
QVector<CDataPack *> CStreamlineSelectable::KeptSeedPacks(const QVector<qint64> &seedIds)
{
    const int at = IndexOfChild(kSeed);
    if (at < 0 || seedIds.isEmpty())
        return {};
    CDataPack &seeds = Children[at];
    QVector<CDataPack *> packs;
    packs.reserve(seedIds.size());
    int next = 0;
    for (const qint64 id : seedIds) {
        char digits[24];
        const QLatin1String text = IdText(id, digits);
        const bool guessed = next < seeds.ChildNames.size() && seeds.ChildNames.at(next) == text;
        const int child = guessed ? next : seeds.IndexOfChild(text);
        // Each pack once, and one its junk keeps from being pruned.
        if (child < next || !HoldsJunk(seeds.Children.at(child)))
            return {};
        packs.append(&seeds.Children[child]);
        next = child + 1;
    }
    return packs;
}

qint64 CStreamlineSelectable::GetSeedZoneId(qint64 seedId) const
{
    return GetInt(kSeedPoint.arg(seedId) + QLatin1Char('.') + kZone, -1);
}

IVector3D CStreamlineSelectable::GetSeedIJK(qint64 seedId) const
{
    return GetIVector3D(kSeedPoint.arg(seedId) + QLatin1Char('.') + kIJK, kUnsetIJK);
}

// The drawable holds its own list of points, so this must follow each edit of the packs for the
// markers to show it.
void CStreamlineSelectable::UpdateSeedMarkers()
{
    m_pSeeds->SetPoints(GetSeedPoints());
    m_pSeeds->SetVisible(m_bShowSeeds && IsVisible(false));
    RedrawViews();
}

void CStreamlineSelectable::RedrawViews() const
{
    if (ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId()))
        simulation->RedrawAllViews();
}

qint64 CStreamlineSelectable::GetIntegratorDirection() const
{
    return GetInt(kDirection, 0);
}

qint64 CStreamlineSelectable::GetMaxSteps() const
{
    return GetInt(kMaxSteps, 20000);
}

qint64 CStreamlineSelectable::GetStepsPerCell() const
{
    return GetInt(kStepsPerCell, 5);
}

// Depends on m_pRun, which is set only around the creation of the trace task. Without a run the
// returned function yields empty polylines, so a task can still be called and still gives a line.
TraceOneDirection CStreamlineSelectable::MakeTraceOneDirection()
{
    if (m_pRun)
        return m_pRun->Tracer(GetStepsPerCell(), GetMaxSteps());
    return [](qint64, const DVector3D &, bool) { return StreamlinePolyline(); };
}

// Returns null if the simulation, the velocity or a needed index is missing; report decides
// whether the last two are also shown to the user. The run receives a raw pointer to the cell
// index, so the index must not be replaced while the run is in use.
std::unique_ptr<CStreamlineTraceRun> CStreamlineSelectable::PrepareRun(bool report)
{
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    if (!simulation)
        return nullptr;
    const SStreamlineVariables variables = SStreamlineVariables::Find(GetSimulationId());
    if (!variables.HasVelocity()) {
        if (report)
            IPromptService::Instance().Critical(
                nullptr, tr("Error"), tr("Streamline integration requires velocity values (U, V, W) at grid nodes."));
        return nullptr;
    }
    const bool unstructured = CStreamlineTraceRun::HasUnstructuredGrid(simulation, GetSimulationId());
    if (unstructured && !EnsureSpatialIndex()) {
        if (report)
            IPromptService::Instance().Critical(nullptr, tr("Error"),
                                                tr("Failed to build spatial index for unstructured streamlines."));
        return nullptr;
    }
    const double time = CSimulationManager::Instance()->GetSimulationTime(GetViewId(), GetSimulationId(), false);
    auto run = std::make_unique<CStreamlineTraceRun>(simulation, GetSimulationId(), time, variables);
    if (unstructured)
        run->PrepareUnstructured(m_pCellIndex.get());
    else
        run->PrepareStructured();
    return run;
}

// The run is lent to MakeTraceOneDirection through m_pRun and can be freed at the end, because
// TraceAllSeeds waits for its tasks. A failed preparation returns no lines, and callers that pass
// this on to SetStreamlines replace the lines shown with none.
QVector<StreamlinePolyline> CStreamlineSelectable::TraceSeeds(qint64 directionMode)
{
    const std::unique_ptr<CStreamlineTraceRun> run = PrepareRun(true);
    if (!run)
        return {};
    m_pRun = run.get();
    QVector<StreamlinePolyline> lines = TraceAllSeeds(directionMode);
    m_pRun = nullptr;
    return lines;
}

void CStreamlineSelectable::RetraceAll(int retries)
{
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    if (GetSeedCount() == 0 || !simulation)
        return;
    bool ready = false;
    if (SStreamlineVariables::Find(GetSimulationId()).HasVelocity()) {
        for (const qint64 itemId : simulation->GetItemIdList(-1)) {
            TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(GetSimulationId(), itemId, -1, -1.0));
            // A grid of kind 2 without cells counts as not loaded yet, while a grid of another
            // kind is enough by merely existing. One usable grid ends the search.
            if (grid && (grid->GetGridKind() != 2 || grid->GetCellCount() > 0)) {
                ready = true;
                break;
            }
        }
    }
    if (!ready) {
        ScheduleRetry(retries);
        return;
    }
    SetStreamlines(TraceSeeds(GetIntegratorDirection()));
}

// The zero delay lets the current call finish first, and the trace starts from the event loop.
// With this object as context, the timer does nothing if the object is destroyed before then.
void CStreamlineSelectable::ScheduleRetrace()
{
    if (GetSeedCount() != 0)
        QTimer::singleShot(0, this, [this] { RetraceAll(20); });
}

void CStreamlineSelectable::ScheduleRetry(int retries)
{
    // Starting from 20 retries, the attempts run with 20, 19 and so on down to 0: 21 attempts with
    // 20 waits of 50 ms, about a second, after which it gives up silently.
    if (retries > 0)
        QTimer::singleShot(50, this, [this, retries] { RetraceAll(retries - 1); });
}

// Replaces one line and leaves the others as they are. A seed whose row has no line yet is
// refused, so newly added seeds need a full trace first.
bool CStreamlineSelectable::RetraceSeed(qint64 seedId)
{
    const qint64 at = IndexOfSeed(seedId);
    QVector<StreamlinePolyline> lines = m_pStreamlines->GetLines();
    if (at < 0 || at >= lines.size())
        return false;
    const std::unique_ptr<CStreamlineTraceRun> run = PrepareRun(false);
    if (!run)
        return false;
    m_pRun = run.get();
    const TraceSeedTask task(GetIntegratorDirection(), MakeTraceOneDirection());
    // The task took its tracer when it was constructed, so the pointer can be cleared before the
    // task runs. The run itself lives until the function returns.
    m_pRun = nullptr;
    lines[int(at)] = task(seedId, GetDVector3D(kSeedPoint.arg(seedId), kUnsetPoint));
    SetStreamlines(lines);
    return true;
}

// The tracer is made once on the calling thread, and each pool task gets its own copy of the task,
// id and point. No worker reads the packs.
QVector<StreamlinePolyline> CStreamlineSelectable::TraceAllSeeds(qint64 directionMode)
{
    const TraceSeedTask task(directionMode, MakeTraceOneDirection());
    const QVector<qint64> ids = GetSeedIds();
    const QVector<DVector3D> points = GetSeedPoints();
    QVector<QFuture<StreamlinePolyline>> futures;
    for (int s = 0; s < ids.size(); ++s)
        futures.append(QtConcurrent::run(QThreadPool::globalInstance(),
                                         [task, id = ids[s], point = points[s]] { return task(id, point); }));
    QVector<StreamlinePolyline> lines;
    // Results are collected in the order of submission, not of completion, so line s belongs to
    // seed s. Waiting here also keeps the run alive for as long as a task uses it.
    for (QFuture<StreamlinePolyline> &future : futures)
        lines.append(future.result());
    return lines;
}

void CStreamlineSelectable::SetStreamlines(const QVector<StreamlinePolyline> &lines)
{
    m_pStreamlines->SetLines(lines);
    CSelectableManager::Instance()->UpdateSelectable(this);
    RedrawViews();
}

void CStreamlineSelectable::StartSpatialIndexBuild()
{
    // An index that is still being built counts as present, so repeated calls do not start a
    // second build.
    if (m_pCellIndex || m_IndexBuild.isRunning())
        return;
    auto index = std::make_unique<CStreamlineCellIndex>();
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    if (!index->Prepare(simulation, GetSimulationId()) || index->GetGrid()->GetCellCount() <= 0)
        return;
    // The index is stored before it is built. A non-null m_pCellIndex alone does not mean it is
    // ready: WaitForIndexBuild has to come before any reading or resetting of it.
    m_pCellIndex = std::move(index);
    CStreamlineCellIndex *building = m_pCellIndex.get();
    m_IndexBuild = QtConcurrent::run(QThreadPool::globalInstance(), [building] { building->Build(); });
}

// Reuses the index if it still belongs to the current item and grid, otherwise builds a new one,
// and returns true only with an index that has cell boxes. It blocks until the build is done.
bool CStreamlineSelectable::EnsureSpatialIndex()
{
    WaitForIndexBuild();
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    if (m_pCellIndex) {
        // The probe is prepared but not built, which is enough to learn the item and grid a new
        // index would use. If either differs, or no grid is found, the old index is dropped.
        CStreamlineCellIndex probe;
        if (!probe.Prepare(simulation, GetSimulationId()) && !simulation)
            return false;
        const bool same = probe.GetItemId() == m_pCellIndex->GetItemId() && probe.GetGrid() &&
                          probe.GetGrid() == m_pCellIndex->GetGrid();
        if (!same)
            m_pCellIndex.reset();
    }
    // Does nothing if the index passed the comparison above. Otherwise the build runs in the pool
    // and is waited for straight away.
    StartSpatialIndexBuild();
    WaitForIndexBuild();
    if (m_pCellIndex && m_pCellIndex->GetCellBoxes().isEmpty())
        m_pCellIndex.reset();
    if (m_pCellIndex)
        return true;
    // Second attempt, built on the calling thread, for when the pool build did not start or gave
    // no boxes. The index is stored only once it has boxes.
    auto index = std::make_unique<CStreamlineCellIndex>();
    if (!index->Prepare(simulation, GetSimulationId()))
        return false;
    index->Build();
    if (index->GetCellBoxes().isEmpty())
        return false;
    m_pCellIndex = std::move(index);
    return true;
}

QString CStreamlineSelectable::GetColumnText(qint64 column) const
{
    if (column == 0)
        return QStringLiteral("Streamlines");
    if (column == 1)
        return QStringLiteral("Seeds count: %1").arg(GetSeedCount());
    return QString();
}

QString CStreamlineSelectable::GetStatusbarString() const
{
    return QStringLiteral("Streamlines - %1").arg(GetColumnText(1));
}

// Seeds appear only if both the streamline and the seed switch are on; the switch itself is left
// unchanged. The second argument has no effect.
void CStreamlineSelectable::SetVisible(bool visible, bool)
{
    m_pStreamlines->SetVisible(visible);
    m_pSeeds->SetVisible(visible && m_bShowSeeds);
}

// The settings record carries the seed drawable's points as well. Passing false keeps them from
// becoming seeds, and the marker refresh in LoadRecord then shows the clone's own seeds instead.
ISelectable *CStreamlineSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CStreamlineSelectable(GetMask(), GetSimulationId(), viewId, itemId, true);
    clone->CopyPropertiesFrom(*this);
    // A clone has neither seeds nor lines.
    clone->LoadRecord(SaveDisplaySettings(), 1.7, false);
    return clone;
}

QByteArray CStreamlineSelectable::SaveDisplaySettings() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // LoadRecord reads these four values in the same order and rejects a record with bytes left
    // over, so both functions must change together.
    out << CSelectable::SaveDisplaySettings() << m_bShowSeeds << m_dSeedSphereScale << m_dAnimationSphereScale;
    return bytes;
}

bool CStreamlineSelectable::LoadDisplaySettings(const QByteArray &record, double version)
{
    return LoadRecord(record, version, true);
}

bool CStreamlineSelectable::LoadRecord(const QByteArray &record, double version, bool takeSeeds)
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    QByteArray drawables;
    bool showSeeds = true;
    double seedScale = 1.0;
    double animationScale = 1.0;
    in >> drawables >> showSeeds >> seedScale >> animationScale;
    // The fields are read into locals first, and the base loads its part only if they were
    // complete with nothing following. A rejected record leaves the switch and the scales as they
    // were.
    if (in.status() != QDataStream::Ok || !in.atEnd() || !CSelectable::LoadDisplaySettings(drawables, version))
        return false;
    m_bShowSeeds = showSeeds;
    m_dSeedSphereScale = seedScale;
    m_dAnimationSphereScale = animationScale;
    ApplySeedStyle();
    // The seed drawable's record carries points. A streamline made anew from
    // a record (a redo, a binary display file) takes them as its seeds; one
    // that has seeds keeps its own, which edits made outside any undo step
    // may have changed since the record was taken.
    if (takeSeeds && GetSeedCount() == 0)
        AddSeeds(m_pSeeds->GetPoints());
    // Needed even if no seeds were taken: loading put the record's points into the drawable, and
    // this sets them back to the seeds actually held.
    UpdateSeedMarkers();
    ScheduleRetrace();
    return true;
}

// The seed positions travel inside the seed drawable's settings. Zones and cells are written in
// the same row order, which is all that ties them to their seeds when read back.
QJsonObject CStreamlineSelectable::WriteJson() const
{
    QJsonArray zones;
    QJsonArray ijks;
    const SSeedTable table = GetSeedTable();
    for (int s = 0; s < table.ids.size(); ++s) {
        zones.append(double(table.zoneIds.at(s)));
        const IVector3D &ijk = table.ijks.at(s);
        ijks.append(QJsonArray{double(ijk.i), double(ijk.j), double(ijk.k)});
    }
    return QJsonObject{{"streamlineDrawable", m_pStreamlines->DisplaySettingsToJson()},
                       {"seedDrawable", m_pSeeds->DisplaySettingsToJson()},
                       {"showSeeds", m_bShowSeeds},
                       {"seedSphereScale", m_dSeedSphereScale},
                       {"animSphereScale", m_dAnimationSphereScale},
                       {"seedZoneIds", zones},
                       {"seedIJKs", ijks}};
}

// Replaces the current seeds with the points of the seed drawable. A missing switch or scale keeps
// its present value.
bool CStreamlineSelectable::ReadJson(const QJsonObject &object, double version)
{
    if (object.contains(QStringLiteral("streamlineDrawable")))
        m_pStreamlines->DisplaySettingsFromJson(object.value(QStringLiteral("streamlineDrawable")).toObject(), version);
    if (object.contains(QStringLiteral("seedDrawable")))
        m_pSeeds->DisplaySettingsFromJson(object.value(QStringLiteral("seedDrawable")).toObject(), version);
    m_bShowSeeds = object.value(QStringLiteral("showSeeds")).toBool(m_bShowSeeds);
    m_dSeedSphereScale = object.value(QStringLiteral("seedSphereScale")).toDouble(m_dSeedSphereScale);
    m_dAnimationSphereScale = object.value(QStringLiteral("animSphereScale")).toDouble(m_dAnimationSphereScale);
    // The points must be copied before AddSeeds, whose change notice refills the drawable from the
    // packs. Once the old packs are gone, ids start at 1 again, so earlier ids do not survive a
    // load.
    const QVector<DVector3D> seeds = m_pSeeds->GetPoints();
    for (const qint64 id : GetSeedIds())
        CDataPack::RemoveChild(kSeedPoint.arg(id));
    AddSeeds(seeds);
    const QJsonArray zones = object.value(QStringLiteral("seedZoneIds")).toArray();
    const QJsonArray ijks = object.value(QStringLiteral("seedIJKs")).toArray();
    const QVector<qint64> ids = GetSeedIds();
    // Lists of unequal length are matched as far as the shortest reaches: 5 seeds, 5 zones and 3
    // cells give a location to the first 3 seeds. A cell without exactly three numbers is skipped
    // and its seed stays unlocated.
    const int n = std::min({int(ids.size()), int(zones.size()), int(ijks.size())});
    for (int i = 0; i < n; ++i) {
        const QJsonArray ijk = ijks.at(i).toArray();
        if (ijk.size() != 3)
            continue;
        SetSeedLocation(ids.at(i), qint64(zones.at(i).toDouble(-1)),
                        IVector3D{qint64(ijk.at(0).toDouble(-1)), qint64(ijk.at(1).toDouble(-1)),
                                  qint64(ijk.at(2).toDouble(-1))});
    }
    ApplySeedStyle();
    // AddSeeds returns early on an empty list without refreshing the markers, so they are brought
    // up to date here in each case.
    UpdateSeedMarkers();
    ScheduleRetrace();
    return true;
}

QByteArray CStreamlineSelectable::SaveIdentity() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << CSelectable::SaveIdentity();
    return record;
}

// Unpacks the wrapper written by SaveIdentity and leaves the comparison to the base. A truncated
// record or one with extra bytes does not match.
bool CStreamlineSelectable::MatchesIdentity(const QByteArray &record) const
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    QByteArray base;
    in >> base;
    return in.status() == QDataStream::Ok && in.atEnd() && CSelectable::MatchesIdentity(base);
}

// Reacts only to its own view and simulation, and only if lines are already shown, so a time
// change never starts a first trace. The slot returns after the seeds have been traced for the new
// time.
void CStreamlineSelectable::SlotSimulationTimeChanged(qint64 viewId, qint64 simulationId)
{
    if (viewId != GetViewId() || simulationId != GetSimulationId() || m_pStreamlines->GetLines().isEmpty())
        return;
    SetStreamlines(TraceSeeds(GetIntegratorDirection()));
}
