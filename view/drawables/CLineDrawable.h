#pragma once

#include "view/drawables/CDrawable.h"

#include <QVector>

#include <memory>

class CSurfaceRawModel;

// One straight segment between two end points, drawn as GL_LINES in its
// wireframe colour with the surface program from the buffers of a raw
// model; a new one runs from (0, 0, 0) to (0, 1, 0). The 3D view keeps one
// as its measuring line, sampling filters show their lines with one.
class CLineDrawable : public CDrawable
{
    Q_OBJECT

public:
    static constexpr int kEndPointCount = 2;

    CLineDrawable(qint64 simulationId, qint64 viewId, qint64 itemId);
    ~CLineDrawable() override;

    // Replaces end point 0 or 1 and invalidates the geometry; any other
    // index changes nothing.
    void SetPoint(int index, const DVector3D &point);
    const DVector3D &GetPoint(int index) const { return m_EndPoints.at(index); }

    // Also after the context changed and the vertex array object is gone.
    bool NeedsPrepare() const override;
    // Box and one line pick primitive from the end points; the geometry
    // stays invalid until the next draw uploads it.
    void Prepare() override;
    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

protected:
    virtual void ApplyDrawUniforms();

private:
    std::unique_ptr<CSurfaceRawModel> m_pModel;
    QVector<DVector3D> m_EndPoints;
    QVector<float> m_OutlineFlags;
};
