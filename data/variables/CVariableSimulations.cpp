/*
 * Works out which simulations a variable belongs to: its own, if that still exists, followed by
 * those of its inputs, without repeats. Each result is stored under the variable's address and
 * serves later calls, so an instance is meant for one pass during which no variable changes or is
 * deleted.
 */
#include "data/variables/CVariableSimulations.h"

#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

#include <vector>

namespace {

struct SFrame
{
    const IVariable *variable;
    QVector<qint64> inputIds;
    int next = 0;
};

const IVariable *FindInput(qint64 id)
{
    return id == -1 ? nullptr : CVariableManager::Instance()->FindVariable(id);
}

} // namespace

const QVector<qint64> &CVariableSimulations::Of(const IVariable &variable)
{
    const auto known = m_Known.constFind(&variable);
    if (known != m_Known.constEnd())
        return *known;
    // Depth first without recursion, as a chain of inputs may be long; an
    // input met again while its walk is open (a cycle) adds nothing.
    QSet<const IVariable *> open;
    std::vector<SFrame> stack;
    stack.push_back(SFrame{&variable, variable.GetDependencyIds(false)});
    open.insert(&variable);
    while (!stack.empty()) {
        SFrame &top = stack.back();
        if (top.next < top.inputIds.size()) {
            // The index moves on before the input is pushed, so this frame resumes at the next
            // input. The push may move the stack's storage, so top must not be used after it.
            const IVariable *input = FindInput(top.inputIds.at(top.next++));
            if (!input || open.contains(input) || m_Known.contains(input))
                continue;
            open.insert(input);
            stack.push_back(SFrame{input, input->GetDependencyIds(false)});
            continue;
        }
        QVector<qint64> ids;
        const qint64 own = top.variable->GetSimulationId();
        if (own != -1 && CSimulationManager::Instance()->FindSimulation(own))
            ids.append(own);
        for (qint64 inputId : top.inputIds) {
            const IVariable *input = FindInput(inputId);
            const auto inputIds = input ? m_Known.constFind(input) : m_Known.constEnd();
            if (inputIds == m_Known.constEnd())
                continue;
            for (qint64 id : *inputIds) {
                if (!ids.contains(id))
                    ids.append(id);
            }
        }
        open.remove(top.variable);
        m_Known.insert(top.variable, ids);
        stack.pop_back();
    }
    // The reference points into the stored results; use it before the next call, which may insert
    // more.
    return m_Known[&variable];
}
