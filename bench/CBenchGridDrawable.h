/*
 * Data passes through two steps, each guarded by its own flag. While m_bDirty is set, NeedsPrepare
 * asks for a preparation, and Build, run by Prepare or by PrepareParallel, fills the vectors in
 * main memory. Build then clears m_bUploaded, so the next Draw copies the vectors into m_Model
 * before drawing from it. The remaining overrides are mostly fixed answers that give the drawable
 * no selection, variables or display options.
 */
#pragma once

// A drawable of a flat grid of nx × ny quads (two triangles each) for the
// view benchmarks: its preparation builds the arrays, its draw uploads them
// into a surface raw model when they changed and draws the triangles.
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/CDrawable.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

class CBenchGridDrawable : public CDrawable
{
public:
    // Both counts must be at least 1, since Build divides by them. `staged` only selects what
    // SupportsParallelPrepare reports; the arrays come out the same either way.
    CBenchGridDrawable(qint64 viewId, qint64 simulationId, int nx, int ny, bool staged)
        : CDrawable(ShaderId::Surface, simulationId, viewId, -1), m_nX(nx), m_nY(ny), m_bStaged(staged)
    {
        // The x and y limits repeat the range of Build's coordinates, so change both together.
        m_BoxMin = DVector3D::Set(-1.5, -1.0, 0.0);
        m_BoxMax = DVector3D::Set(1.5, 1.0, 0.1);
    }

    // Builds positions, normals, values and the triangle list.
    void Build()
    {
        // A row of quads has one more vertex than quads: a grid of 2 × 1 quads has 3 × 2 = 6
        // vertices, so 18 position components, 6 values and 12 indices.
        const int vx = m_nX + 1;
        const int vy = m_nY + 1;
        m_Positions.resize(size_t(vx) * vy * 3);
        m_Normals.resize(m_Positions.size());
        m_Values.resize(size_t(vx) * vy);
        for (int j = 0; j < vy; ++j) {
            for (int i = 0; i < vx; ++i) {
                const size_t v = size_t(j) * vx + i;
                // The double factor comes first, so the division is not an integer one: with m_nX
                // = 2, i = 0, 1, 2 gives x = -1.5, 0, 1.5.
                const double x = -1.5 + 3.0 * i / m_nX;
                const double y = -1.0 + 2.0 * j / m_nY;
                m_Positions[3 * v] = x;
                m_Positions[3 * v + 1] = y;
                m_Positions[3 * v + 2] = 0.05 * std::sin(4 * x) * std::cos(3 * y);
                m_Normals[3 * v] = 0.0;
                m_Normals[3 * v + 1] = 0.0;
                m_Normals[3 * v + 2] = 1.0;
                m_Values[v] = float(x * y);
            }
        }
        m_Triangles.resize(size_t(m_nX) * m_nY * 6);
        size_t n = 0;
        for (int j = 0; j < m_nY; ++j) {
            for (int i = 0; i < m_nX; ++i) {
                // The corners run counter-clockwise seen from +z, the side the normals point to.
                // With m_nX = 2 (vx = 3), the quad i = 1, j = 0 has a = 1, b = 2, c = 5, d = 4,
                // giving triangles 1 2 5 and 1 5 4. The sum is formed in int before the cast, so
                // the vertex count must fit an int.
                const quint32 a = quint32(j * vx + i);
                const quint32 b = a + 1;
                const quint32 c = a + quint32(vx) + 1;
                const quint32 d = a + quint32(vx);
                for (quint32 index : {a, b, c, a, c, d})
                    m_Triangles[n++] = index;
            }
        }
        // Build itself leaves m_Model alone; clearing the flag hands the transfer to the next
        // Draw.
        m_bUploaded = false;
    }

    bool MustPrepareWhenHidden() const override { return false; }
    bool NeedsPrepare() const override { return m_bDirty; }
    void Prepare() override
    {
        Build();
        m_bDirty = false;
    }
    // In the staged path m_bDirty is cleared only in PrepareEnd. A preparation that ends in
    // PrepareAbort leaves it set, so NeedsPrepare still holds.
    bool SupportsParallelPrepare() const override { return m_bStaged; }
    void PrepareBegin() override {}
    void PrepareParallel() override { Build(); }
    void PrepareEnd() override { m_bDirty = false; }
    void PrepareAbort() override {}
    QVector<ISelectable *> GetSelectableParts(qint64, bool) const override { return {}; }
    void SetVisible(bool) override {}
    bool IsVisible() const override { return true; }
    int GetDisplayType() const override { return 2; }
    int GetDisplayTypeGroup() const override { return 1; }
    void ApplyDisplayType(int) override {}
    bool SupportsFastDisplay() const override { return true; }
    bool GetDrawWireframe() const override { return false; }
    bool GetDrawShaded() const override { return true; }
    bool GetDrawOutlines() const override { return false; }
    bool GetShowHoles() const override { return true; }
    void SetWireframeColor(const QColor &) override {}
    QColor GetWireframeColor() const override { return Qt::green; }
    void SetLineThickness(double) override {}
    double GetAlphaValue() const override { return 1.0; }
    CAnnotationColormap *GetAnnotationColormap() override { return nullptr; }
    qint64 GetScalarVariable() const override { return -1; }
    void SetScalarVariable(qint64) override {}
    qint64 GetVectorVariable() const override { return -1; }
    void SetVectorVariable(qint64) override {}
    qint64 GetThresholdVariable() const override { return -1; }
    void SetThresholdVariable(qint64) override {}
    // Only the flag changes here: the old arrays and buffers stay drawable until the next Build
    // replaces them.
    void InvalidateGeometry() override { m_bDirty = true; }
    void InvalidateAll() override { m_bDirty = true; }
    int GetShaderProgramId() const override { return ShaderId::Surface; }
    const DVector3D *GetBoundingBoxMin() const override { return &m_BoxMin; }
    const DVector3D *GetBoundingBoxMax() const override { return &m_BoxMax; }
    void AccumulateBounds(DVector3D &, DVector3D &, const QMatrix4x4 &) const override {}
    bool HasSelectedPart(bool) const override { return false; }
    bool HasHighlightedPart(bool) const override { return false; }
    BoxTreeNode *GetPickTree() override { return nullptr; }
    // Only `value` is written; the other output arguments keep what the caller put in them.
    void DescribePick(const CGLItem *, DVector3D &, IVector3D &, QString &, double &value,
                      QString &) const override
    {
        value = DBL_MAX;
    }

    void Draw(bool) override
    {
        auto *program =
            dynamic_cast<CSurfaceShaderProgram *>(CShaderManager::Instance()->FindProgram(ShaderId::Surface));
        // The cast also yields null for a program of another class. Returning before Upload keeps
        // m_bUploaded as it was, so a later Draw can still transfer the arrays.
        if (!program || !program->bind())
            return;
        Upload();
        program->SetModelMatrix(QMatrix4x4());
        program->SetNormalMatrix(program->GetViewNormalMatrix());
        program->SetConstColor(QColor(200, 40, 40));
        program->SetFloat(CSurfaceShaderProgram::AlphaValue, 1.0f);
        program->SetFloat(CSurfaceShaderProgram::EnableLight, 2.0f);
        program->SetFloat(CSurfaceShaderProgram::Selected, 0.0f);
        program->SetFloat(CSurfaceShaderProgram::Highlighted, 0.0f);
        program->SetFloat(CSurfaceShaderProgram::IsPreview, 0.0f);
        program->SetColorMap(QVector3D(0.0f, 0.0f, 1.0f));
        // A default-constructed QMatrix3x3 is the identity, so it has to be filled with zeros
        // explicitly.
        QMatrix3x3 off;
        off.fill(0.0f);
        program->SetThresholdMatrix(off);
        m_Model.Bind();
        m_Model.DrawTriangles();
        m_Model.Release();
    }

    // Uploads the arrays when they changed since the last upload.
    void Upload()
    {
        if (m_bUploaded)
            return;
        const qint64 count = qint64(m_Values.size());
        // 24 bytes are the three doubles of one vertex and 4 the single float of a value; sizes
        // and GL types must follow the vectors' element types.
        m_Model.SetAttributeBuffer(ShaderAttribute::Position, 3, 24, count, m_Positions.data(), GL_DOUBLE,
                                   GL_STATIC_DRAW);
        m_Model.SetAttributeBuffer(ShaderAttribute::Normal, 3, 24, count, m_Normals.data(), GL_DOUBLE,
                                   GL_STATIC_DRAW);
        m_Model.SetAttributeBuffer(ShaderAttribute::Value, 1, 4, count, m_Values.data(), GL_FLOAT, GL_STATIC_DRAW);
        m_Model.SetIndexBuffer(QVector<quint32>(m_Triangles.begin(), m_Triangles.end()),
                               CSurfaceRawModel::kTriangleSlot);
        // This receives the number of indices, three per triangle: 12 for 2 × 1 quads, where
        // TriangleCount() returns 4.
        m_Model.m_nTriangleCount = qint64(m_Triangles.size());
        m_Model.m_nVertexCount = count;
        m_Model.m_bHasData = count > 0;
        m_bUploaded = true;
    }

    CSurfaceRawModel m_Model;
    // Zero until the first Build, then 2 × m_nX × m_nY.
    size_t TriangleCount() const { return m_Triangles.size() / 3; }

private:
    int m_nX;
    int m_nY;
    bool m_bStaged;
    // Starts set so that the first NeedsPrepare asks for the arrays.
    bool m_bDirty = true;
    bool m_bUploaded = false;
    std::vector<double> m_Positions;
    std::vector<double> m_Normals;
    std::vector<float> m_Values;
    std::vector<quint32> m_Triangles;
};
