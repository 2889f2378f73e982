#pragma once

#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

// Named widgets the section docks build their forms of.
namespace SectionFormWidgets
{
QLabel *Label(QWidget *parent, const QString &name, const QString &text);
// A label in bold.
QLabel *Heading(QWidget *parent, const QString &name, const QString &text);
QSpinBox *SpinBox(QWidget *parent, const QString &name, int minimum, int maximum, int value);
QComboBox *Combo(QWidget *parent, const QString &name, const QStringList &items);
// A flat square button showing the icon (none where the path is empty).
QPushButton *IconButton(QWidget *parent, const QString &name, const char *icon, int size, const QString &tip);
} // namespace SectionFormWidgets
