#pragma once

#include <QMutex>

// Serialises the zone search of structured streamline traces across the
// tracing tasks.
QMutex &StreamlineTraceMutex();
