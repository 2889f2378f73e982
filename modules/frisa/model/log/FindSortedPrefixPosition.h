#pragma once

#include <QString>
#include <QStringList>

// The position in names[low..high], a list in ascending order, of the first
// name that begins with the prefix, where such a name counts as equal to
// the prefix; without one, the position where the prefix would go. Case
// matters. Positions outside the list are not read: low and high are kept
// within it.
int FindSortedPrefixPosition(const QString &prefix, const QStringList &names, int low, int high);
