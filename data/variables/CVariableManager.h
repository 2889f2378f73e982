#pragma once

#include "data/variables/SVariableInput.h"

#include <QByteArray>
#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

class IVariable;

// The registry of every variable of the process. It gives out ids, owns the
// variables, finds them by id, name (through hashes), signature or
// simulation, removes a
// variable with everything derived from it and passes a change of one
// variable on to its dependents. GUI thread only; it takes no lock.
class CVariableManager
{
public:
    static CVariableManager *Instance();

    // The process-wide registry comes from Instance; a registry of one's
    // own serves where variables are kept apart from it.
    CVariableManager();
    // Deletes every variable in list order.
    ~CVariableManager();

    CVariableManager(const CVariableManager &) = delete;
    CVariableManager &operator=(const CVariableManager &) = delete;

    // Gives the variable an id that no variable of this registry ever had
    // and lists it; a variable listed already keeps its id.
    qint64 Add(IVariable *variable);
    // The list position of the id, searched from the end; -1 when absent.
    int IndexOf(qint64 id) const;
    IVariable *FindVariable(qint64 id) const;
    const QVector<IVariable *> &GetVariables() const { return m_Variables; }
    // The first variable with exactly this simulation, name and location.
    qint64 FindByName(qint64 simulationId, const QString &name, qint32 dataLocation) const;
    // The first found at data location 0, then 1, then 2, as display files
    // name variables; -1 for an empty name or none.
    qint64 FindByNameAtAnyLocation(qint64 simulationId, const QString &name) const;
    qint64 FindBySignature(const QByteArray &signature) const;
    // The same, then, when nothing matches, the first variable of the
    // simulation that matches apart from the data sources (see
    // IVariable::MatchesSignature).
    qint64 FindBySignature(const QByteArray &signature, qint64 simulationId) const;
    IVariable *FindBlankingVariable(qint64 simulationId, qint32 dataLocation) const;
    // The variables whose only simulation is the one given (include shared:
    // also those that span it with others), the primary ones first. -1
    // gives the variables of no simulation or of several.
    QVector<qint64> CollectSimulationVariables(qint64 simulationId, bool includeShared) const;
    // Whether the name has none of the characters a name may not hold, nor
    // is empty.
    static bool IsNameAllowed(const QString &name);
    // Whether the name may be given to the variable (-1 for a new one) of
    // the simulation at the location.
    bool IsNameAvailable(qint64 variableId, const QString &name, qint64 simulationId,
                         qint32 dataLocation) const;

    // The listed variables, in registry order, whose inputs name the id,
    // and when recursive those whose inputs name one of them, and so on.
    QVector<qint64> DependentIds(qint64 id, bool recursive) const;
    // Whether the listed variable of the candidate id depends on the id,
    // through listed variables.
    bool HasDependent(qint64 id, qint64 candidateId) const;
    // Brings the lookup of dependents up to date with the listed variable's
    // inputs, which were `before`.
    void ReindexInputs(const IVariable *variable, const QVector<SVariableInput> &before);
    // Brings the lookup by name up to date with the listed variable's name,
    // which was `before`.
    void ReindexName(const IVariable *variable, const QString &before);

    // Removes and deletes the variable and every variable that depends on
    // it, the dependents first.
    void Remove(qint64 id);
    void RemoveSimulationVariables(qint64 simulationId);
    // Removes the file variables of the simulation that its solutions no
    // longer provide, with their dependents.
    void PruneUnusedPrimary(qint64 simulationId);
    void DropCachedFields(qint64 id, const QVector<qint64> &dependents) const;
    // Re-sets the formulas of the dependents of the variable from their
    // display forms, empties their caches and refreshes their drawables.
    // A notification issued while one runs does nothing.
    void NotifyVariableChanged(qint64 id);

    // Takes the variable out of the list without deleting it; for a
    // variable that is being destroyed.
    void Unlist(IVariable *variable);

private:
    // Removes the variables with everything that depends on them: for each
    // in turn its dependents not yet removed, the last listed first, then
    // itself.
    void RemoveWithDependents(const QVector<qint64> &ids);
    // Adds the dependents of the id that are not found yet to both lists,
    // theirs as well when recursive.
    void CollectDependents(qint64 id, bool recursive, QSet<qint64> &found, QVector<qint64> &ids) const;
    void IndexInputs(const IVariable *variable, const QVector<SVariableInput> &inputs, bool add);
    // The id of the first listed variable of the name that matches; -1
    // for none.
    qint64 FirstNamed(const QString &name, const std::function<bool(const IVariable &)> &matches) const;
    // Takes the variable out of the lookups (not out of the list).
    void Unindex(const IVariable *variable);

    bool m_bNotifying = false;
    qint64 m_nLastId = 0;
    QVector<IVariable *> m_Variables;
    QHash<qint64, IVariable *> m_ById;
    // The listed variables whose inputs name the id, by the id.
    QHash<qint64, QSet<const IVariable *>> m_Dependents;
    // The listed variables by name.
    QMultiHash<QString, const IVariable *> m_ByName;
};
