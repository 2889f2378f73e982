#pragma once

#include "view/drawables/CDrawable.h"

#include <QVector>

// A closed polygon through a list of points in world coordinates, emitted
// in immediate mode in its wireframe colour on every draw; nothing is
// prepared and it has no pick primitives. The streamline dock outlines its
// seeding shapes with one.
class CCurveDrawable : public CDrawable
{
    Q_OBJECT

public:
    CCurveDrawable(const QVector<DVector3D> &points, qint64 simulationId, qint64 viewId, qint64 itemId);

    virtual void SetPoints(const QVector<DVector3D> &points);
    virtual const QVector<DVector3D> &GetPoints() const { return m_Points; }

    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

protected:
    virtual void ApplyDrawUniforms();

private:
    QVector<DVector3D> m_Points;
};
