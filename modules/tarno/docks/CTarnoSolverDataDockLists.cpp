// The solver dock's output, table and log file lists.
#include "modules/tarno/docks/CTarnoSolverDataDock.h"

#include "modules/kelvo/docks/solver/CSolverFileLists.h"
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

void CTarnoSolverDataDock::on_m_pAddLogFileB_clicked()
{
    m_pLists->AddEntry(CSolverFileLists::Log);
}

void CTarnoSolverDataDock::on_m_pAddOutputFileB_clicked()
{
    m_pLists->AddEntry(CSolverFileLists::Output);
}

void CTarnoSolverDataDock::on_m_pAddTableFileB_clicked()
{
    m_pLists->AddEntry(CSolverFileLists::Table);
}

void CTarnoSolverDataDock::on_m_pRemoveLogFileB_clicked()
{
    SlotDeleteItem(m_pForm->m_pLogFilesTable->selectedItems(), 2);
}

void CTarnoSolverDataDock::on_m_pRemoveOutputFileB_clicked()
{
    SlotDeleteItem(m_pForm->m_pOutputFilesTable->selectedItems(), 0);
}

void CTarnoSolverDataDock::on_m_pRemoveTableFileB_clicked()
{
    SlotDeleteItem(m_pForm->m_pTableFilesTable->selectedItems(), 4);
}

void CTarnoSolverDataDock::on_m_pAddLogParameterB_clicked()
{
    m_pLists->AddParameters(CSolverFileLists::Log);
}

void CTarnoSolverDataDock::on_m_pAddOutputParameterB_clicked()
{
    m_pLists->AddParameters(CSolverFileLists::Output);
}

void CTarnoSolverDataDock::on_m_pAddTableParameterB_clicked()
{
    m_pLists->AddParameters(CSolverFileLists::Table);
}

void CTarnoSolverDataDock::on_m_pLogFilesTable_itemChanged(QTableWidgetItem *item)
{
    m_pLists->RenameEntry(CSolverFileLists::Log, item);
}

void CTarnoSolverDataDock::on_m_pOutputFilesTable_itemChanged(QTableWidgetItem *item)
{
    m_pLists->RenameEntry(CSolverFileLists::Output, item);
}

void CTarnoSolverDataDock::on_m_pTableFilesTable_itemChanged(QTableWidgetItem *item)
{
    m_pLists->RenameEntry(CSolverFileLists::Table, item);
}

void CTarnoSolverDataDock::on_m_pLogFilesTable_itemSelectionChanged()
{
    m_pLists->FileSelectionChanged(CSolverFileLists::Log);
}

void CTarnoSolverDataDock::on_m_pOutputFilesTable_itemSelectionChanged()
{
    m_pLists->FileSelectionChanged(CSolverFileLists::Output);
}

void CTarnoSolverDataDock::on_m_pTableFilesTable_itemSelectionChanged()
{
    m_pLists->FileSelectionChanged(CSolverFileLists::Table);
}

void CTarnoSolverDataDock::on_m_pLogWriteIntervalCB_currentIndexChanged(int row)
{
    if (row >= 0)
        m_pLists->StoreEntryInt(CSolverFileLists::Log, "WriteInterval", row, 0);
}

void CTarnoSolverDataDock::on_m_pLogWriteToTerminalCB_currentIndexChanged(int row)
{
    m_pLists->StoreLogWriteToTerminal(row);
}

void CTarnoSolverDataDock::on_m_pOutputPositionStampCB_currentIndexChanged(int row)
{
    if (row >= 0)
        m_pLists->StoreEntryInt(CSolverFileLists::Output, "PositionStamp", row, 1);
}

void CTarnoSolverDataDock::on_m_pOutputFileFormatCB_currentIndexChanged(int row)
{
    if (row >= 0)
        m_pLists->StoreEntryInt(CSolverFileLists::Output, "Type", row, 0);
}

void CTarnoSolverDataDock::on_m_pTablePositionStampCB_currentIndexChanged(int row)
{
    if (row >= 0)
        m_pLists->StoreEntryInt(CSolverFileLists::Table, "PositionStamp", row, 1);
}

void CTarnoSolverDataDock::on_m_pTableShapeCB_currentIndexChanged(int row)
{
    if (row >= 0)
        m_pLists->StoreEntryInt(CSolverFileLists::Table, "Shape", row, 0);
}

void CTarnoSolverDataDock::on_m_pTableTypeCB_currentIndexChanged(int row)
{
    if (m_bRefreshing)
        return;
    m_pLists->ApplyTableTypeRule(row);
    if (row >= 0)
        m_pLists->StoreEntryInt(CSolverFileLists::Table, "Type", row, 0);
}

void CTarnoSolverDataDock::on_m_pOutputWriteIntervalE_valueChanged(int value)
{
    m_pLists->StoreEntryInt(CSolverFileLists::Output, "WriteInterval", value, 200);
}

void CTarnoSolverDataDock::on_m_pTableWriteIntervalE_valueChanged(int value)
{
    m_pLists->StoreEntryInt(CSolverFileLists::Table, "WriteInterval", value, 200);
}

void CTarnoSolverDataDock::on_m_pStartingPointXE_textEdited(const QString &text)
{
    m_pLists->StorePoint("StartingPointX", text);
}

void CTarnoSolverDataDock::on_m_pStartingPointYE_textEdited(const QString &text)
{
    m_pLists->StorePoint("StartingPointY", text);
}

void CTarnoSolverDataDock::on_m_pStartingPointZE_textEdited(const QString &text)
{
    m_pLists->StorePoint("StartingPointZ", text);
}

void CTarnoSolverDataDock::on_m_pEndPointXE_textEdited(const QString &text)
{
    m_pLists->StorePoint("EndPointX", text);
}

void CTarnoSolverDataDock::on_m_pEndPointYE_textEdited(const QString &text)
{
    m_pLists->StorePoint("EndPointY", text);
}

void CTarnoSolverDataDock::on_m_pEndPointZE_textEdited(const QString &text)
{
    m_pLists->StorePoint("EndPointZ", text);
}

void CTarnoSolverDataDock::on_m_pBCNameE_textEdited(const QString &text)
{
    m_pLists->StoreBCName(text);
}
