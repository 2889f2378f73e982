/*
 * Shared steps for the drawables' draw code: finding the context's functions, setting a shader
 * program's uniforms for a kind of pass, and passing staged arrays to OpenGL. The arrays take one
 * of two routes. The Emit functions issue them vertex by vertex through the drawable, while the
 * Upload functions copy them into a model's buffers. The geometry uploads set the model's
 * m_bHasData, which the pass attribute uploads then read, so geometry has to come first.
 */
#include "view/drawables/DrawableGl.h"

#include "view/drawables/CDrawable.h"
#include "view/drawables/CValueAttribute.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/models/CRawModel.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_0>

QOpenGLFunctions_2_0 *CurrentGl()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context && !context->isOpenGLES() ? context->versionFunctions<QOpenGLFunctions_2_0>() : nullptr;
}

CSurfaceShaderProgram *AsSurfaceProgram(CShaderProgram *program)
{
    // Null for a null program or one of another type, so callers test the result before using it.
    return dynamic_cast<CSurfaceShaderProgram *>(program);
}

CSurfaceShaderProgram *FindSurfaceProgram(int id)
{
    return AsSurfaceProgram(CShaderManager::Instance()->FindProgram(id));
}

void SetLineUniforms(CShaderProgram *program, const QColor &color)
{
    SetConstColorUniform(program, color);
    SetEnableLight(program, 0);
}

void SetShadedUniforms(CShaderProgram *program, double alpha, const QColor &shade)
{
    // Uniforms keep their values in a program between draws, so marks set for an earlier drawable
    // would show here unless cleared.
    SetSelectedUniform(program, false);
    SetHighlightedUniform(program, false);
    if (CSurfaceShaderProgram *surface = AsSurfaceProgram(program))
        surface->SetFloat(CSurfaceShaderProgram::AlphaValue, float(alpha));
    SetConstColorUniform(program, shade);
    SetEnableLight(program, 1);
}

void SetContourUniforms(CShaderProgram *program, const QColor &color)
{
    SetConstColorUniform(program, color);
    DisableThresholdUniform(program);
    SetEnableLight(program, 0);
}

// Needs a non-null program and a current context, as neither is checked.
void SetWorldUnlitUniforms(CSurfaceShaderProgram *program, bool selected, bool highlighted, double alpha)
{
    program->SetModelMatrix(QMatrix4x4());
    // With an identity model matrix the view's normal matrix alone is the right one for the
    // normals.
    program->SetNormalMatrix(program->GetViewNormalMatrix());
    SetSelectedUniform(program, selected);
    SetHighlightedUniform(program, highlighted);
    program->SetFloat(CSurfaceShaderProgram::AlphaValue, float(alpha));
    DisableColormapUniform(program);
    // This is context state rather than a uniform: it supplies the attribute for vertices drawn
    // without an enabled array for it.
    QOpenGLContext::currentContext()->functions()->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    DisableThresholdUniform(program);
    program->SetFloat(CSurfaceShaderProgram::EnableLight, 0.0f);
}

void CallDisplayList(QOpenGLFunctions_2_0 *gl, qint32 id)
{
    // The test comes before the cast, which would turn -1 into list 4294967295.
    if (gl && id != -1)
        gl->glCallList(GLuint(id));
}

void SetVertexAttribute3(QOpenGLFunctions_2_0 *gl, int attribute, const DVector3D &value)
{
    gl->glVertexAttrib3f(GLuint(attribute), float(value.x), float(value.y), float(value.z));
}

void UploadAttribute(CRawModel &model, int attribute, const QVector<DVector3D> &values)
{
    // The stride of 24 bytes is three 8-byte doubles, so DVector3D must stay exactly x, y and z
    // with no padding or further member.
    if (!values.isEmpty())
        model.SetAttributeBuffer(attribute, 3, 24, values.size(), values.constData(), GL_DOUBLE, GL_STATIC_DRAW);
}

void UploadAttribute(CRawModel &model, int attribute, const QVector<float> &values)
{
    if (!values.isEmpty())
        model.SetAttributeBuffer(attribute, 1, 4, values.size(), values.constData(), GL_FLOAT, GL_STATIC_DRAW);
}

void UploadPassAttribute(CRawModel &model, int attribute, const QVector<DVector3D> &values, bool &valid)
{
    // Without data the upload is skipped but the part is still marked valid.
    if (model.m_bHasData)
        UploadAttribute(model, attribute, values);
    valid = true;
}

void UploadPassAttribute(CRawModel &model, int attribute, const QVector<float> &values, bool &valid)
{
    if (model.m_bHasData)
        UploadAttribute(model, attribute, values);
    valid = true;
}

void EmitStagedVertices(CDrawable &drawable, QOpenGLFunctions_2_0 *gl, const SStagedVertices &arrays,
                        const QVector<quint32> *indices, bool perVertexNormals, bool thresholds, bool values)
{
    // A fresh tracker per call makes the first vertex set its value again, whatever an earlier
    // list left behind.
    CValueAttribute value(gl);
    const int count = indices ? indices->size() : arrays.positions.size();
    for (int e = 0; e < count; ++e) {
        const int v = indices ? int((*indices)[e]) : e;
        if (v >= arrays.positions.size())
            continue;
        if (values && v < arrays.values.size())
            value.Set(arrays.values[v]);
        if (perVertexNormals && v < arrays.normals.size())
            SetVertexAttribute3(gl, ShaderAttribute::Normal, arrays.normals[v]);
        if (thresholds && v < arrays.thresholds.size())
            SetVertexAttribute3(gl, ShaderAttribute::Threshold, arrays.thresholds[v]);
        // The vertex goes last because OpenGL gives a vertex the attribute values current when it
        // is issued; anything set afterwards would reach the next one.
        drawable.EmitVertex(arrays.positions[v]);
    }
}

void EmitStagedGlyphs(CDrawable &drawable, QOpenGLFunctions_2_0 *gl, const SStagedVertices &arrays,
                      const QVector<quint32> &lineIndices, qint64 copies, bool perVertexNormals, bool values)
{
    CValueAttribute value(gl);
    for (quint32 e : lineIndices) {
        // Integer division picks the glyph: with copies 5, e = 13 is corner 3 of glyph 2, whose
        // vertex is 10.
        const int v = int(copies * (e / 5));
        if (v >= arrays.positions.size())
            continue;
        if (values && v < arrays.values.size())
            value.Set(arrays.values[v]);
        if (perVertexNormals && v < arrays.normals.size())
            SetVertexAttribute3(gl, ShaderAttribute::Normal, arrays.normals[v]);
        if (v < arrays.vectors.size())
            SetVertexAttribute3(gl, ShaderAttribute::Vector, arrays.vectors[v]);
        if (v < arrays.thresholds.size())
            SetVertexAttribute3(gl, ShaderAttribute::Threshold, arrays.thresholds[v]);
        // Glyphs must have an entry for every position, since this read has no length test like
        // those above.
        const DVector3D &glyph = arrays.glyphs[v];
        // The corner number replaces the stored third component, so one stored vertex can serve
        // all five corners of its glyph.
        SetVertexAttribute3(gl, ShaderAttribute::IJ, DVector3D::Set(glyph.x, glyph.y, double(e % 5)));
        drawable.EmitVertex(arrays.positions[v]);
    }
}

void UploadGlyphGeometry(CSurfaceRawModel &model, const SStagedVertices &arrays, const QVector<float> &outlineFlags,
                         const QVector<quint32> &lineIndices)
{
    // Set before the early return, so a model that loses its positions is marked empty; its old
    // buffers and counts stay as they were.
    model.m_bHasData = !arrays.positions.isEmpty();
    if (!model.m_bHasData)
        return;
    UploadAttribute(model, ShaderAttribute::Position, arrays.positions);
    UploadAttribute(model, ShaderAttribute::IJ, arrays.glyphs);
    UploadAttribute(model, ShaderAttribute::Normal, arrays.normals);
    UploadAttribute(model, ShaderAttribute::IsOutline, outlineFlags);
    // The count is that of line indices, not glyphs, and must match the index buffer set next.
    model.m_nWireframeCount = lineIndices.size();
    model.SetIndexBuffer(lineIndices, CSurfaceRawModel::kWireframeSlot);
}

void UploadContourLines(CSurfaceRawModel &model, const SStagedVertices &arrays, const QVector<float> &outlineFlags)
{
    model.m_bHasData = !arrays.positions.isEmpty();
    if (!model.m_bHasData)
        return;
    UploadAttribute(model, ShaderAttribute::Position, arrays.positions);
    UploadAttribute(model, ShaderAttribute::Normal, arrays.normals);
    UploadAttribute(model, ShaderAttribute::IsOutline, outlineFlags);
    UploadAttribute(model, ShaderAttribute::Value, arrays.values);
    // The count comes from the positions, as no index buffer is set; the other arrays need one
    // entry per position when they are not empty.
    model.m_nVertexCount = qint64(arrays.positions.size());
}
