/*
 * Packs analysis item ids into MIME data and reads them back. The kind is written ahead of the
 * ids, so that Read can tell these bytes from other records under the same MIME type.
 */
#include "analysis/framework/items/SAnalyzeItemDragRecord.h"

#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "gui/docks/SSelectableDragRecord.h"

#include <QDataStream>
#include <QMimeData>

QMimeData *SAnalyzeItemDragRecord::ToMimeData() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kKind << itemIds;
    // The object is made without an owner, which leaves it to the caller.
    auto *data = new QMimeData();
    data->setData(SSelectableDragRecord::kMimeType, bytes);
    return data;
}

bool SAnalyzeItemDragRecord::Read(const QMimeData *data, SAnalyzeItemDragRecord &record)
{
    if (!data || !data->hasFormat(SSelectableDragRecord::kMimeType))
        return false;
    const QByteArray bytes = data->data(SSelectableDragRecord::kMimeType);
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    CCheckedStreamReader reader(in);
    qint64 kind = 0;
    // Filling a local record first keeps the caller's record intact when reading fails half way.
    SAnalyzeItemDragRecord read;
    if (!reader.Read(kind) || kind != kKind || !reader.ReadVector(read.itemIds, qint64(sizeof(qint64)))
        || !in.atEnd())
        return false;
    record = read;
    return true;
}
