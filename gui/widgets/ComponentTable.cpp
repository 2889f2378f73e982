/*
 * Builds cells for component tables and turns selections back into indices in the caller's list of
 * names. A row is tied to its component only by its text in column 0, so rows may be reordered,
 * but a changed text drops out.
 */
#include "gui/widgets/ComponentTable.h"

#include "core/preferences/CPreferences.h"
#include "foundation/IPromptService.h"

#include <QTableWidget>

namespace ComponentTable
{
QTableWidgetItem *NewCell(const QString &text, bool editable)
{
    auto *cell = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable)
        flags |= Qt::ItemIsEditable;
    cell->setFlags(flags);
    CPreferences::Instance().ApplyFontIncreaseToTableItem(cell, false);
    return cell;
}

QVector<qint64> SelectedComponents(const QTableWidget &table, const QStringList &names)
{
    QVector<qint64> components;
    for (QTableWidgetItem *cell : table.selectedItems()) {
        const QTableWidgetItem *name = table.item(cell->row(), 0);
        // A row with no cell in column 0, or with a text not in the names, gives -1 and is
        // skipped.
        const int index = name ? names.indexOf(name->text()) : -1;
        // A row with three selected cells is met three times, so its index is added just the first
        // time.
        if (index >= 0 && !components.contains(index))
            components.append(index);
    }
    return components;
}

QVector<qint64> ChooseInactive(const QStringList &names, const QVector<qint64> &active)
{
    IPromptService::SListChoice choice;
    choice.title = QStringLiteral("Append Components");
    choice.header = QStringLiteral("Component");
    QVector<qint64> offered;
    for (int i = 0; i < names.size(); ++i) {
        if (active.contains(i))
            continue;
        choice.rows.append(names.at(i));
        // Maps dialog rows back to indices: with five names and 0 and 2 active, this holds 1, 3,
        // 4, and chosen row 1 means component 3.
        offered.append(i);
    }
    QVector<qint64> chosen;
    if (!IPromptService::Instance().ChooseFromList(nullptr, choice))
        return chosen;
    for (qint64 row : choice.selectedRows) {
        if (row >= 0 && row < offered.size())
            chosen.append(offered.at(int(row)));
    }
    return chosen;
}
} // namespace ComponentTable
