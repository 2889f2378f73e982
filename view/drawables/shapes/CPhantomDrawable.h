#pragma once

#include "view/drawables/CDrawable.h"
#include "view/drawables/shapes/FlatMesh.h"

#include <QPair>

#include <memory>
#include <vector>

class CSurfaceRawModel;

// An analytic body built from a few parts, each a regular grid of M points
// along a ring by N rings that the concrete shape computes; point (m, n)
// (1-based) is stored at (m - 1) N + (n - 1). Every part becomes positions,
// normals, outline flags (1 on the grid's border), a wireframe line strip,
// triangles and an outline loop, drawn in constant colours and placed by
// the owning item's transform. A new phantom shows its wireframe.
class CPhantomDrawable : public CDrawable
{
    Q_OBJECT

public:
    CPhantomDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, qint64 partCount);
    ~CPhantomDrawable() override;

    bool NeedsPrepare() const override;
    void Prepare() override;
    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    // The picked point, IJK (0, 0, 0), no value and empty texts.
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;
    // The owning item's transform; the identity without simulation or item.
    STransformMatrix GetModelTransform() const override;

    virtual void BuildGeometry();
    virtual void UploadBuffers();
    virtual void CompileNodesList();
    virtual void CompileOutlineList();
    virtual void CompileWireframeList();
    virtual void CompileShadedList();
    // The primitive of the strip and loop: GL_LINE_STRIP.
    virtual GLenum GetLinePrimitive() const;
    // Resizes the per-part data (new parts empty) and invalidates everything.
    virtual void SetPartCount(qint64 count);
    // (points per ring, rings).
    virtual QPair<qint32, qint32> GetGridSize(qint64 part) const;
    virtual qint64 GetPointsPerRing(qint64 part) const = 0;
    virtual qint64 GetRingCount(qint64 part) const = 0;
    virtual bool HasPart(qint64 part) const = 0;
    // Point m (1..M) of ring n (1..N) of the part, in the shape's frame.
    virtual void GetPartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const;
    virtual void ComputePartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const = 0;

    qint64 GetPartCount() const { return m_nPartCount; }
    const SFlatMesh &GetPartMesh(qint64 part) const { return m_Parts.at(size_t(part)).mesh; }

protected:
    struct SPart
    {
        std::unique_ptr<CSurfaceRawModel> model;
        SFlatMesh mesh;
    };

    // Every part's arrays emptied.
    void ClearParts();
    std::vector<SPart> m_Parts;

private:
    void ApplyDrawUniforms(CShaderProgram *program, bool &selected, bool &highlighted);
    void BuildPart(SPart &part, qint64 index, const STransformMatrix &transform);
    void DrawDisplayLists(CShaderProgram *program, const SFlatPasses &passes);
    void DrawRawModels(CShaderProgram *program, const SFlatPasses &passes, bool overlay, bool selected,
                       bool highlighted);
    bool AnyModelNeedsVertexArray() const;
    bool TimeCodeDiffers() const;
    double CurrentTime() const;

    qint64 m_nPartCount = 0;
};

// The "Frisa.PhantomDetail" preference, read at every call.
qint64 PhantomDetail();
