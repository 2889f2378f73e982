#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>

class CShaderProgram;

// The cross-section frame of a tube at each point of a polyline: unit
// tangents, normals carried along by parallel transport from a first normal
// taken against (0, 1, 0), or (1, 0, 0) when the first tangent is nearly
// along y, and binormals t × n. Fewer than two points give no frames.
struct STubeFrames
{
    QVector<DVector3D> tangents;
    QVector<DVector3D> normals;
    QVector<DVector3D> binormals;

    static STubeFrames Compute(const DVector3D *points, int count);
};

// A lit tube of the radius around the polyline, sides facets round and
// without end caps, in immediate mode: a_normal per vertex and, with values,
// a_value of its ring. Nothing for fewer than two points, a radius of 0 or
// less or no program. Painting thread, the view's context current.
void DrawTube(CShaderProgram *program, const DVector3D *points, const float *values, int count, double radius,
              int sides);
