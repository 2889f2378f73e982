#pragma once

class QLineEdit;

// Shows a number in a field the user does not type into with as many
// significant digits as its width holds, the shortest text that reads back
// to the number when that fits; a number shown cut has that text as its
// tool tip. The field keeps the number and shows it again so when resized.
void ShowFittedNumber(QLineEdit &field, double value);
