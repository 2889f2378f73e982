#pragma once

// "Analyze..." > "CGNS" of a folder and the view coloured by a field in a
// main window of its own child (bench/ColourInWindow.h), beside a read of
// the library's in another child, for the window benchmarks of CGNS fields.
#include "ColourInWindow.h"
#include "GestureChildProcess.h"
#include "MainWindowProcess.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

// The first "error" or "box" line, empty when none.
inline QString GestureFault(const SGestureChildRun &run)
{
    for (const QString &line : run.lines) {
        if (line.startsWith(QStringLiteral("error ")) || line.startsWith(QStringLiteral("box ")))
            return line;
    }
    return run.ended ? QString() : QStringLiteral("the child ended with ") + run.Ending();
}

// Runs both for each iteration, timed by the gesture's steps, and counts
// the steps' and the library's seconds and the window's peak; false, the
// benchmark skipped with the fault, when either child met one.
inline bool AnalyzeAndColourBesideLibrary(benchmark::State &state, const QString &folder, const QString &field,
                                          const std::function<QStringList()> &libraryRead,
                                          SGestureChildRun &window, SGestureChildRun &library)
{
    for (auto _ : state) {
        const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/morva-bench-home-XXXXXX"));
        window = RunGestureInChild([&] {
            return RunInMainWindow(home.path(), [&](CMainWindow &shown) {
                return AnalyzeAndColour(shown, folder, field, std::chrono::seconds(3600));
            });
        });
        library = RunGestureInChild(libraryRead);
        state.SetIterationTime(window.Value(QStringLiteral("analyze")) + window.Value(QStringLiteral("colour")));
    }
    for (const SGestureChildRun *run : {&window, &library}) {
        if (const QString fault = GestureFault(*run); !fault.isEmpty()) {
            state.SkipWithError(fault.toStdString().c_str());
            return false;
        }
    }
    state.counters["analyze s"] = window.Value(QStringLiteral("analyze"));
    state.counters["colour s"] = window.Value(QStringLiteral("colour"));
    state.counters["library s"] = library.Value(QStringLiteral("library"));
    state.counters["peak MB"] = window.Value(QStringLiteral("peak MB"));
    return true;
}
