#pragma once

#include "view/drawables/CDrawable.h"
#include "view/drawables/shapes/FlatMesh.h"

#include <memory>

class CSurfaceRawModel;

// A drawable of one flat mesh in constant colours: the mesh, its raw model
// and display lists of nodes, lines and faces, and the drawing of the
// model's passes. A derived class builds the mesh. Painting thread.
class CFlatMeshDrawable : public CDrawable
{
    Q_OBJECT

public:
    ~CFlatMeshDrawable() override;

    const SFlatMesh &GetMesh() const { return m_Mesh; }

    virtual void UploadGeometry();
    virtual void CompileNodesList();
    // Only while shaded, wireframe or outlines are drawn.
    virtual void CompileWireframeList();
    // Only while shaded.
    virtual void CompileShadedList();

protected:
    // The model's buffers are uploaded with that usage.
    CFlatMeshDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, GLenum usage);

    bool TimeCodeDiffers(double time) const;
    // Binds the model, draws the passes that have something to draw and
    // releases it.
    void DrawFlatModel(CShaderProgram *program, const SFlatPasses &passes);

    std::unique_ptr<CSurfaceRawModel> m_pModel;
    SFlatMesh m_Mesh;

private:
    GLenum m_nUsage;
};
