#pragma once

#include "foundation/CDataPack.h"

#include <QObject>

// A pickable object of a 3D view, registered in the selectable manager under
// its view id, simulation id and item id, and known everywhere by its
// process-wide serial number.
class ISelectable : public QObject, public CDataPack
{
    Q_OBJECT

public:
    ~ISelectable() override = default;

    virtual qint64 GetSerial() const = 0;
    virtual qint64 GetSimulationId() const = 0;
    virtual qint64 GetViewId() const = 0;
    virtual qint64 GetItemId() const = 0;
    virtual qint64 GetMask() const = 0;
    virtual qint64 GetBaseMask() const = 0;

    // When set, destruction unregisters the selectable from the manager.
    virtual void SetUnregisterOnDestroy(bool unregister) = 0;
    // Gives every drawable of the selectable the display type.
    virtual void SetDisplayType(int type, bool flag) = 0;
    // A new registered selectable of the same class for another view and
    // item, with the properties and display settings of this one.
    virtual ISelectable *Clone(qint64 viewId, qint64 itemId) const = 0;
};
