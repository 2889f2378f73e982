#pragma once

#include <QStringList>
#include <QVector>

class CSolver;

// The (parameter, scope id) pairs of the log file at the position: both
// lists cut to the shorter one, so that a damaged or foreign pack never
// pairs a parameter with another pair's scope.
void ReadLogPairs(const CSolver &solver, qint64 logPosition, QStringList &parameters, QVector<qint64> &scopeIds);
// Stores both lists of the log file at the position.
void WriteLogPairs(CSolver &solver, qint64 logPosition, const QStringList &parameters, const QVector<qint64> &scopeIds);
