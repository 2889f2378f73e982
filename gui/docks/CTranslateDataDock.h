#pragma once

#include "gui/docks/CTransformDock.h"

class CLineEdit;
class QLabel;

// Moves the selected items by the vector from a start to an end point, both
// picked in the view, or by an offset typed as a vector.
class CTranslateDataDock : public CTransformDock
{
    Q_OBJECT

public:
    explicit CTranslateDataDock(QWidget *parent = nullptr);

    void ReceivePoint(DVector3D point, IVector3D ijk) override;

    const DVector3D &GetStart() const { return m_Start; }
    const DVector3D &GetEnd() const { return m_End; }
    int GetPickStep() const { return m_nPickTarget; }

    // Start x, y, z, end x, y, z.
    QLabel *m_pCoordinateE[6] = {};
    QLabel *m_pDistanceE = nullptr;
    CLineEdit *m_pOffsetE = nullptr;

protected:
    bool BuildTransform(STransformMatrix &transform) const override;
    void ResetOwnInputs() override;
    void ReadInputs(QDataStream &in) override;
    void WriteInputs(QDataStream &out) const override;
    void ApplyAndClose() override;

private:
    void OffsetEntered();
    void ShowPoints();

    DVector3D m_Start{0.0, 0.0, 0.0};
    DVector3D m_End{0.0, 0.0, 0.0};
    // The user typed in the offset box since its text was last taken.
    bool m_bOffsetEdited = false;
};
