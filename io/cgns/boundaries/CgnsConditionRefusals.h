#pragma once

#include "io/cgns/file/CCgnsFile.h"

#include <QString>

// How the readers name a boundary condition of a zone that cannot be read;
// `where` names the zone ("zone 'Box' in base 'Base'"), the fault comes
// from CCgnsFile::LastError() or `why`.

// "failed to read the boundary conditions of <where>: <fault>"
QString UncountedConditionsRefusal(const QString &where);
// "failed to read boundary condition <n> of <where>: <fault>"
QString UnreadConditionRefusal(int condition, const QString &where);
// "CGNS boundary condition <name> of <where> holds an unreadable
// <PointList> of <n> points: <why>"
QString UnreadPointsRefusal(const CCgnsFile::SBoundaryCondition &info, const QString &where, const QString &why);
