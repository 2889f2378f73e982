#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QIcon>
#include <QStringList>

// The scopes of the solver's output parameters. A scope triple is (scope
// code, block item id, boundary-condition id); codes 0 blocks, 1 boundary
// condition, 2 solve, 3 mean flow, 4 turbulence.

constexpr qint64 kKelvoScopeCount = 5;
// A triple component that matches every value.
constexpr qint64 kKelvoAnyScope = 999999;

QStringList KelvoScopeNames();
// Empty for a code outside 0 to 4.
QIcon KelvoScopeIcon(qint64 scope);
// The help-text sections whose parameters belong to the scope; empty for a
// code outside 0 to 4.
QStringList KelvoScopeSectionNames(qint64 scope);
// The first scope one of whose sections is named so, -1 for none.
qint64 FindKelvoSectionScope(const QString &section);

// (scope, any block, any boundary condition).
IVector3D KelvoWholeScope(qint64 scope);
// Each component equal, or kKelvoAnyScope on either side.
bool KelvoScopesMatch(const IVector3D &a, const IVector3D &b);
