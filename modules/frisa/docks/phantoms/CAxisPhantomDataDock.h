#pragma once

#include "modules/frisa/docks/phantoms/CPhantomDataDock.h"

class QDoubleSpinBox;
class QLineEdit;

// What the ellipse and ellipsoid docks share: the axis ends A1 (pick target
// 0) and A2 (target 1), typed or picked, and the second semi-axis B.
class CAxisPhantomDataDock : public CPhantomDataDock
{
    Q_OBJECT

public:
    explicit CAxisPhantomDataDock(int shapeKind, QWidget *parent = nullptr);

protected slots:
    void on_m_pA1E_editingFinished();
    void on_m_pA2E_editingFinished();
    void on_m_pA1B_clicked() { StartPick(0); }
    void on_m_pA2B_clicked() { StartPick(1); }
    void on_m_pBE_editingFinished() { ApplyB(); }
    void on_m_pBE_valueChanged(double) { ApplyB(); }

protected:
    // Finds the axis widgets of the built form, then the shared ones.
    void BindAxisForm();
    // The shape's setters.
    virtual void StoreB(CPhantom &phantom, double b) = 0;
    DVector3D FieldPoint(const CPhantom &phantom, qint64 target) const override;

    void FillGeometry(const CPhantom &phantom) override;
    void ResetGeometry() override;
    void SetGeometryEnabled(bool enabled) override;
    void ApplyPickedPoint(qint64 target, const DVector3D &point) override;
    // The box steps by a tenth of the value (a negative step is ignored).
    static void StepByTenth(QDoubleSpinBox &box, double value);

private:
    void ApplyB();
    QLineEdit *AxisEdit(int target) const { return target == 0 ? m_pA1 : m_pA2; }

    QLineEdit *m_pA1 = nullptr;
    QLineEdit *m_pA2 = nullptr;
    QDoubleSpinBox *m_pB = nullptr;
    QList<QWidget *> m_AxisWidgets;
};
