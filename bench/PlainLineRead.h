#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

#include <benchmark/benchmark.h>

// The text file read line by line with a text stream: its lines, -1 when it
// does not open; the characters read are added up.
inline qint64 ReadLinesOf(const QString &path, qint64 &characters)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QTextStream in(&file);
    qint64 lines = 0;
    QString line;
    while (in.readLineInto(&line)) {
        characters += line.size();
        ++lines;
    }
    return lines;
}

// The baseline of the log reader benchmarks: the text file read line by
// line with a text stream, counting its lines.
inline void PlainLineRead(benchmark::State &state, const QString &path)
{
    qint64 lines = 0;
    for (auto _ : state) {
        qint64 characters = 0;
        lines = ReadLinesOf(path, characters);
        if (lines < 0)
            state.SkipWithError("the log cannot be opened");
        benchmark::DoNotOptimize(characters);
    }
    state.counters["lines"] = double(lines);
    state.SetLabel("baseline: QTextStream::readLine");
}
