#pragma once

#include "gui/docks/CTransformDock.h"

class CLineEdit;

// Scales the selected items uniformly by a factor about an anchor point.
class CScaleDataDock : public CTransformDock
{
    Q_OBJECT

public:
    explicit CScaleDataDock(QWidget *parent = nullptr);

    void ReceivePoint(DVector3D point, IVector3D ijk) override;

    double GetFactor() const { return m_dFactor; }
    const DVector3D &GetAnchor() const { return m_Anchor; }

    CLineEdit *m_pScaleFactorE = nullptr;
    CLineEdit *m_pAnchorPointE = nullptr;

protected:
    bool BuildTransform(STransformMatrix &transform) const override;
    void ResetOwnInputs() override;
    void ReadInputs(QDataStream &in) override;
    void WriteInputs(QDataStream &out) const override;
    void ApplyAndClose() override;

private:
    void FactorEdited();
    void AnchorEdited();

    double m_dFactor = 1.0;
    // Kept across openings; not part of the saved record.
    DVector3D m_Anchor{0.0, 0.0, 0.0};
};
