#pragma once

#include <QString>

#include <functional>

// Runs the read of an Analyze of `path` with its progress (CReadProgress):
// what `read` returns, or false when the user cancelled it, told in an
// "Analyze Error" box naming the file or folder. The fields the read left
// out for their storage are named after it in one "Analyze" warning.
bool ReadAnalyzed(const QString &path, const std::function<bool()> &read);

// Runs a "Refresh Simulation" read again of a simulation's sources: what
// `read` returns; when true, the fields it left out for their storage are
// named in one "Refresh Simulation" warning.
bool ReadRefreshed(const std::function<bool()> &read);
