/*
 * Turns the lines of the log's output section into records. ParseOutputRecords strips blanks, tabs
 * and "#" from a line, splits it at ";" and tells its kind mainly by the number of fields. A
 * header line opens a new record, and the range and content lines after it fill the latest one, so
 * line order matters. Lines before the first header are dropped.
 */
#include "modules/frisa/model/log/SOutputFileRecord.h"

#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"

namespace
{
// Text that is not a whole number counts as 0, the same as the defaults of the record.
qint64 ToInteger(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

// "start", "end" and the interval of a schedule field such as "start:end:25".
void ReadSchedule(const QString &field, SOutputFileRecord &record)
{
    record.fromStart = field.contains(QLatin1String("start"));
    record.untilEnd = field.contains(QLatin1String("end"));
    const QStringList parts = field.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // "start:end:25" has three parts and sets the interval to 25; "start:end" has two and leaves
    // it at 0.
    if (parts.size() == 3 && record.untilEnd)
        record.every = ToInteger(parts[2]);
}

// Needs at least six fields, since fields[5] is read for the layout. The caller passes six or
// seven, and the schedule is taken from the last one.
SOutputFileRecord ReadModernHeader(const QStringList &fields)
{
    SOutputFileRecord record;
    const QStringList head = fields[0].split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString kind = head.value(0);
    record.name = head.value(1);
    if (kind.contains(QLatin1String("p3d")))
        record.type = 0;
    else
        record.type = fields[5].contains(QLatin1String("horizontal")) ? 1 : 2;
    record.location = fields[1].contains(QLatin1String("node")) ? 1 : 2;
    const int mode = FrisaOutputSaveKeywords().indexOf(fields[2]);
    // An unknown save word gives -1 and leaves the mode at its default, 0.
    if (mode >= 0)
        record.saveMode = mode;
    ReadSchedule(fields.last(), record);
    return record;
}

bool IsLegacyHeader(const QString &line, const QStringList &fields)
{
    return fields.size() == 3 && (fields[1] == QLatin1String("node") || fields[1] == QLatin1String("cell")) &&
           !line.contains(QLatin1String("contain")) && !line.contains(QLatin1Char('!'));
}

// The first and last number after the field's last "=", as in "i=1,17".
void ReadRange(const QString &field, qint64 &start, qint64 &end)
{
    // "i=1,17" gives 1 and 17. A single number such as "i=5" is both first and last piece, so
    // start and end are both 5. Without "=", lastIndexOf gives -1 and the whole field is read.
    const QStringList parts = field.mid(field.lastIndexOf(QLatin1Char('=')) + 1).split(QLatin1Char(','));
    start = ToInteger(parts.first());
    end = ToInteger(parts.last());
}

void ReadRangeLine(const QStringList &fields, SOutputFileRecord &record)
{
    const int colon = fields[0].indexOf(QLatin1Char(':'));
    record.zoneNames.append(colon < 0 ? fields[0] : fields[0].mid(colon + 1));
    IVector3D start;
    IVector3D end;
    ReadRange(fields[1], start.i, end.i);
    ReadRange(fields[2], start.j, end.j);
    ReadRange(fields[3], start.k, end.k);
    // Name, start and end are appended together for each range line, so the three lists keep the
    // same length and one index serves them all.
    record.rangeStarts.append(start);
    record.rangeEnds.append(end);
}
} // namespace

QVector<SOutputFileRecord> ParseOutputRecords(const QStringList &section)
{
    const QString contain = QStringLiteral("contain:");
    QVector<SOutputFileRecord> records;
    bool modernSeen = false;
    for (QString line : section) {
        line.remove(QLatin1Char(' '));
        line.remove(QLatin1Char('#'));
        line.remove(QLatin1Char('\t'));
        // Empty fields are kept here, so a trailing ";" counts as one more field.
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() == 6 || fields.size() == 7) {
            records.append(ReadModernHeader(fields));
            modernSeen = true;
            continue;
        }
        // Once a modern header has been read, a three-field line no longer opens a record.
        if (!modernSeen && IsLegacyHeader(line, fields)) {
            SOutputFileRecord record;
            record.name = fields[0];
            record.location = fields[1] == QLatin1String("node") ? 1 : 2;
            ReadSchedule(fields[2], record);
            records.append(record);
            continue;
        }
        if (records.isEmpty())
            continue;
        SOutputFileRecord &record = records.last();
        if (fields.size() == 4 && !line.startsWith(contain)) {
            ReadRangeLine(fields, record);
        } else if (line.startsWith(contain)) {
            // "contain:rho,u;separated" adds "rho" and "u" from the first field and clears
            // isCombined, as "separated" may stand anywhere in the line.
            record.hasContentList = true;
            record.isCombined = !line.contains(QLatin1String("separated"));
            record.contentNames += QString(fields[0]).remove(contain).split(QLatin1Char(','));
        } else if (fields.size() == 1 && line.startsWith(QLatin1String("fn:"))) {
            // Each "fn:" line adds one name, the text after its last ":", without setting
            // hasContentList.
            record.contentNames.append(line.mid(line.lastIndexOf(QLatin1Char(':')) + 1));
        }
    }
    return records;
}
