#pragma once

#include "modules/frisa/docks/phantoms/CAxisPhantomDataDock.h"

#include <memory>

namespace Ui
{
class CEllipseDataDock;
}

// The dock of an ellipse phantom: the axis ends, the second semi-axis, the
// turn about the axis and the span of the sweep.
class CEllipseDataDock : public CAxisPhantomDataDock
{
    Q_OBJECT

public:
    static constexpr int kShapeKind = 1;

    explicit CEllipseDataDock(QWidget *parent = nullptr);
    ~CEllipseDataDock() override;

private slots:
    void on_m_pAngleE_editingFinished() { ApplyAngle(); }
    void on_m_pAngleE_valueChanged(double) { ApplyAngle(); }
    void on_m_pSpanE_editingFinished() { ApplySpan(); }
    void on_m_pSpanE_valueChanged(double) { ApplySpan(); }

protected:
    void StoreB(CPhantom &phantom, double b) override;
    void StoreFieldPoint(CPhantom &phantom, qint64 target, const DVector3D &point) override;
    void FillGeometry(const CPhantom &phantom) override;
    void ResetGeometry() override;
    void SetGeometryEnabled(bool enabled) override;

private:
    void ApplyAngle();
    void ApplySpan();

    std::unique_ptr<Ui::CEllipseDataDock> m_pUi;
};
