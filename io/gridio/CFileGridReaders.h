#pragma once

#include "data/grid/IGridReaders.h"

// The readers that fill grid storages from grid files; the default grid
// readers from the moment the library is loaded.
class CFileGridReaders : public IGridReaders
{
public:
    qint32 LoadPlot3DGrid(IGrid &storage) override;
    // Chooses the reader by the file's unstructured type code.
    qint32 LoadUnstructuredGrid(IGrid &storage) override;
    // A CGNS zone's vertices (UnstructuredCgnsVertexCount); -1 for others.
    qint64 UnstructuredNodeCount(IGrid &storage) override;
};
