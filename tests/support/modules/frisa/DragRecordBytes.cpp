/*
 * Builds the bytes of a drag record from freely chosen values and wraps them as mime data, so a
 * test can also make records whose lists differ in length.
 */
#include "support/modules/frisa/DragRecordBytes.h"

#include "gui/docks/SSelectableDragRecord.h"

#include <QDataStream>
#include <QMimeData>

QByteArray DragRecordBytes(qint64 marker, qint64 viewId, qint64 simulationId, const QVector<qint64> &itemIds,
                           const QVector<qint64> &masks, const QVector<qint64> *serials)
{
    QVector<qint64> ownSerials;
    for (int i = 0; i < itemIds.size(); ++i)
        ownSerials.append(1000 + i);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << marker << viewId << simulationId;
    for (const QVector<qint64> *list : {&itemIds, &masks, serials ? serials : &ownSerials}) {
        // Each count is 32 bits wide and each value 64: one id with one mask and its own serial
        // gives 24 + 3 * (4 + 8) = 60 bytes.
        stream << qint32(list->size());
        for (qint64 value : *list)
            stream << value;
    }
    return bytes;
}

std::unique_ptr<QMimeData> DragRecordData(const QByteArray &bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(SSelectableDragRecord::kMimeType), bytes);
    return data;
}
