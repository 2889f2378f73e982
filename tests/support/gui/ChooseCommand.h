#pragma once

#include "gui/mainwindow/CMainWindow.h"
#include "support/gui/WindowGestures.h"

#include <QAction>

// Chooses the window's command of that text from its menus, else from its
// toolbars' commands; false when it has none.
inline bool ChooseCommand(CMainWindow &window, const QString &text)
{
    QAction *action = FindMenuAction(window, text);
    for (QAction *command : window.GetWindowActions()) {
        if (!action && command->text() == text)
            action = command;
    }
    if (!action)
        return false;
    action->trigger();
    return true;
}
