#pragma once

#include "foundation/TInstalledRegistry.h"

#include <QByteArray>
#include <QtGlobal>

class IDataFilter;

// Lookup of the registered data filters, which the data filter manager
// provides once installed.
class IDataFilterRegistry : public TInstalledRegistry<IDataFilterRegistry>
{
public:
    virtual ~IDataFilterRegistry() { Forget(this); }

    // The registered filter with that id, or null.
    virtual IDataFilter *FindDataFilter(qint64 id) const = 0;
    // The first registered filter that recognises the identity key, or null.
    virtual IDataFilter *FindDataFilterByIdentityKey(const QByteArray &key) const = 0;
};
