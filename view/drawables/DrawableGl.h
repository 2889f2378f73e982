#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QColor>
#include <QVector>
#include <QtGlobal>

class CDrawable;
class CRawModel;
class CShaderProgram;
class CSurfaceRawModel;
class CSurfaceShaderProgram;
class QOpenGLFunctions_2_0;

// OpenGL helpers of the drawables' draw code, on the current context.

// The 2.0 desktop functions of the current context; null without one or on
// OpenGL ES, which has none.
QOpenGLFunctions_2_0 *CurrentGl();
CSurfaceShaderProgram *AsSurfaceProgram(CShaderProgram *program);
// The shader manager's program of that id as a surface program, else null.
CSurfaceShaderProgram *FindSurfaceProgram(int id);
// Unlit lines in one colour.
void SetLineUniforms(CShaderProgram *program, const QColor &color);
// Lit triangles in one colour at that opacity, neither selected nor highlighted.
void SetShadedUniforms(CShaderProgram *program, double alpha, const QColor &shade);
// Unlit contour lines in one colour, no threshold.
void SetContourUniforms(CShaderProgram *program, const QColor &color);
// Unlit drawing in world coordinates with the current context: the identity
// model matrix, the view's normal matrix, the marks and the opacity, no
// colour map, no threshold and a_isOutline 0.
void SetWorldUnlitUniforms(CSurfaceShaderProgram *program, bool selected, bool highlighted, double alpha);
// Calls a compiled list; -1 (not compiled) or no functions call nothing.
void CallDisplayList(QOpenGLFunctions_2_0 *gl, qint32 id);
void SetVertexAttribute3(QOpenGLFunctions_2_0 *gl, int attribute, const DVector3D &value);
// A static attribute buffer of doubles (three each) or floats (one each);
// an empty array uploads nothing.
void UploadAttribute(CRawModel &model, int attribute, const QVector<DVector3D> &values);
void UploadAttribute(CRawModel &model, int attribute, const QVector<float> &values);
// A pass's attribute, uploaded when the model has data; the part is valid
// either way.
void UploadPassAttribute(CRawModel &model, int attribute, const QVector<DVector3D> &values, bool &valid);
void UploadPassAttribute(CRawModel &model, int attribute, const QVector<float> &values, bool &valid);

// Views of a drawable's staged per-vertex arrays, for compiling lists.
struct SStagedVertices
{
    const QVector<DVector3D> &positions;
    const QVector<DVector3D> &normals;
    const QVector<DVector3D> &thresholds;
    const QVector<DVector3D> &vectors;
    const QVector<DVector3D> &glyphs;
    const QVector<float> &values;
};

// Emits (through the drawable) the positions at the indices, or every
// position without them, each with its a_value (when values; a repeat is not
// set again), its normal (when perVertexNormals) and its threshold (when
// thresholds). An index past the positions is passed over, an attribute
// array too short for one keeps the attribute as it stands.
void EmitStagedVertices(CDrawable &drawable, QOpenGLFunctions_2_0 *gl, const SStagedVertices &arrays,
                        const QVector<quint32> *indices, bool perVertexNormals, bool thresholds, bool values);
// Emits the vector glyph lines: line index e is corner e % 5 of glyph e / 5,
// whose vertex is copies * (e / 5); each with its a_value (when values),
// normal (when perVertexNormals), vector, threshold and glyph coordinates.
void EmitStagedGlyphs(CDrawable &drawable, QOpenGLFunctions_2_0 *gl, const SStagedVertices &arrays,
                      const QVector<quint32> &lineIndices, qint64 copies, bool perVertexNormals, bool values);

// The vector pass's geometry: positions, glyph coordinates, normals, outline
// flags and the glyph lines; nothing but the empty mark without positions.
void UploadGlyphGeometry(CSurfaceRawModel &model, const SStagedVertices &arrays, const QVector<float> &outlineFlags,
                         const QVector<quint32> &lineIndices);
// The contour pass's lines: positions, normals, outline flags and values,
// drawn as arrays; nothing but the empty mark without positions.
void UploadContourLines(CSurfaceRawModel &model, const SStagedVertices &arrays, const QVector<float> &outlineFlags);
