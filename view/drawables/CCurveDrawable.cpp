/*
 * Draws a list of points as a closed line with immediate GL calls, reading the points afresh on
 * each draw. Uniforms and colour are set first, then the vertices are sent; the bounds map the
 * same points through the model transform.
 */
#include "view/drawables/CCurveDrawable.h"

#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_0>

#include <algorithm>

CCurveDrawable::CCurveDrawable(const QVector<DVector3D> &points, qint64 simulationId, qint64 viewId, qint64 itemId)
    : CDrawable(ShaderId::Surface, simulationId, viewId, itemId), m_Points(points)
{
    InvalidateAll();
}

// Lists that share their data are equal, so the assignment is skipped, but the parts are marked
// stale in either case.
void CCurveDrawable::SetPoints(const QVector<DVector3D> &points)
{
    if (!m_Points.isSharedWith(points))
        m_Points = points;
    InvalidateAll();
}

void CCurveDrawable::ApplyDrawUniforms()
{
    auto *program = FindSurfaceProgram(ShaderId::Surface);
    if (!program || !QOpenGLContext::currentContext())
        return;
    SetWorldUnlitUniforms(program, HasSelectedPart(false), HasHighlightedPart(false), GetAlphaValue());
}

void CCurveDrawable::Draw(bool)
{
    auto *program = FindSurfaceProgram(ShaderId::Surface);
    auto *gl = CurrentGl();
    if (!program || !gl || !program->bind())
        return;
    // Uniforms must be set before glBegin, as GL rejects such calls until glEnd.
    ApplyDrawUniforms();
    program->SetConstColor(GetWireframeColor());
    gl->glBegin(GL_LINE_LOOP);
    // Points are sent in pairs, so inner ones come twice: three points give 0, 1, 1, 2 and the
    // loop closes from 2 to 0. A single point sends nothing.
    for (int i = 0; i + 1 < m_Points.size(); ++i) {
        EmitVertex(m_Points[i]);
        EmitVertex(m_Points[i + 1]);
    }
    gl->glEnd();
}

void CCurveDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    const QMatrix4x4 m = matrix * GetModelTransform().matrix.ToQMatrix4x4();
    for (const DVector3D &point : m_Points) {
        ExtendByMappedPoint(minimum, maximum, m, point);
    }
}

void CCurveDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                                  double &value, QString &valueText) const
{
    DescribeWorldPick(primitive, position, index, variable, value, valueText);
}
