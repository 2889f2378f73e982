#pragma once

#include <QVector>

class ISweepRecordTarget;

// The most frames a recording takes.
constexpr qint64 kMaximumMovieFrames = 100000;

// Frames of k ticks (k at least 1) that end on a whole number of every
// target's cycle (ISweepRecordTarget::GetCycleTicks), at least 2; -1 when
// that is above kMaximumMovieFrames.
qint64 SeamlessFrameCount(const QVector<ISweepRecordTarget *> &targets, qint64 ticksPerFrame);
