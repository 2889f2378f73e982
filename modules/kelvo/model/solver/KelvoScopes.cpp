/*
 * Keeps one constant table that ties each scope code to its name, icon and help sections, and
 * answers lookups in both directions. Lookups by code pass through IsScope first, so a code
 * outside the table gives an empty result instead of a read past its end. Scope triples are
 * compared separately, with a wildcard allowed in each component.
 */
#include "modules/kelvo/model/solver/KelvoScopes.h"

namespace
{
struct SScope
{
    const char *name;
    const char *icon;
    QStringList sections;
};

// The row position is the scope code, so moving a row changes what stored codes mean. A new row
// needs a larger kKelvoScopeCount.
const SScope kScopes[kKelvoScopeCount] = {
    {"Blocks", ":/Icons/zone.ico", {"--uns"}},
    {"Boundary Condition", ":/Icons/boundary.ico", {"--bc"}},
    {"Solve", ":/Icons/solver.png", {"--solve"}},
    {"Mean-Flow",
     ":/Icons/flow.png",
     {"ideal.gas.mf.inviscid", "ideal.gas.mf.viscous", "ideal.gas.mf.tnt", "ideal.gas.mf.sst"}},
    {"Turbulence", ":/Icons/turbulence.png", {"turbulent.kw.tnt", "turbulent.kw.sst", "turbulent.kw.sst.sas"}},
};

bool IsScope(qint64 scope) { return scope >= 0 && scope < kKelvoScopeCount; }

bool ComponentsMatch(qint64 a, qint64 b) { return a == b || a == kKelvoAnyScope || b == kKelvoAnyScope; }
} // namespace

QStringList KelvoScopeNames()
{
    QStringList names;
    for (const SScope &scope : kScopes)
        names.append(QString::fromLatin1(scope.name));
    return names;
}

QIcon KelvoScopeIcon(qint64 scope)
{
    return IsScope(scope) ? QIcon(QString::fromLatin1(kScopes[scope].icon)) : QIcon();
}

QStringList KelvoScopeSectionNames(qint64 scope) { return IsScope(scope) ? kScopes[scope].sections : QStringList(); }

qint64 FindKelvoSectionScope(const QString &section)
{
    for (qint64 scope = 0; scope < kKelvoScopeCount; ++scope) {
        // The comparison is exact, including letter case.
        if (kScopes[scope].sections.contains(section))
            return scope;
    }
    return -1;
}

IVector3D KelvoWholeScope(qint64 scope) { return IVector3D{scope, kKelvoAnyScope, kKelvoAnyScope}; }

bool KelvoScopesMatch(const IVector3D &a, const IVector3D &b)
{
    // The wildcard makes this no equality: (3, any, any) matches both (3, 1, 1) and (3, 2, 1),
    // which do not match each other.
    return ComponentsMatch(a.i, b.i) && ComponentsMatch(a.j, b.j) && ComponentsMatch(a.k, b.k);
}
