#pragma once

#include "gui/docks/IMimeDataSupplier.h"

#include <QDockWidget>
#include <QVector>

class CTreeWidget;
class QTreeWidgetItem;

// "Analysis Data": every analysis item announced by the manager under a
// "Table" or "Plot" node, named as the item shows itself. Selection and
// activation go to the item, the context menu is the item's, and dragged
// nodes carry their item ids.
class CAnalysisDataDock : public QDockWidget, public IMimeDataSupplier
{
    Q_OBJECT

public:
    explicit CAnalysisDataDock(QWidget *parent = nullptr);
    ~CAnalysisDataDock() override;

    QMimeData *CreateTreeMimeData(qint64 nTreeId, const QList<QTreeWidgetItem *> &items) override;
    CTreeWidget *Tree() const { return m_pExplorerTree; }
    QTreeWidgetItem *NodeOf(qint64 itemId) const { return m_ItemNodes.value(m_ItemIds.indexOf(itemId)); }

public slots:
    void SlotCustomContextMenuRequested(const QPoint &position);
    void SlotAnalyzeItemCreated(qint64 nId);
    void SlotAnalyzeItemDeleted(qint64 nId);
    void SlotAnalyzeItemSelected(qint64 nId);
    void SlotAnalyzeItemNameChanged(qint64 nId);
    void SlotAnalyzeItemRunChanged(qint64 nId);
    void on_m_pExplorerTree_itemActivated(QTreeWidgetItem *item, int column);
    void on_m_pExplorerTree_itemSelectionChanged();

private:
    qint64 FirstSelectedItemId() const;

    CTreeWidget *m_pExplorerTree = nullptr;
    bool m_bEchoGuard = false;
    QVector<qint64> m_ItemIds;
    QVector<QTreeWidgetItem *> m_ItemNodes;
    QVector<qint64> m_GroupKeys;
    QVector<QTreeWidgetItem *> m_GroupNodes;
};
