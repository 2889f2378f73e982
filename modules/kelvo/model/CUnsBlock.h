#pragma once

#include "core/items/CItem.h"

#include <QString>

// One unstructured grid file of a Kelvo simulation (item type 0, category
// 1): the grid file in "Grid.AbsoluteFileName" and the boundary conditions
// in the child pack "BC" ("BC.%1.Name", "BC.%1.BCType", "BC.%1.BCSubType").
class CUnsBlock : public CItem
{
public:
    static constexpr qint64 kItemType = 0;
    static constexpr qint64 kCategory = 1;

    CUnsBlock();

    QString GetGridFile() const;
    void SetGridFile(const QString &path);
};
