#pragma once

#include "modules/frisa/model/phantoms/CPhantom.h"

// An ellipsoid over the first axis A1 to A2 and the second semi-axis B.
class CEllipsoidPhantom : public CPhantom
{
public:
    CEllipsoidPhantom();

    // A negative semi-axis is refused with a message; 0 is accepted.
    void SetB(double b);

    bool WriteShapeCommand(QTextStream &out, int kind) override;
    bool WriteShapeVertices(QTextStream &out) override;
    void UpdateShapeTransform() override;

protected:
    ISelectable *MakeShapeSelectable(qint64 viewId) override;
    void PushShape(ISelectable *selectable) override;
};
