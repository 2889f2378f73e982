// Drawing of an iso-surface: per-draw uniforms, the display lists of the
// three passes and their raw-model uploads.
#include "view/drawables/iso/CISOSurface.h"

#include "core/preferences/CPreferences.h"
#include "view/drawables/ColormapTexture.h"
#include "view/drawables/CutSubjectSolutions.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/iso/IIsoSurfaceSource.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>

namespace
{
using U = CSurfaceShaderProgram;

QOpenGLFunctions_2_0 *Gl()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? context->versionFunctions<QOpenGLFunctions_2_0>() : nullptr;
}

CSurfaceShaderProgram *Surface(CShaderProgram *program)
{
    return dynamic_cast<CSurfaceShaderProgram *>(program);
}

void SetLineUniforms(CShaderProgram *program, const QColor &color)
{
    SetConstColorUniform(program, color);
    SetEnableLight(program, 0);
}

void CallList(qint32 id)
{
    if (QOpenGLFunctions_2_0 *gl = Gl(); gl && id != -1)
        gl->glCallList(GLuint(id));
}

void SetVector3(QOpenGLFunctions_2_0 *gl, int attribute, const DVector3D &v)
{
    gl->glVertexAttrib3f(GLuint(attribute), float(v.x), float(v.y), float(v.z));
}

void Upload(CSurfaceRawModel &model, int attribute, const QVector<DVector3D> &values)
{
    if (!values.isEmpty())
        model.SetAttributeBuffer(attribute, 3, 24, values.size(), values.constData(), GL_DOUBLE, GL_STATIC_DRAW);
}

void Upload(CSurfaceRawModel &model, int attribute, const QVector<float> &values)
{
    if (!values.isEmpty())
        model.SetAttributeBuffer(attribute, 1, 4, values.size(), values.constData(), GL_FLOAT, GL_STATIC_DRAW);
}

void SetShadedUniforms(CShaderProgram *program, double alpha, const QColor &shade)
{
    SetSelectedUniform(program, false);
    SetHighlightedUniform(program, false);
    if (CSurfaceShaderProgram *surface = Surface(program))
        surface->SetFloat(U::AlphaValue, float(alpha));
    SetConstColorUniform(program, shade);
    SetEnableLight(program, 1);
}
} // namespace

CShaderProgram *CISOSurface::FindProgram() const
{
    return CShaderManager::Instance()->FindProgram(GetShaderProgramId());
}

void CISOSurface::ApplyDrawUniforms(CShaderProgram *program)
{
    SetSelectedUniform(program, HasSelectedPart(true));
    SetHighlightedUniform(program, HasHighlightedPart(true));
    CSurfaceShaderProgram *surface = Surface(program);
    if (surface) {
        surface->SetFloat(U::HighlightOutlineOnly, 0.0f);
        surface->SetFloat(U::AlphaValue, float(GetAlphaValue()));
        surface->SetFloat(U::VecPlane, float(GetVectorPlane()));
        surface->SetFloat(U::VecHeadScale, float(GetVectorHeadScale() * 0.25));
        surface->SetFloat(U::VecBodyScale, float(GetVectorBodyScale() * 0.001));
        surface->SetFloat(U::VecSkip, float(GetVectorSkip()));
    }
    const CPreferences &preferences = CPreferences::Instance();
    Gl()->glPointSize(float(double(preferences.Cached.PointSize) * preferences.RenderScale()));
    const std::pair<double, double> range = GetColormapRange();
    if (surface)
        surface->SetColorMap(QVector3D(UsesScalarColors() ? 1.0f : 0.0f, float(range.first), float(range.second)));
    if (UsesScalarColors())
        LoadColormapTexture(m_Colormap);
    if (!m_pSource)
        return;
    SetThresholdMatrixUniform(program, ThresholdUniform());
    SetModelMatrixUniform(program, m_ModelMatrix);
    SetNormalMatrixUniform(program, DrawableNormalMatrix(program, m_ModelMatrix), false);
}

QMatrix3x3 CISOSurface::ThresholdUniform() const
{
    QMatrix3x3 threshold;
    threshold.fill(0.0f);
    SThresholdSettings settings;
    settings.enabled = GetThresholdEnable();
    if (settings.enabled)
        settings.entries.append({m_nThresholdVariable, GetThresholdRange().first, GetThresholdRange().second});
    for (int slot = 0; slot < std::min(2, settings.entries.size()); ++slot) {
        if (SolutionsOf(settings.entries[slot].variableId).All()) {
            threshold(0, slot) = 1.0f;
            threshold(1, slot) = float(settings.entries[slot].low);
            threshold(2, slot) = float(settings.entries[slot].high);
        }
    }
    const qint64 hole = HoleVariable();
    if (hole != -1 && SolutionsOf(hole).All()) {
        threshold(0, 2) = 1.0f;
        threshold(1, 2) = 1.0f;
        threshold(2, 2) = 1.0f;
    }
    return threshold;
}

void CISOSurface::Draw(bool overlay)
{
    if (overlay)
        return;
    CShaderProgram *program = FindProgram();
    if (!program || !Gl() || !program->bind())
        return;
    ApplyDrawUniforms(program);
    if (CPreferences::Instance().Cached.UseDisplayLists)
        DrawDisplayLists(program);
    else
        DrawRawModels(program);
}

void CISOSurface::DrawDisplayLists(CShaderProgram *program)
{
    if (SurfacePassActive()) {
        if (!(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid)) {
            ++m_nChangeCounter;
            ReleaseDisplayLists();
            CompileList(program, NodesList, GL_POINTS, nullptr, false);
            if (GetDrawShaded() || GetDrawWireframe() || GetDrawOutlines())
                CompileList(program, WireframeList, GL_LINES, &m_LineIndices, false);
            if (GetDrawShaded())
                CompileList(program, ShadedList, GL_TRIANGLES, nullptr, true);
            m_bGeometryValid = m_bScalarsValid = m_bThresholdValid = true;
        }
        if (GetDrawNodes() || GetNodeVisible()) {
            SetLineUniforms(program, GetWireframeColor());
            CallList(m_DisplayLists[NodesList]);
        }
        if (GetDrawWireframe() || GetDrawOutlines()) {
            SetLineUniforms(program, GetWireframeColor());
            CallList(m_DisplayLists[WireframeList]);
        }
        if (GetDrawShaded()) {
            SetShadedUniforms(program, GetAlphaValue(), GetShadeColor());
            CallList(m_DisplayLists[ShadedList]);
        }
    }
    if (VectorsActive()) {
        if (!(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid && m_bVectorsValid)) {
            ++m_nChangeCounter;
            ReleaseDisplayLists();
            CompileVectorList(program);
            m_bGeometryValid = m_bScalarsValid = m_bThresholdValid = m_bVectorsValid = true;
        }
        SetLineUniforms(program, GetWireframeColor());
        CallList(m_DisplayLists[VectorsList]);
    }
    if (ContoursActive()) {
        if (!m_bColorsValid) {
            ++m_nChangeCounter;
            ReleaseDisplayLists();
            CompileList(program, ContoursList, GL_LINES, nullptr, false);
            m_bColorsValid = true;
        }
        SetConstColorUniform(program, GetWireframeColor());
        DisableThresholdUniform(program);
        SetEnableLight(program, 0);
        CallList(m_DisplayLists[ContoursList]);
    }
}

void CISOSurface::CompileList(CShaderProgram *program, int slot, unsigned mode, const QVector<quint32> *indices,
                              bool perVertexNormals)
{
    QOpenGLFunctions_2_0 *gl = Gl();
    if (!program || !gl || m_Positions.isEmpty())
        return;
    auto *surface = Surface(program);
    m_DisplayLists[size_t(slot)] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[size_t(slot)]), GL_COMPILE);
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    if (!perVertexNormals)
        gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
    bool valueSet = false;
    float lastValue = 0.0f;
    const bool thresholds = slot != ContoursList;
    const int count = indices ? indices->size() : m_Positions.size();
    gl->glBegin(GLenum(mode));
    for (int e = 0; e < count; ++e) {
        const int v = indices ? int((*indices)[e]) : e;
        if (v >= m_Positions.size())
            continue;
        if (v < m_Values.size() && (!valueSet || m_Values[v] != lastValue)) {
            lastValue = m_Values[v];
            valueSet = true;
            if (surface)
                surface->SetValueAttribute(lastValue);
        }
        if (perVertexNormals && v < m_Normals.size())
            SetVector3(gl, ShaderAttribute::Normal, m_Normals[v]);
        if (thresholds && v < m_Thresholds.size())
            SetVector3(gl, ShaderAttribute::Threshold, m_Thresholds[v]);
        EmitVertex(m_Positions[v]);
    }
    gl->glEnd();
    gl->glEndList();
}

void CISOSurface::CompileVectorList(CShaderProgram *program)
{
    QOpenGLFunctions_2_0 *gl = Gl();
    if (!program || !gl || m_Positions.isEmpty())
        return;
    auto *surface = Surface(program);
    const qint64 copies = std::max<qint64>(1, m_nPointCopyCount);
    m_DisplayLists[VectorsList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[VectorsList]), GL_COMPILE);
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    bool valueSet = false;
    float lastValue = 0.0f;
    gl->glBegin(GL_LINES);
    for (quint32 e : m_LineIndices) {
        const int v = int(copies * (e / 5));
        if (v >= m_Positions.size())
            continue;
        if (v < m_Values.size() && (!valueSet || m_Values[v] != lastValue)) {
            lastValue = m_Values[v];
            valueSet = true;
            if (surface)
                surface->SetValueAttribute(lastValue);
        }
        if (v < m_Normals.size())
            SetVector3(gl, ShaderAttribute::Normal, m_Normals[v]);
        if (v < m_Vectors.size())
            SetVector3(gl, ShaderAttribute::Vector, m_Vectors[v]);
        if (v < m_Thresholds.size())
            SetVector3(gl, ShaderAttribute::Threshold, m_Thresholds[v]);
        const DVector3D &glyph = m_GlyphCoordinates[v];
        SetVector3(gl, ShaderAttribute::IJ, DVector3D::Set(glyph.x, glyph.y, double(e % 5)));
        EmitVertex(m_Positions[v]);
    }
    gl->glEnd();
    gl->glEndList();
}

void CISOSurface::UploadScalars(CSurfaceRawModel &model)
{
    if (model.m_bHasData)
        Upload(model, ShaderAttribute::Value, m_Values);
    m_bScalarsValid = true;
}

void CISOSurface::UploadThresholds(CSurfaceRawModel &model)
{
    // The computed components, as the display lists use them.
    if (model.m_bHasData)
        Upload(model, ShaderAttribute::Threshold, m_Thresholds);
    m_bThresholdValid = true;
}

void CISOSurface::DrawRawModels(CShaderProgram *program)
{
    if (SurfacePassActive()) {
        CSurfaceRawModel &model = *m_pSurfaceModel;
        if (!(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid))
            ++m_nChangeCounter;
        model.CreateVertexArray();
        if (!m_bGeometryValid) {
            model.m_bHasData = !m_Positions.isEmpty();
            if (model.m_bHasData) {
                Upload(model, ShaderAttribute::Position, m_Positions);
                Upload(model, ShaderAttribute::Normal, m_Normals);
                Upload(model, ShaderAttribute::IsOutline, m_OutlineFlags);
                model.m_nWireframeCount = m_LineIndices.size();
                if (!m_LineIndices.isEmpty())
                    model.SetIndexBuffer(m_LineIndices, CSurfaceRawModel::kWireframeSlot);
                model.m_nVertexCount = qint64(m_Positions.size());
            }
            m_bGeometryValid = true;
        }
        if (!m_bScalarsValid)
            UploadScalars(model);
        if (!m_bThresholdValid)
            UploadThresholds(model);
        if (!model.m_bHasData)
            return;
        model.Bind();
        if (GetDrawNodes() || GetNodeVisible()) {
            SetLineUniforms(program, GetWireframeColor());
            model.DrawArrays(GL_POINTS);
        }
        if ((GetDrawWireframe() || GetDrawOutlines()) && !m_LineIndices.isEmpty()) {
            SetLineUniforms(program, GetWireframeColor());
            model.DrawWireframe(GL_LINES);
        }
        if (GetDrawShaded()) {
            SetShadedUniforms(program, GetAlphaValue(), GetShadeColor());
            model.DrawArrays(GL_TRIANGLES);
        }
        model.Release();
        return;
    }
    if (VectorsActive()) {
        CSurfaceRawModel &model = *m_pVectorModel;
        if (!(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid && m_bVectorsValid))
            ++m_nChangeCounter;
        model.CreateVertexArray();
        if (!m_bGeometryValid) {
            model.m_bHasData = !m_Positions.isEmpty();
            if (model.m_bHasData) {
                Upload(model, ShaderAttribute::Position, m_Positions);
                Upload(model, ShaderAttribute::IJ, m_GlyphCoordinates);
                Upload(model, ShaderAttribute::Normal, m_Normals);
                Upload(model, ShaderAttribute::IsOutline, m_OutlineFlags);
                model.m_nWireframeCount = m_LineIndices.size();
                model.SetIndexBuffer(m_LineIndices, CSurfaceRawModel::kWireframeSlot);
            }
            m_bGeometryValid = true;
        }
        if (!m_bScalarsValid)
            UploadScalars(model);
        if (!m_bThresholdValid)
            UploadThresholds(model);
        if (!m_bVectorsValid) {
            if (model.m_bHasData)
                Upload(model, ShaderAttribute::Vector, m_Vectors);
            m_bVectorsValid = true;
        }
        if (!model.m_bHasData)
            return;
        model.Bind();
        SetLineUniforms(program, GetWireframeColor());
        if (!m_LineIndices.isEmpty())
            model.DrawWireframe(GL_LINES);
        model.Release();
        return;
    }
    if (ContoursActive()) {
        CSurfaceRawModel &model = *m_pContourModel;
        if (!m_bColorsValid) {
            ++m_nChangeCounter;
            model.CreateVertexArray();
            model.m_bHasData = !m_Positions.isEmpty();
            if (model.m_bHasData) {
                Upload(model, ShaderAttribute::Position, m_Positions);
                Upload(model, ShaderAttribute::Normal, m_Normals);
                Upload(model, ShaderAttribute::IsOutline, m_OutlineFlags);
                Upload(model, ShaderAttribute::Value, m_Values);
                model.m_nVertexCount = qint64(m_Positions.size());
            }
            m_bColorsValid = true;
        }
        if (!model.m_bHasData)
            return;
        model.Bind();
        SetConstColorUniform(program, GetWireframeColor());
        DisableThresholdUniform(program);
        SetEnableLight(program, 0);
        model.DrawArrays(GL_LINES);
        model.Release();
    }
}
