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
    CheckResidualLog(dir.Write(QStringLiteral("res.log"), input));

    for (const SOutputFileRecord &record : ParseOutputRecords(QString::fromUtf8(input).split(QLatin1Char('\n')))) {
        FuzzCheck(record.rangeStarts.size() == record.rangeEnds.size(), "every range has its two corners");
        FuzzCheck(record.type >= 0 && record.type <= 2 && (record.location == 1 || record.location == 2),
                  "a record has a known type and location");
    }
    return 0;
}
