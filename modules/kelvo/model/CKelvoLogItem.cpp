/*
 * Parses the log as a dashed table and passes its titles, numeric flags and rows to LoadHistory as
 * a convergence history. LoadHistory runs even when the table is not valid; only the returned flag
 * tells the caller.
 */
#include "modules/kelvo/model/CKelvoLogItem.h"

#include "io/cgns/SCgnsConvergenceHistory.h"
#include "io/solver_output/SDashedTable.h"

CKelvoLogItem::CKelvoLogItem() : CCgnsConvergenceItem(kItemType, kCategory) {}

QString CKelvoLogItem::GetLogName() const { return GetString(QStringLiteral("LogName"), QString()); }

bool CKelvoLogItem::LoadLogFile()
{
    const SDashedTable table = ReadDashedTableFile(GetFileName());
    SCgnsConvergenceHistory history;
    history.file = GetFileName();
    history.columnNames = table.titles;
    history.columnEnabled = table.numeric;
    history.rows = table.valueRows;
    LoadHistory(history);
    return table.valid;
}
