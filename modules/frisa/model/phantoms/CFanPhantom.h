#pragma once

#include "modules/frisa/model/phantoms/CPhantom.h"

#include <QVector>

// A planar polygon of corners "Points.<n>" with a span; corners beyond the
// third are kept in the plane of the first three. A fan that is not convex
// is written as triangles.
class CFanPhantom : public CPhantom
{
public:
    CFanPhantom();

    qint64 GetPointCount() const;
    // World corner i.
    DVector3D GetPoint(qint64 index) const;
    QVector<DVector3D> GetStoredPoints() const;
    QVector<DVector3D> GetPoints() const;
    // Stores the corners (shape coordinates), flattened.
    void SetPoints(const QVector<DVector3D> &points);
    // The world point becomes the last corner; the new corner as stored
    // and mapped to world.
    DVector3D AddPoint(const DVector3D &point);
    void RemovePoint(qint64 index);
    void SetPointAt(qint64 index, const DVector3D &point);

    bool WriteInput(QTextStream &out, const QVector<qint64> &excludedIds) override;
    // The command over all corners.
    bool WriteShapeCommand(QTextStream &out, int kind) override;
    bool WriteShapeVertices(QTextStream &out) override;
    // One command over all corners (triangle -1) or over the triangle's.
    bool WriteFanCommand(QTextStream &out, int kind, qint64 triangle, const QVector<qint64> &corners);

protected:
    ISelectable *MakeShapeSelectable(qint64 viewId) override;
    void PushShape(ISelectable *selectable) override;

private:
    QVector<DVector3D> VertexCorners() const;
};

// Corners from the fourth on moved into the plane of the first three; fewer
// than four points, or three on a line, stay as they are.
QVector<DVector3D> ProjectPolygonToPlane(const QVector<DVector3D> &points);
