/*
 * Creates single widgets with an object name and starting state for the section docks to lay out
 * and connect. The given parent owns each result, and no signal is connected here.
 */
#include "gui/docks/sections/SectionFormWidgets.h"

#include "foundation/ThemedIcon.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace SectionFormWidgets
{
QLabel *Label(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel *Heading(QWidget *parent, const QString &name, const QString &text)
{
    QLabel *label = Label(parent, name, text);
    label->setStyleSheet("font-weight: bold;");
    return label;
}

QSpinBox *SpinBox(QWidget *parent, const QString &name, int minimum, int maximum, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range goes first because setValue() clamps to the current range, which in a new box is 0
    // to 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QComboBox *Combo(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    // Adding to an empty combo selects index 0, before a caller can have connected to it.
    combo->addItems(items);
    return combo;
}

QPushButton *IconButton(QWidget *parent, const QString &name, const char *icon, int size, const QString &tip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFixedSize(size, size);
    // Tests the first character, so pass "" for no icon; a null pointer would be dereferenced.
    if (*icon)
        button->setIcon(ThemedIcon(icon));
    button->setIconSize(QSize(size, size));
    button->setToolTip(tip);
    return button;
}
} // namespace SectionFormWidgets
