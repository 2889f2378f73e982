#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <optional>

// A text a field shows that it could not store: what is wrong with it, the
// field as the fault names it ("the field "Mach""), and the text of the
// value the case holds for the field where it stores each keystroke (the
// last text it took on the way); none where the case holds the value stored
// before the edit.
struct SUnstoredValue {
    QString fault;
    QString field;
    std::optional<QString> kept;
};

// The fields of a simulation's docks that show a text they could not store,
// each with what is wrong with it. An input file is not written while one
// of its simulation's fields is marked that the file takes.
namespace FieldMarks
{
// Marks the field (any unique address) for the simulation, or updates it.
// The test, when given, tells whether the file takes the field now: a
// field the file leaves out (a disabled or hidden one) refuses nothing.
void Set(qint64 simulationId, const void *field, const SUnstoredValue &value,
         std::function<bool()> taken = nullptr);
void Clear(const void *field);
// The fault the field is marked with while the file takes it (or at all,
// not while taken, as a save or a dropping dock asks: the marked text is
// no stored value either way); empty otherwise.
QString Of(const void *field, bool whileTaken = true);
// The simulation the field is marked for; -1 when it is not marked.
qint64 SimulationOf(const void *field);
// The fault of the simulation's earliest marked field that the file takes;
// empty without one.
QString First(qint64 simulationId);
// Every such field (every marked one, not while taken): the marks in the
// order they were set, then what the source finds.
QVector<SUnstoredValue> All(qint64 simulationId, bool whileTaken = true);
// Forgets the simulation's marks, as its docks leave it; the faults of those
// there were.
QStringList Forget(qint64 simulationId);
// Docks that keep no marks here find their marked fields when asked: the
// source gives the simulation's fields that the file takes, or every
// marked one.
using Source = QVector<SUnstoredValue> (*)(qint64 simulationId, bool whileTaken);
void InstallSource(Source source);
} // namespace FieldMarks
