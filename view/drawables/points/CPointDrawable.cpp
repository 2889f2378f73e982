/*
 * Draws a single marker point over whatever is already in the view. SetPoint does all the
 * preparation at once, making the box and the pick entry and marking the upload as pending. Draw
 * then either emits the vertex directly or, with vertex arrays, uploads it first when the point,
 * the context or the geometry state has changed.
 */
#include "view/drawables/points/CPointDrawable.h"

#include "core/preferences/CPreferences.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_0>

#include <cfloat>

CPointDrawable::CPointDrawable(qint64 simulationId, qint64 viewId, qint64 itemId)
    : CDrawable(ShaderId::Surface, simulationId, viewId, itemId), m_pModel(std::make_unique<CSurfaceRawModel>())
{
    // The view draws the shaded drawables last: a marker among them lies
    // over the surfaces drawn before it.
    ApplyDisplayType(2);
    // Gives the drawable a valid box and pick entry at the origin before an owner sets a point.
    SetPoint(DVector3D::Set(0.0, 0.0, 0.0));
}

CPointDrawable::~CPointDrawable() = default;

void CPointDrawable::SetPoint(const DVector3D &point)
{
    m_Point = point;
    m_bUploadPending = true;
    const DVector3D margin{DBL_EPSILON, DBL_EPSILON, DBL_EPSILON};
    m_BoxMin = point - margin;
    m_BoxMax = point + margin;
    // The pick tree is emptied first; otherwise the entry for the former position would stay
    // pickable beside the new one.
    BoxTreeNode *tree = GetPickTree();
    tree->Clear();
    tree->SetBox(m_BoxMin, m_BoxMax);
    AddPickPoint(point, IVector3D::Set(1, 1, 1), STransformMatrix(), 999999.0, false);
}

void CPointDrawable::ApplyDrawUniforms()
{
    auto *program = FindSurfaceProgram(ShaderId::Surface);
    if (!program || !QOpenGLContext::currentContext())
        return;
    SetWorldUnlitUniforms(program, false, false, m_dAlphaValue);
}

// Fills a buffer with one vertex, again 24 bytes for three doubles, and a fixed normal along z.
// Clearing the pending flag and setting m_bGeometryValid together keeps Draw from uploading again
// until one of them changes.
void CPointDrawable::UploadPoint()
{
    const DVector3D normal{0.0, 0.0, 1.0};
    m_pModel->SetAttributeBuffer(ShaderAttribute::Position, 3, 24, 1, &m_Point, GL_DOUBLE, GL_STATIC_DRAW);
    m_pModel->SetAttributeBuffer(ShaderAttribute::Normal, 3, 24, 1, &normal, GL_DOUBLE, GL_STATIC_DRAW);
    m_pModel->m_nVertexCount = 1;
    m_pModel->m_bHasData = true;
    m_bUploadPending = false;
    m_bGeometryValid = true;
}

void CPointDrawable::Draw(bool)
{
    auto *program = FindSurfaceProgram(ShaderId::Surface);
    auto *gl = CurrentGl();
    if (!program || !gl || !program->bind())
        return;
    ApplyDrawUniforms();
    program->SetConstColor(m_WireframeColor);
    const CPreferences &preferences = CPreferences::Instance();
    // Only the exact value -1 selects the preference; other values, 0 included, are passed on. A
    // size of 4 at a render scale of 2 gives 8 pixels.
    const double size = m_dPointSize == -1.0 ? double(preferences.Cached.PointSize) : m_dPointSize;
    gl->glPointSize(float(size * preferences.RenderScale()));
    // The early return above comes before this line, so the depth test is never left off. It is
    // switched on again at the end whatever its state was before.
    gl->glDisable(GL_DEPTH_TEST);
    if (preferences.Cached.UseDisplayLists) {
        // This path leaves m_bUploadPending alone, so a point set while display lists are on is
        // still uploaded after a switch to vertex arrays.
        gl->glBegin(GL_POINTS);
        EmitVertex(m_Point);
        gl->glEnd();
    } else {
        // A new vertex array object (the context changed) takes the point again.
        if (m_pModel->CreateVertexArray() || m_bUploadPending || !m_bGeometryValid)
            UploadPoint();
        if (m_pModel->m_bHasData) {
            m_pModel->Bind();
            m_pModel->DrawArrays(GL_POINTS);
            m_pModel->Release();
        }
    }
    gl->glEnable(GL_DEPTH_TEST);
}

void CPointDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    ExtendByMappedPoint(minimum, maximum, matrix * GetModelTransform().matrix.ToQMatrix4x4(), m_Point);
}

void CPointDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                                  double &value, QString &valueText) const
{
    DescribeWorldPick(primitive, position, index, variable, value, valueText);
    // Must follow the general description, which takes the same position argument; the marker's
    // exact point replaces whatever that call put there.
    position = m_Point;
}
