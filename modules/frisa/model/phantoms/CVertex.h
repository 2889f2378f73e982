#pragma once

#include "modules/frisa/model/simulation/CFrisaItem.h"

#include "foundation/geometry/DVector3D.h"

// A named point of the chimera set-up, "1D.XYZ", declared to the solver by
// one "-vertex" line and shown as a point.
class CVertex : public CFrisaItem
{
public:
    static constexpr qint64 kItemType = 8;
    static constexpr qint64 kCategory = 4096;

    CVertex();
    ~CVertex() override;

    DVector3D GetXYZ() const;
    // Stores the position; callers then update the selectables.
    void SetXYZ(const DVector3D &point);
    // The stored position into every vertex selectable of the item.
    void UpdateSelectables();

    void CreateSelectables(qint64 viewId) override;
    // Nothing when the vertex is excluded; always true.
    bool WriteInput(QTextStream &out, const QVector<qint64> &excludedIds) override;

protected:
    ISelectable *MakeMainSelectable(qint64 viewId) override;
};
