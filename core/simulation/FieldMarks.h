#pragma once

#include <QString>
#include <QtGlobal>

// The fields of a simulation's docks that show a text they could not store,
// each with what is wrong with it. An input file is not written while one
// of its simulation's fields is marked.
namespace FieldMarks
{
// Marks the field (any unique address) for the simulation, or updates it.
void Set(qint64 simulationId, const void *field, const QString &fault);
void Clear(const void *field);
// The fault of the simulation's earliest marked field; empty without one.
QString First(qint64 simulationId);
} // namespace FieldMarks
