#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QOpenGLFunctions>
#include <QVector>

class CDrawable;
class CSurfaceRawModel;

// The staging arrays of a shape drawn in constant colours: per vertex a
// position, a normal and an outline flag; line indices (element buffer 0),
// triangle indices (buffer 1) and, for shapes that have one, an outline
// loop (buffer 2).
struct SFlatMesh
{
    QVector<DVector3D> positions;
    QVector<DVector3D> normals;
    QVector<float> outlineFlags;
    QVector<quint32> lines;
    QVector<quint32> triangles;
    QVector<quint32> outline;

    void Clear();
};

// What one draw of a constant-colour shape shows: its nodes when nodes are
// drawn or made visible, its lines when wireframe or outlines are drawn (or
// in the overlay of a shaded one), its faces when shaded outside the overlay.
struct SFlatPasses
{
    bool nodes = false;
    bool lines = false;
    bool faces = false;

    static SFlatPasses Of(const CDrawable &drawable, bool overlay);
};

// Uploads positions and normals (3 doubles), outline flags (1 float) and the
// three index lists; the model has data when there are positions.
void UploadFlatMesh(CSurfaceRawModel &model, const SFlatMesh &mesh, GLenum usage);

// Display lists of one mesh with the generic attributes a_isOutline 0 and
// a_normal (0, 0, 1): points over the positions, lines over the line
// indices, and triangles with each vertex's normal. Each returns the new
// list id, -1 when the mesh has no positions.
qint32 CompileFlatNodesList(CDrawable &drawable, const SFlatMesh &mesh);
qint32 CompileFlatLinesList(CDrawable &drawable, const SFlatMesh &mesh);
qint32 CompileFlatFacesList(CDrawable &drawable, const SFlatMesh &mesh);
