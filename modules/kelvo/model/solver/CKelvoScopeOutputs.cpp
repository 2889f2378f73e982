/*
 * Copies the output lists of a solver into groups once, then writes the option lines of one scope
 * after another from that copy. The constructor sorts each entry's parameters by scope: triples
 * without a wildcard go into a hash, the others into a list that is tested one by one. Matching
 * joins the two for the asked scope and Write prints what it finds. The copy does not follow later
 * changes to the solver.
 */
#include "modules/kelvo/model/solver/CKelvoScopeOutputs.h"

#include "modules/kelvo/model/solver/CKelvoSolver.h"
#include "modules/kelvo/model/solver/KelvoScopes.h"

#include <QTextStream>

#include <algorithm>

namespace
{
bool IsOpen(const IVector3D &scope)
{
    return scope.i == kKelvoAnyScope || scope.j == kKelvoAnyScope || scope.k == kKelvoAnyScope;
}
} // namespace

CKelvoScopeOutputs::CKelvoScopeOutputs(const CKelvoSolver &solver)
{
    // One row per list, with pointers to the solver's getters, so that one loop reads all three;
    // the order of the rows is the order of the written lines.
    const struct {
        const char *list;
        const char *option;
        qint64 (CKelvoSolver::*count)() const;
        qint64 (CKelvoSolver::*id)(qint64) const;
        QStringList (CKelvoSolver::*parameters)(qint64) const;
        QVector<IVector3D> (CKelvoSolver::*scopes)(qint64) const;
        bool closed;
    } groups[] = {{"Output", "plot", &CKelvoSolver::GetOutputCount, &CKelvoSolver::GetOutputId,
                   &CKelvoSolver::GetOutputParameterList, &CKelvoSolver::GetOutputScopeInfoList, false},
                  {"Table", "table", &CKelvoSolver::GetTableCount, &CKelvoSolver::GetTableId,
                   &CKelvoSolver::GetTableParameterList, &CKelvoSolver::GetTableScopeInfoList, true},
                  {"Log", "log", &CKelvoSolver::GetLogCount, &CKelvoSolver::GetLogId,
                   &CKelvoSolver::GetLogParameterList, &CKelvoSolver::GetLogScopeInfoList, true}};
    for (const auto &group : groups) {
        SGroup read{group.option, group.closed, {}};
        const qint64 count = (solver.*group.count)();
        for (qint64 n = 0; n < count; ++n) {
            const QString key = QStringLiteral("%1.%2.Name").arg(QLatin1String(group.list)).arg((solver.*group.id)(n));
            SEntry entry{solver.GetString(key, QStringLiteral("NONAME")),
                         (solver.*group.parameters)(n),
                         (solver.*group.scopes)(n),
                         {},
                         {}};
            // Parameters beyond the last triple, or triples beyond the last parameter, take no
            // part.
            for (int p = 0; p < entry.parameters.size() && p < entry.scopes.size(); ++p) {
                const IVector3D &stored = entry.scopes.at(p);
                if (IsOpen(stored))
                    entry.open.append(p);
                else
                    entry.exact[ScopeKey(stored.i, {stored.j, stored.k})].append(p);
            }
            read.entries.append(entry);
        }
        m_Groups.append(read);
    }
}

QVector<int> CKelvoScopeOutputs::Matching(const SEntry &entry, const IVector3D &scope)
{
    QVector<int> positions;
    // An asked scope with a wildcard can match several different triples, so the hash is no help
    // and each one is tested.
    if (IsOpen(scope)) {
        for (int p = 0; p < entry.parameters.size() && p < entry.scopes.size(); ++p) {
            if (KelvoScopesMatch(entry.scopes.at(p), scope))
                positions.append(p);
        }
        return positions;
    }
    // The lookup stands in for KelvoScopesMatch and relies on two triples without wildcards
    // matching only when they are equal.
    positions = entry.exact.value(ScopeKey(scope.i, {scope.j, scope.k}));
    for (const int p : entry.open) {
        if (KelvoScopesMatch(entry.scopes.at(p), scope))
            positions.append(p);
    }
    // Hash positions come first and open ones after, so 0, 2 and then 1 becomes 0, 1, 2, the order
    // of the parameter list.
    std::sort(positions.begin(), positions.end());
    return positions;
}

void CKelvoScopeOutputs::Write(const IVector3D &scope, QTextStream &out) const
{
    for (const SGroup &group : m_Groups) {
        bool written = false;
        for (const SEntry &entry : group.entries) {
            const QVector<int> positions = Matching(entry, scope);
            if (positions.isEmpty())
                continue;
            out << "\t-" << group.option << " " << entry.name;
            for (const int p : positions)
                out << " " << entry.parameters.at(p);
            out << "\n";
            written = true;
        }
        // A group that wrote no line gets no empty line either.
        if (written && group.closed)
            out << "\n";
    }
}
