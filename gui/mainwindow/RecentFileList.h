#pragma once

#include <QStringList>

// The list with the path first: an equal entry further down (exact,
// case-sensitive) goes, and one entry beyond the limit is dropped from the end.
QStringList WithRecentFile(QStringList files, const QString &path, int limit);
