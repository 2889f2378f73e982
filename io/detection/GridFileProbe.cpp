/*
 * Describes a grid or solution file in one pack: its type, its block dimensions and the numbered
 * series it belongs to. ProbeGridFile asks the grid detection first and the solution detection
 * only if that finds nothing, then reads the dimensions from the side that knew the file, while
 * FindSeries looks through the file's directory for its siblings.
 */
#include "io/detection/GridFileProbe.h"

#include "io/detection/GridFileDetection.h"
#include "io/detection/SolutionFileDetection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <vector>

namespace {

constexpr qint64 kNoType = 999999;

// The files of the series the file belongs to and their time codes; both
// empty when the base name ends in no number.
void FindSeries(const QString &path, QStringList &files, QVector<qint64> &codes)
{
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const QString base = info.completeBaseName();
    // The lazy prefix leaves all trailing digits to the number: flow0010.x gives the prefix flow,
    // the number 0010 and the pattern flow*.x.
    static const QRegularExpression numbered(QStringLiteral("^(.*?)(\\d+)$"));
    const QRegularExpressionMatch match = numbered.match(base);
    if (!match.hasMatch())
        return;
    const QString prefix = match.captured(1);
    const QString suffix = fileName.mid(base.size());
    const QDir dir = info.dir();
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral("%1*%2").arg(prefix, suffix)}, QDir::Files,
                                                    QDir::Name | QDir::IgnoreCase);
    // Entries come in name order, so flow10 stands before flow9; files and codes stay in step.
    for (const QFileInfo &entry : entries) {
        const QString entryBase = entry.completeBaseName();
        // Qt's name filter ignores case by default, but the prefix must match exactly.
        if (!entryBase.startsWith(prefix))
            continue;
        bool ok = false;
        // Rejects names such as flow_a, and flow itself, whose rest is empty.
        const qint64 code = entryBase.mid(prefix.size()).toLongLong(&ok, 10);
        if (!ok)
            continue;
        files.append(entry.absoluteFilePath());
        codes.append(code);
    }
}

} // namespace

CDataPack ProbeGridFile(const QString &path)
{
    CDataPack record;
    record.SetString(QStringLiteral("FileName"), path, QString());
    const quint32 gridType = DetectGridFileType(path, true, true);
    const quint32 type = gridType != 0 ? gridType : DetectSolutionFileType(path);
    record.SetInt(QStringLiteral("FileType"), type, kNoType);
    record.SetBool(QStringLiteral("IsValid"), type != 0, true);
    if (type == 0)
        return record;
    const std::vector<IVector3D> dims = gridType != 0 ? ReadGridDimensions(path) : ReadSolutionDimensions(path);
    QVector<qint64> flat;
    for (const IVector3D &d : dims)
        flat << d.i << d.j << d.k;
    record.SetIntList(QStringLiteral("GridDimList"), flat, {});
    QStringList files;
    QVector<qint64> codes;
    FindSeries(path, files, codes);
    // A lone file is no series, so both lists are emptied.
    if (files.size() < 2) {
        files.clear();
        codes.clear();
    }
    record.SetBool(QStringLiteral("IsTransient"), files.size() > 1, true);
    record.SetStringList(QStringLiteral("TransientFileList"), files, {});
    record.SetIntList(QStringLiteral("TransientTimeCodeList"), codes, {});
    return record;
}
