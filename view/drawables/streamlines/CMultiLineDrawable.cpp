/*
 * Keeps a set of polylines and draws them from display lists as points and as lines or tubes,
 * coloured by a scalar sampled at each point. A change to the lines invalidates the derived data.
 * Prepare then rebuilds the box, the pick data and the scalars, and Draw recompiles the lists and
 * marks everything valid. Prepare therefore has to run before the Draw that follows a change, or
 * the lists would be compiled from old scalars. Some animation types replace the static lines, and
 * one is drawn on top of them.
 */
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/CUnstructuredGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/CSolution.h"
#include "view/drawables/CValueAttribute.h"
#include "view/drawables/ColormapTexture.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/streamlines/TubeGlyph.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLFunctions_2_0>

#include <algorithm>
#include <cfloat>

// Raw pointers that the list does not own; SetTracked adds and removes them, and the destructor
// removes what is left.
QVector<CMultiLineDrawable *> &TrackedMultiLines()
{
    static QVector<CMultiLineDrawable *> tracked;
    return tracked;
}

CMultiLineDrawable::CMultiLineDrawable(qint64 simulationId, qint64 viewId, qint64 itemId)
    : CDrawable(ShaderId::Surface, simulationId, viewId, itemId)
{
    // Draw shows the points when this or m_bDrawNodes is set, so with this off they depend on
    // m_bDrawNodes alone.
    m_bNodeVisible = false;
}

CMultiLineDrawable::~CMultiLineDrawable()
{
    // A drawable destroyed while animating would otherwise leave a dangling pointer in the list.
    TrackedMultiLines().removeAll(this);
}

void CMultiLineDrawable::SetTracked(bool on)
{
    if (on == m_bAnimating)
        return;
    // Besides following the tracked list, this flag makes DrawAnimation use thinner tubes with
    // fewer sides.
    m_bAnimating = on;
    QVector<CMultiLineDrawable *> &tracked = TrackedMultiLines();
    if (!on)
        tracked.removeAll(this);
    else if (!tracked.contains(this))
        tracked.append(this);
}

void CMultiLineDrawable::SetLines(const QVector<StreamlinePolyline> &lines)
{
    // Lines that already share their data need no assignment, but the lengths and lists are
    // renewed either way. The selection is left alone, so its indices may no longer match a line.
    if (!m_Lines.isSharedWith(lines))
        m_Lines = lines;
    BuildArcLengths();
    InvalidateAll();
}

void CMultiLineDrawable::RemoveLine(int index)
{
    if (index < 0 || index >= m_Lines.size())
        return;
    if (index < m_ScalarOffsets.size() && m_Scalars.size() >= m_ScalarOffsets[index] + m_Lines[index].size()) {
        m_Scalars.remove(m_ScalarOffsets[index], m_Lines[index].size());
        const int removed = m_Lines[index].size();
        m_ScalarOffsets.remove(index);
        for (int i = index; i < m_ScalarOffsets.size(); ++i)
            m_ScalarOffsets[i] -= removed;
    }
    m_Lines.remove(index);
    BuildArcLengths();
    // Indices above the removed line move down by one and the line itself drops out: with 1, 3 and
    // 5 selected, removing 3 leaves 1 and 4.
    QSet<qint64> shifted;
    for (qint64 line : qAsConst(m_SelectedLines)) {
        if (line != index)
            shifted.insert(line > index ? line - 1 : line);
    }
    m_SelectedLines = shifted;
    InvalidateAll();
}

// Stores for each line the running distance from its first point, so points at x = 0, 3 and 7 give
// 0, 3, 7. The same pass finds the longest line, which sets the animation timing, and the diagonal
// of all points, which scales the tube radius. Single-point lines count for the diagonal but not
// for the longest length.
void CMultiLineDrawable::BuildArcLengths()
{
    m_ArcLengths.clear();
    m_ArcLengths.resize(m_Lines.size());
    m_dLongestLength = 0.0;
    DVector3D lo{DBL_MAX, DBL_MAX, DBL_MAX};
    DVector3D hi{-DBL_MAX, -DBL_MAX, -DBL_MAX};
    bool anyPoint = false;
    for (int l = 0; l < m_Lines.size(); ++l) {
        const StreamlinePolyline &line = m_Lines[l];
        QVector<double> &s = m_ArcLengths[l];
        s.resize(line.size());
        for (const SStreamlinePoint &point : line) {
            const DVector3D &p = point.position;
            lo = DVector3D{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = DVector3D{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            anyPoint = true;
        }
        if (line.size() > 1) {
            s[0] = 0.0;
            for (int i = 1; i < line.size(); ++i)
                s[i] = s[i - 1] + (line[i].position - line[i - 1].position).Length();
            m_dLongestLength = std::max(m_dLongestLength, s.last());
        }
    }
    // Without a point the corners are still at their inverted start values, and their difference
    // would overflow to infinity.
    m_dDiagonal = anyPoint ? (hi - lo).Length() : 0.0;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    const qint64 module = simulation ? simulation->GetModuleType() : -1;
    // The larger divisor gives thinner tubes: thickness 2 and diagonal 100 make a radius of 0.05
    // with 4000 and 0.005 with 40000. The pointer is tested as well because the -1 of a missing
    // simulation would pass module < 2.
    m_dTubeDivisor = simulation && (module < 2 || module == 7) ? 4000.0 : 40000.0;
}

bool CMultiLineDrawable::NeedsPrepare() const
{
    // A changed time asks for a Prepare even when nothing is being drawn; the check for hidden
    // drawables comes only after it.
    const double t = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    if (t != m_dTimeCode)
        return true;
    if (!m_bDrawWireframe && !m_bDrawShaded && !m_bDrawOutlines && !m_bDrawNodes)
        return false;
    return !m_bGeometryValid || !m_bScalarsValid || !m_bThresholdValid;
}

void CMultiLineDrawable::Prepare()
{
    // The view's time is kept, so that the scalars follow it.
    const double t = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    if (t != m_dTimeCode) {
        m_dTimeCode = t;
        InvalidateScalars();
    }
    // The valid flags stay unset after rebuilding, because Draw reads them to decide whether the
    // lists must be recompiled and sets them itself.
    if (!m_bGeometryValid)
        BuildGeometry();
    if (!m_bScalarsValid)
        BuildScalars();
}

void CMultiLineDrawable::BuildGeometry()
{
    m_ModelMatrix = GetModelTransform().matrix.ToQMatrix4x4();
    // Starts inverted, so that the first point replaces both corners.
    m_BoxMin = DVector3D{DBL_MAX, DBL_MAX, DBL_MAX};
    m_BoxMax = DVector3D{-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (const StreamlinePolyline &line : qAsConst(m_Lines)) {
        for (const SStreamlinePoint &point : line)
            ExtendBoundingBox(point.position);
    }
    // The base class version is called on purpose: the override below would first pour points
    // still pending from the previous geometry into the tree.
    BoxTreeNode *tree = CDrawable::GetPickTree();
    tree->Clear();
    m_bPickPointsPending = false;
    m_PickLines.clear();
    // Without any point the box stays empty and the tree holds nothing.
    if (m_BoxMin.x == DBL_MAX)
        return;
    tree->SetBox(m_BoxMin, m_BoxMax);
    // Filling the tree is put off until something asks for it. The copy shares its data with
    // m_Lines and keeps the lines as they were when the box was built, even if m_Lines changes
    // before the first pick.
    m_PickLines = m_Lines;
    m_bPickPointsPending = true;
}

BoxTreeNode *CMultiLineDrawable::GetPickTree()
{
    if (m_bPickPointsPending) {
        // Cleared before the fill, so that a nested call to this getter would not start it again.
        m_bPickPointsPending = false;
        ResetPickAssembly();
        for (const StreamlinePolyline &line : qAsConst(m_PickLines)) {
            for (const SStreamlinePoint &point : line)
                AddPickVertex(point.position, IVector3D::Set(1, 1, 1), 0, STransformMatrix(), false);
        }
        // The points are in the tree now, so the snapshot can let go of its data.
        m_PickLines.clear();
    }
    return CDrawable::GetPickTree();
}

// Turns a zero-based cell number, with i running fastest, into one-based indices. With dims 4 by 3
// a plane has 12 cells, so cell 17 gives i = 17 % 4 + 1 = 2, j = 5 / 4 + 1 = 2 and k = 17 / 12 + 1
// = 2. Returns false and leaves triple unchanged for a cell number out of range or for dimensions
// that would divide by zero.
bool CMultiLineDrawable::CellIndexTriple(qint64 cell, const IVector3D &dims, IVector3D &triple)
{
    if (cell < 0 || cell >= SStreamlinePoint::kNoCell || dims.i <= 0 || dims.j <= 0)
        return false;
    const qint64 plane = dims.i * dims.j;
    triple = IVector3D::Set(cell % dims.i + 1, (cell % plane) / dims.i + 1, cell / plane + 1);
    return true;
}

void CMultiLineDrawable::BuildScalars()
{
    m_dMinValue = DBL_MAX;
    m_dMaxValue = -DBL_MAX;
    int total = 0;
    for (const StreamlinePolyline &line : qAsConst(m_Lines))
        total += line.size();
    if (total == 0)
        return;
    // One value per point, line after line, with m_ScalarOffsets marking where each line starts.
    // Points for which no value is found keep this 0, which does not enter the minimum and
    // maximum.
    m_Scalars.fill(0.0f, total);
    m_ScalarOffsets.resize(m_Lines.size());
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    qint64 heldItem = -1;
    IGrid *grid = nullptr;
    ISolution *solution = nullptr;
    bool unstructured = false;
    QVector<ISolution *> fetched;
    std::vector<qint64> nodes;
    int i = 0;
    for (int l = 0; l < m_Lines.size(); ++l) {
        m_ScalarOffsets[l] = i;
        for (const SStreamlinePoint &point : m_Lines[l]) {
            // Grid and solution are fetched only when the item changes, so runs of points in one
            // item share them. The test on i forces a fetch for the first point, even if its item
            // id equals the initial -1.
            if (point.itemId != heldItem || i == 0) {
                if (grid)
                    grid->Dispose();
                heldItem = point.itemId;
                solution = CSolutionManager::Instance().GetSolution(m_nScalarVariable, m_nSimulationId, heldItem,
                                                                    m_dTimeCode, IVector3D::Set(1, 1, 1),
                                                                    IVector3D::Set(32000, 32000, 32000));
                // Solutions are held until the end and released there once per fetch, whereas a
                // grid is released as soon as the next item replaces it.
                if (solution)
                    fetched.append(solution);
                grid = CGridManager::Instance().getGrid(m_nSimulationId, heldItem, -1, -1.0);
                unstructured = grid && grid->GetGridKind() == 2;
            }
            bool found = false;
            double value = 0.0;
            if (solution && grid && point.cellIndex >= 0 && point.cellIndex < SStreamlinePoint::kNoCell) {
                if (unstructured) {
                    // The value in an unstructured cell is the plain mean of its nodes, wherever
                    // the point lies in it: node values 1, 2, 3 and 6 give 3.
                    const auto *zone = dynamic_cast<const CUnstructuredGrid *>(grid->GetRootGrid());
                    const qint64 count = zone ? zone->GetElementNodes(point.cellIndex, nodes) : 0;
                    double sum = 0.0;
                    for (qint64 n = 0; n < count; ++n)
                        sum += solution->GetValue(nodes[size_t(n)]);
                    value = count > 0 ? sum / double(count) : 0.0;
                    found = true;
                } else if (auto *structured = dynamic_cast<CSolution *>(solution)) {
                    // A structured cell is interpolated at the point's own position, which needs
                    // the item's dimensions to split the cell number into indices.
                    const CItem *item = simulation ? simulation->FindItem(heldItem, -1) : nullptr;
                    IVector3D triple;
                    if (item && CellIndexTriple(point.cellIndex, item->GetDimensions(), triple)) {
                        value = structured->Interpolate(point.position, triple, grid);
                        found = true;
                    }
                }
            }
            if (found) {
                m_Scalars[i] = float(value);
                m_dMinValue = std::min(m_dMinValue, value);
                m_dMaxValue = std::max(m_dMaxValue, value);
            }
            ++i;
        }
    }
    if (grid)
        grid->Dispose();
    m_Colormap.localMin = m_dMinValue;
    m_Colormap.localMax = m_dMaxValue;
    m_Colormap.SetRange(m_dMinValue, m_dMaxValue);
    for (ISolution *s : qAsConst(fetched))
        s->Dispose();
}

// Points into m_Scalars, so the result holds only until that array changes. Null means that the
// line has no complete block, as can happen between SetLines and the next BuildScalars; the
// drawing code then emits its vertices without values.
const float *CMultiLineDrawable::LineScalars(int line) const
{
    if (line < 0 || line >= m_ScalarOffsets.size() || line >= m_Lines.size())
        return nullptr;
    if (m_Scalars.size() < m_ScalarOffsets[line] + m_Lines[line].size())
        return nullptr;
    return m_Scalars.constData() + m_ScalarOffsets[line];
}

void CMultiLineDrawable::ApplyDrawUniforms()
{
    CSurfaceShaderProgram *program = FindSurfaceProgram(GetShaderProgramId());
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!program || !gl)
        return;
    using U = CSurfaceShaderProgram;
    const bool selected = HasSelectedPart(true);
    const bool highlighted = HasHighlightedPart(true);
    SetSelectedUniform(program, selected);
    SetHighlightedUniform(program, highlighted);
    // A selected or highlighted drawable is drawn opaque, whatever its own alpha.
    program->SetFloat(U::AlphaValue, selected || highlighted ? 1.0f : float(m_dAlphaValue));
    program->SetFloat(U::HighlightOutlineOnly, 0.0f);
    gl->glPointSize(float(double(CPreferences::Instance().Cached.PointSize) * CPreferences::Instance().RenderScale()));
    program->SetFloat(U::VecPlane, float(m_nVectorPlane));
    program->SetFloat(U::VecHeadScale, float(m_dVectorHeadScale * 0.25));
    program->SetFloat(U::VecBodyScale, float(m_dVectorBodyScale * 0.001));
    program->SetFloat(U::VecSkip, float(m_nVectorSkip));
    const bool scalar = UsesScalarColors();
    const std::pair<double, double> range = m_Colormap.EffectiveRange();
    // The first component switches the colour map on or off; the other two are the range it spans.
    program->SetColorMap(QVector3D(scalar ? 1.0f : 0.0f, float(range.first), float(range.second)));
    if (scalar)
        LoadColormapTexture(m_Colormap);
    DisableThresholdUniform(program);
    program->SetModelMatrix(m_ModelMatrix);
    program->SetNormalMatrix(DrawableNormalMatrix(program, m_ModelMatrix));
}

// Overwrites the slot with a new id, so the old list must have been released first, as Draw does.
// The attributes set here are recorded and apply again on each replay.
void CMultiLineDrawable::CompileNodesList()
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!gl)
        return;
    m_DisplayLists[NodesList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[NodesList]), GL_COMPILE);
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
    CValueAttribute feed(gl);
    for (int l = 0; l < m_Lines.size(); ++l) {
        const float *scalars = LineScalars(l);
        gl->glBegin(GL_POINTS);
        for (int p = 0; p < m_Lines[l].size(); ++p) {
            // The value must be set before the vertex that is to carry it.
            if (scalars)
                feed.Set(scalars[p]);
            EmitVertex(m_Lines[l][p].position);
        }
        gl->glEnd();
    }
    gl->glEndList();
}

void CMultiLineDrawable::CompileWireframeList()
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    CSurfaceShaderProgram *program = FindSurfaceProgram(GetShaderProgramId());
    if (!gl)
        return;
    m_DisplayLists[WireframeList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[WireframeList]), GL_COMPILE);
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    if (m_bTubeMode) {
        // The radius below needs m_dDiagonal and m_dTubeDivisor, which BuildArcLengths computes
        // along with the lengths.
        if (m_ArcLengths.size() != m_Lines.size())
            BuildArcLengths();
        const double thickness = m_dLineThickness > 0.0 ? m_dLineThickness : 2.0;
        // Thickness 2, diagonal 400 and divisor 4000 give 0.2. The lower limit keeps the radius
        // above zero when all points coincide.
        const double radius = std::max(thickness * m_dDiagonal / m_dTubeDivisor, 1e-6);
        QVector<DVector3D> positions;
        for (int l = 0; l < m_Lines.size(); ++l) {
            const StreamlinePolyline &line = m_Lines[l];
            if (line.size() < 2)
                continue;
            positions.resize(line.size());
            for (int p = 0; p < line.size(); ++p)
                positions[p] = line[p].position;
            DrawTube(program, positions.constData(), LineScalars(l), line.size(), radius, 12);
        }
    } else {
        gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
        // Push and pop are recorded in the list too, so each replay restores the blending,
        // smoothing, hint and line width it found.
        gl->glPushAttrib(GL_HINT_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LINE_BIT);
        gl->glEnable(GL_LINE_SMOOTH);
        gl->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glLineWidth(float(m_dLineThickness));
        CValueAttribute feed(gl);
        for (int l = 0; l < m_Lines.size(); ++l) {
            const float *scalars = LineScalars(l);
            gl->glBegin(GL_LINE_STRIP);
            for (int p = 0; p < m_Lines[l].size(); ++p) {
                if (scalars)
                    feed.Set(scalars[p]);
                EmitVertex(m_Lines[l][p].position);
            }
            gl->glEnd();
        }
        gl->glPopAttrib();
    }
    gl->glEndList();
}

// The thickness is compiled into the wireframe list, as tube radius or as line width, so a new
// value takes effect only through a recompile.
void CMultiLineDrawable::SetLineThickness(double thickness)
{
    if (thickness == m_dLineThickness)
        return;
    m_dLineThickness = thickness;
    // The next draw deletes and recompiles the lists in the view's context.
    InvalidateGeometry();
}

void CMultiLineDrawable::Draw(bool overlay)
{
    CSurfaceShaderProgram *program = FindSurfaceProgram(GetShaderProgramId());
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    // The uniforms set below go to the bound program, so nothing is drawn if binding fails.
    if (!program || !gl || !program->bind())
        return;
    ApplyDrawUniforms();
    program->SetConstColor(m_WireframeColor);
    // Any one outdated part renews both lists, since positions and scalar values are recorded
    // together. The old lists are released before the compile functions overwrite their ids.
    if (!m_bGeometryValid || !m_bScalarsValid || !m_bThresholdValid) {
        ++m_nChangeCounter;
        ReleaseDisplayLists();
        CompileNodesList();
        CompileWireframeList();
        m_bGeometryValid = m_bScalarsValid = m_bThresholdValid = true;
    }
    using U = CSurfaceShaderProgram;
    if ((m_bDrawNodes || m_bNodeVisible) && m_DisplayLists[NodesList] != -1) {
        program->SetConstColor(m_WireframeColor);
        program->SetFloat(U::EnableLight, 0.0f);
        gl->glCallList(GLuint(m_DisplayLists[NodesList]));
    }
    // These types stand in for the static lines, so neither the wireframe list nor the selected
    // lines are drawn with them.
    if (m_nAnimationType != 0 && m_nAnimationType != 2) {
        DrawAnimation();
        return;
    }
    if ((overlay && m_bDrawShaded) || m_bDrawWireframe || m_bDrawOutlines) {
        if (!UsesScalarColors())
            program->SetConstColor(m_WireframeColor);
        if (m_bTubeMode) {
            SetEnableLight(program, 2);
            if (m_DisplayLists[WireframeList] != -1)
                gl->glCallList(GLuint(m_DisplayLists[WireframeList]));
            // Lighting was turned on for the tubes only; the spheres and selected lines that may
            // follow set their own.
            SetEnableLight(program, 0);
        } else {
            program->SetFloat(U::EnableLight, 0.0f);
            gl->glEnable(GL_LINE_SMOOTH);
            gl->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
            if (m_DisplayLists[WireframeList] != -1)
                gl->glCallList(GLuint(m_DisplayLists[WireframeList]));
            gl->glDisable(GL_LINE_SMOOTH);
        }
    }
    // Type 2 adds its one sphere per line over the static lines drawn above.
    if (m_nAnimationType == 2)
        DrawAnimation();
    if (!m_SelectedLines.isEmpty())
        DrawSelectedLines();
}

// Called from Draw, which has already checked and bound the program and the context. The lines are
// emitted directly rather than from a list, so a change of selection needs no recompile.
void CMultiLineDrawable::DrawSelectedLines()
{
    CSurfaceShaderProgram *program = FindSurfaceProgram(GetShaderProgramId());
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    using U = CSurfaceShaderProgram;
    program->SetFloat(U::EnableLight, 0.0f);
    program->SetFloat(U::Selected, 1.0f);
    program->SetFloat(U::HighlightOutlineOnly, 0.0f);
    gl->glEnable(GL_LINE_SMOOTH);
    gl->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    // Three times the normal width but at least 5: thickness 1 gives 5 and thickness 2 gives 6.
    gl->glLineWidth(float(std::max(3.0 * m_dLineThickness, 5.0)));
    for (qint64 index : qAsConst(m_SelectedLines)) {
        // SetLines does not adjust the selection, so an index may lie beyond the current lines.
        if (index < 0 || index >= m_Lines.size() || m_Lines[int(index)].size() < 2)
            continue;
        gl->glBegin(GL_LINE_STRIP);
        for (const SStreamlinePoint &point : m_Lines[int(index)])
            EmitVertex(point.position);
        gl->glEnd();
    }
    gl->glDisable(GL_LINE_SMOOTH);
    // Width and selected state are put back, so that later drawing is not shown as selected.
    gl->glLineWidth(float(m_dLineThickness));
    program->SetFloat(U::Selected, 0.0f);
}

void CMultiLineDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    // Points pass through the model transform first and then the caller's matrix. The transform is
    // fetched anew because m_ModelMatrix is only refreshed by BuildGeometry and may be out of date
    // here.
    const QMatrix4x4 m = matrix * GetModelTransform().matrix.ToQMatrix4x4();
    for (const StreamlinePolyline &line : m_Lines) {
        for (const SStreamlinePoint &point : line) {
            ExtendByMappedPoint(minimum, maximum, m, point.position);
        }
    }
}

void CMultiLineDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index,
                                      QString &variable, double &value, QString &valueText) const
{
    DescribeWorldPick(primitive, position, index, variable, value, valueText);
}
