#pragma once

#include <QString>

// The critical box "Analyze Error" with the text and an OK button; false,
// for the failing caller to return. Once the user cancelled the read, the
// cancel ends it instead (CReadProgress::Step), or, where work that may
// not stop holds it, nothing is shown.
bool ShowAnalyzeError(const QString &text);
