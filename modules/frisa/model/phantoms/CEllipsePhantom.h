#pragma once

#include "modules/frisa/model/phantoms/CPhantom.h"

// An elliptic cylinder over the first axis A1 to A2 and the second
// semi-axis B, turned by "AngleDeg" about the first axis, of the span; the
// span is written negative when the applied transform mirrors.
class CEllipsePhantom : public CPhantom
{
public:
    CEllipsePhantom();

    double GetAngleDeg() const;
    // A negative semi-axis is refused with a message; 0 is accepted.
    void SetB(double b);
    // Angles outside [-360, 360] are refused with a message.
    void SetAngleDeg(double degrees);
    // Whether the applied transform keeps the handedness of space.
    bool AppliedTransformKeepsOrientation() const;

    bool WriteShapeCommand(QTextStream &out, int kind) override;
    bool WriteShapeVertices(QTextStream &out) override;
    void UpdateShapeTransform() override;

protected:
    ISelectable *MakeShapeSelectable(qint64 viewId) override;
    void PushShape(ISelectable *selectable) override;

private:
    double SignedSpan() const;
};
