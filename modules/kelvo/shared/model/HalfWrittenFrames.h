#pragma once

#include <QString>
#include <QStringList>

// A result frame a dying solver left half written: its files cannot be
// opened for their zones, or hold fewer bytes than the arrays their zones
// declare (the coordinates of every vertex, at the four bytes of the
// smallest number a frame stores). Each file is opened once.

// Why the frame of the files is incomplete; empty when it is sound.
QString HalfWrittenFrameReason(const QStringList &files);

// Checks the frame of the files; an incomplete one is named with its
// reason in the simulation's terminal output. True when it is sound.
bool TakeFrameOrTellWhy(qint64 simulationId, qint64 frame, const QStringList &files);
