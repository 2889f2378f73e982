/*
 * Turns two corners into the six faces of a box and draws them as nodes, edges or shaded faces.
 * BuildGeometry orders the corners and replaces unset coordinates, then fills the mesh and the
 * pick tree face by face. When the geometry is not valid, Draw compiles that mesh into display
 * lists or uploads it to the raw model, so Prepare has to run first after SetBox. AccumulateBounds
 * reads the same mesh and leaves out vertices on open sides.
 */
#include "view/drawables/shapes/CRegionDrawable.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLContext>

#include <cfloat>
#include <cmath>
#include <utility>

namespace
{
double Component(const DVector3D &v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

void SetComponent(DVector3D &v, int axis, double value)
{
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
}

bool IsSet(double value)
{
    return value != CRegionDrawable::kNotSet;
}

bool OnOpenSide(const DVector3D &p)
{
    const double open = CRegionDrawable::kOpenSide;
    // Exact comparison works because BuildGeometry copies the open value into the vertices without
    // arithmetic. One open coordinate is enough to exclude a vertex, so a box open both ways on an
    // axis has no vertex left for the bounds.
    return std::fabs(p.x) == open || std::fabs(p.y) == open || std::fabs(p.z) == open;
}

bool UseDisplayLists()
{
    return CPreferences::Instance().Cached.UseDisplayLists;
}
} // namespace

CRegionDrawable::CRegionDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, const DVector3D &first,
                                 const DVector3D &second)
    : CFlatMeshDrawable(simulationId, viewId, itemId, GL_STATIC_DRAW), m_First(first), m_Second(second)
{
}

CRegionDrawable::~CRegionDrawable() = default;

void CRegionDrawable::SetBox(const DVector3D &first, const DVector3D &second)
{
    if (first.Equals(m_First) && second.Equals(m_Second))
        return;
    m_First = first;
    m_Second = second;
    InvalidateAll();
}

bool CRegionDrawable::NeedsPrepare() const
{
    const double time = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    return TimeCodeDiffers(time) || (!UseDisplayLists() && m_pModel->NeedsVertexArray()) || !m_bGeometryValid;
}

void CRegionDrawable::Prepare()
{
    const double time = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    if (TimeCodeDiffers(time) || (!UseDisplayLists() && m_pModel->NeedsVertexArray())) {
        InvalidateAll();
        m_dTimeCode = time;
    }
    if (!m_bGeometryValid)
        BuildGeometry();
}

void CRegionDrawable::BuildGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    DVector3D low;
    DVector3D high;
    for (int axis = 0; axis < 3; ++axis) {
        double a = Component(m_First, axis);
        double b = Component(m_Second, axis);
        // Unset coordinates stay out of the box, which would otherwise grow to 999999.
        for (double value : {a, b}) {
            if (!IsSet(value))
                continue;
            SetComponent(m_BoxMin, axis, std::min(Component(m_BoxMin, axis), value));
            SetComponent(m_BoxMax, axis, std::max(Component(m_BoxMax, axis), value));
        }
        // Only two set values are put in order: 5 and 2 give 2 to 5. An unset value must keep its
        // place, since that decides which end is open: with 999999 first and 2 second the box runs
        // from -1000 to 2, while a swap would make it 2 to 1000.
        if (IsSet(a) && IsSet(b) && a > b)
            std::swap(a, b);
        SetComponent(low, axis, IsSet(a) ? a : -kOpenSide);
        SetComponent(high, axis, IsSet(b) ? b : kOpenSide);
    }
    BoxTreeNode *tree = GetPickTree();
    tree->Clear();
    tree->SetBox(m_BoxMin, m_BoxMax);

    m_Mesh.Clear();
    // A box corner belongs to three faces and is stored once for each, 6 * 4 = 24, so that each
    // copy can carry its face's normal.
    m_Mesh.positions.resize(24);
    m_Mesh.normals.resize(24);
    m_Mesh.outlineFlags.fill(1.0f, 24);
    const IVector3D ids = IVector3D::Set(1, 1, 1);
    for (int face = 0; face < 6; ++face) {
        // Faces 0 and 1 are the low and high side on x, 2 and 3 on y, 4 and 5 on z; u and v are
        // the other two axes in cyclic order. Face 3 has a = 1, u = 2, v = 0, the level high.y and
        // its vertices at 12 to 15.
        const int a = face / 2;
        const int u = (a + 1) % 3;
        const int v = (a + 2) % 3;
        const double level = Component(face % 2 == 0 ? low : high, a);
        DVector3D normal;
        SetComponent(normal, a, 1.0);
        const int base = 4 * face;
        for (int k = 0; k < 4; ++k) {
            DVector3D corner;
            SetComponent(corner, a, level);
            // In (u, v), k = 0 to 3 gives (low, low), (low, high), (high, low), (high, high). The
            // edge and triangle tables below depend on this order.
            SetComponent(corner, u, Component(k < 2 ? low : high, u));
            SetComponent(corner, v, Component(k % 2 == 0 ? low : high, v));
            m_Mesh.positions[base + k] = corner;
            m_Mesh.normals[base + k] = normal;
            AddPickPoint(corner, ids, transform, kNotSet, false);
        }
        const bool pickLines = GetDrawWireframe() || GetDrawOutlines();
        // The pairs walk round the face as 0, 1, 3, 2 and back, since 0-3 and 1-2 are its
        // diagonals. They are stored in every mode; pick lines are added only when lines are
        // drawn, with a reset before each so that edges are not joined.
        for (const auto &edge : {std::make_pair(0, 1), std::make_pair(1, 3), std::make_pair(3, 2),
                                 std::make_pair(2, 0)}) {
            m_Mesh.lines << quint32(base + edge.first) << quint32(base + edge.second);
            if (pickLines) {
                ResetPickAssembly();
                AddPickVertex(m_Mesh.positions[base + edge.first], ids, GL_LINES, transform, false);
                AddPickVertex(m_Mesh.positions[base + edge.second], ids, GL_LINES, transform, false);
            }
        }
        // Triangles 1, 0, 2 and 3, 1, 2 share the diagonal 1-2 and turn the same way.
        for (int corner : {1, 0, 2, 3, 1, 2})
            m_Mesh.triangles << quint32(base + corner);
        if (GetDrawShaded()) {
            for (int t = 0; t < 2; ++t) {
                ResetPickAssembly();
                // Each face adds exactly six indices, so its own start at 6 * face: face 2, second
                // triangle, first corner is entry 15.
                for (int j = 0; j < 3; ++j)
                    AddPickVertex(m_Mesh.positions[int(m_Mesh.triangles[6 * face + 3 * t + j])], ids, GL_TRIANGLES,
                                  transform, false);
            }
        }
    }
}

void CRegionDrawable::ApplyDrawUniforms(CShaderProgram *program)
{
    const bool selected = HasSelectedPart(true);
    const bool highlighted = HasHighlightedPart(true);
    SetSelectedUniform(program, selected);
    SetHighlightedUniform(program, highlighted);
    if (auto *surface = AsSurfaceProgram(program)) {
        surface->SetFloat(CSurfaceShaderProgram::HighlightOutlineOnly, 0.0f);
        surface->SetFloat(CSurfaceShaderProgram::AlphaValue, selected || highlighted ? 1.0f : float(m_dAlphaValue));
    }
    DisableColormapUniform(program);
    DisableThresholdUniform(program);
    SetModelMatrixUniform(program, m_ModelMatrix);
    SetNormalMatrixUniform(program, DrawableNormalMatrix(program, m_ModelMatrix), false);
}

void CRegionDrawable::Draw(bool overlay)
{
    CShaderProgram *program = CShaderManager::Instance()->FindProgram(GetShaderProgramId());
    if (!program || !QOpenGLContext::currentContext() || !program->bind())
        return;
    ApplyDrawUniforms(program);
    const SFlatPasses passes = SFlatPasses::Of(*this, overlay);
    if (UseDisplayLists()) {
        if (!m_bGeometryValid) {
            ++m_nChangeCounter;
            ReleaseDisplayLists();
            CompileNodesList();
            CompileWireframeList();
            CompileShadedList();
            m_bGeometryValid = true;
        }
        if (passes.nodes) {
            SetLineUniforms(program, m_WireframeColor);
            CallDisplayList(CurrentGl(), m_DisplayLists[NodesList]);
        }
        if (passes.lines) {
            SetLineUniforms(program, m_WireframeColor);
            CallDisplayList(CurrentGl(), m_DisplayLists[WireframeList]);
        }
        if (passes.faces) {
            SetShadedUniforms(program, m_dAlphaValue, m_ShadeColor);
            CallDisplayList(CurrentGl(), m_DisplayLists[ShadedList]);
        }
        return;
    }
    m_pModel->CreateVertexArray();
    if (!m_bGeometryValid) {
        ++m_nChangeCounter;
        UploadGeometry();
    }
    if (!m_pModel->m_bHasData)
        return;
    DrawFlatModel(program, passes);
}

void CRegionDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    const QMatrix4x4 m = matrix * GetModelTransform().matrix.ToQMatrix4x4();
    for (const DVector3D &point : m_Mesh.positions) {
        // The test comes before the mapping, because the open value only has meaning in the box's
        // own frame.
        if (!OnOpenSide(point))
            ExtendByMappedPoint(minimum, maximum, m, point);
    }
}

void CRegionDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &, QString &,
                                   double &value, QString &valueText) const
{
    position = PickedPosition(primitive, position);
    value = DBL_MAX;
    valueText.clear();
}
