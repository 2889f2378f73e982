#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <memory>

class QMimeData;

// A drag record of selectable rows written field by field with QDataStream,
// as a source widget writes it: marker, view, simulation and three counted
// lists (the serials as many as the ids unless given).
QByteArray DragRecordBytes(qint64 marker, qint64 viewId, qint64 simulationId, const QVector<qint64> &itemIds,
                           const QVector<qint64> &masks, const QVector<qint64> *serials = nullptr);
// The bytes as mime data of the record's type.
std::unique_ptr<QMimeData> DragRecordData(const QByteArray &bytes);
