// HDF5 loads no plugin in this process. A data set's pipeline may name a
// filter HDF5 does not have, and HDF5 then looks for it in its plugin
// folders (HDF5_PLUGIN_PATH, or its default one) and loads every library
// there. The program reads only the filters it undoes itself
// (CHdf5FilterPipeline), so it needs none: loading is turned off when this
// library is loaded, before any code of the process (the application, the
// node trial, the fuzz targets) can open a file.
#include <hdf5.h>

namespace {

struct SPluginsOff
{
    SPluginsOff() { H5PLset_loading_state(0); }
};

const SPluginsOff s_pluginsOff;

} // namespace
