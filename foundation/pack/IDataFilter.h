#pragma once

#include <QByteArray>
#include <QtGlobal>

// What a data source needs of the data filter that supplies its data.
class IDataFilter
{
public:
    virtual ~IDataFilter() = default;

    virtual qint64 GetId() const = 0;
    // Bytes that identify the filter across a save and restore.
    virtual QByteArray IdentityKey() const = 0;
    // Portable bytes for a column id, and the column id they stand for
    // (-1 when that column no longer exists).
    virtual QByteArray EncodeDataId(qint64 columnId) const = 0;
    virtual qint64 DecodeDataId(const QByteArray &bytes) const = 0;
};
