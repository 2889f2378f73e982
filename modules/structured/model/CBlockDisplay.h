#pragma once

#include <QByteArray>
#include <QJsonObject>

class CBlock;

// The display of a block in one view, as a binary record or a display-file
// object: the dimensions at save time, the settings of each face (mask 8) by
// face number and the block's surfaces (mask 1) with their index ranges. A
// restore moves an index that sat on a saved last index onto the current
// one and keeps every index within [1, dimension]; it creates missing
// surfaces and removes surplus ones. A damaged record or a surface
// direction outside 0-2 changes nothing.
class CBlockDisplay
{
public:
    static QByteArray SaveRecord(const CBlock &block, qint64 viewId);
    // With `shown`, what SaveRecord gives now: a face whose settings there
    // are the record's is left as it is, the others load over theirs.
    static bool RestoreRecord(CBlock &block, const QByteArray &record, qint64 viewId, double version,
                              const QByteArray *shown = nullptr);
    static QJsonObject SaveJson(const CBlock &block, qint64 viewId);
    static bool RestoreJson(CBlock &block, const QJsonObject &object, qint64 viewId, double version);
};
