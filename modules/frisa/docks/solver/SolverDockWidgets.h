#pragma once

#include "core/preferences/CPreferences.h"

#include <QComboBox>
#include <QIcon>
#include <QStringList>
#include <QTableWidget>
#include <QString>
#include <QVector>
#include <QWidget>

#include <initializer_list>

// Small widget helpers shared by the solver dock's page handlers.
namespace SolverDockWidgets
{
constexpr double kUnset = 999999.0;

inline void Enable(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *widget : widgets)
        widget->setEnabled(enabled);
}

inline void Show(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *widget : widgets)
        widget->setVisible(shown);
}

// The stored value of entry index of a list shown in display order: the
// order's first value when the index lies outside it.
inline int OptionAt(const QVector<int> &order, int index)
{
    if (index >= 0 && index < order.size())
        return order.at(index);
    return order.isEmpty() ? 0 : order.first();
}

// Shows the entry of the stored value: entry 0 when the order lacks it, no
// entry when its position lies beyond the list (an entry left out).
inline void ShowPosition(QComboBox *list, const QVector<int> &order, qint64 stored)
{
    const int position = order.indexOf(int(stored));
    if (position < 0)
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    else
        list->setCurrentIndex(position < list->count() ? position : -1);
}

// Shows the entry index, none when the list has no such entry.
inline void ShowIndex(QComboBox *list, qint64 stored)
{
    list->setCurrentIndex(stored >= 0 && stored < list->count() ? int(stored) : -1);
}

// Empty at the blank value, else the number with the significant digits.
inline QString BlankAt(double value, double blank, int digits = 6)
{
    return value == blank ? QString() : QString::number(value, 'g', digits);
}

// Text the solver input file can take as one word's line: no line break
// and no other control character.
inline bool IsOneLine(const QString &text)
{
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

// A name the solver reads as one word of its output and log lines and
// takes as a file name: not empty, no blank, control character or path
// separator.
inline bool IsSolverWord(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

// A table cell of a list the dock fills, with the preference's font.
inline QTableWidgetItem *ListCell(const QString &text, const QIcon &icon = QIcon())
{
    auto *item = new QTableWidgetItem(icon, text);
    CPreferences::Instance().ApplyFontIncreaseToTableItem(item, false);
    return item;
}

// One row per file name, the first row current when there is one.
inline void ShowFileNames(QTableWidget *table, const QStringList &names)
{
    table->setRowCount(names.size());
    for (int row = 0; row < names.size(); ++row)
        table->setItem(row, 0, ListCell(names.at(row)));
    if (!names.isEmpty())
        table->setCurrentCell(0, 0);
}

inline QString OnOff(bool on)
{
    return on ? QStringLiteral("On") : QStringLiteral("Off");
}
} // namespace SolverDockWidgets
