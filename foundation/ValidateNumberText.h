#pragma once

#include <QString>

// Checks the text of a numeric entry field. form 1: an integer (32-bit,
// base 10), 2: a real number, 3: three real numbers, 4: three integers,
// the three separated by single spaces or by commas; every number must lie
// within [min, max]. An empty text is valid; any other form accepts all.
bool ValidateNumberText(QString text, int form, double min, double max);
