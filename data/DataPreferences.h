#pragma once

#include <QtGlobal>

// The preferences the memory manager and the grids read. They come from the
// preferences pack on the main thread; other threads see the value of the
// last read there.

// "Data.MemoryLimitByte": bytes, 0 for no limit.
qint64 MemoryLimitPreference();
// "Data.AngleLimit": radians within which face normals agree.
double AngleLimitPreference();
