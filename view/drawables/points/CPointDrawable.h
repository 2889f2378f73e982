#pragma once

#include "view/drawables/CDrawable.h"

#include <memory>

class CSurfaceRawModel;

// One marker point in world coordinates drawn over everything (depth test
// off, display type 2 so that the view draws it among the last) in its
// wireframe colour, never shown selected or highlighted. With
// display lists on it is one immediate vertex per draw; off, it is uploaded
// to a raw model after each change. Its box and pick point are made when the
// point is set, so it needs no preparation.
class CPointDrawable : public CDrawable
{
    Q_OBJECT

public:
    CPointDrawable(qint64 simulationId, qint64 viewId, qint64 itemId);
    ~CPointDrawable() override;

    // Moves the point: box of ±DBL_EPSILON around it and one pick point of
    // value 999999; the next draw uploads it.
    void SetPoint(const DVector3D &point);
    const DVector3D &GetPoint() const { return m_Point; }
    bool IsUploadPending() const { return m_bUploadPending; }

    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    // The drawable's point, whatever was picked.
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

    // Exactly -1: the preference "Display.PointSize".
    double m_dPointSize = -1.0;

protected:
    virtual void ApplyDrawUniforms();

private:
    void UploadPoint();

    std::unique_ptr<CSurfaceRawModel> m_pModel;
    bool m_bUploadPending = true;
    DVector3D m_Point;
};
