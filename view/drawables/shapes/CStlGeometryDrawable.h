#pragma once

#include "view/drawables/shapes/CPhantomDrawable.h"

// The mesh of an STL geometry item as one part: three unshared corners per
// triangle with the triangle's facet normal, and its edges drawn as lines.
// A mesh whose lists do not fit together shows nothing.
class CStlGeometryDrawable : public CPhantomDrawable
{
    Q_OBJECT

public:
    CStlGeometryDrawable(qint64 simulationId, qint64 viewId, qint64 itemId);

    void BuildGeometry() override;
    void CompileOutlineList() override;
    void CompileWireframeList() override;
    // GL_LINES.
    GLenum GetLinePrimitive() const override;
    // While outlines are drawn with "Basic.UseOutlineColor" on, in the
    // outline colour.
    void Draw(bool overlay) override;

    qint64 GetPointsPerRing(qint64 part) const override;
    qint64 GetRingCount(qint64 part) const override;
    bool HasPart(qint64 part) const override;
    void ComputePartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const override;

private:
    // Lines over each part's outline or wireframe pairs, each vertex with its
    // own outline flag, in batches of an even count.
    void EmitEdgeLines(bool outline);
};
