#pragma once

#include <QVector>

#include <utility>

class ISelectable;

// What a list of selectables has in common, for the main window's actions.
// A selectable that is not a CSelectable answers as one without drawables.

// Two ranges agree under the toolkit's fuzzy point comparison (1e-12 when
// one side is 0, else relative).
bool SameRange(const std::pair<double, double> &a, const std::pair<double, double> &b);

// -1 for an empty list, -2 as soon as one answer is -2 or differs.
qint64 CommonScalarVariable(const QVector<ISelectable *> &selectables);
qint64 CommonVectorVariable(const QVector<ISelectable *> &selectables);
qint64 CommonThresholdVariable(const QVector<ISelectable *> &selectables);
// 0 for an empty list, 1 as soon as one answer is 1 or differs.
int CommonThresholdEnable(const QVector<ISelectable *> &selectables);
// The common range; the mixed marker (2.0, 0.0) as soon as two differ or
// one is the marker itself. (1.0, 0.0) for an empty list.
std::pair<double, double> CommonThresholdRange(const QVector<ISelectable *> &selectables);
