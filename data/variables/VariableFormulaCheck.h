#pragma once

#include "data/variables/FormulaReferences.h"

#include <QString>
#include <QVector>

// What a trial compile of a formula found, for a live check while typing.
struct SFormulaCheck
{
    qint32 errorPosition = -1; // 0-based character position; 0 for an empty formula
    QString errorToken;
    QString errorMessage;
    // What the message leaves to be told, as the compiler gives it.
    QString errorDetail;
    qint32 shape = 0; // 0 scalar, 1 vector, 2 tensor
    bool usesGradients = false;
    // Per gradient source the id at its input position (-1 outside the inputs).
    QVector<qint64> gradientSourceIds;
    qint64 firstInputId = -1;
};

// Compiles the text against the name table, with every reference that
// parses as an input, and returns whether it compiled. A tensor result
// compiles; refusing it is up to the caller.
bool CompileVariableFormula(const QString &text, const ReferenceNameTable &table, bool simulationCompare,
                            bool timeCompare, SFormulaCheck &check);
