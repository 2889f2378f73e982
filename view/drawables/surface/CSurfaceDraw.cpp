// Drawing a surface: per-draw uniforms, the display-list and raw-model
// paths and the preview under the extra transform.
#include "view/drawables/surface/CSurface.h"

#include "core/preferences/CPreferences.h"
#include "view/drawables/ColormapTexture.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_0>

namespace
{
using U = CSurfaceShaderProgram;
} // namespace

CSurfaceShaderProgram *CSurface::FindDrawProgram() const
{
    return FindSurfaceProgram(GetShaderProgramId());
}

// Sets the state shared by all passes of one draw. The program must already be bound, and the
// passes override some of these values afterwards, so this has to run before them.
void CSurface::ApplyDrawUniforms(CSurfaceShaderProgram *program)
{
    const bool selected = HasSelectedPart(true);
    const bool highlighted = HasHighlightedPart(true);
    program->SetFloat(U::Selected, selected ? 1.0f : 0.0f);
    program->SetFloat(U::Highlighted, highlighted ? 1.0f : 0.0f);
    // A selected or highlighted surface is drawn opaque; the shaded fill later returns to the
    // surface's own alpha.
    program->SetFloat(U::AlphaValue, selected || highlighted ? 1.0f : float(m_dAlphaValue));
    program->SetFloat(U::HighlightOutlineOnly, 0.0f);
    const CPreferences &preferences = CPreferences::Instance();
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (gl) {
        gl->glPointSize(GLfloat(double(preferences.Cached.PointSize) * preferences.RenderScale()));
        gl->glLineWidth(GLfloat(m_dLineThickness));
    }
    program->SetFloat(U::VecPlane, float(m_nVectorPlane));
    program->SetFloat(U::VecHeadScale, float(m_dVectorHeadScale * 0.25));
    program->SetFloat(U::VecBodyScale, float(m_dVectorBodyScale * 0.001));
    program->SetFloat(U::VecSkip, float(m_nVectorSkip));
    const bool colours = UsesScalarColors();
    const std::pair<double, double> range = m_Colormap.EffectiveRange();
    // The first component tells whether scalar colours are used, the other two are the ends of the
    // range. The texture is loaded only in the coloured case.
    program->SetColorMap(QVector3D(colours ? 1.0f : 0.0f, float(range.first), float(range.second)));
    if (colours)
        LoadColormapTexture(m_Colormap);
    // Column 0 carries the threshold and column 2 the holes: row 0 switches the test on, rows 1
    // and 2 hold its bounds. A new QMatrix3x3 is an identity matrix, so without the fill the ones
    // on its diagonal would remain, and the one at (0, 0) would switch the threshold on.
    QMatrix3x3 threshold;
    threshold.fill(0.0f);
    // The setting alone is not enough: BuildThresholds clears the slot flag when the threshold
    // variable has no solution, and the test then stays off.
    if (m_bThresholdEnable && m_bThresholdSlot[0]) {
        threshold(0, 0) = 1.0f;
        threshold(1, 0) = float(m_ThresholdRange.first);
        threshold(2, 0) = float(m_ThresholdRange.second);
    }
    // The bounds are 1 to 1, matching the 1.0 that BuildThresholds stores as hole value where
    // there is no mask.
    if (GetShowHoles() && m_bHoleSlot) {
        threshold(0, 2) = 1.0f;
        threshold(1, 2) = 1.0f;
        threshold(2, 2) = 1.0f;
    }
    program->SetThresholdMatrix(threshold);
    program->SetModelMatrix(m_ModelMatrix);
    program->SetNormalMatrix(DrawableNormalMatrix(program, m_ModelMatrix));
}

// Leaves before anything is compiled or uploaded if there is no program, no current context or the
// bind fails. The valid flags are then unchanged, so a later draw still finds the work to be done.
void CSurface::Draw(bool overlay)
{
    CSurfaceShaderProgram *program = FindDrawProgram();
    if (!program || !QOpenGLContext::currentContext() || !program->bind())
        return;
    ApplyDrawUniforms(program);
    if (UseDisplayLists())
        DrawDisplayLists(program, overlay);
    else
        DrawRawModels(program, overlay);
}

// Used for the surface itself and again for its preview. Nodes and lines come first, because the
// shaded part changes uniforms that are not put back here.
void CSurface::CallSurfaceLists(CSurfaceShaderProgram *program, bool overlay)
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (GetDrawNodes() || GetNodeVisible()) {
        // Compiled when first shown: most surfaces never show their nodes.
        if (m_DisplayLists[NodesList] == -1)
            CompileNodesList();
        program->SetConstColor(m_WireframeColor);
        SetEnableLight(program, 0);
        CallDisplayList(gl, m_DisplayLists[NodesList]);
    }
    // In the overlay a shaded surface is represented by its lines, as the fill below is left out
    // there. Outlines take precedence: with both modes on, the outline list is called and the
    // wireframe list is not.
    if ((overlay && GetDrawShaded()) || GetDrawWireframe() || GetDrawOutlines()) {
        program->SetConstColor(m_WireframeColor);
        SetEnableLight(program, 0);
        CallDisplayList(gl, m_DisplayLists[GetDrawOutlines() ? OutlineList : WireframeList]);
    }
    if (GetDrawShaded() && !overlay) {
        // The fill is not marked as selected or highlighted and keeps its own transparency, so a
        // selection shows on the nodes and lines drawn before.
        program->SetFloat(U::Selected, 0.0f);
        program->SetFloat(U::Highlighted, 0.0f);
        program->SetFloat(U::AlphaValue, float(m_dAlphaValue));
        program->SetConstColor(m_ShadeColor);
        SetEnableLight(program, 1);
        CallDisplayList(gl, m_DisplayLists[ShadedList]);
    }
}

// Each active pass first renews its lists if they are stale and then calls them. The flags are set
// after compiling, when the staging arrays have been used.
void CSurface::DrawDisplayLists(CSurfaceShaderProgram *program, bool overlay)
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    const bool surface = SurfacePassActive();
    if (surface) {
        // One stale part is enough to compile the pass anew, since a list holds positions, values
        // and thresholds together. Outline, wireframe and shaded lists are made whichever is
        // shown; the nodes list is left to CallSurfaceLists.
        if (!m_bGeometryValid || !m_bScalarsValid || !m_bThresholdValid) {
            ++m_nChangeCounter;
            ReleaseDisplayLists();
            CompileOutlineList();
            CompileWireframeList();
            CompileShadedList();
            m_bGeometryValid = m_bScalarsValid = m_bThresholdValid = true;
        }
        CallSurfaceLists(program, overlay);
    }
    if (VectorsActive()) {
        // The glyphs depend on the vector values too, hence the fourth flag.
        if (!m_bGeometryValid || !m_bScalarsValid || !m_bThresholdValid || !m_bVectorsValid) {
            ++m_nChangeCounter;
            ReleaseDisplayLists();
            CompileVectorList();
            m_bGeometryValid = m_bScalarsValid = m_bThresholdValid = m_bVectorsValid = true;
        }
        program->SetConstColor(m_WireframeColor);
        SetEnableLight(program, 0);
        CallDisplayList(gl, m_DisplayLists[VectorsList]);
    }
    if (ContoursActive()) {
        if (!m_bColorsValid) {
            ++m_nChangeCounter;
            ReleaseDisplayLists();
            CompileContourList();
            m_bColorsValid = m_bScalarsValid = m_bThresholdValid = m_bGeometryValid = true;
        }
        program->SetConstColor(m_WireframeColor);
        // Overrides the threshold matrix from ApplyDrawUniforms for the contour lines; the surface
        // and vector lists above have already been called with it.
        DisableThresholdUniform(program);
        SetEnableLight(program, 0);
        CallDisplayList(gl, m_DisplayLists[ContoursList]);
    }
    // Comes after the compile step above, so the preview finds its lists ready and only repeats
    // the calls.
    if (surface)
        DrawPreview(program, overlay, true);
}

// The raw-model counterpart of CallSurfaceLists. The caller must have bound the surface model and
// releases it afterwards.
void CSurface::DrawSurfaceModel(CSurfaceShaderProgram *program, bool overlay)
{
    CSurfaceRawModel &model = *BuildState().surfaceModel;
    if (GetDrawNodes() || GetNodeVisible()) {
        program->SetConstColor(m_WireframeColor);
        SetEnableLight(program, 0);
        // Nodes have no index array of their own and borrow one from the lines. With outlines on,
        // this limits them to the boundary points.
        const int slot = GetDrawOutlines() ? CSurfaceRawModel::kOutlineSlot : CSurfaceRawModel::kWireframeSlot;
        if ((slot == CSurfaceRawModel::kOutlineSlot ? model.m_nOutlineCount : model.m_nWireframeCount) > 0)
            model.DrawPoints(slot);
    }
    if (GetDrawOutlines() && model.m_nOutlineCount > 0) {
        program->SetConstColor(m_WireframeColor);
        SetEnableLight(program, 0);
        model.DrawOutline(GL_LINE_STRIP);
    }
    if (((overlay && GetDrawShaded()) || GetDrawWireframe()) && model.m_nWireframeCount > 0) {
        program->SetConstColor(m_WireframeColor);
        SetEnableLight(program, 0);
        model.DrawWireframe(GL_LINE_STRIP);
    }
    if (GetDrawShaded() && !overlay && model.m_nTriangleCount > 0) {
        program->SetFloat(U::Selected, 0.0f);
        program->SetFloat(U::Highlighted, 0.0f);
        program->SetFloat(U::AlphaValue, float(m_dAlphaValue));
        program->SetConstColor(m_ShadeColor);
        SetEnableLight(program, 1);
        // As in the shaded list, triangles are no outline, also where every
        // corner lies on the boundary (a surface two points wide).
        QOpenGLFunctions *functions = QOpenGLContext::currentContext()->functions();
        // With the array switched off, OpenGL uses the constant set next for all vertices of the
        // triangles.
        functions->glDisableVertexAttribArray(GLuint(ShaderAttribute::IsOutline));
        functions->glVertexAttrib1f(GLuint(ShaderAttribute::IsOutline), 0.0f);
        model.DrawTriangles();
        // The switch outlasts this draw call, so without turning the array on again later lines
        // would read the constant 0 instead of their own flags.
        functions->glEnableVertexAttribArray(GLuint(ShaderAttribute::IsOutline));
    }
}

// Uploads what is stale for all active passes first and draws afterwards. One pass is drawn: the
// surface if active, else the vectors, else the contours.
void CSurface::DrawRawModels(CSurfaceShaderProgram *program, bool overlay)
{
    const bool surface = SurfacePassActive();
    const bool vectors = VectorsActive();
    const bool contours = ContoursActive();
    CSurfaceRawModel &surfaceModel = *BuildState().surfaceModel;
    // The uploaders stand in the order geometry, scalars, thresholds, vector values. The surface
    // has no vector values, so its last one is empty. A false result ends the draw.
    if (surface && !UploadStaleParts(surfaceModel, {[this] { UploadGeometry(); },
                                                    [&] { UploadScalars(surfaceModel); },
                                                    [&] { UploadThresholds(surfaceModel); },
                                                    {}}))
        return;
    CSurfaceRawModel &vectorModel = *BuildState().vectorModel;
    if (vectors && !UploadStaleParts(vectorModel, {[this] { UploadVectorGeometry(); },
                                                   [&] { UploadScalars(vectorModel); },
                                                   [&] { UploadThresholds(vectorModel); },
                                                   [this] { UploadVectorValues(); }}))
        return;
    if (contours) {
        // The change is counted before the upload, and the vertex array is created in between so
        // that it exists when the contour data arrives.
        if (!m_bColorsValid)
            ++m_nChangeCounter;
        BuildState().contourModel->CreateVertexArray();
        if (!m_bColorsValid)
            UploadContours();
        if (!m_bScalarsValid)
            UploadScalars(*BuildState().contourModel);
        if (!m_bThresholdValid)
            UploadThresholds(*BuildState().contourModel);
        if (!BuildState().contourModel->m_bHasData)
            return;
    }
    if (!surface) {
        CSurfaceRawModel *model = vectors ? BuildState().vectorModel.get() : contours ? BuildState().contourModel.get() : nullptr;
        if (!model)
            return;
        model->Bind();
        program->SetConstColor(m_WireframeColor);
        SetEnableLight(program, 0);
        // Glyphs are separate segments reached through the wireframe indices, hence GL_LINES where
        // the surface uses a strip. Contour vertices are drawn in stored order without indices.
        if (vectors) {
            if (model->m_nWireframeCount > 0)
                model->DrawWireframe(GL_LINES);
        } else {
            DisableThresholdUniform(program);
            model->DrawArrays(GL_LINES);
        }
        model->Release();
        return;
    }
    BuildState().surfaceModel->Bind();
    DrawSurfaceModel(program, overlay);
    BuildState().surfaceModel->Release();
    // The surface model is released by now; DrawPreview binds it again for itself.
    DrawPreview(program, overlay, false);
}

// Relies on the caller having compiled the lists or uploaded the model in the same draw.
// EndPreview is reached only if BeginPreview succeeded, which keeps the two paired.
void CSurface::DrawPreview(CSurfaceShaderProgram *program, bool overlay, bool lists)
{
    if (!BeginPreview(program))
        return;
    if (lists) {
        CallSurfaceLists(program, overlay);
    } else {
        BuildState().surfaceModel->Bind();
        DrawSurfaceModel(program, overlay);
        BuildState().surfaceModel->Release();
    }
    EndPreview(program);
}
