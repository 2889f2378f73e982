/*
 * Holds two end points and turns them into a pick primitive in Prepare and into vertex buffers in
 * Draw. SetPoint invalidates the geometry, Prepare then rebuilds box and pick tree, and Draw
 * uploads the points and marks the geometry valid. Until that draw, NeedsPrepare stays true and a
 * further Prepare repeats the same work.
 */
#include "view/drawables/CLineDrawable.h"

#include "foundation/geometry/STransformMatrix.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/pick/BoxTreeNode.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLContext>

#include <algorithm>

CLineDrawable::CLineDrawable(qint64 simulationId, qint64 viewId, qint64 itemId)
    : CDrawable(ShaderId::Surface, simulationId, viewId, itemId), m_pModel(std::make_unique<CSurfaceRawModel>()),
      m_EndPoints(kEndPointCount), m_OutlineFlags(kEndPointCount, 0.0f)
{
    SetPoint(0, DVector3D::Set(0.0, 0.0, 0.0));
    SetPoint(1, DVector3D::Set(0.0, 1.0, 0.0));
}

// Defined here because the header only declares CSurfaceRawModel, and the unique_ptr needs the
// complete type to delete it.
CLineDrawable::~CLineDrawable() = default;

void CLineDrawable::SetPoint(int index, const DVector3D &point)
{
    if (index < 0 || index >= kEndPointCount)
        return;
    m_EndPoints[index] = point;
    InvalidateGeometry();
}

bool CLineDrawable::NeedsPrepare() const
{
    return m_pModel->NeedsVertexArray() || !IsGeometryValid();
}

void CLineDrawable::Prepare()
{
    // Draw fills the buffers only while the geometry is invalid, so a missing vertex array has to
    // invalidate it; a new one would otherwise stay without data.
    if (m_pModel->NeedsVertexArray())
        InvalidateAll();
    if (IsGeometryValid())
        return;
    m_ModelMatrix = GetModelTransform().matrix.ToQMatrix4x4();
    const DVector3D &a = m_EndPoints.at(0);
    const DVector3D &b = m_EndPoints.at(1);
    // Sorted per axis, as the end points come in any order: (2, 0, 5) and (1, 3, 4) give (1, 0, 4)
    // to (2, 3, 5). A line along an axis gives a box without thickness.
    m_BoxMin = DVector3D::Set(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    m_BoxMax = DVector3D::Set(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    BoxTreeNode *tree = GetPickTree();
    tree->Clear();
    tree->SetBox(m_BoxMin, m_BoxMax);
    ResetPickAssembly();
    for (const DVector3D &point : m_EndPoints)
        AddPickVertex(point, IVector3D::Set(1, 1, 1), GL_LINES, STransformMatrix(), false);
}

void CLineDrawable::ApplyDrawUniforms()
{
    auto *program = FindSurfaceProgram(ShaderId::Surface);
    if (!program)
        return;
    using U = CSurfaceShaderProgram;
    // A program keeps its uniforms from one draw to the next, so those a plain line has no use for
    // are set too; it would otherwise take over the values of the last user.
    program->SetModelMatrix(QMatrix4x4());
    program->SetNormalMatrix(program->GetViewNormalMatrix());
    program->SetFloat(U::Selected, HasSelectedPart(false) ? 1.0f : 0.0f);
    program->SetFloat(U::Highlighted, HasHighlightedPart(false) ? 1.0f : 0.0f);
    program->SetFloat(U::AlphaValue, float(GetAlphaValue()));
    program->SetColorMap(QVector3D(0.0f, 0.0f, 0.0f));
    QMatrix3x3 threshold;
    // A new QMatrix3x3 is the identity, so the zeros have to be written.
    threshold.fill(0.0f);
    program->SetThresholdMatrix(threshold);
    program->SetFloat(U::EnableLight, 0.0f);
}

void CLineDrawable::Draw(bool overlay)
{
    (void)overlay;
    auto *program = FindSurfaceProgram(ShaderId::Surface);
    // Leaving here keeps the geometry invalid, so the upload is made up for by the next draw that
    // gets through. The program must be bound before the uniforms are set.
    if (!QOpenGLContext::currentContext() || !program || !program->bind())
        return;
    ApplyDrawUniforms();
    // Set after the virtual ApplyDrawUniforms, so this colour holds whatever an override does.
    program->SetConstColor(GetWireframeColor());
    if (m_pModel->NeedsVertexArray())
        m_pModel->CreateVertexArray();
    if (!IsGeometryValid()) {
        m_pModel->m_bHasData = true;
        // The stride of 24 bytes is three doubles of 8, so the points are read straight from the
        // DVector3D array, which must have no padding.
        m_pModel->SetAttributeBuffer(ShaderAttribute::Position, 3, 24, kEndPointCount, m_EndPoints.constData(),
                                     GL_DOUBLE, GL_STATIC_DRAW);
        m_pModel->SetAttributeBuffer(ShaderAttribute::IsOutline, 1, 4, kEndPointCount, m_OutlineFlags.constData(),
                                     GL_FLOAT, GL_STATIC_DRAW);
        m_pModel->m_nVertexCount = kEndPointCount;
        m_bGeometryValid = true;
    }
    if (m_pModel->m_bHasData) {
        m_pModel->Bind();
        m_pModel->DrawArrays(GL_LINES);
        m_pModel->Release();
    }
}

void CLineDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    // The model transform acts first, then the caller's matrix. The end points are mapped rather
    // than the stored box, so no Prepare is needed beforehand.
    const QMatrix4x4 m = matrix * GetModelTransform().matrix.ToQMatrix4x4();
    for (const DVector3D &point : m_EndPoints) {
        ExtendByMappedPoint(minimum, maximum, m, point);
    }
}

void CLineDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                                 double &value, QString &valueText) const
{
    DescribeWorldPick(primitive, position, index, variable, value, valueText);
}
