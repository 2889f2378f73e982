#pragma once

#include "foundation/geometry/IVector3D.h"
#include "io/plot3d/Plot3DLayout.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// The solution type code of a file (SolutionTypeCodes.h), or 0. A
// recognised file's code, layout and block headers are cached until the
// file changes.
quint32 DetectSolutionFileType(const QString &path);

// Whether the file fits the layout of the code; a match stores the layout
// found in the format cache.
bool MatchesSolutionCode(const QString &path, quint32 code);
bool MatchesRawSolutionLayout(const QString &path, const SPlot3DLayout &layout);
bool MatchesFortranSolutionLayout(const QString &path, const SPlot3DLayout &layout);

// The block headers of a PLOT3D solution file in file order; empty when
// the file cannot be read as one.
std::vector<SPlot3DBlockHeader> ReadSolutionBlocks(const QString &path);
// The same with where each block of a binary PLOT3D file lies (none for a
// structured CGNS file, read by zone), kept while the file is unchanged;
// null when the file cannot be read as one.
std::shared_ptr<const SPlot3DBlockTable> ReadSolutionBlockTable(const QString &path);
// (ni, nj, nk) per block, nk 1 for 2-D files.
std::vector<IVector3D> ReadSolutionDimensions(const QString &path);
// Variables per point (of the first block of a function file; for a
// structured CGNS file the three coordinates and its field names); 0 when
// the file cannot be read.
qint64 GetSolutionVariableCount(const QString &path);
// Free-stream Mach number, angle of attack, Reynolds number and time of a
// block of a q file; all four are 0 when false is returned.
bool ReadQFileHeader(const QString &path, qint64 block, double values[4]);
