// The solver dock's output, table and log file lists.
#include "modules/tarno/docks/CTarnoSolverDataDock.h"

#include "modules/kelvo/shared/docks/CSolverFileLists.h"
#include "modules/tarno/docks/CTarnoSolverDataDockUi.h"

void CTarnoSolverDataDock::SlotDeleteItem(QList<QTableWidgetItem *> items, qint64 tableId)
{
    if (tableId != 6) {
        m_pLists->DeleteItems(items, tableId);
        return;
    }
    // Emptied component cells store their rows one by one.
    for (QTableWidgetItem *item : items) {
        if (item)
            item->setText(QString());
    }
}

void CTarnoSolverDataDock::on_m_pOutputFileFormatCB_currentIndexChanged(int row)
{
    if (row >= 0)
        m_pLists->StoreEntryInt(CSolverFileLists::Output, "Type", row, 0);
}

void CTarnoSolverDataDock::on_m_pTableTypeCB_currentIndexChanged(int row)
{
    if (m_bRefreshing)
        return;
    m_pLists->ApplyTableTypeRule(row);
    if (row >= 0)
        m_pLists->StoreEntryInt(CSolverFileLists::Table, "Type", row, 0);
}
