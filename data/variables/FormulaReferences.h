#pragma once

#include "data/variables/SVariableInput.h"

#include <QString>
#include <QVector>

// A name a formula may use between angle brackets, and the variable it names.
struct SReferenceName
{
    QString name;
    qint64 id = -1;
};

using ReferenceNameTable = QVector<SReferenceName>;

// One reference of a formula as typed, with the input it names.
struct SFormulaReference
{
    QString text; // "<...>"
    SVariableInput input;
};

// One entry per registered candidate, in candidate order: the name, behind
// the simulation prefix when simulation compare is on.
ReferenceNameTable BuildReferenceNameTable(const QVector<qint64> &candidateIds, bool simulationCompare);

// "%1@": the variable's simulation when it belongs to exactly that one, else 0.
QString SimulationReferencePrefix(qint64 variableId);

// Reads the text between the angle brackets: with simulation compare the
// simulation number and "@" are part of the name; with time compare the
// name may be followed by "@" and a time. Fails for a name the table does
// not hold or an unreadable time.
bool ParseFormulaReference(const QString &text, bool simulationCompare, bool timeCompare,
                           const ReferenceNameTable &table, SVariableInput &input);

// Every reference that parses, in order of appearance ("<>" is none).
QVector<SFormulaReference> FindFormulaReferences(const QString &text, const ReferenceNameTable &table,
                                                 bool simulationCompare, bool timeCompare);
// The distinct inputs of the references in order of first appearance.
QVector<SVariableInput> ScanFormulaReferences(const QString &text, const ReferenceNameTable &table,
                                              bool simulationCompare, bool timeCompare);

// The display form "<prefix name @time>" of the input; empty when the input
// is not a registered variable.
QString FormatFormulaReference(const SVariableInput &input, bool simulationCompare, bool timeCompare);

// The stored form that names the input by id: "ab<id>ba" followed by "m" or
// "p" for the sign of the time, the time's magnitude and "ab". A reference
// without time (-1) ends in "m1ab".
QString FormatFormulaToken(const SVariableInput &input);
