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

// The keyword of a boundary condition's "--bc" section, empty when it gets
// none: a Farfield's default subtype is Riemann, a Wall's default follows
// the flow regime (0 impermeable, 1 no slip, 2 wall function); the type's
// keyword when it has one, else the subtype's; a wall function writes the
// keyword of its "Turb.WallFunction" code.
QString ResolveKelvoBCKeyword(qint64 bcType, qint64 bcSubType, qint64 flowRegime, qint64 wallFunction);
