/*
 * Carries the file names and read options of a structured data set between a simulation, a binary
 * stream and the import dialog. Of takes a snapshot of the simulation, Write and Read pass it
 * through a QDataStream, and Fill hands it to the dialog. Write and Read must keep the same fields
 * in the same order, since the stream holds no field names.
 */
#include "modules/structured/model/SPlot3DDataSetFiles.h"

#include "foundation/pack/CCheckedStreamReader.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/model/CPlot3DSimulation.h"

#include <QDataStream>

SPlot3DDataSetFiles SPlot3DDataSetFiles::Of(const CPlot3DSimulation &simulation)
{
    SPlot3DDataSetFiles files;
    files.gridFile = simulation.GetGridFile();
    files.gridFiles = simulation.GetGridFileList();
    files.blocks = simulation.GetGridFileIndexList();
    files.qFile = simulation.GetQFile();
    files.qFiles = simulation.GetQFileList();
    files.functionFiles = simulation.GetFunctionFileList();
    files.functionNames = simulation.GetFunctionVariableNameLists();
    files.readTransient = simulation.IsReadTransient();
    return files;
}

bool SPlot3DDataSetFiles::operator==(const SPlot3DDataSetFiles &other) const
{
    return gridFile == other.gridFile && gridFiles == other.gridFiles && blocks == other.blocks &&
           qFile == other.qFile && qFiles == other.qFiles && functionFiles == other.functionFiles &&
           functionNames == other.functionNames && readTransient == other.readTransient;
}

void SPlot3DDataSetFiles::Write(QDataStream &out) const
{
    // The two single names travel as one list of exactly two strings, a size that Read checks;
    // each count is written as a qint32 ahead of its elements.
    out << QStringList{gridFile, qFile} << gridFiles << qFiles << functionFiles << qint32(blocks.size());
    for (const qint64 block : blocks)
        out << block;
    out << qint32(functionNames.size());
    for (const QStringList &names : functionNames)
        out << names;
    out << readTransient;
}

bool SPlot3DDataSetFiles::Read(CCheckedStreamReader &in)
{
    // Everything is read into a local record and assigned at the end, so a stream that breaks off
    // halfway leaves this one untouched.
    SPlot3DDataSetFiles read;
    QStringList single;
    qint64 count = 0;
    if (!in.ReadStringList(single) || single.size() != 2 || !in.ReadStringList(read.gridFiles) ||
        !in.ReadStringList(read.qFiles) || !in.ReadStringList(read.functionFiles) ||
        !in.ReadVector(read.blocks, 8) || !in.ReadCount(count, 4))
        return false;
    read.gridFile = single[0];
    read.qFile = single[1];
    for (qint64 n = 0; n < count; ++n) {
        QStringList names;
        if (!in.ReadStringList(names))
            return false;
        read.functionNames.append(names);
    }
    if (!in.Read(read.readTransient))
        return false;
    *this = read;
    return true;
}

void SPlot3DDataSetFiles::Fill(CPlot3DDialog &dialog) const
{
    // One list with two names is enough for SetFiles: one grid file with three q files goes there,
    // while one of each goes to SetSingleFiles, which takes gridFile and qFile instead of the
    // lists.
    if (gridFiles.size() > 1 || qFiles.size() > 1)
        dialog.SetFiles(gridFiles, blocks, qFiles, functionFiles, functionNames, readTransient);
    else
        dialog.SetSingleFiles(gridFile, blocks, qFile, functionFiles, functionNames, readTransient);
}
