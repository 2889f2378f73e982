/*
 * Shows the history of one bound log item as a text table and reads it again on request.
 * RefreshForm copies the name, file, columns and rows from the item into the widgets, and no edit
 * flows back. A click on refresh first reloads the item by one of three routes and then runs
 * RefreshForm. Without a bound item the form is emptied.
 */
#include "modules/frisa/docks/items/CLogDataDock.h"

#include "ui_CLogDataDock.h"

#include "core/items/LogItemReload.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "io/cgns/history/CCgnsConvergenceItem.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/model/log/CLogItem.h"

namespace
{
constexpr qint64 kConvergenceTypes[] = {1000, 1001};

// Built during static initialisation, before widgets may exist, so the dock is created only inside
// the lambda.
const SFrisaDockInstallation kInstallation(FrisaDock_e::Log, []() -> CDockWidget * { return new CLogDataDock(); });

bool IsConvergence(const CItem &item)
{
    for (qint64 type : kConvergenceTypes) {
        if (item.GetItemType() == type)
            return true;
    }
    return false;
}
} // namespace

CLogDataDock::CLogDataDock(QWidget *parent) : CFrisaSingleItemDock(parent), m_pUi(new Ui::CLogDataDock)
{
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    ResetForm();
}

CLogDataDock::~CLogDataDock() = default;

qint64 CLogDataDock::LogMask(qint64 simulationType)
{
    // The case labels are the same five numbers that ServesModuleType accepts; a new type needs an
    // entry in both.
    switch (simulationType) {
    case 0:
        return CLogItem::kCategory;
    case 2:
    case 3:
    case 8:
        return 32;
    case 7:
        return 256;
    default:
        return 0;
    }
}

qint64 CLogDataDock::FrisaMask() const
{
    return CLogItem::kCategory;
}

bool CLogDataDock::ServesModuleType(qint64 moduleType) const
{
    return moduleType == 0 || moduleType == 2 || moduleType == 3 || moduleType == 7 || moduleType == 8;
}

void CLogDataDock::SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList)
{
    if (pSelectableList.size() == 1)
        SlotSelectableDoubleClicked(pSelectableList.first());
}

void CLogDataDock::ResetForm()
{
    m_pUi->m_pFileNameE->clear();
    m_pUi->m_pLogDataTable->setRowCount(0);
    m_pUi->m_pLogDataTable->setColumnCount(0);
    setWindowTitle(NotSelectedTitle(QStringLiteral("Log")));
    update();
}

void CLogDataDock::RefreshForm()
{
    CItem *item = CurrentItem();
    if (!item) {
        ResetForm();
        return;
    }
    const QString kind = IsConvergence(*item) ? QStringLiteral("Convergence") : QStringLiteral("Log");
    setWindowTitle(Title(kind, item->GetString(QStringLiteral("LogName"), QString())));
    m_pUi->m_pFileNameE->setText(item->GetString(QStringLiteral("FileName"), QString()));
    const QStringList columns = item->GetHistoryColumnNames();
    const QVariantList rows = item->GetHistoryData();
    QTableWidget *table = m_pUi->m_pLogDataTable;
    // clear() drops the header labels but keeps the table's size, so the size is set next and the
    // labels after it; labels beyond the column count would be lost.
    table->clear();
    table->setColumnCount(columns.size());
    table->setRowCount(rows.size());
    table->setHorizontalHeaderLabels(columns);
    for (int r = 0; r < rows.size(); ++r) {
        // A row of a log still being written can be shorter than the header.
        const QStringList cells = rows.at(r).toStringList();
        // value(c) yields an empty string past the end: 4 columns and 3 cells leave the last cell
        // blank.
        for (int c = 0; c < columns.size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(cells.value(c)));
    }
    table->resizeColumnsToContents();
    update();
}

void CLogDataDock::on_m_pRefreshB_clicked()
{
    ISimulation *simulation = CurrentSimulation();
    CItem *item = CurrentItem();
    if (!simulation || !item)
        return;
    // A CLogItem in a Frisa simulation reads its own file. Otherwise a reload function found for
    // the module type wins over the convergence refresh, which needs both the class and item type
    // 1000 or 1001.
    if (auto *log = dynamic_cast<CLogItem *>(item); log && simulation->GetModuleType() == kFrisaType) {
        if (QString reason; !log->ReadLogFile(&reason) && !reason.isEmpty())
            IPromptService::Instance().Critical(this, QStringLiteral("Read File"), reason);
    } else if (LogItemReload reload = FindLogItemReload(simulation->GetModuleType())) {
        reload(*item);
    } else if (auto *convergence = dynamic_cast<CCgnsConvergenceItem *>(item); convergence && IsConvergence(*item)) {
        convergence->RefreshFromFile();
    }
    // Runs after a failed read too, so the form shows what the item holds now.
    RefreshForm();
}
