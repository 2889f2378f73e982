#pragma once

// The value of a plain decimal text: an optional sign, digits with an
// optional point (a digit on at least one side of it) and an optional
// exponent, "e" or "E" followed by an optional sign and digits. True with
// the value correctly rounded; false for any other text (no number, "inf",
// "nan", hexadecimal, blanks) or a value beyond the range of a double, left
// for a general parser to decide.
bool ParsePlainDecimal(const char *begin, const char *end, double &value);
