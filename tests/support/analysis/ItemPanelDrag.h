#pragma once

#include "gui/docks/SSelectableDragRecord.h"

#include <QDataStream>
#include <QMimeData>

#include <memory>

// The record an item panel drags for selectables of one view and simulation;
// with another marker, the record of a dock's list (0 the zone dock or a
// phantom's kill list, 1 its revive list).
inline std::unique_ptr<QMimeData> ItemPanelDrag(qint64 viewId, qint64 simulationId, const QVector<qint64> &serials,
                                                qint64 marker = -1)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << marker << viewId << simulationId << QVector<qint64>(serials.size(), 1)
        << QVector<qint64>(serials.size(), 1) << serials;
    auto data = std::make_unique<QMimeData>();
    data->setData(SSelectableDragRecord::kMimeType, bytes);
    return data;
}
