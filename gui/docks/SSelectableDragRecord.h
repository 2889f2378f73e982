#pragma once

#include <QVector>
#include <QtGlobal>

class QMimeData;

// The drag record of selectable rows (item panel marker -1, zone dock 0):
// the source's view and simulation and three parallel lists of item ids,
// masks and serials, written big-endian with 32-bit counts.
struct SSelectableDragRecord
{
    static const char *const kMimeType;

    qint64 marker = 0;
    qint64 viewId = -1;
    qint64 simulationId = -1;
    QVector<qint64> itemIds;
    QVector<qint64> masks;
    QVector<qint64> serials;

    // Reads a record of marker -1 or 0; every count is bounded by the bytes
    // left. False, leaving the record as it was, for any other marker, cut
    // or damaged bytes or lists of unequal length.
    static bool Read(const QMimeData *data, SSelectableDragRecord &record);
    // The bytes of the record, as the item panel writes them.
    QByteArray ToBytes() const;
};
