#pragma once

#include <QStringList>
#include <QVector>
#include <QtGlobal>

// How the Frisa option families are read. A setting stores the caption index
// ("value"); the family's display order lists the values in the order a combo
// box shows them.

// The value as the writers and the docks read it: a value that is not in the
// display order reads as its first entry.
int FrisaOptionValue(const QVector<int> &displayOrder, qint64 storedValue);
// The combo index of a stored value: its position in the display order, 0
// when it is not there.
int FrisaComboIndex(const QVector<int> &displayOrder, qint64 storedValue);
// The value a combo index stands for: the display-order entry at the index,
// or the first entry for an index outside it.
int FrisaComboValue(const QVector<int> &displayOrder, int comboIndex);
// The keyword of a stored value, read as FrisaOptionValue reads it; empty
// when the keyword list has no entry there.
QString FrisaOptionKeyword(const QStringList &keywords, const QVector<int> &displayOrder,
                           qint64 storedValue);
// The value of a family without a display order, whose captions are listed
// in index order: a value outside the list reads as 0.
int FrisaIndexValue(const QStringList &captions, qint64 storedValue);
