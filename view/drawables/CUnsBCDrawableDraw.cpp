// Drawing, bounds and the pick read-out of the boundary-condition drawable,
// on the painting thread with the view's context current.
#include "view/drawables/CUnsBCDrawable.h"

#include "core/preferences/CPreferences.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/CDebugLog.h"
#include "view/drawables/ColormapTexture.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLFunctions_2_0>

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
using U = CSurfaceShaderProgram;
} // namespace

// Fills in everything that holds for the whole draw. Draw calls this once, after binding the
// program and before either drawing path, and the passes that follow override single uniforms such
// as the alpha and the selection flags.
void CUnsBCDrawable::ApplyDrawUniforms(CShaderProgram *program)
{
    // A selected or highlighted patch is drawn with alpha 1 so that it stays visible at any
    // transparency. The shaded pass later puts the configured alpha back for the faces.
    const bool selected = HasSelectedPart(true);
    const bool highlighted = HasHighlightedPart(true);
    SetSelectedUniform(program, selected);
    SetHighlightedUniform(program, highlighted);
    CSurfaceShaderProgram *surface = AsSurfaceProgram(program);
    if (surface) {
        surface->SetFloat(U::AlphaValue, selected || highlighted ? 1.0f : float(GetAlphaValue()));
        surface->SetFloat(U::HighlightOutlineOnly, 0.0f);
        surface->SetFloat(U::VecPlane, float(GetVectorPlane()));
        // The two size settings are brought to shader scale here: a head setting of 2 gives 0.5
        // and a body setting of 2 gives 0.002.
        surface->SetFloat(U::VecHeadScale, float(GetVectorHeadScale() * 0.25));
        surface->SetFloat(U::VecBodyScale, float(GetVectorBodyScale() * 0.001));
        surface->SetFloat(U::VecSkip, float(GetVectorSkip()));
        const std::pair<double, double> range = GetColormapRange();
        // The first component is a switch, 1 for colouring by scalar and 0 for the constant
        // colour. The other two are the low and high ends of the colormap range.
        surface->SetColorMap(QVector3D(UsesScalarColors() ? 1.0f : 0.0f, float(range.first), float(range.second)));
    }
    if (QOpenGLFunctions_2_0 *gl = CurrentGl())
        gl->glPointSize(float(double(CPreferences::Instance().Cached.PointSize) *
                              CPreferences::Instance().RenderScale()));
    if (UsesScalarColors())
        LoadColormapTexture(m_Colormap);
    // The first column carries the whole threshold: row 0 switches it on, rows 1 and 2 are its
    // limits. It starts at zero, which leaves the threshold off. Limits of 0.2 and 0.8 give a
    // column of 1, 0.2, 0.8.
    QMatrix3x3 threshold;
    threshold.fill(0.0f);
    if (GetThresholdEnable() && m_nThresholdVariable != -1) {
        // The solution is fetched only to learn whether there is one, and the values to compare
        // travel as a vertex attribute. Without a solution the threshold stays off, whatever the
        // setting says.
        if (ISolution *solution = FetchSolution(m_nThresholdVariable)) {
            const std::pair<double, double> limits = GetThresholdRange();
            threshold(0, 0) = 1.0f;
            threshold(1, 0) = float(limits.first);
            threshold(2, 0) = float(limits.second);
            // FetchSolution hands over a solution the caller has to give back, so each successful
            // fetch needs its Dispose.
            solution->Dispose();
        }
    }
    SetThresholdMatrixUniform(program, threshold);
    SetModelMatrixUniform(program, m_ModelMatrix);
    SetNormalMatrixUniform(program, DrawableNormalMatrix(program, m_ModelMatrix), false);
}

// Draws nothing if the program is unknown, the drawable is aborted, no context is current or the
// program does not bind. The uniforms come after the bind because they go to the bound program.
// The preference that picks the path here also decides in the builders how many copies of each
// vertex the arrays hold.
void CUnsBCDrawable::Draw(bool overlay)
{
    CShaderProgram *program = CShaderManager::Instance()->FindProgram(GetShaderProgramId());
    if (!program || m_bAborted || !CurrentGl() || !program->bind())
        return;
    ApplyDrawUniforms(program);
    if (CPreferences::Instance().Cached.UseDisplayLists)
        DrawDisplayLists(program, overlay);
    else
        DrawRawModels(program, overlay);
}

// Draws through display lists. Vertex data is recorded into the lists, so a change to any part of
// it means compiling them again, while uniforms are set at each call and can change without that.
void CUnsBCDrawable::DrawDisplayLists(CShaderProgram *program, bool overlay)
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (SurfaceWanted()) {
        // The surface lists hold positions, values and thresholds together, so one stale part
        // rebuilds all of them and the three flags become true as a group.
        if (!(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid)) {
            ++m_nChangeCounter;
            // Releasing comes before compiling because the compile methods overwrite the slots
            // with new list names, and the old names would be lost.
            ReleaseDisplayLists();
            CompileNodesList(program);
            CompileWireframeList(program);
            CompileShadedList(program);
            CompileOutlineList(program);
            m_bGeometryValid = m_bScalarsValid = m_bThresholdValid = true;
        }
        DrawSurfaceLists(program, overlay);
        // The surface is drawn a second time only if BeginPreview agrees, and EndPreview is then
        // called to close what it began.
        if (BeginPreview(program)) {
            DrawSurfaceLists(program, overlay);
            EndPreview(program);
        }
    }
    if (VectorsActive()) {
        // The arrow list also records the vectors, so their flag joins the other three in the
        // test.
        if (!(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid && m_bVectorsValid)) {
            // The check precedes the release: if the arrays disagree, the present lists are kept,
            // the vectors are marked for rebuilding and this draw ends here.
            if (!CheckVectorArrays())
                return;
            ++m_nChangeCounter;
            ReleaseDisplayLists();
            CompileVectorList(program);
            m_bGeometryValid = m_bScalarsValid = m_bThresholdValid = m_bVectorsValid = true;
        }
        SetLineUniforms(program, GetWireframeColor());
        CallDisplayList(gl, m_DisplayLists[VectorsList]);
    }
    // No contour data is built for a patch: the pass is empty and leaves
    // the other passes' lists alone.
    if (ContoursActive())
        m_bColorsValid = true;
}

// Runs the passes in a fixed order of points, outlines, edges and faces. The faces come last
// because their pass changes the selection, alpha and light uniforms that the line passes rely on.
void CUnsBCDrawable::DrawSurfaceLists(CShaderProgram *program, bool overlay)
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (GetDrawNodes() || GetNodeVisible()) {
        SetLineUniforms(program, GetWireframeColor());
        CallDisplayList(gl, m_DisplayLists[NodesList]);
    }
    if (GetDrawOutlines()) {
        SetLineUniforms(program, GetWireframeColor());
        CallDisplayList(gl, m_DisplayLists[OutlineList]);
    }
    // In the overlay a shaded patch shows its edges instead of its faces. With shading on and
    // wireframe off, the normal draw fills triangles and the overlay draws lines.
    if (GetDrawWireframe() || (GetDrawShaded() && overlay)) {
        SetLineUniforms(program, GetWireframeColor());
        CallDisplayList(gl, m_DisplayLists[WireframeList]);
    }
    if (GetDrawShaded() && !overlay) {
        // Selection and highlight are switched off for the faces and the alpha raised in
        // ApplyDrawUniforms is undone, so a selected patch is marked by its points and lines while
        // its faces keep their own colour and transparency.
        SetSelectedUniform(program, false);
        SetHighlightedUniform(program, false);
        if (CSurfaceShaderProgram *surface = AsSurfaceProgram(program))
            surface->SetFloat(U::AlphaValue, float(GetAlphaValue()));
        SetConstColorUniform(program, GetShadeColor());
        SetEnableLight(program, 1);
        CallDisplayList(gl, m_DisplayLists[ShadedList]);
    }
}

// Records one list from the staged arrays, with the index array choosing the vertices and the mode
// joining them. The caller must have released the slot before. Without positions the method
// returns early and leaves the slot as it was.
void CUnsBCDrawable::CompileSurfaceList(CShaderProgram *program, int slot, unsigned mode,
                                        const QVector<quint32> &indices, bool perVertexNormals)
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!program || !gl || m_Positions.isEmpty())
        return;
    m_DisplayLists[size_t(slot)] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[size_t(slot)]), GL_COMPILE);
    // Attributes set before glBegin stay current for all vertices that do not set their own, so
    // one call covers the list.
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    // Points and lines get a constant normal along +Z, since they do not take the per-vertex
    // normals that the faces need for lighting.
    if (!perVertexNormals)
        gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
    gl->glBegin(GLenum(mode));
    EmitStagedVertices(*this, gl, StagedVertices(), &indices, perVertexNormals, true, true);
    gl->glEnd();
    gl->glEndList();
}

// The points reuse the edge indices, so a node shared by several edges is emitted once for each of
// them. The list is compiled whatever the node settings are, unlike the other three.
void CUnsBCDrawable::CompileNodesList(CShaderProgram *program)
{
    CompileSurfaceList(program, NodesList, GL_POINTS, m_EdgeIndices, false);
}

void CUnsBCDrawable::CompileWireframeList(CShaderProgram *program)
{
    // Shading alone is reason enough to compile the edges, because the overlay of a shaded patch
    // draws them.
    if (GetDrawShaded() || GetDrawWireframe())
        CompileSurfaceList(program, WireframeList, GL_LINES, m_EdgeIndices, false);
}

void CUnsBCDrawable::CompileShadedList(CShaderProgram *program)
{
    if (GetDrawShaded())
        CompileSurfaceList(program, ShadedList, GL_TRIANGLES, m_TriangleIndices, true);
}

void CUnsBCDrawable::CompileOutlineList(CShaderProgram *program)
{
    if (GetDrawOutlines())
        CompileSurfaceList(program, OutlineList, GL_LINES, m_OutlineIndices, false);
}

// The positions set the required length, and longer arrays pass. With 10 nodes at 5 copies there
// are 50 positions, so 10 vectors fail and 50 pass. Without positions the test holds trivially.
bool CUnsBCDrawable::VectorArraysInStep() const
{
    const int n = m_Positions.size();
    return m_Normals.size() >= n && m_Values.size() >= n && m_Thresholds.size() >= n && m_Vectors.size() >= n &&
           m_GlyphCoordinates.size() >= n;
}

SStagedVertices CUnsBCDrawable::StagedVertices() const
{
    // The members are filled by position, so this order has to follow the declaration of
    // SStagedVertices.
    return {m_Positions, m_Normals, m_Thresholds, m_Vectors, m_GlyphCoordinates, m_Values};
}

// Records the arrows of all nodes as lines. The array lengths are tested again here, so that the
// emitter does not run on short arrays if this is reached without CheckVectorArrays. In that case
// a message is logged and no list is made.
void CUnsBCDrawable::CompileVectorList(CShaderProgram *program)
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!program || !gl || m_Positions.isEmpty())
        return;
    if (!VectorArraysInStep()) {
        DebugLog(QString("CUnsBCDrawable: vector arrays are out of step with the %1 arrow vertices of BC '%2' - "
                         "not drawing them")
                     .arg(m_Positions.size())
                     .arg(m_BoundaryName));
        return;
    }
    // A copy count of zero means the geometry was built without copies, which for the emitter is
    // one vertex per glyph.
    const qint64 copies = std::max<qint64>(1, m_nPointCopyCount);
    m_DisplayLists[VectorsList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[VectorsList]), GL_COMPILE);
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    // In step, so every array covers every glyph vertex.
    gl->glBegin(GL_LINES);
    EmitStagedGlyphs(*this, gl, StagedVertices(), m_EdgeIndices, copies, true, true);
    gl->glEnd();
    gl->glEndList();
}

// Guards both drawing paths. On a mismatch it invalidates the vectors so that they are prepared
// again, and returns false so that the caller skips the draw.
bool CUnsBCDrawable::CheckVectorArrays()
{
    if (VectorArraysInStep()) {
        // Being in step rearms the warning. Three failing draws in a row log one message, and a
        // failure after a good draw logs again.
        m_bOutOfStepWarned = false;
        return true;
    }
    if (!m_bOutOfStepWarned) {
        m_bOutOfStepWarned = true;
        DebugLog(QString("CUnsBCDrawable: vector arrays are out of step with the %1 arrow vertices of BC '%2' - "
                         "re-preparing them")
                     .arg(m_Positions.size())
                     .arg(m_BoundaryName));
    }
    InvalidateVectors();
    return false;
}

// Copies the surface arrays into the buffers of the surface model. An empty patch uploads nothing
// but still counts as valid, so it is not tried again on the next draw.
void CUnsBCDrawable::UploadGeometry()
{
    CSurfaceRawModel &model = *m_pSurfaceModel;
    model.m_bHasData = !m_Positions.isEmpty();
    if (model.m_bHasData) {
        const qint64 n = m_Positions.size();
        // The stride of 24 bytes is three doubles of 8 bytes, and the 4 bytes of the outline flag
        // are one float. Both must change along with the element types of the arrays.
        model.SetAttributeBuffer(ShaderAttribute::Position, 3, 24, n, m_Positions.data(), GL_DOUBLE,
                                 GL_STATIC_DRAW);
        model.SetAttributeBuffer(ShaderAttribute::Normal, 3, 24, n, m_Normals.constData(), GL_DOUBLE,
                                 GL_STATIC_DRAW);
        model.SetAttributeBuffer(ShaderAttribute::IsOutline, 1, 4, n, m_OutlineFlags.constData(), GL_FLOAT,
                                 GL_STATIC_DRAW);
        // Each row ties an index array to its slot and its count in the model. The count is a
        // reference, so assigning it below writes to the model itself.
        const struct
        {
            const QVector<quint32> &indices;
            int slot;
            qint64 &count;
        } buffers[] = {{m_EdgeIndices, CSurfaceRawModel::kWireframeSlot, model.m_nWireframeCount},
                       {m_TriangleIndices, CSurfaceRawModel::kTriangleSlot, model.m_nTriangleCount},
                       {m_OutlineIndices, CSurfaceRawModel::kOutlineSlot, model.m_nOutlineCount}};
        for (const auto &buffer : buffers) {
            // The count is set for an empty array too, which resets a count left from earlier
            // geometry to zero. Twelve triangles give 36, as indices are counted and not
            // primitives.
            buffer.count = buffer.indices.size();
            if (!buffer.indices.isEmpty())
                model.SetIndexBuffer(buffer.indices, buffer.slot);
        }
    }
    m_bGeometryValid = true;
}

// Takes the model as a parameter because the surface and the vector model both carry the values,
// and DrawRawModels uses it for either.
void CUnsBCDrawable::UploadScalars(CSurfaceRawModel &model)
{
    UploadPassAttribute(model, ShaderAttribute::Value, m_Values, m_bScalarsValid);
}

void CUnsBCDrawable::UploadThresholds(CSurfaceRawModel &model)
{
    UploadPassAttribute(model, ShaderAttribute::Threshold, m_Thresholds, m_bThresholdValid);
}

// Draws from vertex buffers in two stages: stale data is uploaded first, then one kind of content
// is drawn. If an upload step reports false, nothing is drawn in this call.
void CUnsBCDrawable::DrawRawModels(CShaderProgram *program, bool overlay)
{
    const bool surface = SurfaceWanted();
    CSurfaceRawModel &surfaceModel = *m_pSurfaceModel;
    // The last entry is empty because the surface model takes no vector attribute.
    if (surface && !UploadStaleParts(surfaceModel, {[this] { UploadGeometry(); },
                                                    [&] { UploadScalars(surfaceModel); },
                                                    [&] { UploadThresholds(surfaceModel); },
                                                    {}}))
        return;
    if (VectorsActive()) {
        // The lengths are checked before the uploads, which take the position count for normals
        // and glyph coordinates too. A shorter array would be read past its end.
        if (!CheckVectorArrays())
            return;
        CSurfaceRawModel &model = *m_pVectorModel;
        // The callbacks capture the model and this call's locals by reference, so they have to run
        // inside this block, as UploadStaleParts does below.
        SPassUploads uploads;
        uploads.geometry = [&] {
            model.m_bHasData = !m_Positions.isEmpty();
            if (model.m_bHasData) {
                const qint64 n = m_Positions.size();
                model.SetAttributeBuffer(ShaderAttribute::Position, 3, 24, n, m_Positions.data(), GL_DOUBLE,
                                         GL_STATIC_DRAW);
                model.SetAttributeBuffer(ShaderAttribute::Normal, 3, 24, n, m_Normals.constData(), GL_DOUBLE,
                                         GL_STATIC_DRAW);
                model.SetAttributeBuffer(ShaderAttribute::IsOutline, 1, 4, n, m_OutlineFlags.constData(), GL_FLOAT,
                                         GL_STATIC_DRAW);
                // The glyph coordinates exist only for arrows, which is why the surface upload has
                // no such attribute.
                model.SetAttributeBuffer(ShaderAttribute::IJ, 3, 24, n, m_GlyphCoordinates.data(), GL_DOUBLE,
                                         GL_STATIC_DRAW);
                model.m_nWireframeCount = m_EdgeIndices.size();
                model.SetIndexBuffer(m_EdgeIndices, CSurfaceRawModel::kWireframeSlot);
            }
            m_bGeometryValid = true;
        };
        uploads.scalars = [&] { UploadScalars(model); };
        uploads.thresholds = [&] { UploadThresholds(model); };
        uploads.vectors = [&] {
            // The geometry step has set m_bHasData, either now or in an earlier draw. Without
            // vertices there is nothing to attach the vectors to, yet the flag becomes true so
            // that the step is not repeated.
            if (model.m_bHasData)
                model.SetAttributeBuffer(ShaderAttribute::Vector, 3, 24, m_Vectors.size(), m_Vectors.constData(),
                                         GL_DOUBLE, GL_STATIC_DRAW);
            m_bVectorsValid = true;
        };
        if (!UploadStaleParts(model, uploads))
            return;
    }
    // The surface takes precedence over vectors and vectors over contours, so at most one of the
    // three is drawn here, even if more are active.
    if (surface) {
        DrawSurfaceModel(program, overlay, false);
        if (BeginPreview(program)) {
            DrawSurfaceModel(program, overlay, true);
            EndPreview(program);
        }
    } else if (VectorsActive()) {
        SetLineUniforms(program, GetWireframeColor());
        m_pVectorModel->Bind();
        if (m_pVectorModel->m_nWireframeCount > 0)
            m_pVectorModel->DrawWireframe(GL_LINES);
        m_pVectorModel->Release();
    } else if (ContoursActive()) {
        DrawContourModel(program);
    }
}

// The buffer counterpart of DrawSurfaceLists, with the same order of passes. Each pass also tests
// its index array, as UploadGeometry makes no index buffer for an empty one.
void CUnsBCDrawable::DrawSurfaceModel(CShaderProgram *program, bool overlay, bool preview)
{
    CSurfaceRawModel &model = *m_pSurfaceModel;
    model.Bind();
    if (GetDrawNodes() || GetNodeVisible()) {
        SetLineUniforms(program, GetWireframeColor());
        // With outlines shown, the points are taken from the outline indices, so only nodes on the
        // outline are marked. The preview pass uses the edge indices instead.
        const bool outline = GetDrawOutlines() && !preview;
        if (!m_EdgeIndices.isEmpty())
            model.DrawPoints(outline ? CSurfaceRawModel::kOutlineSlot : CSurfaceRawModel::kWireframeSlot);
    }
    if (GetDrawOutlines() && !m_OutlineIndices.isEmpty()) {
        SetLineUniforms(program, GetWireframeColor());
        model.DrawOutline(GL_LINES);
    }
    if ((GetDrawWireframe() || (GetDrawShaded() && overlay)) && !m_EdgeIndices.isEmpty()) {
        SetLineUniforms(program, GetWireframeColor());
        model.DrawWireframe(GL_LINES);
    }
    if (GetDrawShaded() && !overlay && !m_TriangleIndices.isEmpty()) {
        // As in the display list path, the faces drop the selection marks and go back to the
        // configured alpha.
        SetSelectedUniform(program, false);
        SetHighlightedUniform(program, false);
        if (CSurfaceShaderProgram *surface = AsSurfaceProgram(program))
            surface->SetFloat(U::AlphaValue, float(GetAlphaValue()));
        SetConstColorUniform(program, GetShadeColor());
        SetEnableLight(program, 1);
        model.DrawTriangles();
    }
    model.Release();
}

// Reached only if neither the surface nor the vectors are wanted.
void CUnsBCDrawable::DrawContourModel(CShaderProgram *program)
{
    // No contour data is built for a patch: nothing is uploaded or drawn.
    CSurfaceRawModel &model = *m_pContourModel;
    model.CreateVertexArray();
    m_bColorsValid = true;
    (void)program;
}

// Widens the caller's box by the patch as it appears after the model matrix and the given matrix.
// An empty patch leaves the box untouched.
void CUnsBCDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    if (m_Positions.isEmpty())
        return;
    // The model matrix stands on the right, so it is applied to a point first.
    const QMatrix4x4 m = matrix * m_ModelMatrix;
    for (quint32 e : m_EdgeIndices) {
        // Without copies an edge index is the vertex itself. Arrow indices number five vertices
        // per node, so e / 5 is the node and the product its first stored vertex. Index 13 belongs
        // to node 2, which is vertex 10 with five copies and vertex 2 with one.
        const int v = m_nPointCopyCount == 0 ? int(e) : int(m_nPointCopyCount * (e / 5));
        // Indices past the positions are skipped, so arrays of different age cannot cause a read
        // beyond the end.
        if (v >= m_Positions.size())
            continue;
        ExtendByMappedPoint(minimum, maximum, m, m_Positions[v]);
    }
}

// Fills in the variable name, the value and the text for a picked point. The outputs are completed
// step by step, and a step that finds nothing leaves its output as it was. The index output is not
// used.
void CUnsBCDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index,
                                  QString &variable, double &value, QString &valueText) const
{
    (void)index;
    const CGLPoint *point = BeginPointPick(primitive, position, variable, value, valueText);
    if (!point)
        return;
    // A pick point stores the grid node in i and the face slot in j. The slot matters for
    // cell-centred fields, where faces sharing a node can have different values.
    const qint64 node = point->m_Index.i;
    qint64 variableId = GetScalarVariable();
    // A patch without a scalar of its own reads the variable the view shows.
    if (variableId == -1) {
        const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
        variableId = simulation ? simulation->GetViewScalarVariable(GetViewId()) : -1;
    }
    // Gives up only if the patch has no scalar colours, no contours and no variable from the view
    // either. An uncoloured patch can still report the variable of its view.
    if (!UsesScalarColors() && !ContoursActive() && variableId == -1)
        return;
    CVariableManager *variables = CVariableManager::Instance();
    const IVariable *found = variables->FindVariable(variableId);
    if (found)
        variable = found->GetName();
    // The pick points carry no value (a patch builds no contour data): the
    // value comes from the solution also when contours are shown.
    if (node >= 0 && node < m_nNodeCount) {
        if (ISolution *solution = FetchSolution(variableId)) {
            value = PickedSlotValue(solution, point->m_Index.j, node);
            solution->Dispose();
        }
    }
    // The values of such a variable are item numbers. A value of 12.0 is looked up as item 12 and
    // shown by its name followed by [12], and a number without an item reads as None.
    if (found && found->GetExtraFlag()) {
        const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
        // DBL_MAX stands for no value here and lies far outside qint64, so it has to be excluded
        // before the conversion.
        const CItem *item = simulation && value != DBL_MAX
                                ? simulation->FindItem(qint64(std::floor(std::fabs(value))), -1)
                                : nullptr;
        valueText = item ? QString(": %1 [%2]").arg(item->GetDisplayName()).arg(value, 0, 'g', 6)
                         : QString(": None");
    }
}
