#pragma once

#include <QStringList>
#include <QVector>

class QTableWidget;
class QTableWidgetItem;

// The gas components tables of the solver docks: rows name a component in
// column 0; a component is its index in the module's component names.
namespace ComponentTable
{
// A selectable, enabled cell, editable on request, in the table-item font.
QTableWidgetItem *NewCell(const QString &text, bool editable);
// The components of the rows that hold a selected cell, each once, in the
// order met.
QVector<qint64> SelectedComponents(const QTableWidget &table, const QStringList &names);
// "Append Components": the components not active, in list order; the ones
// the user chose, empty after Cancel.
QVector<qint64> ChooseInactive(const QStringList &names, const QVector<qint64> &active);
} // namespace ComponentTable
