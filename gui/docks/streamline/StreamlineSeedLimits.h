#pragma once

#include <QtGlobal>

class QWidget;

// The most seeds one seeding operation makes without asking, and at all.
constexpr qint64 kSeedsWithoutQuestion = 62500;
constexpr qint64 kMostSeedsPerOperation = 250000;
// The most streamlines integrated without asking.
constexpr qint64 kStreamlinesWithoutQuestion = 1000;

// True to go on making n seeds: without a word up to 62500, after a
// "Many seeds" Yes up to 250000, never above ("Too many seeds").
bool ConfirmSeedCount(QWidget *parent, qint64 n);
// True to integrate n streamlines: above 1000 only after "Many streamlines" Yes.
bool ConfirmStreamlineCount(QWidget *parent, qint64 n);
