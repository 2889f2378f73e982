#pragma once

// The memory-growth benchmarks' gestures: the steps made in the main
// window of a child process like the application's
// (bench/GestureChildProcess.h, bench/MainWindowProcess.h), the memory
// read before and after each (bench/MemoryGrowth.h).
#include "CGestureSteps.h"
#include "CWindowBenchPrompts.h"
#include "MainWindowProcess.h"
#include "MemoryGrowth.h"

#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

// A step of a gesture: its name, its action and the state it leads to.
using SStep = std::pair<QString, std::pair<std::function<void()>, std::function<bool()>>>;

// The window idle, the memory read and the peak reset, the steps run, the
// memory read again after each; the lines, or an "error ..." one (also
// for no steps, when the window lacks the gesture's entry). The choosers
// are answered with the paths; a message box ends the steps.
inline QStringList MeasureSteps(const QStringList &paths, const std::vector<SStep> &gesture)
{
    if (gesture.empty())
        return {QStringLiteral("error the window has no entry for the gesture")};
    CWindowBenchPrompts prompts(paths);
    CGestureSteps settle;
    settle.Add(QStringLiteral("settle"), [] {}, [] { return CGestureSteps::NoModal(); });
    settle.Run(std::chrono::seconds(60));
    QStringList lines{SMemoryNow::Read().Line(QStringLiteral("before"))};
    ResetResidentPeak();
    for (const auto &[name, step] : gesture) {
        CGestureSteps steps;
        steps.Add(name, step.first, [&] { return CGestureSteps::NoModal() && step.second(); });
        steps.StopWhen([&] { return !prompts.Boxes().isEmpty(); });
        const bool ran = steps.Run(std::chrono::seconds(900));
        for (const QString &box : prompts.Boxes())
            lines.append(QStringLiteral("error box ") + QString(box).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (!ran)
            return lines << QStringLiteral("error %1 did not end").arg(name);
        lines.append(SMemoryNow::Read().Line(name));
    }
    return lines;
}

// In the window of a child, the steps the window gives, measured; the
// lines, or false (the state skipping) when the gesture did not end.
inline bool StepsInChild(benchmark::State &state, const QStringList &paths,
                         const std::function<std::vector<SStep>(CMainWindow &)> &gesture, QStringList &lines)
{
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/morva-bench-home-XXXXXX"));
    return LinesOfChild(
        state,
        [&] {
            return RunInMainWindow(home.path(),
                                   [&](CMainWindow &window) { return MeasureSteps(paths, gesture(window)); });
        },
        lines);
}
