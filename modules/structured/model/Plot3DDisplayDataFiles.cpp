/*
 * Reads the data file names out of a display file's settings and turns them into paths that exist
 * where possible. Names are collected first, then relocated, and the block indices come last,
 * because the default indices need the first grid file to be found and probed.
 */
#include "modules/structured/model/Plot3DDisplayDataFiles.h"

#include "modules/structured/model/Plot3DFileSets.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace
{
// The array's strings, else the single one when it is not empty.
QStringList Strings(const QJsonObject &settings, const QString &arrayKey, const QString &singleKey)
{
    QStringList files;
    // Entries that are not strings are dropped; if none is left, the single key still counts.
    for (const QJsonValue &value : settings.value(arrayKey).toArray()) {
        if (value.isString())
            files.append(value.toString());
    }
    const QString single = singleKey.isEmpty() ? QString() : settings.value(singleKey).toString();
    if (files.isEmpty() && !single.isEmpty())
        files.append(single);
    return files;
}

QString Relocate(const QString &name, const QStringList &folders)
{
    if (QFileInfo(name).isFile())
        return name;
    const QString fileName = QFileInfo(name).fileName();
    // Only the bare file name is carried over: /old/run/grid.x is tried as grid.x in each folder,
    // and the first hit wins. Empty folder names are skipped.
    for (const QString &folder : folders) {
        const QString candidate = folder + QDir::separator() + fileName;
        if (!fileName.isEmpty() && !folder.isEmpty() && QFileInfo(candidate).isFile())
            return candidate;
    }
    return name;
}
} // namespace

SDisplayDataFiles ReadDisplayDataFiles(const QJsonObject &settings, const QStringList &folders)
{
    SDisplayDataFiles files;
    files.gridFiles = Strings(settings, "dataFiles.gridFiles", "dataFiles.gridFile");
    files.qFiles = Strings(settings, "dataFiles.qFiles", "dataFiles.qFile");
    files.functionFiles = Strings(settings, "dataFiles.functionFiles", QString());
    // Pointers, so that the names are replaced in the result itself.
    for (QStringList *list : {&files.gridFiles, &files.qFiles, &files.functionFiles}) {
        for (QString &name : *list)
            name = Relocate(name, folders);
    }
    // An unreadable entry keeps its place as -1, so the others do not shift.
    for (const QJsonValue &value : settings.value("dataFiles.gridFileIndexList").toArray())
        files.blockIndices.append(value.isDouble() ? qint64(value.toDouble()) : -1);
    if (files.blockIndices.isEmpty() && !files.gridFiles.isEmpty() && QFileInfo(files.gridFiles.first()).isFile()) {
        // One index per block the probe reports: three blocks give 0, 1, 2.
        const int count = GetFileSetDims(ProbeFileSet(files.gridFiles.first(), FileSetRole_e::Grid)).size();
        for (int i = 0; i < count; ++i)
            files.blockIndices.append(i);
    }
    return files;
}
