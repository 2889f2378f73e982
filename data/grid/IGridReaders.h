#pragma once

#include <QtGlobal>

class IGrid;

// The grid readers that the storages call to fill themselves. The readers
// in use are process-wide: the file readers, which install themselves as
// the default, or the ones a test installs to give a storage its data
// without a file. Without either every load fails.
class IGridReaders
{
public:
    virtual ~IGridReaders() = default;

    // Fills a structured storage from block GetBlockIndex() of its file and
    // returns a load state: 0 loaded; 2 when AllocateNodes failed; 3 for
    // any other failure. A block whose dims differ from the storage's
    // leaves the file's dims in the storage and gives 3.
    virtual qint32 LoadPlot3DGrid(IGrid &storage) = 0;
    // Fills an unstructured storage (CGridCGNS or CGridStarCDASCII) from its
    // file: AllocateNodes, SetNodeDims (count, 1, 1), the coordinate arrays,
    // the boundary names and faces and, for CGNS zones, the cells. Returns
    // 0 loaded, 2 when AllocateNodes failed, 5 for a file that is no
    // unstructured grid the storage can read, 3 for any other failure.
    // Runs under the storage's load lock: it must not ask the storage for
    // anything that loads, nor call the memory manager.
    virtual qint32 LoadUnstructuredGrid(IGrid &storage) = 0;
    // The node count a successful LoadUnstructuredGrid gives the storage, as
    // its file declares it, read without loading the nodes; -1 when these
    // readers do not tell it apart from a load.
    virtual qint64 UnstructuredNodeCount(IGrid &storage)
    {
        (void)storage;
        return -1;
    }

    static IGridReaders &Instance();
    // Null goes back to the default. The caller keeps ownership.
    static void Install(IGridReaders *readers);
    // The readers used while none are installed; they must outlive every
    // load.
    static void InstallDefault(IGridReaders *readers);
};
