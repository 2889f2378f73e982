#pragma once

#include "core/simulation/IItemPanel.h"
#include "gui/docks/IMimeDataSupplier.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>

#include <functional>
#include <list>

class CTreeWidget;
class ISelectable;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidgetItem;
class QWidget;

// Lists the selectables of one simulation in one 3D view in two trees: by
// category (boundary categories grouped by name) and by hierarchy. The
// selection stays in step with the selectables; a filter hides entries; the
// category tree starts drags of the selectables.
class CItemPanel : public IItemPanel, public IMimeDataSupplier
{
    Q_OBJECT

public:
    // The drag record's own type, which no other program writes.
    static constexpr qint64 kCategoryTreeId = 1;
    static constexpr qint64 kHierarchyTreeId = 0;

    explicit CItemPanel(QWidget *parent = nullptr);
    ~CItemPanel() override;

    void SetViewId(qint64 viewId) { m_nViewId = viewId; }
    qint64 GetViewId() const override { return m_nViewId; }
    // Shows "Refresh Simulation" and "Display Files" when the module can
    // reload the simulation.
    void SetSimulationId(qint64 simulationId);
    qint64 GetSimulationId() const override { return m_nSimulationId; }
    // Empties the panel and builds the module's category headings.
    void Rebuild();
    void Clear() { Rebuild(); }
    // Enables the entries whose kind bits lie in the checked category mask
    // of the simulation's module; the others show disabled.
    void ApplyCategoryMask();
    void UpdateEnabledStates() { ApplyCategoryMask(); }
    // Refreshes the entry of the selectable.
    void UpdateSelectable(ISelectable *pSelectable) override;
    // Shows the selection flags of the panel's selectables again.
    void ResetSelection() override;
    // Writes the entry in bold while the selectable is highlighted.
    void UpdateHighlight(ISelectable *pSelectable) override;
    // Follows the selectable manager's new and re-masked selectables; the
    // manager itself tells the panel of refreshed and deleted ones.
    void FollowSelectables();
    void ShowCategoryView();
    void ShowHierarchyView();

    // The dragged entries' selectables as a drag record (SSelectableDragRecord).
    QMimeData *CreateTreeMimeData(qint64 nTreeId, const QList<QTreeWidgetItem *> &items) override;

    CTreeWidget *GetCategoryTree() const { return m_pCategoryTreeList; }
    CTreeWidget *GetHierarchyTree() const { return m_pHierarchyTreeList; }
    QTreeWidgetItem *FindCategoryEntry(const ISelectable *selectable) const;
    QTreeWidgetItem *FindHierarchyEntry(const ISelectable *selectable) const;
    QTreeWidgetItem *FindHeading(qint64 category) const;
    QLineEdit *GetFilterEdit() const { return m_pFilterE; }

signals:
    void SignalPopupMenu();

public slots:
    void SlotMouseRelease(Qt::MouseButton eButton, qint64 nId);
    void SlotDeleteItem(QList<QTreeWidgetItem *> items, qint64 nId);
    void SlotSelectableCreated(ISelectable *pSelectable);
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    void SlotEnterPressed();

private slots:
    void on_m_pHierarchyTreeList_itemSelectionChanged();
    void on_m_pCategoryTreeList_itemSelectionChanged();
    void on_m_pFilterE_textChanged(const QString &text);
    void on_m_pCategoryTreeList_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void on_m_pHierarchyTreeList_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void on_m_pCategoryTreeList_itemClicked(QTreeWidgetItem *item, int column);
    void on_m_pCategoryViewCB_clicked() { ShowCategoryView(); }
    void on_m_pHierarchyViewCB_clicked() { ShowHierarchyView(); }
    void on_m_pRefreshSimulationB_clicked();
    void on_m_pDispFilesB_clicked();

private:
    void BuildForm();
    QList<QWidget *> ActionRowWidgets() const;
    void SetupTree(CTreeWidget *tree, qint64 id);
    // The two entries of a listed selectable and its place in the listing order.
    struct SEntries
    {
        QTreeWidgetItem *category = nullptr;
        QTreeWidgetItem *hierarchy = nullptr;
        std::list<ISelectable *>::iterator listed;
        bool counted = false;
    };
    // The registered and selected entries below a heading (all depths) or a group.
    struct SCounts
    {
        int all = 0;
        int selected = 0;
    };
    const SEntries *EntriesOf(const ISelectable *selectable) const;
    int PlaceAmongEntries(const QTreeWidgetItem *parent, qint64 order) const;
    // Adds the changes of the entry's counts to its group's and heading's.
    void CountEntry(const QTreeWidgetItem *entry, int all, int selected);
    void WriteCountText(QTreeWidgetItem *item, const QString &name) const;
    bool IsGroupedCategory(qint64 category) const;
    static QString GroupNameOf(const ISelectable *selectable);
    QTreeWidgetItem *FindOrCreateGroupItem(QTreeWidgetItem *heading, const QString &name);
    QTreeWidgetItem *InsertHeading(qint64 category);
    void SetTexts(QTreeWidgetItem *entry, const ISelectable *selectable) const;
    Qt::ItemFlags EntryFlags(qint64 mask, qint64 enabledMask) const;
    bool PassesFilter(qint64 treeId, const ISelectable *selectable) const;
    void UpdateGroupVisibility(QTreeWidgetItem *group);
    void RemoveEmptyGroup(QTreeWidgetItem *group);
    void ApplyFilterToGroups();
    void UpdateAncestorVisibility(QTreeWidgetItem *entry);
    void UpdateCategoryCounts(qint64 category);
    // The selectables a selection change visits: the panel's own with
    // Ctrl, else every one of the view and simulation.
    QVector<ISelectable *> VisitedSelectables() const;
    void SetEntriesSelected(const ISelectable *selectable, bool selected);
    // Selects the entries of the selectables in both trees as `states` says,
    // in one change of each tree's selection; each tree's other rows are
    // selected where its RowState holds.
    using RowState = std::function<bool(const QTreeWidgetItem *)>;
    void ShowSelection(const QHash<const ISelectable *, bool> &states, const RowState &otherCategoryRows,
                       const RowState &otherHierarchyRows);
    void FinishSelection();
    void DoubleClick(QTreeWidgetItem *item, const QHash<QTreeWidgetItem *, ISelectable *> &map);

    qint64 m_nViewId = -1;
    qint64 m_nSimulationId = -1;
    QList<qint64> m_Categories;
    QList<QTreeWidgetItem *> m_CategoryHeadings;
    std::list<ISelectable *> m_Selectables;
    QHash<const ISelectable *, SEntries> m_Entries;
    // Each heading's groups by name.
    QHash<const QTreeWidgetItem *, QHash<QString, QTreeWidgetItem *>> m_Groups;
    // Groups whose entries an update appended out of item order.
    QSet<const QTreeWidgetItem *> m_UnsortedGroups;
    QHash<const QTreeWidgetItem *, SCounts> m_Counts;
    // Each heading's groups whose counts changed since their text was written.
    QHash<const QTreeWidgetItem *, QSet<QTreeWidgetItem *>> m_StaleGroups;
    int m_nRecounts = 0;
    QHash<QTreeWidgetItem *, ISelectable *> m_CategoryMap;
    QHash<QTreeWidgetItem *, ISelectable *> m_HierarchyMap;
    bool m_bSyncing = false;
    int m_nShownView = 0;

    QWidget *m_pSimulationActionsRow = nullptr;
    QLabel *m_pRefreshSimulationT = nullptr;
    QPushButton *m_pRefreshSimulationB = nullptr;
    QLabel *m_pDispFilesT = nullptr;
    QPushButton *m_pDispFilesB = nullptr;
    QRadioButton *m_pCategoryViewCB = nullptr;
    QRadioButton *m_pHierarchyViewCB = nullptr;
    QLineEdit *m_pFilterE = nullptr;
    QStackedWidget *m_pTreeStack = nullptr;
    CTreeWidget *m_pCategoryTreeList = nullptr;
    CTreeWidget *m_pHierarchyTreeList = nullptr;
};
