/*
 * Chooses the readers that storages load through: the installed ones, else the default, else a
 * static set whose loads fail. Both pointers are atomic and not owned.
 */
#include "data/grid/IGridReaders.h"

#include "data/memory/IMemoryItem.h"

#include <atomic>

namespace {

// UnstructuredNodeCount is not overridden, so it gives -1 and a storage asking for the declared
// count goes on to a load, which fails.
class CFailingGridReaders : public IGridReaders
{
public:
    qint32 LoadPlot3DGrid(IGrid &) override { return LoadStateFailed; }
    qint32 LoadUnstructuredGrid(IGrid &) override { return LoadStateFailed; }
};

std::atomic<IGridReaders *> g_installedReaders{nullptr};
std::atomic<IGridReaders *> g_defaultReaders{nullptr};

} // namespace

IGridReaders &IGridReaders::Instance()
{
    if (IGridReaders *installed = g_installedReaders.load())
        return *installed;
    if (IGridReaders *readers = g_defaultReaders.load())
        return *readers;
    static CFailingGridReaders failing;
    return failing;
}

void IGridReaders::Install(IGridReaders *readers)
{
    g_installedReaders.store(readers);
}

void IGridReaders::InstallDefault(IGridReaders *readers)
{
    g_defaultReaders.store(readers);
}
