#pragma once

#include "data/grid/IGridFileDetector.h"

// The grid masks' detector over the grid type codes of DetectGridFileType;
// installed when the library is loaded.
class CGridFileDetector : public IGridFileDetector
{
public:
    SGridFileType DetectGridFile(const QString &path, bool structured) override;
};
