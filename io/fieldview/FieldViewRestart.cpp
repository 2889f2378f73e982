/*
 * Wraps a version and a list of block names in a display-file object, and keeps entry 0 of a
 * record's grid file list as the main grid.
 */
#include "io/fieldview/FieldViewRestart.h"

#include <QJsonArray>

void SFieldViewRestart::SetGridFile(const QString &path)
{
    if (gridFiles.isEmpty())
        gridFiles.append(path);
    else
        gridFiles[0] = path;
}

bool ReadFieldViewRestart(const QString &, SFieldViewRestart &)
{
    return false;
}

void LoadPlot3DDataSet(SFieldViewRestart &)
{
}

QJsonObject BuildRestartDisplayJson(const SFieldViewRestart &, double version, const QStringList &blockNames)
{
    QJsonArray blocks;
    // The names "a" and "b" give two objects with a "blockName" each; an empty list still leaves
    // "meshBlocks" present, as an empty array.
    for (const QString &name : blockNames)
        blocks.append(QJsonObject{{"blockName", name}});
    return QJsonObject{
        {"userCustomSettings", QJsonObject()},
        {"userCustomSettings_comment",
         "Edit userCustomSettings above to customize display. Do not modify data below manually."},
        {"version", version},
        {"viewer", QJsonObject()},
        {"viewportDisp", QJsonObject{{"meshBlocks", blocks}}},
    };
}
