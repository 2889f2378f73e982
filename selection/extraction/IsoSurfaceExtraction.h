#pragma once

#include "view/drawables/iso/IIsoSurfaceSource.h"

class CSolution;
class IGrid;
class ISolution;

// The triangles of the iso-surface at h over an unstructured block: each
// element cut by h (a node at or above it, a node below it) crossed along
// its edges, the crossing polygon fanned in angle order around its
// centroid. Edge ends are node indices in i. A polygon of collinear or
// coincident points gives no triangle.
void ExtractUnstructuredIso(IGrid &grid, ISolution &values, double h, SIsoSurfaceResult &out);

// The triangles of the iso-surface at h over a structured block by
// marching cubes, skipping bricks of five cells per axis whose value range
// misses h; a cell-centred variable runs through the cell centres (found
// with the item's cell-point tolerance) and its edge ends are cell IJKs.
void ExtractStructuredIso(IGrid &grid, CSolution &values, double h, bool cellCentred, double tolerance,
                          SIsoSurfaceResult &out);
