#pragma once

// The application the benchmarks that make widgets or views run in.
#include "core/startup/CStartup.h"

#include <QApplication>
#include <QStandardPaths>
#include <QSurfaceFormat>

#include <benchmark/benchmark.h>

#include <functional>

// Runs the benchmarks the command line names inside an application (offscreen
// unless QT_QPA_PLATFORM says otherwise); beforeShutdown frees what needs the
// application still.
inline int RunBenchmarksInApplication(int argc, char **argv, const std::function<void()> &beforeShutdown = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (beforeShutdown)
        beforeShutdown();
    benchmark::Shutdown();
    return 0;
}

// The application of the benchmarks that draw in real views, made on first use
// with the views' surface format and shared contexts.
inline QApplication &OpenGLBenchApplication()
{
    static int argc = 1;
    static char name[] = "morva_bench";
    static char *argv[] = {name, nullptr};
    static QApplication *application = [] {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
        QSurfaceFormat::setDefaultFormat(CStartup::DefaultSurfaceFormat());
        return new QApplication(argc, argv);
    }();
    return *application;
}

// An application for the benchmarks with benchmark_main's main, made on
// first use: offscreen without a display, with the standard paths in test mode.
inline void EnsureBenchApplication()
{
    static int argc = 1;
    static char name[] = "morva_bench";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    new QApplication(argc, argv);
}
