#pragma once

#include <QString>
#include <QStringList>

class IModuleInterface;

// The texts that tell which simulations a restart file does not bring back
// and why, in the words of the modules' refusals.

// A line of the import's warning for an entry of the file that brought back
// no simulation: its module (null when the program has none of the type)
// and that module's refusal, empty when the module tried. The simulation
// goes by the name its tab showed where the file keeps it, else by its module.
QString UnrestoredEntryLine(const IModuleInterface *module, qint64 moduleType, const QString &refusal,
                            const QString &name = QString());
// The warning after the complete restart file of the path was imported
// without the simulations of the lines.
QString UnrestoredImportWarning(const QString &path, const QStringList &lines);
