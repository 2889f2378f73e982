#pragma once

#include <QByteArray>
#include <QJsonObject>

class CZone;

// The display of a zone in one view, as a binary record or a display-file
// object: the dimensions at save time, then the settings of its faces (by
// face number), BC patches (by BC id), envelope boxes (by envelope id) and
// coordinate surfaces (by position, with their index ranges). A restore
// drops the BC and envelope selectables the record does not name, reuses,
// makes or removes surfaces to match it, and moves an index that sat on a
// saved dimension onto the current one, capped at the current dimension.
// The whole record is read first: a damaged one, or a surface direction
// outside 0-2, changes nothing.
class CZoneDisplay
{
public:
    static constexpr qint64 kSurfaceMask = 1;

    static QByteArray SaveRecord(const CZone &zone, qint64 viewId);
    static bool RestoreRecord(CZone &zone, const QByteArray &record, qint64 viewId, double version);
    static QJsonObject SaveJson(const CZone &zone, qint64 viewId);
    static bool RestoreJson(CZone &zone, const QJsonObject &object, qint64 viewId, double version);
};
