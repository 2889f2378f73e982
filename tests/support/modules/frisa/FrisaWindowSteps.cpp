#include "support/modules/frisa/FrisaWindowSteps.h"

#include "gui/mainwindow/CMainWindow.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

QAction *ShownMenuPath(const CMainWindow &window, const QStringList &path)
{
    QList<QAction *> level = window.menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &caption : path) {
        found = nullptr;
        for (QAction *action : std::as_const(level)) {
            if (action->text() == caption && action->isVisible()) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        level = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

QAction *WindowAction(CMainWindow &window, const QString &text)
{
    for (QAction *action : window.GetWindowActions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QStringList FileLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read %1>").arg(fileName)};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
}
