#pragma once

#include "view/drawables/shapes/CFlatMeshDrawable.h"

// An axis-aligned box between two corners drawn as its 24 face corners,
// its edges or its shaded faces in constant colours. A corner coordinate of
// 999999 is not set: the box then reaches -1000 (first corner) or +1000
// (second corner) on that axis, and those vertices stay out of the bounds.
class CRegionDrawable : public CFlatMeshDrawable
{
    Q_OBJECT

public:
    static constexpr double kNotSet = 999999.0;
    static constexpr double kOpenSide = 1000.0;

    CRegionDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, const DVector3D &first,
                    const DVector3D &second);
    ~CRegionDrawable() override;

    // Nothing when both corners are the stored ones; else stores them and
    // invalidates everything.
    void SetBox(const DVector3D &first, const DVector3D &second);
    const DVector3D &GetFirstCorner() const { return m_First; }
    const DVector3D &GetSecondCorner() const { return m_Second; }

    bool NeedsPrepare() const override;
    void Prepare() override;
    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    // The picked position, value DBL_MAX and an empty text.
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

    virtual void BuildGeometry();

private:
    void ApplyDrawUniforms(CShaderProgram *program);

    DVector3D m_First;
    DVector3D m_Second;
};
