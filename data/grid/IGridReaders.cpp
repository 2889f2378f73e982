#include "data/grid/IGridReaders.h"

#include "io/gridio/CFileGridReaders.h"

#include <atomic>

namespace {

std::atomic<IGridReaders *> g_installedReaders{nullptr};

} // namespace

IGridReaders &IGridReaders::Instance()
{
    if (IGridReaders *installed = g_installedReaders.load())
        return *installed;
    static CFileGridReaders fileReaders;
    return fileReaders;
}

void IGridReaders::Install(IGridReaders *readers)
{
    g_installedReaders.store(readers);
}
