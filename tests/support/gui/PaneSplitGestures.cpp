#include "support/gui/PaneSplitGestures.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace
{
QAction *Entry(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QMenu *SplitMenu(QWidget &pane, const char *button)
{
    auto *splitButton = pane.findChild<QToolButton *>(button);
    return splitButton ? splitButton->menu() : nullptr;
}
} // namespace

bool ChooseSplitEntry(QWidget &pane, const char *button, const QString &entry)
{
    QAction *action = Entry(SplitMenu(pane, button), entry);
    if (!action)
        return false;
    action->trigger();
    return true;
}

bool ChooseSplit(QWidget &pane, const char *button, const QString &submenu, const QString &entry)
{
    const QAction *group = Entry(SplitMenu(pane, button), submenu);
    QAction *action = group ? Entry(group->menu(), entry) : nullptr;
    if (!action)
        return false;
    action->trigger();
    return true;
}

bool ClickPaneClose(QWidget &pane)
{
    auto *close = pane.findChild<QPushButton *>("m_pCloseViewB");
    if (!close)
        return false;
    QTest::mouseClick(close, Qt::LeftButton);
    return true;
}
