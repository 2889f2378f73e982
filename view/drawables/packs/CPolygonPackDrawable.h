#pragma once

#include "view/drawables/shapes/CFlatMeshDrawable.h"

#include <QStringList>
#include <QVector>

// Planar polygons, each with its own triangulation (vertex indices local to
// the polygon, three per triangle) and a label, drawn as nodes, edges or
// shaded faces in constant colours; always from one raw model. A picked
// polygon reports its label.
class CPolygonPackDrawable : public CFlatMeshDrawable
{
    Q_OBJECT

public:
    CPolygonPackDrawable(const QVector<QVector<DVector3D>> &polygons, const QVector<QVector<qint64>> &triangles,
                         const QStringList &labels, qint64 simulationId, qint64 viewId, qint64 itemId);
    ~CPolygonPackDrawable() override;

    virtual QVector<QVector<DVector3D>> GetPolygons() const { return m_Polygons; }
    virtual QStringList GetLabels() const { return m_Labels; }
    virtual QVector<QVector<qint64>> GetTriangleLists() const { return m_TriangleLists; }
    virtual qint64 GetPolygonCount() const { return m_Polygons.size(); }
    // Positions, normals and index lists of all polygons one after another;
    // a triangle with an entry outside its polygon is left out, and a
    // polygon of fewer than three vertices gets the normal (0, 0, 1).
    virtual void BuildGeometry();

    bool NeedsPrepare() const override;
    void Prepare() override;
    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    // The label of the picked polygon; a picked node is mapped from its
    // vertex to its polygon first.
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

private:
    void ApplyDrawUniforms(CShaderProgram *program);
    // The polygon of a picked primitive, -1 when none.
    qint64 PickedPolygon(const CGLItem *primitive) const;

    QVector<qint64> m_VertexPolygons;
    QVector<QVector<DVector3D>> m_Polygons;
    QVector<QVector<qint64>> m_TriangleLists;
    QStringList m_Labels;
};
