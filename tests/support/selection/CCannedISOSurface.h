#pragma once

#include "selection/selectables/CISOSurfaceSelectable.h"

#include <QMap>
#include <QVector>

// An iso-surface selectable whose extraction hands out the result the test
// set for the grid subject's item (nothing for others) and records the
// items it extracted, in order.
class CCannedISOSurface : public CISOSurfaceSelectable
{
public:
    CCannedISOSurface(qint64 simulationId, qint64 viewId, bool registerNow = true)
        : CISOSurfaceSelectable(3, simulationId, viewId, -1, registerNow)
    {
    }

    void ExtractSubject(int index) override
    {
        const qint64 item = GetGridSubjectItem(index);
        extracted.append(item);
        SubjectResultAt(index) = canned.value(item);
        SetSubjectCurrent(index, true);
    }

    QMap<qint64, SIsoSurfaceResult> canned;
    QVector<qint64> extracted;
};
