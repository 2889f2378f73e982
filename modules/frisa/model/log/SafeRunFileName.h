#pragma once

#include <QString>

// A file of the run directory named after a name the global log gives:
// folder + "/" + name + suffix. Empty when the name could reach another
// folder (it holds "/", "\" or NUL, or is "." or "..").
QString RunFilePath(const QString &folder, const QString &name, const QString &suffix);
