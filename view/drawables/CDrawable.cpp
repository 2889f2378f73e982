/*
 * Keeps the display state common to drawables and tracks which of geometry, scalars, thresholds,
 * vectors and colours are stale. Setters mostly just mark parts stale; UploadStaleParts later runs
 * the upload callbacks for the first four. A geometry build is bracketed by BeginBuildBounds and
 * FinishBuildBounds, after which vertices are fed to the pick tree. Settings are saved and
 * restored through an SDrawableRecord, and ApplyRecord decides how much must be rebuilt. The
 * constructor registers the drawable with the manager, and Dispose or the destructor takes it out
 * again.
 */
#include "view/drawables/CDrawable.h"

#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableRecord.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/ViewContext.h"
#include "view/drawables/pick/CGLLine.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/drawables/pick/CGLTriangle.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CSurfaceShaderProgram.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>

#include <algorithm>
#include <cfloat>

namespace
{
qint64 g_nDrawableIdCounter = 1;
const QString kScalarVariableKey = QStringLiteral("scalarVariable");

// DrawableIdCounter: taken, then incremented; ids are never reused.
qint64 TakeDrawableId()
{
    return g_nDrawableIdCounter++;
}
} // namespace

// The value range starts inverted, so the first value met can replace both ends. Registration is
// the last step, so the manager receives an object whose base state is set up; derived
// constructors have not run at that point.
CDrawable::CDrawable(qint32 shaderProgramId, qint64 simulationId, qint64 viewId, qint64 itemId)
    : m_nSimulationId(simulationId), m_nViewId(viewId), m_nItemId(itemId), m_nId(TakeDrawableId()),
      m_dLineThickness(double(CPreferences::Instance().Cached.LineThickness)), m_nShaderProgramId(shaderProgramId),
      m_dMinValue(DBL_MAX), m_dMaxValue(-DBL_MAX)
{
    // -1 marks a list slot as unused.
    m_DisplayLists.fill(-1);
    SetDisplayType(0);
    InvalidateGeometry();
    InvalidateScalars();
    InvalidateThreshold();
    InvalidateVectors();
    InvalidateColors();
    CDrawableManager::Instance()->Register(m_nViewId, m_nSimulationId, this);
}

CDrawable::~CDrawable()
{
    const bool anyList = std::any_of(m_DisplayLists.begin(), m_DisplayLists.end(), [](qint32 id) { return id != -1; });
    if (anyList) {
        // Deletion runs on the event loop, where no context need be current:
        // the lists belong to the view's context.
        QOpenGLContext *previous = QOpenGLContext::currentContext();
        // Taken before the switch, so that the earlier context can be made current again on the
        // same surface.
        QSurface *previousSurface = previous ? previous->surface() : nullptr;
        if (MakeViewContextCurrent(m_nViewId)) {
            DeleteDisplayLists();
            QOpenGLContext *view = QOpenGLContext::currentContext();
            // Leaves things as they were found: another context becomes current again, and if
            // there was none the view's context is released.
            if (previous && previous != view)
                previous->makeCurrent(previousSurface);
            else if (!previous)
                view->doneCurrent();
        }
    }
    CDrawableManager::Instance()->Unregister(this);
}

// Unregisters at once but deletes later, so the manager no longer lists the drawable while it
// waits. The destructor then calls Unregister a second time.
void CDrawable::Dispose()
{
    CDrawableManager::Instance()->Unregister(this);
    deleteLater();
}

// The context that owns the lists must be current. Ids are set back to -1, so a second call
// deletes nothing.
void CDrawable::DeleteDisplayLists()
{
    auto *gl = CurrentGl();
    for (qint32 &id : m_DisplayLists) {
        if (id != -1 && gl)
            gl->glDeleteLists(GLuint(id), 1);
        id = -1;
    }
}

void CDrawable::ReleaseDisplayLists()
{
    DeleteDisplayLists();
}

void CDrawable::SetId(qint64 id)
{
    m_nId = id;
    if (m_pLegend)
        m_pLegend->SetDrawableId(id);
}

QVector<ISelectable *> CDrawable::GetSelectableParts(qint64 mask, bool force) const
{
    return m_pSelectable ? m_pSelectable->CollectSelfAndAncestors(mask, force) : QVector<ISelectable *>{};
}

void CDrawable::SetDisplayOnNodes(bool onNodes)
{
    if (onNodes != m_bDisplayOnNodes)
        InvalidateAll();
    m_bDisplayOnNodes = onNodes;
}

void CDrawable::SetShowHoles(bool show)
{
    if (show != m_bShowHoles)
        InvalidateAll();
    m_bShowHoles = show;
}

// Ignores types that are not allowed, already set, or lacking their variable: 4 needs a scalar and
// 6 a vector. The variable therefore has to be assigned first, as SetVectorVariable does.
void CDrawable::SetDisplayType(int type)
{
    if (!m_AllowedDisplayTypes.contains(type) || type == m_nDisplayType)
        return;
    if ((type == 4 && m_nScalarVariable == -1) || (type == 6 && m_nVectorVariable == -1))
        return;
    ApplyDisplayType(type);
    InvalidateAll();
}

// Sets the flags without checks or invalidation, which are left to SetDisplayType. Type 3 is the
// combined one and turns on both wireframe and shading.
void CDrawable::ApplyDisplayType(int type)
{
    SetDrawOutlines(type == 0);
    SetDrawWireframe(type == 1 || type == 3);
    SetDrawShaded(type == 2 || type == 3);
    SetDrawContours(type == 4);
    SetDrawVectors(type == 6);
    SetDrawNodes(type == 5);
    m_nDisplayType = type;
}

void CDrawable::SetContourCount(qint64 count)
{
    if (count != m_nContourCount)
        InvalidateColors();
    m_nContourCount = count;
}

const QVector<qint32> &CDrawable::DefaultDisplayTypes()
{
    static const QVector<qint32> types{0, 2, 1, 3, 5};
    return types;
}

// Created on first use. CaptureRecord is const and fills in a default legend with this id instead
// of creating one.
CAnnotationColormap *CDrawable::GetAnnotationColormap()
{
    if (!m_pLegend) {
        m_pLegend = std::make_unique<CAnnotationColormap>();
        m_pLegend->SetDrawableId(m_nId);
    }
    return m_pLegend.get();
}

BoxTreeNode &CDrawable::PickTree()
{
    if (!m_pPick)
        m_pPick = std::make_unique<SPickState>();
    return m_pPick->tree;
}

// The identity flag is computed from the copied matrix and not taken from the argument. Returns
// true when the transform changes nothing.
bool CDrawable::SetExtraTransform(const STransformMatrix &transform)
{
    if (!m_pExtraTransform)
        m_pExtraTransform = std::make_unique<STransformMatrix>();
    m_pExtraTransform->matrix.Copy(transform.matrix);
    m_pExtraTransform->SyncCopies();
    m_pExtraTransform->bIdentity = m_pExtraTransform->matrix.IsIdentity();
    return m_pExtraTransform->bIdentity;
}

void CDrawable::SetColormapSettings(const SColormapSettings &settings)
{
    m_Colormap.preset = settings.preset;
    m_Colormap.SetRange(settings.EffectiveRange());
    InvalidateColors();
}

void CDrawable::SetColormapRange(const std::pair<double, double> &range)
{
    m_Colormap.SetRange(range);
    InvalidateColors();
}

// Calls Prepare when the scalars are stale, so this is not a cheap getter. If no value was found
// the pair can be inverted, from DBL_MAX to -DBL_MAX.
std::pair<double, double> CDrawable::GetValueRange()
{
    if (!m_bScalarsValid)
        Prepare();
    return {m_dMinValue, m_dMaxValue};
}

void CDrawable::SaveColormapState()
{
    if (!m_pSavedColormap)
        m_pSavedColormap = std::make_unique<SSavedColormap>();
    m_pSavedColormap->colormap.Assign(m_Colormap);
    m_pSavedColormap->contourCount = m_nContourCount;
}

// Without an earlier save this falls back to the defaults of SSavedColormap. The saved state is
// copied, not consumed, so it can be restored again.
void CDrawable::RestoreColormapState()
{
    const SSavedColormap saved = m_pSavedColormap ? *m_pSavedColormap : SSavedColormap();
    m_Colormap.Assign(saved.colormap);
    m_nContourCount = saved.contourCount;
    InvalidateColors();
}

void CDrawable::SetColormapBindToLocal(bool bind)
{
    m_Colormap.bindToLocal = bind;
    InvalidateColors();
}

// The cached answer about values and the kept name belong to the former choice, so both are
// dropped even when the id stays the same.
void CDrawable::SetScalarVariable(qint64 variableId)
{
    if (variableId != m_nScalarVariable) {
        InvalidateScalars();
        InvalidateColors();
    }
    m_nScalarVariable = variableId;
    m_nScalarValues = kValuesUnknown;
    m_KeptScalarName.clear();
    SetGeometricColor(false);
}

qint64 CDrawable::GetActiveScalarVariable() const
{
    return UsesScalarColors() || ContoursActive() ? m_nScalarVariable : -1;
}

// Asks the solution manager while known is kValuesUnknown, then stores 0 or 1 there and reuses it.
// The cached answer is not tied to the id, so whoever changes the variable must reset it.
bool CDrawable::GivesValues(qint64 variableId, std::atomic<qint8> &known) const
{
    if (variableId == -1)
        return false;
    qint8 state = known;
    if (state == kValuesUnknown) {
        state = CSolutionManager::Instance().GivesValues(variableId, m_nSimulationId, m_nItemId) ? 1 : 0;
        known = state;
    }
    return state == 1;
}

// Empty under geometric colouring unless contours are on. With no scalar it returns the kept name,
// that of a variable asked for earlier but not found.
QString CDrawable::GetColouringName() const
{
    if (m_bGeometricColor && !m_bDrawContours && m_nDisplayType != 4)
        return QString();
    if (m_nScalarVariable == -1)
        return m_KeptScalarName;
    const IVariable *variable = CVariableManager::Instance()->FindVariable(m_nScalarVariable);
    return variable ? variable->GetName() : QString();
}

QString CDrawable::GetUnshownScalarName() const
{
    return m_nScalarVariable != -1 && ScalarGivesValues() ? QString() : GetColouringName();
}

// Looks a scalar up by name when the present id no longer resolves; an id that still does is left
// alone.
void CDrawable::RestoreColouring(const QString &name)
{
    CVariableManager *variables = CVariableManager::Instance();
    if (name.isEmpty() || variables->FindVariable(m_nScalarVariable))
        return;
    const qint64 id = variables->FindByNameAtAnyLocation(m_nSimulationId, name);
    // SetScalarVariable turns geometric colouring off and clears the kept name, so the flag is
    // saved and written back, and the name is stored after the call.
    const bool geometric = m_bGeometricColor;
    SetScalarVariable(id);
    m_bGeometricColor = geometric;
    if (id == -1)
        m_KeptScalarName = name;
}

// Choosing a vector also switches the display to type 6, and clearing it falls back from type 6 to
// type 2.
void CDrawable::SetVectorVariable(qint64 variableId)
{
    if (variableId != m_nVectorVariable)
        InvalidateVectors();
    m_nVectorVariable = variableId;
    m_nVectorValues = kValuesUnknown;
    // Must follow the assignment, because SetDisplayType(6) is refused while the vector variable
    // is -1.
    if (variableId != -1)
        SetDisplayType(6);
    else if (m_nDisplayType == 6)
        SetDisplayType(2);
}

void CDrawable::SetThresholdVariable(qint64 variableId)
{
    if (variableId != m_nThresholdVariable)
        InvalidateThreshold();
    m_nThresholdVariable = variableId;
}

void CDrawable::InvalidateAll()
{
    InvalidateGeometry();
    InvalidateScalars();
    InvalidateThreshold();
    InvalidateVectors();
    InvalidateColors();
}

DVector3D CDrawable::GetMinimum(double &value) const
{
    value = m_dMinValue;
    return m_MinPoint;
}

DVector3D CDrawable::GetMaximum(double &value) const
{
    value = m_dMaxValue;
    return m_MaxPoint;
}

// An x of DBL_MAX marks a box that no point has extended, and the answer is then null.
// GetBoundingBoxMax applies the same test to the minimum.
const DVector3D *CDrawable::GetBoundingBoxMin() const
{
    return m_BoxMin.x == DBL_MAX ? nullptr : &m_BoxMin;
}

const DVector3D *CDrawable::GetBoundingBoxMax() const
{
    return m_BoxMin.x == DBL_MAX ? nullptr : &m_BoxMax;
}

// True if a part collected from the selectable and its ancestors is marked. With checkSimulation
// the simulation's own highlight switch can veto that; a simulation that is not found does not.
bool CDrawable::HasMarkedPart(bool selected, bool checkSimulation) const
{
    if (m_bNoHighlight || !m_pSelectable)
        return false;
    if (checkSimulation) {
        const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
        if (simulation && !(selected ? simulation->IsSelectionHighlighted() : simulation->IsHoverHighlighted()))
            return false;
    }
    for (const ISelectable *part : m_pSelectable->CollectSelfAndAncestors(-1, false)) {
        if (selected ? part->IsSelected() : part->IsHighlighted())
            return true;
    }
    return false;
}

bool CDrawable::HasSelectedPart(bool checkSimulation) const
{
    return HasMarkedPart(true, checkSimulation);
}

bool CDrawable::HasHighlightedPart(bool checkSimulation) const
{
    return HasMarkedPart(false, checkSimulation);
}

// Maps the eight corners and takes the box around them, since a rotation can bring any corner to
// an extreme. An empty box is left alone, so its DBL_MAX marks survive.
void CDrawable::TransformBounds(const STransformMatrix &transform, DVector3D &minimum, DVector3D &maximum) const
{
    if (m_BoxMin.x == DBL_MAX || transform.bIdentity)
        return;
    // The arguments can be m_BoxMin and m_BoxMax themselves and are overwritten at corner 0, so
    // the original ends are copied first.
    const DVector3D lo = minimum;
    const DVector3D hi = maximum;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the counter choose the end on each axis: corner 5 is binary 101 and takes
        // hi.x, lo.y and hi.z.
        const DVector3D p = transform.matrix.MapPoint(
            DVector3D::Set(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z));
        minimum = corner ? DVector3D::Set(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z))
                         : p;
        maximum = corner ? DVector3D::Set(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z))
                         : p;
    }
}

void CDrawable::ExtendBoundingBox(const DVector3D &point)
{
    m_BoxMin = DVector3D::Set(std::min(m_BoxMin.x, point.x), std::min(m_BoxMin.y, point.y),
                              std::min(m_BoxMin.z, point.z));
    m_BoxMax = DVector3D::Set(std::max(m_BoxMax.x, point.x), std::max(m_BoxMax.y, point.y),
                              std::max(m_BoxMax.z, point.z));
}

// Resets the box to inverted ends so that the first ExtendBoundingBox sets both: after x values 3
// and -1 it spans -1 to 3. The returned transform is the one to hand to FinishBuildBounds and the
// pick calls.
STransformMatrix CDrawable::BeginBuildBounds()
{
    const STransformMatrix transform = GetModelTransform();
    m_ModelMatrix = transform.matrix.ToQMatrix4x4();
    m_BoxMin = DVector3D::Set(DBL_MAX, DBL_MAX, DBL_MAX);
    m_BoxMax = DVector3D::Set(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    return transform;
}

// Points are collected untransformed and the box is mapped here; a second call would apply the
// transform twice. The tree is cleared as well, so picks have to be added afterwards.
void CDrawable::FinishBuildBounds(const STransformMatrix &transform)
{
    TransformBounds(transform, m_BoxMin, m_BoxMax);
    BoxTreeNode *tree = GetPickTree();
    tree->Clear();
    tree->SetBox(m_BoxMin, m_BoxMax);
}

// An empty vectors callback means a pass without vectors, and stale vectors then neither count nor
// load. The counter rises by one however many parts are stale. The validity flags are not set
// here.
bool CDrawable::UploadStaleParts(CSurfaceRawModel &model, const SPassUploads &uploads)
{
    const bool vectors = bool(uploads.vectors);
    if (!(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid && (!vectors || m_bVectorsValid)))
        ++m_nChangeCounter;
    model.CreateVertexArray();
    if (!m_bGeometryValid)
        uploads.geometry();
    if (!m_bScalarsValid)
        uploads.scalars();
    if (!m_bThresholdValid)
        uploads.thresholds();
    if (vectors && !m_bVectorsValid)
        uploads.vectors();
    return model.m_bHasData;
}

void CDrawable::EmitVertex(const DVector3D &point)
{
    if (auto *gl = CurrentGl())
        gl->glVertex3f(float(point.x), float(point.y), float(point.z));
}

// Call this before a new run of vertices; otherwise a strip of the same primitive type would be
// joined to the end of the last one.
void CDrawable::ResetPickAssembly()
{
    m_nPickPrimitiveType = -1;
    m_nStripVertexCount = 0;
    m_nRingIndex = 0;
}

// Assembles pick primitives from single vertices, in the manner of glVertex, with up to three kept
// in a ring. The types are the GL modes: 0 points, 1 lines, 3 line strip, 4 triangles, 5 triangle
// strip. A primitive counts as a hole if one of its vertices does.
void CDrawable::AddPickVertex(const DVector3D &point, const IVector3D &index, unsigned primitiveType,
                              const STransformMatrix &transform, bool hole)
{
    if (qint64(primitiveType) != m_nPickPrimitiveType) {
        m_nStripVertexCount = 0;
        m_nRingIndex = 0;
    }
    m_nPickPrimitiveType = qint64(primitiveType);
    DVector3D position = point;
    if (!transform.bIdentity)
        transform.matrix.MapPointInPlace(position);
    const SPickVertex vertex{position, index, hole};
    // Called for its side effect of creating m_pPick, which the next line dereferences.
    PickTree();
    SPickVertex *ring = m_pPick->ring;
    const auto slot = [ring](qint64 n) -> const SPickVertex & { return ring[n % 3]; };
    switch (primitiveType) {
    case 0:
        PickTree().Insert(new CGLPoint(m_nId, hole, position, index, 999999.0));
        break;
    case 1:
        ring[m_nRingIndex] = vertex;
        if (m_nRingIndex == 1)
            PickTree().Insert(new CGLLine(m_nId, slot(0).hole || hole, slot(0).position, position, slot(0).index,
                                          index));
        m_nRingIndex = (m_nRingIndex + 1) % 2;
        break;
    case 3: {
        ring[m_nRingIndex] = vertex;
        ++m_nStripVertexCount;
        if (m_nStripVertexCount >= 2) {
            // Adding 2 modulo 3 steps back by one: at ring index 0 the previous vertex is in slot
            // 2.
            const SPickVertex &previous = slot(m_nRingIndex + 2);
            PickTree().Insert(new CGLLine(m_nId, previous.hole || hole, previous.position, position, previous.index,
                                          index));
        }
        m_nRingIndex = (m_nRingIndex + 1) % 3;
        break;
    }
    case 4:
    case 5: {
        ring[m_nRingIndex] = vertex;
        const bool strip = primitiveType == 5;
        if (strip)
            ++m_nStripVertexCount;
        if (strip ? m_nStripVertexCount >= 3 : m_nRingIndex == 2) {
            // In a strip the order starts at the newest vertex, where the ring index stands.
            // Counting from 0, vertex 3 overwrites slot 0, and the triangle is made of vertices 3,
            // 1 and 2.
            const qint64 first = strip ? m_nRingIndex : 0;
            const SPickVertex *v[3] = {&slot(first), &slot(first + 1), &slot(first + 2)};
            const DVector3D corners[3] = {v[0]->position, v[1]->position, v[2]->position};
            const IVector3D indices[3] = {v[0]->index, v[1]->index, v[2]->index};
            PickTree().Insert(new CGLTriangle(m_nId, v[0]->hole || v[1]->hole || v[2]->hole, corners, indices));
        }
        m_nRingIndex = (m_nRingIndex + 1) % 3;
        break;
    }
    default:
        break;
    }
}

// Bypasses the ring, so it can be mixed with AddPickVertex calls.
void CDrawable::AddPickPoint(const DVector3D &point, const IVector3D &index, const STransformMatrix &transform,
                             double value, bool hole)
{
    DVector3D position = point;
    if (!transform.bIdentity)
        transform.matrix.MapPointInPlace(position);
    PickTree().Insert(new CGLPoint(m_nId, hole, position, index, value));
}

SDrawableRecord CDrawable::CaptureRecord() const
{
    SDrawableRecord r;
    r.changeCounter = m_nChangeCounter;
    r.visible = m_bVisible;
    r.forceInvisible = m_bForceInvisible;
    r.nodeVisible = m_bNodeVisible;
    r.displayOnNodes = m_bDisplayOnNodes;
    r.displayType = m_nDisplayType;
    r.drawWireframe = m_bDrawWireframe;
    r.drawShaded = m_bDrawShaded;
    r.drawNodes = m_bDrawNodes;
    r.drawOutlines = m_bDrawOutlines;
    r.showHoles = m_bShowHoles;
    r.drawContours = m_bDrawContours;
    r.contourCount = m_nContourCount;
    r.geometricColor = m_bGeometricColor;
    r.thresholdEnable = m_bThresholdEnable;
    r.thresholdRange = m_ThresholdRange;
    r.shadeColor = m_ShadeColor;
    r.lineThickness = m_dLineThickness;
    r.wireframeColor = m_WireframeColor;
    r.alphaValue = m_dAlphaValue;
    r.vectorPlane = m_nVectorPlane;
    r.vectorSkip = m_nVectorSkip;
    r.vectorHeadScale = m_dVectorHeadScale;
    r.vectorBodyScale = m_dVectorBodyScale;
    r.colormapPreset = m_Colormap.preset;
    r.colormapRange = m_Colormap.EffectiveRange();
    r.colormapBindToLocal = m_Colormap.bindToLocal;
    if (m_pLegend) {
        r.legend = *m_pLegend;
    } else {
        r.legend = CAnnotationColormap();
        r.legend.SetDrawableId(m_nId);
    }
    r.scalarVariable = m_nScalarVariable;
    r.vectorVariable = m_nVectorVariable;
    r.thresholdVariable = m_nThresholdVariable;
    r.timeCode = m_dTimeCode;
    r.minValue = m_dMinValue;
    r.minPoint = m_MinPoint;
    r.maxValue = m_dMaxValue;
    r.maxPoint = m_MaxPoint;
    return r;
}

// Compares what forces a full rebuild. Scalar variable, colormap, geometric colouring and legend
// are left out, because ApplyRecord answers a change in them with a lighter invalidation.
bool CDrawable::DrawsAsRecord(const SDrawableRecord &r) const
{
    return m_bVisible == r.visible && m_bForceInvisible == r.forceInvisible && m_bNodeVisible == r.nodeVisible &&
           m_bDisplayOnNodes == r.displayOnNodes && m_nDisplayType == r.displayType &&
           m_bDrawWireframe == r.drawWireframe && m_bDrawShaded == r.drawShaded && m_bDrawNodes == r.drawNodes &&
           m_bDrawOutlines == r.drawOutlines && m_bShowHoles == r.showHoles && m_bDrawContours == r.drawContours &&
           m_nContourCount == r.contourCount && m_bThresholdEnable == r.thresholdEnable &&
           m_ThresholdRange == r.thresholdRange && m_ShadeColor == r.shadeColor &&
           m_dLineThickness == r.lineThickness && m_WireframeColor == r.wireframeColor &&
           m_dAlphaValue == r.alphaValue && m_nVectorPlane == r.vectorPlane && m_nVectorSkip == r.vectorSkip &&
           m_dVectorHeadScale == r.vectorHeadScale && m_dVectorBodyScale == r.vectorBodyScale &&
           m_nVectorVariable == r.vectorVariable && m_nThresholdVariable == r.thresholdVariable &&
           m_dTimeCode == r.timeCode;
}

void CDrawable::ApplyRecord(const SDrawableRecord &r, bool withColormapRange)
{
    // A record that differs only in its colouring keeps what the colouring
    // does not touch: a change of the scalar drops the values as
    // SetScalarVariable does, a colormap alone only the colours. A drawable
    // left without a scalar keeps its lists, whose values nothing then reads
    // (no colours, no contours, the same outlines).
    const bool sameDrawing = DrawsAsRecord(r);
    // These three compare or read the old state, so they must come before the members are
    // overwritten below.
    const bool scalarChanged = r.scalarVariable != m_nScalarVariable;
    const bool contoursBefore = scalarChanged && ContoursActive();
    const bool outlinesBefore = scalarChanged && GetDrawOutlines();
    m_nChangeCounter = r.changeCounter;
    m_bVisible = r.visible;
    m_bForceInvisible = r.forceInvisible;
    m_bNodeVisible = r.nodeVisible;
    m_bDisplayOnNodes = r.displayOnNodes;
    m_nDisplayType = r.displayType;
    m_bDrawWireframe = r.drawWireframe;
    m_bDrawShaded = r.drawShaded;
    m_bDrawNodes = r.drawNodes;
    m_bDrawOutlines = r.drawOutlines;
    m_bShowHoles = r.showHoles;
    m_bDrawContours = r.drawContours;
    m_nContourCount = r.contourCount;
    m_bGeometricColor = r.geometricColor;
    m_bThresholdEnable = r.thresholdEnable;
    m_ThresholdRange = r.thresholdRange;
    m_ShadeColor = r.shadeColor;
    m_dLineThickness = r.lineThickness;
    m_WireframeColor = r.wireframeColor;
    m_dAlphaValue = r.alphaValue;
    m_nVectorPlane = r.vectorPlane;
    m_nVectorSkip = r.vectorSkip;
    m_dVectorHeadScale = r.vectorHeadScale;
    m_dVectorBodyScale = r.vectorBodyScale;
    m_Colormap.preset = r.colormapPreset;
    // DisplaySettingsFromJson passes false when the object has no range array, and the present
    // range then stays.
    if (withColormapRange)
        m_Colormap.SetRange(r.colormapRange);
    m_Colormap.bindToLocal = r.colormapBindToLocal;
    CAnnotationColormap &legend = *GetAnnotationColormap();
    legend = r.legend;
    // The record's legend may carry the id of another drawable.
    legend.SetDrawableId(m_nId);
    m_nScalarVariable = r.scalarVariable;
    m_nVectorVariable = r.vectorVariable;
    m_nThresholdVariable = r.thresholdVariable;
    m_dTimeCode = r.timeCode;
    m_dMinValue = r.minValue;
    m_MinPoint = r.minPoint;
    m_dMaxValue = r.maxValue;
    m_MaxPoint = r.maxPoint;
    if (!sameDrawing) {
        InvalidateAll();
        return;
    }
    if (scalarChanged) {
        // The id was assigned directly, past SetScalarVariable, so the cached answer about values
        // has to be reset here.
        m_nScalarValues = kValuesUnknown;
        if (m_nScalarVariable != -1 || contoursBefore || outlinesBefore != GetDrawOutlines())
            InvalidateScalars();
    }
    InvalidateColors();
}

QByteArray CDrawable::SaveDisplaySettings() const
{
    return CaptureRecord().ToBinary();
}

// Tries the record twice. The second try starts from a fresh capture, so nothing of the failed
// read remains, and presets the line thickness from the preferences. If both fail the drawable is
// unchanged.
bool CDrawable::LoadDisplaySettings(const QByteArray &record, double version)
{
    SDrawableRecord current = CaptureRecord();
    if (!current.ReadBinary(record, true, version, m_nSimulationId)) {
        SDrawableRecord older = CaptureRecord();
        older.lineThickness = double(CPreferences::Instance().Cached.LineThickness);
        if (!older.ReadBinary(record, false, version, m_nSimulationId)) {
            qWarning("Failed to load drawable display settings: invalid or incomplete binary record");
            return false;
        }
        current = older;
    }
    ApplyRecord(current, true);
    m_KeptScalarName.clear();
    return true;
}

// A kept name is written where the scalar would be, so it survives a save and is picked up again
// by DisplaySettingsFromJson.
QJsonObject CDrawable::DisplaySettingsToJson() const
{
    QJsonObject object = CaptureRecord().ToJson();
    if (m_nScalarVariable == -1 && !m_KeptScalarName.isEmpty())
        object.insert(kScalarVariableKey, m_KeptScalarName);
    return object;
}

bool CDrawable::DisplaySettingsFromJson(const QJsonObject &object, double version)
{
    SDrawableRecord record = CaptureRecord();
    record.ReadJson(object, version, m_nSimulationId);
    ApplyRecord(record, object.value("colormapRange").isArray());
    // Must follow ApplyRecord, which settles whether there is a scalar. A value that is not a
    // string gives an empty name.
    m_KeptScalarName = m_nScalarVariable == -1 ? object.value(kScalarVariableKey).toString() : QString();
    return true;
}

// Returns true if the preview state was set, and EndPreview may be called only then, since it pops
// the matrix pushed here.
bool CDrawable::BeginPreview(CShaderProgram *program)
{
    if (!m_bExtraTransformEnabled)
        return false;
    STransformMatrix transform = GetModelTransform();
    if (m_pExtraTransform)
        transform.Multiply(*m_pExtraTransform);
    const QMatrix4x4 matrix = transform.matrix.ToQMatrix4x4();
    SetModelMatrixUniform(program, matrix);
    SetNormalMatrixUniform(program, DrawableNormalMatrix(program, matrix), false);
    if (QOpenGLFunctions_2_0 *gl = CurrentGl()) {
        gl->glPushMatrix();
        transform.ApplyToGL();
    }
    if (auto *surface = AsSurfaceProgram(program))
        surface->SetFloat(CSurfaceShaderProgram::IsPreview, 1.0f);
    return true;
}

// Puts back m_ModelMatrix, stored by the last BeginBuildBounds, which is without the extra
// transform.
void CDrawable::EndPreview(CShaderProgram *program)
{
    if (auto *surface = AsSurfaceProgram(program))
        surface->SetFloat(CSurfaceShaderProgram::IsPreview, 0.0f);
    if (QOpenGLFunctions_2_0 *gl = CurrentGl())
        gl->glPopMatrix();
    SetModelMatrixUniform(program, m_ModelMatrix);
    SetNormalMatrixUniform(program, DrawableNormalMatrix(program, m_ModelMatrix), false);
}
