#pragma once

#include <QSurfaceFormat>

class QApplication;

// The process entry point: OpenGL defaults, the application object, then
// batch mode (two or more arguments) or the main window.
class CStartup
{
public:
    // Exit code when an exception escapes the batch operation or the event loop.
    static constexpr int kUnexpectedErrorExitCode = 70;

    // Creates the process-wide managers, in the order in which they must
    // outlive one another (they go in reverse order at process exit). Called
    // from a static initialiser, before the entry point runs.
    static bool CreateManagerSingletons();

    // The default format of every OpenGL surface.
    static QSurfaceFormat DefaultSurfaceFormat();

    // Builds the main window, opens a lone file argument and runs the event
    // loop; the entry point passes the main window's.
    using InteractiveRun = int (*)(int argc, char **argv);

    static int Run(int argc, char **argv, InteractiveRun runInteractive);
    // Registers and initialises the modules and runs the batch operation of
    // the module named by argument 1; 1 when no module has that name.
    static int RunBatch(QApplication &application, int argc, char **argv);
};
