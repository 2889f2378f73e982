#pragma once

#include <QString>
#include <QVector>

class CItem;

struct DVector3D;

// What a stored number of a solver input takes besides being finite. A
// count is a whole number from 1.
enum class EStoredRange { Finite, NotNegative, Positive, UnitInterval, Count };

// A stored number of an input file, named for its refusal.
struct SStoredValue {
    QString item;
    QString quantity;
    double value;
    EStoredRange range;
};

// "the temperature of the solver is 0, which must be above 0" for the first
// value that is not finite or lies outside its range; values not set
// (999999) pass. Empty when all pass.
QString StoredValueRefusal(const QVector<SStoredValue> &values);

// Appends the three numbers of a point or length that is set, as
// "<quantity> x", "... y", "... z".
void AppendVectorValues(const QString &item, const QString &quantity, const DVector3D &vector, EStoredRange range,
                        QVector<SStoredValue> &values);

// A boundary-condition parameter ("BC.<id>.Parameter.<name>") with a range.
struct SBCParameterRange {
    const char *name;
    const char *quantity;
    EStoredRange range;
};

// Appends, for each block among the items, its grid scale (above 0) and the
// parameters of each of its boundary conditions.
void AppendBlockValues(const QVector<CItem *> &items, const QVector<SBCParameterRange> &parameters,
                       QVector<SStoredValue> &values);
