#pragma once

#include <QString>

// Paths read from files that another machine wrote: "\" separators become
// "/" (the toolkit's separator on every platform). Letter case is kept, as
// names on Linux are case-sensitive.
QString NormalizeSeparators(const QString &path);

// A path with a drive letter ("C:/...") or a network share ("//host/...")
// after NormalizeSeparators: absolute where it was written, whether or not
// this platform can reach it.
bool IsForeignAbsolutePath(const QString &path);

// Absolute here or on the machine that wrote it.
bool IsAbsoluteAnywhere(const QString &path);

// Whether the path is the folder or lies below it once links and "." or
// ".." are resolved (as far as the path exists): a path a run file names
// must not lead a listing outside the run folder.
bool LiesInsideFolder(const QString &path, const QString &folder);
