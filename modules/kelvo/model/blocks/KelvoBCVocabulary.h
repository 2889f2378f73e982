#pragma once

#include "selection/selectables/KelvoBCTypeNames.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The boundary-condition codes of a block item ("BC.%1.BCType", default 0;
// "BC.%1.BCSubType", default 1): captions, input-file keywords and the
// subtypes each type offers. Type 4 (empty caption in KelvoBCTypeNames)
// means no type.

QStringList KelvoBCTypeKeywords();
const QStringList &KelvoBCSubTypeNames();
// Code 16 is spelled like its caption, "Stagnation-Inlet".
QStringList KelvoBCSubTypeKeywords();
// Wall (0) offers 1 to 4, Farfield (1) offers 1 and 5 to 16, every other
// type none.
QVector<int> KelvoBCSubTypeCodes(qint64 bcType);

// The subtype a condition acts as: a Farfield's default is Riemann (5), a
// Wall's default follows the flow regime (0 impermeable, 1 no slip, any
// other the wall function, 4).
qint64 KelvoEffectiveBCSubType(qint64 bcType, qint64 bcSubType, qint64 flowRegime);
// Whether the type has no keyword of its own, so that the subtype names the
// condition (Wall, Farfield and types without a caption).
bool KelvoBCKeywordFromSubType(qint64 bcType);
// The keyword of a boundary condition's "--bc" section, empty when it gets
// none: the type's keyword when it has one, else the effective subtype's;
// a wall function there writes the keyword of its "Turb.WallFunction" code.
QString ResolveKelvoBCKeyword(qint64 bcType, qint64 bcSubType, qint64 flowRegime, qint64 wallFunction);
