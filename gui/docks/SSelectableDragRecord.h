#pragma once

#include <QVector>
#include <QtGlobal>

class QMimeData;

// The drag record of selectable rows (item panel marker -1, zone dock 0,
// a phantom dock its kill list 0 or revive list 1):
// the source's view and simulation and three parallel lists of item ids,
// masks and serials, written big-endian with 32-bit counts, under a MIME
// type of its own so that no other drag is taken for one.
struct SSelectableDragRecord {
    static constexpr const char *kMimeType = "application/x-morva-item-panel-selectables";

    qint64 marker = 0;
    qint64 viewId = -1;
    qint64 simulationId = -1;
    QVector<qint64> itemIds;
    QVector<qint64> masks;
    QVector<qint64> serials;

    // Reads a record of marker -1, 0 or 1; every count is bounded by the bytes
    // left. False, leaving the record as it was, for another MIME type or
    // marker, cut, padded or damaged bytes or lists of unequal length.
    static bool Read(const QMimeData *data, SSelectableDragRecord &record);
    // The bytes of the record, as the item panel writes them.
    QByteArray ToBytes() const;
};
