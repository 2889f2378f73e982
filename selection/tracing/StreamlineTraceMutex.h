#pragma once

#include <QMutex>

class ISimulation;

// Serialises the zone search of structured streamline traces across the
// tracing tasks.
QMutex &StreamlineTraceMutex();

// The lock a zone search of the simulation is made under: none when its
// search is safe from several threads, else StreamlineTraceMutex.
QMutex *ZoneSearchMutex(const ISimulation *simulation);
