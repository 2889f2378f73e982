#include "modules/kelvo/model/CAeroPointsItem.h"

CAeroPointsItem::CAeroPointsItem()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
}

QString CAeroPointsItem::GetZoneName() const { return GetString(QStringLiteral("ZoneName"), QString()); }

qint64 CAeroPointsItem::GetBaseIndex() const { return GetInt(QStringLiteral("BaseIndex"), 1); }

qint64 CAeroPointsItem::GetZoneIndex() const { return GetInt(QStringLiteral("ZoneIndex"), -1); }

QStringList CAeroPointsItem::GetModeFileList() const { return GetStringList(QStringLiteral("ModeFileList"), {}); }
