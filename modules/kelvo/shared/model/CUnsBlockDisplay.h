#pragma once

#include <QByteArray>
#include <QJsonObject>

class CUnsBlock;

// The display of a Kelvo block in one view, as a binary record or a
// display-file object ({"bcs": [{"bcIndex", "drawables"}]}): the drawables'
// settings of each boundary-condition face by its boundary condition. A
// face the block no longer has is passed over; a damaged record changes
// nothing.
class CUnsBlockDisplay
{
public:
    static QByteArray SaveRecord(const CUnsBlock &block, qint64 viewId);
    static bool RestoreRecord(CUnsBlock &block, const QByteArray &record, qint64 viewId, double version);
    static QJsonObject SaveJson(const CUnsBlock &block, qint64 viewId);
    static bool RestoreJson(CUnsBlock &block, const QJsonObject &object, qint64 viewId, double version);
};
