#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

#include <benchmark/benchmark.h>

// The baseline of the log reader benchmarks: the text file read line by
// line with a text stream, counting its lines.
inline void PlainLineRead(benchmark::State &state, const QString &path)
{
    qint64 lines = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("the log cannot be opened");
        QTextStream in(&file);
        qint64 characters = 0;
        lines = 0;
        QString line;
        while (in.readLineInto(&line)) {
            characters += line.size();
            ++lines;
        }
        benchmark::DoNotOptimize(characters);
    }
    state.counters["lines"] = double(lines);
    state.SetLabel("baseline: QTextStream::readLine");
}
