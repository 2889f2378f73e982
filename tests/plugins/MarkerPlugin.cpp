// A stand-in for an HDF5 plugin, in a folder of its own: once a process
// loads it, it adds a line to the file MORVA_TEST_PLUGIN_MARKER names.
// HDF5 loads every library of its plugin folders (HDF5_PLUGIN_PATH) when it
// looks for a filter it does not have.
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void MarkLoaded()
{
    const char *marker = std::getenv("MORVA_TEST_PLUGIN_MARKER");
    if (marker == nullptr || *marker == '\0')
        return;
    const int file = ::open(marker, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    static const char kLine[] = "loaded\n";
    const ssize_t written = ::write(file, kLine, sizeof(kLine) - 1);
    static_cast<void>(written);
    ::close(file);
}

} // namespace
