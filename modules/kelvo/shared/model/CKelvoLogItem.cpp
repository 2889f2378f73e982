/*
 * Fills the item's table from its log file; the new table replaces the old one only after it has
 * been read as valid.
 */
#include "modules/kelvo/shared/model/CKelvoLogItem.h"

#include "io/solver_output/SDashedTable.h"

CKelvoLogItem::CKelvoLogItem() : CCgnsConvergenceItem(kItemType, kCategory) {}

QString CKelvoLogItem::GetLogName() const
{
    return GetString(QStringLiteral("LogName"), QString());
}

bool CKelvoLogItem::LoadLogFile(QString *reason)
{
    SDashedTable table = ReadDashedTableFile(GetFileName(), reason);
    if (!table.valid)
        return false;
    SetLogTable(std::move(table));
    return true;
}
