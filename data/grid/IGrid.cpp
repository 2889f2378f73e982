/*
 * Supplies default answers: the data grid as root, kind 0, volume unless planar.
 */
#include "data/grid/IGrid.h"

IGrid::~IGrid() = default;

IGrid *IGrid::GetRootGrid()
{
    return GetDataGrid();
}

qint32 IGrid::GetGridKind() const
{
    return 0;
}

bool IGrid::IsVolume()
{
    return !IsPlanar();
}
