#pragma once

#include <QtGlobal>

// Reads exactly `bytes` bytes at `offset` of an open descriptor into
// `target` with positioned reads, which leave the descriptor's position
// alone, so that several threads may read one descriptor at once. False
// when the file ends first, a read fails, or the platform has no
// positioned reads.
bool ReadAtOffset(int descriptor, qint64 offset, qint64 bytes, void *target);
// Whether the platform has positioned reads.
bool HasPositionedReads();
