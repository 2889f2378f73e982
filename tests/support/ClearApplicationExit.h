#pragma once

#include <QCoreApplication>
#include <QTimer>

// Takes back an exit the application was told of while no main loop ran (a
// main window does so when it is destroyed): until then every local event
// loop returns at once. The application's own loop clears the request when
// it ends.
inline void ClearApplicationExit()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
