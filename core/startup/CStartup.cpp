/*
 * Takes the process from its arguments to an exit code. Run sets the OpenGL defaults, builds the
 * application object and then hands over either to RunBatch, which finds a module by name, or to
 * the interactive function it was given. The managers are created separately through
 * CManagerSingletons.
 */
#include "core/startup/CStartup.h"

#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/remote/RemoteConnectionFactory.h"
#include "core/startup/CManagerSingletons.h"
#include "foundation/UsableThreadCount.h"

#include <QApplication>
#include <QFont>
#include <QGLContext>
#include <QGLFormat>

#include <cstdio>
#include <exception>

bool CStartup::CreateManagerSingletons()
{
    // The constant result gives a static initialiser a value to store.
    CManagerSingletons::CreateAll();
    return true;
}

QSurfaceFormat CStartup::DefaultSurfaceFormat()
{
    QSurfaceFormat format;
    format.setOptions(QSurfaceFormat::DeprecatedFunctions | QSurfaceFormat::DebugContext);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSamples(8);
    return format;
}

int CStartup::Run(int argc, char **argv, InteractiveRun runInteractive)
{
    // Qt reads both attributes, and the default format for its shared context, while the
    // application object is built, so they come first.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    QSurfaceFormat::setDefaultFormat(DefaultSurfaceFormat());
    try {
        QApplication application(argc, argv);
        QFont font = QApplication::font();
        // A font sized in pixels reports -1 here, which setPointSize would reject.
        if (font.pointSize() > 0)
            font.setPointSize(font.pointSize());
        QApplication::setFont(font);
        SizeGlobalThreadPool();
        QGLContext context(QGLFormat::defaultFormat());
        context.create();
        // argc counts the program name: "app file" gives 2 and stays interactive, "app module
        // file" gives 3 and runs a batch.
        return argc > 2 ? RunBatch(application, argc, argv) : runInteractive(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Stopped by an unexpected error: %s\n", error.what());
    } catch (...) {
        std::fputs("Stopped by an unexpected error\n", stderr);
    }
    return kUnexpectedErrorExitCode;
}

int CStartup::RunBatch(QApplication &application, int argc, char **argv)
{
    // Nobody is there to answer a question about a server.
    SetRemoteConnectionsUnattended(true);
    // Modules have to be registered before they can be initialised or found by name. Run's argc
    // test guarantees that argv[1] exists.
    CModuleRegistry &registry = GetModuleRegistry();
    RegisterModules(registry);
    InitializeModules(registry);
    IModuleInterface *module = FindModuleByName(registry, QString::fromUtf8(argv[1]));
    if (!module) {
        std::fputs("Failed to locate the given module\n", stderr);
        return 1;
    }
    return module->RunBatch(&application, argc, argv);
}
