#pragma once

#include "modules/kelvo/shared/model/KelvoSourceFrames.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One file of a family: its name in the folder and its frame number (0 for
// a single file and for a number that does not fit).
struct SFamilyFrame {
    QString file;
    qint64 frame = 0;
};

// Files that form one input: a numbered family ("flow_t<N>.cgns", the
// prefix, "<N>." and the extension in lower case, as name and pattern) or a
// single file (its name, no pattern).
struct SFileFamily {
    QString name;
    QString pattern;
    // By frame number, then file name.
    QVector<SFamilyFrame> frames;
    // Empty, or the last numbering problem of the family.
    QString error;
};

// The ".cgns" and ".fvlayout" names of one folder (any letter case) as
// families, sorted by name; other names are left out.
QVector<SFileFamily> GroupNumberedFiles(const QStringList &fileNames);

// The structural mode files of the folder ("…[-._]mode[-._]<n>.cgns") by
// mode index, as absolute paths; empty when the folder is missing, the
// files are of more than one family or repeat an index (a debug line
// says so), or the file of the lowest index holds no structural zone.
KelvoFrameMap FindModeFiles(const QString &folder);
