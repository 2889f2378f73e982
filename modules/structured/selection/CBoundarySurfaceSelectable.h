#pragma once

#include "selection/selectables/CSurfaceSelectable.h"

// A boundary surface of a block (mask 128), named after its boundary.
class CBoundarySurfaceSelectable : public CSurfaceSelectable
{
    Q_OBJECT

public:
    CBoundarySurfaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint32 direction,
                               qint64 index, const IVector3D &rangeStart, const IVector3D &rangeEnd,
                               bool registerNow);

    void SetBoundaryName(const QString &name) { m_BoundaryName = name; }
    QString GetBoundaryName() const { return m_BoundaryName; }
    // "Boundary '<name>' — <surface text>" when the surface has a name.
    QString GetStatusbarString() const override;
    // Column 0 shows the boundary name when there is one.
    QString GetColumnText(qint64 column) const override;

private:
    QString m_BoundaryName;
};
