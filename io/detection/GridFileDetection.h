#pragma once

#include "foundation/geometry/IVector3D.h"
#include "io/plot3d/Plot3DLayout.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// The grid type code of a file (GridTypeCodes.h), or 0. Structured codes
// (2-42) need allowStructured and unstructured ones (45, 46)
// allowUnstructured, else 0 is returned. A recognised file's code, layout
// and dimensions are cached until the file changes.
quint32 DetectGridFileType(const QString &path, bool allowStructured, bool allowUnstructured);

// Whether the file fits the layout of the code; the binary probes store the
// layout they found in the format cache.
bool MatchesGridCode(const QString &path, quint32 code);
// Probes a binary PLOT3D layout (grid or solution) with or without record
// markers and stores the format found.
bool MatchesPlot3DLayout(const QString &path, const SPlot3DLayout &layout, bool recordMarkers);
bool MatchesRawGridLayout(const QString &path, bool doublePrecision, bool multiGrid, bool threeD, bool iblank);
bool MatchesFortranGridLayout(const QString &path, bool doublePrecision, bool multiGrid, bool threeD, bool iblank);
bool MatchesFormattedGridLayout(const QString &path, bool multiGrid, bool threeD);
bool MatchesStarCdVertexFile(const QString &path);
bool MatchesUnstructuredCgnsFile(const QString &path);

// The (ni, nj, nk) of every grid of the file in file order (nk 1 for 2-D
// files); empty when the file cannot be read as a grid file.
std::vector<IVector3D> ReadGridDimensions(const QString &path);
// The blocks of a binary PLOT3D grid file with where each lies, kept while
// the file is unchanged; null for any other file.
std::shared_ptr<const SPlot3DBlockTable> ReadGridBlockTable(const QString &path);
// Entry index of ReadGridDimensions, or (0, 0, 0) outside the list.
IVector3D GetGridDimensions(const QString &path, qint64 index);
