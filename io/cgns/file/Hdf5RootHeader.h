#pragma once

#include <hdf5.h>

// Whether the object header of the root group of the open HDF5 file
// `file` would load: its first chunk lies within the file's data and, for
// a header of version 2, its checksum holds. Read from the file's bytes,
// not through HDF5: HDF5 keeps the piece of a header it has begun to load
// and then does not (424 bytes per open tried), so that at exit it cannot
// close its library and says so. True when the file is not read through
// HDF5's default driver or the header's chunk does not fit the memory
// budget: HDF5 then judges.
bool Hdf5RootHeaderLoads(hid_t file);
