#pragma once

#include <QList>
#include <QMimeData>
#include <QtGlobal>

class QTableWidgetItem;
class QTreeWidgetItem;

// The drag source of a tree or table: builds the data of a drag from the
// dragged entries. The caller owns the returned data and hands it to the
// toolkit's drag.
class IMimeDataSupplier
{
public:
    virtual ~IMimeDataSupplier() = default;

    virtual QMimeData *CreateTreeMimeData(qint64 nTreeId, const QList<QTreeWidgetItem *> &items)
    {
        Q_UNUSED(nTreeId);
        Q_UNUSED(items);
        return new QMimeData;
    }
    virtual QMimeData *CreateTableMimeData(qint64 nTableId, const QList<QTableWidgetItem *> &items)
    {
        Q_UNUSED(nTableId);
        Q_UNUSED(items);
        return new QMimeData;
    }
};
