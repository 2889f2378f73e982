#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What the user hears of values typed into fields that could not store
// them, when they are dropped or left out of a file: each fault as a
// sentence on a line of its own (the first ones, then how many more), then
// "This value was not stored." or "These values were not stored.".
QString UnstoredValuesText(const QStringList &faults);
// Tells that in one warning with the title; nothing without a fault.
void TellUnstoredValues(QWidget *parent, const QString &title, const QStringList &faults);
