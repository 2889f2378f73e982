/*
 * Provides two drawables for view tests: one draws a mesh with the surface program, answers picks
 * and logs the steps asked of it, the other keeps close to the base class. SetMesh stores the mesh
 * and its box, the next Draw with a current context uploads it, and BuildPickTree reads the same
 * mesh and box, so it has to follow SetMesh. Preparation steps and draws share one log, whose
 * order a test can compare.
 */
#include "CTestDrawable.h"

#include "view/drawables/ColormapTexture.h"
#include "view/drawables/pick/BoxTreeNode.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/drawables/pick/CGLTriangle.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>

#include <cfloat>
#include <stdexcept>

STestMesh STestMesh::Rectangle(double x0, double y0, double x1, double y1, double z, float value)
{
    STestMesh mesh;
    // With x0 < x1 and y0 < y1 the corners run counter-clockwise seen from +z, which agrees with
    // the normal set below. Both triangles share the diagonal from vertex 0 to vertex 2.
    mesh.positions = {x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, z};
    mesh.values = QVector<float>(4, value);
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.SetNormal(0.0, 0.0, 1.0);
    mesh.SetThreshold(0.0, 0.0, 0.0);
    return mesh;
}

// Takes the vertex count from positions, so these must be filled first: 12 coordinates give 4
// normals. Called on an empty mesh, it leaves no normals.
void STestMesh::SetNormal(double x, double y, double z)
{
    normals.clear();
    for (int i = 0; i < positions.size() / 3; ++i)
        normals << x << y << z;
}

void STestMesh::SetThreshold(double a, double b, double c)
{
    thresholds.clear();
    for (int i = 0; i < positions.size() / 3; ++i)
        thresholds << a << b << c;
}

CTestDrawable::CTestDrawable(qint64 viewId, qint64 simulationId, qint64 scalarId, qint64 vectorId,
                             qint64 thresholdId)
    : CDrawable(ShaderId::Surface, simulationId, viewId, -1)
    , m_nScalar(scalarId)
    , m_nVector(vectorId)
    , m_nThreshold(thresholdId)
{
}

CTestDrawable::~CTestDrawable() = default;

// The lock is static and so shared by the test drawables, since several may write to one list. An
// entry reads like "a:worker" for a drawable named a; without a log nothing is recorded.
void CTestDrawable::Record(const QString &step) const
{
    // Worker stages record from pool threads.
    static QMutex lock;
    QMutexLocker locker(&lock);
    if (m_pLog)
        m_pLog->append(m_Name + ":" + step);
}

void CTestDrawable::Prepare()
{
    Record("prepare");
    m_bDirty = false;
}

void CTestDrawable::PrepareBegin()
{
    Record("begin");
}

// Throws before recording, so a failed worker stage leaves no "worker" entry in the log.
void CTestDrawable::PrepareParallel()
{
    if (m_bThrowInWorker)
        throw std::runtime_error("worker stage failed");
    // Read by the test after the pool has joined.
    Record("worker");
}

// The staged path clears the dirty flag only here, so NeedsPrepare stays true through the begin
// and worker stages.
void CTestDrawable::PrepareEnd()
{
    Record("end");
    m_bDirty = false;
}

// Sets the flag again so that NeedsPrepare keeps asking for a preparation after the failed one.
void CTestDrawable::PrepareAbort()
{
    Record("abort");
    m_bDirty = true;
}

QVector<ISelectable *> CTestDrawable::GetSelectableParts(qint64, bool) const
{
    return m_pSelectable ? QVector<ISelectable *>{m_pSelectable} : QVector<ISelectable *>{};
}

// Only widens the range it is given, so the caller supplies the starting values; without a box
// they stay untouched.
void CTestDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    if (!m_bHasBox)
        return;
    // The bits of corner choose the maximum on x, y and z: corner 5 is (max x, min y, max z). A
    // rotating matrix can turn any corner into an extreme, so mapping just the minimum and maximum
    // would not do.
    for (int corner = 0; corner < 8; ++corner) {
        const QVector3D p = matrix.map(QVector3D(float(corner & 1 ? m_BoxMax.x : m_BoxMin.x),
                                                 float(corner & 2 ? m_BoxMax.y : m_BoxMin.y),
                                                 float(corner & 4 ? m_BoxMax.z : m_BoxMin.z)));
        minimum = DVector3D::Set(std::min(minimum.x, double(p.x())), std::min(minimum.y, double(p.y())),
                            std::min(minimum.z, double(p.z())));
        maximum = DVector3D::Set(std::max(maximum.x, double(p.x())), std::max(maximum.y, double(p.y())),
                            std::max(maximum.z, double(p.z())));
    }
}

// The variable and value text are reported for any primitive. Position and index are written only
// for a point; for a triangle or null they keep the caller's values and value stays DBL_MAX.
void CTestDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                                 double &value, QString &valueText) const
{
    value = DBL_MAX;
    variable = m_PickVariable;
    valueText = m_PickValueText;
    if (const auto *point = dynamic_cast<const CGLPoint *>(primitive)) {
        position = point->m_Position;
        index = point->m_Index;
        value = point->m_dValue;
    }
}

// Starts a new tree each time, so points added earlier through AddPickPoint are gone afterwards.
// The tree takes its box from the current bounding box.
void CTestDrawable::BuildPickTree(bool withPoints)
{
    m_pPickTree = std::make_unique<BoxTreeNode>();
    m_pPickTree->SetBox(m_BoxMin, m_BoxMax);
    auto vertex = [this](quint32 v) {
        return DVector3D::Set(m_Mesh.positions[int(3 * v)], m_Mesh.positions[int(3 * v + 1)],
                              m_Mesh.positions[int(3 * v + 2)]);
    };
    for (int t = 0; t + 2 < m_Mesh.triangles.size(); t += 3) {
        const DVector3D corners[3] = {vertex(m_Mesh.triangles[t]), vertex(m_Mesh.triangles[t + 1]),
                                      vertex(m_Mesh.triangles[t + 2])};
        const IVector3D indices[3] = {IVector3D(), IVector3D(), IVector3D()};
        m_pPickTree->Insert(new CGLTriangle(GetId(), false, corners, indices));
    }
    // The flag sits in the loop condition, so no point is inserted when it is false. Vertex 0 gets
    // the index (1, 1, 1), and a vertex beyond the end of values carries DBL_MAX, the same marker
    // DescribePick uses for no value.
    for (int v = 0; withPoints && 3 * v + 2 < m_Mesh.positions.size(); ++v) {
        const double value = v < m_Mesh.values.size() ? double(m_Mesh.values[v]) : DBL_MAX;
        m_pPickTree->Insert(new CGLPoint(GetId(), false, vertex(quint32(v)), IVector3D::Set(v + 1, 1, 1), value));
    }
}

void CTestDrawable::AddPickPoint(const DVector3D &position, const IVector3D &index, double value)
{
    // Without a tree, one is built from the mesh triangles alone, so the box and mesh should be
    // set before the first point is added.
    if (!m_pPickTree)
        BuildPickTree(false);
    m_pPickTree->Insert(new CGLPoint(GetId(), false, position, index, value));
}

void CTestDrawable::SetMesh(const STestMesh &mesh)
{
    m_Mesh = mesh;
    // Only a mark: the buffers need a current OpenGL context, which Draw checks for before it
    // uploads.
    m_bMeshChanged = true;
    // The box starts inverted so that the first vertex sets both ends.
    DVector3D lo = DVector3D::Set(DBL_MAX, DBL_MAX, DBL_MAX);
    DVector3D hi = DVector3D::Set(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    for (int i = 0; i + 2 < mesh.positions.size(); i += 3) {
        lo = DVector3D::Set(std::min(lo.x, mesh.positions[i]), std::min(lo.y, mesh.positions[i + 1]),
                       std::min(lo.z, mesh.positions[i + 2]));
        hi = DVector3D::Set(std::max(hi.x, mesh.positions[i]), std::max(hi.y, mesh.positions[i + 1]),
                       std::max(hi.z, mesh.positions[i + 2]));
    }
    SetBoundingBox(lo, hi);
}

void CTestDrawable::UploadMesh()
{
    if (!m_pModel)
        m_pModel = std::make_unique<CSurfaceRawModel>();
    // Runs on every draw, ahead of the early return, while the buffers are filled only after
    // SetMesh.
    m_pModel->CreateVertexArray();
    if (!m_bMeshChanged)
        return;
    // The count from positions is used for the other attributes too, so normals, values and
    // thresholds must hold as many vertices. The sizes are bytes per vertex: 24 for three doubles,
    // 4 for one float.
    const qint64 count = m_Mesh.positions.size() / 3;
    m_pModel->SetAttributeBuffer(ShaderAttribute::Position, 3, 24, count, m_Mesh.positions.constData(), GL_DOUBLE,
                                 GL_STATIC_DRAW);
    m_pModel->SetAttributeBuffer(ShaderAttribute::Normal, 3, 24, count, m_Mesh.normals.constData(), GL_DOUBLE,
                                 GL_STATIC_DRAW);
    m_pModel->SetAttributeBuffer(ShaderAttribute::Value, 1, 4, count, m_Mesh.values.constData(), GL_FLOAT,
                                 GL_STATIC_DRAW);
    m_pModel->SetAttributeBuffer(ShaderAttribute::Threshold, 3, 24, count, m_Mesh.thresholds.constData(),
                                 GL_DOUBLE, GL_STATIC_DRAW);
    m_pModel->SetIndexBuffer(m_Mesh.triangles, CSurfaceRawModel::kTriangleSlot);
    // This is the number of indices, 6 for the two triangles of Rectangle.
    m_pModel->m_nTriangleCount = m_Mesh.triangles.size();
    m_pModel->m_nVertexCount = count;
    m_pModel->m_bHasData = count > 0;
    m_bMeshChanged = false;
}

void CTestDrawable::Draw(bool overlay)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    // Without a context depth is false, so such a draw is logged with ":nodepth" too. The record
    // is made before the early returns, so a draw is logged even when nothing is painted.
    const bool depth = context && context->functions()->glIsEnabled(GL_DEPTH_TEST);
    Record(QString("draw") + (overlay ? ":overlay" : "") + (depth ? "" : ":nodepth"));
    if (!context || m_Mesh.triangles.isEmpty())
        return;
    auto *program = dynamic_cast<CSurfaceShaderProgram *>(CShaderManager::Instance()->FindProgram(m_nProgramId));
    if (!program || !program->bind())
        return;
    UploadMesh();
    using U = CSurfaceShaderProgram;
    // The identity matrix means that mesh positions are taken as world coordinates.
    program->SetModelMatrix(QMatrix4x4());
    program->SetNormalMatrix(program->GetViewNormalMatrix());
    program->SetConstColor(m_ShadeColor);
    program->SetFloat(U::AlphaValue, float(m_dAlpha));
    program->SetFloat(U::EnableLight, float(m_nLight));
    program->SetFloat(U::Selected, m_bSelected ? 1.0f : 0.0f);
    program->SetFloat(U::Highlighted, m_bHighlighted ? 1.0f : 0.0f);
    program->SetFloat(U::IsPreview, 0.0f);
    program->SetFloat(U::HighlightOutlineOnly, 0.0f);
    program->SetColorMap(QVector3D(m_bColorMap ? 1.0f : 0.0f, float(m_dColorMin), float(m_dColorMax)));
    QMatrix3x3 threshold;
    // A new QMatrix3x3 is an identity matrix, so it is cleared first. The first column then
    // carries the switch, the minimum and the maximum; with the threshold off it stays zero.
    threshold.fill(0.0f);
    if (m_bThreshold) {
        threshold(0, 0) = 1.0f;
        threshold(1, 0) = float(m_dThresholdMin);
        threshold(2, 0) = float(m_dThresholdMax);
    }
    program->SetThresholdMatrix(threshold);
    // The table goes into whichever 1D texture is bound at this point. A QRgb lies in memory as
    // blue, green, red, alpha on little-endian machines, hence GL_BGRA.
    if (m_bColorMap && !m_ColorTable.isEmpty()) {
        if (auto *legacy = context->versionFunctions<QOpenGLFunctions_2_0>())
            legacy->glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, m_ColorTable.size(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                                 m_ColorTable.constData());
        // The upload changed the bound texture's contents, so a record of which colour map it
        // holds would no longer be true.
        ForgetBoundColormapTexture();
    }
    m_pModel->Bind();
    m_pModel->DrawTriangles();
    m_pModel->Release();
}

CBareDrawable::CBareDrawable(qint64 viewId, qint64 simulationId, bool surfaceTypes)
    : CDrawable(ShaderId::Surface, simulationId, viewId, -1)
{
    if (surfaceTypes)
        m_AllowedDisplayTypes << 4 << 6;
}

void CBareDrawable::Draw(bool)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    auto *gl = context ? context->versionFunctions<QOpenGLFunctions_2_0>() : nullptr;
    // An id of -1 marks a list that has not been made, so the list is compiled once and later
    // draws return here.
    if (!m_bCompileList || !gl || m_DisplayLists[OutlineList] != -1)
        return;
    m_DisplayLists[OutlineList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[OutlineList]), GL_COMPILE);
    gl->glEndList();
}

// Used with InvalidFlags: mark everything valid, call a setter, then read which flags it cleared.
void CBareDrawable::MarkAllValid()
{
    m_bGeometryValid = m_bScalarsValid = m_bThresholdValid = m_bVectorsValid = m_bColorsValid = true;
}

// The names come in the fixed order of the table: with scalars and colours cleared the text is
// "scalars colours", and with all five flags set it is empty.
QString CBareDrawable::InvalidFlags() const
{
    QStringList clear;
    const std::pair<bool, const char *> flags[] = {{m_bGeometryValid, "geometry"}, {m_bScalarsValid, "scalars"},
                                                   {m_bThresholdValid, "threshold"}, {m_bVectorsValid, "vectors"},
                                                   {m_bColorsValid, "colours"}};
    for (const auto &flag : flags) {
        if (!flag.first)
            clear << flag.second;
    }
    return clear.join(' ');
}
