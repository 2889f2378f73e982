#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QColor>

// What a view reads of a selectable that marks the minimum and maximum of a
// variable over its subjects (base mask 4) to paint the two markers.
class IExtremePointMarkers
{
public:
    virtual ~IExtremePointMarkers() = default;

    virtual bool IsMarkerVisible() const = 0;
    virtual bool GetShowLabel() const = 0;
    virtual bool GetShowMinimum() const = 0;
    virtual bool GetShowMaximum() const = 0;
    virtual QColor GetMinimumColor() const = 0;
    virtual QColor GetMaximumColor() const = 0;
    // The subject holding the overall minimum (0) or maximum (1), or -1.
    virtual qint64 FindExtremeSubject(int which) const = 0;
    // The minimum (0) or maximum (1) location of that subject's record.
    virtual DVector3D GetSubjectLocation(qint64 subject, int which) const = 0;
};
