#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// The fields of a simulation's docks that show a text they could not store,
// each with what is wrong with it. An input file is not written while one
// of its simulation's fields is marked that the file takes.
namespace FieldMarks
{
// Marks the field (any unique address) for the simulation, or updates it.
// The test, when given, tells whether the file takes the field now: a
// field the file leaves out (a disabled or hidden one) refuses nothing.
void Set(qint64 simulationId, const void *field, const QString &fault, std::function<bool()> taken = nullptr);
void Clear(const void *field);
// The fault the field is marked with while the file takes it (or at all,
// not while taken, as a save or a dropping dock asks: the marked text is
// no stored value either way); empty otherwise.
QString Of(const void *field, bool whileTaken = true);
// The fault of the simulation's earliest marked field that the file takes;
// empty without one.
QString First(qint64 simulationId);
// The faults of every such field (every marked one, not while taken): the
// marks in the order they were set, then what the source finds.
QStringList All(qint64 simulationId, bool whileTaken = true);
// Docks that keep no marks here find their marked fields when asked: the
// source gives the faults of the simulation's fields that the file takes.
using Source = QStringList (*)(qint64 simulationId);
void InstallSource(Source source);
} // namespace FieldMarks
