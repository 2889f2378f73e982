#pragma once

#include <QtGlobal>

class ISimulation;

// The run of keystrokes that types one field's value. While a run is open,
// the undo steps its keystrokes record fold into its first one, so that a
// typed value is one step; when the run closes, that step is dropped where
// the finished edit left the simulation as it was. The widget layer opens
// and closes runs; a simulation's undo or redo closes the open one first.
class CTypedEditRun
{
public:
    // Opens a new run, closing the open one first.
    static void Open();
    static void Close();
    // The id of the open run, 0 when none is open.
    static qint64 Current();

    // A simulation that recorded a step in the open run is told when it
    // closes; one that goes away is forgotten.
    static void Recorded(ISimulation *simulation);
    static void Forget(const ISimulation *simulation);
};
