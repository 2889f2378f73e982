#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;
struct SUnstoredValue;

// What the user hears of values typed into fields that could not store
// them, when they are dropped or left out of a file: each fault as a
// sentence on a line of its own (the first ones, then how many more), then
// "This value was not stored." or "These values were not stored.", "... not
// stored in the simulation 'wing'." when the simulation is named.
QString UnstoredValuesText(const QStringList &faults, const QString &simulationName = QString());
// Tells that in one warning with the title, naming the simulation when it
// is open; nothing without a fault.
void TellUnstoredValues(QWidget *parent, const QString &title, const QStringList &faults, qint64 simulationId);
// Makes the edit (an Undo, a deletion) and tells, as above, the marked texts
// of the simulation's fields that it replaced or took away.
void TellValuesDroppedBy(QWidget *parent, const QString &title, qint64 simulationId,
                         const std::function<void()> &edit);
// What a save to the path says of the values: the text above, then what the
// file holds in their place: "The simulation was saved to ... with 250."
// for a field that stored a text on the way, "... with the value stored
// before." for one that did not; several are named.
QString SavedDespiteUnstoredText(const QVector<SUnstoredValue> &values, const QString &path);
