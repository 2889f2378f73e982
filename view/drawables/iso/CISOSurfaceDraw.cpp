// Drawing of an iso-surface: its contour and glyph lists and its surface
// model of unindexed triangles.
#include "view/drawables/iso/CISOSurface.h"

#include "view/drawables/DrawableGl.h"
#include "view/models/CSurfaceRawModel.h"

#include <QOpenGLFunctions_2_0>

void CISOSurface::CompileContourList(CShaderProgram *program)
{
    CompileList(program, ContoursList, GL_LINES, nullptr, false, false);
}

void CISOSurface::CompileVectorList(CShaderProgram *program)
{
    CompileGlyphList(program, nullptr);
}

// Only the edges need indices, because three consecutive vertices already form a triangle. The
// vertex count is set even without edges, since the point and triangle passes draw straight from
// the arrays.
void CISOSurface::UploadSurfaceIndices(CSurfaceRawModel &model)
{
    if (!m_LineIndices.isEmpty())
        model.SetIndexBuffer(m_LineIndices, CSurfaceRawModel::kWireframeSlot);
    model.m_nVertexCount = qint64(m_Positions.size());
}

// The passes are independent and can all run in one call. Each sets its own uniforms first,
// because the shaded pass replaces the line colour with the shade colour and alpha.
void CISOSurface::DrawSurfaceModel(CShaderProgram *program, CSurfaceRawModel &model, bool overlay)
{
    (void)overlay;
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
}
