#pragma once

#include "foundation/TInstalledRegistry.h"

#include <QByteArray>

class ISimulation;

// Restores a simulation's STL geometry items of a type from saved entries.
// The STL format installs the one implementation when the library loads.
class IStlGeometryRestorer : public TInstalledRegistry<IStlGeometryRestorer>
{
public:
    virtual ~IStlGeometryRestorer() { Forget(this); }

    // The entries are a JSON array; bytes that are not one change nothing.
    virtual void RestoreItems(ISimulation *simulation, qint64 itemType, const QByteArray &bytes, qint64 viewId,
                              double time, int mode) = 0;
};

extern template class TInstalledRegistry<IStlGeometryRestorer>;
