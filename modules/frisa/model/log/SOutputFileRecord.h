#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One output file a run was told to write, as the global log echoes it
// between "###### Out ######" and the next end marker.
struct SOutputFileRecord {
    QString name;
    // 0 PLOT3D, 1 horizontal, 2 any other layout.
    qint64 type = 0;
    // 1 values at nodes, 2 at cell centres.
    qint32 location = 1;
    QStringList zoneNames;
    QVector<IVector3D> rangeStarts;
    QVector<IVector3D> rangeEnds;
    bool hasContentList = false;
    QStringList contentNames;
    // False when each content name has a file of its own.
    bool isCombined = true;
    // Position in FrisaOutputSaveKeywords.
    qint64 saveMode = 0;
    bool untilEnd = false;
    bool fromStart = false;
    qint64 every = 0;
};

// The output definitions of the section's lines, in line order; log lines
// and lines that fit no definition are skipped.
QVector<SOutputFileRecord> ParseOutputRecords(const QStringList &section);
