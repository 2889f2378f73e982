#include "foundation/pack/CDataSource.h"

#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/IAnalyzeItem.h"
#include "foundation/pack/IAnalyzeItemRegistry.h"
#include "foundation/pack/IDataFilter.h"
#include "foundation/pack/IDataFilterRegistry.h"
#include "foundation/pack/RefuseOnBadAlloc.h"

#include <QColor>
#include <QDataStream>

namespace {

constexpr qint64 kMinListBytes = 8; // a list's 64-bit length
constexpr qint64 kMinIdBytes = 4;   // an encoded id's byte-array length

} // namespace

CDataSource::CDataSource(qint64 ownerItemId, qint64 filterId)
    : OwnerItemId(ownerItemId)
    , FilterId(filterId)
{
    SetProperty(CDataProperty("Hidden", "Name", "Display Name", LineEdit, QString()));
    SetProperty(CDataProperty("Hidden", "Color", "Color", ColorChooser, QColor(0, 170, 255).name()));
    GetProperty("Color").SetBool("IsHiddenData", true, false);
    GetProperty("Name").SetBool("IsHiddenData", true, false);
}

CDataSource::CDataSource(const CDataSource &source)
    : CDataPropertyPack(source)
    , OwnerItemId(source.OwnerItemId)
    , FilterId(source.FilterId)
    , ColumnData(source.ColumnData)
{
}

CDataSource &CDataSource::operator=(const CDataSource &source)
{
    CDataPropertyPack::operator=(source);
    OwnerItemId = source.OwnerItemId;
    FilterId = source.FilterId;
    ColumnData = source.ColumnData;
    return *this;
}

CDataSource::~CDataSource() = default;

void CDataSource::SetColumnData(const QVector<qint64> &ids, qint64 index)
{
    if (index < 0)
        return;
    while (index >= ColumnData.size())
        ColumnData.append(QVector<qint64>());
    ColumnData[int(index)] = ids;
}

IAnalyzeItem *CDataSource::FindOwner() const
{
    const IAnalyzeItemRegistry *items = IAnalyzeItemRegistry::Current();
    return OwnerItemId == -1 || !items ? nullptr : items->FindAnalyzeItem(OwnerItemId);
}

IDataFilter *CDataSource::FindFilter() const
{
    const IDataFilterRegistry *filters = IDataFilterRegistry::Current();
    return FilterId == -1 || !filters ? nullptr : filters->FindDataFilter(FilterId);
}

QByteArray CDataSource::Save() const
{
    const IAnalyzeItem *owner = FindOwner();
    const IDataFilter *filter = FindFilter();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDataPropertyPack::Save();
    out << (owner ? owner->IdentityKey() : QByteArray());
    out << (filter ? filter->IdentityKey() : QByteArray());
    out << qint64(ColumnData.size());
    for (const QVector<qint64> &ids : ColumnData) {
        out << qint64(ids.size());
        for (qint64 id : ids)
            out << (filter ? filter->EncodeDataId(id) : QByteArray());
    }
    return bytes;
}

bool CDataSource::Load(const QByteArray &bytes, double version)
{
    // Read the whole record before anything changes.
    QByteArray packRecord;
    QByteArray ownerKey;
    QByteArray filterKey;
    QVector<QVector<QByteArray>> encodedLists;
    const bool read = RefuseOnBadAlloc([&] {
        CByteArrayReadStream streamReader(bytes);
        QDataStream &stream = streamReader.Stream();
        CCheckedStreamReader in(stream);
        qint64 listCount = 0;
        if (!in.ReadByteArray(packRecord) || !in.ReadByteArray(ownerKey) || !in.ReadByteArray(filterKey)
            || !in.ReadCount64(listCount, kMinListBytes))
            return false;
        for (qint64 n = 0; n < listCount; ++n) {
            qint64 idCount = 0;
            QVector<QByteArray> encoded;
            if (!in.ReadCount64(idCount, kMinIdBytes) || !in.ReadValues(encoded, idCount))
                return false;
            encodedLists.append(encoded);
        }
        return true;
    });
    if (!read)
        return false;

    if (!CDataPropertyPack::Load(packRecord, version))
        return false;

    // An empty key was written for an owner or filter that was gone; it
    // must not be matched by whatever key a reader makes of no bytes.
    const IAnalyzeItemRegistry *items = IAnalyzeItemRegistry::Current();
    const IAnalyzeItem *owner =
        items && !ownerKey.isEmpty() ? items->FindAnalyzeItemByIdentityKey(ownerKey) : nullptr;
    OwnerItemId = owner ? owner->GetId() : -1;

    const IDataFilterRegistry *filters = IDataFilterRegistry::Current();
    const IDataFilter *filter =
        filters && !filterKey.isEmpty() ? filters->FindDataFilterByIdentityKey(filterKey) : nullptr;
    if (!filter) {
        FilterId = -1;
        return false;
    }
    FilterId = filter->GetId();
    ColumnData.clear();
    for (const QVector<QByteArray> &encoded : encodedLists) {
        QVector<qint64> ids;
        for (const QByteArray &id : encoded)
            ids.append(id.isEmpty() ? -1 : filter->DecodeDataId(id));
        ColumnData.append(ids);
    }
    return true;
}

void CDataSource::PropertyButtonClicked(const QString &name)
{
    IAnalyzeItem *owner = FindOwner();
    if (!owner)
        return;
    const qint64 index = owner->IndexOfDataSource(this);
    if (index != -1)
        owner->DataSourcePropertyButtonPressed(index, name);
}

void CDataSource::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    if (IAnalyzeItem *owner = FindOwner())
        owner->DataSourcePropertyParameterChanged(this, name, parameter);
}
