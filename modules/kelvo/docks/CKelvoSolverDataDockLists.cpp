// The solver dock's output, table and log file lists.
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"

#include "core/preferences/CPreferences.h"
#include "modules/kelvo/dialogs/CKelvoScopeDialog.h"
#include "modules/kelvo/docks/solver/SolverFieldText.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/model/CKelvoSimulation.h"
#include "modules/kelvo/model/CKelvoSolver.h"
#include "modules/kelvo/model/CUnsBlock.h"
#include "modules/kelvo/model/KelvoOptionVocabulary.h"
#include "modules/kelvo/model/KelvoScopes.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"

#include "ui_CKelvoSolverDataDock.h"

#include <QSet>

#include <algorithm>

namespace
{
// A parameter row keeps the position of its parameter in the entry's list.
constexpr int kPositionRole = Qt::UserRole + 1;

CItem *FindBlock(const ISimulation &simulation, qint64 itemId)
{
    for (CItem *item : simulation.GetItemList(CUnsBlock::kItemType)) {
        if (item->GetId() == itemId)
            return item;
    }
    return nullptr;
}

QString ScopeText(const ISimulation &simulation, const IVector3D &scope)
{
    switch (scope.i) {
    case 0:
    case 1: {
        const CItem *item = FindBlock(simulation, scope.j);
        if (!item)
            return QString();
        return scope.i == 0 ? item->GetDisplayName() : GetBCName(*item, scope.k);
    }
    case 2:
        return "Solver";
    case 3:
        return "Mean-Flow";
    case 4:
        return "Turbulence";
    default:
        return QString();
    }
}

QTableWidgetItem *Cell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    CPreferences::Instance().ApplyFontIncreaseToTableItem(cell, false);
    return cell;
}
} // namespace

namespace
{
struct SListAccess {
    const char *group;
    int mode;
};

SListAccess Access(int list)
{
    static const SListAccess lists[] = {{"Output", 1}, {"Table", 5}, {"Log", 3}};
    return lists[list];
}

qint64 EntryCount(const CKelvoSolver &s, int list)
{
    return list == 0 ? s.GetOutputCount() : list == 1 ? s.GetTableCount() : s.GetLogCount();
}

qint64 EntryId(const CKelvoSolver &s, int list, qint64 index)
{
    return list == 0 ? s.GetOutputId(index) : list == 1 ? s.GetTableId(index) : s.GetLogId(index);
}

QString EntryName(const CKelvoSolver &s, int list, qint64 index)
{
    return list == 0 ? s.GetOutputName(index) : list == 1 ? s.GetTableName(index) : s.GetLogName(index);
}

QStringList ParameterList(const CKelvoSolver &s, int list, qint64 index)
{
    return list == 0   ? s.GetOutputParameterList(index)
           : list == 1 ? s.GetTableParameterList(index)
                       : s.GetLogParameterList(index);
}

QVector<IVector3D> ScopeList(const CKelvoSolver &s, int list, qint64 index)
{
    return list == 0   ? s.GetOutputScopeInfoList(index)
           : list == 1 ? s.GetTableScopeInfoList(index)
                       : s.GetLogScopeInfoList(index);
}

void SetLists(CKelvoSolver &s, int list, qint64 index, const QStringList &names, const QVector<IVector3D> &scopes)
{
    if (list == 0) {
        s.SetOutputParameterList(index, names);
        s.SetOutputScopeInfoList(index, scopes);
    } else if (list == 1) {
        s.SetTableParameterList(index, names);
        s.SetTableScopeInfoList(index, scopes);
    } else {
        s.SetLogParameterList(index, names);
        s.SetLogScopeInfoList(index, scopes);
    }
}

qint64 AddTo(CKelvoSolver &s, int list)
{
    return list == 0 ? s.AddOutputEntry() : list == 1 ? s.AddTableEntry() : s.AddLogEntry();
}

const QStringList &Names(int list, qint64 kind)
{
    return list == 2 ? KelvoLogParameterNames(kind) : KelvoPlotParameterNames(kind);
}

const QStringList &Descriptions(int list, qint64 kind)
{
    return list == 2 ? KelvoLogParameterDescriptions(kind) : KelvoPlotParameterDescriptions(kind);
}

struct SListWidgets {
    CTableWidget *files;
    CTableWidget *parameters;
    QTabWidget *tabs;
};

SListWidgets Widgets(Ui_CKelvoSolverDataDock &f, int list)
{
    if (list == 0)
        return {f.m_pOutputFilesTable, f.m_pOutputParametersTable, f.m_pOutputTabWidget};
    if (list == 1)
        return {f.m_pTableFilesTable, f.m_pTableParametersTable, f.m_pTableTabWidget};
    return {f.m_pLogFilesTable, f.m_pLogParametersTable, f.m_pLogTabWidget};
}
} // namespace

qint64 CKelvoSolverDataDock::CurrentEntry(EList list) const
{
    CKelvoSimulation *simulation = FindKelvoSimulation();
    if (!simulation)
        return -1;
    const int row = Widgets(*m_pForm, int(list)).files->currentRow();
    return row >= 0 && row < EntryCount(simulation->GetSolverSettings(), int(list)) ? row : -1;
}

void CKelvoSolverDataDock::RefreshFiles(EList list)
{
    const SListWidgets w = Widgets(*m_pForm, int(list));
    CKelvoSimulation *simulation = FindKelvoSimulation();
    const bool was = m_bRefreshing;
    m_bRefreshing = true;
    const qint64 count = simulation ? EntryCount(simulation->GetSolverSettings(), int(list)) : 0;
    w.files->setRowCount(int(count));
    for (int row = 0; row < count; ++row)
        w.files->setItem(row, 0, Cell(EntryName(simulation->GetSolverSettings(), int(list), row)));
    if (count > 0)
        w.files->setCurrentCell(0, 0);
    RefreshFileData(list);
    RefreshFileParameters(list);
    w.parameters->clearSelection();
    m_bRefreshing = was;
}

void CKelvoSolverDataDock::RefreshFileData(EList list)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    const SListWidgets w = Widgets(f, int(list));
    const qint64 index = CurrentEntry(list);
    w.tabs->setEnabled(index >= 0);
    if (index < 0)
        return;
    const CKelvoSolver &s = FindKelvoSimulation()->GetSolverSettings();
    const QString entry = QString("%1.%2.").arg(Access(int(list)).group).arg(EntryId(s, int(list), index));
    ShowGuarded([&] {
        if (list == EList::Log) {
            f.m_pLogWriteIntervalCB->setCurrentIndex(int(s.GetInt(entry + "WriteInterval", 0)));
            f.m_pLogWriteToTerminalCB->setCurrentIndex(s.GetBool(entry + "WriteToScreen", false) ? 1 : 0);
        } else if (list == EList::Output) {
            f.m_pOutputWriteIntervalE->setValue(int(s.GetInt(entry + "WriteInterval", 200)));
            f.m_pOutputPositionStampCB->setCurrentIndex(int(s.GetInt(entry + "PositionStamp", 1)));
            f.m_pOutputFileFormatCB->setCurrentIndex(int(s.GetInt(entry + "Type", 0)));
        } else {
            f.m_pTableWriteIntervalE->setValue(int(s.GetInt(entry + "WriteInterval", 200)));
            f.m_pTablePositionStampCB->setCurrentIndex(int(s.GetInt(entry + "PositionStamp", 1)));
            f.m_pTableShapeCB->setCurrentIndex(int(s.GetInt(entry + "Shape", 0)));
            f.m_pTableTypeCB->setCurrentIndex(int(s.GetInt(entry + "Type", 0)));
            ApplyTableTypeRule(f.m_pTableTypeCB->currentIndex());
            const struct {
                QLineEdit *field;
                const char *key;
            } points[] = {{f.m_pStartingPointXE, "StartingPointX"}, {f.m_pStartingPointYE, "StartingPointY"},
                          {f.m_pStartingPointZE, "StartingPointZ"}, {f.m_pEndPointXE, "EndPointX"},
                          {f.m_pEndPointYE, "EndPointY"},           {f.m_pEndPointZE, "EndPointZ"}};
            for (const auto &point : points)
                point.field->setText(FieldNumber(s.GetDouble(entry + point.key, 0.0)));
            f.m_pBCNameE->setText(s.GetString(entry + "BCName", QString()));
        }
    });
}

void CKelvoSolverDataDock::RefreshFileParameters(EList list)
{
    const SListWidgets w = Widgets(*m_pForm, int(list));
    const qint64 index = CurrentEntry(list);
    w.tabs->setEnabled(index >= 0);
    const bool was = m_bRefreshing;
    m_bRefreshing = true;
    w.parameters->setRowCount(0);
    if (index >= 0) {
        CKelvoSimulation *simulation = FindKelvoSimulation();
        const CKelvoSolver &s = simulation->GetSolverSettings();
        const QStringList names = ParameterList(s, int(list), index);
        const QVector<IVector3D> scopes = ScopeList(s, int(list), index);
        w.parameters->setRowCount(names.size());
        int row = 0;
        for (int k = 0; k < names.size() && k < scopes.size(); ++k) {
            const IVector3D scope = scopes.at(k);
            const QString text = ScopeText(*simulation, scope);
            if (text.isEmpty() || scope.i < 0 || scope.i >= kKelvoScopeCount)
                continue;
            const int at = Names(int(list), scope.i).indexOf(names.at(k));
            if (at < 0)
                continue;
            QTableWidgetItem *scopeCell = Cell(text);
            scopeCell->setIcon(KelvoScopeIcon(scope.i));
            scopeCell->setData(kPositionRole, k);
            w.parameters->setItem(row, 0, scopeCell);
            QTableWidgetItem *nameCell = Cell(names.at(k));
            nameCell->setData(kPositionRole, k);
            w.parameters->setItem(row, 1, nameCell);
            QTableWidgetItem *description = Cell(Descriptions(int(list), scope.i).value(at));
            description->setData(kPositionRole, k);
            w.parameters->setItem(row, 2, description);
            ++row;
        }
        // Parameters whose scope or keyword no longer resolves get no row.
        w.parameters->setRowCount(row);
    }
    m_bRefreshing = was;
}

void CKelvoSolverDataDock::refreshOutputFiles()
{
    RefreshFiles(EList::Output);
}
void CKelvoSolverDataDock::refreshOutputFileData()
{
    RefreshFileData(EList::Output);
}
void CKelvoSolverDataDock::refreshOutputFileParameters()
{
    RefreshFileParameters(EList::Output);
}
void CKelvoSolverDataDock::refreshLogFiles()
{
    RefreshFiles(EList::Log);
}
void CKelvoSolverDataDock::refreshLogFileData()
{
    RefreshFileData(EList::Log);
}
void CKelvoSolverDataDock::refreshLogFileParameters()
{
    RefreshFileParameters(EList::Log);
}
void CKelvoSolverDataDock::refreshTableFiles()
{
    RefreshFiles(EList::Table);
}
void CKelvoSolverDataDock::refreshTableFileData()
{
    RefreshFileData(EList::Table);
}
void CKelvoSolverDataDock::refreshTableFileParameters()
{
    RefreshFileParameters(EList::Table);
}

void CKelvoSolverDataDock::FileSelectionChanged(EList list)
{
    if (m_bRefreshing)
        return;
    RefreshFileData(list);
    RefreshFileParameters(list);
    Widgets(*m_pForm, int(list)).parameters->clearSelection();
}

void CKelvoSolverDataDock::AddEntry(EList list)
{
    qint64 index = -1;
    if (!Edit([&](CKelvoSolver &s) { index = AddTo(s, int(list)); }))
        return;
    RefreshFiles(list);
    Widgets(*m_pForm, int(list)).files->setCurrentCell(int(index), 0);
}

void CKelvoSolverDataDock::RenameEntry(EList list, QTableWidgetItem *item)
{
    CKelvoSimulation *simulation = FindKelvoSimulation();
    if (m_bRefreshing || !item || !simulation)
        return;
    const qint64 index = item->row();
    CKelvoSolver &s = simulation->GetSolverSettings();
    if (index >= EntryCount(s, int(list)))
        return;
    const QString name = EntryName(s, int(list), index);
    if (item->text().isEmpty()) {
        ShowGuarded([&] { item->setText(name); });
        return;
    }
    if (item->text() == name)
        return;
    const QString key = QString("%1.%2.Name").arg(Access(int(list)).group).arg(EntryId(s, int(list), index));
    const QString text = item->text();
    Edit([&](CKelvoSolver &solver) { solver.SetString(key, text, QString()); });
}

void CKelvoSolverDataDock::AddParameters(EList list)
{
    const qint64 index = CurrentEntry(list);
    if (index < 0)
        return;
    CKelvoScopeDialog dialog(nullptr);
    dialog.SetData(m_nSimulationId, int(index), Access(int(list)).mode, {});
    if (dialog.exec() != QDialog::Accepted)
        return;
    Edit([&](CKelvoSolver &s) { SetLists(s, int(list), index, dialog.GetParameterList(), dialog.GetScopeInfoList()); });
    RefreshFileParameters(list);
}

void CKelvoSolverDataDock::StoreEntryInt(EList list, const QString &suffix, qint64 value, qint64 defaultValue)
{
    const qint64 index = CurrentEntry(list);
    if (m_bRefreshing || index < 0)
        return;
    Edit([&](CKelvoSolver &s) {
        s.SetInt(QString("%1.%2.%3").arg(Access(int(list)).group).arg(EntryId(s, int(list), index)).arg(suffix), value,
                 defaultValue);
    });
}

void CKelvoSolverDataDock::ApplyTableTypeRule(int row)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    for (QWidget *w : {static_cast<QWidget *>(f.m_pStartingPointXE), static_cast<QWidget *>(f.m_pStartingPointYE),
                       static_cast<QWidget *>(f.m_pStartingPointZE), static_cast<QWidget *>(f.m_pEndPointXE),
                       static_cast<QWidget *>(f.m_pEndPointYE), static_cast<QWidget *>(f.m_pEndPointZE),
                       static_cast<QWidget *>(f.m_pTableXT), static_cast<QWidget *>(f.m_pTableYT),
                       static_cast<QWidget *>(f.m_pTableZT), static_cast<QWidget *>(f.m_pStartingPointT),
                       static_cast<QWidget *>(f.m_pEndPointT)})
        w->setVisible(row != 2);
    f.m_pStartingPointT->setText(row == 1 ? "Point" : "Starting Point");
    f.m_pEndPointT->setText(row == 1 ? "Normal" : "End Point");
    f.m_pBCNameT->setVisible(row != 0);
    f.m_pBCNameE->setVisible(row != 0);
}

void CKelvoSolverDataDock::StorePoint(const QString &axisKey, const QString &text)
{
    const qint64 index = CurrentEntry(EList::Table);
    double value = 0.0;
    if (m_bRefreshing || index < 0)
        return;
    // Text that is no number is not stored, so it cannot reach the file.
    if (!text.isEmpty() && !ReadRealFieldText(text, false, value))
        return;
    Edit([&](CKelvoSolver &s) {
        const QString entry = QString("Table.%1.").arg(s.GetTableId(index));
        s.SetDouble(entry + axisKey, value, 0.0);
        s.SetBool(entry + "Exist" + axisKey, !text.isEmpty(), false);
    });
}

void CKelvoSolverDataDock::SlotDeleteItem(QList<QTableWidgetItem *> items, qint64 tableId)
{
    CKelvoSimulation *simulation = FindKelvoSimulation();
    if (!simulation)
        return;
    const bool files = tableId == 0 || tableId == 2 || tableId == 4;
    const bool parameters = tableId == 1 || tableId == 3 || tableId == 5;
    const EList list = tableId <= 1 ? EList::Output : tableId <= 3 ? EList::Log : EList::Table;
    QVector<int> rows;
    for (QTableWidgetItem *item : items) {
        if (!item)
            continue;
        const int row = files                                 ? item->row()
                        : item->data(kPositionRole).isValid() ? item->data(kPositionRole).toInt()
                                                              : -1;
        if (row >= 0 && !rows.contains(row))
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    const qint64 current = parameters ? CurrentEntry(list) : -1;
    Edit([&](CKelvoSolver &s) {
        if (files) {
            const qint64 count = EntryCount(s, int(list));
            QVector<qint64> ids;
            for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
                if (*it < count)
                    ids.append(EntryId(s, int(list), *it));
            }
            for (qint64 id : ids)
                s.RemoveChild(QString("%1.%2").arg(Access(int(list)).group).arg(id));
        } else if (parameters && current >= 0) {
            QStringList names = ParameterList(s, int(list), current);
            QVector<IVector3D> scopes = ScopeList(s, int(list), current);
            for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
                if (*it >= names.size())
                    continue;
                names.removeAt(*it);
                if (*it < scopes.size())
                    scopes.removeAt(*it);
            }
            SetLists(s, int(list), current, names, scopes);
        }
    });
    if (files)
        RefreshFiles(list);
    else if (parameters)
        RefreshFileParameters(list);
}

void CKelvoSolverDataDock::on_m_pAddLogFileB_clicked()
{
    AddEntry(EList::Log);
}
void CKelvoSolverDataDock::on_m_pAddOutputFileB_clicked()
{
    AddEntry(EList::Output);
}
void CKelvoSolverDataDock::on_m_pAddTableFileB_clicked()
{
    AddEntry(EList::Table);
}

void CKelvoSolverDataDock::on_m_pRemoveLogFileB_clicked()
{
    SlotDeleteItem(m_pForm->m_pLogFilesTable->selectedItems(), 2);
}

void CKelvoSolverDataDock::on_m_pRemoveOutputFileB_clicked()
{
    SlotDeleteItem(m_pForm->m_pOutputFilesTable->selectedItems(), 0);
}

void CKelvoSolverDataDock::on_m_pRemoveTableFileB_clicked()
{
    SlotDeleteItem(m_pForm->m_pTableFilesTable->selectedItems(), 4);
}

void CKelvoSolverDataDock::on_m_pAddLogParameterB_clicked()
{
    AddParameters(EList::Log);
}
void CKelvoSolverDataDock::on_m_pAddOutputParameterB_clicked()
{
    AddParameters(EList::Output);
}
void CKelvoSolverDataDock::on_m_pAddTableParameterB_clicked()
{
    AddParameters(EList::Table);
}

void CKelvoSolverDataDock::on_m_pLogFilesTable_itemChanged(QTableWidgetItem *item)
{
    RenameEntry(EList::Log, item);
}

void CKelvoSolverDataDock::on_m_pOutputFilesTable_itemChanged(QTableWidgetItem *item)
{
    RenameEntry(EList::Output, item);
}

void CKelvoSolverDataDock::on_m_pTableFilesTable_itemChanged(QTableWidgetItem *item)
{
    RenameEntry(EList::Table, item);
}

void CKelvoSolverDataDock::on_m_pLogFilesTable_itemSelectionChanged()
{
    FileSelectionChanged(EList::Log);
}
void CKelvoSolverDataDock::on_m_pOutputFilesTable_itemSelectionChanged()
{
    FileSelectionChanged(EList::Output);
}
void CKelvoSolverDataDock::on_m_pTableFilesTable_itemSelectionChanged()
{
    FileSelectionChanged(EList::Table);
}

void CKelvoSolverDataDock::on_m_pLogWriteIntervalCB_currentIndexChanged(int row)
{
    if (row >= 0)
        StoreEntryInt(EList::Log, "WriteInterval", row, 0);
}

void CKelvoSolverDataDock::on_m_pLogWriteToTerminalCB_currentIndexChanged(int row)
{
    const qint64 index = CurrentEntry(EList::Log);
    if (m_bRefreshing || index < 0 || row < 0)
        return;
    Edit([&](CKelvoSolver &s) { s.SetBool(QString("Log.%1.WriteToScreen").arg(s.GetLogId(index)), row == 1, false); });
}

void CKelvoSolverDataDock::on_m_pOutputPositionStampCB_currentIndexChanged(int row)
{
    if (row >= 0)
        StoreEntryInt(EList::Output, "PositionStamp", row, 1);
}

void CKelvoSolverDataDock::on_m_pOutputFileFormatCB_currentIndexChanged(int row)
{
    const int code = KelvoCodeAtRow(CodeListZeroOne(), row, -1);
    if (code != -1)
        StoreEntryInt(EList::Output, "Type", code, 0);
}

void CKelvoSolverDataDock::on_m_pTablePositionStampCB_currentIndexChanged(int row)
{
    if (row >= 0)
        StoreEntryInt(EList::Table, "PositionStamp", row, 1);
}

void CKelvoSolverDataDock::on_m_pTableShapeCB_currentIndexChanged(int row)
{
    if (row >= 0)
        StoreEntryInt(EList::Table, "Shape", row, 0);
}

void CKelvoSolverDataDock::on_m_pTableTypeCB_currentIndexChanged(int row)
{
    ApplyTableTypeRule(row);
    const int code = KelvoCodeAtRow(CodeListZeroToTwo(), row, -1);
    if (code != -1)
        StoreEntryInt(EList::Table, "Type", code, 0);
}

void CKelvoSolverDataDock::on_m_pOutputWriteIntervalE_valueChanged(int value)
{
    StoreEntryInt(EList::Output, "WriteInterval", value, 200);
}

void CKelvoSolverDataDock::on_m_pTableWriteIntervalE_valueChanged(int value)
{
    StoreEntryInt(EList::Table, "WriteInterval", value, 200);
}

void CKelvoSolverDataDock::on_m_pStartingPointXE_textEdited(const QString &text)
{
    StorePoint("StartingPointX", text);
}
void CKelvoSolverDataDock::on_m_pStartingPointYE_textEdited(const QString &text)
{
    StorePoint("StartingPointY", text);
}
void CKelvoSolverDataDock::on_m_pStartingPointZE_textEdited(const QString &text)
{
    StorePoint("StartingPointZ", text);
}
void CKelvoSolverDataDock::on_m_pEndPointXE_textEdited(const QString &text)
{
    StorePoint("EndPointX", text);
}
void CKelvoSolverDataDock::on_m_pEndPointYE_textEdited(const QString &text)
{
    StorePoint("EndPointY", text);
}
void CKelvoSolverDataDock::on_m_pEndPointZE_textEdited(const QString &text)
{
    StorePoint("EndPointZ", text);
}

void CKelvoSolverDataDock::on_m_pBCNameE_textEdited(const QString &text)
{
    const qint64 index = CurrentEntry(EList::Table);
    if (m_bRefreshing || index < 0)
        return;
    Edit([&](CKelvoSolver &s) { s.SetString(QString("Table.%1.BCName").arg(s.GetTableId(index)), text, QString()); });
}
