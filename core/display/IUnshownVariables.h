#pragma once

#include "foundation/TInstalledRegistry.h"

#include <QString>

#include <functional>

// What the objects a view shows of a simulation cannot show of the
// variables they are set to, as a gesture that changes the display tells
// it. The selection layer installs the one implementation
// (CUnshownVariables).
class IUnshownVariables : public TInstalledRegistry<IUnshownVariables>
{
public:
    virtual ~IUnshownVariables() { Forget(this); }

    // Notes what they cannot show now; the function returned gives the text
    // of what they cannot show since (empty when nothing more).
    virtual std::function<QString()> Note(qint64 simulationId, qint64 viewId) = 0;
};

extern template class TInstalledRegistry<IUnshownVariables>;
