#pragma once

#include "modules/frisa/model/phantoms/CPhantom.h"

#include <QPointF>

// A hollow cylinder from P0 to P1 with (inner, outer) radii R0 at P0 and
// R1 at P1; its span is the distance from P0 to P1.
class CCylinderPhantom : public CPhantom
{
public:
    CCylinderPhantom();

    DVector3D GetP0() const;
    DVector3D GetP1() const;
    QPointF GetR0() const;
    QPointF GetR1() const;
    void SetP0(const DVector3D &point);
    void SetP1(const DVector3D &point);
    // False, storing nothing, for a negative radius or an inner radius above
    // the outer one; the message only when asked.
    bool SetR0(const QPointF &radii, bool showMessage);
    bool SetR1(const QPointF &radii, bool showMessage);

    bool WriteShapeCommand(QTextStream &out, int kind) override;
    bool WriteShapeVertices(QTextStream &out) override;
    void UpdateShapeTransform() override;

protected:
    ISelectable *MakeShapeSelectable(qint64 viewId) override;
    void PushShape(ISelectable *selectable) override;

private:
    bool SetRadii(const QString &key, const QPointF &radii, bool showMessage);
};
