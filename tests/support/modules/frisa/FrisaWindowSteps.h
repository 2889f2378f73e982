#pragma once

#include <QStringList>

class CMainWindow;
class QAction;

// The shown entry at the end of the path of captions from the window's menu
// bar down through shown submenus ("Create", "Phantom", "Cylinder"), or null.
QAction *ShownMenuPath(const CMainWindow &window, const QStringList &path);
// The window's own action with the text ("Delete", "Undo"), or null.
QAction *WindowAction(CMainWindow &window, const QString &text);
// The lines of the text file, or one line saying it cannot be read.
QStringList FileLines(const QString &fileName);
