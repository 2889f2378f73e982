#pragma once

#include <QString>

// The critical box "Analyze Error" with the text and an OK button; false,
// for the failing caller to return.
bool ShowAnalyzeError(const QString &text);
