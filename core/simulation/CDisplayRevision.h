#pragma once

#include <QtGlobal>

class ISimulation;

// Counts, by simulation, what may have changed its display: every edit that
// changed its state, every undo and redo, every display file applied. Two
// equal revisions of one simulation mean the same display, without
// comparing it. Used on the GUI thread only.
class CDisplayRevision
{
public:
    static qint64 Of(const ISimulation &simulation);
    static void NoteChanged(const ISimulation &simulation);
    // The simulation is gone: its count with it.
    static void Forget(const ISimulation &simulation);
};
