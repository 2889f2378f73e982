#pragma once

#include <hdf5.h>

// An HDF5 id closed when it goes.
struct SHdf5Owned
{
    hid_t id;
    herr_t (*close)(hid_t);
    ~SHdf5Owned()
    {
        if (id >= 0)
            close(id);
    }
    SHdf5Owned(const SHdf5Owned &) = delete;
    SHdf5Owned &operator=(const SHdf5Owned &) = delete;
};
