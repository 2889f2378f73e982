/*
 * Recognises layout files by suffix or by first line, and derives a grid type for a layout from
 * the files it lists.
 */
#include "io/fieldview/FvlayoutDetection.h"

#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/solver_output/CgnsResultSeries.h"
#include "io/text/RegularFile.h"
#include "io/text/TextFileLines.h"

#include <QFile>
#include <QFileInfo>

bool IsFvlayoutPath(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("fvlayout"), Qt::CaseInsensitive) == 0;
}

bool HasFvlayoutHeader(const QString &path)
{
    QFile file(path);
    if (!OpenRegularFile(file))
        return false;
    // The read is capped at 256 bytes, so a big file without line breaks is not loaded whole.
    const QStringList lines = SplitTextLines(DecodeTextBytes(file.readLine(256)));
    return !lines.isEmpty() && lines.first() == QLatin1String("FIELDVIEW LAYOUT 1");
}

quint32 DetectFvlayoutGridCode(const QString &layoutPath)
{
    const QStringList files = ReadFvlayout(layoutPath);
    // Without this test an empty list would skip the loop and count as CGNS.
    if (files.isEmpty())
        return GridCodeNone;
    for (const QString &file : files) {
        if (DetectGridFileType(file, false, true) != GridCodeUnstructuredCgns)
            return GridCodeNone;
    }
    return GridCodeUnstructuredCgns;
}
