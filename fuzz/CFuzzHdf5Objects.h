#pragma once

// The HDF5 objects the process holds open. The targets that read HDF5 files
// check after each input, its files closed, that no file, group, data set,
// named type or attribute is open, nor any data space, type, property list
// or error stack made since the last check: one the program opened and
// never closed stops the run with the kinds, counts and names of what is
// left.
class CFuzzHdf5Objects
{
public:
    // Notes where the ids of this run start: what HDF5 and the libraries
    // made before the first input stays theirs.
    static void NoteBaseline();
    // Stops the run when an object is left open.
    static void CheckAllClosed();
};
