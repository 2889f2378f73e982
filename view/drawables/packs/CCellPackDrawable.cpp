/*
 * Draws a list of grid cells as one point at each cell centre, coloured by a cell value and
 * filtered by a threshold value. Prepare fills the arrays whose valid flags are down, and Draw
 * uploads those arrays and raises the flags, so Prepare has to come before Draw. Positions,
 * values, thresholds and pick indices all follow the order of the cell list, which is why a change
 * of cells invalidates everything.
 */
#include "view/drawables/packs/CCellPackDrawable.h"

#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/solution/CSolution.h"
#include "view/drawables/ColormapTexture.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>

#include <cfloat>
#include <cmath>

namespace
{
using GridHandle = TDisposeHandle<IGrid>;
using SolutionHandle = TDisposeHandle<ISolution>;

// Lowest and highest cell index in each direction for the solution requests below; cells outside
// this block are not asked for.
const IVector3D kBlockLow = IVector3D::Set(1, 1, 1);
const IVector3D kBlockHigh = IVector3D::Set(32000, 32000, 32000);
} // namespace

CCellPackDrawable::CCellPackDrawable(const QVector<IVector3D> &cells, qint64 simulationId, qint64 viewId,
                                     qint64 itemId)
    : CDrawable(ShaderId::Surface, simulationId, viewId, itemId), m_pModel(std::make_unique<CSurfaceRawModel>()),
      m_Cells(cells)
{
    InvalidateAll();
}

CCellPackDrawable::~CCellPackDrawable() = default;

void CCellPackDrawable::SetCells(const QVector<IVector3D> &cells)
{
    m_Cells = cells;
    InvalidateAll();
}

DVector3D CCellPackDrawable::GetCellCenter(qint64 index, IGrid *grid, double tolerance) const
{
    DVector3D point;
    GetCellCenterInto(point, index, grid, tolerance);
    return point;
}

// The point is reset to the origin first, so a missing grid or an index outside the list gives (0,
// 0, 0) and not a stale position.
void CCellPackDrawable::GetCellCenterInto(DVector3D &point, qint64 index, IGrid *grid, double tolerance) const
{
    point = DVector3D();
    if (!grid || index < 0 || index >= m_Cells.size())
        return;
    const IVector3D &cell = m_Cells.at(int(index));
    grid->GetCellCenterInto(cell.i, cell.j, cell.k, point, tolerance);
}

// Without a solution each cell reads as 0, so the arrays keep one entry per cell.
double CCellPackDrawable::GetCellValue(qint64 index, CSolution *solution) const
{
    if (!solution || index < 0 || index >= m_Cells.size())
        return 0.0;
    return solution->GetValueAtIJK(m_Cells.at(int(index)));
}

STransformMatrix CCellPackDrawable::GetModelTransform() const
{
    return CGridManager::Instance().GetCommonTransform(m_nSimulationId, m_nItemId, m_dTimeCode);
}

// A NaN on either side counts as a difference, so while the time is unknown each Prepare rebuilds
// everything.
bool CCellPackDrawable::TimeCodeDiffers(double time) const
{
    return std::isnan(time) || std::isnan(m_dTimeCode) || time != m_dTimeCode;
}

// Uses the same conditions as Prepare; a new reason to rebuild has to be added to both.
bool CCellPackDrawable::NeedsPrepare() const
{
    const double time = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    return TimeCodeDiffers(time) || m_pModel->NeedsVertexArray() || !m_bGeometryValid || !m_bScalarsValid ||
           !m_bThresholdValid;
}

void CCellPackDrawable::Prepare()
{
    const double time = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    // A model in need of a vertex array has to receive all its buffers again, so even unchanged
    // arrays are invalidated.
    if (TimeCodeDiffers(time) || m_pModel->NeedsVertexArray()) {
        InvalidateAll();
        // Stored before the builders run, as they fetch the grid and the solutions at this time.
        m_dTimeCode = time;
    }
    // The builders leave the flags down; Draw raises them after the upload. A second Prepare
    // without a Draw between them therefore builds again.
    if (!m_bGeometryValid)
        BuildGeometry();
    if (!m_bScalarsValid)
        BuildScalars();
    if (!m_bThresholdValid)
        BuildThresholds();
}

double CCellPackDrawable::Tolerance() const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    const CItem *item = simulation ? simulation->FindItem(m_nItemId, -1) : nullptr;
    return item ? item->GetCellPointTolerance() : 0.0;
}

void CCellPackDrawable::BuildGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    m_Positions.resize(m_Cells.size());
    m_OutlineFlags.fill(0.0f, m_Cells.size());
    // An item id of -1 leaves the handle empty, and all points then fall on the origin.
    GridHandle grid(m_nItemId != -1 ? CGridManager::Instance().getGrid(m_nSimulationId, m_nItemId, -1, m_dTimeCode)
                                    : nullptr);
    const double tolerance = Tolerance();
    for (int i = 0; i < m_Cells.size(); ++i) {
        GetCellCenterInto(m_Positions[i], i, grid.Get(), tolerance);
        ExtendBoundingBox(m_Positions[i]);
    }
    FinishBuildBounds(transform);
    ResetPickAssembly();
    // The pick carries the position in the cell list, not the cell's own indices; DescribePick
    // translates it back.
    for (int i = 0; i < m_Positions.size(); ++i)
        AddPickVertex(m_Positions[i], IVector3D::Set(i, 0, 0), GL_POINTS, transform, false);
}

void CCellPackDrawable::BuildScalars()
{
    m_Values.resize(m_Cells.size());
    // The limits start reversed, so the first ordinary value sets both of them.
    m_dMinValue = DBL_MAX;
    m_dMaxValue = -DBL_MAX;
    SolutionHandle solution(m_nScalarVariable != -1
                                ? CSolutionManager::Instance().GetSolution(m_nScalarVariable, m_nSimulationId,
                                                                           m_nItemId, m_dTimeCode, kBlockLow,
                                                                           kBlockHigh)
                                : nullptr);
    auto *values = dynamic_cast<CSolution *>(solution.Get());
    GridHandle grid;
    const double tolerance = Tolerance();
    for (int i = 0; i < m_Cells.size(); ++i) {
        // Rounded to float before the comparison, so the range matches the values that are
        // uploaded.
        m_Values[i] = float(GetCellValue(i, values));
        const double v = double(m_Values[i]);
        // Values inside the range so far need no cell centre. For 5, 7, 6 the first sets both
        // limits, the second raises the maximum and the third is skipped here. A NaN gets past
        // this test but changes neither limit.
        if (v >= m_dMinValue && v <= m_dMaxValue)
            continue;
        // The grid is fetched once, and only when a new extreme needs its position.
        if (!grid && m_nItemId != -1)
            grid.Reset(CGridManager::Instance().getGrid(m_nSimulationId, m_nItemId, -1, m_dTimeCode));
        if (v < m_dMinValue) {
            m_dMinValue = v;
            GetCellCenterInto(m_MinPoint, i, grid.Get(), tolerance);
        }
        if (v > m_dMaxValue) {
            m_dMaxValue = v;
            GetCellCenterInto(m_MaxPoint, i, grid.Get(), tolerance);
        }
    }
    m_Colormap.localMin = m_dMinValue;
    m_Colormap.localMax = m_dMaxValue;
    // With no cells the minimum is still DBL_MAX, and the colour range is left alone.
    if (m_Colormap.bindToLocal && m_dMinValue != DBL_MAX)
        m_Colormap.SetRange(m_dMinValue, m_dMaxValue);
}

void CCellPackDrawable::BuildThresholds()
{
    m_Thresholds.fill(DVector3D(), m_Cells.size());
    // Filled whenever a variable is set: switching the threshold on does not
    // invalidate the arrays.
    if (m_nThresholdVariable == -1)
        return;
    SolutionHandle solution(CSolutionManager::Instance().GetSolution(m_nThresholdVariable, m_nSimulationId,
                                                                     m_nItemId, m_dTimeCode, kBlockLow, kBlockHigh));
    auto *values = dynamic_cast<CSolution *>(solution.Get());
    // Only x carries the threshold value; y and z stay 0.
    for (int i = 0; i < m_Cells.size(); ++i)
        m_Thresholds[i].x = GetCellValue(i, values);
}

void CCellPackDrawable::ApplyDrawUniforms(CShaderProgram *program)
{
    const bool selected = HasSelectedPart(false);
    const bool highlighted = HasHighlightedPart(false);
    SetConstColorUniform(program, m_WireframeColor);
    SetEnableLight(program, 0);
    SetSelectedUniform(program, selected);
    SetHighlightedUniform(program, highlighted);
    auto *surface = AsSurfaceProgram(program);
    // Selected or highlighted cells are drawn opaque, whatever alpha is set.
    if (surface)
        surface->SetFloat(CSurfaceShaderProgram::AlphaValue, selected || highlighted ? 1.0f : float(m_dAlphaValue));
    // The preferred size is multiplied by the render scale: a size of 4 at a scale of 1.5 gives
    // points of 6.
    if (auto *gl = CurrentGl())
        gl->glPointSize(float(double(CPreferences::Instance().Cached.PointSize) *
                              CPreferences::Instance().RenderScale()));
    const std::pair<double, double> range = m_Colormap.EffectiveRange();
    if (surface)
        surface->SetColorMap(QVector3D(UsesScalarColors() ? 1.0f : 0.0f, float(range.first), float(range.second)));
    if (UsesScalarColors())
        LoadColormapTexture(m_Colormap);
    // The uniform is sent even with the threshold off, so that settings left in the program by an
    // earlier draw do not apply here.
    SThresholdSettings threshold;
    if (m_bThresholdEnable && m_nThresholdVariable != -1) {
        SolutionHandle solution(CSolutionManager::Instance().GetSolution(
            m_nThresholdVariable, m_nSimulationId, m_nItemId, m_dTimeCode, kBlockLow, kBlockHigh));
        // Without a solution BuildThresholds has stored 0 for each cell, and testing those against
        // the range would hide or show cells for no reason, so the threshold stays off.
        if (solution) {
            threshold.enabled = true;
            threshold.entries.append({m_nThresholdVariable, m_ThresholdRange.first, m_ThresholdRange.second});
        }
    }
    SetThresholdMatrixUniform(program, threshold.ToUniform());
    SetModelMatrixUniform(program, m_ModelMatrix);
    SetNormalMatrixUniform(program, DrawableNormalMatrix(program, m_ModelMatrix), false);
}

// Uploads only what has been invalidated, then draws. The flags are left down when there is no
// program or current context, so the upload is still due at the next call.
void CCellPackDrawable::Draw(bool)
{
    CShaderProgram *program = CShaderManager::Instance()->FindProgram(GetShaderProgramId());
    if (!program || !QOpenGLContext::currentContext() || !program->bind())
        return;
    ApplyDrawUniforms(program);
    if (!m_bGeometryValid || !m_bScalarsValid || !m_bThresholdValid)
        ++m_nChangeCounter;
    m_pModel->CreateVertexArray();
    const qint64 count = m_Positions.size();
    if (!m_bGeometryValid) {
        m_pModel->m_bHasData = count > 0;
        if (count > 0) {
            // The stride of 24 bytes is three doubles of 8 bytes, so the positions go up without
            // conversion to float.
            m_pModel->SetAttributeBuffer(ShaderAttribute::Position, 3, 24, count, m_Positions.constData(), GL_DOUBLE,
                                         GL_DYNAMIC_DRAW);
            m_pModel->SetAttributeBuffer(ShaderAttribute::IsOutline, 1, 4, count, m_OutlineFlags.constData(),
                                         GL_FLOAT, GL_DYNAMIC_DRAW);
            m_pModel->m_nVertexCount = count;
        }
        m_bGeometryValid = true;
    }
    if (!m_bScalarsValid) {
        // Values are uploaded only when there is one per position; a shorter array would let the
        // draw read past its end.
        if (m_pModel->m_bHasData && m_Values.size() == count)
            m_pModel->SetAttributeBuffer(ShaderAttribute::Value, 1, 4, count, m_Values.constData(), GL_FLOAT,
                                         GL_DYNAMIC_DRAW);
        m_bScalarsValid = true;
    }
    if (!m_bThresholdValid) {
        if (m_pModel->m_bHasData && m_Thresholds.size() == count)
            m_pModel->SetAttributeBuffer(ShaderAttribute::Threshold, 3, 24, count, m_Thresholds.constData(),
                                         GL_DOUBLE, GL_DYNAMIC_DRAW);
        m_bThresholdValid = true;
    }
    // Comes after the flags are raised, so an empty pack does not ask to be prepared again for its
    // arrays.
    if (!m_pModel->m_bHasData)
        return;
    m_pModel->Bind();
    m_pModel->DrawArrays(GL_POINTS);
    m_pModel->Release();
}

void CCellPackDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    // The stored positions are in model space, so the model transform is applied to them before
    // the caller's matrix.
    ExtendByMappedPoints(minimum, maximum, matrix * GetModelTransform().matrix.ToQMatrix4x4(), m_Positions);
}

void CCellPackDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index,
                                     QString &variable, double &value, QString &valueText) const
{
    const auto *point = dynamic_cast<const CGLPoint *>(primitive);
    // Anything but a point gets -1 and falls out at the range check with all outputs untouched, as
    // does an index beyond a list that has since become shorter.
    const qint64 cell = point ? point->m_Index.i : -1;
    if (cell < 0 || cell >= m_Cells.size())
        return;
    // Turns the list position into the cell's index triple: a pick with i = 2 reports the third
    // cell of the list.
    index = m_Cells.at(int(cell));
    position = PickedPosition(primitive, position);
    variable.clear();
    valueText.clear();
    value = DBL_MAX;
}
