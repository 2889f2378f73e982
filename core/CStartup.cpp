/*
 * Prepares Qt and the OpenGL defaults, then runs the program either as a batch job or with its
 * main window. Run is the outer frame: it sets what must be in place before the QApplication
 * exists, chooses the mode by the argument count and turns an escaping exception into an exit
 * code. RunBatch looks up a module by name and hands the work to it, while RunInteractive shows
 * the window and enters the event loop.
 */
#include "core/CStartup.h"

#include "core/CModuleRegistry.h"
#include "core/CPreferences.h"
#include "core/CSimulationManager.h"
#include "core/CWidgetManager.h"
#include "core/IModuleInterface.h"
#include "gui/CMainWindow.h"
#include "data/managers/CGridManager.h"
#include "data/memory/CMemoryManager.h"
#include "data/task/CTaskManager.h"
#include "data/variables/CVariableManager.h"
#include "selection/CSelectableManager.h"
#include "view/CDrawableManager.h"

#include <QApplication>
#include <QFont>
#include <QGLContext>
#include <QGLFormat>

#include <cstdio>
#include <exception>
#include <memory>

bool CStartup::CreateManagerSingletons()
{
    // The managers are requested in this fixed order, preferences first and the module registry
    // last; reordering the lines changes which one is asked for first.
    CPreferences::Instance();
    CWidgetManager::Instance();
    CMemoryManager::Instance();
    CGridManager::Instance();
    CVariableManager::Instance();
    CTaskManager::Instance();
    CSimulationManager::Instance();
    CDrawableManager::Instance();
    CSelectableManager::Instance();
    GetModuleRegistry();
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

int CStartup::Run(int argc, char **argv)
{
    // Qt reads the attributes and the default surface format while the application object is
    // built, so they have to be set before it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    QSurfaceFormat::setDefaultFormat(DefaultSurfaceFormat());
    try {
        QApplication application(argc, argv);
        QFont font = QApplication::font();
        if (font.pointSize() > 0)
            font.setPointSize(font.pointSize());
        QApplication::setFont(font);
        // Declared after the application, the context is destroyed before it and stays alive for
        // the whole batch or interactive run.
        QGLContext context(QGLFormat::defaultFormat());
        context.create();
        // The count includes the program name: three or more arguments mean a batch run, two or
        // fewer open the window.
        return argc > 2 ? RunBatch(application, argc, argv) : RunInteractive(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Stopped by an unexpected error: %s\n", error.what());
    } catch (...) {
        std::fputs("Stopped by an unexpected error\n", stderr);
    }
    return kUnexpectedErrorExitCode;
}

int CStartup::RunBatch(QApplication &application, int argc, char **argv)
{
    CModuleRegistry &registry = GetModuleRegistry();
    RegisterModules(registry);
    InitializeModules(registry);
    // The modules must be registered and initialized first, since the lookup goes through the
    // registry they fill.
    IModuleInterface *module = FindModuleByName(registry, QString::fromUtf8(argv[1]));
    if (!module) {
        std::fputs("Failed to locate the given module\n", stderr);
        return 1;
    }
    return module->RunBatch(&application, argc, argv);
}

int CStartup::RunInteractive(int argc, char **argv)
{
    auto window = std::make_unique<CMainWindow>();
    window->ShowWithSavedState();
    if (argc == 2)
        window->SlotOpenSimulation(QString::fromUtf8(argv[1]));
    return QApplication::exec();
}
