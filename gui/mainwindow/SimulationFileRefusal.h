#pragma once

#include <QString>

class CModuleRegistry;

// Why Open finds no module for the file, given the module name read at its
// start (empty when none could be read): a file that names a module that is
// missing or opens no files names that module; any other file is no MORVA
// simulation file, and a structured data file (grid, q or function file)
// names the Analyze... entry that reads it.
QString DescribeUnopenableSimulationFile(const QString &path, const QString &moduleName,
                                         const CModuleRegistry &registry);
