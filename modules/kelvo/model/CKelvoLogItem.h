#pragma once

#include "core/items/CItem.h"

#include <QString>

// A log file the Kelvo solver writes (item type 1, category 32): its log
// name ("LogName") and its file ("FileName").
class CKelvoLogItem : public CItem
{
public:
    static constexpr qint64 kItemType = 1;
    static constexpr qint64 kCategory = 32;

    CKelvoLogItem();

    QString GetLogName() const;
    QString GetFileName() const;
};
