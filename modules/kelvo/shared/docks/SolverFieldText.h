#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QString>

// The text conversions of the solver settings' fields. Texts that read as
// "nan" or "inf" are no numbers here.

// A setting that is not set.
constexpr double kUnsetFieldValue = 999999.0;

// A real field: an empty text gives the unset value when that is allowed;
// false for an empty text otherwise and for text that is no finite number.
bool ReadRealFieldText(const QString &text, bool unsetAllowed, double &value);
// An integer field that may stay unset: an empty text gives 999999; false
// for text that is no base-10 integer.
bool ReadIntFieldText(const QString &text, qint64 &value);
// A point read with the separator ",", else with " "; the empty text is the
// unset point. False when neither reads three finite numbers at most.
bool ReadVectorFieldText(const QString &text, DVector3D &value);
// A gas-model number: the empty text is unset; false for text that is no
// finite number and for a negative number.
bool ReadGasNumberText(const QString &text, double &value);

// The value at 6 significant digits.
QString FieldNumber(double value);
// As FieldNumber, the unset value as an empty text.
QString UnsetFieldNumber(double value);
// "x, y, z" at 6 significant digits; empty when x is unset.
QString VectorFieldText(const DVector3D &value);
