// The files a Frisa run leaves beside its global log, one input read as
// each: the binary and the text force files, a residual log and the
// output section of the log.
#include "CFuzzInputDir.h"
#include "FuzzEnvironment.h"

#include "modules/frisa/model/log/CLogItem.h"
#include "modules/frisa/model/log/ForceFileReader.h"
#include "modules/frisa/model/log/SOutputFileRecord.h"

#include <QBuffer>

namespace
{
void CheckForces(const SForcePolygons &forces)
{
    FuzzCheck(forces.triangles.size() == forces.polygons.size() && forces.labels.size() == forces.polygons.size(),
              "every polygon has its triangles and label");
    for (int p = 0; p < forces.polygons.size(); ++p) {
        FuzzCheck(!forces.polygons[p].isEmpty(), "a polygon has points");
        FuzzCheck(forces.triangles[p].size() % 3 == 0, "triangles come in index triples");
        for (const qint64 index : forces.triangles[p])
            FuzzCheck(index >= 0 && index < forces.polygons[p].size(), "a triangle corner is a polygon point");
    }
}

SForcePolygons ReadForces(const QByteArray &bytes, bool binary)
{
    QBuffer buffer;
    buffer.setData(bytes);
    FuzzCheck(buffer.open(binary ? QIODevice::ReadOnly : QIODevice::ReadOnly | QIODevice::Text), "a buffer opens");
    return binary ? ReadBinaryForces(buffer) : ReadTextForces(buffer);
}

// Each "#!" header of the input parsed on its own, its lines copied into
// strings of their own that are freed as soon as the parser returns: a read
// past a line, or of a string the parser made and freed, is then a read the
// sanitizers see (fuzz/environment.sh fills freed memory for the reads
// inside Qt). The parser's contract is checked after the copies are gone.
void CheckResidualHeaders(const QByteArray &input)
{
    const QList<QByteArray> lines = input.split('\n');
    for (int at = 0; at < lines.size(); ++at) {
        if (!lines[at].startsWith("#!"))
            continue;
        const int end = qMin(at + 6, lines.size());
        // The lines as the parser is given them: without their '\r', and
        // up to a NUL, where QString::fromLatin1 stops.
        QList<QByteArray> given;
        for (int n = at; n < end; ++n) {
            QByteArray line = lines[n].endsWith('\r') ? lines[n].chopped(1) : lines[n];
            const int nul = line.indexOf('\0');
            given.append(nul < 0 ? line : line.left(nul));
        }
        QStringList names;
        QVector<CLogItem::Span> spans;
        bool read = false;
        {
            QStringList kept;
            for (const QByteArray &line : std::as_const(given))
                kept.append(QString::fromLatin1(line));
            QVector<QStringView> views;
            for (const QString &line : std::as_const(kept))
                views.append(QStringView(line));
            read = CLogItem::ParseHeader(views, 0, names, spans);
        }
        // Five "#" lines, the fifth with a "-", then a data line.
        bool sound = given.size() == 6 && !given[5].startsWith('#') && given[4].contains('-');
        for (int n = 1; n < given.size() - 1; ++n)
            sound = sound && given[n].startsWith('#');
        FuzzCheck(read == sound, "a header is read exactly when it is five comment lines, a dash and a data line");
        if (!read)
            continue;
        FuzzCheck(!spans.isEmpty() && names.size() == spans.size(), "a read header names each of its columns");
        for (int c = 0; c < spans.size(); ++c) {
            FuzzCheck(spans[c].second > 0 && (c == 0 ? spans[c].first >= 0 : spans[c].first > spans[c - 1].first + spans[c - 1].second),
                      "columns are apart, in order");
            FuzzCheck(!names[c].isEmpty() && names[c] == names[c].trimmed(), "a column name is trimmed text");
        }
    }
}

void CheckResidualLog(const QString &path)
{
    CLogItem log;
    log.SetFileName(path);
    if (!log.ReadLogFile()) {
        FuzzCheck(log.GetHistoryRowCount() == 0 && log.GetHistoryColumnNames().isEmpty(),
                  "a refused log leaves the table empty");
        return;
    }
    const int columns = log.GetHistoryColumnNames().size();
    FuzzCheck(columns > 0, "a read log has columns");
    const QVariantList texts = log.GetHistoryData();
    const QVariantList values = log.GetHistoryLabels();
    FuzzCheck(texts.size() == log.GetHistoryRowCount() && values.size() == texts.size(), "one entry per row");
    for (qint64 row = 0; row < log.GetHistoryRowCount(); ++row) {
        FuzzCheck(texts[int(row)].toList().size() == columns && values[int(row)].toList().size() == columns,
                  "one cell per column");
        for (int column = 0; column < columns; ++column) {
            if (log.IsHistoryColumnEnabled(column))
                FuzzCheck(log.GetValue(row, column) != CLogItem::kNoValue, "an enabled column has numbers");
        }
    }
    FuzzCheck(!log.IsHistoryColumnEnabled(columns) && log.GetText(log.GetHistoryRowCount(), 0).isEmpty(),
              "cells past the table are empty");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CFuzzInputDir dir;
    const QByteArray input = FuzzBytes(data, size);
    CheckForces(ReadForces(input, true));
    CheckForces(ReadForces(input, false));
    CheckResidualHeaders(input);
    CheckResidualLog(dir.Write(QStringLiteral("res.log"), input));

    for (const SOutputFileRecord &record : ParseOutputRecords(QString::fromUtf8(input).split(QLatin1Char('\n')))) {
        FuzzCheck(record.rangeStarts.size() == record.rangeEnds.size(), "every range has its two corners");
        FuzzCheck(record.type >= 0 && record.type <= 2 && (record.location == 1 || record.location == 2),
                  "a record has a known type and location");
    }
    return 0;
}
