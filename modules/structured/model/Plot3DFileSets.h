#pragma once

#include "foundation/geometry/IVector3D.h"
#include "foundation/pack/CDataPack.h"

#include <QString>
#include <QVector>

// A file set is the pack that describes one data file of a structured data
// set ("FileName", "FileType", "IsValid", "GridDimList", "IsTransient",
// "TransientFileList", "TransientTimeCodeList", and "FileIndexList" for grid
// files, "VariableNameList" for function files). The empty pack stands for
// a missing file.
enum class FileSetRole_e { Grid, Q, Function };

// Grid files: codes 2-42; q files: solution code set A; function files: set B.
bool IsValidFileSetType(FileSetRole_e role, qint64 typeCode);
// Probes the file and sets "IsValid" by the rule of its role; formatted
// PLOT3D grid files, which no reader loads, are not valid grid files.
CDataPack ProbeFileSet(const QString &path, FileSetRole_e role);
// Why the file of a probed set is not valid for its role, naming the file;
// empty for a valid set.
QString FileSetRefusal(const CDataPack &set, FileSetRole_e role);

bool IsFileSetUsable(const CDataPack &set);
QVector<IVector3D> GetFileSetDims(const CDataPack &set);

// "<file>\t(<grids><, n transient files>)": grids are "selected / all grids"
// for the kind "Plot3D", "n grids" for the others; empty for an unusable set.
QString FileSetSummary(const CDataPack &set, const QString &kind);
// A copy of the first set (empty without one) with "FileNameList" naming
// every set when there are two or more.
CDataPack CombineFileSets(const QVector<CDataPack> &sets);
// The time codes of the usable series sets (two codes or more), each once, in
// order of first appearance over the lists.
QVector<qint64> DistinctTransientTimeCodes(const QVector<QVector<CDataPack>> &lists);
