#pragma once

#include <QString>
#include <QStringList>

// How many names a message lists before it counts the rest.
constexpr int kShortenedListShown = 10;

// The first names joined by the separator; when there are more, the
// separator and "… and N more" follow (N with thousands separators, as
// "… and 99,990 more"), so that a message naming what a file holds stays a
// few lines long however many it names.
QString ShortenedList(const QStringList &names, const QString &separator, int shown = kShortenedListShown);
