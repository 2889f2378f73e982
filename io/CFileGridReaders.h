#pragma once

#include "io/IGridReaders.h"

// The readers that fill grid storages from grid files.
class CFileGridReaders : public IGridReaders
{
public:
    qint32 LoadPlot3DGrid(IGrid &storage) override;
};
