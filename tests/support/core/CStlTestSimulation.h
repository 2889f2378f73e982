#pragma once

#include "support/core/CTestSimulation.h"

namespace TestModule
{
constexpr qint64 kStlType = 3;
constexpr qint64 kStlCategory = 512;
} // namespace TestModule

// The test module's simulation with STL geometry items of its own type;
// with refuseStl set its factory makes a plain log item for that type, as a
// module would that has no geometry items.
class CStlTestSimulation : public CTestSimulation
{
public:
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index,
                      qint64 itemId, qint64 subId) override;

    bool refuseStl = false;
};
