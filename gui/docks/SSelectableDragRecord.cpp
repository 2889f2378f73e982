/*
 * Turns a drag record into MIME bytes and back. Reader and writer share one layout, the marker,
 * view and simulation followed by each list as a count and its 64-bit values, so a change to one
 * needs the same change in the other.
 */
#include "gui/docks/SSelectableDragRecord.h"

#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"

#include <QDataStream>
#include <QMimeData>

bool SSelectableDragRecord::Read(const QMimeData *data, SSelectableDragRecord &record)
{
    if (!data)
        return false;
    const QByteArray bytes = data->data(QString::fromLatin1(kMimeType));
    if (bytes.isEmpty())
        return false;
    CByteArrayReadStream streamReader(bytes);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader reader(stream);
    // Decoding goes into a local, so a failure halfway through never reaches the caller's record.
    SSelectableDragRecord read;
    if (!reader.Read(read.marker) || read.marker < -1 || read.marker > 1)
        return false;
    if (!reader.Read(read.viewId) || !reader.Read(read.simulationId))
        return false;
    const qint64 idBytes = qint64(sizeof(qint64));
    if (!reader.ReadVector(read.itemIds, idBytes) || !reader.ReadVector(read.masks, idBytes) ||
        !reader.ReadVector(read.serials, idBytes))
        return false;
    // Bytes left after the third list mean a different layout. Equal lengths let one index address
    // an item's id, mask and serial.
    if (!stream.atEnd() || read.masks.size() != read.itemIds.size() || read.serials.size() != read.itemIds.size())
        return false;
    record = read;
    return true;
}

QByteArray SSelectableDragRecord::ToBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << marker << viewId << simulationId;
    for (const QVector<qint64> *list : {&itemIds, &masks, &serials}) {
        stream << qint32(list->size());
        for (qint64 value : *list)
            stream << value;
    }
    return bytes;
}
