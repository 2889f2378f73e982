#include "modules/kelvo/model/CKelvoLogItem.h"

CKelvoLogItem::CKelvoLogItem()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
}

QString CKelvoLogItem::GetLogName() const { return GetString(QStringLiteral("LogName"), QString()); }

QString CKelvoLogItem::GetFileName() const { return GetString(QStringLiteral("FileName"), QString()); }
