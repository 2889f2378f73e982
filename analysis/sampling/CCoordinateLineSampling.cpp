// Sampling, status and values of the coordinate-line filter.
#include "analysis/sampling/ArcLength.h"
#include "analysis/sampling/CCoordinateLineDataFilter.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/items/CItem.h"
#include "core/startup/CWidgetManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/CSolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/NameLists.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/sets/CPointCloudSelectable.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include <QHash>

namespace
{
// Turns the line or point set on the property page into a list of index and time pairs, then reads
// positions, arc lengths and variable values for them. UpdateSamples fills m_SampleIndices and
// m_SampleTimeOf in step, one entry per sample, refreshes the sample status and signals the
// change. The readers find a sample's grid or solution through the position of its time in
// m_SampleTimes, so the three lists must be replaced together. Grids and solutions are fetched for
// one call and disposed before it returns; only the arc lengths are cached, until the next
// UpdateSamples.
const double kNoValue = double(CDataProperty::NoValue);
// Both corners go unchanged into each solution request here, so a request does not depend on the
// sampled line.
const IVector3D kWindowMin = IVector3D::Set(1, 1, 1);
const IVector3D kWindowMax = IVector3D::Set(32000, 32000, 32000);

// A sample's grid index and time, to find it again after a resample.
struct SSampleKey
{
    IVector3D index;
    double time;
    // Times are compared exactly: a selection carries over only if the resample yields the very
    // same double.
    bool operator==(const SSampleKey &other) const { return index == other.index && time == other.time; }
};

// Must lie in the key's own namespace, where QHash finds it by argument-dependent lookup. It may
// use only members that operator== compares; otherwise equal keys could hash differently and the
// lookup would miss them.
uint qHash(const SSampleKey &key, uint seed = 0)
{
    return ::qHash(key.index.i, seed) ^ ::qHash(key.index.j, seed + 1) ^ ::qHash(key.index.k, seed + 2)
        ^ ::qHash(key.time, seed + 3);
}

// Values first, first + skip, ... up to last.
qint64 StepCount(qint64 first, qint64 last, qint64 skip)
{
    // The division rounds down, so a last step that overshoots is not counted: 3 to 10 by 3 gives
    // 7 / 3 + 1 = 3 values (3, 6, 9).
    return first > last ? 0 : (last - first) / skip + 1;
}

void Release(ISolution *solution)
{
    if (solution)
        solution->Dispose();
}

// The value at a node or cell of a structured solution; none without one.
double ValueAt(ISolution *solution, const IVector3D &index)
{
    // The cast also yields null for a null solution, so a missing solution and one of another kind
    // both end in kNoValue.
    auto *structured = dynamic_cast<CSolution *>(solution);
    return structured ? structured->GetValueAtIJK2(index) : kNoValue;
}
} // namespace

bool CCoordinateLineDataFilter::OnNodes() const
{
    // Only the value 1 means cell centres; an unset property counts as nodes.
    return GetPropertyInt("DataPosition", CDataProperty::NoValue) != 1;
}

void CCoordinateLineDataFilter::UpdateSamples()
{
    if (m_bSuspended)
        return;
    // GetArcLengths takes a cache of matching size as valid. Moving a line from K=3 to K=4 keeps
    // the sample count, so without this clear the old lengths would be returned.
    m_ArcLengths.clear();
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    const CItem *item = simulation ? simulation->FindItem(SourceItemId, -1) : nullptr;
    if (!item)
        return;
    const IVector3D dims = item->GetDimensions();
    IVector3D first;
    IVector3D last;
    const qint64 mode = GetPropertyInt("SampleOn", CDataProperty::NoValue);
    const qint64 line = GetPropertyInt("LineDirection", CDataProperty::NoValue);
    const QPointF none(kNoValue, kNoValue);
    for (int d = 0; d < 3; ++d) {
        const QString letter = QString(QChar("IJK"[d]));
        // Only the chosen direction of a line gets a range. The other directions, and all three in
        // point mode, have first equal to last and so contribute one index.
        if (mode == 1 && d == line) {
            const QPointF range = GetPropertyPointF(letter + "RangeSlider", none);
            first.At(d) = qint64(range.x());
            last.At(d) = qint64(range.y());
        } else {
            first.At(d) = last.At(d) = GetPropertyInt(letter + "Value", CDataProperty::NoValue);
        }
        // Indices stay inside the block, 1 .. dims.
        last.At(d) = qBound<qint64>(1, last.At(d), dims.At(d));
        // The upper end is bounded first because it serves as the limit here: a range of 8 to 5 in
        // a block of 10 becomes the single index 5.
        first.At(d) = qBound<qint64>(1, first.At(d), last.At(d));
    }
    // A skip of 0 would divide by zero in StepCount and keep the sampling loops from advancing,
    // hence the minimum of 1.
    IVector3D skip;
    for (int d = 0; d < 3; ++d)
        skip.At(d) = qMax<qint64>(1, GetPropertyInt(QString(QChar("IJK"[d])) + "SkipValue", 1));

    m_SampleTimes.clear();
    if (GetPropertyBool("BindToCurrentTime", true)) {
        m_SampleTimes.append(CSimulationManager::Instance()->GetSimulationTime(ViewId, SimulationId, false));
    } else {
        // Stored times are numbered from 1. The range is cut to what exists, so 3 to 12 with 10
        // stored times gives the 8 times 3 to 10; a start beyond the end gives no times and
        // therefore no samples.
        const qint64 count = simulation->GetTimeCount();
        const qint64 from = qMax<qint64>(1, GetPropertyInt("TimeIndexMin", CDataProperty::NoValue));
        const qint64 to = qMin<qint64>(count, GetPropertyInt("TimeIndexMax", CDataProperty::NoValue));
        for (qint64 p = from; p <= to; ++p)
            m_SampleTimes.append(simulation->GetTimeAt(double(p)));
    }

    // Remembers which samples were selected by index and time, since their positions in the list
    // may shift. New samples start unselected; for a repeated key the first flag counts.
    QHash<SSampleKey, bool> previous;
    for (int s = 0; s < m_SampleIndices.size(); ++s) {
        const SSampleKey key{m_SampleIndices.at(s), m_SampleTimeOf.value(s)};
        if (!previous.contains(key))
            previous.insert(key, SelectedFlags.value(s));
    }
    // The bounds above turn an empty dimension into index 1, so the block size has to be tested
    // separately. A count of 0 also stops the outer loop below; without that, an empty block would
    // yield the sample (1, 1, 1).
    const qint64 perTime = dims.i < 1 || dims.j < 1 || dims.k < 1
        ? 0
        : StepCount(first.i, last.i, skip.i) * StepCount(first.j, last.j, skip.j) * StepCount(first.k, last.k, skip.k);
    QVector<IVector3D> indices;
    QVector<double> times;
    QVector<bool> selected;
    indices.reserve(int(perTime * m_SampleTimes.size()));
    for (double time : qAsConst(m_SampleTimes)) {
        for (qint64 i = first.i; perTime > 0 && i <= last.i; i += skip.i)
            for (qint64 j = first.j; j <= last.j; j += skip.j)
                for (qint64 k = first.k; k <= last.k; k += skip.k) {
                    const IVector3D index = IVector3D::Set(i, j, k);
                    indices.append(index);
                    times.append(time);
                    selected.append(previous.value(SSampleKey{index, time}, false));
                }
    }
    // Lists, count and flags are all replaced before the status update and the signal, so whoever
    // reacts finds them at matching lengths.
    m_SampleIndices = indices;
    m_SampleTimeOf = times;
    SampleCount = indices.size();
    VisibleFlags.resize(int(SampleCount));
    SelectedFlags = selected;
    KeptSamples.clear();
    SetPropertyInt("TotalSamples", SampleCount);
    UpdateSampleStatus(0, true);
    emit SignalSampleDataChanged(FilterId);
}

void CCoordinateLineDataFilter::UpdateSampleStatus(qint64 limit, bool emitChanges)
{
    if (!m_bSuspended)
        ApplySampleStatus(limit, emitChanges);
}

// Takes samples in holes out of the list of sample numbers, using the blanking variable stored at
// the same location (node or cell) as the samples. Without such a variable nothing is removed.
void CCoordinateLineDataFilter::RemoveFilterSpecific(QVector<qint64> &remaining)
{
    if (!GetPropertyBool("IgnoreHoles", true))
        return;
    const IVariable *blanking =
        CVariableManager::Instance()->FindBlankingVariable(SimulationId, OnNodes() ? 1 : 2);
    if (!blanking)
        return;
    // One entry per sample time, null included, so that a position in m_SampleTimes also selects
    // the solution.
    QVector<ISolution *> solutions;
    for (double time : qAsConst(m_SampleTimes))
        solutions.append(CSolutionManager::Instance().GetSolution(blanking->GetId(), SimulationId, SourceItemId, time,
                                                                  kWindowMin, kWindowMax));
    // Runs backwards, because removing an entry shifts only those already handled.
    for (int k = remaining.size() - 1; k >= 0; --k) {
        const qint64 s = remaining.at(k);
        if (s < 0 || s >= m_SampleIndices.size())
            continue;
        ISolution *solution = solutions.value(m_SampleTimes.indexOf(m_SampleTimeOf.at(int(s))));
        const IVector3D &index = m_SampleIndices.at(int(s));
        // Exactly 1 marks a sample to keep. Where a time has no solution its samples stay, as
        // nothing shows them to be blanked.
        if (solution && ValueAt(solution, index) != 1.0)
            remaining.remove(k);
    }
    for (ISolution *solution : qAsConst(solutions))
        Release(solution);
}

// Leaves the cloud alone while the filter is hidden, creates it on first use and afterwards only
// exchanges its points.
void CCoordinateLineDataFilter::RefreshDisplay()
{
    if (!GetPropertyBool("IsVisible", true))
        return;
    if (m_nPointCloudSerial == -1) {
        CreatePointCloud();
        return;
    }
    ISelectable *found = CSelectableManager::Instance()->FindSelectable(-1, -1, m_nPointCloudSerial);
    auto *cloud = dynamic_cast<CPointCloudSelectable *>(found);
    if (!cloud)
        return;
    cloud->GetCloud()->SetPoints(GetSamplePositions());
    CWidgetManager::Instance()->UpdateViews(cloud->GetViewId(), false, true);
}

void CCoordinateLineDataFilter::CreatePointCloud()
{
    if (m_nPointCloudSerial != -1)
        return;
    auto *cloud = new CPointCloudSelectable(0, SimulationId, ViewId, SourceItemId, GetSamplePositions(), true);
    cloud->SetWireframeColor(GetPropertyColor("Color", QColor(Qt::black)), false);
    cloud->SetVisible(true, false);
    // The serial is kept instead of the pointer, so later calls look the cloud up and can cope
    // with its having been deleted.
    m_nPointCloudSerial = cloud->GetSerial();
    CWidgetManager::Instance()->UpdateViews(ViewId, false, true);
}

// Keeps null entries, so that grid t belongs to m_SampleTimes[t]. Each call fetches the grids anew
// and must be paired with ReleaseGrids.
QVector<IGrid *> CCoordinateLineDataFilter::GridsPerTime() const
{
    QVector<IGrid *> grids;
    for (double time : m_SampleTimes)
        grids.append(CGridManager::Instance().GetTransformedGrid(SimulationId, SourceItemId, time));
    return grids;
}

void CCoordinateLineDataFilter::ReleaseGrids(const QVector<IGrid *> &grids)
{
    for (IGrid *grid : grids)
        if (grid)
            grid->Dispose();
}

DVector3D CCoordinateLineDataFilter::PositionIn(IGrid *grid, const IVector3D &index) const
{
    if (!grid)
        return DVector3D::Set(kNoValue, kNoValue, kNoValue);
    return OnNodes() ? grid->GetNodeAt(index.i, index.j, index.k) : grid->GetCellCenter(index.i, index.j, index.k, 0);
}

// Measures along all samples, hidden ones included, so filtering does not change the R of those
// that remain.
const QVector<double> &CCoordinateLineDataFilter::GetArcLengths() const
{
    if (m_ArcLengths.size() == m_SampleIndices.size() && !m_ArcLengths.isEmpty())
        return m_ArcLengths;
    m_ArcLengths.clear();
    if (m_SampleIndices.isEmpty())
        return m_ArcLengths;
    const QVector<IGrid *> grids = GridsPerTime();
    QVector<DVector3D> positions;
    QVector<qint64> keys;
    for (int s = 0; s < m_SampleIndices.size(); ++s) {
        const int key = qMax(0, m_SampleTimes.indexOf(m_SampleTimeOf.at(s)));
        IGrid *grid = grids.value(key);
        keys.append(key);
        // A sample without a grid still adds a position, which keeps positions, keys and samples
        // at the same numbering.
        positions.append(grid ? PositionIn(grid, m_SampleIndices.at(s)) : DVector3D());
    }
    ReleaseGrids(grids);
    m_ArcLengths = AccumulateArcLength(positions, keys);
    return m_ArcLengths;
}

// A visible sample whose grid is missing is not skipped; its position has kNoValue in all
// components.
QVector<DVector3D> CCoordinateLineDataFilter::GetSamplePositions() const
{
    const QVector<IGrid *> grids = GridsPerTime();
    QVector<DVector3D> positions;
    for (int s = 0; s < m_SampleIndices.size(); ++s)
        if (VisibleFlags.value(s))
            positions.append(PositionIn(grids.value(m_SampleTimes.indexOf(m_SampleTimeOf.at(s))),
                                        m_SampleIndices.at(s)));
    ReleaseGrids(grids);
    return positions;
}

QVector<qint64> CCoordinateLineDataFilter::ColumnIds() const
{
    QVector<qint64> ids;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    // With a single stored time the three time columns would be constant, so they are left out.
    if (simulation && simulation->GetTimeCount() > 1)
        ids << -8 << -9 << -10;
    ids << -5 << -6 << -7 << -2 << -3 << -4 << -18;
    AppendSimulationVariables(ids);
    ids << TypeColumn;
    return ids;
}

QString CCoordinateLineDataFilter::ColumnTitle(qint64 id) const
{
    switch (id) {
    case -8: return "Time Index";
    case -9: return "Time Step";
    case -10: return "Physical Time";
    case -5: return "X";
    case -6: return "Y";
    case -7: return "Z";
    case -2: return "I";
    case -3: return "J";
    case -4: return "K";
    case -18: return "R (arc length)";
    case TypeColumn: return "Filter Type";
    default: break;
    }
    const IVariable *variable = CVariableManager::Instance()->FindVariable(id);
    return variable ? variable->GetName() : QString();
}

QIcon CCoordinateLineDataFilter::ColumnIcon(qint64 id) const
{
    // The time columns and the type column are tested before the general check for negative ids,
    // which would otherwise give time a node or cell icon.
    if (id == -8 || id == -9 || id == -10)
        return QIcon(":/Icons/time.png");
    if (id == TypeColumn)
        return QIcon(":/Icons/Filter.png");
    if (id < 0)
        return DataLocationIcon(OnNodes() ? 1 : 2);
    const IVariable *variable = CVariableManager::Instance()->FindVariable(id);
    return DataLocationIcon(variable ? variable->GetDataLocation() : 1);
}

// Reads one cell of the table. Position and variable columns fetch and release a grid or solution
// on each call, so whole columns should go through ColumnValues.
double CCoordinateLineDataFilter::Value(int sample, qint64 id) const
{
    if (id == TypeColumn)
        return Type;
    if (id == -1)
        return kNoValue;
    const bool inside = sample >= 0 && sample < m_SampleIndices.size();
    const IVector3D index = inside ? m_SampleIndices.at(sample) : IVector3D::Set(-1, -1, -1);
    // Ids -2, -3 and -4 map to components 0, 1 and 2; for K that is -2 - (-4) = 2. A sample number
    // out of range reports -1.
    if (id == -2 || id == -3 || id == -4)
        return double(index.At(int(-2 - id)));
    if (id == -18)
        return GetArcLengths().value(sample, 0.0);
    const double time = inside ? m_SampleTimeOf.at(sample) : -1.0;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(SimulationId);
    if (!simulation)
        return kNoValue;
    if (id == -8)
        return simulation->PositionOfTime(time);
    if (id == -9)
        return simulation->TimeCodeOfTime(time);
    if (id == -10)
        return time;
    if (id < 0) {
        IGrid *grid = CGridManager::Instance().GetTransformedGrid(SimulationId, SourceItemId, time);
        const DVector3D position = PositionIn(grid, index);
        ReleaseGrids({grid});
        return id == -5 ? position.x : id == -6 ? position.y : position.z;
    }
    ISolution *solution =
        CSolutionManager::Instance().GetSolution(id, SimulationId, SourceItemId, time, kWindowMin, kWindowMax);
    const double value = ValueAt(solution, index);
    Release(solution);
    return value;
}

// Fetches the grids or solutions once per sample time and shares them among the samples of that
// time, where Value would fetch them per sample. Both ends of the range are included and cut to
// the existing samples.
QVector<double> CCoordinateLineDataFilter::ColumnValues(qint64 id, int first, int last, bool visibleOnly) const
{
    QVector<double> values;
    if (id == -1 || !CSimulationManager::Instance()->FindSimulation(SimulationId))
        return values;
    const bool gridColumn = id == -5 || id == -6 || id == -7;
    const bool variableColumn = id >= 0 && id != TypeColumn;
    QVector<IGrid *> grids;
    QVector<ISolution *> solutions;
    if (gridColumn)
        grids = GridsPerTime();
    if (variableColumn)
        for (double time : qAsConst(m_SampleTimes))
            solutions.append(
                CSolutionManager::Instance().GetSolution(id, SimulationId, SourceItemId, time, kWindowMin, kWindowMax));
    // The lengths are computed before the loop and only for the R column; other columns merely
    // bind the reference and never read it.
    const QVector<double> &lengths = id == -18 ? GetArcLengths() : m_ArcLengths;
    for (int s = qMax(first, 0); s <= last && s < m_SampleIndices.size(); ++s) {
        if (visibleOnly && !VisibleFlags.value(s))
            continue;
        const int t = m_SampleTimes.indexOf(m_SampleTimeOf.at(s));
        const IVector3D &index = m_SampleIndices.at(s);
        if (gridColumn) {
            const DVector3D position = PositionIn(grids.value(t), index);
            values.append(id == -5 ? position.x : id == -6 ? position.y : position.z);
        } else if (variableColumn) {
            values.append(ValueAt(solutions.value(t), index));
        } else if (id == -18) {
            values.append(lengths.value(s, 0.0));
        } else {
            values.append(Value(s, id));
        }
    }
    ReleaseGrids(grids);
    for (ISolution *solution : qAsConst(solutions))
        Release(solution);
    return values;
}
