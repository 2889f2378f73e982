#pragma once

#include "core/simulation/IStlGeometryRestorer.h"

// Restores STL geometry items from their saved entries. The one instance
// installs itself when the library loads.
class CStlGeometryRestorer : public IStlGeometryRestorer
{
public:
    CStlGeometryRestorer();

    void RestoreItems(ISimulation *simulation, qint64 itemType, const QByteArray &bytes, qint64 viewId,
                      double time, int mode) override;
};
