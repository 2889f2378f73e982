#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The parsed FieldView restart record that the PLOT3D data-set dialog keeps;
// first the grid files the restart file names. The program has no reader of
// the format yet: no file gives a record.
struct SFieldViewRestart
{
    QStringList gridFiles;

    // Replaces the first grid file (appends it to an empty list).
    void SetGridFile(const QString &path);
};

// False, the record unchanged: no file is read as a restart file yet.
bool ReadFieldViewRestart(const QString &path, SFieldViewRestart &record);
// Completes the record from its first grid file when that file exists;
// until the reader exists there is nothing to complete.
void LoadPlot3DDataSet(SFieldViewRestart &record);
// The structured display-file object of the record ("userCustomSettings"
// with its comment, "version", "viewer", "viewportDisp"), the blocks named
// by the names given.
QJsonObject BuildRestartDisplayJson(const SFieldViewRestart &record, double version, const QStringList &blockNames);
