#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QVector>

// The data files that a display file names under the "dataFiles." keys of
// its "userCustomSettings": the grid files ("dataFiles.gridFiles", else
// "dataFiles.gridFile"), the q files likewise, the function files and the
// block indices of the first grid file.
struct SDisplayDataFiles
{
    QStringList gridFiles;
    QStringList qFiles;
    QStringList functionFiles;
    QVector<qint64> blockIndices;
};

// A file that does not exist where named is looked for by its name in the
// folders, in turn; one found nowhere keeps its name. A block index that is
// no number reads as -1; without indices every block of the first grid
// file is taken, when that file exists.
SDisplayDataFiles ReadDisplayDataFiles(const QJsonObject &settings, const QStringList &folders);
