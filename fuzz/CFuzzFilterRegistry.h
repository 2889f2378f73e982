#pragma once

#include "foundation/pack/IDataFilter.h"
#include "foundation/pack/IDataFilterRegistry.h"

class CDataPropertyPack;

// One data filter (id 7, key "filter", column ids as their decimal text)
// that every non-empty identity key finds, so that each data source read
// reaches its columns.
class CFuzzFilterRegistry : public IDataFilterRegistry
{
public:
    static constexpr qint64 kFilterId = 7;

    IDataFilter *FindDataFilter(qint64 id) const override;
    IDataFilter *FindDataFilterByIdentityKey(const QByteArray &key) const override;

private:
    class CFilter : public IDataFilter
    {
    public:
        qint64 GetId() const override { return kFilterId; }
        QByteArray IdentityKey() const override { return QByteArrayLiteral("filter"); }
        QByteArray EncodeDataId(qint64 columnId) const override { return QByteArray::number(columnId); }
        qint64 DecodeDataId(const QByteArray &bytes) const override { return bytes.toLongLong(); }
    };
    mutable CFilter m_filter;
};

// The descriptors the property packs and data sources of the pack target
// and its seeds carry.
void DescribeFuzzProperties(CDataPropertyPack &pack);
