/*
 * Splits, closes and activates panes as a user would, finding buttons by object name and menu
 * entries by their exact text. The split choosers go through SplitMenu and Entry, which turn a
 * missing button, menu or entry into null and so into false. SplitOffEmptyPane builds on them and
 * recognises the new pane by comparing the window's panes before and after.
 */
#include "support/gui/PaneSplitGestures.h"

#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace
{
QAction *Entry(const QMenu *menu, const QString &text)
{
    // A null menu counts as an empty one, so lookups can be chained without a check in between.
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
    // An entry that opens no submenu has a null menu, in which nothing is found.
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

COglViewer *SplitOffEmptyPane(COglViewer &pane)
{
    QWidget *window = pane.window();
    // Taken before the split, since afterwards nothing else here tells the new pane from the old
    // ones.
    const QList<COglViewer *> before = window->findChildren<COglViewer *>();
    if (!ChooseSplitEntry(pane, "m_pSplitHB", "Empty"))
        return nullptr;
    QCoreApplication::processEvents();
    for (COglViewer *made : window->findChildren<COglViewer *>()) {
        if (!before.contains(made))
            return made;
    }
    return nullptr;
}

bool ActivatePane(COglViewer &pane)
{
    // A corner, away from the model fitted into the middle.
    QTest::mouseDClick(pane.m_pDrawer, Qt::LeftButton, Qt::NoModifier, QPoint(pane.m_pDrawer->width() - 4, 4));
    QCoreApplication::processEvents();
    return pane.m_bActive;
}
