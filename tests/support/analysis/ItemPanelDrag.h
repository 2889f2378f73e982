#pragma once

#include "gui/docks/SSelectableDragRecord.h"

#include <QDataStream>
#include <QMimeData>

#include <memory>

// The record an item panel drags for selectables of one view and simulation.
inline std::unique_ptr<QMimeData> ItemPanelDrag(qint64 viewId, qint64 simulationId, const QVector<qint64> &serials)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint64(-1) << viewId << simulationId << QVector<qint64>(serials.size(), 1)
        << QVector<qint64>(serials.size(), 1) << serials;
    auto data = std::make_unique<QMimeData>();
    data->setData(SSelectableDragRecord::kMimeType, bytes);
    return data;
}
