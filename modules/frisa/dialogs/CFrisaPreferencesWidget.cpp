/*
 * Shows the Frisa preferences in a form and writes them back on request. LoadPreferences and
 * SavePreferences use the same flat list of prefixes, in which remote and local alternate, and the
 * table shows one pair per row. The button slots change only the widgets, so an edit is lost
 * unless SavePreferences is called.
 */
#include "modules/frisa/dialogs/CFrisaPreferencesWidget.h"

#include "ui_CFrisaPreferencesWidget.h"

#include "foundation/IPromptService.h"
#include "modules/frisa/model/simulation/FrisaPreferences.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace
{
// A table cell without an item gives a null pointer, which is read as empty text.
QString CellText(const QTableWidget &table, int row, int column)
{
    const QTableWidgetItem *item = table.item(row, column);
    return item ? item->text() : QString();
}
} // namespace

CFrisaPreferencesWidget::CFrisaPreferencesWidget(QWidget *parent)
    : QWidget(parent), m_pUi(std::make_unique<Ui::CFrisaPreferencesWidget>())
{
    m_pUi->setupUi(this);
}

// Defined here, where the ui class is complete, because the unique_ptr in the header sees only a
// declaration of it.
CFrisaPreferencesWidget::~CFrisaPreferencesWidget() = default;

void CFrisaPreferencesWidget::LoadPreferences(const CDataPack *preferences)
{
    m_pUi->m_pFrisaE->setText(GetDefaultFrisaExec(preferences));
    m_pUi->m_pSeperateInputCB->setChecked(IsSplitInputFile(preferences));
    const QStringList prefixes = GetPrefixTranslationList(preferences);
    QTableWidget *table = m_pUi->m_pPrefixTable;
    // Two list entries make one row: row 1 takes entries 2 and 3. With an odd count the division
    // drops the last entry, so at(2 * row + 1) stays in range.
    table->setRowCount(prefixes.size() / 2);
    for (int row = 0; row < prefixes.size() / 2; ++row) {
        // The table takes ownership of the items and deletes those they replace.
        table->setItem(row, 0, new QTableWidgetItem(prefixes.at(2 * row)));
        table->setItem(row, 1, new QTableWidgetItem(prefixes.at(2 * row + 1)));
    }
}

void CFrisaPreferencesWidget::SavePreferences(CDataPack *preferences) const
{
    SetDefaultFrisaExec(m_pUi->m_pFrisaE->text(), preferences);
    SetSplitInputFile(m_pUi->m_pSeperateInputCB->isChecked(), preferences);
    const QTableWidget &table = *m_pUi->m_pPrefixTable;
    QStringList prefixes;
    // Rebuilds the whole list from the table. A row with "/data" and " /data" is equal after
    // trimming and is left out, as is a row just added and never filled.
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString remote = CellText(table, row, 0).trimmed();
        const QString local = CellText(table, row, 1).trimmed();
        if (!remote.isEmpty() && !local.isEmpty() && remote != local)
            prefixes << remote << local;
    }
    SetPrefixTranslationList(prefixes, preferences);
}

void CFrisaPreferencesWidget::on_m_pAddPrefixB_clicked()
{
    QTableWidget *table = m_pUi->m_pPrefixTable;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem());
    table->setItem(row, 1, new QTableWidgetItem());
}

void CFrisaPreferencesWidget::on_m_pRemovePrefixB_clicked()
{
    QTableWidget *table = m_pUi->m_pPrefixTable;
    // The selection lists cells, not rows, so a fully selected row appears twice. The set keeps it
    // once; a second removal at the same index would take the row that moved up.
    QSet<int> rowSet;
    for (const QModelIndex &index : table->selectionModel()->selectedIndexes())
        rowSet.insert(index.row());
    QList<int> rows = rowSet.values();
    // From the last, so that a removal does not move the rows still to go.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (const int row : std::as_const(rows))
        table->removeRow(row);
}

void CFrisaPreferencesWidget::on_m_pFrisaB_clicked()
{
    const QString path = IPromptService::Instance().GetOpenFileName(this, QStringLiteral("Select solver path"),
                                                                    QString(), QStringLiteral("All Files (*)"));
    // A cancelled file dialog returns an empty path, and the executable entered before stays.
    if (!path.isEmpty())
        m_pUi->m_pFrisaE->setText(path);
}
