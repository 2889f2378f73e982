#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class CCheckedStreamReader;
class CPlot3DDialog;
class CPlot3DSimulation;
class QDataStream;

// The files of a structured simulation's data set as its data-set keys name
// them. Undo steps keep them, so that undoing an import loads again the
// files it replaced.
struct SPlot3DDataSetFiles
{
    QString gridFile;
    QStringList gridFiles;
    QVector<qint64> blocks;
    QString qFile;
    QStringList qFiles;
    QStringList functionFiles;
    QVector<QStringList> functionNames;
    bool readTransient = true;

    static SPlot3DDataSetFiles Of(const CPlot3DSimulation &simulation);
    bool operator==(const SPlot3DDataSetFiles &other) const;
    bool operator!=(const SPlot3DDataSetFiles &other) const { return !(*this == other); }

    void Write(QDataStream &out) const;
    // False, with the record as it was, when the stream does not hold one.
    bool Read(CCheckedStreamReader &in);
    // The data-set dialog filled with the files, as the import opens it.
    void Fill(CPlot3DDialog &dialog) const;
};
