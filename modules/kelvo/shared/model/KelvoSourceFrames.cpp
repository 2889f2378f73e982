/*
 * Finds the files that make up a Kelvo result and orders them by the frame number in their names.
 * CGNS series and layout files share the pattern of a dash or dot, a "t" and digits before the
 * suffix. The two searches that open files, for unreadable ones and for flow solutions, report a
 * progress step per file.
 */
#include "modules/kelvo/shared/model/KelvoSourceFrames.h"

#include "data/task/CReadProgress.h"
#include "io/cgns/file/CgnsFileProbe.h"
#include "io/cgns/zones/CgnsZoneQueries.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

KelvoFrameMap FindCgnsTimeSeries(const QString &folder, int minimumFrames)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    // "wing-t0012.cgns" and "wing.t12.cgns" both give frame 12; "wingt12.cgns" does not match, as
    // the dash or dot is required.
    static const QRegularExpression numbered(QStringLiteral(".*[-.]t(\\d+)\\.cgns$"));
    KelvoFrameMap frames;
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("*.cgns")}, QDir::Files, QDir::Unsorted)) {
        const QRegularExpressionMatch match = numbered.match(file.fileName());
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const qint64 frame = match.captured(1).toLongLong(&ok);
        // A number too large for 64 bits leaves its file out and the search goes on.
        if (ok)
            frames.insert(frame, file.absoluteFilePath());
    }
    // Too few frames do not make a series, so the result is empty and not partial.
    return frames.size() < minimumFrames ? KelvoFrameMap() : frames;
}

QStringList UnreadableCgnsFiles(const QString &folder)
{
    QStringList unreadable;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.cgns")}, QDir::Files, QDir::Name)) {
        CReadProgress::Step();
        const SCgnsFileProbe probe = ProbeCgnsFile(dir.absoluteFilePath(name));
        if (!probe.readable)
            unreadable.append(QStringLiteral("'%1' - %2").arg(name, probe.refusal));
    }
    return unreadable;
}

bool NumberLayoutFrames(const QStringList &layoutFiles, KelvoFrameMap &frames)
{
    static const QRegularExpression numbered(QStringLiteral(".*[-.]t(\\d+)\\.fvlayout$"),
                                             QRegularExpression::CaseInsensitiveOption);
    KelvoFrameMap numberedFrames;
    for (const QString &layout : layoutFiles) {
        qint64 frame = 0;
        // A lone file may go without a number and becomes frame 0. If it does have one, the
        // conversion below decides, so a number that is too large is refused even then.
        bool valid = layoutFiles.size() == 1;
        const QRegularExpressionMatch match = numbered.match(QFileInfo(layout).fileName());
        if (match.hasMatch())
            frame = match.captured(1).toLongLong(&valid);
        // Two files of one number, such as t1 and t01, refuse the whole list.
        if (!valid || numberedFrames.contains(frame))
            return false;
        numberedFrames.insert(frame, QFileInfo(layout).absoluteFilePath());
    }
    // Assigned after the last file has passed, so a refusal leaves the caller's map as it was.
    frames = numberedFrames;
    return true;
}

qint32 LayoutFrameNumber(const QString &fileName)
{
    // Case matters here, unlike in NumberLayoutFrames: "a-T5.fvlayout" is frame 5 there and 0
    // here.
    static const QRegularExpression numbered(QStringLiteral(".*[-.]t(\\d+)\\.fvlayout$"));
    const QRegularExpressionMatch match = numbered.match(QFileInfo(fileName).fileName());
    bool fits = false;
    const qint32 frame = match.hasMatch() ? match.captured(1).toInt(&fits) : 0;
    return fits ? frame : 0;
}

QStringList FindFlowSolutionFiles(const QString &folder, int most)
{
    QStringList candidates;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.cgns")}, QDir::Files, QDir::Unsorted)) {
        // Tested before the next file is opened, so a limit of 0 opens none. The listing is
        // unsorted, so a limit does not pick the first files by name.
        if (most >= 0 && candidates.size() >= most)
            break;
        CReadProgress::Step();
        const QString path = dir.absoluteFilePath(name);
        if (HasFlowSolution(path))
            candidates.append(path);
    }
    return candidates;
}
