#pragma once

#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

class CTableWidget;
class ISimulation;
class QAction;
class QMimeData;
class QTableWidgetItem;

// The one-column table of item names that the Frisa docks keep of an item's
// related items (zones inside a body, items an envelope cuts, a formation's
// members, a phantom's kill and revive lists). Rows map to item ids through
// their table items, so sorting keeps the mapping.
class CItemListTable
{
public:
    // What a chooser changed: the listed items the user unticked and the
    // ticked items that were not listed.
    struct SChoice {
        QVector<qint64> removed;
        QVector<qint64> added;
    };

    explicit CItemListTable(CTableWidget &table);

    CTableWidget &Table() const { return m_Table; }
    const QVector<qint64> &GetIds() const { return m_Ids; }

    // One row per id the simulation finds, in order: the item's display name
    // with its category icon. Ids without an item leave no row.
    void Fill(const ISimulation *simulation, const QVector<qint64> &itemIds);
    // No rows, no mapping.
    void Clear();
    // The item ids of the table items; items not of this table are skipped.
    QVector<qint64> IdsOf(const QList<QTableWidgetItem *> &items) const;
    QVector<qint64> SelectedIds() const;

    // The items of a drag record from one of the sources (the item panel by
    // default) of the simulation whose category is one of the categories
    // (any when empty), in record order; none for another simulation or a
    // record that does not read.
    static QVector<qint64> DroppedItems(const QMimeData *data, qint64 simulationId, const QVector<qint64> &categories,
                                        const QVector<qint64> &sources = {-1});
    // The dropped items that are not listed yet, each once.
    QVector<qint64> NewDroppedItems(const QMimeData *data, qint64 simulationId,
                                    const QVector<qint64> &categories) const;
    // The actions' texts as a popup menu through the prompt service; the
    // chosen action is triggered when it is enabled.
    static void Popup(const QList<QAction *> &actions);
    // A check list of the simulation's selectables of the categories in the
    // active view, the listed items ticked and the disabled items greyed;
    // false when it was not accepted. Only entries the list offered count
    // as removed.
    bool Choose(qint64 simulationId, const QString &title, const QString &headline, const QVector<qint64> &categories,
                const QVector<qint64> &disabledItemIds, SChoice &choice) const;

private:
    CTableWidget &m_Table;
    QVector<QTableWidgetItem *> m_Items;
    QVector<qint64> m_Ids;
};
