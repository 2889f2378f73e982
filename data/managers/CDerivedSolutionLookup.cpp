/*
 * Turns a variable into a new solution by asking the manager for the solution of each input and
 * handing them all to one object that computes from them. An input may itself be derived, so the
 * manager and this class can call each other in turn; a per-thread list of the variables being
 * resolved ends that recursion on a cycle. GivesValues walks the inputs by the same source rules
 * as Build but creates no solution. Which class Build creates depends on whether the variable is a
 * gradient and whether every input is a CSolution.
 */
#include "data/managers/CDerivedSolutionLookup.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/derived/CGradientScalarSolution.h"
#include "data/solution/derived/CSolutionVariable.h"
#include "data/solution/derived/CUnstructredGradientScalarSolution.h"
#include "data/solution/derived/CUnstructredSolutionVariable.h"
#include "data/solution/wrappers/CSolutionGrid.h"
#include "data/variables/CGradientScalarVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/CDebugLog.h"

#include <QVector>

namespace {

// The variables whose solutions this thread is building, innermost last.
thread_local QVector<qint64> t_variablesInProgress;

// Marks the variable as being built for as long as it lives.
class CInProgress
{
public:
    // Objects of this class live in nested scopes, so the last entry is the one this object added,
    // whichever return ends the scope. The list is per thread, so another thread building the same
    // variable is not mistaken for a cycle.
    explicit CInProgress(qint64 variableId) { t_variablesInProgress.append(variableId); }
    ~CInProgress() { t_variablesInProgress.removeLast(); }
    CInProgress(const CInProgress &) = delete;
    CInProgress &operator=(const CInProgress &) = delete;
};

// Gives back the inputs gathered so far when a later one fails, because no solution exists yet to
// own them.
void DisposeAll(const QVector<ISolution *> &solutions)
{
    for (ISolution *solution : solutions)
        solution->Dispose();
}

} // namespace

qint64 CDerivedSolutionLookup::ItemOnSameGrid(qint64 from, qint64 to, qint64 itemId)
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    const ISimulation *source = simulations->FindSimulation(from);
    CItem *item = source ? source->FindItem(itemId, -1) : nullptr;
    const qint64 type = item ? item->GetItemType() : 0;
    const QByteArray key = item ? item->GetGridKey() : QByteArray();
    const ISimulation *target = simulations->FindSimulation(to);
    if (!target)
        return -1;
    // The item is matched by type and grid key, not by id; if several items match, the first one
    // is taken.
    const QVector<CItem *> items = target->FindItemsWithGridKey(type, key);
    return items.isEmpty() ? -1 : items.first()->GetId();
}

bool CDerivedSolutionLookup::FindInputSource(const SVariableInput &input, qint64 simulationId, qint64 itemId,
                                             SInputSource &source)
{
    source.variableId = static_cast<qint64>(input.id);
    const IVariable *variable =
        source.variableId == -1 ? nullptr : CVariableManager::Instance()->FindVariable(source.variableId);
    if (!variable)
        return false;
    // A variable with simulation -1 is read in the asking simulation. One tied to simulation 7 but
    // asked for from simulation 3 is read in 7, on the item of 7 that matches the grid of itemId
    // in 3.
    source.simulationId = variable->GetSimulationId() == -1 ? simulationId : variable->GetSimulationId();
    source.itemId = source.simulationId == simulationId ? itemId : ItemOnSameGrid(simulationId, source.simulationId, itemId);
    // True even when no matching item was found, so callers have to test itemId themselves.
    return true;
}

bool CDerivedSolutionLookup::GivesValues(IVariable *variable, qint64 simulationId, qint64 itemId)
{
    if (!variable)
        return false;
    if (variable->IsGridField())
        return true;
    if (t_variablesInProgress.contains(variable->GetId()))
        return false;
    const CInProgress inProgress(variable->GetId());
    for (const SVariableInput &input : variable->GetInputs()) {
        SInputSource source;
        // When any item will do, a source item of -1 is passed on as the same question; when a
        // particular item was asked for, it means there is no match and ends the walk.
        if (!FindInputSource(input, simulationId, itemId, source) || (itemId != -1 && source.itemId == -1) ||
            !m_manager.GivesValues(source.variableId, source.simulationId, source.itemId))
            return false;
    }
    return true;
}

ISolution *CDerivedSolutionLookup::Build(IVariable *variable, qint64 simulationId, qint64 itemId, double time,
                                         const IVector3D &windowMin, const IVector3D &windowMax)
{
    if (!variable)
        return nullptr;
    if (variable->IsGridField()) {
        IGrid *grid = CGridManager::Instance().getGrid(simulationId, itemId, -1, time);
        return grid ? new CSolutionGrid(grid) : nullptr;
    }
    if (t_variablesInProgress.contains(variable->GetId())) {
        DebugLog(QStringLiteral("CSolutionManager: variable %1 depends on itself through its inputs - no solution")
                     .arg(variable->GetId()),
                 0, false, false);
        return nullptr;
    }
    // Marked before the inputs are looked up, because those lookups can lead back to Build on this
    // thread.
    const CInProgress inProgress(variable->GetId());

    QVector<ISolution *> inputs;
    QVector<SSolutionInputKey> inputKeys;
    for (const SVariableInput &input : variable->GetInputs()) {
        SInputSource source;
        if (!FindInputSource(input, simulationId, itemId, source)) {
            DisposeAll(inputs);
            return nullptr;
        }
        // An input time of -1 follows the requested time and any other value fixes it: for a
        // request at 2.5, an input with -1 is read at 2.5 and one with 0 at 0.
        const double inputTime = input.time == -1.0 ? time : input.time;
        const qint64 inputSimulation = source.simulationId;
        const qint64 inputItem = source.itemId;
        ISolution *solution = inputItem == -1 ? nullptr
                                              : m_manager.GetSolution(source.variableId, inputSimulation, inputItem,
                                                                      inputTime, windowMin, windowMax);
        if (!solution) {
            DisposeAll(inputs);
            return nullptr;
        }
        inputs.append(solution);
        // The key holds the resolved simulation, item and time, and is added together with its
        // solution so that both lists keep the same order.
        inputKeys.append(SSolutionInputKey{inputSimulation, inputItem, inputTime});
    }

    QVector<CSolution *> structured;
    for (ISolution *input : inputs) {
        auto *block = dynamic_cast<CSolution *>(input);
        // Stopping early leaves the list short, which is what the size test below detects: if the
        // second of three inputs is no CSolution, 1 is compared with 3. With no inputs both sizes
        // are 0 and the structured classes are used.
        if (!block)
            break;
        structured.append(block);
    }
    const bool allStructured = structured.size() == inputs.size();

    // The new solution owns the inputs from here on.
    if (const auto *gradient = dynamic_cast<const CGradientScalarVariable *>(variable)) {
        const IVector3D ids = gradient->GetComponentIds();
        if (allStructured) {
            auto *solution = new CGradientScalarSolution(structured, simulationId, itemId, time, ids.i, ids.j, ids.k,
                                                         gradient->GetKind());
            if (solution->HasField())
                return solution;
            // Only the new solution is disposed here and in the branches below; it owns the
            // inputs, so calling DisposeAll as well would release them twice.
            solution->Dispose();
            return nullptr;
        }
        auto *solution = new CUnstructredGradientScalarSolution(inputs, simulationId, itemId, time, ids.i, ids.j,
                                                                ids.k, gradient->GetKind());
        if (solution->HasField())
            return solution;
        solution->Dispose();
        return nullptr;
    }
    if (allStructured) {
        auto *solution =
            new CSolutionVariable(structured, variable->GetId(), simulationId, itemId, time, inputKeys);
        if (solution->IsUsable())
            return solution;
        solution->Dispose();
        return nullptr;
    }
    // The full input list is passed, since the structured one ends at the first input that is no
    // CSolution.
    auto *solution = new CUnstructredSolutionVariable(inputs, variable->GetId(), simulationId, itemId, time, inputKeys);
    if (solution->IsUsable())
        return solution;
    solution->Dispose();
    return nullptr;
}
