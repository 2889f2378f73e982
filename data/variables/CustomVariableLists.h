#pragma once

#include "core/preferences/CPreferences.h"

#include <QSet>
#include <QVector>

class CCheckedStreamReader;
class QDataStream;

// The user's formula variables as the settings store keeps them, one entry
// per name and data location: "variable/id" the id it had when stored,
// "variable/name" the name, "variable/formula" the formula with references
// by name, "variable/position" the data location and "variable/usedvar%1"
// the names of the variables the formula refers to. Formulas that compare
// simulations or times name this session's data and are not kept; neither
// are formulas without references, such as the constants simulations seed.

// The stored lists with the registry's custom variables added, replacing
// stored entries of the same name and location.
SCustomVariableLists StoreCustomVariables(const SCustomVariableLists &stored);

// The custom variables made on the simulation, in registry order.
SCustomVariableLists SimulationCustomVariables(qint64 simulationId);

// Drops the entry of the name and location.
void ForgetCustomVariable(SCustomVariableLists &lists, const QString &name, qint32 dataLocation);

// Creates the stored variables for the simulation where their names are free
// and every variable they refer to exists there (at their location or as a
// constant); returns the ids created. Entries that do not compile leave
// nothing behind. Entries whose formulas use each other in a circle (a
// damaged record) are not made; circular gets their names in list order.
QVector<qint64> RestoreCustomVariables(const SCustomVariableLists &lists, qint64 simulationId,
                                       QStringList *circular = nullptr);

// The names of the entries that have no variable of their name and location
// in the simulation, as "name (formula)", but for those of the names left out.
QStringList MissingCustomVariables(const SCustomVariableLists &lists, qint64 simulationId,
                                   const QSet<QString> &leftOut = {});

// The lists as a record of a saved simulation: names, formulas, data
// locations and the used names of each entry; the read fails on a damaged
// record.
void WriteCustomVariables(QDataStream &out, const SCustomVariableLists &lists);
bool ReadCustomVariables(CCheckedStreamReader &in, SCustomVariableLists &lists);
