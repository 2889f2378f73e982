#pragma once

#include <QString>
#include <QtGlobal>

// The id of the simulation's primary variable of the name and data location
// that values read from files are registered under: the existing one
// unchanged, else a new one (not user-defined, primary, registered) with the
// blanking and listed flags.
qint64 FindOrCreateFileVariable(qint64 simulationId, const QString &name, qint32 dataLocation, bool blanking,
                                bool listed = true);
