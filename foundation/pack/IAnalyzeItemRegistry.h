#pragma once

#include "foundation/TInstalledRegistry.h"

#include <QByteArray>
#include <QtGlobal>

class IAnalyzeItem;

// Lookup of the registered analysis items, which the analysis item manager
// provides once installed.
class IAnalyzeItemRegistry : public TInstalledRegistry<IAnalyzeItemRegistry>
{
public:
    virtual ~IAnalyzeItemRegistry() { Forget(this); }

    // The item with that id, or null; -1 gives null.
    virtual IAnalyzeItem *FindAnalyzeItem(qint64 id) const = 0;
    // The first item that recognises the identity key, or null.
    virtual IAnalyzeItem *FindAnalyzeItemByIdentityKey(const QByteArray &key) const = 0;
    // Closing every simulation deletes every item.
    virtual void DeleteAllAnalyzeItems() {}
};
