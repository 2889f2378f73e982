#pragma once

#include <QtGlobal>

class QMimeData;

// A dock's handling of a drop on one of its lists. The record starts with a
// qint64 that names its source: -1 the item panel, -2 the analysis data
// dock, 0 the zone dock.
class IMimeDataHandler
{
public:
    virtual ~IMimeDataHandler() = default;

    virtual void DropMimeData(qint64 nWidgetId, const QMimeData *pData) = 0;
};
