#pragma once

// The application and its main window as main() makes them, for a gesture
// timed in a child process of its own (bench/GestureChildProcess.h): the
// managers, the modules' table, the views' surface format and shared
// contexts, the global thread pool sized, the window shown with its saved
// state; settings in the home given (made by the parent, which removes
// it). The application and window are left for the child's exit. Needs a
// display (xvfb-run).
#include "core/modules/CModuleRegistry.h"
#include "core/startup/CStartup.h"
#include "foundation/UsableThreadCount.h"
#include "gui/mainwindow/CMainWindow.h"
#include "modules/ModuleTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGLContext>
#include <QGLFormat>
#include <QSurfaceFormat>
#include <QWindow>

#include <cstdlib>
#include <functional>

// Runs the gesture in the shown window; its lines, or one "error ..." line.
inline QStringList RunInMainWindow(const QString &home, const std::function<QStringList(CMainWindow &)> &gesture)
{
    const QByteArray homePath = home.toLocal8Bit();
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        setenv(name, homePath.constData(), 1);
    unsetenv("QT_QPA_PLATFORM");
    CStartup::CreateManagerSingletons();
    InstallModuleTable(ModuleTable());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    QSurfaceFormat::setDefaultFormat(CStartup::DefaultSurfaceFormat());
    static int argc = 1;
    static char name[] = "morva";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    SizeGlobalThreadPool();
    (new QGLContext(QGLFormat::defaultFormat()))->create();
    auto *window = new CMainWindow();
    window->ShowWithSavedState();
    QElapsedTimer shown;
    shown.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && shown.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (shown.elapsed() >= 20000)
        return {QStringLiteral("error the window was not shown")};
    return gesture(*window);
}
