#pragma once

#include "gui/docks/CTransformDock.h"

class CLineEdit;
class QComboBox;
class QRadioButton;

// Turns the selected items by an angle in degrees about an axis through the
// start point: along a coordinate direction or towards the end point.
class CRotateDataDock : public CTransformDock
{
    Q_OBJECT

public:
    explicit CRotateDataDock(QWidget *parent = nullptr);

    void ReceivePoint(DVector3D point, IVector3D ijk) override;

    double GetAngle() const { return m_dAngle; }
    const DVector3D &GetStart() const { return m_Start; }
    const DVector3D &GetEnd() const { return m_End; }

    CLineEdit *m_pRotateAngleE = nullptr;
    QRadioButton *m_pRotationAxisCB = nullptr;
    QComboBox *m_pRotationAxisE = nullptr;
    QRadioButton *m_pPointRotationCB = nullptr;
    CLineEdit *m_pStartE[3] = {};
    CLineEdit *m_pEndE[3] = {};

protected:
    bool BuildTransform(STransformMatrix &transform) const override;
    void ResetOwnInputs() override;
    void ReadInputs(QDataStream &in) override;
    void WriteInputs(QDataStream &out) const override;
    void ApplyAndClose() override;

private:
    QWidget *CreatePointGroup(QWidget *parent, bool start);
    void SetEndPointWidgetsEnabled(bool enabled);
    void ShowPoint(bool start);
    // In the axis mode the end point follows the start point.
    void EndFromDirection();
    void ComponentEdited(bool start, int axis, const QString &text);

    double m_dAngle = 0.0;
    DVector3D m_Start{0.0, 0.0, 0.0};
    DVector3D m_End{1.0, 0.0, 0.0};
    QList<QWidget *> m_EndPointWidgets;
};
