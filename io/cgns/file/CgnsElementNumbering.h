#pragma once

#include <QtGlobal>

// Element type codes as the file's library version numbered them, turned
// into today's (those of 3.1 on). Files of 3.0 up to 3.1 number the types
// between PYRA_5 and NGON_n as they stood before 3.1: 13 is PYRA_13 and 14
// to 21 are today's 13 to 20 (PYRA_14 .. HEXA_27, MIXED). Files of other
// versions keep their codes: those before 3.0 know no type above MIXED.

// Whether the file's codes differ from today's.
bool HasOldElementNumbering(float version);
// Today's code of a stored element type code.
qint64 CurrentElementType(qint64 stored, float version);
// Renumbers the type codes inside the connectivity of a MIXED section (each
// element's code before its node numbers), up to the first code whose node
// count is not known.
void RenumberMixedElements(qint64 *values, qint64 size, float version);
