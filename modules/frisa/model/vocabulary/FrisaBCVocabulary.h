#pragma once

#include <QString>
#include <QStringList>

// Words of the boundary conditions on zone faces ("BC.%1.BCType",
// "BC.%1.BCSubType", "BC.%1.Parameter.%2"). Faces run 0-5: Imin, Imax,
// Jmin, Jmax, Kmin, Kmax.

// By type: Wall, Farfield, Symmetry, Axis, Periodic, Omesh, Emesh, Intake,
// None, Pressure Inlet.
const QStringList &FrisaBCTypeNames();
const QStringList &FrisaBCTypeKeywords();
const QStringList &FrisaBCWallSubTypeNames();
const QStringList &FrisaBCFarfieldSubTypeNames();
// The two in-face directions of an Emesh BC on the face, in cyclic order
// after the face's own direction; empty above face 5.
QStringList FrisaBCEmeshSubTypeNames(unsigned face);
// The sub-type captions of the type on the face; empty for a type without
// sub-types, whose stored sub-type is then -1.
QStringList FrisaBCSubTypeNames(unsigned bcType, unsigned face);
// The prescribed flow variables: the stored names and the input-file keywords.
const QStringList &FrisaBCVariableNames();
const QStringList &FrisaBCVariableKeywords();
// Exact, case-sensitive look-ups between the two lists; empty when none matches.
QString FrisaBCVariableNameFromKeyword(const QString &keyword);
QString FrisaBCVariableKeywordFromName(const QString &name);
