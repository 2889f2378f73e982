#pragma once

#include <QString>
#include <QStringList>

// Puts the current file first in both lists: moved there when it is among
// the paths, added with its file name when it is not. Returns the row of
// the current file (0), or -1 without one.
int PutCurrentFileFirst(QStringList &paths, QStringList &names, const QString &currentPath);
