/*
 * Gives variables their common behaviour: signatures that survive a change of ids, queries over
 * the dependency graph, drawable updates, cached value ranges, and neutral defaults for formulas
 * and evaluation. Variables hold their inputs by id and resolve them through CVariableManager at
 * each use. Input changes go through NoteInputsChanged, because the cycle test, the drawable walk
 * and cache invalidation ask the registry for dependents. A range request tries the cache, then
 * each item's solution, and scans the values when the solution has no range. During a save,
 * signatures and restart digests share one memo behind a mutex, which must be released before a
 * step that may lock it again.
 */
#include "data/variables/IVariable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/CStateSaveScope.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/IDrawableRegistry.h"
#include "data/grid/IGrid.h"
#include "data/solution/CSolution.h"
#include "data/solution/CUnstructredSolution.h"
#include "data/solution/ISolution.h"
#include "data/solution/ISolutionLookup.h"
#include "data/task/CFieldLoadNotice.h"
#include "data/task/CReadProgress.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CVariableSimulations.h"
#include "data/variables/VariableText.h"
#include "foundation/pack/CByteArrayReadStream.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QHash>
#include <QMutex>

#include <limits>
#include <tuple>
#include <vector>

namespace {

// Index bounds passed with each solution request here. Node indices start at 1; the upper bound is
// the same for every item and does not follow its dimensions.
const IVector3D WholeBlockMin{1, 1, 1};
const IVector3D WholeBlockMax{32000, 32000, 32000};

IVariable *Find(qint64 id)
{
    return CVariableManager::Instance()->FindVariable(id);
}

// Input ids are held as double, with -1.0 for no variable. The cast back is exact for whole
// numbers up to 2^53.
IVariable *Find(double id)
{
    return Find(qint64(id));
}

// What a save works out once, kept while it is open (CStateSaveScope):
// the signatures of the variables and the digests of the simulations'
// restart records, which grow with the simulation's blocks.
struct SSaveMemo
{
    // Number of the save the two tables belong to; 0 stands for no save.
    quint64 save = 0;
    // Keyed by address, so an entry has meaning only within the save that made it: a later
    // variable could be given the same address.
    QHash<const IVariable *, QByteArray> signatures;
    QHash<qint64, QByteArray> digests;
};

// Not recursive: a thread that holds a CSaveMemoAccess and creates a second one during an open
// save would block on itself.
QMutex g_MemoMutex;
SSaveMemo g_Memo;

// The memo of the open save, emptied when another one opened; null when
// none is open. Holds g_MemoMutex while it lives.
class CSaveMemoAccess
{
public:
    // The save number is read once and kept, so the destructor unlocks exactly when the
    // constructor locked, even if the save closes in between.
    CSaveMemoAccess() : m_nSave(CStateSaveScope::Current())
    {
        if (m_nSave == 0)
            return;
        g_MemoMutex.lock();
        // A different number means the entries were worked out for another save, whose names,
        // inputs or restart data may have differed since.
        if (g_Memo.save != m_nSave)
            g_Memo = SSaveMemo{m_nSave, {}, {}};
    }
    ~CSaveMemoAccess()
    {
        if (m_nSave != 0)
            g_MemoMutex.unlock();
    }
    CSaveMemoAccess(const CSaveMemoAccess &) = delete;
    CSaveMemoAccess &operator=(const CSaveMemoAccess &) = delete;

    // The pointer may be used only while this object lives, as the lock ends with it.
    SSaveMemo *Memo() const { return m_nSave == 0 ? nullptr : &g_Memo; }

private:
    const quint64 m_nSave;
};

// The digest of the simulation's restart record that a signature holds in
// its place; an empty record is kept as it is.
QByteArray RestartDigest(const ISimulation &simulation)
{
    {
        // The inner block releases the lock before the record is built and hashed. Two threads may
        // therefore both compute a digest; the later insert replaces the earlier one.
        const CSaveMemoAccess access;
        if (SSaveMemo *memo = access.Memo()) {
            const auto found = memo->digests.constFind(simulation.GetSimulationId());
            if (found != memo->digests.constEnd())
                return *found;
        }
    }
    const QByteArray record = simulation.SaveRestartData();
    const QByteArray digest =
        record.isEmpty() ? QByteArray() : QCryptographicHash::hash(record, QCryptographicHash::Sha256);
    const CSaveMemoAccess access;
    if (SSaveMemo *memo = access.Memo())
        memo->digests.insert(simulation.GetSimulationId(), digest);
    return digest;
}

// Two separate tests, not an else: the first value put into an empty range has to set both limits,
// so 5 turns (max, -max) into (5, 5). A NaN fails both comparisons and leaves the range alone.
void Merge(VariableRange &range, double value)
{
    if (value < range.first)
        range.first = value;
    if (value > range.second)
        range.second = value;
}

// The other range must not be empty. Merging (max, -max) into (2, 7) would raise the maximum to
// max and lower the minimum to -max, so callers compare the two limits first.
void Merge(VariableRange &range, const VariableRange &other)
{
    Merge(range, other.first);
    Merge(range, other.second);
}

// The range of the block's nodes (i outermost, k innermost, blanked nodes
// skipped) read by rows along i. The merged values are those of the node
// loop; the order only decides which zero, +0 or -0, an extreme of 0 keeps:
// the first in the node loop's order, as the loop would.
VariableRange ScanRowsRange(CSolution &values, CSolution *blanking, const IVector3D &dims)
{
    VariableRange range = IVariable::EmptyRange();
    // Every node is read, as the node loop reads them.
    const std::vector<quint8> all(static_cast<size_t>(dims.i), quint8(1));
    std::vector<double> row(all.size());
    std::vector<double> blank(blanking ? all.size() : 0);
    double firstZero = 0.0;
    // Starts past the last i, so the first zero found compares lower and is taken.
    IVector3D firstZeroAt{dims.i + 1, 0, 0};
    for (qint64 k = 1; k <= dims.k; ++k) {
        for (qint64 j = 1; j <= dims.j; ++j) {
            // One call fills a whole row of dims.i values from i = 1; row[i - 1] then belongs to
            // node i.
            values.GetRowValues(1, j, k, dims.i, all.data(), row.data());
            if (blanking)
                blanking->GetRowValues(1, j, k, dims.i, all.data(), blank.data());
            for (qint64 i = 1; i <= dims.i; ++i) {
                const size_t at = static_cast<size_t>(i - 1);
                // A blanking value of 0 marks a hole; its node counts neither for the range nor
                // for the first zero.
                if (blanking && blank[at] == 0.0)
                    continue;
                const double value = row[at];
                Merge(range, value);
                // The comparison with 0.0 holds for -0 as well. With +0 at (2,1,1) and -0 at
                // (1,2,1), the rows meet +0 first, but (1,2,1) comes first in i, j, k order, so -0
                // replaces it.
                if (value == 0.0 && std::make_tuple(i, j, k) < std::make_tuple(firstZeroAt.i, firstZeroAt.j,
                                                                                firstZeroAt.k)) {
                    firstZero = value;
                    firstZeroAt = IVector3D{i, j, k};
                }
            }
        }
    }
    // An extreme equal to 0 means that at least one zero was merged, so firstZero has been set by
    // then.
    if (range.first == 0.0)
        range.first = firstZero;
    if (range.second == 0.0)
        range.second = firstZero;
    return range;
}

// True when the solution's row reads cover exactly the item's nodes.
bool ReadsItemRows(const CSolution *solution, const IVector3D &dims)
{
    // A null solution gives false, so the result of a failed cast can be passed directly. Origin
    // and size must both match, since ScanRowsRange reads from node 1 up to the item's dimensions.
    return solution && solution->GetOrigin() == IVector3D{1, 1, 1} && solution->GetNodeDims() == dims;
}

} // namespace

IVariable::IVariable(qint64 simulationId, bool registerVariable)
    : m_nSimulationId(simulationId)
{
    if (registerVariable)
        Register();
}

IVariable::~IVariable()
{
    // Runs before Unlist because the walk asks the registry for this variable's dependents.
    // Virtual calls made from a destructor of this class reach this class's versions, as the
    // derived part is already gone.
    DetachFromDrawables();
    // The registry takes a variable out of its list before deleting it; one
    // deleted by anyone else must not stay listed.
    CVariableManager::Instance()->Unlist(this);
}

void IVariable::Register()
{
    CVariableManager::Instance()->Add(this);
}

void IVariable::SetName(const QString &name)
{
    const QString before = m_Name;
    m_Name = name;
    // An id of -1 means the variable has none yet, and the registry is not told. Otherwise it gets
    // the old name too, to find the entry that has to move.
    if (m_nId != -1)
        CVariableManager::Instance()->ReindexName(this, before);
}

VariableRange IVariable::EmptyRange()
{
    const double largest = std::numeric_limits<double>::max();
    return VariableRange(largest, -largest);
}

QByteArray IVariable::GetSignature() const
{
    {
        // Closed again before the fields are written: the inputs' signatures and RestartDigest
        // take the same lock further down.
        const CSaveMemoAccess access;
        if (SSaveMemo *memo = access.Memo()) {
            const auto found = memo->signatures.constFind(this);
            if (found != memo->signatures.constEnd())
                return *found;
        }
    }
    // MatchesSignature reads these fields in the same order and with the same types; a change here
    // needs its counterpart there.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << m_bPrimary << m_Name << qint64(m_nAuxKind) << qint64(m_nValueKind) << qint64(m_nDataLocation)
        << m_bBlanking << m_bSignatureFlag;
    out << qint64(m_Inputs.size());
    for (const SVariableInput &input : m_Inputs) {
        const IVariable *variable = input.id == -1.0 ? nullptr : Find(input.id);
        // An input that is not registered is written as an empty array, followed by its time all
        // the same. The recursion relies on the inputs forming no cycle.
        out << (variable ? variable->GetSignature() : QByteArray()) << input.time;
    }
    // A count below zero tells that the restart records are given by their
    // digests: a record grows with the simulation's blocks, and each
    // drawable's record holds the signature.
    const QVector<qint64> simulationIds = GetSimulationIds();
    // The extra -1 keeps a count of zero recognisable: no simulations are written as -1 and two as
    // -3, while the older form writes 0 and 2.
    out << -qint64(simulationIds.size()) - 1;
    for (qint64 simulationId : simulationIds) {
        const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
        out << (simulation ? RestartDigest(*simulation) : QByteArray());
    }
    const CSaveMemoAccess access;
    if (SSaveMemo *memo = access.Memo())
        memo->signatures.insert(this, bytes);
    return bytes;
}

// Reads the bytes in the order GetSignature wrote them and stops at the first difference or read
// error. Inputs are compared by position, each through its own nested signature.
bool IVariable::MatchesSignature(const QByteArray &bytes, bool sameSources) const
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    bool primary = false;
    QString name;
    qint64 auxKind = 0;
    qint64 valueKind = 0;
    qint64 location = 0;
    bool blanking = false;
    bool signatureFlag = false;
    qint64 inputCount = 0;
    in >> primary >> name >> auxKind >> valueKind >> location >> blanking >> signatureFlag >> inputCount;
    if (in.status() != QDataStream::Ok || primary != m_bPrimary || name != m_Name || auxKind != m_nAuxKind
        || valueKind != m_nValueKind || location != m_nDataLocation || blanking != m_bBlanking
        || signatureFlag != m_bSignatureFlag || inputCount != m_Inputs.size())
        return false;
    for (const SVariableInput &input : m_Inputs) {
        QByteArray inputBytes;
        double time = 0.0;
        in >> inputBytes >> time;
        if (in.status() != QDataStream::Ok)
            return false;
        const IVariable *variable = input.id == -1.0 ? nullptr : Find(input.id);
        // A missing input matches only an empty array, which is what GetSignature writes for one.
        if (variable ? !variable->MatchesSignature(inputBytes, sameSources) : !inputBytes.isEmpty())
            return false;
        if (time != input.time)
            return false;
    }
    const QVector<qint64> simulationIds = GetSimulationIds();
    qint64 simulationCount = 0;
    in >> simulationCount;
    // Older signatures hold the restart records themselves.
    const bool digests = simulationCount < 0;
    // Undoes the encoding of the count: -3 becomes -(-3 + 1) = 2, and -1 becomes 0.
    if (digests)
        simulationCount = -(simulationCount + 1);
    if (in.status() != QDataStream::Ok || simulationCount != simulationIds.size())
        return false;
    for (qint64 simulationId : simulationIds) {
        // Read even without sameSources, so that the stream stays in step and a truncated
        // signature is still refused.
        QByteArray restartData;
        in >> restartData;
        if (in.status() != QDataStream::Ok)
            return false;
        ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
        if (!simulation)
            return false;
        // An empty record stands for itself.
        if (sameSources && !(digests && !restartData.isEmpty() ? restartData == RestartDigest(*simulation)
                                                               : simulation->RestoreRestartData(restartData)))
            return false;
    }
    return true;
}

bool IVariable::IsFullyDerived() const
{
    if (m_bPrimary)
        return false;
    for (qint64 id : GetDependencyIds(false)) {
        const IVariable *input = Find(id);
        // Inputs that are no longer registered are passed over, so a non-primary variable without
        // registered inputs counts as fully derived.
        if (input && !input->IsFullyDerived())
            return false;
    }
    return true;
}

void IVariable::RefreshDrawables()
{
    UpdateDrawables(false);
}

void IVariable::DetachFromDrawables()
{
    UpdateDrawables(true);
}

void IVariable::UpdateDrawables(bool detach)
{
    QSet<const IVariable *> done;
    QVector<qint64> views;
    // The walk gathers the views first; they are redrawn once every affected drawable has been
    // updated.
    WalkDrawables(detach, done, views);
    for (qint64 viewId : views)
        CWidgetManager::Instance()->UpdateViews(viewId, false, true);
}

void IVariable::WalkDrawables(bool detach, QSet<const IVariable *> &done, QVector<qint64> &views)
{
    // Dependents can be reached by several paths: if B and C use A and D uses both, D would
    // otherwise be handled twice. The set also ends the walk on a cycle.
    if (done.contains(this))
        return;
    done.insert(this);
    if (m_nId != -1) {
        if (IDrawableRegistry *drawables = IDrawableRegistry::Current())
            drawables->UpdateVariableDrawables(m_nId, detach, views);
    }
    for (qint64 id : GetDependentIds(false)) {
        if (IVariable *dependent = Find(id))
            dependent->WalkDrawables(detach, done, views);
    }
}

bool IVariable::HasTimedInputs() const
{
    // The direct inputs are tested first, which spares the recursion when one of them has a time;
    // -1.0 stands for no time.
    for (const SVariableInput &input : m_Inputs) {
        if (input.time != -1.0)
            return true;
    }
    for (const SVariableInput &input : m_Inputs) {
        const IVariable *variable = input.id == -1.0 ? nullptr : Find(input.id);
        if (variable && variable != this && variable->HasTimedInputs())
            return true;
    }
    return false;
}

QVector<qint64> IVariable::GetDependencyIds(bool recursive) const
{
    QVector<qint64> ids;
    for (const SVariableInput &input : m_Inputs) {
        // An input without a variable contributes -1 to the list, so users of the ids must expect
        // one that names nothing.
        if (!ids.contains(qint64(input.id)))
            ids.append(qint64(input.id));
    }
    if (recursive)
        CollectDependencyIds(ids);
    return ids;
}

// Expects the direct input ids in the list and appends to it. If 1 has inputs 2 and 3, 2 has 4, 4
// has 5 and 3 has 6, the list grows from 2, 3 to 2, 3, 4, 5, 6.
void IVariable::CollectDependencyIds(QVector<qint64> &ids) const
{
    // Each input's own ids follow its turn, then its inputs' in depth-first
    // order; every variable is walked once, without recursion, as a chain of
    // inputs may be long.
    struct SFrame
    {
        QVector<qint64> inputIds;
        int next = 0;
    };
    QSet<qint64> listed(ids.begin(), ids.end());
    // Starts with this variable, so a path leading back to it is not followed again.
    QSet<const IVariable *> walked{this};
    std::vector<SFrame> stack;
    stack.push_back(SFrame{ids});
    while (!stack.empty()) {
        SFrame &top = stack.back();
        if (top.next == top.inputIds.size()) {
            stack.pop_back();
            continue;
        }
        // The position advances before the push below, which may move the stack's storage and
        // leave the reference to the top frame dangling.
        const qint64 id = top.inputIds.at(top.next++);
        const IVariable *input = id == -1 ? nullptr : Find(id);
        if (!input || walked.contains(input))
            continue;
        walked.insert(input);
        const QVector<qint64> inputIds = input->GetDependencyIds(false);
        for (qint64 inputId : inputIds) {
            // Keeps repeats out of the result, while the frame still gets the full list; the
            // walked set decides what is entered.
            if (!listed.contains(inputId)) {
                listed.insert(inputId);
                ids.append(inputId);
            }
        }
        stack.push_back(SFrame{inputIds});
    }
}

QVector<qint64> IVariable::GetSimulationIds() const
{
    return CVariableSimulations().Of(*this);
}

// Changes nothing, and reports nothing, when the new id would make the variable depend on itself.
// Otherwise every input with the old id is switched and keeps its time.
void IVariable::ReplaceInputId(qint64 oldId, qint64 newId)
{
    if (WouldFormCycle(newId))
        return;
    const QVector<SVariableInput> before = m_Inputs;
    for (SVariableInput &input : m_Inputs) {
        if (input.id == double(oldId))
            input.id = double(newId);
    }
    NoteInputsChanged(before);
}

// Replaces the whole list without testing for cycles, unlike ReplaceInputId. The old list is kept
// so that the registry can tell which entries to drop.
void IVariable::SetInputs(const QVector<SVariableInput> &inputs)
{
    const QVector<SVariableInput> before = m_Inputs;
    m_Inputs = inputs;
    NoteInputsChanged(before);
}

void IVariable::AppendInput(const SVariableInput &input)
{
    const QVector<SVariableInput> before = m_Inputs;
    m_Inputs.append(input);
    NoteInputsChanged(before);
}

void IVariable::ClearInputs()
{
    const QVector<SVariableInput> before = m_Inputs;
    m_Inputs.clear();
    NoteInputsChanged(before);
}

void IVariable::SetInputId(int position, double id)
{
    // The position must be that of an existing input; its time stays as it is.
    const QVector<SVariableInput> before = m_Inputs;
    m_Inputs[position].id = id;
    NoteInputsChanged(before);
}

void IVariable::NoteInputsChanged(const QVector<SVariableInput> &before)
{
    // Called after the list has changed, so the registry sees the new inputs on the variable and
    // the old ones in the argument. Without an id there is nothing to report.
    if (m_nId != -1)
        CVariableManager::Instance()->ReindexInputs(this, before);
}

// If variable 8 already depends on variable 5, giving 5 the input 8 would close a loop, so the
// answer is true. An input id of -1 adds no edge and cannot form one.
bool IVariable::WouldFormCycle(qint64 inputId) const
{
    if (inputId == -1 || m_nId == -1)
        return false;
    if (inputId == m_nId)
        return true;
    // The input depends on this variable when it is among this variable's
    // dependents, which a new variable has none of.
    return CVariableManager::Instance()->HasDependent(m_nId, inputId);
}

QVector<qint64> IVariable::GetDependentIds(bool recursive) const
{
    return CVariableManager::Instance()->DependentIds(m_nId, recursive);
}

bool IVariable::DependsOn(qint64 id) const
{
    return GetDependencyIds(true).contains(id);
}

VariableRange IVariable::GetValueRange(qint64 viewId, qint64 simulationId, qint64 itemId)
{
    const double time = CSimulationManager::Instance()->GetSimulationTime(viewId, simulationId, false);
    // The item is part of the key, so the range over all items (-1) has an entry apart from those
    // of single items.
    const QString key = QStringLiteral("%1@%2@%3").arg(simulationId).arg(ExactNumberText(time)).arg(itemId);
    const auto cached = m_RangeCache.constFind(key);
    // A cached empty range counts as a miss and is worked out again, since values may have become
    // available.
    if (cached != m_RangeCache.constEnd() && cached->first <= cached->second)
        return *cached;

    // A variable of no simulation, or of one that is not open, has no items
    // to scan.
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    if (!simulation)
        return EmptyRange();
    const QVector<qint64> itemIds = itemId == -1 ? simulation->GetItemIdList(-1) : QVector<qint64>{itemId};
    const IVariable *blank = CVariableManager::Instance()->FindBlankingVariable(simulationId, m_nDataLocation);
    const qint64 blankId = blank ? blank->GetId() : -1;

    ISolutionLookup &lookup = ISolutionLookup::Instance();
    VariableRange range = EmptyRange();
    // A range that a refused field left out is not kept: asked again, the
    // field is met, and refused, again.
    const qint64 refusals = CFieldLoadNotice::RefusalCount();
    for (qint64 id : itemIds) {
        // Each item's values may be read from its file.
        CReadProgress::Step();
        CItem *item = simulation->FindItem(id, -1);
        // Items that are gone or have grid type 0 add nothing to the range.
        if (!item || item->GetGridType() == 0)
            continue;
        ISolution *solution = lookup.GetSolution(m_nId, simulationId, id, time, WholeBlockMin, WholeBlockMax);
        if (!solution)
            continue;
        // A range the solution already knows saves the scan. Otherwise the scan's result is handed
        // back to the solution, and merged only if it is not empty.
        const SolutionRange own = solution->GetValueRange(0, false);
        if (own.second >= own.first) {
            Merge(range, own);
        } else {
            const VariableRange itemRange = ScanItemRange(solution, item, simulationId, blankId, time);
            solution->SetValueRange(0, itemRange);
            if (itemRange.first <= itemRange.second)
                Merge(range, itemRange);
        }
        // Each solution obtained from the lookup is given back in the same pass, after its last
        // use.
        solution->Dispose();
    }
    if (CFieldLoadNotice::RefusalCount() == refusals)
        m_RangeCache.insert(key, range);
    return range;
}

// Grid type 1 is scanned over its nodes without the blanked ones, type 2 over its nodes or cells
// without blanking. Any other combination gives the empty range.
VariableRange IVariable::ScanItemRange(ISolution *solution, CItem *item, qint64 simulationId, qint64 blankId,
                                       double time) const
{
    ISolutionLookup &lookup = ISolutionLookup::Instance();
    VariableRange range = EmptyRange();
    auto *structured = dynamic_cast<IStructredSolution *>(solution);
    if (item->GetGridType() == 1 && structured) {
        // The blanking values are requested with time -1.0, not with the time of the scanned
        // values.
        ISolution *blankSolution = blankId == -1 ? nullptr
                                                 : lookup.GetSolution(blankId, simulationId, item->GetId(), -1.0,
                                                                      WholeBlockMin, WholeBlockMax);
        auto *blanking = dynamic_cast<IStructredSolution *>(blankSolution);
        const IVector3D dims = item->GetDimensions();
        auto *rows = dynamic_cast<CSolution *>(solution);
        auto *blankRows = dynamic_cast<CSolution *>(blankSolution);
        // Row reads need both solutions to cover exactly the item's nodes. If either does not, the
        // node loop below gives the same range one value at a time.
        if (ReadsItemRows(rows, dims) && (!blanking || ReadsItemRows(blankRows, dims))) {
            range = ScanRowsRange(*rows, blanking ? blankRows : nullptr, dims);
            if (blankSolution)
                blankSolution->Dispose();
            return range;
        }
        // With i outermost and k innermost, this order decides whether +0 or -0 is kept;
        // ScanRowsRange reproduces it and has to change along with it.
        for (qint64 i = 1; i <= dims.i; ++i) {
            for (qint64 j = 1; j <= dims.j; ++j) {
                for (qint64 k = 1; k <= dims.k; ++k) {
                    // The calls get copies, so the loop counters stay untouched whatever the
                    // callee does with its arguments.
                    qint64 bi = i, bj = j, bk = k;
                    if (blanking && blanking->GetValueAt(bi, bj, bk) == 0.0)
                        continue;
                    qint64 vi = i, vj = j, vk = k;
                    Merge(range, structured->GetValueAt(vi, vj, vk));
                }
            }
        }
        if (blankSolution)
            blankSolution->Dispose();
    } else if (item->GetGridType() == 2) {
        IGrid *grid = lookup.GetGrid(simulationId, item->GetId(), -1, time);
        if (grid) {
            // The zone's vertex count is known without loading its nodes.
            // The unstructured solutions answer by node at either location
            // (a cell-centred field of the file tells its cells' range
            // itself).
            const bool byNode = m_nDataLocation != 2 || dynamic_cast<CUnstructredSolution *>(solution) != nullptr;
            const qint64 count = byNode ? grid->GetDeclaredNodeCount() : grid->GetCellCount();
            // Indices start at 0 here, unlike the structured nodes, which start at 1.
            for (qint64 index = 0; index < count; ++index) {
                qint64 at = index;
                Merge(range, solution->GetValue(at));
            }
            grid->Dispose();
        }
    }
    return range;
}

void IVariable::InvalidateCache()
{
    QSet<const IVariable *> done;
    InvalidateCacheOnce(done);
}

void IVariable::InvalidateCacheOnce(QSet<const IVariable *> &done)
{
    // Visits a dependent once even if several inputs lead to it, and ends on a cycle.
    if (done.contains(this))
        return;
    done.insert(this);
    m_RangeCache.clear();
    for (qint64 id : GetDependentIds(false)) {
        if (IVariable *dependent = Find(id))
            dependent->InvalidateCacheOnce(done);
    }
}

// A variable without a formula refuses the text; a class that supports one overrides this together
// with GetFormula.
bool IVariable::SetFormula(const QString &, bool, bool)
{
    return false;
}

QString IVariable::GetFormula(bool, bool) const
{
    return QString();
}

double IVariable::EvaluateScalar(const double *, qint64, bool) const
{
    return 0.0;
}

double IVariable::EvaluateConstantScalar() const
{
    return 0.0;
}

// Goes through the virtual Into form, so a derived class that overrides EvaluateVectorInto changes
// both at once.
DVector3D IVariable::EvaluateVector(const double *values, qint64 count, bool tripleLayout) const
{
    DVector3D out;
    EvaluateVectorInto(values, count, tripleLayout, out);
    return out;
}

DVector3D IVariable::EvaluateConstantVector() const
{
    DVector3D out;
    EvaluateConstantVectorInto(out);
    return out;
}

void IVariable::EvaluateVectorInto(const double *, qint64, bool, DVector3D &out) const
{
    // The result is assigned even though nothing is computed, so a caller that reuses its vector
    // does not keep the previous point's value.
    out = DVector3D();
}

void IVariable::EvaluateConstantVectorInto(DVector3D &out) const
{
    out = DVector3D();
}
