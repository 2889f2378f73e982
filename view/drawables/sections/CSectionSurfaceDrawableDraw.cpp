// Drawing of a section surface: per-draw uniforms, the display lists of the
// three passes and their raw-model uploads.
#include "view/drawables/sections/CSectionSurfaceDrawable.h"

#include "core/preferences/CPreferences.h"
#include "view/drawables/ColormapTexture.h"
#include "view/drawables/CutSubjectSolutions.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLFunctions_2_0>

namespace
{
using U = CSurfaceShaderProgram;
} // namespace

CShaderProgram *CSectionSurfaceDrawable::FindProgram() const
{
    return CShaderManager::Instance()->FindProgram(GetShaderProgramId());
}

// The base ignores the flag and gives the item's own alpha either way; an override can make a
// marked surface stand out.
float CSectionSurfaceDrawable::SurfaceAlpha(bool marked) const
{
    (void)marked;
    return float(GetAlphaValue());
}

// Runs on every draw, before the choice between display lists and raw models, so both paths see
// the same state. The program must already be bound, since uniforms go to the bound program.
void CSectionSurfaceDrawable::ApplyDrawUniforms(CShaderProgram *program)
{
    const bool selected = HasSelectedPart(true);
    const bool highlighted = HasHighlightedPart(true);
    SetSelectedUniform(program, selected);
    SetHighlightedUniform(program, highlighted);
    CSurfaceShaderProgram *surface = AsSurfaceProgram(program);
    // A program that is not a surface program skips these uniforms but still gets the selection,
    // threshold and matrix uniforms.
    if (surface) {
        surface->SetFloat(U::HighlightOutlineOnly, 0.0f);
        surface->SetFloat(U::AlphaValue, SurfaceAlpha(selected || highlighted));
        surface->SetFloat(U::VecPlane, float(GetVectorPlane()));
        // The item's scales are brought to the shader's units here: a head scale of 2 is sent as
        // 0.5, a body scale of 500 also as 0.5.
        surface->SetFloat(U::VecHeadScale, float(GetVectorHeadScale() * 0.25));
        surface->SetFloat(U::VecBodyScale, float(GetVectorBodyScale() * 0.001));
        surface->SetFloat(U::VecSkip, float(GetVectorSkip()));
    }
    const CPreferences &preferences = CPreferences::Instance();
    // The preferred size is multiplied by the render scale, so a size of 3 at scale 2 gives 6.
    CurrentGl()->glPointSize(float(double(preferences.Cached.PointSize) * preferences.RenderScale()));
    const std::pair<double, double> range = GetColormapRange();
    // The first component switches scalar colouring on (1) or off (0); the other two are the ends
    // of the colormap range.
    if (surface)
        surface->SetColorMap(QVector3D(UsesScalarColors() ? 1.0f : 0.0f, float(range.first), float(range.second)));
    if (UsesScalarColors())
        LoadColormapTexture(m_Colormap);
    // The thresholds are worked out from the solutions a derived class finds for its source, so
    // without a source this step and the matrices are left out. Draw still goes on to the passes.
    if (!HasSource())
        return;
    SetThresholdMatrixUniform(program, ThresholdUniform());
    SetModelMatrixUniform(program, m_ModelMatrix);
    SetNormalMatrixUniform(program, DrawableNormalMatrix(program, m_ModelMatrix), false);
}

QMatrix3x3 CSectionSurfaceDrawable::ThresholdUniform() const
{
    // The lambda defers to SolutionsOf, so the derived class decides which subjects count; a
    // HoleVariable of -1 means that holes are not shown.
    return SubjectThresholdUniform(GetThresholdEnable(), m_nThresholdVariable, GetThresholdRange(), HoleVariable(),
                                   [this](qint64 variableId) { return SolutionsOf(variableId).All(); });
}

void CSectionSurfaceDrawable::Draw(bool overlay)
{
    CShaderProgram *program = FindProgram();
    // Binding comes before any uniform is set. Without a program, a current context or a
    // successful bind the draw ends silently, leaving the valid flags as they were.
    if (!program || !CurrentGl() || !program->bind())
        return;
    ApplyDrawUniforms(program);
    if (CPreferences::Instance().Cached.UseDisplayLists)
        DrawDisplayLists(program, overlay);
    else
        DrawRawModels(program, overlay);
}

void CSectionSurfaceDrawable::DrawDisplayLists(CShaderProgram *program, bool overlay)
{
    if (SurfacePassActive()) {
        // A list records positions, values and thresholds together, so a change to any one of them
        // means compiling the lists anew.
        if (!(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid)) {
            ++m_nChangeCounter;
            // Released before compiling, because CompileList overwrites the slots with new list
            // names and the old ones would be lost.
            ReleaseDisplayLists();
            CompileList(program, NodesList, GL_POINTS, nullptr, false);
            // Shading alone also needs the lines, as the overlay draw below puts them over the
            // shaded faces.
            if (GetDrawShaded() || GetDrawWireframe() || GetDrawOutlines())
                CompileList(program, WireframeList, GL_LINES, &m_LineIndices, false);
            if (GetDrawShaded())
                CompileList(program, ShadedList, GL_TRIANGLES, ShadedIndices(), true);
            // Set even when CompileList returned early for want of positions, so an empty surface
            // is not compiled again on each draw.
            m_bGeometryValid = m_bScalarsValid = m_bThresholdValid = true;
        }
        if (GetDrawNodes() || GetNodeVisible()) {
            SetLineUniforms(program, GetWireframeColor());
            CallDisplayList(CurrentGl(), m_DisplayLists[NodesList]);
        }
        // The overlay draw of a shaded surface brings its lines and the ordinary draw its faces;
        // wireframe and outlines bring the lines in both.
        if ((overlay && GetDrawShaded()) || GetDrawWireframe() || GetDrawOutlines()) {
            SetLineUniforms(program, GetWireframeColor());
            CallDisplayList(CurrentGl(), m_DisplayLists[WireframeList]);
        }
        if (GetDrawShaded() && !overlay) {
            SetShadedUniforms(program, GetAlphaValue(), GetShadeColor());
            CallDisplayList(CurrentGl(), m_DisplayLists[ShadedList]);
        }
    }
    if (VectorsActive()) {
        // Glyph lists also hold the vector values, hence the fourth flag.
        if (!(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid && m_bVectorsValid)) {
            ++m_nChangeCounter;
            ReleaseDisplayLists();
            CompileVectorList(program);
            m_bGeometryValid = m_bScalarsValid = m_bThresholdValid = m_bVectorsValid = true;
        }
        SetLineUniforms(program, GetWireframeColor());
        CallDisplayList(CurrentGl(), m_DisplayLists[VectorsList]);
    }
    if (ContoursActive()) {
        // Contours go by m_bColorsValid alone, here and in DrawRawModels, so whatever changes the
        // contour lines must clear that flag.
        if (!m_bColorsValid) {
            ++m_nChangeCounter;
            ReleaseDisplayLists();
            CompileContourList(program);
            m_bColorsValid = true;
        }
        SetContourUniforms(program, GetWireframeColor());
        CallDisplayList(CurrentGl(), m_DisplayLists[ContoursList]);
    }
}

// Records one list into the given slot without drawing it, as GL_COMPILE only stores the commands;
// the caller replays it afterwards. With no positions the slot is left untouched.
void CSectionSurfaceDrawable::CompileList(CShaderProgram *program, int slot, unsigned mode,
                                          const QVector<quint32> *indices, bool perVertexNormals, bool thresholds,
                                          bool recordLineWidth)
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!program || !gl || m_Positions.isEmpty())
        return;
    auto *surface = AsSurfaceProgram(program);
    m_DisplayLists[size_t(slot)] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[size_t(slot)]), GL_COMPILE);
    // Set inside the list, so the width is applied again at each replay.
    if (recordLineWidth)
        gl->glLineWidth(float(GetLineThickness()));
    // An attribute set before glBegin stays current for every vertex that does not set its own.
    // All vertices thus count as non-outline, and points and lines share the normal (0, 0, 1).
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    if (!perVertexNormals)
        gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
    gl->glBegin(GLenum(mode));
    EmitStagedVertices(*this, gl, StagedVertices(), indices, perVertexNormals, thresholds, surface != nullptr);
    gl->glEnd();
    gl->glEndList();
}

SStagedVertices CSectionSurfaceDrawable::StagedVertices() const
{
    // Filled by position, so the order must match the struct's fields. The first five arrays have
    // the same type, and swapping two of them would still compile.
    return {m_Positions, m_Normals, m_Thresholds, m_Vectors, m_GlyphCoordinates, m_Values};
}

void CSectionSurfaceDrawable::CompileGlyphList(CShaderProgram *program, const DVector3D *sharedNormal)
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!program || !gl || m_Positions.isEmpty())
        return;
    auto *surface = AsSurfaceProgram(program);
    // Raised to at least 1, so a copy count of 0 still stands for one copy per glyph.
    const qint64 copies = std::max<qint64>(1, m_nPointCopyCount);
    m_DisplayLists[VectorsList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[VectorsList]), GL_COMPILE);
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    // A shared normal is set once and holds for every vertex; without it the emitter is told to
    // give each vertex its own.
    if (sharedNormal)
        SetVertexAttribute3(gl, ShaderAttribute::Normal, *sharedNormal);
    gl->glBegin(GL_LINES);
    EmitStagedGlyphs(*this, gl, StagedVertices(), m_LineIndices, copies, !sharedNormal, surface != nullptr);
    gl->glEnd();
    gl->glEndList();
}

// Fills in only the two uploads common to the surface and glyph passes; the caller adds geometry
// and, for glyphs, vectors. The lambdas refer to the model and this drawable, so both must outlive
// the returned struct.
CDrawable::SPassUploads CSectionSurfaceDrawable::ValueUploads(CSurfaceRawModel &model)
{
    SPassUploads uploads;
    uploads.scalars = [&] { UploadPassAttribute(model, ShaderAttribute::Value, m_Values, m_bScalarsValid); };
    uploads.thresholds = [&] {
        UploadPassAttribute(model, ShaderAttribute::Threshold, m_Thresholds, m_bThresholdValid);
    };
    return uploads;
}

bool CSectionSurfaceDrawable::UploadSurfaceAttributes(CSurfaceRawModel &model)
{
    // The flag is written before the early return, so a model that held data before is marked
    // empty when the cut has no points.
    model.m_bHasData = !m_Positions.isEmpty();
    if (!model.m_bHasData)
        return false;
    UploadAttribute(model, ShaderAttribute::Position, m_Positions);
    UploadAttribute(model, ShaderAttribute::Normal, m_Normals);
    UploadAttribute(model, ShaderAttribute::IsOutline, m_OutlineFlags);
    // This counts indices, not segments: 6 indices draw three lines.
    model.m_nWireframeCount = m_LineIndices.size();
    return true;
}

// Draws at most one pass per call, the first active one in the order surface, glyphs, contours,
// since each branch returns. Each pass has its own model, whose stale parts are uploaded before it
// is bound.
void CSectionSurfaceDrawable::DrawRawModels(CShaderProgram *program, bool overlay)
{
    if (SurfacePassActive()) {
        CSurfaceRawModel &model = *m_pSurfaceModel;
        SPassUploads uploads = ValueUploads(model);
        uploads.geometry = [&] {
            // Index buffers follow only when there are positions to refer to, but the geometry is
            // marked valid either way, so an empty surface is not uploaded on every draw.
            if (UploadSurfaceAttributes(model))
                UploadSurfaceIndices(model);
            m_bGeometryValid = true;
        };
        if (!UploadStaleParts(model, uploads))
            return;
        model.Bind();
        DrawSurfaceModel(program, model, overlay);
        model.Release();
        return;
    }
    if (VectorsActive()) {
        CSurfaceRawModel &model = *m_pVectorModel;
        SPassUploads uploads = ValueUploads(model);
        uploads.geometry = [&] {
            UploadGlyphGeometry(model, StagedVertices(), m_OutlineFlags, m_LineIndices);
            m_bGeometryValid = true;
        };
        uploads.vectors = [&] { UploadPassAttribute(model, ShaderAttribute::Vector, m_Vectors, m_bVectorsValid); };
        if (!UploadStaleParts(model, uploads))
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
            // This pass does not go through UploadStaleParts, so it counts the change and creates
            // the vertex array itself.
            ++m_nChangeCounter;
            model.CreateVertexArray();
            UploadContourLines(model, StagedVertices(), m_OutlineFlags);
            m_bColorsValid = true;
        }
        if (!model.m_bHasData)
            return;
        model.Bind();
        SetContourUniforms(program, GetWireframeColor());
        // Drawn without indices: consecutive points pair up, so four points make two segments.
        model.DrawArrays(GL_LINES);
        model.Release();
    }
}
