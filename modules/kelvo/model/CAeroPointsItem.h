#pragma once

#include "core/items/CItem.h"

#include <QString>
#include <QStringList>

// The points of one structural zone (item type 3, category 256): the zone
// ("ZoneName", empty when unset; "PairedZoneName"), where it lies in the
// CGNS files ("BaseIndex", default 1; "ZoneIndex") and the mode files that
// hold it ("ModeFileList", with "RelativeModeFileList" beside).
class CAeroPointsItem : public CItem
{
public:
    static constexpr qint64 kItemType = 3;
    static constexpr qint64 kCategory = 256;

    CAeroPointsItem();

    QString GetZoneName() const;
    qint64 GetBaseIndex() const;
    qint64 GetZoneIndex() const;
    QStringList GetModeFileList() const;
};
