// Drawing of a coordinate surface: its uniforms, its contour and glyph
// lists and its indexed surface model.
#include "view/drawables/CCoordinateSurfaceDrawable.h"

#include "view/drawables/DrawableGl.h"
#include "view/drawables/IPlaneCutSource.h"
#include "view/models/CSurfaceRawModel.h"

#include <QOpenGLFunctions_2_0>

// Needs a current GL context, since CurrentGl() is used untested. The width is set again because
// other drawing in the context may have changed it.
void CCoordinateSurfaceDrawable::ApplyDrawUniforms(CShaderProgram *program)
{
    CSectionSurfaceDrawable::ApplyDrawUniforms(program);
    CurrentGl()->glLineWidth(float(GetLineThickness()));
}

float CCoordinateSurfaceDrawable::SurfaceAlpha(bool marked) const
{
    return marked ? 1.0f : float(GetAlphaValue());
}

void CCoordinateSurfaceDrawable::CompileContourList(CShaderProgram *program)
{
    CompileList(program, ContoursList, GL_LINES, nullptr, false, true, true);
}

void CCoordinateSurfaceDrawable::CompileVectorList(CShaderProgram *program)
{
    if (!m_pSource)
        return;
    // The normal is passed as the source gives it, without the normalizing done in UnitNormal.
    const DVector3D normal = m_pSource->GetPlaneNormal();
    CompileGlyphList(program, &normal);
}

void CCoordinateSurfaceDrawable::UploadSurfaceIndices(CSurfaceRawModel &model)
{
    // Counts indices, not triangles: two triangles give 6.
    model.m_nTriangleCount = m_TriangleIndices.size();
    model.SetIndexBuffer(m_LineIndices, CSurfaceRawModel::kWireframeSlot);
    model.SetIndexBuffer(m_TriangleIndices, CSurfaceRawModel::kTriangleSlot);
}

void CCoordinateSurfaceDrawable::DrawSurfaceModel(CShaderProgram *program, CSurfaceRawModel &model, bool overlay)
{
    // Nodes are drawn through the edge indices, so a polygon corner is sent once for each of the
    // two edges it ends.
    if ((GetDrawNodes() || GetNodeVisible()) && !m_LineIndices.isEmpty()) {
        SetLineUniforms(program, GetWireframeColor());
        model.DrawPoints(CSurfaceRawModel::kWireframeSlot);
    }
    // In the overlay pass a shaded surface shows its edges, and the filled triangles below are
    // left out.
    if (((overlay && GetDrawShaded()) || GetDrawWireframe() || GetDrawOutlines()) && !m_LineIndices.isEmpty()) {
        SetLineUniforms(program, GetWireframeColor());
        model.DrawWireframe(GL_LINES);
    }
    if (GetDrawShaded() && !overlay && !m_TriangleIndices.isEmpty()) {
        SetShadedUniforms(program, GetAlphaValue(), GetShadeColor());
        model.DrawTriangles();
    }
}
