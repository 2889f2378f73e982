#pragma once

#include "modules/frisa/docks/phantoms/CPhantomDataDock.h"

#include <memory>

namespace Ui
{
class CCylinderDataDock;
}
class CCylinderPhantom;
class QDoubleSpinBox;

// The dock of a cylinder phantom: the centres of its two faces, typed or
// picked, and their inner and outer radii.
class CCylinderDataDock : public CPhantomDataDock
{
    Q_OBJECT

public:
    static constexpr int kShapeKind = 3;

    explicit CCylinderDataDock(QWidget *parent = nullptr);
    ~CCylinderDataDock() override;

    // Reads the face's centre from the text (blanks, then commas) and applies it.
    void ApplyCenterText(const QString &text, int face);
    void SetCenter(const DVector3D &point, int face);
    void SetRadius(double value, int face, bool inner);

private slots:
    void on_m_pCenter1E_editingFinished();
    void on_m_pCenter1B_clicked() { StartPick(0); }
    void on_m_pInner1E_editingFinished();
    void on_m_pOuter1E_editingFinished();
    void on_m_pCenter2E_editingFinished();
    void on_m_pCenter2B_clicked() { StartPick(1); }
    void on_m_pInner2E_editingFinished();
    void on_m_pOuter2E_editingFinished();
    void on_m_pInner1E_valueChanged(double) { on_m_pInner1E_editingFinished(); }
    void on_m_pOuter1E_valueChanged(double) { on_m_pOuter1E_editingFinished(); }
    void on_m_pInner2E_valueChanged(double) { on_m_pInner2E_editingFinished(); }
    void on_m_pOuter2E_valueChanged(double) { on_m_pOuter2E_editingFinished(); }

protected:
    void FillGeometry(const CPhantom &phantom) override;
    void ResetGeometry() override;
    void SetGeometryEnabled(bool enabled) override;
    void ApplyPickedPoint(qint64 target, const DVector3D &point) override;
    DVector3D FieldPoint(const CPhantom &phantom, qint64 target) const override;
    void StoreFieldPoint(CPhantom &phantom, qint64 target, const DVector3D &point) override;

private:
    CCylinderPhantom *CurrentCylinder() const;
    // The face's (inner, outer) radii from its key, (0, 0.5) when unset.
    static QPointF Radii(const CCylinderPhantom &cylinder, int face);
    // Ranges and steps of the face's boxes that keep inner at most outer.
    void FollowRadii(const QPointF &radii, int face);
    QDoubleSpinBox *RadiusBox(int face, bool inner) const;

    std::unique_ptr<Ui::CCylinderDataDock> m_pUi;
};
