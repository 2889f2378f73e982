#pragma once

#include "modules/frisa/model/phantoms/CPhantom.h"

// An axis-aligned box between "Start" and "End"; a coordinate of 999999
// leaves the box open on that side.
class CRegionPhantom : public CPhantom
{
public:
    CRegionPhantom();

    DVector3D GetStart() const;
    DVector3D GetEnd() const;
    void SetStart(const DVector3D &point);
    void SetEnd(const DVector3D &point);

    bool WriteShapeCommand(QTextStream &out, int kind) override;
    // A region declares no vertices.
    bool WriteShapeVertices(QTextStream &) override { return true; }

protected:
    ISelectable *MakeShapeSelectable(qint64 viewId) override;
    void PushShape(ISelectable *selectable) override;
};
