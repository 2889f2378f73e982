/*
 * Loads PLOT3D grids through a CGridIO made for each call.
 */
#include "io/CFileGridReaders.h"

#include "io/gridio/CGridIO.h"

qint32 CFileGridReaders::LoadPlot3DGrid(IGrid &storage)
{
    CGridIO reader;
    return reader.LoadPlot3DGrid(storage);
}
