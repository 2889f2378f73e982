#pragma once

#include <QVector>
#include <QtGlobal>

class QMimeData;

// The drag record of analysis items (kind -2, then the item ids), carried
// under the item panel's own MIME type beside its selectable records.
struct SAnalyzeItemDragRecord
{
    static constexpr qint64 kKind = -2;

    QVector<qint64> itemIds;

    QMimeData *ToMimeData() const;
    // False, leaving the record as it was, for another kind, another type or
    // cut or padded bytes.
    static bool Read(const QMimeData *data, SAnalyzeItemDragRecord &record);
};
